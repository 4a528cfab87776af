/*
 * Converts doubles to ten-thousandth counts, with a range check, and formats them as two-decimal
 * comma text.
 */
#include "core/vb/Moeda.h"

#include "core/platform/ErrosSistema.h"
#include "core/vb/ConversoesJet.h"

#include <cmath>

Moeda Moeda::deDecimal(double valor) {
  const double arredondado = jet::arredondarCasas(valor, 4);
  // The negated test also throws for NaN.
  if (!(std::fabs(arredondado) <= 922337203685477.5807)) throw erros::falha(erros::Estouro);
  return Moeda(std::llround(arredondado * 10000.0));
}

QString Moeda::formatado() const {
  const std::int64_t absoluto = valor_ < 0 ? -valor_ : valor_;
  // Adding 50 rounds half away from zero: 12350 (1.235) gives 124, printed "1,24".
  const std::int64_t centavos = (absoluto + 50) / 100;
  const QString texto = QString("%1,%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QChar('0'));
  return valor_ < 0 && centavos != 0 ? "-" + texto : texto;
}
