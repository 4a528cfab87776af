#pragma once

#include <QImage>

// The video camera as the capture window drives it, in the order the capture service was
// driven: connect, grab a frame, copy it, and disconnect. A frame reaches the program in
// memory, never through the system clipboard.
namespace plataforma {

class Camera {
 public:
  virtual ~Camera() = default;
  // Connects the first camera; false when there is none or it cannot start.
  virtual bool conectar() = 0;
  // Grabs the newest frame; false when the camera has none (not started, stopped).
  virtual bool capturarQuadro() = 0;
  // The frame last grabbed; null when none was.
  virtual QImage copiarQuadro() = 0;
  virtual void desconectar() = 0;
};

}  // namespace plataforma
