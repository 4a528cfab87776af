/*
 * Checks TransacaoDao, a scope guard over a dao::Motor: construction calls BeginTrans, confirmar
 * calls CommitTrans, and leaving the scope unconfirmed calls Rollback. MotorAnotado records each
 * transaction call by name and throws Falha 3219 for the names in falhar; its other engine methods
 * do nothing. The tests check the call sequences. A failing Rollback must neither hide the
 * exception already leaving the scope nor escape on a normal exit.
 */
#include "core/db/TransacaoDao.h"
#include "tests/support/ImpressaoQt.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// An engine that only notes the transaction calls it receives, and fails the ones asked to.
class MotorAnotado : public dao::Motor {
 public:
  QStringList chamadas;
  QStringList falhar;

  void BeginTrans() override { anotar("BeginTrans"); }
  void CommitTrans() override { anotar("CommitTrans"); }
  void Rollback() override { anotar("Rollback"); }

  void SetOption(int, const dao::Valor&) override {}
  dao::Valor opcao(int) const override { return {}; }
  std::unique_ptr<dao::BancoDados> OpenDatabase(const QString&, bool, bool,
                                                const QString&) override {
    return nullptr;
  }
  std::unique_ptr<dao::BancoDados> CreateDatabase(const QString&, const QString&) override {
    return nullptr;
  }
  dao::Erros& Errors() override { return erros_; }
  void copiarBanco(const QString&, const QString&) override {}
  void excluirBanco(const QString&) override {}

 private:
  // The call is noted before it may throw, so a refused call still shows in chamadas.
  void anotar(const QString& chamada) {
    chamadas << chamada;
    if (falhar.contains(chamada)) throw Falha(3219, chamada + " recusado");
  }
  dao::Erros erros_;
};

// The number of the failure `operacao` lets out; 0 when it lets none out.
template <typename F>
long numeroDaFalha(F&& operacao) {
  try {
    operacao();
  } catch (const Falha& falha) {
    return falha.numero();
  }
  return 0;
}

}  // namespace

TEST(TransacaoDao, ConfirmadaSoFazCommit) {
  MotorAnotado motor;
  {
    TransacaoDao transacao(motor);
    EXPECT_EQ(motor.chamadas, QStringList({"BeginTrans"}));
    transacao.confirmar();
  }
  EXPECT_EQ(motor.chamadas, QStringList({"BeginTrans", "CommitTrans"}));
}

TEST(TransacaoDao, SemConfirmarDesfazAoSairDoEscopo) {
  MotorAnotado motor;
  { TransacaoDao transacao(motor); }
  EXPECT_EQ(motor.chamadas, QStringList({"BeginTrans", "Rollback"}));
}

TEST(TransacaoDao, FalhaChegaAoTratadorJaDesfeita) {
  MotorAnotado motor;
  QStringList vistasNoTratador;
  try {
    TransacaoDao transacao(motor);
    // Leaving the try block runs the destructor first, so the handler already sees Rollback
    // recorded.
    throw Falha(3022, "duplicado");
  } catch (const Falha& falha) {
    vistasNoTratador = motor.chamadas;
    EXPECT_EQ(falha.numero(), 3022);
  }
  EXPECT_EQ(vistasNoTratador, QStringList({"BeginTrans", "Rollback"}));
}

TEST(TransacaoDao, RollbackQueFalhaNaoEscondeAFalhaOriginal) {
  MotorAnotado motor;
  motor.falhar = {"Rollback"};
  // Rollback throws while the 3022 is unwinding; a destructor letting that out would end the
  // program with std::terminate, so the guard must swallow it.
  EXPECT_EQ(numeroDaFalha([&] {
              TransacaoDao transacao(motor);
              throw Falha(3022, "duplicado");
            }),
            3022);
  EXPECT_EQ(motor.chamadas, QStringList({"BeginTrans", "Rollback"}));

  motor.chamadas.clear();
  // On a normal exit too, the failing Rollback stays inside the destructor.
  EXPECT_NO_THROW({ TransacaoDao transacao(motor); });
  EXPECT_EQ(motor.chamadas, QStringList({"BeginTrans", "Rollback"}));
}

TEST(TransacaoDao, CommitQueFalhaFicaParaORollback) {
  MotorAnotado motor;
  motor.falhar = {"CommitTrans"};
  // After CommitTrans throws, the transaction is still unconfirmed, so the destructor rolls back
  // while 3219 propagates.
  EXPECT_EQ(numeroDaFalha([&] {
              TransacaoDao transacao(motor);
              transacao.confirmar();
            }),
            3219);
  EXPECT_EQ(motor.chamadas, QStringList({"BeginTrans", "CommitTrans", "Rollback"}));
}

TEST(TransacaoDao, BeginQueFalhaNaoDesfazNada) {
  MotorAnotado motor;
  motor.falhar = {"BeginTrans"};
  // A constructor that throws never completes, so no destructor runs and nothing is rolled back.
  EXPECT_EQ(numeroDaFalha([&] { TransacaoDao transacao(motor); }), 3219);
  EXPECT_EQ(motor.chamadas, QStringList({"BeginTrans"}));
}
