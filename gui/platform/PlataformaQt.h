#pragma once

#include "core/platform/PlataformaBase.h"

namespace plataforma {

// The seam as the program runs it: real message boxes and file dialogs.
class PlataformaQt : public PlataformaBase {
 public:
  Resposta mostrarMensagem(const Mensagem& mensagem) override;
  std::optional<QString> mostrarDialogo(const PedidoDialogo& pedido) override;
};

}  // namespace plataforma
