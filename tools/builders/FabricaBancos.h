#pragma once

#include "tools/builders/EsquemaZenfa.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>

class Camada_BaseDados;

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
  // A SQL Server's connect text: the Zenfa data go there, the file is their front end.
  QString servidor;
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

// The pieces the builders above are made of, for other data sets (the demo installation).
using Valores = QList<std::pair<QString, QString>>;  // field, SQL literal
void inserir(Camada_BaseDados& base, const QString& tabela, const Valores& valores);
// Creates the database file (it must not exist), runs the schema's DDL and then `preencher`
// in one transaction, rolled back when it throws. The database is closed on return.
void criarBanco(const QString& caminho, const QString& senha, const esquema::Esquema& esquema,
                const std::function<void(Camada_BaseDados&)>& preencher);

// A front end (the file must not exist) whose Zenfa tables live on the SQL Server named by
// `connect`, made as the Zenfa programs make them there: the link of TABELA_CONFIG first,
// then every table and index through the layer's schema changes (each new table linked
// into the front end), then `preencher` writes through the layer. The server must not hold
// these tables yet. Failures reach the caller as Falha. The front end is closed on return.
void criarFrenteDeServidor(const QString& caminho, const QString& senha, const QString& connect,
                           const esquema::Esquema& esquema,
                           const std::function<void(Camada_BaseDados&)>& preencher);

}  // namespace fabrica
