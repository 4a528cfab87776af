/*
 * Formats a value as a CPF (11 digits) or a CNPJ (14 digits) with its punctuation, choosing
 * between them by the length of its text.
 */
#include "core/output/FormatarCpfCnpj.h"

#include "core/db/jet/FormatoJet.h"

namespace saida {

QString FormatarCpfCnpj(const QVariant& valor) {
  const QString texto = valor.isNull() ? QString() : valor.toString();
  if (texto.trimmed().isEmpty()) return {};
  if (texto.size() <= 11) {
    const QString d = jet::formatar(texto, u"00000000000").value_or(QString());
    return d.mid(0, 3) + "." + d.mid(3, 3) + "." + d.mid(6, 3) + "-" + d.mid(9, 2);
  }
  // Text longer than 14 characters is cut to its first 14 before formatting.
  const QString d = jet::formatar(texto.left(14), u"00000000000000").value_or(QString());
  return d.mid(0, 2) + "." + d.mid(2, 3) + "." + d.mid(5, 3) + "/" + d.mid(8, 4) + "-" +
         d.mid(12, 2);
}

}  // namespace saida
