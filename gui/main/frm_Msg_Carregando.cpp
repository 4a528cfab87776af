/*
 * Builds the fixed-size "Carregando cadastros" dialog, with a standard icon and a line of text,
 * centred on the available area of its screen. It has a title bar but no close button.
 */
#include "gui/main/frm_Msg_Carregando.h"

#include "gui/controls/Controles.h"

#include <QLabel>
#include <QScreen>
#include <QStyle>

using controles::emPixels;
using controles::novo;

frm_Msg_Carregando::frm_Msg_Carregando(QWidget* dono)
    : QDialog(dono, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("frm_Msg_Carregando");
  // 5505 by 1095 twips is about 367 by 73 pixels at 96 dpi.
  setFixedSize(twips::paraPixels(QSize(5505, 1095), twips::dpiTela()));
  Image1 = novo<QLabel>(this, "Image1", emPixels(240, 240, 480, 480));
  Image1->setPixmap(
      style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(Image1->size()));
  Label1 = novo<QLabel>(this, "Label1", emPixels(960, 330, 4300, 300));
  Label1->setText("Carregando cadastros. Aguarde ...");
  // A dialog with no screen keeps its default position.
  if (const QScreen* tela = screen())
    setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), tela->availableGeometry()));
}
