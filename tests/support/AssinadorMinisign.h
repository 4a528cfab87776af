#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Signs files as a maintainer does, with Debian's minisign and a key pair made for the test.
class AssinadorMinisign {
 public:
  AssinadorMinisign();
  // The base64 line of the public key, as the setting holds it.
  QString chavePublica() const { return chavePublica_; }
  // The text of the file's .minisig. `comentario` replaces minisign's trusted comment (which
  // names the file); `legado` signs the file itself instead of its hash.
  QByteArray assinar(const QString& arquivo, const QString& comentario = {},
                     bool legado = false) const;
  // Signs the bytes as the named file would be signed.
  QByteArray assinarBytes(const QString& nome, const QByteArray& bytes,
                          const QString& comentario = {}, bool legado = false) const;

 private:
  QTemporaryDir pasta_;
  QString chavePublica_;
};
