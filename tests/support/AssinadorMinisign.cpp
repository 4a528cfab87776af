/*
 * Wraps the minisign command line for tests: the constructor makes a key pair in the object's
 * temporary folder, and each signing writes its signature to one fixed file there and reads it
 * back. Every run goes through executar, which records a test failure, without stopping the test,
 * when minisign does not finish within 30 seconds or exits nonzero.
 */
#include "tests/support/AssinadorMinisign.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

QByteArray executar(const QStringList& argumentos) {
  QProcess minisign;
  minisign.start("minisign", argumentos);
  minisign.closeWriteChannel();
  const bool terminou = minisign.waitForFinished(30000);
  EXPECT_TRUE(terminou && minisign.exitCode() == 0)
      << "minisign " << argumentos.join(' ').toStdString() << ": "
      << minisign.readAllStandardError().toStdString();
  return minisign.readAllStandardOutput();
}

QByteArray ler(const QString& caminho) {
  QFile arquivo(caminho);
  return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

}  // namespace

AssinadorMinisign::AssinadorMinisign() {
  executar(
      {"-G", "-W", "-f", "-p", pasta_.filePath("chave.pub"), "-s", pasta_.filePath("chave.sec")});
  // The public key file holds a comment line and then the base64 key line, so the key is the last
  // line; trimming first keeps a trailing newline from leaving an empty last piece.
  chavePublica_ =
      QString::fromLatin1(ler(pasta_.filePath("chave.pub")).trimmed().split('\n').last());
}

QByteArray AssinadorMinisign::assinar(const QString& arquivo, const QString& comentario,
                                      bool legado) const {
  const QString assinatura = pasta_.filePath("assinatura.minisig");
  QStringList argumentos{"-S", "-s", pasta_.filePath("chave.sec"), "-m", arquivo, "-x", assinatura};
  if (!comentario.isEmpty()) argumentos << "-t" << comentario;
  if (legado) argumentos << "-l";
  executar(argumentos);
  return ler(assinatura);
}

QByteArray AssinadorMinisign::assinarBytes(const QString& nome, const QByteArray& bytes,
                                           const QString& comentario, bool legado) const {
  const QString caminho = pasta_.filePath(nome);
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
  arquivo.write(bytes);
  arquivo.close();
  return assinar(caminho, comentario, legado);
}
