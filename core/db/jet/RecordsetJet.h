#pragma once

#include "core/db/Dao.h"
#include "core/db/jet/EdicaoServidor.h"
#include "core/db/jet/Sessao.h"
#include "core/db/jet/TraducaoSql.h"
#include "core/db/jet/Valores.h"

#include <memory>
#include <vector>

namespace jet {

// A recordset of the embedded engine. Its rows are read once when it opens and kept
// compactly, so no statement or read transaction stays open between calls. An updatable
// one (dynaset or table-type over one table) also keeps each row's rowid, through which
// Edit, AddNew, Update and Delete reach the table.
class RecordsetJet final : public dao::Recordset {
 public:
  struct Coluna {
    dao::Campo campo;
    QString origem;  // the base table's column; empty for a computed one
  };

  // Reads the rows of a translated SELECT. With `atualizavel`, and when it reads one table,
  // it can be edited.
  static std::unique_ptr<RecordsetJet> abrir(std::shared_ptr<Sessao> sessao, const QString& nome,
                                             int tipo, const SqlPronto& pronto, bool atualizavel);
  // A table-type recordset over a local table, in rowid order until an index is chosen.
  static std::unique_ptr<RecordsetJet> abrirTabela(std::shared_ptr<Sessao> sessao,
                                                   const QString& tabela);
  // Rows a server returned; read-only.
  static std::unique_ptr<RecordsetJet> deServidor(std::shared_ptr<Sessao> sessao,
                                                  const QString& nome,
                                                  const dao::ResultadoServidor& resultado);

  // Rows read from a copy of a linked table: edits go to the server table instead. False
  // (and the recordset stays read-only) when the recordset lacks a key column.
  bool enviarEdicoesPara(const DestinoServidor& destino);

  QString Name() const override { return nome_; }
  int Type() const override { return tipo_; }
  bool Updatable() const override { return !tabelaBase_.isEmpty(); }

  bool Eof() const override;
  bool Bof() const override;
  long RecordCount() const override;
  void MoveFirst() override;
  void MoveLast() override;
  void MoveNext() override;
  void MovePrevious() override;
  long AbsolutePosition() const override;
  void setAbsolutePosition(long posicao) override;
  QByteArray Bookmark() const override;
  void setBookmark(const QByteArray& marcador) override;

  int FieldCount() const override { return int(colunas_.size()); }
  dao::Campo Field(int indice) const override;
  int indiceCampo(const QString& nome) const override;
  dao::Valor valor(int indice) const override;
  using dao::Recordset::valor;
  void definirValor(int indice, const dao::Valor& valor) override;
  using dao::Recordset::definirValor;

  void Edit() override;
  void AddNew() override;
  void Update() override;
  void CancelUpdate() override;
  void Delete() override;
  void Close() override;

  void setIndex(const QString& indice) override;
  QString Index() const override { return indice_; }
  void Seek(const QString& comparacao, const QList<dao::Valor>& valores) override;
  bool NoMatch() const override { return semCorrespondencia_; }

  void setFilter(const QString& filtro) override { filtro_ = filtro; }
  QString Filter() const override { return filtro_; }
  void setSort(const QString& ordem) override { ordem_ = ordem; }
  QString Sort() const override { return ordem_; }
  std::unique_ptr<dao::Recordset> OpenRecordset(int tipo) override;

 private:
  enum class Modo { Nenhum, Editando, Incluindo };

  RecordsetJet(std::shared_ptr<Sessao> sessao, QString nome, int tipo);
  dao::Erros& erros() const;
  Sessao& sessao() const;
  void carregar(const SqlPronto& pronto, bool atualizavel);
  void descreverColunas(sqlite3_stmt* s, int& primeira, std::vector<Coluna>& colunas,
                        QString& tabelaBase);
  void exigirAtual() const;
  void exigirAtualizavel() const;
  void recarregarLinha(std::int64_t rowid, int linha);
  QList<dao::Valor> lerLinhaDaTabela(std::int64_t rowid);

  QList<dao::Valor> chavesDaLinha(long linha) const;
  void enviarAoServidor(const QString& sql);

  std::shared_ptr<Sessao> sessao_;
  std::optional<DestinoServidor> destino_;
  std::vector<int> colunasChave_;
  QString nome_;
  int tipo_;
  SqlPronto fonte_;
  QString tabelaBase_;
  std::vector<Coluna> colunas_;
  Linhas linhas_{0};
  std::vector<std::int64_t> rowids_;
  long atual_ = 0;  // -1 before the first row; RecordCount() past the last
  bool excluido_ = false;
  bool fechado_ = false;
  Modo modo_ = Modo::Nenhum;
  QList<dao::Valor> buffer_;
  std::vector<bool> alterado_;
  QString indice_;
  bool semCorrespondencia_ = false;
  QString filtro_;
  QString ordem_;
};

}  // namespace jet
