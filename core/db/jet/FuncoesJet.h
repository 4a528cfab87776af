#pragma once

struct sqlite3;

// Jet's operators and functions as SQLite functions with Jet's results under Brazilian
// regional settings. True is -1, false 0; dates are OLE serials. The statement rewrite calls
// them with quoted names ("ISNULL"(x)): some of the names are SQLite keywords.
namespace jet {

// The texts a failing function reports, as VBA words them. The engine reads a message that
// starts "Tipo de dados incompatível" as DAO's type mismatch.
inline constexpr char MensagemTipoIncompativel[] = "Tipo de dados incompatível na expressão.";
inline constexpr char MensagemUsoInvalidoDeNulo[] = "Uso inválido de Nulo.";
inline constexpr char MensagemArgumentoInvalido[] =
    "Chamada de procedimento ou argumento inválido.";
inline constexpr char MensagemEstouro[] = "Estouro.";
inline constexpr char MensagemDivisaoPorZero[] = "Divisão por zero.";
inline constexpr char MensagemPadraoInvalido[] = "Cadeia de padrão inválida.";

// Registers every function on the connection; returns the SQLite result code.
int registrarFuncoesJet(sqlite3* db);

// Registers the text order (ColacaoJet.h) under NomeColacao; returns the SQLite result code.
int registrarColacao(sqlite3* db);

}  // namespace jet
