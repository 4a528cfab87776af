#pragma once

#include "core/db/Dao.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// An Access file (Jet 3, Jet 4 or ACE) read through Debian's mdbtools library: its user
// tables, their columns and indexes as Jet declares them, and their rows as the engine's
// values. The file is only read.
namespace importar {

struct ColunaMdb {
  QString nome;
  int tipoMdb = 0;  // libmdb's column type (MDB_TEXT ...)
  int tamanho = 0;  // bytes, as the file declares them (characters for text)
  int precisao = 0, escala = 0;
  bool autoNumeracao = false;
  QString valorPadrao;  // Jet's expression text, as the file keeps it
  bool requerido = false;
  QString regraValidacao;  // as the file keeps it; the engine does not enforce one
};

struct IndiceMdb {
  QString nome;
  QStringList colunas;
  bool primario = false, unico = false, ignoraNulos = false, requerido = false;
};

struct TabelaMdb {
  QString nome;
  QList<ColunaMdb> colunas;
  QList<IndiceMdb> indices;
  qint64 linhas = 0;
  QString regraValidacao;
};

// A linked table: its name here, where its rows are (DAO's Connect: "ODBC;..." for a server,
// ";DATABASE=..." for another Access file) and its name there.
struct VinculoMdb {
  QString nome, connect, tabelaOrigem;
};

// A relationship between user tables, as MSysRelationships keeps it.
struct RelacaoMdb {
  QString nome;
  QString tabela, tabelaReferida;
  QStringList colunas, colunasReferidas;  // in the relationship's order
  bool imposta = false;                   // Access enforces referential integrity
};

// A stored query: its SQL as rebuilt from MSysQueries, or why it was not.
struct ConsultaMdb {
  QString nome, sql, porQueNao;
};

// Raised for a file that cannot be read; the text names what and where.
struct FalhaLeitura {
  QString texto;
};

class LeitorMdb {
 public:
  explicit LeitorMdb(const QString& caminho);
  ~LeitorMdb();
  LeitorMdb(const LeitorMdb&) = delete;
  LeitorMdb& operator=(const LeitorMdb&) = delete;

  // "JET3", "JET4", "ACE12" ... as libmdb names the format.
  QString versao() const;
  QStringList tabelas() const;
  // The stored queries in the catalogue's order.
  QList<ConsultaMdb> consultas() const;
  TabelaMdb tabela(const QString& nome) const;
  QList<RelacaoMdb> relacoes() const;
  QList<VinculoMdb> vinculos() const;
  // Each row in column order; the callback's false stops the reading.
  void lerLinhas(const TabelaMdb& tabela,
                 const std::function<bool(const QList<dao::Valor>&)>& linha) const;

 private:
  struct Objeto;
  // MSysObjects' rows, read once: links and queries are both found there.
  const QList<Objeto>& objetosDoSistema() const;

  struct Estado;
  std::unique_ptr<Estado> estado_;
};

}  // namespace importar
