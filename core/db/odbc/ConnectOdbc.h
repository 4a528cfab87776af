#pragma once

#include <QString>

// The connect texts of links and pass-through queries ("ODBC;DRIVER=...;PWD=...").
namespace odbc {

// The ODBC connection string of a connect text: the leading "ODBC;" goes, the rest stays.
QString cadeiaConexao(const QString& connect);

// The text with the value of every PWD= and PASSWORD= item removed (the key stays), so
// that no password reaches an error text or the log.
QString semSenha(const QString& texto);

}  // namespace odbc
