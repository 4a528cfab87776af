/*
 * Gives each test a fresh Zenfa.mdb opened as the program's BaseZenfa, and forgets the
 * program-wide configuration and permissions both before and after, so no test sees another's.
 * Every statement the program sends through BaseZenfa is appended to enviados by the hook that
 * abrirBaseZenfa installs; executar and ler go to the connection directly.
 */
#include "tests/support/BaseZenfaDeTeste.h"

#include "core/access/mod_Cust_Modulo.h"
#include "core/config/configBASE.h"
#include "core/db/BasesDoPrograma.h"
#include "tools/builders/FabricaBancos.h"

void TesteComBaseZenfa::SetUp() {
  TesteComPlataforma::SetUp();
  novaExecucao();
  fabrica::criarZenfa(caminho("Zenfa.mdb"));
  abrirBaseZenfa();
}

void TesteComBaseZenfa::abrirBaseZenfa() {
  BaseZenfa = std::make_unique<Camada_BaseDados>();
  QString local = caminho("Zenfa.mdb");
  BaseZenfa->BASE_Definir(local, ";pwd=vintebox", camada::ChamadorTrataErro,
                          abertura::CopiarParaTemp, abertura::SemDadosOriginais,
                          abertura::ManterSenha, abertura::ExcluirTemporario,
                          abertura::SemForcarCopiaLocal);
  BaseZenfa->AoEnviarSql = [this](const QString& sql) { enviados << sql; };
}

void TesteComBaseZenfa::TearDown() {
  novaExecucao();
  BaseZenfa.reset();
  TesteComPlataforma::TearDown();
}

void TesteComBaseZenfa::novaExecucao() {
  ConfigBASE_Programa.reset();
  Permissoes_Programa.reset();
}

void TesteComBaseZenfa::executar(const QString& sql) { BaseZenfa->BancoDados->Execute(sql, 0); }

QVariant TesteComBaseZenfa::ler(const QString& sql) {
  auto rs = BaseZenfa->BancoDados->OpenRecordset(sql, 4, 0);
  return rs->Eof() ? QVariant() : rs->valor(0);
}

// Matching ignores case, so "select" counts both "SELECT ..." and "Select ..."; an empty prefix
// counts every statement.
int TesteComBaseZenfa::enviadosComecandoPor(const QString& inicio) const {
  int quantos = 0;
  for (const QString& sql : enviados)
    if (sql.startsWith(inicio, Qt::CaseInsensitive)) ++quantos;
  return quantos;
}
