#pragma once

#include <QString>

namespace armazem {

// The name under which the chosen file lies in the photo folder, so that a link to it
// resolves: the file's own name when it already lies there or an identical file has that
// name; else the first of "nome (2).ext", "nome (3).ext"... that is identical to it or free,
// a copy being made under a free one. A different file of the folder is never overwritten:
// other records may link it. Throws Falha when the folder does not exist or the copy fails.
QString fNomeNaPasta(const QString& escolhido, const QString& pasta);

}  // namespace armazem
