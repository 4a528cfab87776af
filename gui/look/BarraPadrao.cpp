/*
 * Builds a window's toolbar and its buttons. Each button keeps its numeric id as the action's data
 * and takes its icon from the image manager of frm_Deposito_Menu. pMarcarBotao turns the buttons
 * into a run where one is checked at a time, picked by a counter.
 */
#include "gui/look/BarraPadrao.h"

#include "core/look/TemasVisuais.h"
#include "core/platform/EstadoPrograma.h"
#include "gui/look/frm_Deposito_Menu.h"

#include <QAction>
#include <QToolBar>

QToolBar* pCriarBarraPadrao(QWidget& janela, bool vBarra) {
  auto* barra = new QToolBar("Standard", &janela);
  barra->setObjectName("CommandBars");
  barra->setMovable(false);
  barra->setFloatable(false);
  barra->setVisible(vBarra);
  barra->setIconSize(QSize(16, 16));
  barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // The interface font is applied only once a database is open; pPadroesFonteInterface refreshes
  // FonteInterface and TamanhoFonteInterface before they are read.
  if (BancoAberto) {
    mod_Formulario_Menu::pPadroesFonteInterface();
    barra->setFont(
        QFont(mod_Formulario_Menu::FonteInterface, mod_Formulario_Menu::TamanhoFonteInterface));
  }
  return barra;
}

void pAdicionarBotao(QToolBar& barra, int id, const QString& caption, const QString& dica,
                     bool vHabilitado, bool vGrupo) {
  // A separator only goes between groups: a group that starts an empty bar adds none.
  if (vGrupo && !barra.actions().isEmpty()) barra.addSeparator();
  QAction* acao = barra.addAction(frm_Deposito_Menu::instancia().ImageManager.Icons(id), caption);
  acao->setData(id);
  acao->setToolTip(dica);
  acao->setEnabled(vHabilitado);
  // The bar's buttons do not take its font by themselves.
  if (QWidget* botao = barra.widgetForAction(acao)) botao->setFont(barra.font());
}

// Separators are not counted. For example, with buttons A | B C and contador 1, the counter
// becomes 2 and B is checked. Once the counter passes the number of buttons, every button is
// unchecked.
void pMarcarBotao(QToolBar& barra, int& contador) {
  ++contador;
  int posicao = 0;
  for (QAction* acao : barra.actions()) {
    if (acao->isSeparator()) continue;
    ++posicao;
    acao->setCheckable(true);
    acao->setChecked(posicao == contador);
  }
}
