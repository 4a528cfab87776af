#pragma once

#include "core/db/Dao.h"
#include "core/db/jet/ArquivoLdb.h"
#include "core/db/jet/Sessao.h"
#include "core/db/jet/TraducaoSql.h"

#include <optional>

namespace jet {

// A database file open in the embedded engine.
class BancoJet : public dao::BancoDados {
 public:
  BancoJet(std::shared_ptr<Sessao> sessao, QString caminho, std::optional<ArquivoLdb> ldb);
  ~BancoJet() override;

  QString Name() const override { return caminho_; }
  QString Version() const override { return "4.0"; }
  bool aberto() const override { return sessao_->conexao != nullptr; }
  void Close() override;

  void Execute(const QString& sql, int opcoes, const dao::ValoresParametros& parametros) override;
  long RecordsAffected() const override { return afetados_; }
  std::unique_ptr<dao::ComandoPreparado> CreateQueryDef(const QString& sql) override;
  std::unique_ptr<dao::Recordset> OpenRecordset(const QString& fonte, int tipo, int opcoes,
                                                const dao::ValoresParametros& parametros) override;

  QStringList nomesTabelas() override;
  dao::DefinicaoTabela TableDef(const QString& nome) override;
  void criarTabela(const dao::DefinicaoTabela& definicao) override;
  void excluirTabela(const QString& nome) override;
  void renomearTabela(const QString& nome, const QString& novoNome) override;
  void definirConnect(const QString& tabela, const QString& connect) override;
  void RefreshLink(const QString& tabela) override;
  void criarCampo(const QString& tabela, const dao::Campo& campo) override;
  void excluirCampo(const QString& tabela, const QString& campo) override;
  void alterarCampo(const QString& tabela, const dao::Campo& campo) override;
  void renomearCampo(const QString& tabela, const QString& campo, const QString& novoNome) override;
  void definirValorPadrao(const QString& tabela, const QString& campo,
                          const QString& valorPadrao) override;
  void definirDescricao(const QString& tabela, const QString& campo,
                        const QString& descricao) override;
  void criarIndice(const QString& tabela, const dao::Indice& indice) override;
  void excluirIndice(const QString& tabela, const QString& indice) override;
  void renomearIndice(const QString& tabela, const QString& indice,
                      const QString& novoNome) override;

  QStringList nomesConsultas() override;
  dao::DefinicaoConsulta QueryDef(const QString& nome) override;
  void criarConsulta(const dao::DefinicaoConsulta& consulta) override;
  void alterarConsulta(const dao::DefinicaoConsulta& consulta) override;
  void excluirConsulta(const QString& nome) override;

  void NewPassword(const QString& senhaAntiga, const QString& senhaNova) override;

  // The stored password check (salted hash), shared with opening.
  static bool senhaConfere(Catalogo& catalogo, const QString& senha);
  static bool senhaConfere(const std::optional<QString>& guardada, const QString& senha);
  static void gravarSenha(Catalogo& catalogo, const QString& senha);

  // Attaches the other files a statement reaches, for as long as the object lives: around
  // the statement, and around each new recordset opened from its rows.
  class Anexos {
   public:
    Anexos(Conexao& conexao, const std::vector<Anexo>& anexos);
    ~Anexos();
    Anexos(const Anexos&) = delete;
    Anexos& operator=(const Anexos&) = delete;

   private:
    void desanexar();
    Conexao& conexao_;
    QStringList esquemas_;
  };

 private:
  dao::Erros& erros() const;
  Conexao& conexao() const { return sessao_->exigirConexao(); }
  Catalogo& catalogo() const { return sessao_->exigirCatalogo(); }
  bool existeObjeto(const QString& nome);
  void exigirTabelaLocal(const QString& tabela);
  std::unique_ptr<dao::Recordset> abrirSelecao(const QString& nome, int tipo, const QString& sql,
                                               const dao::ValoresParametros& parametros = {});
  dao::ResultadoServidor noServidor(const QString& connect, const QString& sql, int timeout,
                                    bool retornaRegistros);
  // Runs the steps as one change of the file, all or nothing, with the table's checks
  // written again for what the table has become.
  void numaMudanca(const QString& tabela, const std::function<void()>& passos);
  void reconstruirTabela(const QString& tabela);
  // Converts every value of the field, read as its earlier type, into what the field holds
  // now; a value it cannot hold fails as Jet fails it (3421, 3349, 3163).
  void converterColuna(const QString& tabela, const dao::Campo& campo, int tipoAnterior);
  void executarDdl(const ComandoDdl& comando);
  // A translated statement with its parameters' values given.
  void executarPronto(const SqlPronto& pronto);
  class ComandoJet;
  // SELECT ... INTO (TabelaPorSelecao.cpp).
  void criarTabelaPorSelecao(const SqlPronto& pronto);
  // A crosstab's statement, once its pivot's values are read (TabelaCruzada.cpp).
  void montarCruzada(SqlPronto& pronto);
  std::optional<dao::Campo> campoExistente(const QString& tabela, const QString& campo);
  // A linked server table's columns, read without rows, and kept in the catalogue as the
  // link's fields (as Jet keeps them when a table is linked or its link refreshed).
  dao::ResultadoServidor lerVinculoSemLinhas(const dao::DefinicaoTabela& vinculo);
  void guardarCamposDoVinculo(const QString& vinculo, const dao::ResultadoServidor& descricao);
  // Copies the ODBC-linked tables a statement reads into TEMP tables of the connection,
  // for as long as the object lives, so the engine runs the statement itself (joins of
  // linked and local tables included).
  class VinculosLocais {
   public:
    VinculosLocais(BancoJet& banco, const SqlPronto& pronto);
    ~VinculosLocais();
    VinculosLocais(const VinculosLocais&) = delete;
    VinculosLocais& operator=(const VinculosLocais&) = delete;
    bool copiou() const { return !copiadas_.isEmpty(); }
    // The link copied under this name, if any.
    std::optional<dao::DefinicaoTabela> copia(const QString& nome) const;

   private:
    void descartar();
    Conexao& conexao_;
    QStringList copiadas_;
    QList<dao::DefinicaoTabela> vinculos_;
  };

  std::shared_ptr<Sessao> sessao_;
  QString caminho_;
  std::optional<ArquivoLdb> ldb_;
  long afetados_ = 0;
  int mudancasAbertas_ = 0;  // numaMudanca calls in progress
};

}  // namespace jet
