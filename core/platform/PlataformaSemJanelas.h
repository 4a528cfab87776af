#pragma once

#include "core/platform/PlataformaBase.h"

#include <cstdio>

// The platform of a program without windows (tools, benchmarks): a message goes to standard
// error and takes its default answer; a dialog is cancelled; there is no pointer, and no
// desktop to open a file with.
class PlataformaSemJanelas : public plataforma::PlataformaBase {
 public:
  bool abrirArquivo(const QString&) override { return false; }
  void definirPonteiro(plataforma::Ponteiro) override {}
  plataforma::Resposta mostrarMensagem(const plataforma::Mensagem& m) override {
    const QByteArray texto = (m.texto + "\n").toUtf8();
    std::fwrite(texto.constData(), 1, std::size_t(texto.size()), stderr);
    std::fflush(stderr);
    return plataforma::respostaPadrao(m);
  }
  std::optional<QString> mostrarDialogo(const plataforma::PedidoDialogo&) override { return {}; }
};
