#pragma once

#include <QString>

// Builds Zenfa and Vavad databases of any size through the database layer: the fixtures of
// the tests and the benchmarks, and the demo installation.
namespace fabrica {

struct OpcoesFabrica {
  int produtos = 10;
  int clientes = 10;
  int funcionarios = 5;
  int fornecedores = 5;
  int categorias = 3;
  QString senha = ";pwd=vintebox";
};

// Records are numbered from 1. Every tenth product is inactive; customer 1 is "D'Ávila";
// employee 1 is a manager and employee 2 administrative. Passwords are stored encoded; the
// odd employees' have an even length ("S1ab") and the even ones' an odd length ("S2a").
QString codigoProduto(int i);
QString descricaoProduto(int i);
bool produtoAtivo(int i);
QString nomeCliente(int i);
QString nomeFuncionario(int i);
QString senhaFuncionario(int i);
QString senhaAuxiliarFuncionario(int i);
QString nomeFornecedor(int i);
inline constexpr const char* VersaoZenfa = "11.1.1";
inline constexpr int MinhaUN = 1;

// The file must not exist yet. Failures reach the caller as Falha.
void criarZenfa(const QString& caminho, const OpcoesFabrica& opcoes = {});
void criarVavad(const QString& caminho);

}  // namespace fabrica
