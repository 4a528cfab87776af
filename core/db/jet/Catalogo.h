#pragma once

#include "core/db/Dao.h"
#include "core/db/jet/Conexao.h"
#include "core/db/jet/TraducaoSql.h"

#include <QHash>

#include <optional>

// The engine's own tables in the database file: what SQLite does not know of Jet's objects
// (field types, sizes, defaults and descriptions; index flags; links; stored queries;
// file properties such as the password's hash).
namespace jet {

class Catalogo : public CamposConhecidos {
 public:
  explicit Catalogo(Conexao& conexao) : conexao_(conexao) {}

  static bool eTabelaInterna(const QString& nome);

  // Changes whenever this connection changes the catalogue.
  quint64 geracao() const { return geracao_; }

  bool existe();
  // Creates the catalogue's tables when missing (a new file, or one another client made).
  void garantir();

  QStringList tabelasLocais();
  bool existeTabelaLocal(const QString& nome);
  // Fields of a local table in column order, with the types the catalogue gives them.
  QList<dao::Campo> campos(const QString& tabela);
  // Whether the table has a counter field, whose new values @@IDENTITY gives.
  bool temContador(const QString& tabela);
  QList<dao::Indice> indices(const QString& tabela);
  std::optional<int> tipoDoCampo(const QString& tabela, const QString& campo) override;
  // The SQLite name of a Jet index of the table; empty when there is none.
  QString nomeIndiceSqlite(const QString& tabela, const QString& indice);

  void gravarCampo(const QString& tabela, const dao::Campo& campo);
  void excluirCampos(const QString& tabela);
  void excluirCampo(const QString& tabela, const QString& campo);
  void gravarIndice(const QString& tabela, const dao::Indice& indice, const QString& nomeSqlite);
  void excluirIndice(const QString& tabela, const QString& indice);
  void renomearTabela(const QString& nome, const QString& novoNome);

  std::optional<dao::DefinicaoTabela> vinculo(const QString& nome);
  // Without a query when the file has no links (the common case, asked at every statement).
  bool temVinculos();
  QStringList vinculos();
  void gravarVinculo(const dao::DefinicaoTabela& vinculo);
  void excluirVinculo(const QString& nome);
  // A link's fields as the server last described them, in the server's order.
  QList<dao::Campo> camposDoVinculo(const QString& nome);
  void gravarCamposDoVinculo(const QString& nome, const QList<dao::Campo>& campos);
  bool temCamposDeVinculos();

  std::optional<dao::DefinicaoConsulta> consulta(const QString& nome);
  QStringList consultas();
  void gravarConsulta(const dao::DefinicaoConsulta& consulta);
  void excluirConsulta(const QString& nome);

  std::optional<QString> propriedade(const QString& chave);
  void gravarPropriedade(const QString& chave, const QString& valor);

  // Drops what was read of the tables: after a change rolled back, the file's schema version
  // is as before while the fields read during the change are not.
  void esquecerCampos() {
    campos_.clear();
    temVinculos_.reset();
    comRequerido_.reset();
    ++geracao_;
  }

 private:
  QList<dao::Campo> lerCampos(const QString& tabela);
  bool indicesComRequerido();

  Conexao& conexao_;
  // Fields by table, read once per version of the file's schema: a recordset asks for
  // them at every open.
  QHash<QString, QList<dao::Campo>> campos_;
  qint64 versaoEsquema_ = -1;
  unsigned int versaoDados_ = 0;
  std::optional<bool> temVinculos_;
  std::optional<bool> comRequerido_;
  quint64 geracao_ = 0;
};

}  // namespace jet
