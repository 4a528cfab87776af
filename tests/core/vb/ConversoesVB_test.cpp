/*
 * Tests the VB-style conversions cLng, cInt, cCur, cStr and cBool on texts with a comma as decimal
 * separator and a dot grouping thousands, and the Moeda type counted in ten-thousandths. A
 * conversion that cannot be done throws Falha, whose number and description the tests compare.
 */
#include "core/vb/ConversoesVB.h"
#include "core/platform/Falha.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace conversao;

TEST(Moeda, FormatoComDuasCasas) {
  const struct {
    std::int64_t decimosDeMilesimo;
    const char* texto;
  } casos[] = {
      {0, "0,00"},  {600000, "60,00"}, {12345000, "1234,50"}, {125, "0,01"},     {124, "0,01"},
      {50, "0,01"}, {49, "0,00"},      {-12345, "-1,23"},     {-12350, "-1,24"}, {-49, "0,00"},
  };
  // Two decimals, halves rounded away from zero: 125 (0.0125) and 50 (0.005) give 0,01 while 49
  // gives 0,00; -12350 gives -1,24 and -49 prints 0,00 with no sign.
  for (const auto& c : casos)
    EXPECT_EQ(Moeda::deDecimosDeMilesimo(c.decimosDeMilesimo).formatado(), c.texto)
        << c.decimosDeMilesimo;
}

TEST(ConversoesVB, TextosComoOSistemaLe) {
  const struct {
    QVariant valor;
    std::optional<long> falha;  // number of the failure, when it fails
    std::int32_t lng;
  } casos[] = {
      {" 12 ", {}, 12},    {"0000000012", {}, 12}, {"2,5", {}, 2},   {"3,5", {}, 4},
      {"1.234", {}, 1234}, {"-7", {}, -7},         {"12abc", 13, 0}, {"", 13, 0},
      {QVariant(), 94, 0}, {"3000000000", 6, 0},   {true, {}, -1},   {4.5, {}, 4},
  };
  // Halves round to even (2,5 to 2, 3,5 to 4, 4.5 to 4) and true gives -1; the failures expected
  // are 13 for text that is no number, 94 for a null QVariant and 6 for a value beyond 32 bits.
  for (const auto& c : casos) {
    try {
      EXPECT_EQ(cLng(c.valor), c.lng) << c.valor.toString().toStdString();
      EXPECT_FALSE(c.falha) << c.valor.toString().toStdString();
    } catch (const Falha& falha) {
      EXPECT_EQ(std::optional<long>(falha.numero()), c.falha) << c.valor.toString().toStdString();
    }
  }
  EXPECT_THROW(cInt("40000"), Falha);
  // The dot groups thousands and the comma marks decimals, so 1.234,5678 is 12345678
  // ten-thousandths.
  EXPECT_EQ(cCur("1.234,5678"), Moeda::deDecimosDeMilesimo(12345678));
  EXPECT_EQ(cCur("0,00005"), Moeda()) << "half to even at four decimals";
  EXPECT_EQ(cStr(2.5), "2,5");
  EXPECT_TRUE(cBool(" True "));
  EXPECT_FALSE(cBool("0"));
}

TEST(ConversoesVB, TextoQueNaoENumeroFalhaComOTextoDoSistema) {
  const struct {
    const char* nome;
    std::function<void()> converter;
  } casos[] = {
      {"CLng", [] { cLng("12abc"); }},
      {"CInt", [] { cInt(" "); }},
      {"CCur", [] { cCur("abc"); }},
      {"CBool", [] { cBool("talvez"); }},
  };
  // Every converter given unreadable text must throw, each with number 13 and the same
  // description.
  for (const auto& c : casos) {
    try {
      c.converter();
      ADD_FAILURE() << c.nome << " converted";
    } catch (const Falha& falha) {
      EXPECT_EQ(falha.numero(), 13) << c.nome;
      EXPECT_EQ(falha.descricao(), "Tipos incompatíveis") << c.nome;
    }
  }
}
