/*
 * Reports other processes' locks on a file. On Linux, stat gives the file's device and inode, and
 * each line of /proc/locks is matched against them. Locks of the POSIX and FLOCK kinds held by
 * this process are left out. On other systems nothing is reported.
 */
#include "core/platform/BloqueioArquivo.h"

#include <QFile>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace plataforma {

#ifdef Q_OS_LINUX
namespace {

struct Identidade {
  unsigned maior, menor;
  unsigned long long inode;
};

// One line of /proc/locks:
// "3: POSIX  ADVISORY  WRITE 1234 08:01:5678 0 EOF" (waiters carry "->" after the number).
void lerLinha(const QByteArray& linha, const Identidade& alvo, BloqueiosDeOutros& achados) {
  const QList<QByteArray> campos = linha.simplified().split(' ');
  // Waiting entries are skipped: their second field is the arrow, not the lock type.
  if (campos.size() < 8 || campos[1] == "->") return;
  const QByteArray& tipo = campos[1];
  const QByteArray& modo = campos[3];
  const long pid = campos[4].toLong();
  const QList<QByteArray> dispositivo = campos[5].split(':');
  if (dispositivo.size() != 3) return;
  bool ok1 = false, ok2 = false, ok3 = false;
  // Major and minor numbers are read as hexadecimal, the inode as decimal.
  const unsigned maior = dispositivo[0].toUInt(&ok1, 16);
  const unsigned menor = dispositivo[1].toUInt(&ok2, 16);
  const unsigned long long inode = dispositivo[2].toULongLong(&ok3);
  if (!ok1 || !ok2 || !ok3 || maior != alvo.maior || menor != alvo.menor || inode != alvo.inode)
    return;
  // Only POSIX and FLOCK entries are compared with this process's id; any other type is counted as
  // another's lock.
  if ((tipo == "POSIX" || tipo == "FLOCK") && pid == static_cast<long>(getpid())) return;
  achados.algum = true;
  // Start 0 and end EOF mean the lock covers the whole file; a write FLOCK counts as exclusive
  // without that test.
  const bool totalmente = campos[6] == "0" && campos[7] == "EOF";
  if (modo == "WRITE" && (totalmente || tipo == "FLOCK")) achados.exclusivoTotal = true;
}

}  // namespace

BloqueiosDeOutros bloqueiosDeOutros(const QString& caminho) {
  BloqueiosDeOutros achados;
  struct stat info {};
  if (::stat(QFile::encodeName(caminho).constData(), &info) != 0) return achados;
  const Identidade alvo{major(info.st_dev), minor(info.st_dev),
                        static_cast<unsigned long long>(info.st_ino)};
  QFile tabela("/proc/locks");
  if (!tabela.open(QIODevice::ReadOnly | QIODevice::Text)) return achados;
  for (const QByteArray& linha : tabela.readAll().split('\n')) lerLinha(linha, alvo, achados);
  return achados;
}

#else

// Elsewhere the system's own share modes refuse the open itself.
BloqueiosDeOutros bloqueiosDeOutros(const QString&) { return {}; }

#endif

}  // namespace plataforma
