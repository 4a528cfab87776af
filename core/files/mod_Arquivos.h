#pragma once

#include <QString>

// Small file and folder routines that everyone uses. They let no file-system failure
// escape, except the folder creation and the copy, whose failures reach the caller.
namespace mod_Arquivos {

// True when the file can be opened for reading: it exists, is not a folder, is readable
// and no other program holds it locked against reading. Lets pending events run first.
bool fExisteArquivo(const QString& caminho);

bool fExisteDiretorio(const QString& caminho);

// Creates the folder when it does not exist; one level only. Throws Falha.
void pCriarDiretorio(const QString& caminho);

// Deletes a file robustly, ignoring every failure: with `esperar`, first waits up to five
// seconds for the file to go away by itself; then for up to five seconds keeps clearing its
// read-only state and deleting it while it exists. A file another program holds is not
// deleted under it. Folders are never deleted.
void pApagarArquivo(const QString& caminho, bool esperar);

// When the source exists, replaces the target with a copy of it and, with `mover`, deletes
// the source. Throws Falha when the copy fails; the target then stays as it was.
void pCopiarArquivo(const QString& origem, const QString& destino, bool mover);

// The Windows directory with a separator at its end.
QString fDiretorioWindows();

}  // namespace mod_Arquivos
