#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <variant>

// VBA's Format under Brazilian regional settings: decimal comma, "." grouping thousands,
// "R$" currency, Portuguese month and weekday names in lower case, day/month/year dates.
namespace jet {

// A value as a function receives it: NULL, a number (a date being its OLE serial) or text.
using ValorJet = std::variant<std::monostate, double, QString>;

// Format(valor, padrao): named formats ("Standard", "Currency", "Short Date" ...) or
// VBA-style sections separated by ";" of date tokens (d dd ddd dddd m mm mmm mmmm y yy yyyy
// q w ww h hh n nn s ss c AM/PM A/P, "m" after "h" or before "s" being minutes) or number
// placeholders (0 # . , % E+ E-), literal text quoted, escaped with "\" or as is. A pattern
// is a date pattern when its first section holds a date token. Text is first read as a
// number or date; text that reads as neither comes back unchanged. Nothing for a NULL
// result. Throws FalhaFuncao for a date outside the years 100–9999.
std::optional<QString> formatar(const ValorJet& valor, QStringView padrao);

}  // namespace jet
