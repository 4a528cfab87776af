#pragma once

#include <QString>

#include <cstdint>

namespace mod_Formulario_Menu {

// vPadrao of fTemaUsuario.
inline constexpr bool ComTemaPadrao = true;
inline constexpr bool SemTemaPadrao = false;

// The user's theme number: TemaZenfa of the employee's row in BaseZenfa, 0 when there is
// no row or the field is empty, or 2892 then when vPadrao asks for the default. Database
// failures reach the caller.
std::int32_t fTemaUsuario(const QString& vCodigo, bool vPadrao);

// Keeps the theme the current user chose in TemaZenfa of the user's row; the master user has
// no row, so the choice lasts for the run. Database failures reach the caller.
void pGravarTemaUsuario(std::int32_t vTema);

}  // namespace mod_Formulario_Menu
