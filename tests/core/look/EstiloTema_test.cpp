#include "core/look/EstiloTema.h"

#include <QColor>

#include <gtest/gtest.h>

// Style files of the theme libraries: the palette and the style sheet they give, and the
// damaged ones, which give nothing so that the plain look is used instead.
namespace {

using mod_Formulario_Menu::fLerEstiloTema;

const QString Modelo = "QToolBar { background: @BarraInicio@; color: @BarraTexto@; }";

QPalette base() {
  QPalette paleta;
  paleta.setColor(QPalette::Window, QColor("#efefef"));
  paleta.setColor(QPalette::Base, QColor("#ffffff"));
  paleta.setColor(QPalette::Text, QColor("#000000"));
  return paleta;
}

TEST(EstiloTema, PaletaEFolhaDoArquivo) {
  const auto tema = fLerEstiloTema(
      "; blue\n[Paleta]\nWindowText=#15428b\nWindow=#d5e4f3\n\n[Folha]\n"
      "BarraInicio=#E3EFFF\nBarraTexto = #15428b\n",
      Modelo, base());
  ASSERT_TRUE(tema);
  EXPECT_EQ(tema->folha, "QToolBar { background: #e3efff; color: #15428b; }");
  EXPECT_EQ(tema->paleta.color(QPalette::Active, QPalette::Window), QColor("#d5e4f3"));
  EXPECT_EQ(tema->paleta.color(QPalette::Disabled, QPalette::Window), QColor("#d5e4f3"));
  EXPECT_EQ(tema->paleta.color(QPalette::Active, QPalette::WindowText), QColor("#15428b"));
  EXPECT_EQ(tema->paleta.color(QPalette::Inactive, QPalette::WindowText), QColor("#15428b"));
  // Halfway between the text (#15428b) and the window given after it (#d5e4f3).
  EXPECT_EQ(tema->paleta.color(QPalette::Disabled, QPalette::WindowText), QColor("#7593bf"));
  // Roles the file leaves alone keep the base's colours.
  EXPECT_EQ(tema->paleta.color(QPalette::Base), QColor("#ffffff"));
}

TEST(EstiloTema, SemFolhaFicaODesenhoDoEstilo) {
  const auto tema = fLerEstiloTema("; the style's own look\n", Modelo, base());
  ASSERT_TRUE(tema);
  EXPECT_TRUE(tema->folha.isEmpty());
  EXPECT_EQ(tema->paleta.color(QPalette::Window), QColor("#efefef"));
}

TEST(EstiloTema, ArquivoDanificadoNaoDaNada) {
  const char* casos[] = {
      "[Paleta]\nWindow #d5e4f3\n",           // not name=value
      "[Paleta]\nJanela=#d5e4f3\n",           // no such role
      "[Paleta]\nNColorRoles=#d5e4f3\n",      // not a role
      "[Paleta]\nWindow=azulado\n",           // not a colour
      "[Folha]\nBarraInicio=#e3efff\n",       // BarraTexto missing
      "[Outra]\nWindow=#d5e4f3\n",            // unknown section
      "Window=#d5e4f3\n",                     // outside any section
      "\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR",  // not a text at all
  };
  for (const char* caso : casos)
    EXPECT_FALSE(fLerEstiloTema(QByteArray(caso, static_cast<int>(qstrlen(caso))), Modelo, base()))
        << caso;
}

}  // namespace
