#include "tests/support/servidor/ServidorDeTeste.h"

#include "core/db/Camada_BaseDados.h"
#include "core/db/jet/MotorJet.h"
#include "tests/support/servidor/FuncoesComFiltro.h"
#include "tools/builders/EsquemaZenfa.h"

#include <QDir>

namespace {

// A dynamic_cast to a reference throws std::bad_cast when the engine is no MotorJet.
jet::MotorJet& motorJet() { return dynamic_cast<jet::MotorJet&>(DBEngine()); }

}  // namespace

const char* const ServidorDeTeste::SemServidorReal =
    "VAVAD_TESTE_SQLSERVER não definida: sem SQL Server real, só o substituto roda.";

std::optional<QString> ServidorDeTeste::connectReal() {
  const QString connect = qEnvironmentVariable("VAVAD_TESTE_SQLSERVER");
  // Whitespace alone counts as unset.
  if (connect.trimmed().isEmpty()) return std::nullopt;
  return connect;
}

// With no real server configured, a SqlServer object gets an empty connect text.
ServidorDeTeste::ServidorDeTeste(Tipo tipo, const QString& pasta)
    : tipo_(tipo),
      // The stand-in's file needs no durability: a test's data lives as long as the test.
      connect_(tipo == Tipo::Substituto
                   ? "ODBC;DRIVER=SQLite3;DATABASE=" + QDir(pasta).filePath("servidor.db") +
                         ";SyncPragma=OFF"
                   : connectReal().value_or(QString())),
      motor_(tipo == Tipo::Substituto ? servidor_teste::funcoesComFiltro()
                                      : odbc::funcoesDoGerenciador()),
      anterior_(motorJet().motorServidor()) {
  motorJet().definirMotorServidor(&motor_);
}

ServidorDeTeste::~ServidorDeTeste() {
  // A real server's database is left as it was found.
  if (!substituto()) {
    QStringList tabelas = extras_;
    for (const esquema::Tabela& tabela : esquema::esquemaZenfa()) tabelas << tabela.nome;
    for (const QString& tabela : tabelas) {
      try {
        executar("DROP TABLE " + tabela);
      } catch (...) {
      }
    }
  }
  // Restored last, after the drops have used this object's engine.
  motorJet().definirMotorServidor(anterior_);
}

void ServidorDeTeste::executar(const QString& sql) {
  motor_.executar(connect_, sql, 60, dao::SemRegistros);
}

QStringList ServidorDeTeste::ler(const QString& sql) {
  QStringList valores;
  for (const auto& linha : motor_.executar(connect_, sql, 60, dao::RetornaRegistros).linhas)
    valores << linha.value(0).toString();
  return valores;
}

void ServidorDeTeste::prepararAmbiente(QProcessEnvironment& ambiente) const {
  if (substituto()) ambiente.insert("LD_PRELOAD", VAVAD_FILTRO_SERVIDOR);
}
