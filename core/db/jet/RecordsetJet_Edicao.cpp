/*
 * Implements the write side of the recordset. Edit and AddNew fill buffer_ with one entry per
 * column and set modo_; definirValor changes entries and marks them in alterado_; Update writes
 * only the marked columns and brings the loaded rows up to date; CancelUpdate discards the buffer.
 * Without destino_, writes reach tabelaBase_ by rowid through the session's connection. After
 * enviarEdicoesPara they go as SQL to the server, and the key columns pick out the row.
 */
#include "core/db/jet/RecordsetJet.h"

#include "core/db/jet/ErrosJet.h"
#include "core/db/jet/MotorJet.h"
#include "core/db/jet/TraducaoSql.h"
#include "core/db/jet/Valores.h"

#include <QStringList>

// Edit, AddNew, Update and Delete: through the rowid on a local table, or on the server
// table a linked one copies.
namespace jet {

void RecordsetJet::exigirAtualizavel() const {
  sessao();
  // enviarEdicoesPara empties tabelaBase_ when keys are missing, which makes this guard refuse
  // edits.
  if (tabelaBase_.isEmpty()) throw erro::falha(erro::NaoAtualizavel);
}

void RecordsetJet::definirValor(int indice, const dao::Valor& valor) {
  registrarFalhas(erros(), [&] {
    if (indice < 0 || indice >= FieldCount()) throw erro::falha(erro::ItemNaoEncontrado);
    if (modo_ == Modo::Nenhum) throw erro::falha(erro::UpdateSemEdit);
    const Coluna& coluna = colunas_[indice];
    // Computed columns, which have no origem, and counter fields cannot be assigned.
    if (coluna.origem.isEmpty() || (coluna.campo.Attributes & dao::dbAutoIncrField))
      throw erro::falha(erro::CampoNaoAtualizavel);
    // DAO refuses a value the field cannot hold when it is assigned, not at Update.
    paraCampo(valor, coluna.campo.Type, coluna.campo.Size);
    buffer_[indice] = valor;
    alterado_[indice] = true;
  });
}

void RecordsetJet::Edit() {
  registrarFalhas(erros(), [&] {
    exigirAtualizavel();
    exigirAtual();
    buffer_.clear();
    for (int c = 0; c < FieldCount(); ++c)
      buffer_ << linhas_.valor(int(atual_), c, colunas_[c].campo.Type);
    alterado_.assign(colunas_.size(), false);
    modo_ = Modo::Editando;
  });
}

void RecordsetJet::AddNew() {
  registrarFalhas(erros(), [&] {
    exigirAtualizavel();
    buffer_.clear();
    for (int c = 0; c < FieldCount(); ++c) buffer_ << dao::Valor();
    alterado_.assign(colunas_.size(), false);
    modo_ = Modo::Incluindo;
  });
}

void RecordsetJet::CancelUpdate() {
  registrarFalhas(erros(), [&] {
    if (modo_ == Modo::Nenhum) throw erro::falha(erro::UpdateSemEdit);
    modo_ = Modo::Nenhum;
    buffer_.clear();
  });
}

bool RecordsetJet::enviarEdicoesPara(const DestinoServidor& destino) {
  colunasChave_.clear();
  // Every key the destination names must be a base-table column of this recordset; example: keys
  // {id} with no id column leave it read-only and return false.
  for (const QString& chave : destino.chaves) {
    int achada = -1;
    for (int c = 0; c < FieldCount(); ++c)
      if (colunas_[c].origem.compare(chave, Qt::CaseInsensitive) == 0) achada = c;
    if (achada < 0 || tabelaBase_.isEmpty()) {
      tabelaBase_.clear();
      return false;
    }
    colunasChave_.push_back(achada);
  }
  // A destination with no keys also leaves the recordset read-only.
  if (colunasChave_.empty()) {
    tabelaBase_.clear();
    return false;
  }
  destino_ = destino;
  return true;
}

QList<dao::Valor> RecordsetJet::chavesDaLinha(long linha) const {
  QList<dao::Valor> valores;
  // Values come in colunasChave_ order, which is the order of destino.chaves.
  for (int c : colunasChave_) valores << linhas_.valor(int(linha), c, colunas_[c].campo.Type);
  return valores;
}

void RecordsetJet::enviarAoServidor(const QString& sql) {
  dao::MotorServidor* servidor = sessao().motor->motorServidor();
  // A session without a server engine is reported as a failed connection to the destination.
  if (!servidor) throw erro::falha(erro::ConexaoOdbcFalhou, {destino_->connect});
  servidor->executar(destino_->connect, sql, dao::TempoOdbcPadrao, dao::SemRegistros);
}

void RecordsetJet::Update() {
  registrarFalhas(erros(), [&] {
    Conexao& conexao = sessao().exigirConexao();
    if (modo_ == Modo::Nenhum) throw erro::falha(erro::UpdateSemEdit);
    QStringList nomes;
    std::vector<int> indices;
    // Only fields assigned since Edit or AddNew are written.
    for (int c = 0; c < FieldCount(); ++c)
      if (alterado_[c]) {
        nomes << identificador(colunas_[c].origem);
        indices.push_back(c);
      }
    if (destino_) {
      // The server's table changes first; the rows here follow only when it accepted.
      QStringList colunas;
      QList<dao::Valor> valores;
      for (int c : indices) {
        colunas << colunas_[c].origem;
        valores << buffer_[c];
      }
      if (modo_ == Modo::Editando) {
        if (!colunas.isEmpty())
          enviarAoServidor(sqlAtualizar(*destino_, colunas, valores, chavesDaLinha(atual_)));
        // On the server path the local row takes the buffered values as sent; nothing is read
        // back.
        for (int c : indices) linhas_.definir(int(atual_), c, buffer_[c]);
      } else {
        enviarAoServidor(sqlIncluir(*destino_, colunas, valores));
        linhas_.adicionar(buffer_);
        // Rows added on the server have no local rowid, so each gets its own negative number: with
        // three rowids already present it pushes -4.
        rowids_.push_back(-std::int64_t(rowids_.size()) - 1);
        // The first row added to an empty recordset becomes current; otherwise the cursor stays
        // where it was.
        if (RecordCount() == 1) atual_ = 0;
      }
      modo_ = Modo::Nenhum;
      buffer_.clear();
      return;
    }
    QString sql;
    const QString tabela = identificador(tabelaBase_);
    if (modo_ == Modo::Editando) {
      // An Edit with nothing assigned ends without touching the table.
      if (indices.empty()) {
        modo_ = Modo::Nenhum;
        return;
      }
      for (QString& nome : nomes) nome += " = ?";
      sql = "UPDATE " + tabela + " SET " + nomes.join(", ") + " WHERE rowid = ?";
    } else if (indices.empty()) {
      // AddNew with nothing assigned still inserts a row, letting the table's defaults fill it.
      sql = "INSERT INTO " + tabela + " DEFAULT VALUES";
    } else {
      sql = "INSERT INTO " + tabela + " (" + nomes.join(", ") + ") VALUES (" +
            QStringList(qsizetype(indices.size()), "?").join(", ") + ")";
    }
    auto comando = conexao.preparar(sql.toUtf8());
    // The connection's last inserted rowid from before this statement, put back below when the
    // table has no counter.
    const std::int64_t identidade = sqlite3_last_insert_rowid(conexao.bruta());
    int parametro = 1;
    for (int c : indices)
      ligarValor(comando.get(), parametro++, buffer_[c], colunas_[c].campo.Type,
                 colunas_[c].campo.Size);
    // The rowid binds to the parameter after the SET values.
    if (modo_ == Modo::Editando) sqlite3_bind_int64(comando.get(), parametro, rowids_[atual_]);
    comando.passo();
    if (modo_ == Modo::Editando) {
      // The row is read again so that defaults, triggers and conversions the table applied show
      // here.
      recarregarLinha(rowids_[atual_], int(atual_));
    } else {
      const std::int64_t rowid = sqlite3_last_insert_rowid(conexao.bruta());
      if (!sessao().exigirCatalogo().temContador(tabelaBase_))
        sqlite3_set_last_insert_rowid(conexao.bruta(), identidade);
      // The new row is read back and appended at the end, whatever the sort order.
      linhas_.adicionar(lerLinhaDaTabela(rowid));
      rowids_.push_back(rowid);
      if (RecordCount() == 1) atual_ = 0;
    }
    modo_ = Modo::Nenhum;
    buffer_.clear();
  });
}

void RecordsetJet::Delete() {
  registrarFalhas(erros(), [&] {
    exigirAtualizavel();
    exigirAtual();
    if (destino_) {
      enviarAoServidor(sqlExcluir(*destino_, chavesDaLinha(atual_)));
      // The row is removed at once, so the next row slides into atual_; excluido_ makes reads fail
      // there and keeps MoveNext from skipping that row.
      linhas_.remover(int(atual_));
      rowids_.erase(rowids_.begin() + atual_);
      excluido_ = true;
      return;
    }
    auto comando = sessao().exigirConexao().preparar(
        ("DELETE FROM " + identificador(tabelaBase_) + " WHERE rowid = ?").toUtf8());
    sqlite3_bind_int64(comando.get(), 1, rowids_[atual_]);
    comando.passo();
    linhas_.remover(int(atual_));
    rowids_.erase(rowids_.begin() + atual_);
    excluido_ = true;
  });
}

QList<dao::Valor> RecordsetJet::lerLinhaDaTabela(std::int64_t rowid) {
  QStringList expressoes;
  for (const Coluna& coluna : colunas_)
    expressoes << (coluna.origem.isEmpty() ? QString("NULL") : identificador(coluna.origem));
  auto comando = sessao().exigirConexao().preparar(("SELECT " + expressoes.join(", ") + " FROM " +
                                                    identificador(tabelaBase_) + " WHERE rowid = ?")
                                                       .toUtf8());
  sqlite3_bind_int64(comando.get(), 1, rowid);
  QList<dao::Valor> valores;
  // A rowid that is no longer present gives an empty list.
  if (comando.passo())
    for (int c = 0; c < FieldCount(); ++c)
      valores << lerValor(comando.get(), c, TipoComoArmazenado);
  return valores;
}

void RecordsetJet::recarregarLinha(std::int64_t rowid, int linha) {
  const QList<dao::Valor> valores = lerLinhaDaTabela(rowid);
  for (int c = 0; c < FieldCount(); ++c)
    if (!colunas_[c].origem.isEmpty()) linhas_.definir(linha, c, valores.value(c));
}

}  // namespace jet
