/*
 * Converts a value bound for a field into what a field of the given DAO type stores, as Jet
 * converts it, or reports why Jet would refuse it. converterParaCampo picks a path by type (text,
 * number, date, yes/no or binary). Each path rewrites the Armazenavel in place, setting tipo and
 * the matching member and clearing bytes when the value becomes numeric, and returns a Recusa.
 * Numeric and date limits come from faixaDoTipo, and text is parsed with lerNumero, lerData and
 * lerSimNao. A NULL passes through unchanged whatever the type.
 */
#include "core/db/jet/EscritaCampo.h"

#include "core/db/Dao.h"
#include "core/vb/ConversoesJet.h"
#include "core/vb/DatasJet.h"

#include <QString>

#include <cmath>

namespace jet {
namespace {

// Characters as Jet counts them (UTF-16 units) in UTF-8 text.
qsizetype caracteresJet(const QByteArray& utf8) {
  // Every byte that is not a continuation byte (10xxxxxx) starts a character, and a 4-byte lead
  // (0xF0 and up) counts once more for its surrogate pair. "aé😀" therefore counts as 1 + 1 + 2 =
  // 4.
  qsizetype n = 0;
  for (const char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    if ((b & 0xC0) != 0x80) ++n;  // a character starts here
    if (b >= 0xF0) ++n;           // beyond the BMP: two UTF-16 units
  }
  return n;
}

// The number a value stands for; text read as VBA reads it.
std::optional<double> numeroDe(const Armazenavel& v) {
  switch (v.tipo) {
    case SQLITE_INTEGER: return double(v.inteiro);
    case SQLITE_FLOAT: return v.real;
    // Text that lerNumero cannot read gives nothing, which the callers turn into Incompativel;
    // blobs and NULL give nothing too.
    case SQLITE_TEXT: return lerNumero(QString::fromUtf8(v.bytes));
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<bool> lerSimNao(const QString& texto) {
  // Matching ignores case and surrounding blanks: " Sim " is true, "OFF" is false, and "-1" is
  // true by way of lerNumero. "talvez" gives nothing.
  const QString t = texto.trimmed().toLower();
  for (const char* sim : {"true", "verdadeiro", "sim", "yes", "on"})
    if (t == QLatin1String(sim)) return true;
  for (const char* nao : {"false", "falso", "não", "nao", "no", "off"})
    if (t == QLatin1String(nao)) return false;
  if (const auto n = lerNumero(t)) return *n != 0;
  return std::nullopt;
}

namespace {

void comoInteiro(Armazenavel& v, qint64 n) {
  v.tipo = SQLITE_INTEGER;
  v.inteiro = n;
  v.bytes.clear();
}

void comoReal(Armazenavel& v, double n) {
  v.tipo = SQLITE_FLOAT;
  v.real = n;
  v.bytes.clear();
}

bool dentro(double n, int tipoDao) {
  const auto faixa = faixaDoTipo(tipoDao);
  // A type with no range, such as dbDouble, always passes.
  return !faixa || (n >= faixa->minimo && n <= faixa->maximo);
}

Recusa paraTexto(Armazenavel& v, int tipoDao, int tamanho) {
  // Numbers become their text first; text and blobs keep their bytes and only change tipo.
  if (v.tipo == SQLITE_INTEGER) v.bytes = QByteArray::number(v.inteiro);
  if (v.tipo == SQLITE_FLOAT) v.bytes = textoDeNumero(v.real).toUtf8();
  v.tipo = SQLITE_TEXT;
  // Only dbText has a size limit, counted in UTF-16 units. Memo, GUID and a size of 0 accept any
  // length.
  if (tipoDao == dao::dbText && tamanho > 0 && caracteresJet(v.bytes) > tamanho)
    return Recusa::GrandeDemais;
  return Recusa::Nenhuma;
}

Recusa paraNumero(Armazenavel& v, int tipoDao) {
  const auto n = numeroDe(v);
  if (!n) return Recusa::Incompativel;
  switch (tipoDao) {
    case dao::dbByte:
    case dao::dbInteger:
    case dao::dbLong: {
      // The value is rounded half to even before the range check, so 2.5 gives 2 and 3.5 gives 4,
      // and for dbByte 255.5 rounds to 256 and overflows.
      const double inteiro = arredondarPar(*n);
      if (!dentro(inteiro, tipoDao)) return Recusa::Estouro;
      comoInteiro(v, qint64(inteiro));
      return Recusa::Nenhuma;
    }
    case dao::dbCurrency: {
      // Most amounts already have 4 decimals at most; only the others need the digits.
      const double quatroCasas = std::nearbyint(*n * 10000) / 10000;
      const double moeda = quatroCasas == *n ? *n : arredondarCasas(*n, 4);
      if (!dentro(moeda, tipoDao)) return Recusa::Estouro;
      comoReal(v, moeda);
      return Recusa::Nenhuma;
    }
    default:
      // Single and Double land here. Infinity and NaN count as overflow, and a Double, having no
      // range, needs only to be finite.
      if (!std::isfinite(*n) || !dentro(*n, tipoDao)) return Recusa::Estouro;
      comoReal(v, *n);
      return Recusa::Nenhuma;
  }
}

Recusa paraData(Armazenavel& v) {
  std::optional<double> serial;
  if (v.tipo == SQLITE_INTEGER || v.tipo == SQLITE_FLOAT) {
    // A number is taken directly as a date serial, but it must map to a real instant or the result
    // is overflow. Text goes through lerData; blobs and unreadable text leave serial empty and are
    // incompatible.
    serial = v.tipo == SQLITE_INTEGER ? double(v.inteiro) : v.real;
    if (!instanteDeSerial(*serial)) return Recusa::Estouro;
  } else if (v.tipo == SQLITE_TEXT) {
    serial = lerData(QString::fromUtf8(v.bytes));
  }
  if (!serial) return Recusa::Incompativel;
  // Dates are stored as their REAL serial.
  comoReal(v, *serial);
  return Recusa::Nenhuma;
}

}  // namespace

std::optional<Faixa> faixaDoTipo(int tipoDao) {
  switch (tipoDao) {
    case dao::dbByte: return Faixa{0, 255};
    case dao::dbInteger: return Faixa{-32768, 32767};
    case dao::dbLong: return Faixa{-2147483648.0, 2147483647.0};
    case dao::dbSingle: return Faixa{-3.402823466e38, 3.402823466e38};
    case dao::dbCurrency: return Faixa{-922337203685477.5808, 922337203685477.5807};
    // 1 January 100 to the last second of 31 December 9999.
    case dao::dbDate: return Faixa{-657434, 2958465.99999};
    default: return std::nullopt;
  }
}

Recusa converterParaCampo(Armazenavel& v, int tipoDao, int tamanho) {
  if (v.tipo == SQLITE_NULL) return Recusa::Nenhuma;
  switch (tipoDao) {
    case dao::dbText:
    case dao::dbMemo:
    case dao::dbGUID: return paraTexto(v, tipoDao, tamanho);
    case dao::dbBoolean: {
      std::optional<bool> sim;
      // Text goes through lerSimNao and numbers through numeroDe, where any nonzero value is yes.
      // Yes is stored as -1 and no as 0, so 2.5 stores -1. A blob is incompatible.
      if (v.tipo == SQLITE_TEXT)
        sim = lerSimNao(QString::fromUtf8(v.bytes));
      else if (const auto n = numeroDe(v))
        sim = *n != 0;
      if (!sim) return Recusa::Incompativel;
      comoInteiro(v, *sim ? -1 : 0);
      return Recusa::Nenhuma;
    }
    case dao::dbByte:
    case dao::dbInteger:
    case dao::dbLong:
    case dao::dbSingle:
    case dao::dbDouble:
    case dao::dbCurrency: return paraNumero(v, tipoDao);
    case dao::dbDate: return paraData(v);
    case dao::dbBinary:
    case dao::dbLongBinary:
      // Only text or blob bytes are accepted. Text keeps its UTF-8 bytes and becomes a blob, and a
      // dbBinary limit counts bytes, not characters.
      if (v.tipo != SQLITE_TEXT && v.tipo != SQLITE_BLOB) return Recusa::Incompativel;
      v.tipo = SQLITE_BLOB;
      if (tipoDao == dao::dbBinary && tamanho > 0 && v.bytes.size() > tamanho)
        return Recusa::GrandeDemais;
      return Recusa::Nenhuma;
    // Any other type stores the value unchanged.
    default: return Recusa::Nenhuma;
  }
}

}  // namespace jet
