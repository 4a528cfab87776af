/*
 * Implements the embedded-engine recordset's opening, navigation, field reading, index seeks and
 * filtered reopening. The factories build the object and fill its rows. abrir and abrirTabela call
 * carregar, which prepares the statement (preferring the variant that reads the rowid first),
 * steps through every row into linhas_ and rowids_, and settles each column's type; deServidor
 * copies rows a server returned. The Move methods only change atual_ and excluido_ and never touch
 * the database, while Seek and setIndex query or reload through the session's connection. Public
 * methods run inside registrarFalhas, so their failures also land in the engine's error
 * collection.
 */
#include "core/db/jet/RecordsetJet.h"

#include "core/db/jet/BancoJet.h"
#include "core/db/jet/ErrosJet.h"
#include "core/db/jet/MotorJet.h"
#include "core/db/jet/PreparoJet.h"
#include "core/db/jet/TiposJet.h"
#include "core/db/jet/TraducaoSql.h"

#include <QHash>

#include <algorithm>
#include <cstring>

namespace jet {
namespace {

// Copies the integer's bytes in host order into an 8-byte bookmark; setBookmark reads them back
// with memcpy the same way.
QByteArray paraBytes(std::int64_t v) {
  return QByteArray(reinterpret_cast<const char*>(&v), sizeof v);
}

}  // namespace

RecordsetJet::RecordsetJet(std::shared_ptr<Sessao> sessao, QString nome, int tipo)
    : sessao_(std::move(sessao)), nome_(std::move(nome)), tipo_(tipo) {}

dao::Erros& RecordsetJet::erros() const { return sessao_->motor->Errors(); }

// Guard before touching data: fails with ObjetoInvalido after Close, and exigirConexao fails the
// same way once the database has emptied the shared session.
Sessao& RecordsetJet::sessao() const {
  if (fechado_) throw erro::falha(erro::ObjetoInvalido);
  sessao_->exigirConexao();
  return *sessao_;
}

std::unique_ptr<RecordsetJet> RecordsetJet::abrir(std::shared_ptr<Sessao> sessao,
                                                  const QString& nome, int tipo,
                                                  const SqlPronto& pronto, bool atualizavel) {
  // The constructor is private, so the object is built with new here; fonte_ keeps the statement
  // so OpenRecordset can later wrap it with a filter and sort.
  std::unique_ptr<RecordsetJet> rs(new RecordsetJet(std::move(sessao), nome, tipo));
  rs->fonte_ = pronto;
  rs->carregar(pronto, atualizavel);
  return rs;
}

namespace {

// A whole table, in the order given (rowid order when empty).
SqlPronto daTabela(const QString& tabela, const QString& ordem = {}) {
  SqlPronto pronto;
  pronto.tipo = SqlPronto::Tipo::Selecao;
  // Example: for a table and no order this gives SELECT * FROM the name as identificador renders
  // it, and a variant that first selects rowid AS vavad_rowid; carregar prefers the variant, so
  // column 0 is then the rowid.
  const QString resto =
      "* FROM " + identificador(tabela) + (ordem.isEmpty() ? "" : " ORDER BY " + ordem);
  pronto.sql = ("SELECT " + resto).toUtf8();
  pronto.sqlComRowid = ("SELECT rowid AS vavad_rowid, " + resto).toUtf8();
  pronto.tabelaBase = tabela;
  return pronto;
}

}  // namespace

std::unique_ptr<RecordsetJet> RecordsetJet::abrirTabela(std::shared_ptr<Sessao> sessao,
                                                        const QString& tabela) {
  // Always asks for the rowid variant; if it could not be used, or its columns came from more than
  // one table, tabelaBase_ is empty and a table-type recordset is refused as not updatable.
  std::unique_ptr<RecordsetJet> rs(new RecordsetJet(std::move(sessao), tabela, dao::dbOpenTable));
  rs->fonte_ = daTabela(tabela);
  rs->carregar(rs->fonte_, true);
  if (rs->tabelaBase_.isEmpty()) throw erro::falha(erro::NaoAtualizavel);
  return rs;
}

std::unique_ptr<RecordsetJet> RecordsetJet::deServidor(std::shared_ptr<Sessao> sessao,
                                                       const QString& nome,
                                                       const dao::ResultadoServidor& resultado) {
  std::unique_ptr<RecordsetJet> rs(new RecordsetJet(std::move(sessao), nome, dao::dbOpenSnapshot));
  // No statement is involved: rowids_ stays empty, so bookmarks are positions; tabelaBase_ stays
  // empty, so it is read-only; fonte_.sql is empty, so OpenRecordset refuses it.
  for (const dao::Campo& campo : resultado.colunas) rs->colunas_.push_back({campo, {}});
  rs->linhas_ = Linhas(int(rs->colunas_.size()));
  for (const auto& linha : resultado.linhas) rs->linhas_.adicionar(linha);
  return rs;
}

namespace {

// What a recordset learns of its statement's columns; kept beside the cached statement
// and used again while the statement was not prepared anew and the catalogue is unchanged.
// How wide a kind SQLite stores is: the kind a column of mixed kinds reads as is the widest.
int largura(int tipoSqlite) {
  // Ranks storage kinds so a wider one replaces a narrower: NULL 0, INTEGER 1, FLOAT 2, TEXT 3,
  // BLOB 4.
  switch (tipoSqlite) {
    case SQLITE_INTEGER: return 1;
    case SQLITE_FLOAT: return 2;
    case SQLITE_TEXT: return 3;
    case SQLITE_BLOB: return 4;
    default: return 0;
  }
}

// Attached to the cached statement; repreparos and geracaoCatalogo record what the column
// descriptions were built under, and a mismatch with either makes carregar describe the columns
// again.
struct Metadados {
  int repreparos = -1;
  quint64 geracaoCatalogo = 0;
  std::vector<RecordsetJet::Coluna> colunas;
  QString tabelaBase;
};

}  // namespace

void RecordsetJet::carregar(const SqlPronto& pronto, bool atualizavel) {
  Conexao& conexao = sessao().exigirConexao();
  Catalogo& catalogo = sessao().exigirCatalogo();
  std::optional<Conexao::Comando> comando;
  int primeira = 0;
  // The rowid variant is tried only for an updatable open; primeira becomes 1 so column 0 is
  // skipped when describing and reading columns, and its value goes to rowids_ instead.
  if (atualizavel && !pronto.sqlComRowid.isEmpty()) {
    try {
      comando.emplace(prepararPronto(conexao, catalogo, pronto, pronto.sqlComRowid));
      primeira = 1;
    } catch (const Falha&) {
      comando.reset();  // a join or a compound statement: read-only
    }
  }
  // Falls back to the plain text when the variant was not asked for, is absent, or failed to
  // prepare.
  if (!comando) comando.emplace(prepararPronto(conexao, catalogo, pronto, pronto.sql));
  sqlite3_stmt* s = comando->get();

  // The first step comes before the columns are looked at: a statement prepared before the
  // schema changed is prepared again there, and its columns may change with it.
  bool temLinha = comando->passo();
  // How many times SQLite re-prepared this statement; with the catalogue generation it decides
  // whether the stored column descriptions still hold.
  const int repreparos = sqlite3_stmt_status(s, SQLITE_STMTSTATUS_REPREPARE, 0);
  std::shared_ptr<void>* anexo = comando->anexo();
  // A statement with no attached slot caches nothing, so its columns are described on every load.
  auto* guardados = anexo ? static_cast<Metadados*>(anexo->get()) : nullptr;
  if (!guardados || guardados->repreparos != repreparos ||
      guardados->geracaoCatalogo != catalogo.geracao()) {
    auto novos = std::make_shared<Metadados>();
    novos->repreparos = repreparos;
    descreverColunas(s, primeira, novos->colunas, novos->tabelaBase);
    novos->geracaoCatalogo = catalogo.geracao();
    guardados = novos.get();
    // Storing into the slot replaces any older Metadados, which its shared_ptr then releases.
    if (anexo) *anexo = novos;
    colunas_ = novos->colunas;
    tabelaBase_ = novos->tabelaBase;
  } else {
    colunas_ = guardados->colunas;
    tabelaBase_ = guardados->tabelaBase;
  }
  const int total = int(colunas_.size());

  linhas_ = Linhas(total);
  rowids_.clear();
  // Every row is read now, so the statement has finished stepping before carregar returns.
  for (; temLinha; temLinha = comando->passo()) {
    linhas_.adicionarDe(s, primeira);
    if (primeira) rowids_.push_back(sqlite3_column_int64(s, 0));
  }
  // A computed column has the type its expression gives, or else the type of what it holds.
  for (int c = 0; c < total; ++c) {
    // Only columns descreverColunas left as TipoComoArmazenado, having found no catalogue field,
    // are resolved here.
    if (colunas_[c].campo.Type != TipoComoArmazenado) continue;
    // A type the translation computed for the column's name, looked up lower-cased, wins; when
    // that type has no standard size, 255 is used.
    if (const int tipo = pronto.tiposCalculados.value(colunas_[c].campo.Name.toLower())) {
      colunas_[c].campo.Type = tipo;
      colunas_[c].campo.Size = tamanhoPadrao(tipo) ? tamanhoPadrao(tipo) : 255;
      continue;
    }
    // Mixed kinds (IIF of a text and a number) read as the widest: a number may become
    // text, never text a number.
    int tipoSqlite = SQLITE_NULL;
    // Example: rows storing INTEGER, TEXT, INTEGER give TEXT, since 3 beats 1; the scan stops
    // early at BLOB, the widest. An empty or all-NULL column stays SQLITE_NULL.
    for (int l = 0; l < linhas_.quantidade() && tipoSqlite != SQLITE_BLOB; ++l)
      if (const int tipo = linhas_.tipoArmazenado(l, c); largura(tipo) > largura(tipoSqlite))
        tipoSqlite = tipo;
    colunas_[c].campo.Type = tipoDaoDoArmazenado(tipoSqlite);
    colunas_[c].campo.Size = colunas_[c].campo.Type == dao::dbText ? 255 : 0;
  }
  // Without the rowid no row can be reached again, so the recordset is read-only whatever
  // descreverColunas found.
  if (primeira == 0) tabelaBase_.clear();
  // The cursor starts on the first row; with no rows atual_ 0 equals RecordCount(), so Eof is true
  // at once.
  atual_ = 0;
  excluido_ = false;
}

// primeira is the index of the first column shown to the caller: 1 when column 0 holds the rowid.
void RecordsetJet::descreverColunas(sqlite3_stmt* s, int& primeira, std::vector<Coluna>& colunas,
                                    QString& tabelaBase) {
  tabelaBase.clear();
  if (primeira) {
    // Editable only when every column comes from the one table whose rowid it reads.
    const char* tabela = sqlite3_column_table_name(s, 0);
    // Example: a join reading a.x and b.y names two tables, so umaTabela turns false; a column
    // with no table, such as an expression, does not count against it.
    bool umaTabela = tabela != nullptr;
    for (int c = 1; umaTabela && c < sqlite3_column_count(s); ++c) {
      const char* outra = sqlite3_column_table_name(s, c);
      umaTabela = !outra || std::strcmp(outra, tabela) == 0;
    }
    if (umaTabela) tabelaBase = QString::fromUtf8(tabela);
  }
  // The catalogue is asked once per table, however many of its columns the statement reads.
  QHash<QString, QList<dao::Campo>> camposPorTabela;
  colunas.clear();
  const int total = sqlite3_column_count(s) - primeira;
  for (int c = 0; c < total; ++c) {
    Coluna coluna;
    coluna.campo.Name = QString::fromUtf8(sqlite3_column_name(s, primeira + c));
    coluna.campo.Type = TipoComoArmazenado;
    const char* tabela = sqlite3_column_table_name(s, primeira + c);
    const char* origem = sqlite3_column_origin_name(s, primeira + c);
    if (tabela && origem) {
      const QString nomeTabela = QString::fromUtf8(tabela);
      if (!camposPorTabela.contains(nomeTabela))
        camposPorTabela.insert(nomeTabela, sessao().exigirCatalogo().campos(nomeTabela));
      // The catalogue's field supplies type, size and attributes, but the name stays as the
      // statement shows it, so an alias is kept.
      for (const dao::Campo& campo : camposPorTabela.value(nomeTabela))
        if (campo.Name.compare(QString::fromUtf8(origem), Qt::CaseInsensitive) == 0) {
          const QString nomeVisto = coluna.campo.Name;
          coluna.campo = campo;
          coluna.campo.Name = nomeVisto;
        }
      // origem is set only for the base table's columns; an empty one makes the column
      // unassignable in definirValor and read as NULL in lerLinhaDaTabela.
      if (nomeTabela == tabelaBase) coluna.origem = QString::fromUtf8(origem);
    }
    colunas.push_back(coluna);
  }
}

// atual_ runs from -1 (before the first row) to RecordCount() (past the last); on an empty
// recordset Eof and Bof are both true.
bool RecordsetJet::Eof() const { return atual_ >= RecordCount(); }
bool RecordsetJet::Bof() const { return atual_ < 0 || RecordCount() == 0; }
long RecordsetJet::RecordCount() const { return linhas_.quantidade(); }

void RecordsetJet::MoveFirst() {
  registrarFalhas(erros(), [&] {
    sessao();
    if (RecordCount() == 0) throw erro::falha(erro::NaoHaRegistroAtual);
    atual_ = 0;
    excluido_ = false;
  });
}

void RecordsetJet::MoveLast() {
  registrarFalhas(erros(), [&] {
    sessao();
    if (RecordCount() == 0) throw erro::falha(erro::NaoHaRegistroAtual);
    atual_ = RecordCount() - 1;
    excluido_ = false;
  });
}

void RecordsetJet::MoveNext() {
  registrarFalhas(erros(), [&] {
    sessao();
    // Moving from past the end fails; landing on RecordCount() is allowed and sets Eof.
    if (Eof()) throw erro::falha(erro::NaoHaRegistroAtual);
    // After a Delete the current position already holds the next row.
    if (!excluido_) ++atual_;
    excluido_ = false;
  });
}

void RecordsetJet::MovePrevious() {
  registrarFalhas(erros(), [&] {
    sessao();
    // From -1 it fails; from row 0 it reaches -1, where Bof is true.
    if (atual_ < 0) throw erro::falha(erro::NaoHaRegistroAtual);
    --atual_;
    excluido_ = false;
  });
}

long RecordsetJet::AbsolutePosition() const {
  // A deleted current row has no position and reports -1.
  return (atual_ >= 0 && atual_ < RecordCount() && !excluido_) ? atual_ : -1;
}

void RecordsetJet::setAbsolutePosition(long posicao) {
  registrarFalhas(erros(), [&] {
    if (posicao < 0 || posicao >= RecordCount()) throw erro::falha(erro::NaoHaRegistroAtual);
    atual_ = posicao;
    excluido_ = false;
  });
}

QByteArray RecordsetJet::Bookmark() const {
  return registrarFalhas(erros(), [&] {
    exigirAtual();
    // With rowids the bookmark is the row's rowid, which setBookmark looks up again; otherwise it
    // is the position. Example: rowids_ {7, 3} at atual_ 1 gives the bytes of 3.
    return paraBytes(rowids_.empty() ? std::int64_t(atual_) : rowids_[atual_]);
  });
}

void RecordsetJet::setBookmark(const QByteArray& marcador) {
  registrarFalhas(erros(), [&] {
    std::int64_t chave = 0;
    // Any bookmark whose length is not 8 bytes is refused.
    if (marcador.size() != sizeof chave) throw erro::falha(erro::NaoHaRegistroAtual);
    std::memcpy(&chave, marcador.constData(), sizeof chave);
    long posicao = long(chave);
    if (!rowids_.empty()) {
      // Linear search; a rowid no longer loaded, such as a deleted row's, fails as no current
      // record.
      const auto it = std::find(rowids_.begin(), rowids_.end(), chave);
      posicao = it == rowids_.end() ? -1 : long(it - rowids_.begin());
    }
    if (posicao < 0 || posicao >= RecordCount()) throw erro::falha(erro::NaoHaRegistroAtual);
    atual_ = posicao;
    excluido_ = false;
  });
}

dao::Campo RecordsetJet::Field(int indice) const {
  return registrarFalhas(erros(), [&] {
    if (indice < 0 || indice >= FieldCount()) throw erro::falha(erro::ItemNaoEncontrado);
    return colunas_[indice].campo;
  });
}

int RecordsetJet::indiceCampo(const QString& nome) const {
  return registrarFalhas(erros(), [&] {
    for (std::size_t c = 0; c < colunas_.size(); ++c)
      if (colunas_[c].campo.Name.compare(nome, Qt::CaseInsensitive) == 0) return int(c);
    throw erro::falha(erro::ItemNaoEncontrado);
  });
}

void RecordsetJet::exigirAtual() const {
  sessao();
  if (excluido_) throw erro::falha(erro::RegistroExcluido);
  if (atual_ < 0 || atual_ >= RecordCount()) throw erro::falha(erro::NaoHaRegistroAtual);
}

dao::Valor RecordsetJet::valor(int indice) const {
  return registrarFalhas(erros(), [&] {
    if (indice < 0 || indice >= FieldCount()) throw erro::falha(erro::ItemNaoEncontrado);
    // During Edit or AddNew the value comes from the edit buffer, so reads see pending assignments
    // before Update.
    if (modo_ != Modo::Nenhum) return buffer_.value(indice);
    exigirAtual();
    return linhas_.valor(int(atual_), indice, colunas_[indice].campo.Type);
  });
}

void RecordsetJet::Close() {
  fechado_ = true;
  linhas_ = Linhas(0);
  rowids_.clear();
}

void RecordsetJet::setIndex(const QString& indice) {
  registrarFalhas(erros(), [&] {
    // Reloads the whole table ordered by the index's fields, which puts the cursor back on the
    // first row.
    if (tipo_ != dao::dbOpenTable) throw erro::falha(erro::NaoSuportada);
    QStringList campos;
    for (const dao::Indice& existente : sessao().exigirCatalogo().indices(tabelaBase_))
      if (existente.Name.compare(indice, Qt::CaseInsensitive) == 0) campos = existente.Fields;
    // An unknown index name, or an index with no fields, fails with the name given.
    if (campos.isEmpty()) throw erro::falha(erro::NaoEIndice, {indice});
    for (QString& campo : campos) campo = identificador(campo);
    fonte_ = daTabela(tabelaBase_, campos.join(", "));
    carregar(fonte_, true);
    // indice_ changes only after the reload succeeded.
    indice_ = indice;
  });
}

void RecordsetJet::Seek(const QString& comparacao, const QList<dao::Valor>& valores) {
  registrarFalhas(erros(), [&] {
    if (tipo_ != dao::dbOpenTable) throw erro::falha(erro::NaoSuportada);
    if (indice_.isEmpty()) throw erro::falha(erro::SemIndiceAtual);
    const QString operador = comparacao.trimmed();
    static const QStringList operadores = {"=", ">=", ">", "<=", "<"};
    if (!operadores.contains(operador) || valores.isEmpty() || valores.size() > 5)
      throw erro::falha(erro::OperacaoInvalida);
    QStringList campos;
    for (const dao::Indice& existente : sessao().exigirCatalogo().indices(tabelaBase_))
      if (existente.Name.compare(indice_, Qt::CaseInsensitive) == 0) campos = existente.Fields;
    // Only as many fields as both the index has and values were given are compared; extra values
    // are ignored.
    const int n = int(std::min<qsizetype>(valores.size(), campos.size()));
    QStringList condicoes, chaves, marcadores;
    for (int i = 0; i < n; ++i) {
      chaves << identificador(campos[i]);
      marcadores << "?";
      // IS rather than =, so a null key value matches a null field.
      if (operador == "=") condicoes << identificador(campos[i]) + " IS ?";
    }
    // For < and <= rows are taken in descending order, so LIMIT 1 picks the nearest below;
    // example: keys 1, 3, 5 sought with < 4 give 3.
    const bool descendente = operador.startsWith('<');
    // Other operators compare row values as a tuple, so (a, b) >= (?, ?) orders by a and then b.
    QString onde = operador == "=" ? condicoes.join(" AND ")
                                   : "(" + chaves.join(", ") + ") " + operador + " (" +
                                         marcadores.join(", ") + ")";
    QStringList ordem;
    for (const QString& chave : chaves) ordem << chave + (descendente ? " DESC" : "");
    auto comando = sessao().exigirConexao().preparar(
        ("SELECT rowid FROM " + identificador(tabelaBase_) + " WHERE " + onde + " ORDER BY " +
         ordem.join(", ") + " LIMIT 1")
            .toUtf8());
    for (int i = 0; i < n; ++i) {
      int tipo = TipoComoArmazenado;
      for (const Coluna& coluna : colunas_)
        if (coluna.origem.compare(campos[i], Qt::CaseInsensitive) == 0) tipo = coluna.campo.Type;
      dao::Valor v = valores[i];
      // The text NULL, in any case and with any surrounding spaces, seeks a null.
      if (v.typeId() == QMetaType::QString &&
          v.toString().trimmed().compare("NULL", Qt::CaseInsensitive) == 0)
        v = dao::Valor();
      ligarValor(comando.get(), i + 1, v, tipo);
    }
    semCorrespondencia_ = true;
    if (comando.passo()) {
      const std::int64_t rowid = sqlite3_column_int64(comando.get(), 0);
      // The found rowid is turned into a position; a row present in the table but not among the
      // loaded rows counts as no match.
      const auto it = std::find(rowids_.begin(), rowids_.end(), rowid);
      if (it != rowids_.end()) {
        atual_ = long(it - rowids_.begin());
        excluido_ = false;
        semCorrespondencia_ = false;
      }
    }
    // No match leaves the cursor past the end, so NoMatch and Eof are both true.
    if (semCorrespondencia_) atual_ = RecordCount();
  });
}

std::unique_ptr<dao::Recordset> RecordsetJet::OpenRecordset(int tipo) {
  return registrarFalhas(erros(), [&] {
    sessao();
    // A recordset built from server rows has no source text and cannot be filtered again.
    if (fonte_.sql.isEmpty()) throw erro::falha(erro::NaoSuportada);
    SqlPronto filtrado = fonte_;
    // The source becomes a subquery so the filter and sort apply to its result columns.
    QString sql = "SELECT * FROM (" + QString::fromUtf8(fonte_.sql) + ")";
    // The filter and sort name the source's columns: those of its first table.
    Catalogo* campos = &sessao().exigirCatalogo();
    const QString tabela = fonte_.tabelas.value(0, fonte_.tabelaBase);
    if (!filtro_.trimmed().isEmpty())
      sql += " WHERE " + traduzirExpressao(filtro_, false, campos, tabela);
    if (!ordem_.trimmed().isEmpty())
      sql += " ORDER BY " + traduzirExpressao(ordem_, true, campos, tabela);
    filtrado.sql = sql.toUtf8();
    // The result is read-only: it has no rowid variant, and abrir is called with atualizavel
    // false.
    filtrado.sqlComRowid.clear();
    const int tipoNovo =
        tipo == 0 ? (tipo_ == dao::dbOpenSnapshot ? dao::dbOpenSnapshot : dao::dbOpenDynaset)
                  : tipo;
    // Held only while abrir prepares and reads the filtered rows.
    const BancoJet::Anexos anexos(sessao().exigirConexao(), fonte_.anexos);
    return std::unique_ptr<dao::Recordset>(abrir(sessao_, nome_, tipoNovo, filtrado, false));
  });
}

}  // namespace jet
