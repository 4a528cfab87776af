/*
 * Wraps a Qt Multimedia camera behind the Camera interface. conectar opens the first video input
 * in the format formatoPreferido picks and routes its frames through a capture session into a
 * video sink, whose callback keeps the newest frame in ultimo_. capturarQuadro turns that frame
 * into quadro_, which copiarQuadro returns. A camera error or deactivation sets parou_ and makes
 * later grabs fail. desconectar, which the destructor also runs, releases everything.
 */
#include "gui/platform/CameraQt.h"

#include <QCamera>
#include <QCameraDevice>
#include <QEventLoop>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QTimer>
#include <QVideoSink>

namespace plataforma {
namespace {

constexpr QSize TamanhoPreferido(640, 480);

bool cabe(QSize tamanho) {
  return tamanho.width() <= TamanhoPreferido.width() &&
         tamanho.height() <= TamanhoPreferido.height();
}

// The largest format within 640 x 480; else the smallest there is.
QCameraFormat formatoPreferido(const QCameraDevice& dispositivo) {
  // Example: among 320 x 240, 640 x 480 and 1280 x 720 it keeps 640 x 480; with only 1280 x 720
  // and 1920 x 1080 it keeps 1280 x 720. A device with no formats gives a null format, which
  // conectar does not apply.
  QCameraFormat escolhido;
  for (const QCameraFormat& formato : dispositivo.videoFormats()) {
    const QSize tamanho = formato.resolution();
    const QSize atual = escolhido.resolution();
    const int area = tamanho.width() * tamanho.height();
    const int areaAtual = atual.width() * atual.height();
    if (escolhido.isNull() || (cabe(tamanho) && (!cabe(atual) || area > areaAtual)) ||
        (!cabe(tamanho) && !cabe(atual) && area < areaAtual))
      escolhido = formato;
  }
  return escolhido;
}

}  // namespace

CameraQt::CameraQt() = default;

CameraQt::~CameraQt() { desconectar(); }

bool CameraQt::conectar() {
  const QList<QCameraDevice> entradas = QMediaDevices::videoInputs();
  if (entradas.isEmpty()) return false;
  const QCameraDevice dispositivo = entradas.first();
  camera_ = std::make_unique<QCamera>(dispositivo);
  const QCameraFormat formato = formatoPreferido(dispositivo);
  if (!formato.isNull()) camera_->setCameraFormat(formato);
  receptor_ = std::make_unique<QVideoSink>();
  sessao_ = std::make_unique<QMediaCaptureSession>();
  sessao_->setCamera(camera_.get());
  sessao_->setVideoSink(receptor_.get());
  QObject::connect(receptor_.get(), &QVideoSink::videoFrameChanged,
                   [this](const QVideoFrame& quadro) { ultimo_ = quadro; });
  QObject::connect(camera_.get(), &QCamera::errorOccurred, [this] { parou_ = true; });
  QObject::connect(camera_.get(), &QCamera::activeChanged,
                   [this](bool ativa) { parou_ = parou_ || !ativa; });
  parou_ = false;
  camera_->start();
  return true;
}

bool CameraQt::capturarQuadro() {
  if (!camera_ || parou_) return false;
  if (!ultimo_.isValid()) {
    // The camera starts asynchronously: the caller's wait runs events here instead of spinning.
    QEventLoop espera;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &espera, &QEventLoop::quit);
    QObject::connect(receptor_.get(), &QVideoSink::videoFrameChanged, &espera, &QEventLoop::quit);
    // Waits up to 30 ms for the first frame, returning earlier when one arrives.
    limite.start(30);
    espera.exec();
  }
  if (!ultimo_.isValid()) return false;
  const QImage imagem = ultimo_.toImage();
  if (imagem.isNull()) return false;
  quadro_ = imagem;
  return true;
}

QImage CameraQt::copiarQuadro() { return quadro_; }

void CameraQt::desconectar() {
  if (camera_) camera_->stop();
  // The session goes first, while the camera and the sink it points to still exist.
  sessao_.reset();
  receptor_.reset();
  camera_.reset();
  // Cleared so a later conectar waits for a fresh frame rather than returning an old one.
  ultimo_ = {};
  quadro_ = {};
}

}  // namespace plataforma
