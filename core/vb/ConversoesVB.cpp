/*
 * The numeric conversions, and cBool for any text but True or False, pass through numeroDe, which
 * fails on null, gives True as -1 and reads texts with lerNumero. cInt and cLng then round half to
 * even and check the range before casting, so the cast only sees values inside its type. cStr
 * formats by type instead.
 */
#include "core/vb/ConversoesVB.h"

#include "core/platform/ErrosSistema.h"
#include "core/vb/ConversoesJet.h"

#include <QDateTime>

namespace conversao {
namespace {

double numeroDe(const QVariant& valor) {
  if (valor.isNull()) throw erros::falha(erros::UsoInvalidoDeNulo);
  switch (valor.typeId()) {
    case QMetaType::Bool: return valor.toBool() ? -1 : 0;
    case QMetaType::QString: {
      // A text such as "R$ 1.234,50" reads 1234.5; one that is no number is a type mismatch.
      const auto lido = jet::lerNumero(valor.toString());
      if (!lido) throw erros::falha(erros::TipoIncompativel);
      return *lido;
    }
    default: {
      bool ok = false;
      // Other types go by QVariant's own conversion; one it cannot make is a type mismatch.
      const double numero = valor.toDouble(&ok);
      if (!ok) throw erros::falha(erros::TipoIncompativel);
      return numero;
    }
  }
}

double inteiroEntre(const QVariant& valor, double minimo, double maximo) {
  const double numero = jet::arredondarPar(numeroDe(valor));
  // The negated test also rejects NaN, which compares false both ways.
  if (!(numero >= minimo && numero <= maximo)) throw erros::falha(erros::Estouro);
  return numero;
}

}  // namespace

std::int16_t cInt(const QVariant& valor) {
  return std::int16_t(inteiroEntre(valor, -32768.0, 32767.0));
}

std::int32_t cLng(const QVariant& valor) {
  return std::int32_t(inteiroEntre(valor, -2147483648.0, 2147483647.0));
}

Moeda cCur(const QVariant& valor) { return Moeda::deDecimal(numeroDe(valor)); }

bool cBool(const QVariant& valor) {
  if (valor.typeId() == QMetaType::QString) {
    const QString texto = valor.toString().trimmed();
    // Any case, blanks around; other texts such as "1" or "0" still go through numeroDe.
    if (texto.compare("True", Qt::CaseInsensitive) == 0) return true;
    if (texto.compare("False", Qt::CaseInsensitive) == 0) return false;
  }
  return numeroDe(valor) != 0;
}

QString cStr(const QVariant& valor) {
  if (valor.isNull()) throw erros::falha(erros::UsoInvalidoDeNulo);
  switch (valor.typeId()) {
    case QMetaType::Bool: return valor.toBool() ? "Verdadeiro" : "Falso";
    case QMetaType::Double: return jet::textoDeNumero(valor.toDouble());
    case QMetaType::QDateTime: {
      const QDateTime data = valor.toDateTime();
      // A midnight time shows the date alone.
      return data.time() == QTime(0, 0) ? data.toString("dd/MM/yyyy")
                                        : data.toString("dd/MM/yyyy HH:mm:ss");
    }
    default: return valor.toString();
  }
}

}  // namespace conversao
