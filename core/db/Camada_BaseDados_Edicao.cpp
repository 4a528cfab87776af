/*
 * Turns queued column/value pairs into INSERT and UPDATE statements and runs them.
 * EDITAR_CampoValor renders each value as SQL text by field type and appends it to
 * EditarCampoValor. EDITAR_CopiarRegistros fills the same list from a recordset's current row. The
 * Executar methods read the list and empty it once the statement has run. For seven sequenced
 * tables, a row is inserted under a temporary negative code from buscarCodigo, and after the
 * INSERT trocarCodigo replaces it with a final code built from the row's counter and MinhaUN.
 * Pairs must therefore be queued right before the statement they belong to.
 */
#include "core/db/Camada_BaseDados.h"

#include "core/platform/ErrosSistema.h"
#include "core/platform/Plataforma.h"
#include "core/vb/ConversoesJet.h"

#include <QDate>
#include <QTime>

#include <cmath>

namespace {

// Joins the SET IDENTITY_INSERT statements and the INSERT into one batch.
const QString CrLfSql = "\r\n";

// A sequence code is renamed in a few seconds or left for the next insert to retry.
constexpr short TimeOutTrocaCodigo = 3;

// DAO's dbTimeStamp: a server's date and time column, as a link shows it.
constexpr int TipoDataHoraServidor = 22;

// A typed decimal as CCur then CStr give it back in the Brazilian locale (decimal comma).
QString comoMoeda(const QVariant& valor) {
  std::optional<double> numero;
  if (valor.typeId() == QMetaType::QString)
    numero = jet::lerNumero(valor.toString().trimmed());
  else
    numero = valor.toDouble();
  if (!numero) throw erros::falha(erros::TipoIncompativel);
  return jet::textoDeNumero(jet::arredondarCasas(*numero, 4));
}

// Accepts the English and Portuguese words for true and false in any case. Any other string must
// be a number, true when non-zero, and a non-numeric one throws TipoIncompativel.
bool comoSimNao(const QVariant& valor) {
  if (valor.typeId() == QMetaType::QString) {
    const QString t = valor.toString().trimmed().toLower();
    if (t == "true" || t == "verdadeiro") return true;
    if (t == "false" || t == "falso") return false;
    const auto numero = jet::lerNumero(t);
    if (!numero) throw erros::falha(erros::TipoIncompativel);
    return *numero != 0;
  }
  // Non-text values are true when their numeric value is non-zero or QVariant converts them to
  // true.
  return valor.toDouble() != 0 || valor.toBool();
}

// The pending pairs belong to one statement: they go whatever its outcome, also when the
// failure is left to the caller, so the next statement never carries them.
void executarEEsvaziar(Camada_BaseDados& base, QString& sql, bool vRotinaQueChamaTemTratamentoErro,
                       bool vRodarComoAccess, short vTimeOut) {
  // The destructor also runs while an exception from COMANDO_Executar unwinds, which is how the
  // list is emptied on failure too.
  struct Esvaziar {
    Camada_BaseDados& base;
    ~Esvaziar() { base.EDITAR_Limpar(); }
  } esvaziar{base};
  base.COMANDO_Executar(sql, vRotinaQueChamaTemTratamentoErro, vRodarComoAccess,
                        camada::DefinirIdioma, vTimeOut);
}

}  // namespace

// Builds one pair and appends it; nothing runs until an Executar method. A null or invalid value
// becomes the bare word NULL for every field type. A double is written with jet::textoDeNumero
// instead of QVariant's own text.
void Camada_BaseDados::EDITAR_CampoValor(const QString& vCampo, const QVariant& vValor,
                                         long vTipo) {
  Camada_BaseDados_Estrutura par;
  par.comCampo = vCampo;
  if (vValor.isNull() || !vValor.isValid()) {
    par.comValor = "NULL";
  } else {
    const QString texto = vValor.typeId() == QMetaType::Double
                              ? jet::textoDeNumero(vValor.toDouble()).trimmed()
                              : vValor.toString().trimmed();
    switch (vTipo) {
      case tipo_campo::Texto: par.comValor = Con_Texto(texto); break;
      case tipo_campo::Expressao:
      case tipo_campo::ComoExpressao: par.comValor = texto; break;
      case tipo_campo::Decimal: {
        // A decimal holding an arithmetic sign is kept as typed, as an expression. Since '-'
        // counts, a negative such as -5 also goes as the text -5 instead of through comoMoeda.
        const bool expressao = texto.contains('/') || texto.contains('*') || texto.contains('-') ||
                               texto.contains('+');
        par.comValor = Con_Valor(expressao ? texto : comoMoeda(vValor).trimmed(), false);
        break;
      }
      case tipo_campo::Data:
      case tipo_campo::DataHora: {
        // Strings reach Con_DataHora trimmed; dates and other types go as they are.
        const QVariant data = vValor.typeId() == QMetaType::QString ? QVariant(texto) : vValor;
        par.comValor = Con_DataHora(data, vTipo == tipo_campo::DataHora, data_hora::ComFormatacao,
                                    data_hora::ComApostrofe, data_hora::ComData);
        break;
      }
      case tipo_campo::SimNao: par.comValor = Con_Boolean(comoSimNao(vValor)); break;
      default: break;
    }
  }
  EditarCampoValor.append(par);
}

void Camada_BaseDados::EDITAR_Executar_INSERT(const QString& vTabela,
                                              bool vRotinaQueChamaTemTratamentoErro,
                                              bool vCopiandoRegistro,
                                              bool bInsert_Key_Unidade_Negocio) {
  QString campos, valores;
  for (const Camada_BaseDados_Estrutura& par : EditarCampoValor) {
    // Each separator goes only after something is already there, so the first pair has none.
    if (!campos.trimmed().isEmpty()) campos += ", ";
    campos += par.comCampo;
    if (!valores.trimmed().isEmpty()) valores += ", ";
    valores += par.comValor;
  }
  QString sql = "INSERT INTO " + vTabela + " (" + campos + ") VALUES (" + valores + ")";
  const QString tabela = vTabela.toUpper();
  // On SQL Server an explicit value for an identity column is accepted only between SET
  // IDENTITY_INSERT ON and OFF. The three statements go as one batch, so the setting is switched
  // off right after the insert.
  if (TipoBancoDados == camada::BaseSqlServer &&
      (bInsert_Key_Unidade_Negocio || tabela == "TABELA_OPER"))
    sql = "SET IDENTITY_INSERT " + vTabela + " ON" + CrLfSql + sql + CrLfSql +
          "SET IDENTITY_INSERT " + vTabela + " OFF";
  executarEEsvaziar(*this, sql, vRotinaQueChamaTemTratamentoErro, camada::NoServidor,
                    camada::TempoLimite);
  // A copied record skips the code swap below.
  if (vCopiandoRegistro) return;
  // These tables were inserted under the temporary code kept by the matching Editar_Buscar_ call.
  // The swap queues its own pairs and UPDATE, which works only because the INSERT above already
  // emptied the list.
  if (tabela == "TABELA_FLUXO")
    Editar_Trocar_CodigoFluxo();
  else if (tabela == "TABELA_MOV")
    Editar_Trocar_CodigoMov();
  else if (tabela == "TABELA_MOV_BANCARIA")
    Editar_Trocar_CodigoMovBancaria();
  else if (tabela == "TABELA_CHEQUE")
    Editar_Trocar_CodigoCheque();
  else if (tabela == "TABELA_CREDITOS")
    Editar_Trocar_CodigoCredito();
  else if (tabela == "TABELA_USO_SENHA")
    Editar_Trocar_CodigoSenha();
  else if (tabela == "TABELA_USO_CUPONS")
    Editar_Trocar_CodigoCupom();
}

// Renders UPDATE table SET a = x, b = y, plus the WHERE clause when one is given, without running
// it. The list is left as it is, so EDITAR_Executar_UPDATE can still clear it after running the
// text.
QString Camada_BaseDados::Func_Get_SQL_EDITAR_Executar_UPDATE(const QString& vTabela,
                                                              const QString& vWhere, bool, bool,
                                                              short) const {
  QString atribuicoes;
  for (const Camada_BaseDados_Estrutura& par : EditarCampoValor) {
    if (!atribuicoes.isEmpty()) atribuicoes += ", ";
    atribuicoes += par.comCampo + " = " + par.comValor;
  }
  QString sql = "UPDATE " + vTabela + " SET " + atribuicoes;
  if (!vWhere.trimmed().isEmpty()) sql += " WHERE " + vWhere;
  return sql;
}

void Camada_BaseDados::EDITAR_Executar_UPDATE(const QString& vTabela, const QString& vWhere,
                                              bool vRotinaQueChamaTemTratamentoErro,
                                              bool vRodarComoAccess, short vTimeOut) {
  const QString tabela = vTabela.toUpper();
  // Only the two single-row tables may be updated without a condition.
  if (vWhere.trimmed().isEmpty() && tabela != "TABELA_NF" && tabela != "TABELA_CONFIG") {
    // On this path the pairs stay queued, since the list is only emptied by executarEEsvaziar.
    plataforma::mensagem("Erro catastrófico: UPDATE SEM TABELA!\nO comando não foi executado!",
                         plataforma::Icone::Critico, plataforma::Botoes::OK,
                         plataforma::BotaoPadrao::Primeiro, "ATENÇÃO!");
    return;
  }
  QString sql = Func_Get_SQL_EDITAR_Executar_UPDATE(
      vTabela, vWhere, vRotinaQueChamaTemTratamentoErro, vRodarComoAccess, vTimeOut);
  executarEEsvaziar(*this, sql, vRotinaQueChamaTemTratamentoErro, vRodarComoAccess, vTimeOut);
}

// Gives the SQL of the saved query of that name when the database is open and the query exists. In
// every other case, and on any exception, the name comes back unchanged, so a table name passes
// straight through.
QString Camada_BaseDados::Buscar_SQL_Consulta(const QString& vNome) {
  try {
    if (aberto() && Existe_Consulta(vNome)) return BancoDados->QueryDef(vNome).SQL;
  } catch (...) {
  }
  return vNome;
}

// Queues one pair per field of the recordset's current row that also exists in the target table,
// typed from the field's DAO type; it runs nothing. The target is vTabelaRecebidaDireto when
// given, otherwise it is taken from the recordset's source. Returns false when anything throws,
// keeping whatever pairs were already queued.
bool Camada_BaseDados::EDITAR_CopiarRegistros(dao::Recordset& RSTabelaOrigem,
                                              const QString& vRestricoes, const QString& vNaoNulos,
                                              const QString& vTabelaRecebidaDireto) {
  try {
    QString tabela = vTabelaRecebidaDireto.trimmed().toUpper();
    if (tabela.isEmpty()) {
      QString fonte = RSTabelaOrigem.Name();
      // On SQL Server the recordset's name may be a saved query, so its SQL is searched for the
      // table instead.
      if (TipoBancoDados == camada::BaseSqlServer) fonte = Buscar_SQL_Consulta(fonte);
      if (fonte.toUpper().startsWith("TABELA_")) {
        tabela = fonte.toUpper();
      } else {
        // The first table the statement names; the blank closes a name at the very end.
        const QString texto = fonte.toUpper() + " ";
        const qsizetype inicio = texto.indexOf("TABELA_");
        // Example: SELECT * FROM TABELA_MOV WHERE X = 1 yields TABELA_MOV. With no TABELA_ in the
        // text the target stays empty.
        if (inicio >= 0) tabela = texto.mid(inicio, texto.indexOf(' ', inicio) - inicio);
      }
    }
    const QString restricoes = vRestricoes.toUpper();
    for (int i = 0; i < RSTabelaOrigem.FieldCount(); ++i) {
      const dao::Campo campo = RSTabelaOrigem.Field(i);
      if (!Existe_Campo(tabela, campo.Name)) continue;
      // Both lists mark names as ,NAME, with commas around each, e.g. ,CODIGO,CONTADOR,.
      // vRestricoes is upper-cased here and vNaoNulos is not, so its names must already be upper
      // case.
      const QString marcado = "," + campo.Name.toUpper() + ",";
      if (restricoes.contains(marcado)) {
        // A restricted field is left out of the copy, unless it is also listed as not-null, in
        // which case it gets 0.
        if (vNaoNulos.contains(marcado)) EDITAR_CampoValor(campo.Name, 0, tipo_campo::Expressao);
        continue;
      }
      const dao::Valor valor = RSTabelaOrigem.valor(i);
      // Field types not listed below go as expressions, their text unchanged.
      long tipo = tipo_campo::ComoExpressao;
      switch (campo.Type) {
        case dao::dbBoolean: tipo = tipo_campo::SimNao; break;
        case dao::dbByte:
        case dao::dbInteger:
        case dao::dbLong: tipo = tipo_campo::Expressao; break;
        case dao::dbCurrency:
        case dao::dbSingle:
        case dao::dbDouble: tipo = tipo_campo::Decimal; break;
        case dao::dbDate:
        case TipoDataHoraServidor:
          // A date whose time is not midnight keeps its time, so 10:30 gives DataHora. Midnight or
          // null is written as a date alone.
          tipo = !valor.isNull() && valor.toDateTime().time() != QTime(0, 0) ? tipo_campo::DataHora
                                                                             : tipo_campo::Data;
          break;
        case dao::dbText:
        case dao::dbMemo: tipo = tipo_campo::Texto; break;
        default: break;
      }
      EDITAR_CampoValor(campo.Name, valor, tipo);
    }
    return true;
  } catch (...) {
    return false;
  }
}

using C = Camada_BaseDados;
// Each sequence names its table and its code column. It also names the date column stamped when
// the code is swapped, the query that reads the row's counter by code (the code is appended), and
// the member holding the temporary code.
const C::Sequencia C::Fluxo{
    "TABELA_FLUXO", "CODIGO_FLUXO", "DATA_INCLUSAO",
    "SELECT CODIGO FROM TABELA_FLUXO WHERE CODIGO_FLUXO = ", &C::CodigoFluxoTemp};
const C::Sequencia C::Mov{
    "TABELA_MOV", "CODIGO_CONTADOR", "DATA_INCLUSAO",
    "SELECT CONTADOR FROM TABELA_MOV WHERE CODIGO_CONTADOR = ", &C::CodigoMovTemp};
const C::Sequencia C::MovBancaria{
    "TABELA_MOV_BANCARIA", "CODIGO_MOV_BANCARIA", "DATA_INCLUSAO",
    "SELECT CODIGO FROM TABELA_MOV_BANCARIA WHERE CODIGO_MOV_BANCARIA = ",
    &C::CodigoMovBancariaTemp};
const C::Sequencia C::Cheque{
    "TABELA_CHEQUE", "CODIGO", "DATA_INCLUSAO",
    "SELECT CONTADOR FROM TABELA_CHEQUE WHERE CODIGO = ", &C::CodigoChequeTemp};
const C::Sequencia C::Credito{
    "TABELA_CREDITOS", "CODIGO_CONTADOR", "DATA_ATUALIZADO",
    "SELECT CODIGO FROM TABELA_CREDITOS WHERE CODIGO_CONTADOR = ", &C::CodigoCreditoTemp};
const C::Sequencia C::Senha{
    "TABELA_USO_SENHA", "CODIGO_CONTADOR", "DATA_INCLUSAO",
    "SELECT CONTADOR FROM TABELA_USO_SENHA WHERE CODIGO_CONTADOR = ", &C::CodigoSenhaTemp};
const C::Sequencia C::Cupom{
    "TABELA_USO_CUPONS", "CODIGO_CONTADOR", "DATA_ATUALIZADO",
    "SELECT CONTADOR FROM TABELA_USO_CUPONS WHERE CODIGO_CONTADOR = ", &C::CodigoCupomTemp};

QString C::Editar_Buscar_CodigoFluxo() { return buscarCodigo(Fluxo); }
QString C::Editar_Buscar_CodigoMov() { return buscarCodigo(Mov); }
QString C::Editar_Buscar_CodigoMovBancaria() { return buscarCodigo(MovBancaria); }
QString C::Editar_Buscar_CodigoCheque() { return buscarCodigo(Cheque); }
QString C::Editar_Buscar_CodigoCredito() { return buscarCodigo(Credito); }
QString C::Editar_Buscar_CodigoSenha() { return buscarCodigo(Senha); }
QString C::Editar_Buscar_CodigoCupom() { return buscarCodigo(Cupom); }
void C::Editar_Trocar_CodigoFluxo() { trocarCodigo(Fluxo); }
void C::Editar_Trocar_CodigoMov() { trocarCodigo(Mov); }
void C::Editar_Trocar_CodigoMovBancaria() { trocarCodigo(MovBancaria); }
void C::Editar_Trocar_CodigoCheque() { trocarCodigo(Cheque); }
void C::Editar_Trocar_CodigoCredito() { trocarCodigo(Credito); }
void C::Editar_Trocar_CodigoSenha() { trocarCodigo(Senha); }
void C::Editar_Trocar_CodigoCupom() { trocarCodigo(Cupom); }

// Builds a temporary code from the minute, the second and a random number, each zero-padded, then
// parsed as a number so leading zeros drop. Example: 07:05 with random 42 gives 0705042, then
// 705042, then -705042 followed by MinhaMaquina. For a random value in [0, 1) the third part is 1
// to 987. The code is stored in the sequence's member so trocarCodigo can find the row.
QString Camada_BaseDados::buscarCodigo(const Sequencia& sequencia) {
  const QTime agora = plataforma::atual().agora().time();
  const int aleatorio = int(std::floor(plataforma::atual().aleatorio() * 987)) + 1;
  const QString digitos = QString("%1%2%3")
                              .arg(agora.minute(), 2, 10, QChar('0'))
                              .arg(agora.second(), 2, 10, QChar('0'))
                              .arg(aleatorio, 3, 10, QChar('0'));
  const QString codigo = "-" + QString::number(digitos.toLongLong()) + MinhaMaquina;
  this->*sequencia.temporario = codigo;
  return codigo;
}

// Reads the counter of the row still carrying the temporary code, up to ten times with no wait
// between attempts. An empty result or a counter of zero or less counts as a miss. On the first
// hit the final code is the counter padded to eight digits followed by MinhaUN padded to two, read
// as a number: counter 123 with unit 5 gives 0000012305, so 12305. If every attempt misses, the
// row and the member keep the temporary code.
void Camada_BaseDados::trocarCodigo(const Sequencia& sequencia) {
  const QString temporario = this->*sequencia.temporario;
  for (int tentativa = 0; tentativa < 10; ++tentativa) {
    long contador = 0;
    if (auto rs = CONSULTA_Carregar(QString(sequencia.selecao) + temporario, camada::SoLeitura,
                                    camada::CamadaTrataErro, camada::TempoLimite)) {
      if (!rs->Eof()) contador = rs->valor(0).toInt();
      rs->Close();
    }
    if (contador <= 0) continue;
    const QString definitivo = QString::number(QString("%1%2")
                                                   .arg(contador, 8, 10, QChar('0'))
                                                   .arg(MinhaUN, 2, 10, QChar('0'))
                                                   .toLongLong());
    // These pairs start a fresh list, which the UPDATE below empties again.
    EDITAR_CampoValor(sequencia.colunaCodigo, definitivo, tipo_campo::Expressao);
    EDITAR_CampoValor(sequencia.colunaData, plataforma::atual().agora().date(), tipo_campo::Data);
    // The row is found by its temporary code, so this must run before the member is overwritten.
    EDITAR_Executar_UPDATE(sequencia.tabela, QString(sequencia.colunaCodigo) + " = " + temporario,
                           camada::CamadaTrataErro, camada::NoServidor, TimeOutTrocaCodigo);
    // From here on, later calls see the final code.
    this->*sequencia.temporario = definitivo;
    return;
  }
}
