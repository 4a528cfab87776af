#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

// The visual themes a user may have: each theme number names a resource library of Dlls/ and
// a style in it, the value that tells the command bars how to draw, whether a ribbon's frame
// is themed, and the background of a grid's odd rows.
namespace mod_Formulario_Menu {

// The background of odd grid rows, set with every theme (a Windows colour: &HBBGGRR).
inline std::uint32_t CorLinhaImpar = 16575196;
// The interface font; empty and 0 stand for "Segoe UI" 8.
inline QString FonteInterface;
inline std::int16_t TamanhoFonteInterface = 0;

// The interface font defaults, filled in where they are still empty.
void pPadroesFonteInterface();

struct Tema {
  std::int32_t numero;
  const char* biblioteca;  // relative to the program folder; null for the plain looks
  const char* estilo;      // the style in the library; null for the plain looks
  int valorVisual;
  bool ribbon;
  std::uint32_t corLinhaImpar;
};

// The row of the theme table for a number; a number without a row gets the last one.
const Tema& fTema(std::int32_t numero);

// The theme that applies: 0 becomes 2899 when its library can be read and 2902 otherwise; a
// theme whose library cannot be read becomes 2902.
std::int32_t fTemaAplicavel(std::int32_t tema,
                            const std::function<bool(const QString& biblioteca)>& legivel);

// A theme library can be opened for reading, relative to the program folder.
bool fBibliotecaLegivel(const QString& biblioteca);

// What applying a theme decides without any window: `vTema` becomes the theme that applies
// (fTemaAplicavel, the libraries looked for in the program folder, the current directory) and
// CorLinhaImpar follows the current user's theme.
void pAplicarRegrasTema(std::int32_t& vTema);

// CorLinhaImpar of the current user's theme.
void pDefinirCorLinhaImpar();

// The white theme paints windows white; every other, in the system's button face.
inline constexpr std::int32_t TemaBranco = 2899;
inline constexpr std::int32_t TemaSemBiblioteca = 2902;

// Colours as the program gives them: &HBBGGRR, or a system colour with the high bit set.
inline constexpr std::uint32_t CorBranca = 0xFFFFFF;
inline constexpr std::uint32_t CorFaceBotao = 0x8000000F;
inline constexpr std::uint32_t CorSombraBotao = 0x80000010;
inline constexpr std::uint32_t CorTextoCinza = 0x80000011;

// The theme background of windows and of many controls: white with the white theme, the
// system's button face with every other.
std::uint32_t fCorFundoTema(std::int32_t tema);

// What the controls of a window take from the theme.
struct AparenciaControles {
  int controle;
  int abaAparencia;
  int abaCor;
};
AparenciaControles fAparenciaControles(std::int32_t tema);

// The themes a user may choose, by the names the themes menu shows ("Azul (2007)" …): those
// with a library only when it can be read, the plain looks always.
struct TemaDisponivel {
  std::int32_t numero;
  QString nome;
};
QList<TemaDisponivel> fTemasDisponiveis(
    const std::function<bool(const QString& biblioteca)>& legivel);

// CorLinhaImpar as an HTML colour: &HFCEADC gives "DCEAFC".
QString fCorLinhaImparHtml();

}  // namespace mod_Formulario_Menu
