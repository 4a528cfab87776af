#pragma once

#include "core/platform/Falha.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

// The data-access objects the database layer works with: an engine, its databases, their
// table and query definitions, and recordsets. Two engines implement them: the embedded one
// (db/jet) and, for the server side of linked tables and pass-through queries, the ODBC one.
// Failures are thrown as Falha with the engine's error number and text; the engine's shared
// error collection holds the same failure (and, for a server failure, the server's own
// errors first).
namespace dao {

// A field's value: null (an invalid QVariant), bool for yes/no, int for byte, integer and
// long, double for single, double and currency, QDateTime for dates (a wall-clock value
// with no zone, carried as Qt::UTC; a QDateTime given to the engine counts by its
// date and time alone), QString for text and memo, QByteArray for binary.
using Valor = QVariant;

enum TipoRecordset : int { dbOpenTable = 1, dbOpenDynaset = 2, dbOpenSnapshot = 4 };
inline constexpr int dbFailOnError = 128;
inline constexpr int dbSeeChanges = 512;

enum TipoCampo : int {
  dbBoolean = 1,
  dbByte = 2,
  dbInteger = 3,
  dbLong = 4,
  dbCurrency = 5,
  dbSingle = 6,
  dbDouble = 7,
  dbDate = 8,
  dbBinary = 9,
  dbText = 10,
  dbLongBinary = 11,
  dbMemo = 12,
  dbGUID = 15,
};
// Field attribute of a counter (automatic number).
inline constexpr long dbAutoIncrField = 16;
// Table attribute of a link that keeps the server login.
inline constexpr long dbAttachSavePWD = 131072;

// OpenDatabase's flags, in the order it takes them.
inline constexpr bool Exclusivo = true;
inline constexpr bool Compartilhado = false;
inline constexpr bool SomenteLeitura = true;
inline constexpr bool LeituraEscrita = false;

// Engine options that are kept (others are accepted and ignored).
inline constexpr int dbMaxBufferSize = 8;
inline constexpr int dbMaxLocksPerFile = 62;

struct ErroMotor {
  long numero = 0;
  QString descricao;
  bool operator==(const ErroMotor&) const = default;
};

// The engine's error collection, shared by all its databases: the errors of the last
// failure, in order.
class Erros {
 public:
  int Count() const { return static_cast<int>(itens_.size()); }
  const ErroMotor& Item(int i) const { return itens_.at(i); }
  const QList<ErroMotor>& itens() const { return itens_; }
  void limpar() { itens_.clear(); }
  void adicionar(ErroMotor erro) { itens_.append(std::move(erro)); }

 private:
  QList<ErroMotor> itens_;
};

struct Campo {
  QString Name;
  int Type = dbText;
  int Size = 0;
  QString DefaultValue;
  QString Description;
  long Attributes = 0;
  bool Required = false;
};

struct Indice {
  QString Name;
  bool Primary = false;
  bool Unique = false;
  bool IgnoreNulls = false;
  bool Required = false;  // DISALLOW NULL: no indexed field may be null
  QStringList Fields;
};

struct DefinicaoTabela {
  QString Name;
  QString Connect;          // blank for a local table
  QString SourceTableName;  // for a link: the table's name at the source
  long Attributes = 0;
  QList<Campo> Fields;
  QList<Indice> Indexes;
};

// The seconds a server statement may take when nothing says otherwise (DAO's ODBCTimeout).
inline constexpr int TempoOdbcPadrao = 60;

// Values given to a query's parameters by their names, as QueryDef.Parameters takes them.
using ValoresParametros = QList<std::pair<QString, Valor>>;

struct DefinicaoConsulta {
  QString Name;
  QString SQL;
  QString Connect;  // ";" or blank: a query of this file; "ODBC;...": a pass-through query
  int ODBCTimeout = TempoOdbcPadrao;
  bool ReturnsRecords = true;
  // The parameters its SQL declares (PARAMETERS name type, ...), read from the SQL.
  QList<Campo> Parameters;
};

class Recordset {
 public:
  virtual ~Recordset() = default;

  virtual QString Name() const = 0;  // the source text it was opened with
  virtual int Type() const = 0;
  virtual bool Updatable() const = 0;

  virtual bool Eof() const = 0;
  virtual bool Bof() const = 0;
  virtual long RecordCount() const = 0;
  virtual void MoveFirst() = 0;
  virtual void MoveLast() = 0;
  virtual void MoveNext() = 0;
  virtual void MovePrevious() = 0;
  // Position of the current record counting from 0; -1 without a current record.
  virtual long AbsolutePosition() const = 0;
  virtual void setAbsolutePosition(long posicao) = 0;
  virtual QByteArray Bookmark() const = 0;
  virtual void setBookmark(const QByteArray& marcador) = 0;

  virtual int FieldCount() const = 0;
  virtual Campo Field(int indice) const = 0;
  // Fields by name without regard to case; a missing name fails with 3265.
  virtual int indiceCampo(const QString& nome) const = 0;
  virtual Valor valor(int indice) const = 0;
  Valor valor(const QString& nome) const { return valor(indiceCampo(nome)); }
  // Only between Edit or AddNew and Update.
  virtual void definirValor(int indice, const Valor& valor) = 0;
  void definirValor(const QString& nome, const Valor& v) { definirValor(indiceCampo(nome), v); }

  virtual void Edit() = 0;
  virtual void AddNew() = 0;
  virtual void Update() = 0;
  virtual void CancelUpdate() = 0;
  virtual void Delete() = 0;
  virtual void Close() = 0;

  // Table-type recordsets: the index that orders them and that Seek searches.
  virtual void setIndex(const QString& indice) = 0;
  virtual QString Index() const = 0;
  // Comparison "=" with one to five key values; NoMatch tells whether it failed.
  virtual void Seek(const QString& comparacao, const QList<Valor>& valores) = 0;
  virtual bool NoMatch() const = 0;

  // Filter and Sort apply to the recordset that OpenRecordset makes from this one.
  virtual void setFilter(const QString& filtro) = 0;
  virtual QString Filter() const = 0;
  virtual void setSort(const QString& ordem) = 0;
  virtual QString Sort() const = 0;
  virtual std::unique_ptr<Recordset> OpenRecordset(int tipo = 0) = 0;
};

// An action statement translated once and run again with new parameter values, as DAO's
// temporary QueryDef (CreateQueryDef with no name): for loading many rows. It must not
// outlive its database.
class ComandoPreparado {
 public:
  virtual ~ComandoPreparado() = default;
  virtual void Execute(const ValoresParametros& parametros) = 0;
};

class BancoDados {
 public:
  virtual ~BancoDados() = default;

  virtual QString Name() const = 0;  // the path it was opened with
  virtual QString Version() const = 0;
  virtual bool aberto() const = 0;
  virtual void Close() = 0;

  virtual void Execute(const QString& sql, int opcoes = 0,
                       const ValoresParametros& parametros = {}) = 0;
  virtual long RecordsAffected() const = 0;
  // A SELECT fails as Execute fails it (3065).
  virtual std::unique_ptr<ComandoPreparado> CreateQueryDef(const QString& sql) = 0;
  // A statement, a table name or a stored query's name. Type 0 takes the default:
  // table-type for a local table's name, dynaset otherwise.
  virtual std::unique_ptr<Recordset> OpenRecordset(const QString& fonte, int tipo = 0,
                                                   int opcoes = 0,
                                                   const ValoresParametros& parametros = {}) = 0;

  // Table definitions (links included). A missing name fails with 3265.
  virtual QStringList nomesTabelas() = 0;
  virtual DefinicaoTabela TableDef(const QString& nome) = 0;
  virtual void criarTabela(const DefinicaoTabela& definicao) = 0;
  virtual void excluirTabela(const QString& nome) = 0;
  virtual void renomearTabela(const QString& nome, const QString& novoNome) = 0;
  virtual void definirConnect(const QString& tabela, const QString& connect) = 0;
  virtual void RefreshLink(const QString& tabela) = 0;
  virtual void criarCampo(const QString& tabela, const Campo& campo) = 0;
  virtual void excluirCampo(const QString& tabela, const QString& campo) = 0;
  // Changes a field's type or size; values that would not fit fail with 3163, unchanged.
  virtual void alterarCampo(const QString& tabela, const Campo& campo) = 0;
  virtual void renomearCampo(const QString& tabela, const QString& campo,
                             const QString& novoNome) = 0;
  virtual void definirValorPadrao(const QString& tabela, const QString& campo,
                                  const QString& valorPadrao) = 0;
  virtual void definirDescricao(const QString& tabela, const QString& campo,
                                const QString& descricao) = 0;
  virtual void criarIndice(const QString& tabela, const Indice& indice) = 0;
  virtual void excluirIndice(const QString& tabela, const QString& indice) = 0;
  virtual void renomearIndice(const QString& tabela, const QString& indice,
                              const QString& novoNome) = 0;

  // Stored queries. Creating an existing name fails with 3012.
  virtual QStringList nomesConsultas() = 0;
  virtual DefinicaoConsulta QueryDef(const QString& nome) = 0;
  virtual void criarConsulta(const DefinicaoConsulta& consulta) = 0;
  virtual void alterarConsulta(const DefinicaoConsulta& consulta) = 0;
  virtual void excluirConsulta(const QString& nome) = 0;

  // Changes the database password (texts without ";pwd="); a wrong old one fails with 3031.
  virtual void NewPassword(const QString& senhaAntiga, const QString& senhaNova) = 0;
};

// What a link or a pass-through query needs of the server engine.
struct ResultadoServidor {
  QList<Campo> colunas;
  QList<QList<Valor>> linhas;
  long registrosAfetados = 0;
};

// Thrown by the server engine: its diagnostic records, most specific first.
struct FalhaServidor {
  QList<ErroMotor> erros;
};

// MotorServidor::executar's last flag.
inline constexpr bool RetornaRegistros = true;
inline constexpr bool SemRegistros = false;

class MotorServidor {
 public:
  virtual ~MotorServidor() = default;
  virtual ResultadoServidor executar(const QString& connect, const QString& sql,
                                     int timeoutSegundos, bool retornaRegistros) = 0;
};

class Motor {
 public:
  virtual ~Motor() = default;
  virtual void SetOption(int opcao, const Valor& valor) = 0;
  virtual Valor opcao(int opcao) const = 0;
  virtual std::unique_ptr<BancoDados> OpenDatabase(const QString& caminho, bool exclusivo,
                                                   bool somenteLeitura, const QString& connect) = 0;
  // Creates a new, empty database file; an existing file fails with 3204.
  virtual std::unique_ptr<BancoDados> CreateDatabase(const QString& caminho,
                                                     const QString& connect) = 0;
  virtual Erros& Errors() = 0;
  // The only way the program copies or deletes a database file (companion files included);
  // a file another program has open is refused.
  virtual void copiarBanco(const QString& origem, const QString& destino) = 0;
  virtual void excluirBanco(const QString& caminho) = 0;
  // Transactions span every database the engine has open, nested up to five levels.
  virtual void BeginTrans() = 0;
  virtual void CommitTrans() = 0;
  virtual void Rollback() = 0;
};

}  // namespace dao
