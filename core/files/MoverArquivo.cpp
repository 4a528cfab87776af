#include "core/files/MoverArquivo.h"

#include "core/platform/ErrosSistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>
#endif

namespace mod_Arquivos {

#ifdef Q_OS_WIN

void pMoverArquivo(const QString& origem, const QString& destino) {
  // MoveFileEx copies and deletes across volumes itself, deleting only after the copy.
  const DWORD opcoes = MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH;
  if (!MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(origem).utf16()),
                   reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(destino).utf16()),
                   opcoes))
    throw erros::falha(erros::PermissaoNegada);
}

#else

namespace {

// A descriptor closed however the copy ends.
struct Descritor {
  int fd = -1;
  ~Descritor() {
    if (fd >= 0) ::close(fd);
  }
  int soltar() { return std::exchange(fd, -1); }
};

[[noreturn]] void falhar(int codigo, const QString& caminho) {
  throw erros::falhaDoSistema(codigo, caminho);
}

void escreverTudo(int fd, const char* dados, ssize_t tamanho, const QString& caminho) {
  while (tamanho > 0) {
    const ssize_t escrito = ::write(fd, dados, std::size_t(tamanho));
    if (escrito < 0) {
      if (errno == EINTR) continue;
      falhar(errno, caminho);
    }
    dados += escrito;
    tamanho -= escrito;
  }
}

void copiarConteudo(int origem, int destino, const QString& caminhoOrigem,
                    const QString& caminhoDestino) {
  std::vector<char> bloco(1 << 20);
  for (;;) {
    const ssize_t lido = ::read(origem, bloco.data(), bloco.size());
    if (lido < 0) {
      if (errno == EINTR) continue;
      falhar(errno, caminhoOrigem);
    }
    if (lido == 0) return;
    escreverTudo(destino, bloco.data(), lido, caminhoDestino);
  }
}

// The folder's entry of a renamed file reaches the disk only when the folder is flushed.
void sincronizarPasta(const QByteArray& pasta) {
  Descritor d{::open(pasta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (d.fd >= 0) ::fsync(d.fd);
}

// Across file systems: a copy under a temporary name beside the target, on disk before it
// takes the target's name, and only then is the source deleted.
void moverEntreSistemas(const QString& origem, const QString& destino) {
  const QByteArray de = QFile::encodeName(origem);
  const QByteArray para = QFile::encodeName(destino);
  Descritor leitura{::open(de.constData(), O_RDONLY | O_CLOEXEC)};
  if (leitura.fd < 0) falhar(errno, origem);
  struct stat dados {};
  if (::fstat(leitura.fd, &dados) != 0) falhar(errno, origem);

  QByteArray temporario = para + ".vavad-XXXXXX";
  Descritor escrita{::mkostemp(temporario.data(), O_CLOEXEC)};
  if (escrita.fd < 0) falhar(errno, destino);
  try {
    copiarConteudo(leitura.fd, escrita.fd, origem, destino);
    if (::fchmod(escrita.fd, dados.st_mode & 07777) != 0) falhar(errno, destino);
    if (::fsync(escrita.fd) != 0) falhar(errno, destino);
    if (::close(escrita.soltar()) != 0) falhar(errno, destino);
    if (::rename(temporario.constData(), para.constData()) != 0) falhar(errno, destino);
  } catch (...) {
    ::unlink(temporario.constData());
    throw;
  }
  sincronizarPasta(QFile::encodeName(QFileInfo(destino).absolutePath()));
  if (::unlink(de.constData()) != 0) falhar(errno, origem);
}

}  // namespace

void pMoverArquivo(const QString& origem, const QString& destino) {
  if (::rename(QFile::encodeName(origem).constData(), QFile::encodeName(destino).constData()) == 0)
    return;
  const int codigo = errno;
  // A missing name is the source's, or else the target's folder is what is missing.
  if (codigo == ENOENT) falhar(codigo, QFileInfo::exists(origem) ? destino : origem);
  if (codigo != EXDEV) falhar(codigo, destino);
  moverEntreSistemas(origem, destino);
}

#endif

}  // namespace mod_Arquivos
