/*
 * Watches a single control and paints it with the CorEditado colour when the user changes it. The
 * signal that counts depends on the control's kind, and a ControleChange control clears the marks
 * of the whole window instead. A field that shows button face as its background is not marked by
 * edits, and a clear leaves it alone.
 */
#include "gui/look/Objetos_Controle.h"

#include "core/access/mod_Cust_Modulo.h"
#include "core/look/TemasVisuais.h"
#include "gui/controls/AtualizaCombo.h"
#include "gui/controls/ComboCheckUN.h"
#include "gui/controls/ControleChange.h"
#include "gui/look/CorFundo.h"
#include "gui/look/FormatarFormulario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

using namespace mod_Formulario_Menu;

// The kinds of field that a clear turns back to white.
bool fCampoMarcavel(const QWidget& controle) {
  return qobject_cast<const QLineEdit*>(&controle) || qobject_cast<const QTextEdit*>(&controle) ||
         qobject_cast<const QPlainTextEdit*>(&controle) ||
         qobject_cast<const QComboBox*>(&controle) ||
         qobject_cast<const ComboCheckUN*>(&controle) ||
         qobject_cast<const AtualizaCombo*>(&controle);
}

}  // namespace

// Its QObject parent is the control, so the watcher is deleted with it and controle_ stays valid
// for the watcher's lifetime.
Objetos_Controle::Objetos_Controle(QWidget& controle) : QObject(&controle), controle_(controle) {}

// Only the first branch that matches connects, so a control matching several casts is watched as
// the earlier kind.
void Objetos_Controle::Inicializar() {
  QWidget* c = &controle_;
  if (auto* texto = qobject_cast<QLineEdit*>(c)) {
    // textEdited fires only for the user's typing. The text-edit signals below fire on any change.
    connect(texto, &QLineEdit::textEdited, this, [this] { pMarcar(false); });
  } else if (auto* texto = qobject_cast<QTextEdit*>(c)) {
    connect(texto, &QTextEdit::textChanged, this, [this] { pMarcar(false); });
  } else if (auto* texto = qobject_cast<QPlainTextEdit*>(c)) {
    connect(texto, &QPlainTextEdit::textChanged, this, [this] { pMarcar(false); });
  } else if (auto* lista = qobject_cast<QComboBox*>(c)) {
    connect(lista, &QComboBox::activated, this, [this] { pMarcar(false); });
    // An editable list is also marked while its text is typed.
    if (lista->isEditable())
      connect(lista, &QComboBox::editTextChanged, this, [this] { pMarcar(false); });
  } else if (auto* lista = qobject_cast<AtualizaCombo*>(c)) {
    connect(lista, &AtualizaCombo::Click, this, [this] { pMarcar(false); });
  } else if (auto* lista = qobject_cast<ComboCheckUN*>(c)) {
    connect(lista, &ComboCheckUN::Change, this, [this] { pMarcar(false); });
  } else if (auto* caixa = qobject_cast<QCheckBox*>(c)) {
    // Check boxes are marked on every click, whatever their background, since they never sit on
    // white.
    connect(caixa, &QCheckBox::clicked, this, [this] { pMarcar(true); });
  } else if (auto* troca = qobject_cast<ControleChange*>(c)) {
    connect(troca, &ControleChange::Change, this, [this] { pLimparMarcas(*controle_.window()); });
  }
}

void Objetos_Controle::pMarcar(bool sempre) {
  // Example: a field whose stored background is CorFaceBotao stays as it is when edited, unless
  // sempre is true.
  if (sempre || corfundo::fCorFundo(controle_) != CorFaceBotao)
    corfundo::pDefinirCorFundo(controle_, CorEditado);
}

void Objetos_Controle::pLimparMarcas(QWidget& janela) {
  // Check boxes go back to the theme background. Markable fields not on button face become white,
  // whether they were marked or not. Any other control is untouched.
  for (QWidget* controle : formatacao::fControles(janela)) {
    if (qobject_cast<QCheckBox*>(controle)) {
      corfundo::pDefinirCorFundo(*controle, fCorFundoTema(UsuarioAtual.Tema));
    } else if (fCampoMarcavel(*controle) && corfundo::fCorFundo(*controle) != CorFaceBotao) {
      corfundo::pDefinirCorFundo(*controle, CorBranca);
    }
  }
}
