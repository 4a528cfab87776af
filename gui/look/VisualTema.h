#pragma once

#include <cstdint>

// The look of a theme on every window of the program: the palette and the style sheet of its
// style file, read from the theme's library in Dlls/ (or from the program itself for the plain
// looks), over the Fusion style.
namespace visual {

// The program's style, under every theme: installed once, at the start.
void pInstalarEstiloPrograma();

// Gives the program the look of the theme; false, with the look left as it was, when the
// library cannot be loaded or does not hold a sound style file of the theme.
bool fCarregarVisual(std::int32_t tema);

}  // namespace visual
