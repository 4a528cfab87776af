#pragma once

#include "core/platform/Camera.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTimer;

// "Capturando Imagens da Web Cam": a live preview of the camera and a capture button. Loading
// connects the camera and waits for its first frame; without one the window stays empty.
// Its owner shows it modally and reads FotoCapturada and quadroCapturado() once it closed.
class frmCam : public QDialog {
  Q_OBJECT

 public:
  explicit frmCam(QWidget* pai = nullptr);
  ~frmCam() override;

  // The frame taken by the capture button; null when none was.
  QImage quadroCapturado() const { return capturado_; }

  void Timer1_Timer();
  void cmdCapturaImagem_Click();

  // Where the windows get their camera: the Qt camera unless a test installs its own.
  // Returns the previous source.
  using FabricaCamera = std::function<std::unique_ptr<plataforma::Camera>()>;
  static FabricaCamera definirFabricaCamera(FabricaCamera fabrica);

  void done(int resultado) override;

 private:
  void Form_Load();
  void Form_Unload();
  // Grab and copy: the frame, or null when the camera gave none.
  QImage quadroDaCamera();
  void ajustarAoQuadro();

  QLabel* Image1_ = nullptr;
  QPushButton* cmdCapturaImagem_ = nullptr;
  QTimer* Timer1_ = nullptr;
  std::unique_ptr<plataforma::Camera> camera_;
  QImage capturado_;
  bool descarregada_ = false;
};

// The camera's first frame is awaited this long while the window loads.
inline constexpr int EsperaPrimeiroQuadroMs = 3000;
