#pragma once

#include "core/errors/mod_TratamentoErro.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/TextoPlataforma.h"
#include "tests/support/PlataformaRoteirizada.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// A program folder of its own for each test, with the log's state of a run that just started.
class LogTeste : public TesteComPlataforma {
 protected:
  void SetUp() override {
    TesteComPlataforma::SetUp();
    CaminhoAplicativo = plataforma::comBarraFinal(caminho(""));
    DataHoraLog.clear();
    LogVerificado = false;
  }
  void TearDown() override {
    mod_TratamentoErro::definirDetalhesBanco(nullptr);
    TesteComPlataforma::TearDown();
  }
  QString log() const { return caminho("LOGs/Log_Err.txt"); }
  QString lerLog() const {
    QFile f(log());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  void criarLogDe(qint64 bytes) { criarArquivoDe(log(), bytes); }
  void criarArquivoDe(const QString& arquivo, qint64 bytes) {
    QDir().mkpath(QFileInfo(arquivo).path());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(bytes));  // sparse: large in size, nothing written
  }
  static QString linhas(const QStringList& partes) { return partes.join(plataforma::FimDeLinha); }
};
