/*
 * Builds the borderless message window from twips. It has three overlapping frames the size of the
 * window, each with a standard style icon and a word-wrapped label. The second frame also has a
 * progress bar and a cancel button. Every frame starts hidden, so the caller chooses which one to
 * show. Once shown, the window centres itself on its owner, comes back on top whenever it loses
 * activation, and draws its own one-pixel edge.
 */
#include "gui/errors/frm_Mensagem.h"

#include "core/errors/EstadoImpressao.h"
#include "core/platform/Twips.h"
#include "gui/controls/Controles.h"
#include "gui/look/Aparencia.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

namespace {

using controles::emPixels;

constexpr int LarguraTwips = 8175;
constexpr int AlturaTwips = 1410;

// Each frame covers the whole window from its origin, so whichever one is shown fills it.
QFrame* novoFrame(QWidget* janela, const char* nome) {
  auto* frame = new QFrame(janela);
  frame->setObjectName(nome);
  frame->setGeometry(emPixels(0, 0, LarguraTwips, AlturaTwips));
  frame->hide();
  return frame;
}

QLabel* novaFigura(QFrame* frame, const char* nome, QStyle::StandardPixmap figura) {
  auto* imagem = new QLabel(frame);
  imagem->setObjectName(nome);
  const QRect area = emPixels(240, 225, 960, 960);
  imagem->setGeometry(area);
  // The icon is rendered at the label's pixel size, 960 twips square, rather than scaled
  // afterwards.
  imagem->setPixmap(frame->style()->standardIcon(figura).pixmap(area.size()));
  return imagem;
}

QLabel* novoRotulo(QFrame* frame, const char* nome, const QString& fonte, const QRect& area) {
  auto* rotulo = new QLabel(frame);
  rotulo->setObjectName(nome);
  rotulo->setFont(QFont(fonte, 12));
  rotulo->setGeometry(area);
  rotulo->setWordWrap(true);
  return rotulo;
}

}  // namespace

frm_Mensagem::frm_Mensagem(QWidget* dono) : QDialog(dono, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName("frm_Mensagem");
  setFixedSize(twips::paraPixels(QSize(LarguraTwips, AlturaTwips), twips::dpiTela()));
  QPalette fundo = palette();
  fundo.setColor(QPalette::Window, Qt::white);
  setPalette(fundo);
  // Auto-fill paints the white palette background behind the frames.
  setAutoFillBackground(true);

  Frame1 = novoFrame(this, "Frame1");
  Image1 = novaFigura(Frame1, "Image1", QStyle::SP_MessageBoxInformation);
  Label = novoRotulo(Frame1, "Label", "Calibri", emPixels(1440, 225, 6480, 960));

  Frame2 = novoFrame(this, "Frame2");
  Image3 = novaFigura(Frame2, "Image3", QStyle::SP_FileDialogDetailedView);
  Serie = novoRotulo(Frame2, "Serie", "Source Sans Pro", emPixels(1440, 150, 4935, 420));
  Percent = new QProgressBar(Frame2);
  Percent->setObjectName("Percent");
  Percent->setGeometry(emPixels(1440, 690, 4935, 330));
  Percent->setTextVisible(false);
  Botao_Cancelar = new QPushButton(QStringLiteral("Cancelar"), Frame2);
  Botao_Cancelar->setObjectName("Botao_Cancelar");
  Botao_Cancelar->setGeometry(emPixels(6555, 450, 1380, 510));
  // Cancel only sets ImpressaoCancelada; it neither closes the window nor hides the frame.
  connect(Botao_Cancelar, &QPushButton::clicked, this, [] { ImpressaoCancelada = true; });

  Frame3 = novoFrame(this, "Frame3");
  Image = novaFigura(Frame3, "Image", QStyle::SP_MessageBoxInformation);
  Label1 = novoRotulo(Frame3, "Label1", "Calibri", emPixels(1440, 225, 6480, 960));

  // The labels keep their size 12 in the interface font.
  aparencia().Inicializar(*this, /*vMostrarEditaveis=*/false, /*vSemJanela=*/true,
                          /*vNaoAlterarGrids=*/false, /*vNaoTrocarFundoForm=*/false,
                          /*vNaoMudarFontSize=*/true);
}

bool frm_Mensagem::event(QEvent* evento) {
  // Stays above the window that is working.
  if (evento->type() == QEvent::WindowDeactivate && isVisible()) raise();
  return QDialog::event(evento);
}

void frm_Mensagem::showEvent(QShowEvent* evento) {
  const QWidget* dono = parentWidget() ? parentWidget()->window() : nullptr;
  // Places the window so that its centre meets the centre of the owner's window frame.
  if (dono) move(dono->frameGeometry().center() - rect().center());
  QDialog::showEvent(evento);
}

void frm_Mensagem::paintEvent(QPaintEvent* evento) {
  QDialog::paintEvent(evento);
  // Without a title bar the window needs its own edge.
  QPainter pintor(this);
  pintor.setPen(palette().color(QPalette::Mid));
  // A one-pixel pen draws one pixel past the rectangle's right and bottom edges, so the rectangle
  // is shrunk by one to stay inside.
  pintor.drawRect(rect().adjusted(0, 0, -1, -1));
}
