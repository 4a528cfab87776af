/*
 * Turns database values into the text vavad-sql writes. textoDoValor picks the form by the value's
 * type, uses the number and date helpers above, and hands any other value to textoEscapado.
 */
#include "tools/sql/FormatoSaida.h"

#include <QDateTime>

namespace ferramentas {
namespace {

QString numero(double valor) {
  if (valor == 0) return "0";  // no "-0"
  // QString::number ignores the locale: '.' as decimal separator, no grouping.
  return QString::number(valor, 'g', 15);
}

QString data(const QDateTime& data) {
  // An invalid date gives an empty field, unlike the NULL of a null value.
  if (!data.isValid()) return {};
  return data.toString(data.time() == QTime(0, 0) ? "yyyy-MM-dd" : "yyyy-MM-dd hh:mm:ss");
}

}  // namespace

QString textoEscapado(const QString& texto) {
  QString resultado;
  // The reserve is enough when nothing needs escaping, and each escape adds one character.
  resultado.reserve(texto.size());
  for (const QChar c : texto) {
    switch (c.unicode()) {
      case '\\': resultado += QLatin1String("\\\\"); break;
      case '\t': resultado += QLatin1String("\\t"); break;
      case '\r': resultado += QLatin1String("\\r"); break;
      case '\n': resultado += QLatin1String("\\n"); break;
      default: resultado += c;
    }
  }
  return resultado;
}

QString textoDoValor(const dao::Valor& valor) {
  // Invalid and null values are caught before the type is looked at.
  if (!valor.isValid() || valor.isNull()) return "NULL";
  switch (valor.typeId()) {
    case QMetaType::Bool: return valor.toBool() ? "-1" : "0";
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    // Signed types go through 64-bit signed and unsigned types through 64-bit unsigned, so no
    // value in either range is cut or turns negative.
    case QMetaType::LongLong: return QString::number(valor.toLongLong());
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong: return QString::number(valor.toULongLong());
    case QMetaType::Float:
    case QMetaType::Double: return numero(valor.toDouble());
    case QMetaType::QDateTime: return data(valor.toDateTime());
    // A date alone becomes the start of its day, so data prints it without a time.
    case QMetaType::QDate: return data(valor.toDate().startOfDay());
    // Two lowercase hex digits per byte: the bytes 0x0A and 0xFF give "0x0aff".
    case QMetaType::QByteArray: return "0x" + QString::fromLatin1(valor.toByteArray().toHex());
    // Any other type is its toString text, with escapes applied.
    default: return textoEscapado(valor.toString());
  }
}

}  // namespace ferramentas
