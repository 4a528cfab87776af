#pragma once

#include "core/db/jet/MotorJet.h"
#include "tests/support/PlataformaRoteirizada.h"

#include <QDir>

// Tests of the embedded engine: an engine of their own and files in a temporary folder.
class MotorJetTeste : public TesteComPlataforma {
 protected:
  void SetUp() override {
    TesteComPlataforma::SetUp();
    // Short lock waits: a test that meets a lock should not wait two seconds.
    motor_.SetOption(jet::MotorJet::dbLockDelay, 5);
  }

  // A new database with a small product table.
  std::unique_ptr<dao::BancoDados> criarBanco(const QString& nome = "Zenfa.mdb",
                                              const QString& connect = {}) {
    auto banco = motor_.CreateDatabase(caminho(nome), connect);
    dao::DefinicaoTabela produtos;
    produtos.Name = "Tabela_Pro";
    produtos.Fields = {campo("Codigo", dao::dbText, 20), campo("Descricao", dao::dbText, 50),
                       campo("Situacao", dao::dbBoolean), campo("Preco", dao::dbCurrency),
                       campo("Data_Web", dao::dbDate)};
    dao::Indice primaria;
    primaria.Name = "PrimaryKey";
    primaria.Primary = true;
    primaria.Fields = {"Codigo"};
    produtos.Indexes = {primaria};
    banco->criarTabela(produtos);
    return banco;
  }

  static dao::Campo campo(const QString& nome, int tipo, int tamanho = 0) {
    dao::Campo c;
    c.Name = nome;
    c.Type = tipo;
    c.Size = tamanho;
    return c;
  }

  // The number and the collection both tell the failure.
  template <typename F>
  long numeroDaFalha(F&& operacao) {
    try {
      operacao();
    } catch (const Falha& falha) {
      EXPECT_GE(motor_.Errors().Count(), 1);
      EXPECT_EQ(motor_.Errors().Item(motor_.Errors().Count() - 1).numero, falha.numero());
      return falha.numero();
    }
    return 0;
  }

  jet::MotorJet motor_;
};
