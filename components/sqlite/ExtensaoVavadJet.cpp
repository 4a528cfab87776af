// Entry point of libvavadjet.so. SQLite derives sqlite3_vavadjet_init from the file name, the
// only entry point Python's load_extension can reach.
#include "components/sqlite/GuardaDoCatalogo.h"
#include "components/sqlite/VersaoDoArquivo.h"

#include "core/db/jet/ColacaoJet.h"

#include <sqlite3ext.h>

#include <cstring>
#include <string>
#include <vector>

SQLITE_EXTENSION_INIT1

namespace {

std::vector<std::string> esquemasDoArquivo(sqlite3* db) {
  std::vector<std::string> esquemas;
  sqlite3_stmt* lista = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA database_list", -1, &lista, nullptr) == SQLITE_OK)
    while (sqlite3_step(lista) == SQLITE_ROW) {
      const auto* nome = reinterpret_cast<const char*>(sqlite3_column_text(lista, 1));
      if (nome && std::strcmp(nome, "temp") != 0) esquemas.emplace_back(nome);
    }
  sqlite3_finalize(lista);
  return esquemas;
}

int recusar(char** erro, const std::string& motivo) {
  if (erro) *erro = sqlite3_mprintf("%s", motivo.c_str());
  return SQLITE_ERROR;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int sqlite3_vavadjet_init(
    sqlite3* db, char** erro, const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
  // Nothing is registered on a file the extension refuses: it stays unreadable where it uses
  // the text order, as in any client without the extension.
  for (const std::string& esquema : esquemasDoArquivo(db))
    if (const std::string motivo = recusaPorVersao(db, esquema.c_str()); !motivo.empty())
      return recusar(erro, motivo);
  if (const int rc = sqlite3_create_collation_v2(db, jet::NomeColacao, SQLITE_UTF8, nullptr,
                                                 jet::colacaoJet, nullptr);
      rc != SQLITE_OK)
    return rc;
  return sqlite3_set_authorizer(db, guardarCatalogo, nullptr);
}
