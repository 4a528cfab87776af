/*
 * Translates the program's colour numbers into Qt colours and gives them to controls. The number
 * given is stored in a dynamic property so fCorFundo can return it later. A control that declares
 * its own BackColor property is handled only through that property. Any other control is coloured
 * through its palette, where a field gets the Base role and everything else the Window role.
 */
#include "gui/look/CorFundo.h"

#include "core/look/TemasVisuais.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

namespace corfundo {
namespace {

// Input fields are the controls that paint their own Base background. Everything else is treated
// as a surface painted with the Window role.
bool eCampo(const QWidget& controle) {
  return qobject_cast<const QLineEdit*>(&controle) || qobject_cast<const QComboBox*>(&controle) ||
         qobject_cast<const QTextEdit*>(&controle) ||
         qobject_cast<const QPlainTextEdit*>(&controle) ||
         qobject_cast<const QAbstractSpinBox*>(&controle) ||
         qobject_cast<const QAbstractItemView*>(&controle);
}

QPalette::ColorRole papelDoFundo(const QWidget& controle) {
  return eCampo(controle) ? QPalette::Base : QPalette::Window;
}

}  // namespace

QColor fCorQt(std::uint32_t cor) {
  using namespace mod_Formulario_Menu;
  const QPalette paleta = QApplication::palette();
  // Only these three system colours come from the application palette. Any other value is read as
  // &HBBGGRR.
  switch (cor) {
    case CorFaceBotao: return paleta.color(QPalette::Button);
    case CorSombraBotao: return paleta.color(QPalette::Dark);
    case CorTextoCinza: return paleta.color(QPalette::Disabled, QPalette::WindowText);
    default: break;
  }
  // The low byte is red, the next green and the third blue; the top byte is dropped. For example,
  // 0xC0FFFF gives red 255, green 255 and blue 192.
  return QColor(cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF);
}

std::uint32_t fCorFundo(const QWidget& controle) {
  // Lookup order: the control's own BackColor, then the colour stored under Propriedade, then the
  // kind's default.
  const QVariant propria = controle.property("BackColor");
  if (propria.isValid()) return propria.toUInt();
  const QVariant dada = controle.property(Propriedade);
  if (dada.isValid()) return dada.toUInt();
  return eCampo(controle) ? mod_Formulario_Menu::CorBranca : mod_Formulario_Menu::CorFaceBotao;
}

void pDefinirCorFundo(QWidget& controle, std::uint32_t cor) {
  // Such controls get only the property: their palette is left alone and Propriedade is not
  // written.
  if (controle.property("BackColor").isValid()) {
    controle.setProperty("BackColor", QVariant::fromValue(cor));
    return;
  }
  controle.setProperty(Propriedade, QVariant::fromValue(cor));
  QPalette paleta = controle.palette();
  const QColor qt = fCorQt(cor);
  paleta.setColor(papelDoFundo(controle), qt);
  // A closed list box is drawn as a button.
  if (qobject_cast<const QComboBox*>(&controle)) paleta.setColor(QPalette::Button, qt);
  controle.setPalette(paleta);
  // Fields already paint Base themselves. Other widgets draw the Window colour only when they fill
  // their background automatically.
  if (!eCampo(controle)) controle.setAutoFillBackground(true);
}

}  // namespace corfundo
