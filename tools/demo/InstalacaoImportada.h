#pragma once

#include <QString>
#include <QStringList>

// An installation folder built around a Zenfa database brought from Access with
// vavad-importar, and the Vavad.mdb imported beside it when there is one: the program then
// runs on a shop's own records, logins and photo links.
namespace demo {

struct ResumoImportada {
  long produtos = 0, clientes = 0, funcionarios = 0, fornecedores = 0;
  // Fields the program reads that the imported file lacks: "Tabela.Campo".
  QStringList camposAusentes;
  QString vavadOrigem;  // the imported Vavad.mdb taken; empty when a new one was made
  long ligacoes = 0;    // rows of the four link tables
  QString pastaFotos;   // as tabela_caminho holds it
  // A folder such as "C:\Fotos\" kept from Windows: it does not exist here, and the program
  // shows it until another is chosen and saved.
  bool pastaDoWindows = false;
};

// Copies `origem` (an imported Zenfa database, with the settings' Zenfa password) into the
// folder as Zenfa.mdb, and a Vavad.mdb found beside it; without one, a new Vavad.mdb whose
// photo folder is the folder's "Fotos". Failures raise Falha and leave no database in the
// folder: 58 when it is already an installation, 3024 for a missing file, 3343 for an Access
// file not imported yet, 3031 for a password other than the settings', 3078 when a table the
// program needs is missing.
ResumoImportada criarInstalacaoDe(const QString& origem, const QString& pasta);

// True for a path that only Windows reads: a drive letter or a network share.
bool caminhoDoWindows(const QString& caminho);

}  // namespace demo
