#pragma once

#include "core/platform/Falha.h"

// The runtime failures that file operations and conversions raise, with their usual numbers and
// texts.
namespace erros {

inline constexpr long ChamadaInvalida = 5;
inline constexpr long Estouro = 6;
inline constexpr long TipoIncompativel = 13;
inline constexpr long ErroInterno = 51;
inline constexpr long ArquivoNaoEncontrado = 53;
inline constexpr long ArquivoJaExiste = 58;
inline constexpr long DiscoCheio = 61;
inline constexpr long PermissaoNegada = 70;
inline constexpr long RenomearEntreUnidades = 74;
inline constexpr long AcessoCaminhoArquivo = 75;
inline constexpr long CaminhoNaoEncontrado = 76;
inline constexpr long UsoInvalidoDeNulo = 94;
inline constexpr long ErroDeImpressora = 482;

// The failure for a number above, with its standard description.
Falha falha(long numero);

// The failure an operating-system error code (errno) stands for; `caminho` tells a missing
// file from a missing folder.
Falha falhaDoSistema(int codigo, const QString& caminho);

}  // namespace erros
