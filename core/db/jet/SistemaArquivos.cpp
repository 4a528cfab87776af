#include "core/db/jet/SistemaArquivos.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_LINUX
#include <sys/vfs.h>
#endif

namespace jet {

#ifdef Q_OS_LINUX

bool emSistemaDeRede(const QString& caminho) {
  // The folder, since the file itself may not exist yet.
  const QString pasta = QFileInfo(caminho).absolutePath();
  struct statfs info {};
  if (::statfs(QFile::encodeName(pasta).constData(), &info) != 0) return false;
  // f_type is signed on some architectures; compare the low 32 bits.
  switch (static_cast<unsigned long>(info.f_type) & 0xFFFFFFFFUL) {
    case 0x6969UL:      // NFS
    case 0x517BUL:      // SMB
    case 0xFF534D42UL:  // CIFS
    case 0xFE534D42UL:  // SMB2
      return true;
    default: return false;
  }
}

#else

bool emSistemaDeRede(const QString&) { return false; }

#endif

}  // namespace jet
