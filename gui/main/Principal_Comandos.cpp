#include "core/files/mod_SelecionarPasta.h"
#include "core/photos/ArmazemFotos.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/Plataforma.h"
#include "gui/controls/ComboDuasColunas.h"
#include "gui/main/Principal.h"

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
