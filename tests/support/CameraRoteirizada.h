#pragma once

#include "core/platform/Camera.h"
#include "core/platform/Falha.h"

#include <QImage>
#include <QList>
#include <QStringList>

#include <memory>

// A camera for tests: each grab takes the next frame of the script (a null one is a grab
// that got nothing); with the script used up it goes on with `depois`. Every call is recorded.
struct RoteiroCamera {
  bool conecta = true;
  QList<QImage> quadros;
  QImage depois;
  // A call of this name ("conectar", "capturar", "copiar", "desconectar") fails with 5.
  QString falharEm;
  QStringList chamadas;
};

class CameraRoteirizada : public plataforma::Camera {
 public:
  explicit CameraRoteirizada(std::shared_ptr<RoteiroCamera> roteiro)
      : roteiro_(std::move(roteiro)) {}
  bool conectar() override {
    chamar("conectar");
    return roteiro_->conecta;
  }
  bool capturarQuadro() override {
    chamar("capturar");
    ultimo_ = roteiro_->quadros.isEmpty() ? roteiro_->depois : roteiro_->quadros.takeFirst();
    return !ultimo_.isNull();
  }
  QImage copiarQuadro() override {
    chamar("copiar");
    return ultimo_;
  }
  void desconectar() override { chamar("desconectar"); }

 private:
  void chamar(const QString& nome) {
    roteiro_->chamadas << nome;
    if (roteiro_->falharEm == nome) throw Falha(5, "Chamada de procedimento ou argumento inválido");
  }
  std::shared_ptr<RoteiroCamera> roteiro_;
  QImage ultimo_;
};
