/*
 * Builds SQL text fragments for two engines. Each Con_ method asks naSqlServer about
 * TipoBancoDados and returns either SQL Server syntax or Access syntax, mostly padded with spaces
 * so callers can chain fragments. Literal values for dates pass through instanteDoValor, then
 * formaGeral or textoFormatado, and entreApostrofos quotes them. Con_Format takes its patterns
 * from the FormasFormato table, and the interval methods take theirs from intervalo. A selector
 * outside the range of its table gives an empty string, not SQL.
 */
#include "core/db/Camada_BaseDados.h"

#include "core/vb/ConversoesJet.h"
#include "core/vb/DatasJet.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <iterator>
#include <optional>

namespace {

// Any value other than BaseSqlServer takes the Access branch of every method.
bool naSqlServer(long tipoBancoDados) { return tipoBancoDados == camada::BaseSqlServer; }

// Zero or a negative count gives an empty string, and 3 gives "000".
QString zeros(int quantidade) { return quantidade > 0 ? QString(quantidade, u'0') : QString(); }

// Both engines' forms of each Con_Format type, "{E}" standing for the expression.
struct FormaFormato {
  const char* access;
  const char* sqlServer;
};

// Con_Format indexes FormasFormato directly by vTipoFormatacao, so the table order is the public
// numbering and entries must not be reordered. Several patterns contain the marker more than once,
// and every occurrence is replaced.
constexpr const char* MarcaExpressao = "{E}";

// clang-format off
constexpr FormaFormato FormasFormato[] = {
    {" FORMAT({E},'DD') ",
     " DATEPART(DAY,{E}) "},
    {" FORMAT({E},'W') ",
     " DATEPART(WEEKDAY,{E}) "},
    {" FORMAT({E},'WW') ",
     " DATEPART(WEEK,{E}) "},
    {" FORMAT({E},'MM/DD') ",
     " RIGHT(CONVERT(VARCHAR,{E}, 111),5) "},
    {" FORMAT({E},'MMDD') ",
     " RIGHT(CONVERT(VARCHAR,{E}, 112),4) "},
    {" FORMAT({E},'MM') ",
     " LEFT(CONVERT(VARCHAR,{E}, 110),2) "},
    {" FORMAT({E},'MM/YYYY') ",
     " RIGHT(CONVERT(VARCHAR,{E}, 103),7) "},
    {" FORMAT({E},'MMMM/YYYY') ",
     " CONVERT(VARCHAR,DATENAME(MONTH,{E}) + '/' + DATENAME(YEAR,{E})) "},
    {" FORMAT({E},'YYYY') ",
     " CONVERT(VARCHAR,DATEPART(YEAR,{E})) "},
    {" FORMAT({E},'YYYY/MM') ",
     " CONVERT(VARCHAR(7),{E}, 111) "},
    {" FORMAT({E},'YYYYMM') ",
     " CONVERT(VARCHAR(6),{E}, 112) "},
    {" FORMAT({E},'YYYY/') & CHOOSE(FORMAT({E},'M'),1,1,2,2,3,3,4,4,5,5,6,6) ",
     " CONVERT(VARCHAR,DATEPART(YEAR,{E})) + '/' + CONVERT(VARCHAR,(CASE CONVERT(VARCHAR,"
     "DATEPART(MONTH,{E})) WHEN 1 THEN 1 WHEN 2 THEN 1 WHEN 3 THEN 2 WHEN 4 THEN 2 WHEN 5 THEN 3 "
     "WHEN 6 THEN 3 WHEN 7 THEN 4 WHEN 8 THEN 4 WHEN 9 THEN 5 WHEN 10 THEN 5 WHEN 11 THEN 6 "
     "WHEN 12 THEN 6 END)) "},
    {" FORMAT({E},'YYYY/Q') ",
     " CONVERT(VARCHAR,DATEPART(YEAR,{E})) + '/' + CONVERT(VARCHAR,DATEPART(QUARTER,{E})) "},
    {" FORMAT({E},'YYYY/') & IIF(FORMAT({E},'Q') <= 2, 1, 2) ",
     " CONVERT(VARCHAR,DATEPART(YEAR,{E})) + '/' + CONVERT(VARCHAR,(CASE WHEN CONVERT(VARCHAR,"
     "DATEPART(QUARTER,{E})) <= 2 THEN '1' ELSE '2' END)) "},
    {" FORMAT({E},'Q') ",
     " CONVERT(VARCHAR,DATEPART(QUARTER,{E})) "},
    {" FORMAT({E},'Q/YYYY') ",
     " CONVERT(VARCHAR,DATEPART(QUARTER,{E})) + '/' + CONVERT(VARCHAR,DATEPART(YEAR,{E})) "},
    {" FORMAT({E},'DD/MM/YYYY') ",
     " CONVERT(VARCHAR,{E}, 103) "},
    {" FORMAT({E},'YYYY/MM/DD') ",
     " CONVERT(VARCHAR,{E}, 111) "},
    {" FORMAT({E},'DD/MM/YYYY HH:MM:SS') ",
     " CONVERT(VARCHAR,{E}, 103) + ' ' + CONVERT(VARCHAR,{E}, 08) "},
    {" FORMAT({E},'YYYY/MM/DD HH:MM:SS') ",
     " CONVERT(VARCHAR,{E}, 111) + ' ' + CONVERT(VARCHAR,{E}, 08) "},
    {" FORMAT({E},'HH') ",
     " DATEPART(HOUR,{E}) "},
    {" FORMAT({E},'HH:MM:SS') ",
     " CONVERT(VARCHAR,{E}, 08) "},
    {" FORMAT({E},'0') ",
     " CONVERT(INT,{E}) "},
    {" FORMAT({E},'STANDARD') ",
     " CONVERT(MONEY,{E}) "},
    {" FORMAT({E},'CURRENCY') ",
     " CONVERT(MONEY,{E}) "},
    {" FORMAT({E},'MMMM') ",
     " DATENAME(DATEPART(MONTH,{E})) "},
    {" IIF(FORMAT({E},'Q') <= 2, 1, 2) ",
     " CONVERT(VARCHAR,(CASE WHEN CONVERT(VARCHAR,DATEPART(QUARTER,{E})) <= 2 THEN '1' ELSE '2' "
     "END)) "},
    {" CHOOSE(FORMAT({E},'M'),1,1,2,2,3,3,4,4,5,5,6,6) ",
     " CONVERT(VARCHAR,(CASE CONVERT(VARCHAR,DATEPART(MONTH,{E})) WHEN 1 THEN 1 WHEN 2 THEN 1 "
     "WHEN 3 THEN 2 WHEN 4 THEN 2 WHEN 5 THEN 3 WHEN 6 THEN 3 WHEN 7 THEN 4 WHEN 8 THEN 4 "
     "WHEN 9 THEN 5 WHEN 10 THEN 5 WHEN 11 THEN 6 WHEN 12 THEN 6 END)) "},
};
// clang-format on

// Days, months, years: the interval names of DateDiff and DateAdd.
QString intervalo(long tipo, bool sqlServer) {
  // Both arrays share one order, so index 0 means days, 1 months and 2 years on either engine.
  static const char* const access[] = {"'D'", "'M'", "'Y'"};
  static const char* const servidor[] = {"DAY", "MONTH", "YEAR"};
  // Out of range gives an empty name, and Con_DateDiff and Con_DateAdd then return an empty
  // fragment.
  if (tipo < 0 || tipo >= long(std::size(access))) return {};
  return QString::fromLatin1(sqlServer ? servidor[tipo] : access[tipo]);
}

// Bool and char types are not counted as numbers, so they never reach the serial-date reading
// below.
bool ehNumero(const QVariant& valor) {
  switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return true;
    default: return false;
  }
}

// The value as a date, read as VB reads one under Brazilian settings; a number is an OLE
// serial. A time alone falls on 30/12/1899, as in VB.
std::optional<jet::Instante> instanteDoValor(const QVariant& valor) {
  switch (valor.typeId()) {
    case QMetaType::QDate: {
      const QDate data = valor.toDate();
      if (!data.isValid()) return std::nullopt;
      // A plain date becomes midnight of that day.
      return jet::instanteDe(data.year(), data.month(), data.day());
    }
    case QMetaType::QDateTime: {
      // Its own date and clock, never moved to another time zone.
      const QDateTime momento = valor.toDateTime();
      const QDate data = momento.date();
      if (!data.isValid()) return std::nullopt;
      return jet::instanteDe(data.year(), data.month(), data.day(),
                             momento.time().msecsSinceStartOfDay());
    }
    case QMetaType::QTime: {
      const QTime hora = valor.toTime();
      if (!hora.isValid()) return std::nullopt;
      return jet::Instante{0, hora.msecsSinceStartOfDay()};
    }
    case QMetaType::QString: {
      // Text that lerData cannot read as a date gives no instant, so callers fall back to the raw
      // text.
      const auto serial = jet::lerData(valor.toString());
      if (!serial) return std::nullopt;
      return jet::instanteDeSerial(*serial);
    }
    default:
      if (!ehNumero(valor)) return std::nullopt;
      return jet::instanteDeSerial(valor.toDouble());
  }
}

// Fields are zero-padded and separated by slashes. The year comes first for SQL Server
// (yyyy/mm/dd) and last for Access (dd/mm/yyyy).
QString textoData(const jet::PartesData& p, bool anoPrimeiro) {
  return anoPrimeiro ? QString::asprintf("%04d/%02d/%02d", p.ano, p.mes, p.dia)
                     : QString::asprintf("%02d/%02d/%04d", p.dia, p.mes, p.ano);
}

QString textoHora(const jet::PartesData& p) {
  return QString::asprintf("%02d:%02d:%02d", p.hora, p.minuto, p.segundo);
}

// As CStr shows a date: the time alone on day zero, the date alone at midnight.
QString formaGeral(const jet::Instante& instante) {
  const jet::PartesData p = jet::partesDe(instante);
  const bool diaZero = p.ano == 1899 && p.mes == 12 && p.dia == 30;
  // Milliseconds are ignored here, so an instant with only a fraction of a second counts as
  // midnight and shows the date alone.
  const bool temHora = p.hora != 0 || p.minuto != 0 || p.segundo != 0;
  // Checked before temHora, so midnight on day zero shows as "00:00:00" rather than as a date.
  if (diaZero) return textoHora(p);
  if (!temHora) return textoData(p, false);
  return textoData(p, false) + " " + textoHora(p);
}

// The value as it stands, the text VB would concatenate.
QString textoDoValor(const QVariant& valor) {
  // Text is returned untouched even when it reads as a date, so unformatted Access literals keep
  // the caller's spelling.
  if (valor.typeId() == QMetaType::QString) return valor.toString();
  // Numbers stay numbers and are never shown as dates.
  if (ehNumero(valor)) return jet::textoDeNumero(valor.toDouble());
  if (const auto instante = instanteDoValor(valor)) return formaGeral(*instante);
  return valor.toString();
}

// Format with the date pattern of the engine; a value that is no date stays as it is, as
// VB's Format leaves it.
QString textoFormatado(const QVariant& valor, bool sqlServer, bool comHora, bool soHora) {
  const auto instante = instanteDoValor(valor);
  if (!instante) return textoDoValor(valor);
  const jet::PartesData p = jet::partesDe(*instante);
  // With soHora, comHora gives only the clock, while without comHora the general form is used.
  if (soHora) return comHora ? textoHora(p) : formaGeral(*instante);
  const QString data = textoData(p, sqlServer);
  return comHora ? data + " " + textoHora(p) : data;
}

}  // namespace

// Doubles each apostrophe before wrapping, so d'agua becomes 'd''agua'.
QString Camada_BaseDados::entreApostrofos(QString valor) {
  return "'" + valor.replace(u'\'', QStringLiteral("''")) + "'";
}

QString Camada_BaseDados::Con_Texto(const QString& vExpressao) const {
  return " " + entreApostrofos(vExpressao) + " ";
}

QString Camada_BaseDados::Con_Boolean(bool vTrue) const {
  // SQL Server has no boolean literals, so 1 and 0 are used.
  if (naSqlServer(TipoBancoDados)) return vTrue ? " 1 " : " 0 ";
  return vTrue ? " TRUE " : " FALSE ";
}

QString Camada_BaseDados::Con_Not(const QString& vCampo) const {
  return (naSqlServer(TipoBancoDados) ? " ~ " : " NOT ") + vCampo + " ";
}

QString Camada_BaseDados::Con_IsNull(const QString& vExpressao, bool vNot) const {
  const QString nao = vNot ? " NOT " : "";
  // SQL Server gives "x IS NOT NULL", while Access gives "NOT ISNULL(x)".
  if (naSqlServer(TipoBancoDados)) return " " + vExpressao + " IS " + nao + " NULL ";
  return nao + " ISNULL(" + vExpressao + ") ";
}

QString Camada_BaseDados::Con_IIf(const QString& vExpressao, const QString& vParteVerdadeira,
                                  const QString& vParteFalsa, bool vNaoFinalizar) const {
  // With vNaoFinalizar the closing " END) " or ") " is left off, and the caller must append it.
  if (naSqlServer(TipoBancoDados))
    return " (CASE WHEN " + vExpressao + " THEN " + vParteVerdadeira + " ELSE " + vParteFalsa +
           (vNaoFinalizar ? "" : " END) ");
  return " IIF(" + vExpressao + "," + vParteVerdadeira + "," + vParteFalsa +
         (vNaoFinalizar ? "" : ") ");
}

QString Camada_BaseDados::Con_IsDate(const QString& vExpressao) const {
  return " ISDATE(" + vExpressao + ") ";
}

QString Camada_BaseDados::Con_Inteiro(const QString& vExpressao) const {
  if (naSqlServer(TipoBancoDados)) return " CONVERT(INT,(" + vExpressao + "), 1) ";
  return " Int(" + vExpressao + ") ";
}

QString Camada_BaseDados::Con_Val(const QString& vExpressao) const {
  if (naSqlServer(TipoBancoDados))
    return " CONVERT(INT, LEFT(" + vExpressao + ",PATINDEX('%[^0-9]%'," + vExpressao + "+' ')-1)) ";
  return " VAL(" + vExpressao + ") ";
}

QString Camada_BaseDados::Con_Mid(const QString& vExpressao, const QString& vStart,
                                  const QString& vLength) const {
  return (naSqlServer(TipoBancoDados) ? " SUBSTRING(" : " MID(") + vExpressao + "," + vStart + "," +
         vLength + ") ";
}

QString Camada_BaseDados::Con_InStr(const QString& vExpressao, const QString& vProcurarPor,
                                    short vStart) const {
  // Dropped, not escaped: callers search for plain words.
  const QString procurado = QString(vProcurarPor).remove(u'\'');
  const QString inicio = QString::number(vStart);
  // The start position is added only when positive. The argument order differs between engines:
  // CHARINDEX takes (text sought, expression, start), while INSTR takes (start, expression, text
  // sought).
  if (naSqlServer(TipoBancoDados))
    return " CHARINDEX('" + procurado + "'," + vExpressao + (vStart > 0 ? "," + inicio : "") + ") ";
  return " INSTR(" + (vStart > 0 ? inicio + "," : "") + vExpressao + ",'" + procurado + "') ";
}

QString Camada_BaseDados::Con_IsNumeric(const QString& vExpressao, bool vNumerico) const {
  const bool sql = naSqlServer(TipoBancoDados);
  // Returns a full comparison with no trailing space, unlike most of the other fragments.
  return " ISNUMERIC(" + vExpressao +
         ") = " + (vNumerico ? (sql ? "1" : "TRUE") : (sql ? "0" : "FALSE"));
}

QString Camada_BaseDados::Con_ASC(const QString& vExpressao) const {
  return (naSqlServer(TipoBancoDados) ? " ASCII(" : " ASC(") + vExpressao + ") ";
}

QString Camada_BaseDados::Con_DateDiff(long vTipoDiferenca, const QString& vData1,
                                       const QString& vData2) const {
  const QString nome = intervalo(vTipoDiferenca, naSqlServer(TipoBancoDados));
  if (nome.isEmpty()) return {};
  return " DATEDIFF(" + nome + "," + vData1 + "," + vData2 + ") ";
}

QString Camada_BaseDados::Con_DateAdd(long vTipoDiferenca, const QString& vData1,
                                      const QString& vData2) const {
  const QString nome = intervalo(vTipoDiferenca, naSqlServer(TipoBancoDados));
  if (nome.isEmpty()) return {};
  return " DATEADD(" + nome + "," + vData1 + "," + vData2 + ") ";
}

QString Camada_BaseDados::Con_Now() const {
  return naSqlServer(TipoBancoDados) ? " GETDATE() " : " NOW() ";
}

QString Camada_BaseDados::Con_Idioma() const {
  // Access needs no language switch, so it gets an empty statement.
  return naSqlServer(TipoBancoDados) ? " SET LANGUAGE 'English' " : "";
}

QString Camada_BaseDados::Con_Trim(const QString& vExpressao) const {
  // SQL Server has no single call that trims both sides, so the two one-sided calls are nested.
  if (naSqlServer(TipoBancoDados)) return " LTrim(RTrim(" + vExpressao + ")) ";
  return " Trim(" + vExpressao + ") ";
}

QString Camada_BaseDados::Con_Ucase(const QString& vExpressao) const {
  return (naSqlServer(TipoBancoDados) ? " UPPER(" : " UCASE(") + vExpressao + ") ";
}

QString Camada_BaseDados::Con_Str(const QString& vExpressao) const {
  if (naSqlServer(TipoBancoDados)) return " Str(" + vExpressao + ") ";
  // Access gets the expression unchanged, only padded.
  return " " + vExpressao + " ";
}

QString Camada_BaseDados::Con_Money(const QString& vExpressao) const {
  if (naSqlServer(TipoBancoDados)) return " CONVERT(MONEY," + vExpressao + ") ";
  // Access gets the expression unchanged and without padding.
  return vExpressao;
}

QString Camada_BaseDados::Con_CaracterEspecial(const QString& vExpressao) const {
  if (!naSqlServer(TipoBancoDados)) return vExpressao;
  // Maps the Access wildcards to LIKE wildcards, so "A*B?" becomes "A%B_".
  return QString(vExpressao).replace(u'*', u'%').replace(u'?', u'_');
}

QString Camada_BaseDados::Con_FormatZero(const QString& vExpressao, short vQtdZeros) const {
  if (naSqlServer(TipoBancoDados))
    return " SUBSTRING(CONVERT(VARCHAR,'1" + zeros(vQtdZeros) + "' + " + vExpressao + "),2," +
           QString::number(vQtdZeros) + ") ";
  return " FORMAT(" + vExpressao + ",'" + zeros(vQtdZeros) + "') ";
}

QString Camada_BaseDados::Con_FormatCasasDecimais(const QString& vExpressao,
                                                  short vQtdCasas) const {
  if (naSqlServer(TipoBancoDados))
    return " CAST (" + vExpressao + " AS NUMERIC(12," + QString::number(vQtdCasas) + ") ) ";
  return " FORMAT(" + vExpressao + ",'0." + zeros(vQtdCasas) + "') ";
}

QString Camada_BaseDados::Con_FormatTextoEmValor(const QString& vExpressao, bool vMonetario,
                                                 short vDivisor) const {
  // vDivisor is a power of ten: 2 gives "/100", and zero or less gives no division.
  const QString divisao = vDivisor > 0 ? "/1" + zeros(vDivisor) : QString();
  if (naSqlServer(TipoBancoDados))
    return (vMonetario ? " 'R$' + " : "") + QString(" REPLACE(CAST( CAST(REPLACE(") + vExpressao +
           ", '.', '') AS MONEY)" + divisao + " AS NUMERIC(10, 2)), '.', ',') ";
  return " FORMAT(" + vExpressao + divisao + (vMonetario ? ",'CURRENCY') " : ",'STANDARD') ");
}

QString Camada_BaseDados::Con_DataHora(const QVariant& vExpressao, bool vComHora,
                                       bool vComFormatacao, bool vComApostrofe,
                                       bool vSoHora) const {
  const bool sql = naSqlServer(TipoBancoDados);
  // SQL Server always formats with year first. Access formats only when vComFormatacao is set,
  // otherwise it uses the value's general text.
  const QString texto = sql || vComFormatacao ? textoFormatado(vExpressao, sql, vComHora, vSoHora)
                                              : textoDoValor(vExpressao);
  const QString valor = vComApostrofe ? entreApostrofos(texto) : texto;
  if (sql) return " " + valor + " ";
  // A number on Access, so that dates compare as numbers.
  return " CDBL(CVDATE(" + valor + ")) ";
}

QString Camada_BaseDados::Con_Data(const QString& vExpressao, const QString& vAlias) const {
  QString expressao = vExpressao;
  // Only short text containing a slash, such as a dd/mm/yyyy literal, is turned into a quoted
  // date. Longer text, such as a field name or a full expression, passes through as written.
  if (expressao.size() <= 10 && expressao.contains(u'/'))
    expressao = Con_DataHora(expressao, data_hora::SemHora, data_hora::ComFormatacao,
                             data_hora::ComApostrofe, data_hora::ComData);
  // Trimmed because Con_DataHora pads its result with spaces.
  QString resultado = naSqlServer(TipoBancoDados) ? "CAST(" + expressao.trimmed() + " AS DATE)"
                                                  : "DateValue(" + expressao.trimmed() + ")";
  if (!vAlias.isEmpty()) resultado += " AS " + vAlias;
  return resultado;
}

QString Camada_BaseDados::Con_Valor(const QString& vValor, bool vDivisao) const {
  QString valor = vValor;
  // "." groups thousands only when "," marks the decimals.
  if (valor.contains(u',') && valor.contains(u'.')) valor.remove(u'.');
  // "1.234,56" becomes "1234.56", "1,5" becomes "1.5", and "1.5" stays as it is.
  valor.replace(u',', u'.');
  if (!naSqlServer(TipoBancoDados)) return valor;
  // With vDivisao the number is quoted on SQL Server, so it reaches the engine as text.
  if (vDivisao) valor = entreApostrofos(valor);
  return "(" + valor + ")";
}

QString Camada_BaseDados::Con_Format(const QString& vExpressao, long vTipoFormatacao) const {
  // An unknown format number gives an empty string, not a fragment.
  if (vTipoFormatacao < 0 || vTipoFormatacao >= long(std::size(FormasFormato))) return {};
  const FormaFormato& forma = FormasFormato[vTipoFormatacao];
  const char* modelo = naSqlServer(TipoBancoDados) ? forma.sqlServer : forma.access;
  // Split and join replace every marker, including the repeated ones in the longer patterns.
  return QString::fromLatin1(modelo).split(QString::fromLatin1(MarcaExpressao)).join(vExpressao);
}
