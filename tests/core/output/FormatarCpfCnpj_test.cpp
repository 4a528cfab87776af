/*
 * Checks that the CPF or CNPJ layout is chosen by digit count: up to eleven digits are zero-padded
 * into a CPF, and more into a CNPJ, keeping the first fourteen. Empty or blank input gives empty
 * text.
 */
#include "core/output/FormatarCpfCnpj.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatarCpfCnpj, CpfOuCnpjPeloTamanho) {
  const struct {
    QVariant valor;
    const char* texto;
  } casos[] = {
      {QVariant(), ""},
      {QString("   "), ""},
      {123, "000.000.001-23"},
      {QString("12345678909"), "123.456.789-09"},
      {QString("12345678000195"), "12.345.678/0001-95"},
      {QString("123456780001950"), "12.345.678/0001-95"},
      {QString("123456789012"), "00.123.456/7890-12"},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(saida::FormatarCpfCnpj(caso.valor), caso.texto) << caso.texto;
}

}  // namespace
