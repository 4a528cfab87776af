#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <string>

// Numbers and text converted as VBA converts them under Brazilian regional settings
// (decimal comma, "." grouping thousands, currency "R$"). Independent of the process locale.
namespace jet {

// A function's failure as VBA raises it; the text is one of those in FuncoesJet.h.
struct FalhaFuncao {
  const char* mensagem;
};

// The significant decimal digits of a Double as VBA sees it: 15 at most, trailing zeros
// removed, value = 0.d1d2d3... × 10^(expoente + 1), i.e. d1 stands at 10^expoente.
struct DigitosDecimais {
  std::string digitos;  // empty for zero
  int expoente = 0;
};
DigitosDecimais digitosDe(double valor);

// CStr of a Double: no grouping, decimal comma, scientific ("1E+15", "1,5E-05") below 1E-4
// and from 1E15 on.
QString textoDeNumero(double valor);

// A text read as a number the way CDbl, IsNumeric and arithmetic read it: blanks around,
// "R$" before or after, a sign before or after or parentheses for negative, "." anywhere in
// the whole part (ignored, so "1.5" is 15 as in VBA), "," as decimal separator, an exponent,
// or &H/&O. Nothing when the text is not such a number.
std::optional<double> lerNumero(QStringView texto);

// Val: the leading number of a text, blanks ignored anywhere, "." as decimal point whatever
// the settings. Infinite when the exponent overflows.
double valDeTexto(QStringView texto);

// Half to even, as CLng, CInt and a rounded index do.
double arredondarPar(double valor);

// Round and CCur: half to even at `casas` decimals, on the 15 significant digits.
double arredondarCasas(double valor, int casas);

}  // namespace jet
