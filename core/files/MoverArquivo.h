#pragma once

#include <QString>

namespace mod_Arquivos {

// Moves a file to the target path, replacing a file of that name there, so that neither is
// ever lost: within one file system the target is replaced in one step; across file systems
// the file is copied beside the target, flushed to disk and renamed into place before the
// source goes. Throws Falha; the source then stays where it was and the target as it was.
void pMoverArquivo(const QString& origem, const QString& destino);

}  // namespace mod_Arquivos
