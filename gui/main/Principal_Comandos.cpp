#include "core/files/mod_SelecionarPasta.h"
#include "core/photos/ArmazemFotos.h"
#include "core/photos/CapturaWebCam.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/Plataforma.h"
#include "gui/controls/ComboDuasColunas.h"
#include "gui/main/Principal.h"
#include "gui/main/frmCam.h"

#include <QLineEdit>

namespace {

const QString FiltroImagens =
    "Imagens (*.jpg;*.bmp;*.gif;*.pcx)|*.jpg;*.bmp;*.gif;*.pcx|Todos Arquivos (*.*)|*.*";

}  // namespace

void Principal::Command1_Click() {
  const int tipo = tipoSelecionado();
  if (tipo < 0) return;
  mod_TratamentoErro::tratado("Principal.Command1_Click", [this, tipo] {
    ComboDuasColunas* lista = combo(tipo);
    if (lista->currentIndex() < 0) {
      plataforma::mensagem(QString("Selecione um %1 para escolher uma fotografia.")
                               .arg(armazem::cadastro(tipo).nomeSelecione),
                           plataforma::Icone::Informacao);
      return;
    }
    const auto escolhido = plataforma::atual().mostrarDialogo(
        {plataforma::TipoDialogo::Abrir, {}, txArquivo_->text(), FiltroImagens, {}});
    plataforma::pVoltarDiretorio();
    if (!escolhido) return;
    const FotoCarregada foto = lerFoto(*escolhido);
    if (!foto.carregou) return;
    const QString caminho =
        armazem::fCarregarFoto(tipo, lista->valor().toString(), *escolhido, txArquivo_->text());
    mostrarImagem(tipo, caminho, foto);
  });
}

void Principal::btnWebCam_Click() {
  const int tipo = tipoSelecionado();
  if (tipo < 0) return;
  mod_TratamentoErro::tratado("Fotografias.btnWebCam_Click", [this, tipo] {
    ComboDuasColunas* lista = combo(tipo);
    if (lista->currentIndex() < 0) {
      plataforma::mensagem(QString("Selecione um %1 para escolher uma fotografia.")
                               .arg(armazem::cadastro(tipo).nomeSelecione),
                           plataforma::Icone::Informacao);
      return;
    }
    const QString codigo = lista->valor().toString();
    // Asked before the camera opens: such a code names no file of the photo folder.
    if (!webcam::fCodigoServeDeNome(codigo)) {
      plataforma::mensagem(webcam::fMensagemCodigoSemNome(codigo), plataforma::Icone::Exclamacao);
      return;
    }
    FotoCapturada = false;
    QImage quadro;
    {
      frmCam janela(this);
      janela.exec();
      quadro = janela.quadroCapturado();
    }
    if (!FotoCapturada || quadro.isNull()) return;
    const QString caminho = webcam::fGravarCaptura(tipo, codigo, txArquivo_->text(), quadro);
    mostrarImagem(tipo, caminho, lerFoto(caminho));
  });
}

void Principal::Command2_Click() {
  const int tipo = tipoSelecionado();
  if (tipo < 0) return;
  mod_TratamentoErro::tratado("Principal.Command2_Click", [this, tipo] {
    armazem::pRemoverVinculo(tipo, combo(tipo)->valor().toString());
    mostrarImagem(tipo, {}, {});
  });
}

void Principal::Command6_Click() {
  mod_TratamentoErro::tratado("Principal.Command6_Click",
                              [this] { armazem::pGravarPasta(txArquivo_->text()); });
}

void Principal::imgAbrir_Click() {
  PastaFotos = mod_SelecionarPasta::fSelecionarPasta(this, "Selecione a pasta.");
  if (!PastaFotos.isEmpty()) txArquivo_->setText(PastaFotos);
}
