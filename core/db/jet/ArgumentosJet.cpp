/*
 * Reads SQLite function arguments the way VBA converts them, and writes results back for the Jet
 * functions. numero, serial and conversao are the base readers. inteiro, inteiroCurto, quantidade,
 * posicao and instante add rounding and range checks on top of them. Every failure goes through
 * falhar as a FalhaFuncao, which protegido turns into the statement's error.
 */
#include "core/db/jet/ArgumentosJet.h"

#include "core/db/jet/FuncoesJet.h"

#include <cmath>

namespace jet::funcoes {

void falhar(const char* mensagem) { throw FalhaFuncao{mensagem}; }

bool nulo(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

bool ehNumero(sqlite3_value* v) {
  const int t = sqlite3_value_type(v);
  return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

bool ehTexto(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_TEXT; }

QByteArray bytes(sqlite3_value* v) {
  if (sqlite3_value_type(v) == SQLITE_BLOB)
    return QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
  // sqlite3_value_bytes is called after sqlite3_value_text, so the size counts the UTF-8 text even
  // when SQLite had to convert a number to get it.
  return QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

QByteArray utf8(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return QByteArray::number(sqlite3_value_int64(v));
    // Reals are formatted by textoDeNumero rather than by SQLite's own text conversion.
    case SQLITE_FLOAT: return textoDeNumero(sqlite3_value_double(v)).toUtf8();
    default: return bytes(v);
  }
}

QString texto(sqlite3_value* v) { return QString::fromUtf8(utf8(v)); }

ValorJet valorJet(sqlite3_value* v) {
  if (nulo(v)) return std::monostate{};
  if (ehNumero(v)) return sqlite3_value_double(v);
  return QString::fromUtf8(bytes(v));
}

double numero(sqlite3_value* v) {
  if (nulo(v)) falhar(MensagemUsoInvalidoDeNulo);
  if (ehNumero(v)) return sqlite3_value_double(v);
  // Text that lerNumero cannot read falls through to the type mismatch.
  if (ehTexto(v))
    if (const auto lido = lerNumero(QString::fromUtf8(bytes(v)))) return *lido;
  falhar(MensagemTipoIncompativel);
}

qint64 inteiro(sqlite3_value* v) {
  // SQLite integers come back unchanged. Other values are rounded half to even (2.5 gives 2, 3.5
  // gives 4), and beyond the Long range they fail.
  if (sqlite3_value_type(v) == SQLITE_INTEGER) return sqlite3_value_int64(v);
  const double n = arredondarPar(numero(v));
  // The negated test also sends NaN to the overflow.
  if (!(std::fabs(n) <= 2147483647.0)) falhar(MensagemEstouro);
  return qint64(n);
}

qint64 inteiroCurto(sqlite3_value* v) {
  const double n = arredondarPar(numero(v));
  // Integers are rounded here too, through numero, so 40000 overflows.
  if (!(n >= -32768.0 && n <= 32767.0)) falhar(MensagemEstouro);
  return qint64(n);
}

qint64 quantidade(sqlite3_value* v) {
  const qint64 n = inteiro(v);
  if (n < 0) falhar(MensagemArgumentoInvalido);
  return n;
}

qint64 posicao(sqlite3_value* v) {
  const qint64 n = inteiro(v);
  if (n < 1) falhar(MensagemArgumentoInvalido);
  return n;
}

double serial(sqlite3_value* v) {
  if (nulo(v)) falhar(MensagemUsoInvalidoDeNulo);
  if (ehNumero(v)) return sqlite3_value_double(v);
  if (ehTexto(v))
    if (const auto lido = lerData(QString::fromUtf8(bytes(v)))) return *lido;
  falhar(MensagemTipoIncompativel);
}

Instante instante(sqlite3_value* v) {
  const auto i = instanteDeSerial(serial(v));
  if (!i) falhar(MensagemEstouro);
  return *i;
}

double conversao(sqlite3_value* v) {
  // Number text is tried before date text.
  if (ehTexto(v)) {
    const QString t = QString::fromUtf8(bytes(v));
    if (const auto lido = lerNumero(t)) return *lido;
    if (const auto data = lerData(t)) return *data;
    falhar(MensagemTipoIncompativel);
  }
  return numero(v);
}

// For example, 1/3.0 prints as 0.3333333 and is read back as that Double.
double simples(double v) { return QByteArray::number(v, 'g', 7).toDouble(); }

void resultado(sqlite3_context* c, const QByteArray& texto) {
  sqlite3_result_text(c, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
}

void resultado(sqlite3_context* c, const QString& texto) { resultado(c, texto.toUtf8()); }

// Jet's True is -1, not SQLite's 1.
void booleano(sqlite3_context* c, bool sim) { sqlite3_result_int(c, sim ? -1 : 0); }

}  // namespace jet::funcoes
