/*
 * Decides whether the extension may serve a database of a connection by comparing the text-order
 * version recorded in the engine's catalogue with the version this build compiles in.
 * recusaPorVersao first asks the schema table whether vavad_propriedades exists, then reads the
 * version row from it. Each query goes through a Comando, which finalizes its statement when its
 * scope ends. An empty answer means the database may be served; any other answer is the message to
 * refuse with. recusaPorVersaoDoArquivo runs the same check for a path on a connection of its own,
 * closed before it returns.
 */
#include "components/sqlite/VersaoDoArquivo.h"

#include "core/db/jet/ColacaoJet.h"

#include <optional>
#include <string>

SQLITE_EXTENSION_INIT3

namespace {

// The statement with the schema's name quoted as an identifier (%w).
std::string comEsquema(const char* modelo, const char* esquema) {
  // The text is copied before sqlite3_free releases it, so callers hold only a std::string.
  char* sql = sqlite3_mprintf(modelo, esquema);
  std::string texto = sql ? sql : "";
  sqlite3_free(sql);
  return texto;
}

class Comando {
 public:
  Comando(sqlite3* db, const std::string& sql) {
    // A failed prepare leaves its error in rc_, so linha never steps and falhou reports that
    // error.
    rc_ = sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &comando_, nullptr);
  }
  ~Comando() { sqlite3_finalize(comando_); }
  Comando(const Comando&) = delete;
  Comando& operator=(const Comando&) = delete;

  // True with a row; false at the end or on failure (falhou() tells which).
  bool linha() {
    // After SQLITE_DONE or an error no further step is taken, so the first failure code is kept.
    if (rc_ != SQLITE_OK && rc_ != SQLITE_ROW) return false;
    rc_ = sqlite3_step(comando_);
    return rc_ == SQLITE_ROW;
  }
  bool falhou() const { return rc_ != SQLITE_OK && rc_ != SQLITE_ROW && rc_ != SQLITE_DONE; }
  std::string texto(int coluna) const {
    const auto* t = sqlite3_column_text(comando_, coluna);
    return t ? reinterpret_cast<const char*>(t) : "";
  }

 private:
  sqlite3_stmt* comando_ = nullptr;
  int rc_;
};

std::string nomeDoArquivo(sqlite3* db, const char* esquema) {
  const char* arquivo = sqlite3_db_filename(db, esquema);
  // An in-memory or temporary database has an empty file name, so the message names the schema
  // instead.
  return arquivo && *arquivo ? arquivo : esquema;
}

// A file that is not a database at all is left to SQLite, which says so on first use.
std::string falhaDeLeitura(sqlite3* db, const char* esquema) {
  if (sqlite3_errcode(db) == SQLITE_NOTADB) return {};
  return "Não foi possível ler a versão da ordem de texto do arquivo \"" +
         nomeDoArquivo(db, esquema) + "\": " + sqlite3_errmsg(db) + ".";
}

}  // namespace

std::string recusaPorVersao(sqlite3* db, const char* esquema) {
  std::optional<std::string> versao;
  {
    Comando catalogo(db, comEsquema("SELECT 1 FROM \"%w\".sqlite_schema WHERE type = 'table' "
                                    "AND name = 'vavad_propriedades'",
                                    esquema));
    const bool temCatalogo = catalogo.linha();
    // falhou is checked before the row result because a failed step also answers false, and a
    // failure must not read as a file without a catalogue.
    if (catalogo.falhou()) return falhaDeLeitura(db, esquema);
    if (!temCatalogo) return {};
  }
  {
    Comando propriedade(db, comEsquema("SELECT valor FROM \"%w\".vavad_propriedades", esquema) +
                                " WHERE chave = '" + jet::PropriedadeVersaoColacao + "'");
    // Only the first row is read; with no row versao stays unset and the message says no version
    // is registered.
    if (propriedade.linha()) versao = propriedade.texto(0);
    if (propriedade.falhou()) return falhaDeLeitura(db, esquema);
  }
  const std::string nossa = std::to_string(jet::VersaoColacao);
  if (versao == nossa) return {};
  return "O arquivo \"" + nomeDoArquivo(db, esquema) + "\" tem os índices na ordem de texto " +
         (versao ? "versão " + *versao : std::string("sem versão registrada")) +
         ", e esta extensão usa a versão " + nossa +
         ". Abra-o antes com o vavad-sql desta mesma versão, que reconstrói os índices.";
}

std::string recusaPorVersaoDoArquivo(const char* arquivo) {
  sqlite3* db = nullptr;
  // Without SQLITE_OPEN_CREATE: a file that does not exist yet holds no indexes.
  if (sqlite3_open_v2(arquivo, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(db);
    return {};
  }
  // A lock held by another connection is waited on for up to five seconds before the read counts
  // as a failure.
  sqlite3_busy_timeout(db, 5000);
  std::string recusa = recusaPorVersao(db, "main");
  sqlite3_close(db);
  return recusa;
}
