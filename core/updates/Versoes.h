#pragma once

#include <QString>

// The forms of a component's version: ProductVersion as the file gives it ("10.1.3.0"), the
// three-part form the registry and the updates window show ("10.01.003"), and the four-part
// form versions are compared in ("10.01.003.000").
namespace versoes {

// The three-part form of a ProductVersion: missing parts are 0, the first part a whole
// number, the second with two digits, the third with three ("10.1.3.0" gives "10.01.003").
// An empty text stays empty (a file without a version).
QString fVersaoDoProduto(const QString& versaoProduto);

// Four parts, a missing or empty one being 0, with 2, 2, 3 and 3 digits ("10.1" gives
// "10.01.000.000"; "10.1.3.0" and "10.01.003" both give "10.01.003.000").
QString fNormalizarVersao(const QString& versao);

// The form messages show: three parts, the first a number, then 2 and 3 digits; two parts
// get a third "0" ("10.1" gives "10.01.000").
QString fFormatarVersao(const QString& versao);

// Negative, zero or positive as `a` is below, equal to or above `b`. The normalised forms
// are compared part by part as numbers: as plain texts a part wider than its digits would
// sort wrongly ("10.100" below "10.99"). An empty version is below every other.
int compararVersoes(const QString& a, const QString& b);

}  // namespace versoes
