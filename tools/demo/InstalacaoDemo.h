#pragma once

#include <QString>

// A demo installation folder: the Zenfa and Vavad databases, Vavad.ini and photos, enough
// to try every command of the program. Its data and passwords are demo data, not defaults of
// the program.
namespace demo {

struct Opcoes {
  int produtos = 300;
  int clientes = 200;
  int funcionarios = 20;
  int fornecedores = 40;
  // The connect text ("ODBC;DRIVER=...;SERVER=...;DATABASE=...") of a SQL Server that is to
  // hold the Zenfa data; Zenfa.mdb is then its front end. Empty: Zenfa.mdb holds them.
  QString servidor;
};

// The counts a command line may set, each with the least that keeps every demo case.
struct Quantidade {
  const char* opcao;
  int Opcoes::*campo;
  int minimo;
};
inline constexpr Quantidade Quantidades[] = {
    // A linked, a missing and an unlinked photo, and an inactive product.
    {"--produtos", &Opcoes::produtos, 4},
    {"--clientes", &Opcoes::clientes, 2},          // the name with an apostrophe
    {"--funcionarios", &Opcoes::funcionarios, 3},  // the demo logins
    {"--fornecedores", &Opcoes::fornecedores, 1},
};
inline constexpr int QuantidadeMaxima = 99999;

struct Resumo {
  int produtos = 0;
  int produtosInativos = 0;
  int clientes = 0;
  int funcionarios = 0;
  int fornecedores = 0;
  int categorias = 0;
  int fotos = 0;            // files written into the photo folder
  int ligacoes = 0;         // rows of the four link tables
  int fotosSemLigacao = 0;  // product photos named by code that no row links yet
  QString arquivoFaltando;  // the one linked file left out of the photo folder on purpose
  QString pastaFotos;       // as tabela_caminho holds it
};

// True when the folder holds a Zenfa.mdb or a Vavad.mdb, whatever the case of the name.
bool jaInstalada(const QString& pasta);

// Creates the folder when needed and fills it; needs a QGuiApplication (the photos' text)
// and an installed platform. Failures raise Falha: 58 when the folder is already an
// installation (nothing is touched then), 5 for a count out of range, 75 when a file cannot
// be written; the engine's numbers otherwise. A failure removes the databases it created,
// so that a new run can start over.
Resumo criarInstalacao(const QString& pasta, const Opcoes& opcoes = {});

}  // namespace demo
