/*
 * Implements the webcam dialog: a live preview and a button that keeps the current frame. The
 * constructor builds a fixed layout in twips and calls Form_Load. Form_Load takes a camera from
 * the replaceable factory, connects it and waits up to EsperaPrimeiroQuadroMs for a first frame.
 * Only after a frame arrives does it resize the window to that frame and start the 50 ms preview
 * timer. Every grab goes through quadroDaCamera. Form_Unload stops the timer and disconnects the
 * camera, running only once, whether reached through done() or the destructor.
 */
#include "gui/main/frmCam.h"

#include "core/errors/mod_TratamentoErro.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/Plataforma.h"
#include "core/platform/Twips.h"
#include "gui/controls/Controles.h"
#include "gui/look/Aparencia.h"
#include "gui/platform/CameraQt.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int Margem = 135;  // Image1's left and top, in twips
constexpr QSize TamanhoJanela(3825, 2205);
// Only a placeholder; ajustarAoQuadro resizes the image to the first frame.
constexpr QSize TamanhoImagem(300, 300);
constexpr QSize TamanhoBotao(2415, 375);  // fits "Capturar Imagem da Web Cam"

frmCam::FabricaCamera& fabricaCamera() {
  // Built on first use, and produces a Qt camera until definirFabricaCamera replaces it.
  static frmCam::FabricaCamera fabrica = [] {
    return std::unique_ptr<plataforma::Camera>(std::make_unique<plataforma::CameraQt>());
  };
  return fabrica;
}

}  // namespace

frmCam::FabricaCamera frmCam::definirFabricaCamera(FabricaCamera fabrica) {
  // Swaps the factories, so a test can install its own and later restore the returned one.
  FabricaCamera anterior = std::move(fabricaCamera());
  fabricaCamera() = std::move(fabrica);
  return anterior;
}

frmCam::frmCam(QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                       Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmCam"));
  setWindowTitle(QStringLiteral("Capturando Imagens da Web Cam"));
  setAutoFillBackground(true);
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, Qt::white);
  setPalette(paleta);
  // 3825 by 2205 twips is 255 by 147 pixels at 96 dpi (15 twips per pixel).
  setFixedSize(twips::paraPixels(TamanhoJanela, twips::dpiTela()));

  Image1_ = controles::novo<QLabel>(
      this, "Image1",
      controles::emPixels(Margem, Margem, TamanhoImagem.width(), TamanhoImagem.height()));
  // The button sits Margem from the bottom-right corner, at 1275 by 1695 twips.
  cmdCapturaImagem_ = controles::novo<QPushButton>(
      this, "cmdCapturaImagem",
      controles::emPixels(TamanhoJanela.width() - Margem - TamanhoBotao.width(),
                          TamanhoJanela.height() - Margem - TamanhoBotao.height(),
                          TamanhoBotao.width(), TamanhoBotao.height()));
  cmdCapturaImagem_->setText(QStringLiteral("Capturar Imagem da Web Cam"));
  Timer1_ = new QTimer(this);
  Timer1_->setObjectName(QStringLiteral("Timer1"));
  Timer1_->setInterval(100);
  connect(Timer1_, &QTimer::timeout, this, &frmCam::Timer1_Timer);
  connect(cmdCapturaImagem_, &QPushButton::clicked, this, &frmCam::cmdCapturaImagem_Click);

  if (const QScreen* tela = QGuiApplication::primaryScreen())
    move(tela->availableGeometry().center() - rect().center());
  // Building the window connects the camera and can block for up to three seconds.
  Form_Load();
}

// Form_Unload does nothing if done() already ran it.
frmCam::~frmCam() { Form_Unload(); }

QImage frmCam::quadroDaCamera() {
  if (!camera_ || !camera_->capturarQuadro()) return {};
  return camera_->copiarQuadro();
}

void frmCam::Form_Load() {
  // Shown only once a frame arrived: a window without camera stays empty.
  Image1_->hide();
  cmdCapturaImagem_->hide();
  mod_TratamentoErro::tratado("frmwebcam.Form_Load", [this] {
    // The factory may return null; the window then stays empty.
    camera_ = fabricaCamera()();
    QImage quadro;
    if (camera_ && camera_->conectar()) {
      // The camera starts asynchronously; events run while its first frame is awaited.
      plataforma::Plataforma& sistema = plataforma::atual();
      const auto inicio = sistema.relogioMonotonico();
      quadro = quadroDaCamera();
      // The wait is measured by a monotonic clock, and events keep running so the camera can
      // deliver.
      while (quadro.isNull() && sistema.relogioMonotonico() - inicio <
                                    std::chrono::milliseconds(EsperaPrimeiroQuadroMs)) {
        sistema.processarEventos();
        quadro = quadroDaCamera();
      }
    }
    if (!quadro.isNull()) {
      Image1_->setPixmap(QPixmap::fromImage(quadro));
      ajustarAoQuadro();
      Image1_->show();
      cmdCapturaImagem_->show();
      // The timer, built at 100 ms, runs at 50 ms once a frame came; without a frame it never
      // starts.
      Timer1_->setInterval(50);
      Timer1_->start();
    }
    aparencia().pFormatarFormulario(*this, /*vManterFundoEFonte=*/false, /*vManterGrades=*/false,
                                    /*vSemMoldura=*/false, /*vManterTamanhos=*/false);
  });
}

// For a 320 by 240 frame at 96 dpi (4800 by 3600 twips, at 135 from the left and top), the inside
// becomes 5070 by 4380 twips. The button then moves to 2520 by 3870 twips.
void frmCam::ajustarAoQuadro() {
  const double dpi = twips::dpiTela();
  const QPixmap figura = Image1_->pixmap();
  // The label takes the frame's size in device-independent pixels.
  Image1_->resize(figura.deviceIndependentSize().toSize());
  const QRect imagem = twips::paraTwips(Image1_->geometry(), dpi);
  // The border and title, as the window manager drew them (none before it framed the window).
  const QSize externo = twips::paraTwips(frameGeometry().size(), dpi);
  const QSize interno = twips::paraTwips(size(), dpi);
  const int bw = externo.width() - interno.width();
  const int bh = externo.height() - interno.height();
  const int botaoAltura = twips::paraTwips(cmdCapturaImagem_->height(), dpi);
  const int largura = imagem.width() + 2 * imagem.left() + bw;
  const int altura = 3 * imagem.top() + imagem.height() + bh + botaoAltura;
  const QSize dentro(largura - bw, altura - bh);
  setFixedSize(twips::paraPixels(dentro, dpi));
  const QSize botao = twips::paraTwips(cmdCapturaImagem_->size(), dpi);
  cmdCapturaImagem_->move(twips::paraPixels(dentro.width() - Margem - botao.width(), dpi),
                          twips::paraPixels(dentro.height() - Margem - botao.height(), dpi));
}

void frmCam::Timer1_Timer() {
  // A preview that fails now and then is not worth a message.
  try {
    const QImage quadro = quadroDaCamera();
    // A missed frame keeps the last one on screen.
    if (!quadro.isNull()) Image1_->setPixmap(QPixmap::fromImage(quadro));
    plataforma::atual().processarEventos();
  } catch (...) {
  }
}

void frmCam::cmdCapturaImagem_Click() {
  // The flag is set before the grab, and stays set when no frame comes back.
  FotoCapturada = true;
  mod_TratamentoErro::tratado("frmwebcam.cmdCapturaImagem_Click", [this] {
    capturado_ = quadroDaCamera();
    if (capturado_.isNull()) {
      // A camera that stopped gives nothing to store; the window stays for another try.
      plataforma::mensagem(QStringLiteral("A web cam não enviou a imagem. Nenhuma fotografia foi "
                                          "capturada."),
                           plataforma::Icone::Exclamacao);
      return;
    }
    // accept() goes through done(), which releases the camera.
    accept();
  });
}

void frmCam::done(int resultado) {
  // The camera is released whichever way the dialog closes.
  Form_Unload();
  QDialog::done(resultado);
}

void frmCam::Form_Unload() {
  // Guards against the second call from the destructor.
  if (descarregada_) return;
  descarregada_ = true;
  Timer1_->stop();
  mod_TratamentoErro::tratado("frmwebcam.Form_Unload", [this] {
    if (camera_) camera_->desconectar();
  });
}
