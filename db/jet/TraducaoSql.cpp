/*
 * Turns statement text into the UTF-8 bytes SQLite is given.
 */
#include "db/jet/TraducaoSql.h"

namespace jet {

QByteArray paraSqlite(const QString& sql) { return sql.toUtf8(); }

}  // namespace jet
