/*
 * Tests the shared toolbar routines and the icons they use. pCriarBarraPadrao builds the bar,
 * pAdicionarBotao adds buttons with an id, a caption, a tip, an enabled state and a separator
 * flag, and pMarcarBotao checks the buttons one after another. The image manager must give drawn
 * icons for the ids these windows use.
 */
#include "gui/look/BarraPadrao.h"
#include "gui/look/frm_Deposito_Menu.h"

#include <QAction>
#include <QToolBar>
#include <QWidget>

#include <gtest/gtest.h>

// The toolbar routines every window with a toolbar uses, and the icons they take.
namespace {

// Writes each action as "id caption / tip on|off" plus " checked" when it is checked, or as "|"
// for a separator; for example, "77 E&xportar / Exportar Dados da Consulta off".
QStringList descrever(const QToolBar& barra) {
  QStringList botoes;
  for (const QAction* acao : barra.actions())
    botoes << (acao->isSeparator() ? QString("|")
                                   : QString("%1 %2 / %3 %4%5")
                                         .arg(acao->data().toInt())
                                         .arg(acao->text(), acao->toolTip())
                                         .arg(acao->isEnabled() ? "on" : "off")
                                         .arg(acao->isChecked() ? " checked" : ""));
  return botoes;
}

TEST(BarraPadrao, BotoesComIdDicaEGrupos) {
  QWidget janela;
  QToolBar* barra = pCriarBarraPadrao(janela, true);
  EXPECT_EQ(barra->windowTitle(), "Standard");
  EXPECT_EQ(barra->objectName(), "CommandBars");
  EXPECT_EQ(barra->iconSize(), QSize(16, 16));
  pAdicionarBotao(*barra, 74, "&Imprimir", "Imprimir Consulta", true, true);
  pAdicionarBotao(*barra, 77, "E&xportar", "Exportar Dados da Consulta", false, false);
  pAdicionarBotao(*barra, 78, "Fil&trar Seleção", "Filtrar Consulta", true, true);
  // A separator stands only before 78. Button 74 also passed true as its last argument but gets
  // none, because it is the first button.
  EXPECT_EQ(descrever(*barra), QStringList({"74 &Imprimir / Imprimir Consulta on",
                                            "77 E&xportar / Exportar Dados da Consulta off", "|",
                                            "78 Fil&trar Seleção / Filtrar Consulta on"}));
  EXPECT_FALSE(barra->actions()[0]->icon().isNull());
}

TEST(BarraPadrao, MarcarAvancaUmBotao) {
  QWidget janela;
  QToolBar* barra = pCriarBarraPadrao(janela, true);
  pAdicionarBotao(*barra, 84, "  &Excel  ", "Exporta para Excel", true, false);
  pAdicionarBotao(*barra, 83, "  &Html  ", "Exporta para Html", true, true);
  int contador = 0;
  // The counter moves one step per call and picks the button to check; actions[1] is the separator
  // before 83, so the buttons sit at actions[0] and actions[2].
  pMarcarBotao(*barra, contador);
  EXPECT_EQ(contador, 1);
  EXPECT_TRUE(barra->actions()[0]->isChecked());
  EXPECT_FALSE(barra->actions()[2]->isChecked());
  pMarcarBotao(*barra, contador);
  EXPECT_FALSE(barra->actions()[0]->isChecked());
  EXPECT_TRUE(barra->actions()[2]->isChecked());
  // Past the last button none stays checked.
  pMarcarBotao(*barra, contador);
  EXPECT_EQ(contador, 3);
  EXPECT_FALSE(barra->actions()[0]->isChecked());
  EXPECT_FALSE(barra->actions()[2]->isChecked());
}

TEST(GerenciadorImagens, IconesDosIdsUsados) {
  const GerenciadorImagens& imagens = frm_Deposito_Menu::instancia().ImageManager;
  for (const int id : {74, 77, 78, 79, 83, 84}) {
    const QIcon icone = imagens.Icons(id);
    ASSERT_FALSE(icone.isNull()) << id;
    // Each icon must come in 16 and 32 pixel sizes, and the 16 pixel one must have more than 30 of
    // its 256 pixels painted.
    EXPECT_EQ(icone.availableSizes(), QList<QSize>({QSize(16, 16), QSize(32, 32)})) << id;
    // Drawn, not blank.
    const QImage imagem = icone.pixmap(16, 16).toImage();
    int pintados = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) pintados += qAlpha(imagem.pixel(x, y)) > 0 ? 1 : 0;
    EXPECT_GT(pintados, 30) << id;
  }
  // Id 1 has no icon, so an id that is not there gives a null icon.
  EXPECT_TRUE(imagens.Icons(1).isNull());
  // Reading the image manager through instancia() must not show the menu window.
  EXPECT_FALSE(frm_Deposito_Menu::instancia().isVisible());
}

}  // namespace
