#pragma once

#include <QString>

// The records of the demo installation: believable Brazilian Portuguese names built from
// word lists, the same for the same number on every run.
namespace demo {

struct Produto {
  QString descricao;
  int categoria;  // 1-based, into categorias()
};

int quantidadeCategorias();
QString nomeCategoria(int categoria);

// Products are numbered from 1; their codes are six digits of text ("000123").
QString codigoProduto(int i);
Produto produto(int i);
bool produtoAtivo(int i);

// Customer 2 is "Joana D'Arc Ribeiro": a name with an apostrophe.
QString nomeCliente(int i);
bool clienteAtivo(int i);

// Employees 1 to 3 are the demo logins below; the others take names from the customers'
// lists, and are neither managers nor administrative.
struct Login {
  int codigo;
  const char* nome;
  const char* senha;
  bool gerente;
  bool administrativo;
  bool direito;  // the right to use this program
};
inline constexpr Login Logins[] = {
    {1, "Ana Paula Souza", "ana123", true, false, true},
    {2, "Carlos Eduardo Lima", "carlos", true, false, true},
    // Administrative but without the right: the login list leaves her out.
    {3, "Beatriz Fernandes Rocha", "bia321", false, true, false},
};
inline constexpr char SenhaMestre[] = "mestre";

QString nomeFuncionario(int i);
QString senhaFuncionario(int i);

QString nomeFornecedor(int i);
QString fantasiaFornecedor(int i);
int categoriaFornecedor(int i);

}  // namespace demo
