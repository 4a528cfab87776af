/*
 * Extends the Zenfa fixture with a photo store. SetUp builds Vavad.mdb in the test folder and
 * points LocalFotos at it, and TearDown drops BaseFotos and LocalFotos before the base class tears
 * down. vavad and lerVavad each open their own shared read-write connection and close it, so they
 * see the file as the program left it.
 */
#include "tests/support/BaseVavadDeTeste.h"

#include "core/db/BasesDoPrograma.h"
#include "core/platform/EstadoPrograma.h"
#include "tools/builders/FabricaBancos.h"

#include <QDir>

void TesteComVavad::SetUp() {
  TesteComBaseZenfa::SetUp();
  fabrica::criarVavad(caminho("Vavad.mdb"));
  LocalFotos = caminho("Vavad.mdb");
  QDir().mkpath(caminho("Fotos"));
}

void TesteComVavad::TearDown() {
  BaseFotos.reset();
  LocalFotos.clear();
  TesteComBaseZenfa::TearDown();
}

void TesteComVavad::vavad(const QString& sql) {
  auto banco =
      DBEngine().OpenDatabase(caminho("Vavad.mdb"), dao::Compartilhado, dao::LeituraEscrita, {});
  banco->Execute(sql, 0);
  banco->Close();
}

QVariant TesteComVavad::lerVavad(const QString& sql) {
  auto banco =
      DBEngine().OpenDatabase(caminho("Vavad.mdb"), dao::Compartilhado, dao::LeituraEscrita, {});
  auto rs = banco->OpenRecordset(sql, 4, 0);
  const QVariant valor = rs->Eof() ? QVariant() : rs->valor(0);
  rs->Close();
  banco->Close();
  return valor;
}

QStringList TesteComVavad::rastrear(const std::function<void()>& operacao) {
  QStringList textos;
  // A fresh BaseFotos is installed so that its hook can be set before the operation runs; the
  // operation must release it, which the check after the operation verifies.
  BaseFotos = std::make_unique<Camada_BaseDados>();
  BaseFotos->AoEnviarSql = [&textos](const QString& sql) { textos << "fotos: " + sql; };
  // BaseZenfa's hook is replaced for the run and cleared afterwards, so the fixture's own trace
  // into enviados stays off for the rest of the test.
  BaseZenfa->AoEnviarSql = [&textos](const QString& sql) { textos << "zenfa: " + sql; };
  operacao();
  EXPECT_EQ(BaseFotos, nullptr) << "BaseFotos is released when the operation ends";
  BaseZenfa->AoEnviarSql = nullptr;
  return textos;
}
