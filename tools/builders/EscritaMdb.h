#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

// Writes into copies of real Access files what the tests and benchmarks need and the
// fixtures lack, through libmdb's own writer where it can and page by page where it cannot.
namespace escrita_mdb {

using Valores = QList<std::pair<QString, QVariant>>;

// Adds to the table of the file a copy of its first row with the values given (an empty
// QVariant for NULL, a text, or an integer of the column's size), written by libmdb's own
// writer, which can only fill room left in the table's pages: false when there is none. The
// writer leaves the table's row count as it was: it is raised here.
bool acrescentarLinha(const QString& arquivo, const char* tabela, const Valores& valores);

// Makes the memo of the file's DateTest table in its row `linha` (from 1, in the table's
// order) hold `texto` (as Jet 4's plain UCS-2) in a chain of long-value pages added at the end
// of the file, one row each: the next piece's place, then the piece. Jet keeps a long memo
// so; libmdb only reads such chains.
bool memoEmPaginas(const QString& arquivo, int linha, const QString& texto);

}  // namespace escrita_mdb
