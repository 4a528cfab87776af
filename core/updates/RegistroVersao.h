#pragma once

#include "core/platform/Versao.h"

// The version record of a component of ours: what a Windows library keeps in its version
// resource, here lines "Name=value" in the ELF section ".vavad_versao", with this build's
// version. A component's source writes VAVAD_REGISTRO_VERSAO("description", "product") once.
#define VAVAD_FABRICANTE "VAVAD"
#define VAVAD_REGISTRO_VERSAO(descricao, produto)                                                 \
  extern "C" __attribute__((used, section(".vavad_versao"))) const char vavad_registro_versao[] = \
      "CompanyName=" VAVAD_FABRICANTE                                                             \
      "\n"                                                                                        \
      "FileDescription=" descricao                                                                \
      "\n"                                                                                        \
      "ProductName=" produto                                                                      \
      "\n"                                                                                        \
      "ProductVersion=" VAVAD_VERSAO_TEXTO                                                        \
      "\n"                                                                                        \
      "FileVersion=" VAVAD_VERSAO_TEXTO "\n"
