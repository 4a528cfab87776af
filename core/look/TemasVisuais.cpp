/*
 * Holds the theme table and the rules drawn from it. fTema finds a number's row, and
 * fTemaAplicavel swaps a theme whose library cannot be opened for the library-free one. The other
 * functions turn a theme number into the odd-row colour, the window background, the control
 * appearance values and the list shown in the menu. pAplicarRegrasTema joins the fallback to the
 * global CorLinhaImpar, which fCorLinhaImparHtml writes back out for HTML.
 */
#include "core/look/TemasVisuais.h"

#include "core/access/mod_Cust_Modulo.h"

#include <QFile>

#include <iterator>
#include <utility>

namespace mod_Formulario_Menu {
namespace {

constexpr std::uint32_t Azulado = 16575196;  // &HFCEADC
constexpr std::uint32_t Cinza = 15658218;    // &HEEECEA
constexpr std::uint32_t Escuro = 15066597;   // &HE5E5E5

// fTema returns the first row with a matching number and the last row for anything else, so the
// fallback row has to stay at the end.
constexpr Tema Temas[] = {
    {2890, "Dlls/Office2007.dll", "Office2007Blue.ini", 6, false, Azulado},
    {2891, "Dlls/Office2007.dll", "Office2007Silver.ini", 6, false, Cinza},
    {2892, "Dlls/Office2007.dll", "Office2007Black.ini", 6, false, Escuro},
    {2893, "Dlls/Office2007.dll", "Office2007Aqua.ini", 6, false, Cinza},
    {2895, "Dlls/Office2010.dll", "Office2010Blue.ini", 6, true, Azulado},
    {2896, "Dlls/Office2010.dll", "Office2010Silver.ini", 6, true, Cinza},
    {2897, "Dlls/Office2010.dll", "Office2010Black.ini", 6, true, Escuro},
    {2899, "Dlls/Office2013.dll", "Office2013White.ini", 12, true, Cinza},
    {2900, nullptr, nullptr, 3, true, Azulado},
    {2901, nullptr, nullptr, 0, true, Azulado},
    {2902, nullptr, nullptr, 1, true, Azulado},
    {2903, nullptr, nullptr, 2, true, Azulado},
    {0, nullptr, nullptr, 2, false, Azulado},  // any other number
};

// Only the numbers listed here are offered by fTemasDisponiveis; their libraries come from Temas.
constexpr std::pair<std::int32_t, const char*> NomesTemas[] = {
    {2890, "Azul (2007)"},     {2891, "Prata (2007)"},  {2892, "Preto (2007)"},
    {2893, "Aqua (2007)"},     {2895, "Azul (2010)"},   {2896, "Prata (2010)"},
    {2897, "Preto (2010)"},    {2899, "Branco (2013)"}, {2900, "Sistema"},
    {2901, "Clássico (2000)"}, {2902, "Simples (XP)"},  {2903, "Azul simples (2003)"},
};

}  // namespace

void pPadroesFonteInterface() {
  // Fills only what is still empty, so a font chosen earlier is kept.
  if (FonteInterface.isEmpty()) FonteInterface = "Segoe UI";
  if (TamanhoFonteInterface == 0) TamanhoFonteInterface = 8;
}

const Tema& fTema(std::int32_t numero) {
  for (const Tema& tema : Temas)
    if (tema.numero == numero) return tema;
  return Temas[std::size(Temas) - 1];
}

std::int32_t fTemaAplicavel(std::int32_t tema,
                            const std::function<bool(const QString& biblioteca)>& legivel) {
  if (tema == 0) tema = legivel(fTema(TemaBranco).biblioteca) ? TemaBranco : TemaSemBiblioteca;
  const char* biblioteca = fTema(tema).biblioteca;
  // A theme with a null library, including any unknown number through the fallback row, is
  // returned unchanged.
  if (biblioteca && !legivel(biblioteca)) return TemaSemBiblioteca;
  return tema;
}

bool fBibliotecaLegivel(const QString& biblioteca) {
  QFile arquivo(biblioteca);
  // Only whether the file opens is tested; QFile closes it when it goes out of scope.
  return arquivo.open(QIODevice::ReadOnly);
}

void pAplicarRegrasTema(std::int32_t& vTema) {
  vTema = fTemaAplicavel(vTema, fBibliotecaLegivel);
  // The colour is taken from UsuarioAtual.Tema, not from vTema; the two agree only when vTema is
  // the user's theme.
  pDefinirCorLinhaImpar();
}

void pDefinirCorLinhaImpar() { CorLinhaImpar = fTema(UsuarioAtual.Tema).corLinhaImpar; }

std::uint32_t fCorFundoTema(std::int32_t tema) {
  return tema == TemaBranco ? CorBranca : CorFaceBotao;
}

AparenciaControles fAparenciaControles(std::int32_t tema) {
  // The two ranges leave out 2894 and 2898, which fall to the default case.
  if ((tema >= 2890 && tema <= 2893) || (tema >= 2895 && tema <= 2897)) return {6, 12, -1};
  switch (tema) {
    case TemaBranco: return {12, 14, 2048};
    case 2902: return {4, 0, 1};
    case 2903: return {5, 0, -1};
    default: return {1, 0, 1};
  }
}

QList<TemaDisponivel> fTemasDisponiveis(
    const std::function<bool(const QString& biblioteca)>& legivel) {
  QList<TemaDisponivel> temas;
  for (const auto& [numero, nome] : NomesTemas) {
    const char* biblioteca = fTema(numero).biblioteca;
    // Plain looks are always offered; a theme with a library only when legivel accepts it.
    if (!biblioteca || legivel(biblioteca)) temas.append({numero, QString::fromUtf8(nome)});
  }
  return temas;
}

QString fCorLinhaImparHtml() {
  // Six digits always, so that a colour with little blue still gives a valid HTML colour.
  const QString hexa = QString("%1").arg(CorLinhaImpar & 0xFFFFFF, 6, 16, QChar('0')).toUpper();
  // The first and last pairs change places: blue-green-red becomes red-green-blue.
  return hexa.right(2) + hexa.mid(2, 2) + hexa.left(2);
}

}  // namespace mod_Formulario_Menu
