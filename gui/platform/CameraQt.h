#pragma once

#include "core/platform/Camera.h"

#include <QVideoFrame>

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

namespace plataforma {

// The first video input through Qt Multimedia, at 640 x 480 or the largest format below it.
// Frames arrive asynchronously; a grab takes the newest one.
class CameraQt : public Camera {
 public:
  CameraQt();
  ~CameraQt() override;
  bool conectar() override;
  bool capturarQuadro() override;
  QImage copiarQuadro() override;
  void desconectar() override;

 private:
  std::unique_ptr<QCamera> camera_;
  std::unique_ptr<QVideoSink> receptor_;
  std::unique_ptr<QMediaCaptureSession> sessao_;
  QVideoFrame ultimo_;
  QImage quadro_;
  bool parou_ = false;
};

}  // namespace plataforma
