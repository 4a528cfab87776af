/*
 * Wraps one database, an Access file or SQL Server reached through linked tables, in an
 * error-handling layer over the shared engine returned by DBEngine. Reads go through
 * CONSULTA_Carregar and commands through COMANDO_Executar. On SQL Server, plain reads and all
 * commands rewrite a named pass-through query, prepared by CONSULTA_CriarConsultaPassagem, with
 * session settings before running it. Each call first clears the stored error; on failure it
 * either rethrows to a caller that handles errors, or fills ErroNumero and ErroDescricao through
 * Erro_Carregar and lets Erro_Tratar show the message and return retry or cancel. The Existe_,
 * Tipo_ and Tamanho_ helpers inspect table and index definitions and report false, 0 or -1 instead
 * of throwing.
 */
#include "core/db/Camada_BaseDados.h"

#include "core/db/BasesDoPrograma.h"
#include "core/db/jet/ErrosJet.h"
#include "core/db/jet/MotorJet.h"
#include "core/db/odbc/MotorOdbc.h"
#include "core/errors/mod_TratamentoErro.h"
#include "core/files/mod_Arquivos.h"
#include "core/platform/Plataforma.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// Line breaks: SQL text sent to the server keeps Windows' CR LF; messages use the
// platform's line break.
const QString CrLfSql = "\r\n";
const QString Linha = "\n";

// Inside a transaction every pass-through read waits 3 seconds, whatever the caller asked.
constexpr int TimeOutEmTransacao = 3;
// The installation data is read while the database opens, with a shorter wait than a statement.
constexpr short TimeOutConfig = 10;

// Which of the two pass-through queries CONSULTA_CriarConsultaPassagem prepares.
constexpr bool ConsultaDeComando = true;
constexpr bool ConsultaDeLeitura = false;

// Server-side numbers the layer tells apart.
constexpr long ConexaoReiniciada = 10054;  // the socket's WSAECONNRESET
constexpr long ChaveDuplicadaServidor = 2601;
constexpr long VitimaDeDeadlock = 1205;

// A recordset that is not there, as the runtime reports it.
constexpr long ObjetoNaoDefinido = 91;
const QString TextoObjetoNaoDefinido =
    "A variável do objeto ou a variável do bloco With não foi definida";

// Case-insensitive lookup that returns nullopt when the field is absent; every caller wraps it in
// a try.
std::optional<dao::Campo> campoDe(dao::BancoDados& banco, const QString& tabela,
                                  const QString& campo) {
  for (const dao::Campo& c : banco.TableDef(tabela).Fields)
    if (c.Name.compare(campo, Qt::CaseInsensitive) == 0) return c;
  return std::nullopt;
}

std::optional<dao::Indice> indiceDe(dao::BancoDados& banco, const QString& tabela,
                                    const QString& indice) {
  for (const dao::Indice& i : banco.TableDef(tabela).Indexes)
    if (i.Name.compare(indice, Qt::CaseInsensitive) == 0) return i;
  return std::nullopt;
}

// Engine numbers that Erro_Tratar treats as a busy database, offering Retry or Cancel.
const QSet<long>& numerosDeBloqueio() {
  static const QSet<long> numeros = {3008, 3046, 3072, 3158, 3186, 3187, 3188,
                                     3189, 3197, 3218, 3260, 3261, 3263};
  return numeros;
}

}  // namespace

dao::Motor& DBEngine() {
  // Links and pass-through queries of a SQL Server front end reach the server over ODBC.
  static odbc::MotorOdbc servidor;
  // Both engines are function statics, built on the first call; the lambda links the server engine
  // to the Jet engine exactly once.
  static jet::MotorJet motor;
  [[maybe_unused]] static const bool ligado = [] {
    motor.definirMotorServidor(&servidor);
    return true;
  }();
  return motor;
}

Camada_BaseDados::Camada_BaseDados() {
  // Each new instance applies these options again to the one shared engine.
  DBEngine().SetOption(dao::dbMaxLocksPerFile, 120000);
  DBEngine().SetOption(dao::dbMaxBufferSize, 60000);
}

Camada_BaseDados::~Camada_BaseDados() {
  try {
    // Errors on close are swallowed, because the destructor must not throw.
    if (BancoDados) BancoDados->Close();
  } catch (...) {
  }
}

void Camada_BaseDados::Erro_Limpar() {
  ErroNumero = 0;
  ErroDescricao.clear();
}

void Camada_BaseDados::Erro_Carregar(const Falha& falha) {
  const dao::Erros& erros = DBEngine().Errors();
  // An ODBC failure says more in the server's own first error.
  if (falha.numero() == jet::erro::FalhaOdbc && TipoBancoDados == camada::BaseSqlServer &&
      erros.Count() > 0) {
    // Only an ODBC failure on SQL Server with at least one pending engine error takes the server's
    // first error; every other case keeps the exception's own number and text.
    ErroNumero = erros.Item(0).numero;
    ErroDescricao = erros.Item(0).descricao;
  } else {
    ErroNumero = falha.numero();
    ErroDescricao = falha.descricao();
  }
  // EditarCampoValor is cleared whenever an error is loaded.
  EditarCampoValor.clear();
}

short Camada_BaseDados::Erro_Tratar(bool vMostrarErro, const QString& vRotinaErro,
                                    const QString& vDetalhe, bool vAtualizacao, bool vLinkDuplicado,
                                    bool vMsgMovimentacao, const QString&) {
  const bool servidor = TipoBancoDados == camada::BaseSqlServer;
  // A lost connection is either the ODBC connection failure or a socket reset.
  const bool conexaoPerdida =
      ErroNumero == jet::erro::ConexaoOdbcFalhou || ErroNumero == ConexaoReiniciada;
  const auto montar = [&](const QString& descricao, const QString& detalhe) {
    QString mensagem = "Ocorreu o erro " + QString::number(ErroNumero) +
                       (vAtualizacao ? " na ATUALIZAÇÃO da" : " na") + " base de dados " +
                       (servidor ? "(SQL Server)." : "(Access).") + " " + descricao;
    if (!detalhe.trimmed().isEmpty()) mensagem += Linha + Linha + detalhe;
    // With a lost connection the "refaça a operação" note is never added; a line break follows
    // instead, with the SQL Server text on the server.
    if (!conexaoPerdida && vMsgMovimentacao)
      mensagem += Linha + Linha + "A movimentação não foi efetuada. Você deve refazer a operação.";
    else
      mensagem +=
          Linha + (servidor && conexaoPerdida ? "Não foi possível se conectar ao SQL Server." : "");
    if (!vRotinaErro.trimmed().isEmpty()) mensagem += Linha + "(" + vRotinaErro + ")";
    return mensagem;
  };
  // Nothing the user sees carries a password. The parts are cleaned one by one: a password
  // that runs to the end of its part must not take the rest of the message with it.
  const QString visivel = montar(mod_TratamentoErro::fSemSenhas(ErroDescricao),
                                 mod_TratamentoErro::fSemSenhas(vDetalhe));
  // ErroDescricao is replaced by the same message built from the uncleaned parts.
  ErroDescricao = montar(ErroDescricao, vDetalhe);

  using plataforma::Botoes;
  using plataforma::Icone;
  // Busy numbers are asked about whatever vMostrarErro says, and they return before any other rule
  // applies.
  if (numerosDeBloqueio().contains(ErroNumero)) {
    const auto resposta = plataforma::mensagem(
        visivel + Linha + Linha +
            "A movimentação não pode ser efetuada pois a base de dados está ocupada!",
        Icone::Exclamacao, Botoes::RepetirCancelar);
    return resposta == plataforma::Resposta::Repetir ? tratar_erro::Repetir : tratar_erro::Cancelar;
  }
  // Duplicate keys with vLinkDuplicado, and deadlock victims on the server, return Repetir
  // silently, without a message.
  if (ErroNumero == jet::erro::Duplicado && vLinkDuplicado) return tratar_erro::Repetir;
  if (servidor && ErroNumero == ChaveDuplicadaServidor && vLinkDuplicado)
    return tratar_erro::Repetir;
  if (servidor && ErroNumero == VitimaDeDeadlock) return tratar_erro::Repetir;
  // A lost server connection shows its message and ends the program, whatever vMostrarErro says.
  if (servidor && conexaoPerdida) {
    plataforma::mensagem(visivel + Linha + Linha + "O programa será encerrado!", Icone::Critico,
                         Botoes::OK, plataforma::BotaoPadrao::Primeiro, "A T E N Ç Ã O");
    plataforma::encerrarPrograma();
  }
  // Every remaining case returns Cancelar, shown only when asked.
  if (vMostrarErro) plataforma::mensagem(visivel, Icone::Critico);
  return tratar_erro::Cancelar;
}

QString Camada_BaseDados::Func_Get_Error_DAO() {
  // The engine's errors tell about the server only when the Zenfa data live there, whichever
  // instance asks.
  if (!BaseZenfa || BaseZenfa->TipoBancoDados != camada::BaseSqlServer) return {};
  QString texto;
  for (const dao::ErroMotor& erro : DBEngine().Errors().itens())
    texto += "(" + QString::number(erro.numero) + "-" + erro.descricao + ")";
  // Each engine error becomes "(number-description)", and a non-empty list gets a leading line
  // break.
  if (!texto.trimmed().isEmpty()) texto = Linha + texto;
  return texto;
}

QString Camada_BaseDados::nomeConsulta(bool vExecutar) const {
  return vExecutar ? cConsultaExecutar : cConsultaPadrao;
}

std::unique_ptr<dao::Recordset> Camada_BaseDados::CONSULTA_Carregar(
    const QString& vSQL, bool vEdit, bool vRotinaQueChamaTemTratamentoErro, short vTimeOut) {
  // A closed database gives a null recordset without setting any error.
  if (!aberto()) return nullptr;
  if (AoEnviarSql) AoEnviarSql(vSQL);
  Erro_Limpar();
  // The timeout takes effect only on the pass-through path below.
  const short timeOut = EmTransacao ? TimeOutEmTransacao : vTimeOut;
  QString texto = vSQL;
  try {
    // Access opens the text directly: a snapshot for reading, and type 0 for editing.
    if (TipoBancoDados == camada::BaseAccess)
      return BancoDados->OpenRecordset(vSQL, vEdit ? 0 : dao::dbOpenSnapshot, 0);
    // A bare table name becomes a SELECT on SQL Server: "TABELA_CONFIG" gives "SELECT * FROM
    // TABELA_CONFIG".
    if (vSQL.toUpper().startsWith("TABELA_")) texto = "SELECT * FROM " + vSQL;
    // Editable reads on the server use a dynaset through the linked tables with dbSeeChanges, and
    // no pass-through query or timeout.
    if (vEdit) return BancoDados->OpenRecordset(texto, dao::dbOpenDynaset, dao::dbSeeChanges);
    CONSULTA_CriarConsultaPassagem(ConsultaDeLeitura);
    // The pass-through text is the language setting, then the read-uncommitted isolation level,
    // then the statement, each on its own CR LF line.
    texto = Con_Idioma() + CrLfSql + "SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED" + CrLfSql +
            texto;
    dao::DefinicaoConsulta consulta = BancoDados->QueryDef(cConsultaPadrao);
    consulta.ODBCTimeout = timeOut;
    consulta.SQL = texto;
    // This instance's one read query is overwritten by every read, and the recordset is opened
    // straight after the overwrite.
    BancoDados->alterarConsulta(consulta);
    return BancoDados->OpenRecordset(cConsultaPadrao, dao::dbOpenSnapshot, 0);
  } catch (const Falha& falha) {
    // Callers that handle errors get the exception unchanged; otherwise the error is shown and
    // null is returned.
    if (vRotinaQueChamaTemTratamentoErro) throw;
    Erro_Carregar(falha);
    Erro_Tratar(tratar_erro::MostrarErro, "Camada_BaseDados.CONSULTA_Carregar", {},
                tratar_erro::ForaDaAtualizacao, tratar_erro::SemLinkDuplicado,
                tratar_erro::MsgMovimentacao, " SQL = " + texto);
    return nullptr;
  }
}

bool Camada_BaseDados::CONSULTA_Seek(std::unique_ptr<dao::Recordset>& vRecordset,
                                     const QString& vTabela, const QString& vIndex,
                                     const QString& vCampos, const QString& vValores,
                                     const QString& vFormato,
                                     bool vRotinaQueChamaTemTratamentoErro) {
  if (!aberto()) return true;
  Erro_Limpar();
  // Three parallel '|'-separated lists; a field or format missing at some position reads as empty
  // through value().
  const QStringList valores = vValores.split('|');
  const QStringList campos = vCampos.split('|');
  const QStringList formatos = vFormato.split('|');
  try {
    if (TipoBancoDados == camada::BaseAccess) {
      if (!vRecordset) throw Falha(ObjetoNaoDefinido, TextoObjetoNaoDefinido);
      // Seeking on Access needs an open recordset; a null one is reported as runtime error 91.
      QList<dao::Valor> chaves;
      for (const QString& valor : valores)
        chaves << (valor.toUpper() == "NULL" ? dao::Valor() : dao::Valor(valor));
      vRecordset->setIndex(vIndex);
      vRecordset->Seek("=", chaves);
      // On both paths the result is true when nothing was found.
      return vRecordset->NoMatch();
    }
    // With no values on the server, the current recordset's position is reported without running a
    // query.
    if (vValores.isEmpty()) return vRecordset ? vRecordset->Eof() : true;
    QString condicao;
    for (int i = 0; i < valores.size(); ++i) {
      if (i > 0) condicao += " AND ";
      const QString campo = campos.value(i);
      // "NULL" in any case becomes an IS NULL test. Format "1" wraps the value in entreApostrofos,
      // and any other format puts it bare, so "A|B", "x|5" and "1|0" give "A = " +
      // entreApostrofos("x") + " AND B = 5".
      if (valores[i].toUpper() == "NULL")
        condicao += Con_IsNull(campo.trimmed(), false);
      else
        condicao +=
            campo + " = " + (formatos.value(i) == "1" ? entreApostrofos(valores[i]) : valores[i]);
    }
    // The caller's recordset is replaced by an editable one on the filtered rows.
    vRecordset =
        CONSULTA_Carregar("SELECT * FROM " + vTabela + " WHERE " + condicao, camada::ParaEdicao,
                          camada::ChamadorTrataErro, camada::TempoLimite);
    return vRecordset ? vRecordset->Eof() : true;
  } catch (const Falha& falha) {
    if (vRotinaQueChamaTemTratamentoErro) throw;
    Erro_Carregar(falha);
    Erro_Tratar(tratar_erro::MostrarErro, "Camada_BaseDados.CONSULTA_Seek", {},
                tratar_erro::ForaDaAtualizacao, tratar_erro::SemLinkDuplicado,
                tratar_erro::MsgMovimentacao, {});
    // A failure that was not rethrown reads as "not found".
    return true;
  }
}

void Camada_BaseDados::CONSULTA_Refresh(dao::Recordset& vRecordset, bool vNoAccess,
                                        bool vNoSQLServer) {
  const bool pedido = (TipoBancoDados == camada::BaseAccess && vNoAccess) ||
                      (TipoBancoDados == camada::BaseSqlServer && vNoSQLServer);
  // Runs only when asked for the current backend and the recordset counts exactly one record;
  // moving last and back leaves it on the first record.
  if (pedido && !vRecordset.Eof() && vRecordset.RecordCount() == 1) {
    vRecordset.MoveLast();
    vRecordset.MoveFirst();
  }
}

long Camada_BaseDados::CONSULTA_TamanhoCampo(const QString& vTabela, const QString& vCampo) {
  // Sizes are those of the Zenfa database, whichever instance is asked.
  Camada_BaseDados& zenfa = BaseZenfa && BaseZenfa->aberto() ? *BaseZenfa : *this;
  // Sizes come from BaseZenfa while it is open, and from this instance otherwise. A closed
  // database, a missing field or any failure gives -1, unlike Tamanho_Campo's 0.
  if (&zenfa != this) return zenfa.CONSULTA_TamanhoCampo(vTabela, vCampo);
  try {
    if (!aberto()) return -1;
    if (TipoBancoDados == camada::BaseAccess) {
      const auto campo = campoDe(*BancoDados, vTabela, vCampo);
      return campo ? campo->Size : -1;
    }
    // The server path reads INFORMATION_SCHEMA; a null recordset or no matching row gives -1.
    auto rs = CONSULTA_Carregar(
        "SELECT CHARACTER_MAXIMUM_LENGTH FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = " +
            entreApostrofos(vTabela) + " AND COLUMN_NAME = " + entreApostrofos(vCampo),
        camada::SoLeitura, camada::ChamadorTrataErro, camada::TempoLimite);
    if (!rs || rs->Eof()) return -1;
    return rs->valor("CHARACTER_MAXIMUM_LENGTH").toInt();
  } catch (...) {
    return -1;
  }
}

void Camada_BaseDados::CONSULTA_CriarConsultaPassagem(bool vExecutar) {
  const QString executavel = plataforma::atual().nomeExecutavel();
  // The query names derive from the executable's name and are set once per instance.
  if (cConsultaExecutar.trimmed().isEmpty()) cConsultaExecutar = executavel + "ConsultaExecutar";
  if (cConsultaPadrao.trimmed().isEmpty()) cConsultaPadrao = executavel + "ConsultaPadrao";
  const QString nome = nomeConsulta(vExecutar);
  try {
    // The pass-through query takes the connect string of the linked TABELA_CONFIG, so it reaches
    // the same server as the links.
    const QString connect = BancoDados->TableDef("TABELA_CONFIG").Connect;
    try {
      // The query is created with placeholder SQL, which every read or command overwrites before
      // running it.
      if (!Existe_Consulta(nome))
        BancoDados->criarConsulta(
            {nome, "SELECT VERSAO FROM TABELA_CONFIG", connect, dao::TempoOdbcPadrao, true, {}});
    } catch (const Falha& falha) {
      // An existing query is kept; its connection is rewritten only when it differs. Any other
      // error is shown, not thrown.
      if (falha.numero() != jet::erro::ObjetoJaExiste) throw;
      dao::DefinicaoConsulta consulta = BancoDados->QueryDef(nome);
      if (consulta.Connect != connect) {
        consulta.Connect = connect;
        consulta.ReturnsRecords = true;
        BancoDados->alterarConsulta(consulta);
      }
    }
  } catch (const Falha& falha) {
    Erro_Carregar(falha);
    Erro_Tratar(tratar_erro::MostrarErro, "Camada_BaseDados.CONSULTA_CriarConsultaPassagem", {},
                tratar_erro::ForaDaAtualizacao, tratar_erro::SemLinkDuplicado,
                tratar_erro::MsgMovimentacao, {});
  }
}

void Camada_BaseDados::CONSULTA_Limpar() {
  try {
    const QString executavel = plataforma::atual().nomeExecutavel();
    for (const QString& nome : BancoDados->nomesConsultas()) {
      const dao::DefinicaoConsulta consulta = BancoDados->QueryDef(nome);
      // Deletes only queries that have a connect string and whose name contains the executable's
      // name, which covers the ones CONSULTA_CriarConsultaPassagem creates.
      if (!consulta.Connect.trimmed().isEmpty() && nome.contains(executavel))
        BancoDados->excluirConsulta(nome);
    }
  } catch (...) {
  }
}

void Camada_BaseDados::COMANDO_Executar(QString& vSQL, bool vRotinaQueChamaTemTratamentoErro,
                                        bool vRodarComoAccess, bool vDefinirIdioma,
                                        short vTimeOut) {
  if (!aberto()) return;
  if (AoEnviarSql) AoEnviarSql(vSQL);
  Erro_Limpar();
  // Reset first, so a failure leaves the count at 0.
  RegistrosAfetados = 0;
  try {
    if (TipoBancoDados == camada::BaseAccess || vRodarComoAccess) {
      BancoDados->Execute(vSQL, dao::dbFailOnError);
      // An INSERT that Access accepts without inserting met an existing key.
      if (BancoDados->RecordsAffected() == 0 &&
          QStringView(vSQL).left(6).compare(u"INSERT", Qt::CaseInsensitive) == 0 &&
          !vSQL.contains("MS ACCESS;DATABASE", Qt::CaseInsensitive)) {
        EditarCampoValor.clear();
        // The command is appended to the message, so the report shows which INSERT failed.
        throw Falha(jet::erro::Duplicado,
                    "As alterações solicitadas para a tabela não tiveram êxito porque criariam "
                    "valores duplicados no índice, chave primária ou relação." +
                        Linha + Linha + "RecordsAffected = 0" + Linha + "Comando: " + vSQL);
      }
      RegistrosAfetados = BancoDados->RecordsAffected();
      return;
    }
    CONSULTA_CriarConsultaPassagem(ConsultaDeComando);
    // NOCOUNT together with the final SELECT @@RowCount makes the pass-through return a single row
    // holding the affected count.
    vSQL = " SET NOCOUNT ON " + CrLfSql + vSQL;
    // vSQL belongs to the caller and is rewritten in place, so after the call it holds the
    // prefixed text.
    if (vDefinirIdioma) vSQL = Con_Idioma() + CrLfSql + vSQL;
    vSQL += CrLfSql + " SELECT @@RowCount AS RegistroAfetados ";
    dao::DefinicaoConsulta consulta = BancoDados->QueryDef(cConsultaExecutar);
    consulta.SQL = vSQL;
    consulta.ODBCTimeout = vTimeOut;
    BancoDados->alterarConsulta(consulta);
    auto resultado = BancoDados->OpenRecordset(cConsultaExecutar, dao::dbOpenSnapshot, 0);
    if (!resultado->Eof()) RegistrosAfetados = resultado->valor("RegistroAfetados").toInt();
    resultado->Close();
  } catch (const Falha& falha) {
    if (vRotinaQueChamaTemTratamentoErro) throw;
    const dao::Erros& erros = DBEngine().Errors();
    // Read before Erro_Carregar runs; either of these two server numbers as the first error
    // replaces the description with the size-limit text.
    const bool limite = TipoBancoDados == camada::BaseSqlServer && erros.Count() > 0 &&
                        (erros.Item(0).numero == 5701 || erros.Item(0).numero == 5703);
    Erro_Carregar(falha);
    if (limite) ErroDescricao = "(Tamanho do banco de dados atingiu o limite de dados)";
    // The detail passed on is the engine's error list, as given by Func_Get_Error_DAO.
    Erro_Tratar(tratar_erro::MostrarErro, "Camada_BaseDados.COMANDO_Executar", Func_Get_Error_DAO(),
                tratar_erro::ForaDaAtualizacao, tratar_erro::SemLinkDuplicado,
                tratar_erro::MsgMovimentacao, " SQL = " + vSQL);
  }
}

bool Camada_BaseDados::Existe_Tabela(const QString& vTabela) {
  // A closed database, or any failure while listing, gives false.
  if (!aberto()) return false;
  try {
    for (const QString& nome : BancoDados->nomesTabelas())
      if (nome.compare(vTabela, Qt::CaseInsensitive) == 0) return true;
  } catch (...) {
  }
  return false;
}

bool Camada_BaseDados::Existe_Consulta(const QString& vConsulta) {
  if (!aberto()) return false;
  try {
    for (const QString& nome : BancoDados->nomesConsultas())
      if (nome.compare(vConsulta, Qt::CaseInsensitive) == 0) return true;
  } catch (...) {
  }
  return false;
}

bool Camada_BaseDados::Existe_Campo(const QString& vTabela, const QString& vCampo) {
  try {
    // aberto() is tested first, so BancoDados is never used while the database is closed.
    return aberto() && campoDe(*BancoDados, vTabela, vCampo).has_value();
  } catch (...) {
    return false;
  }
}

bool Camada_BaseDados::Existe_Indice(const QString& vTabela, const QString& vIndice) {
  try {
    return aberto() && indiceDe(*BancoDados, vTabela, vIndice).has_value();
  } catch (...) {
    return false;
  }
}

bool Camada_BaseDados::Existe_Indice_PrimarioExclusivo(const QString& vTabela,
                                                       const QString& vIndice) {
  try {
    if (!aberto()) return false;
    const auto indice = indiceDe(*BancoDados, vTabela, vIndice);
    // The index must be both primary and unique.
    return indice && indice->Primary && indice->Unique;
  } catch (...) {
    return false;
  }
}

long Camada_BaseDados::Tipo_Campo_Tabela(const QString& vTabela, const QString& vCampo) {
  try {
    if (!aberto()) return 0;
    const auto campo = campoDe(*BancoDados, vTabela, vCampo);
    return campo ? campo->Type : 0;
  } catch (...) {
    return 0;
  }
}

long Camada_BaseDados::Tamanho_Campo(const QString& vTabela, const QString& vCampo) {
  try {
    if (!aberto()) return 0;
    const auto campo = campoDe(*BancoDados, vTabela, vCampo);
    return campo ? campo->Size : 0;
  } catch (...) {
    return 0;
  }
}

void Camada_BaseDados::Outros_Buscar_Dados_CFG() {
  // Defaults are set before reading, and they stay when either column is missing.
  MinhaUN = 1;
  VersaoBase.clear();
  VersaoCompletaBase.clear();
  if (!Existe_Campo("TABELA_CONFIG", "MINHA_UN") || !Existe_Campo("TABELA_CONFIG", "VERSAO"))
    return;
  // The table name becomes a SELECT on SQL Server, and failures reach the caller instead of
  // showing a message.
  auto rs = CONSULTA_Carregar("TABELA_CONFIG", camada::SoLeitura, camada::ChamadorTrataErro,
                              TimeOutConfig);
  if (rs && !rs->Eof()) {
    const dao::Valor un = rs->valor("MINHA_UN");
    MinhaUN = un.isNull() ? 1 : short(un.toInt());
    const dao::Valor versao = rs->valor("Versao");
    VersaoCompletaBase = versao.isNull() ? QString() : versao.toString();
    // Example: "12.3" gives "12", and "9.1" gives "9." which is then cut to "9".
    VersaoBase = VersaoCompletaBase.left(2);
    if (VersaoBase.endsWith('.')) VersaoBase = VersaoBase.left(1);
  }
  if (rs) rs->Close();
}

bool Camada_BaseDados::Outros_Arquivos_ExisteDiretorio(const QString& vDiretorio) const {
  return mod_Arquivos::fExisteDiretorio(vDiretorio);
}

bool Camada_BaseDados::Outros_Arquivos_ExisteArquivo(const QString& vPath) const {
  return mod_Arquivos::fExisteArquivo(vPath);
}

QString Camada_BaseDados::Outros_Arquivos_RetornaBanco(const QString& vLocalBanco) {
  // Cuts at the last backslash or slash: "C:\dados\Zenfa.mdb" gives "Zenfa.mdb", and text without
  // a separator comes back whole.
  const qsizetype barra = std::max(vLocalBanco.lastIndexOf('\\'), vLocalBanco.lastIndexOf('/'));
  return barra < 0 ? vLocalBanco : vLocalBanco.mid(barra + 1);
}

void Camada_BaseDados::pExcluirArquivoLocal(const QString& vArquivo) {
  try {
    // Deletion failures are ignored.
    DBEngine().excluirBanco(vArquivo);
  } catch (...) {
  }
}

QString Camada_BaseDados::Buscar_Parametro_Conexao(const QString& vTexto, const QString& vChave) {
  // The key is matched case-sensitively at its first occurrence, and the value runs to the next
  // ';' or the end: "DSN=x;UID=y" with key "UID=" gives "y". A missing key gives empty text.
  const qsizetype inicio = vTexto.indexOf(vChave);
  if (inicio < 0) return {};
  QString resto = vTexto.mid(inicio);
  const qsizetype fim = resto.indexOf(';');
  if (fim >= 0) resto = resto.left(fim);
  return resto.mid(vChave.size());
}
