/*
 * Builds the modal progress window for sync or clean and serves as their Acompanhamento. The batch
 * operation calls continuar after each item. Updates are throttled, so the bar, the current item
 * and the count are redrawn at most every IntervaloMs. The Cancel button, Esc and the close button
 * all set the flag that continuar returns, and the operation stops at its next call. The window
 * never closes itself; it closes when its owner destroys it.
 */
#include "gui/main/frm_Msg_Progresso.h"

#include "core/platform/Plataforma.h"
#include "gui/controls/Controles.h"

#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>

using controles::emPixels;
using controles::novo;

namespace {

// Often enough to look alive, seldom enough to cost nothing beside the work.
constexpr qint64 IntervaloMs = 50;

}  // namespace

frm_Msg_Progresso::frm_Msg_Progresso(bool sincronizacao, QWidget* dono)
    : QDialog(dono, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      sincronizacao_(sincronizacao) {
  setObjectName("frm_Msg_Progresso");
  setWindowTitle(sincronizacao ? "Sincronização" : "Limpeza");
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(twips::paraPixels(QSize(6000, 2250), twips::dpiTela()));
  Label1 = novo<QLabel>(this, "Label1", emPixels(240, 180, 5520, 300));
  Label1->setText(sincronizacao ? "Sincronizando as fotografias dos produtos. Aguarde ..."
                                : "Limpando a pasta de fotografias. Aguarde ...");
  Progresso = novo<QProgressBar>(this, "Progresso", emPixels(240, 570, 5520, 300));
  // A range of 0 to 0 shows a busy bar until a total is known.
  Progresso->setRange(0, 0);
  Progresso->setTextVisible(false);
  lblAtual = novo<QLabel>(this, "lblAtual", emPixels(240, 960, 5520, 300));
  lblContagem = novo<QLabel>(this, "lblContagem", emPixels(240, 1290, 3600, 300));
  cmdCancelar = novo<QPushButton>(this, "cmdCancelar", emPixels(4260, 1680, 1500, 375));
  cmdCancelar->setText("&Cancelar");
  // The click only marks the cancellation; the work stops when it next calls continuar.
  connect(cmdCancelar, &QPushButton::clicked, this, [this] {
    cancelado_ = true;
    cmdCancelar->setEnabled(false);
    lblAtual->setText("Interrompendo ...");
  });
}

bool frm_Msg_Progresso::continuar(std::int64_t feitos, std::int64_t total, const QString& atual) {
  // The first call and any call with nothing done always redraw. Within 50 ms of the last redraw,
  // a call just returns the flag.
  if (feitos > 0 && desdeAUltimaVez_.isValid() && desdeAUltimaVez_.elapsed() < IntervaloMs)
    return !cancelado_;
  desdeAUltimaVez_.start();
  // The bar counts in thousandths, whatever the totals.
  Progresso->setRange(0, total > 0 ? 1000 : 0);
  // 250 done of 1000 gives 250 thousandths; a zero total leaves the bar busy.
  Progresso->setValue(total > 0 ? int(feitos * 1000 / total) : 0);
  // After a cancel, "Interrompendo ..." stays in place of the item name.
  if (!cancelado_) lblAtual->setText((sincronizacao_ ? "Produto: " : "Verificando: ") + atual);
  const QLocale local(QLocale::Portuguese, QLocale::Brazil);
  // Brazilian grouping: 12345 of 20000 reads "12.345 de 20.000".
  lblContagem->setText(local.toString(qlonglong(feitos)) + " de " +
                       local.toString(qlonglong(total)));
  // The Cancel click can only be handled here, since the work runs on this thread.
  plataforma::atual().processarEventos();
  return !cancelado_;
}

void frm_Msg_Progresso::reject() {
  // Esc and the window's close ask for the stop; the command closes the window itself.
  cmdCancelar->click();
}
