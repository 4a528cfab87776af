#include "gui/main/Foto.h"

#include "core/photos/LayoutFoto.h"
#include "core/platform/Plataforma.h"
#include "core/platform/Twips.h"
#include "gui/look/Aparencia.h"

#include <QLabel>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QScreen>

Foto::Foto(int vTipoCadastro, const QPixmap& vImagem, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Foto"));
  setWindowTitle(legendaFoto(vTipoCadastro));

  Imagem_ = new QLabel(this);
  Imagem_->setObjectName(QStringLiteral("Imagem"));
  Imagem_->setFrameStyle(QFrame::Box | QFrame::Plain);
  Sem_Foto_ = new QLabel(QStringLiteral("Sem Fotografia"), this);
  Sem_Foto_->setObjectName(QStringLiteral("Sem_Foto"));
  Sem_Foto_->hide();

  Imagem_->setPixmap(vImagem);
  plataforma::atual().processarEventos();
  // Stretching off gives the control the picture's own size, inside its border; on again
  // keeps that size.
  Imagem_->resize(vImagem.deviceIndependentSize().toSize() + QSize(2, 2) * Imagem_->frameWidth());
  Imagem_->setScaledContents(true);

  // The flag is still off: the window takes its size around the image, which keeps its own.
  const double dpi = twips::dpiTela();
  propria_ = twips::paraTwips(Imagem_->size(), dpi);
  const QSize janela = tamanhoJanelaFoto(propria_);
  resize(twips::paraPixels(janela, dpi).shrunkBy(moldura()));
  // A hidden window gets no resize event until it is shown; the handling runs as it would.
  redimensionar();
  vDimensionar_ = true;
  aparencia().pFormatarFormulario(*this, /*vManterFundoEFonte=*/false, /*vManterGrades=*/false,
                                  /*vSemMoldura=*/false, /*vManterTamanhos=*/false);
  redimensionar();
}

void Foto::resizeEvent(QResizeEvent* evento) {
  QDialog::resizeEvent(evento);
  redimensionar();
}

void Foto::moveEvent(QMoveEvent* evento) {
  QDialog::moveEvent(evento);
  // A window manager frames the window after it is shown, which may come as a move.
  if (moldura() != molduraConhecida_) redimensionar();
}

QMargins Foto::moldura() const {
  // Until a window manager frames the window (and on a platform without one) the frame is
  // empty and the outer size is the inner one.
  const QRect externo = frameGeometry();
  const QRect interno = geometry();
  return {interno.left() - externo.left(), interno.top() - externo.top(),
          externo.right() - interno.right(), externo.bottom() - interno.bottom()};
}

void Foto::redimensionar() {
  if (redimensionando_) return;
  const QScopedValueRollback<bool> emCurso(redimensionando_, true);
  const double dpi = twips::dpiTela();
  const QMargins molduraPx = moldura();
  QRect externo = frameGeometry();
  // A frame that appears later takes its room from the inside: the outer size stays as set.
  if (molduraPx != molduraConhecida_) {
    externo.setSize(size().grownBy(molduraConhecida_));
    molduraConhecida_ = molduraPx;
  }
  const QScreen* tela = screen();
  const QRect areaTela = tela ? tela->geometry() : externo;

  const LayoutFoto layout = calcularLayoutFoto(
      twips::paraTwips(externo, dpi), twips::paraTwips(Imagem_->size(), dpi), propria_,
      vDimensionar_, twips::paraTwips(areaTela, dpi), twips::paraTwips(molduraPx, dpi));
  const QSize tamanhoExterno = twips::paraPixels(layout.janela.size(), dpi);
  if (tamanhoExterno != frameGeometry().size()) resize(tamanhoExterno.shrunkBy(molduraPx));
  if (vDimensionar_)
    move(twips::paraPixels(layout.janela.left(), dpi), twips::paraPixels(layout.janela.top(), dpi));
  Imagem_->setGeometry(twips::paraPixels(layout.imagem, dpi));
}
