#pragma once

#include <QByteArray>
#include <QString>

// The one stage through which statement text reaches SQLite: what callers write becomes
// what SQLite runs.
namespace jet {

QByteArray paraSqlite(const QString& sql);

}  // namespace jet
