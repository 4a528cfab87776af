/*
 * Builds the themes popup from the available themes, with the current user's theme checked. A
 * choice updates UsuarioAtual.Tema, applies it through the installed Aparencia, reformats every
 * open window and saves the theme that ended up applied.
 */
#include "gui/look/MenuTemas.h"

#include "core/access/mod_Cust_Modulo.h"
#include "core/errors/mod_TratamentoErro.h"
#include "core/look/TemasVisuais.h"
#include "core/look/mod_Formulario_Menu.h"
#include "gui/look/Aparencia.h"
#include "gui/look/FormatarFormulario.h"

#include <QActionGroup>
#include <QMenu>
#include <QWidget>

namespace menu_temas {

void pMostrarMenuTemas(QWidget& origem, const QPoint& ponto) {
  QMenu menu(&origem);
  menu.setObjectName("MenuTemas");
  // Owned by the menu. Being exclusive, it keeps only one theme checked.
  auto* grupo = new QActionGroup(&menu);
  for (const auto& tema :
       mod_Formulario_Menu::fTemasDisponiveis(mod_Formulario_Menu::fBibliotecaLegivel)) {
    QAction* acao = menu.addAction(tema.nome);
    acao->setCheckable(true);
    acao->setChecked(tema.numero == UsuarioAtual.Tema);
    acao->setData(tema.numero);
    grupo->addAction(acao);
  }
  // exec blocks until the menu closes. Dismissing it returns null, and nothing changes.
  if (QAction* escolhida = menu.exec(origem.mapToGlobal(ponto)))
    pEscolherTema(escolhida->data().toInt());
}

void pEscolherTema(std::int32_t tema) {
  UsuarioAtual.Tema = tema;
  // It may replace UsuarioAtual.Tema with the fallback through the reference, so the windows and
  // the saved value follow the theme actually applied.
  aparencia().pAplicarTema(UsuarioAtual.Tema);
  formatacao::pFormatarJanelasAbertas();
  // The save runs last, under mod_TratamentoErro::tratado, after the look has already changed.
  mod_TratamentoErro::tratado("mod_Formulario_Menu.pEscolherTema",
                              [] { mod_Formulario_Menu::pGravarTemaUsuario(UsuarioAtual.Tema); });
}

}  // namespace menu_temas
