#pragma once

#include "core/db/Dao.h"
#include "core/db/jet/Catalogo.h"
#include "core/db/jet/Conexao.h"
#include "core/platform/Falha.h"

// The checks a table carries in its file: triggers, written from the catalogue, that refuse
// before a row is written what Jet refuses (a value of another type, too long or out of
// range, a null required field or key), so that no program writing the file can break it.
// They use only SQLite's built-in functions and compare under BINARY, so that any SQLite
// client runs them; the message each raises starts with the Jet number.
namespace jet {

// One thing a field refuses: an SQL condition on `valor` that is true for a refused value,
// and the failure it gives.
struct Recusada {
  QString condicao;
  Falha falha;
};
QList<Recusada> recusasDoCampo(const QString& tabela, const dao::Campo& campo, bool naChave,
                               const QString& valor);

// The fields of the table's primary key, as the catalogue has them.
QStringList chavePrimaria(Catalogo& catalogo, const QString& tabela);

// Drops the engine's checks of the table; writes them on a table without them, from the
// catalogue or from the fields and indexes the catalogue has just been given; both.
void removerVerificacoes(Conexao& conexao, const QString& tabela);
void criarVerificacoes(Conexao& conexao, Catalogo& catalogo, const QString& tabela);
void criarVerificacoes(Conexao& conexao, const QString& tabela, const QList<dao::Campo>& campos,
                       const QList<dao::Indice>& indices);
void renovarVerificacoes(Conexao& conexao, Catalogo& catalogo, const QString& tabela);

}  // namespace jet
