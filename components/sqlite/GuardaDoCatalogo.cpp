#include "components/sqlite/GuardaDoCatalogo.h"

#include "components/sqlite/VersaoDoArquivo.h"

#include <sqlite3ext.h>

#include <cstring>

SQLITE_EXTENSION_INIT3

namespace {

bool temporario(const char* esquema) { return esquema && sqlite3_stricmp(esquema, "temp") == 0; }

// VACUUM writes its new copy of the file under this name, by the statements a client would.
bool copiaDoVacuum(const char* esquema) { return esquema && strcmp(esquema, "vacuum_db") == 0; }

// Tables only SQLite itself may create (ANALYZE's statistics, AUTOINCREMENT's sequences).
bool interna(const char* nome) { return nome && sqlite3_strnicmp(nome, "sqlite_", 7) == 0; }

// The engine's catalogue tables. SQLite's own schema table refuses writes by itself while
// writable_schema is off.
bool doCatalogo(const char* tabela) { return tabela && sqlite3_strnicmp(tabela, "vavad_", 6) == 0; }

}  // namespace

int guardarCatalogo(void*, int acao, const char* nome, const char* detalhe, const char* esquema,
                    const char*) {
  if (copiaDoVacuum(esquema)) return SQLITE_OK;
  switch (acao) {
    case SQLITE_CREATE_TABLE:
    case SQLITE_DROP_TABLE: return interna(nome) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_VTABLE:
    case SQLITE_ALTER_TABLE: return SQLITE_DENY;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE: return doCatalogo(nome) && !temporario(esquema) ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_PRAGMA:
      // Setting it would let the schema table be edited by hand.
      return sqlite3_stricmp(nome, "writable_schema") == 0 && detalhe ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_ATTACH:
      // A name built by an expression comes unread: the file cannot be checked.
      return nome && recusaPorVersaoDoArquivo(nome).empty() ? SQLITE_OK : SQLITE_DENY;
    default: return SQLITE_OK;
  }
}
