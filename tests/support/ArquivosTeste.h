#pragma once

#include "tests/support/PlataformaRoteirizada.h"

#include <QFile>

// Tests of the file routines: a folder of their own and a way to make small files.
class ArquivosTeste : public TesteComPlataforma {
 protected:
  QString criar(const QString& nome, const QByteArray& conteudo = "conteúdo") {
    const QString arquivo = caminho(nome);
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    return arquivo;
  }
  static QByteArray ler(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};
