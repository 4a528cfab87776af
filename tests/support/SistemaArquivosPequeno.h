#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/mount.h>

// A small tmpfs mounted on a folder while this lives: another file system for moves across
// file systems, and one that fills up. Only root may mount; ok() tells whether it is there.
class SistemaArquivosPequeno {
 public:
  SistemaArquivosPequeno(const QString& pasta, const char* tamanho) : pasta_(pasta) {
    QDir().mkpath(pasta);
    const QByteArray opcoes = QByteArray("size=") + tamanho;
    ok_ =
        ::mount("tmpfs", QFile::encodeName(pasta).constData(), "tmpfs", 0, opcoes.constData()) == 0;
  }
  ~SistemaArquivosPequeno() {
    if (ok_) ::umount2(QFile::encodeName(pasta_).constData(), MNT_DETACH);
  }
  SistemaArquivosPequeno(const SistemaArquivosPequeno&) = delete;
  SistemaArquivosPequeno& operator=(const SistemaArquivosPequeno&) = delete;

  bool ok() const { return ok_; }
  // Makes it read-only, as a share mounted without write access.
  bool somenteLeitura() {
    return ::mount(nullptr, QFile::encodeName(pasta_).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                   nullptr) == 0;
  }

 private:
  QString pasta_;
  bool ok_ = false;
};
