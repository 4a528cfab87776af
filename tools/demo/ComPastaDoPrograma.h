#pragma once

#include "core/platform/EstadoPrograma.h"
#include "core/platform/Plataforma.h"

#include <QString>

#include <utility>

namespace demo {

// The settings are read and written in the program folder that is being built, as the
// program will read them when started there.
class ComPastaDoPrograma {
 public:
  explicit ComPastaDoPrograma(const QString& pasta)
      : anterior_(std::exchange(CaminhoAplicativo, plataforma::comBarraFinal(pasta))) {}
  ~ComPastaDoPrograma() { CaminhoAplicativo = anterior_; }
  ComPastaDoPrograma(const ComPastaDoPrograma&) = delete;
  ComPastaDoPrograma& operator=(const ComPastaDoPrograma&) = delete;

 private:
  QString anterior_;
};

}  // namespace demo
