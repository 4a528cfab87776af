#pragma once

#include "tools/importar/LeitorMdb.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace dao {
class BancoDados;
}

// Brings an Access file into the engine: every user table with its Jet column types, sizes,
// required flags and indexes, and every row; its linked tables as links; then the stored
// queries whose SQL the engine runs (libmdb gives no query's SQL: it is rebuilt from
// MSysQueries). The destination is written beside its final name and takes that name only
// when complete; the source is only read.
namespace importar {

struct RelatorioTabela {
  QString nome;
  qint64 linhas = 0;
  int indices = 0;
  QStringList ignorados;  // columns or indexes left out, each with why
};

struct RelatorioConsulta {
  QString nome;
  QString naoImportada;  // why, when it was left out
};

struct Relatorio {
  QString versao;  // of the source: "JET3", "JET4", "ACE"
  QList<RelatorioTabela> tabelas;
  QList<RelatorioConsulta> consultas;
  QList<RelacaoMdb> relacoes;  // listed only: the engine does not enforce them
};

struct Opcoes {
  QString senhaOrigem;   // the source's database password; Jet refuses a wrong one (3031)
  QString senhaDestino;  // without ";pwd="
  bool substituir = false;
  // Told before each table and every few thousand rows: table, rows done, rows in all.
  std::function<void(const QString&, qint64, qint64)> progresso;
};

// Failures raise Falha with the text a user reads (the table and row where there is one):
// 58 for an existing destination without `substituir`, 3024 for a missing source, 3031 for a
// wrong source password, 3343 for a file that is not an Access database or is damaged, 75
// for a destination that cannot be written.
Relatorio importar(const QString& origem, const QString& destino, const Opcoes& opcoes);

// One table of the source into an open destination: its fields and indexes, then its rows in
// one transaction. Failures raise Falha naming the table (and the row).
RelatorioTabela importarTabela(dao::BancoDados& destino, const LeitorMdb& leitor,
                               const QString& nome, const Opcoes& opcoes);

// The report as the tool prints it.
QString textoDoRelatorio(const Relatorio& relatorio);

}  // namespace importar
