/*
 * Checks the theme table, which gives each number a library, a style file, control values, a
 * ribbon flag and an odd-row colour. It also checks how a theme whose library is absent falls
 * back, and which themes the user may pick. Most tests pass library presence in as a predicate,
 * while the fixture test creates empty files under Dlls in the test folder instead. Tests that
 * change globals (CorLinhaImpar, UsuarioAtual, the interface font) put them back at the end.
 */
#include "core/look/TemasVisuais.h"
#include "core/access/mod_Cust_Modulo.h"
#include "tests/support/PlataformaRoteirizada.h"

#include <QDir>
#include <QFile>

#include <QSet>

#include <gtest/gtest.h>

// The theme table and its rules: which theme applies when a library is missing, what the
// controls and grids take from each theme.
namespace {

using namespace mod_Formulario_Menu;

TEST(TemasVisuais, TabelaPorNumero) {
  const struct {
    std::int32_t numero;
    const char* biblioteca;
    const char* estilo;
    int valorVisual;
    bool ribbon;
    std::uint32_t cor;
  } casos[] = {
      {2890, "Dlls/Office2007.dll", "Office2007Blue.ini", 6, false, 0xFCEADC},
      {2892, "Dlls/Office2007.dll", "Office2007Black.ini", 6, false, 0xE5E5E5},
      {2893, "Dlls/Office2007.dll", "Office2007Aqua.ini", 6, false, 0xEEECEA},
      {2897, "Dlls/Office2010.dll", "Office2010Black.ini", 6, true, 0xE5E5E5},
      {2899, "Dlls/Office2013.dll", "Office2013White.ini", 12, true, 0xEEECEA},
      {2900, nullptr, nullptr, 3, true, 0xFCEADC},
      {2903, nullptr, nullptr, 2, true, 0xFCEADC},
      {2894, nullptr, nullptr, 2, false, 0xFCEADC},
      {7, nullptr, nullptr, 2, false, 0xFCEADC},
  };
  // The number 7 gets the same values as 2894: no library or style, valorVisual 2, no ribbon and
  // 0xFCEADC.
  for (const auto& caso : casos) {
    const Tema& tema = fTema(caso.numero);
    EXPECT_STREQ(tema.biblioteca, caso.biblioteca) << caso.numero;
    EXPECT_STREQ(tema.estilo, caso.estilo) << caso.numero;
    EXPECT_EQ(tema.valorVisual, caso.valorVisual) << caso.numero;
    EXPECT_EQ(tema.ribbon, caso.ribbon) << caso.numero;
    EXPECT_EQ(tema.corLinhaImpar, caso.cor) << caso.numero;
  }
}

TEST(TemasVisuais, BibliotecaAusenteCaiNoTemaSemBiblioteca) {
  const struct {
    std::int32_t pedido;
    QSet<QString> presentes;
    std::int32_t aplicado;
  } casos[] = {
      {0, {"Dlls/Office2013.dll"}, 2899},
      {0, {}, 2902},
      {2897, {"Dlls/Office2010.dll"}, 2897},
      {2897, {"Dlls/Office2007.dll"}, 2902},
      {2890, {}, 2902},
      {2901, {}, 2901},
      {1234, {}, 1234},
  };
  // The lambda stands in for the file check. A theme whose library is absent becomes 2902, and 0
  // picks 2899 when Office2013 is present and 2902 otherwise. Numbers that need no library, even
  // unknown ones such as 1234, are kept.
  for (const auto& caso : casos)
    EXPECT_EQ(fTemaAplicavel(caso.pedido,
                             [&caso](const QString& b) { return caso.presentes.contains(b); }),
              caso.aplicado)
        << caso.pedido;
}

TEST(TemasVisuais, AparenciaDosControles) {
  const struct {
    std::int32_t tema;
    int controle, abaAparencia, abaCor;
  } casos[] = {{2890, 6, 12, -1}, {2897, 6, 12, -1}, {2899, 12, 14, 2048}, {2902, 4, 0, 1},
               {2903, 5, 0, -1},  {2894, 1, 0, 1},   {2900, 1, 0, 1}};
  for (const auto& caso : casos) {
    // Of these themes, only 2899 gets abaAparencia 14 and abaCor 2048.
    const AparenciaControles a = fAparenciaControles(caso.tema);
    EXPECT_EQ(a.controle, caso.controle) << caso.tema;
    EXPECT_EQ(a.abaAparencia, caso.abaAparencia) << caso.tema;
    EXPECT_EQ(a.abaCor, caso.abaCor) << caso.tema;
  }
}

TEST(TemasVisuais, CorLinhaImparEmHtml) {
  const struct {
    std::uint32_t cor;
    const char* html;
  } casos[] = {{0xFCEADC, "DCEAFC"},
               {0xE5E5E5, "E5E5E5"},
               {0x00FF00, "00FF00"},
               {0x0000FF, "FF0000"},
               {0x123456, "563412"}};
  // The HTML form reverses the byte order: 0x123456 gives 563412 and 0x0000FF gives FF0000. The
  // global is saved here and restored after the loop.
  const std::uint32_t antes = CorLinhaImpar;
  for (const auto& caso : casos) {
    CorLinhaImpar = caso.cor;
    EXPECT_EQ(fCorLinhaImparHtml(), caso.html);
  }
  CorLinhaImpar = antes;
}

// The libraries are looked for in the program folder, the test's current directory.
TEST_F(TesteComPlataforma, AplicarTemaProcuraABibliotecaNaPastaDoPrograma) {
  const std::uint32_t cor = CorLinhaImpar;
  UsuarioAtual.Tema = 0;
  // The number is rewritten in place: with no Dlls folder, 0 becomes 2902 and the odd-row colour
  // becomes 0xFCEADC.
  pAplicarRegrasTema(UsuarioAtual.Tema);
  EXPECT_EQ(UsuarioAtual.Tema, 2902);
  EXPECT_EQ(CorLinhaImpar, 0xFCEADCu);

  QDir().mkpath(caminho("Dlls"));
  for (const char* nome : {"Dlls/Office2013.dll", "Dlls/Office2010.dll"}) {
    // Empty files are enough for these themes to be accepted.
    QFile biblioteca(caminho(nome));
    ASSERT_TRUE(biblioteca.open(QIODevice::WriteOnly));
  }
  UsuarioAtual.Tema = 0;
  pAplicarRegrasTema(UsuarioAtual.Tema);
  EXPECT_EQ(UsuarioAtual.Tema, 2899);
  EXPECT_EQ(CorLinhaImpar, 0xEEECEAu);
  UsuarioAtual.Tema = 2897;
  pAplicarRegrasTema(UsuarioAtual.Tema);
  EXPECT_EQ(UsuarioAtual.Tema, 2897);
  EXPECT_EQ(CorLinhaImpar, 0xE5E5E5u);
  // Office2007.dll is not there.
  UsuarioAtual.Tema = 2890;
  pAplicarRegrasTema(UsuarioAtual.Tema);
  EXPECT_EQ(UsuarioAtual.Tema, 2902);
  EXPECT_EQ(CorLinhaImpar, 0xFCEADCu);
  // Resets the user and restores the colour so later tests start from the defaults.
  UsuarioAtual = {};
  CorLinhaImpar = cor;
}

TEST(TemasVisuais, FonteDaInterfacePadrao) {
  FonteInterface.clear();
  TamanhoFonteInterface = 0;
  // Fills in only unset values: an empty name becomes Segoe UI and a size of 0 becomes 8, while
  // values already set stay.
  pPadroesFonteInterface();
  EXPECT_EQ(FonteInterface, "Segoe UI");
  EXPECT_EQ(TamanhoFonteInterface, 8);
  FonteInterface = "Carlito";
  TamanhoFonteInterface = 9;
  pPadroesFonteInterface();
  EXPECT_EQ(FonteInterface, "Carlito");
  EXPECT_EQ(TamanhoFonteInterface, 9);
  FonteInterface.clear();
  TamanhoFonteInterface = 0;
}

}  // namespace

namespace {

TEST(TemasVisuais, TemasQueSePodeEscolher) {
  // Builds "number name" entries joined by ", " from the themes offered for a given set of present
  // libraries.
  const auto nomes = [](const QSet<QString>& presentes) {
    QStringList lista;
    for (const auto& tema :
         fTemasDisponiveis([&](const QString& b) { return presentes.contains(b); }))
      lista << QString::number(tema.numero) + " " + tema.nome;
    return lista.join(", ");
  };
  // Without any library only 2900 to 2903 are offered, in number order; library themes come before
  // them.
  EXPECT_EQ(nomes({}),
            "2900 Sistema, 2901 Clássico (2000), 2902 Simples (XP), 2903 Azul simples (2003)");
  EXPECT_EQ(nomes({"Dlls/Office2010.dll", "Dlls/Office2013.dll"}),
            "2895 Azul (2010), 2896 Prata (2010), 2897 Preto (2010), 2899 Branco (2013), "
            "2900 Sistema, 2901 Clássico (2000), 2902 Simples (XP), 2903 Azul simples (2003)");
  EXPECT_TRUE(nomes({"Dlls/Office2007.dll"})
                  .startsWith("2890 Azul (2007), 2891 Prata (2007), 2892 Preto (2007), "
                              "2893 Aqua (2007), 2900 Sistema"));
}

TEST(TemasVisuais, FundoDoTema) {
  // Among these numbers only 2899 has a white background, and the rest share 0x8000000F.
  EXPECT_EQ(fCorFundoTema(2899), 0xFFFFFFu);
  for (const std::int32_t tema : {0, 2890, 2897, 2902, 2903})
    EXPECT_EQ(fCorFundoTema(tema), 0x8000000Fu) << tema;
}

}  // namespace
