#pragma once

#include <QVariant>

namespace saida {

// A CPF or CNPJ number with its punctuation: up to 11 characters, zero-padded to 11 digits,
// "000.000.001-23"; longer, its first 14 characters zero-padded to 14 digits,
// "12.345.678/0001-95". Empty for null or blank.
QString FormatarCpfCnpj(const QVariant& valor);

}  // namespace saida
