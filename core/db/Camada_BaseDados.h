#pragma once

#include "core/db/Camada_BaseDados_Estrutura.h"
#include "core/db/Dao.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// Names for the positional arguments of the layer's routines, so that a call reads as what
// it asks: CONSULTA_Carregar(sql, camada::SoLeitura, camada::ChamadorTrataErro,
// camada::TempoLimite).
namespace camada {
// vTimeOut: the seconds every caller of the program gives a statement.
inline constexpr short TempoLimite = 270;
// vRotinaQueChamaTemTratamentoErro: the caller handles a failure, or the layer reports it.
inline constexpr bool ChamadorTrataErro = true;
inline constexpr bool CamadaTrataErro = false;
// vEdit.
inline constexpr bool ParaEdicao = true;
inline constexpr bool SoLeitura = false;
// vRodarComoAccess.
inline constexpr bool ComoAccess = true;
inline constexpr bool NoServidor = false;
// vDefinirIdioma: the server's date language is set before the statement.
inline constexpr bool DefinirIdioma = true;
inline constexpr bool SemIdioma = false;
// TipoBancoDados: where the data lies.
inline constexpr long BaseAccess = 0;
inline constexpr long BaseSqlServer = 1;
}  // namespace camada

// BASE_Definir's flags, in the order the routine takes them.
namespace abertura {
// vCopiarSQLParaTemp: a SQL Server front end is used from a copy in the user's Temp folder.
inline constexpr bool CopiarParaTemp = true;
inline constexpr bool SemCopiarParaTemp = false;
// vTenhoDadosBancoOriginal: the original front end's place and link are already known;
// without it, this opening records them.
inline constexpr bool TenhoDadosOriginais = true;
inline constexpr bool SemDadosOriginais = false;
// vTrocarSenha: a database under an earlier password is given the current one first.
inline constexpr bool TrocarSenha = true;
inline constexpr bool ManterSenha = false;
// vSQLServerNaoExcluirTemporario: an existing copy in Temp is kept rather than copied anew.
inline constexpr bool ManterTemporario = true;
inline constexpr bool ExcluirTemporario = false;
// vForcarUtilizacaoSQLServerLocal: the copy in Temp is opened, whatever place is given.
inline constexpr bool ForcarCopiaLocal = true;
inline constexpr bool SemForcarCopiaLocal = false;
}  // namespace abertura

// Erro_Tratar's flags and answers.
namespace tratar_erro {
inline constexpr bool MostrarErro = true;
inline constexpr bool SemMostrarErro = false;
// vAtualizacao: the message places the failure "na ATUALIZAÇÃO" of the database.
inline constexpr bool NaAtualizacao = true;
inline constexpr bool ForaDaAtualizacao = false;
// vLinkDuplicado: a duplicate key is expected and answered Repetir without a message.
inline constexpr bool LinkDuplicado = true;
inline constexpr bool SemLinkDuplicado = false;
// vMsgMovimentacao: the message asks the user to redo the operation.
inline constexpr bool MsgMovimentacao = true;
inline constexpr bool SemMsgMovimentacao = false;
// The answers, as VB's vbRetry and vbCancel.
inline constexpr short Repetir = 4;
inline constexpr short Cancelar = 2;
}  // namespace tratar_erro

// Con_DataHora's flags, in the order the routine takes them.
namespace data_hora {
inline constexpr bool ComHora = true;
inline constexpr bool SemHora = false;
// vComFormatacao: on Access, the value goes through the date pattern rather than as it stands
// (SQL Server always formats it).
inline constexpr bool ComFormatacao = true;
inline constexpr bool SemFormatacao = false;
inline constexpr bool ComApostrofe = true;
inline constexpr bool SemApostrofe = false;
// vSoHora: with ComHora, the time of day alone; without it, the value as CStr shows it.
inline constexpr bool SoHora = true;
inline constexpr bool ComData = false;
}  // namespace data_hora

// EDITAR_Executar_INSERT's flags, after vRotinaQueChamaTemTratamentoErro.
namespace insercao {
// vCopiandoRegistro: the row copies another, so its temporary sequence code stays as it is.
inline constexpr bool CopiandoRegistro = true;
inline constexpr bool RegistroNovo = false;
// bInsert_Key_Unidade_Negocio: on SQL Server the insert gives the identity column itself.
inline constexpr bool ChaveInformada = true;
inline constexpr bool ChaveAutomatica = false;
}  // namespace insercao

// Type codes of EDITAR_CampoValor: how the value becomes its literal.
namespace tipo_campo {
inline constexpr long Texto = 0;      // Con_Texto of the trimmed value
inline constexpr long Expressao = 1;  // the trimmed value as it is (integers, ready expressions)
inline constexpr long Decimal = 2;    // through the currency type and Con_Valor
inline constexpr long Data = 3;
inline constexpr long DataHora = 4;
inline constexpr long SimNao = 5;         // Con_Boolean
inline constexpr long ComoExpressao = 6;  // as Expressao
}  // namespace tipo_campo

// The program-wide data engine (DAO's DBEngine): one for the whole run, whose error
// collection every database shares.
dao::Motor& DBEngine();

// The one class through which the program reaches a database: an Access file on the
// embedded engine, or a front end whose tables are linked to SQL Server. Every operation
// takes vRotinaQueChamaTemTratamentoErro: true lets a failure reach the caller (as Falha);
// false reports it here and returns with ErroNumero set.
class Camada_BaseDados {
 public:
  Camada_BaseDados();
  ~Camada_BaseDados();
  Camada_BaseDados(const Camada_BaseDados&) = delete;
  Camada_BaseDados& operator=(const Camada_BaseDados&) = delete;

  std::unique_ptr<dao::BancoDados> BancoDados;
  QString BancoDados_Local;
  QString BancoDados_Senha;
  long RegistrosAfetados = 0;
  long ErroNumero = 0;
  QString ErroDescricao;
  long TipoBancoDados = camada::BaseAccess;
  QString SQL_Servidor, SQL_User, SQL_Base, SQL_Password;
  QString CodigoFluxoTemp, CodigoMovTemp, CodigoMovBancariaTemp, CodigoChequeTemp,
      CodigoCreditoTemp, CodigoSenhaTemp, CodigoCupomTemp;
  short MinhaUN = 1;
  QString MinhaMaquina = "99";
  QString VersaoBase;
  QString VersaoCompletaBase;
  bool EmTransacao = false;
  // Told each statement or table name that CONSULTA_Carregar and COMANDO_Executar are given,
  // before it runs: a trace of what the program asks of the database.
  std::function<void(const QString& vSQL)> AoEnviarSql;

  std::unique_ptr<dao::Recordset> CONSULTA_Carregar(const QString& vSQL, bool vEdit,
                                                    bool vRotinaQueChamaTemTratamentoErro,
                                                    short vTimeOut);
  bool CONSULTA_Seek(std::unique_ptr<dao::Recordset>& vRecordset, const QString& vTabela,
                     const QString& vIndex, const QString& vCampos, const QString& vValores,
                     const QString& vFormato, bool vRotinaQueChamaTemTratamentoErro);
  void CONSULTA_Refresh(dao::Recordset& vRecordset, bool vNoAccess, bool vNoSQLServer);
  long CONSULTA_TamanhoCampo(const QString& vTabela, const QString& vCampo);
  void CONSULTA_CriarConsultaPassagem(bool vExecutar);
  void CONSULTA_Limpar();

  void COMANDO_Executar(QString& vSQL, bool vRotinaQueChamaTemTratamentoErro, bool vRodarComoAccess,
                        bool vDefinirIdioma, short vTimeOut);

  void Erro_Limpar();
  void Erro_Carregar(const Falha& falha);
  short Erro_Tratar(bool vMostrarErro, const QString& vRotinaErro, const QString& vDetalhe,
                    bool vAtualizacao, bool vLinkDuplicado, bool vMsgMovimentacao,
                    const QString& sSql);
  QString Func_Get_Error_DAO();

  // A value between quotes: an apostrophe inside it is data, never the end of the literal.
  static QString entreApostrofos(QString valor);

  // SQL literals: one form for Access, one for SQL Server.
  QString Con_Texto(const QString& vExpressao) const;
  QString Con_Boolean(bool vTrue) const;
  QString Con_Not(const QString& vCampo) const;
  QString Con_IsNull(const QString& vExpressao, bool vNot) const;
  QString Con_IIf(const QString& vExpressao, const QString& vParteVerdadeira,
                  const QString& vParteFalsa, bool vNaoFinalizar) const;
  QString Con_IsDate(const QString& vExpressao) const;
  QString Con_Inteiro(const QString& vExpressao) const;
  QString Con_Val(const QString& vExpressao) const;
  QString Con_Mid(const QString& vExpressao, const QString& vStart, const QString& vLength) const;
  QString Con_InStr(const QString& vExpressao, const QString& vProcurarPor, short vStart) const;
  QString Con_IsNumeric(const QString& vExpressao, bool vNumerico) const;
  QString Con_ASC(const QString& vExpressao) const;
  QString Con_DateDiff(long vTipoDiferenca, const QString& vData1, const QString& vData2) const;
  QString Con_DateAdd(long vTipoDiferenca, const QString& vData1, const QString& vData2) const;
  QString Con_Now() const;
  QString Con_Idioma() const;
  QString Con_Trim(const QString& vExpressao) const;
  QString Con_Ucase(const QString& vExpressao) const;
  QString Con_Str(const QString& vExpressao) const;
  QString Con_Money(const QString& vExpressao) const;
  QString Con_CaracterEspecial(const QString& vExpressao) const;
  QString Con_FormatZero(const QString& vExpressao, short vQtdZeros) const;
  QString Con_FormatCasasDecimais(const QString& vExpressao, short vQtdCasas) const;
  QString Con_FormatTextoEmValor(const QString& vExpressao, bool vMonetario, short vDivisor) const;
  // vExpressao: a date value, or a text in the Brazilian day/month/year order.
  QString Con_DataHora(const QVariant& vExpressao, bool vComHora, bool vComFormatacao,
                       bool vComApostrofe, bool vSoHora) const;
  QString Con_Data(const QString& vExpressao, const QString& vAlias) const;
  QString Con_Valor(const QString& vValor, bool vDivisao) const;
  QString Con_Format(const QString& vExpressao, long vTipoFormatacao) const;

  void EDITAR_CampoValor(const QString& vCampo, const QVariant& vValor, long vTipo);
  void EDITAR_Executar_INSERT(const QString& vTabela, bool vRotinaQueChamaTemTratamentoErro,
                              bool vCopiandoRegistro, bool bInsert_Key_Unidade_Negocio);
  void EDITAR_Executar_UPDATE(const QString& vTabela, const QString& vWhere,
                              bool vRotinaQueChamaTemTratamentoErro, bool vRodarComoAccess,
                              short vTimeOut);
  QString Func_Get_SQL_EDITAR_Executar_UPDATE(const QString& vTabela, const QString& vWhere,
                                              bool vRotinaQueChamaTemTratamentoErro,
                                              bool vRodarComoAccess, short vTimeOut) const;
  void EDITAR_Limpar() { EditarCampoValor.clear(); }
  bool EDITAR_CopiarRegistros(dao::Recordset& RSTabelaOrigem, const QString& vRestricoes,
                              const QString& vNaoNulos, const QString& vTabelaRecebidaDireto);
  QString Buscar_SQL_Consulta(const QString& vNome);
  int EDITAR_Pendentes() const { return int(EditarCampoValor.size()); }

  // The codes of the counted tables: a temporary one for the insert, then the definitive one.
  QString Editar_Buscar_CodigoFluxo();
  QString Editar_Buscar_CodigoMov();
  QString Editar_Buscar_CodigoMovBancaria();
  QString Editar_Buscar_CodigoCheque();
  QString Editar_Buscar_CodigoCredito();
  QString Editar_Buscar_CodigoSenha();
  QString Editar_Buscar_CodigoCupom();
  void Editar_Trocar_CodigoFluxo();
  void Editar_Trocar_CodigoMov();
  void Editar_Trocar_CodigoMovBancaria();
  void Editar_Trocar_CodigoCheque();
  void Editar_Trocar_CodigoCredito();
  void Editar_Trocar_CodigoSenha();
  void Editar_Trocar_CodigoCupom();

  bool Existe_Tabela(const QString& vTabela);
  bool Existe_Campo(const QString& vTabela, const QString& vCampo);
  bool Existe_Indice(const QString& vTabela, const QString& vIndice);
  bool Existe_Indice_PrimarioExclusivo(const QString& vTabela, const QString& vIndice);
  long Tipo_Campo_Tabela(const QString& vTabela, const QString& vCampo);
  long Tamanho_Campo(const QString& vTabela, const QString& vCampo);
  bool Existe_Consulta(const QString& vConsulta);
  void Outros_Buscar_Dados_CFG();
  QString Outros_BuscarNumeroMaquinas() const { return "99"; }
  bool Outros_Arquivos_ExisteDiretorio(const QString& vDiretorio) const;
  bool Outros_Arquivos_ExisteArquivo(const QString& vPath) const;
  static QString Outros_Arquivos_RetornaBanco(const QString& vLocalBanco);
  void pExcluirArquivoLocal(const QString& vArquivo);

  // Schema changes: queued on tables, fields and indexes, then run together by
  // ESTRUTURA_Executar, which skips the failures that say a change was already made.
  void Est_Tabela_Criar(const QString& vTabela, const QString& vCamposSeparadosPorVirgula,
                        bool vIgnorarErro);
  void Est_Tabela_Deletar(const QString& vTabela, bool vIgnorarErro);
  void Est_Tabela_AlterarNome(const QString& vTabela, const QString& vTabelaDestino,
                              bool vIgnorarErro);
  void Est_Campo_Criar(const QString& vTabela, const QString& vCampo, bool vIgnorarErro);
  void Est_Campo_Deletar(const QString& vTabela, const QString& vCampo, bool vIgnorarErro);
  void Est_Campo_AlterarNome(const QString& vTabela, const QString& vCampoOrigem,
                             const QString& vCampoDestino, bool vIgnorarErro);
  void Est_Campo_AlterarValorPadrao(const QString& vTabela, const QString& vCampo,
                                    const QString& vValorPadrao, bool vCampoTexto,
                                    bool vIgnorarErro);
  void Est_Campo_AlterarTamanho(const QString& vTabela, const QString& vCampo, short vTamanho,
                                bool vIgnorarErro);
  void Est_Indice_Criar(const QString& vTabela, const QString& vCamposSeparadosPorVirgula,
                        const QString& vIndice, bool vUnico, bool vPrimario, bool vIgnorarErro);
  void Est_Indice_Deletar(const QString& vTabela, const QString& vIndice, bool vIgnorarErro);
  void Est_Indice_AlterarNome(const QString& vTabela, const QString& vIndiceOrigem,
                              const QString& vIndiceDestino, bool vIgnorarErro);
  void ESTRUTURA_Executar(bool vMostrarErro);
  // The SQL Server form of a field definition ("NOME TEXT(50)" gives "NOME NVARCHAR(50)").
  static QString Est_TrocarTipoCampo(const QString& vCampo);
  // Whether the first queued operation of that code, table and name has run.
  bool Est_Campo_Criado(long vTipoOperacao, const QString& vTabela, const QString& vCampo) const;
  bool Est_Indice_Criado(long vTipoOperacao, const QString& vTabela, const QString& vIndice) const;
  void Est_Tabela_Vincular(const QString& vTabela);
  void Est_Tabela_AtualizarVinculos();
  // Drops the primary index of the statement's table (the name after " ON ").
  bool Remover_Indice_Primario(const QString& vSQL);
  void Sub_Verifica_Se_Indice_do_DB_E_o_mesmo_que_estou_tentando_criar(QString& vTexto);
  bool Func_Tabela_tem_este_Indice(const QString& vTabela, const QString& vIndice, QString& vTexto,
                                   bool vPrimario, bool vUnico, bool vIgnoreNulls);
  int Estrutura_Pendentes() const {
    return int(EstruturaTabela.size() + EstruturaCampo.size() + EstruturaIndice.size());
  }

  void BASE_Definir(QString& vLocal, const QString& vSenha, bool vRotinaQueChamaTemTratamentoErro,
                    bool vCopiarSQLParaTemp, bool vTenhoDadosBancoOriginal, bool vTrocarSenha,
                    bool vSQLServerNaoExcluirTemporario, bool vForcarUtilizacaoSQLServerLocal);
  void BASE_Refresh();
  void Trocar_Senha_Base(const QString& vLocal, const QString& vSenha);
  void Atualizar_6x7(QString vBase);
  static QString Buscar_Parametro_Conexao(const QString& vTexto, const QString& vChave);

 private:
  bool aberto() const { return BancoDados && BancoDados->aberto(); }
  QString nomeConsulta(bool vExecutar) const;
  // The counted tables: where the temporary code goes and how the definitive one is read.
  struct Sequencia {
    const char* tabela;
    const char* colunaCodigo;
    const char* colunaData;
    const char* selecao;
    QString Camada_BaseDados::*temporario;
  };
  static const Sequencia Fluxo, Mov, MovBancaria, Cheque, Credito, Senha, Cupom;
  QString buscarCodigo(const Sequencia& sequencia);
  // How one queued schema change ended: done (or skipped), the run to be started again, or
  // the run stopped on a reported failure.
  enum class FimOperacao { Feita, Repetir, Parar };
  FimOperacao executarEstrutura(int fila, Camada_BaseDados_Estrutura& operacao, bool vMostrarErro);
  // Remover_Indice_Primario, telling which index of which table it dropped.
  std::optional<std::pair<QString, dao::Indice>> removerChavePrimaria(const QString& vSQL);
  void trocarCodigo(const Sequencia& sequencia);
  void abrir(QString& vLocal, const QString& vSenha, bool vRotinaQueChamaTemTratamentoErro,
             bool vCopiarSQLParaTemp, bool vTenhoDadosBancoOriginal, bool vTrocarSenha,
             bool vSQLServerNaoExcluirTemporario, bool vForcarUtilizacaoSQLServerLocal, int& passo);
  [[noreturn]] void falharAbertura(const Falha& falha, const QString& vLocal, int passo);

  QString cConsultaExecutar;
  QString cConsultaPadrao;
  QList<Camada_BaseDados_Estrutura> EstruturaTabela, EstruturaCampo, EstruturaIndice;
  QList<Camada_BaseDados_Estrutura> EditarCampoValor;
  QString vBancoOriginal_Conexao;
  QString vBancoOriginal_Local;
  QString vConexaoCopiada;
  QString vBancoLocal;
  // Links made in the local copy that the shared front end does not have yet.
  bool vinculosSoNaCopia_ = false;
};
