#pragma once

#include <QString>

#include <compare>
#include <cstdint>

// Money as the business system keeps it (Currency): a 64-bit count of ten-thousandths.
class Moeda {
 public:
  constexpr Moeda() = default;

  static constexpr Moeda deDecimosDeMilesimo(std::int64_t valor) { return Moeda(valor); }
  // Rounded half to even at four decimals, as CCur does. Throws Falha 6 out of range.
  static Moeda deDecimal(double valor);

  constexpr std::int64_t decimosDeMilesimo() const { return valor_; }
  double emDecimal() const { return double(valor_) / 10000.0; }

  // Format(valor, "0.00") under Brazilian settings: two decimals rounded half away from
  // zero, decimal comma, no grouping ("1234,50", "-0,01").
  QString formatado() const;

  constexpr auto operator<=>(const Moeda&) const = default;

 private:
  constexpr explicit Moeda(std::int64_t valor) : valor_(valor) {}
  std::int64_t valor_ = 0;
};
