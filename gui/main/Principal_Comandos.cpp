/*
 * Runs the main window's photo commands for the kind of the selected tab: loading a chosen,
 * dropped or pasted photo, capturing from the webcam, removing a link, and choosing or saving the
 * photo folder. The loading commands first check that the kind's list has a record chosen, and end
 * by showing the stored path through mostrarImagem.
 */
#include "core/files/mod_SelecionarPasta.h"
#include "core/photos/ArmazemFotos.h"
#include "core/photos/CapturaWebCam.h"
#include "core/photos/FotoSolta.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/Plataforma.h"
#include "gui/controls/ComboDuasColunas.h"
#include "gui/main/Principal.h"
#include "gui/main/frmCam.h"

#include <QLineEdit>

namespace {

// Pairs of description and pattern separated by bars: four image types, then all files.
const QString FiltroImagens =
    "Imagens (*.jpg;*.bmp;*.gif;*.pcx)|*.jpg;*.bmp;*.gif;*.pcx|Todos Arquivos (*.*)|*.*";

}  // namespace

void Principal::Command1_Click() {
  const int tipo = tipoSelecionado();
  // Tab 0 has no record kind, and there tipoSelecionado gives -1.
  if (tipo < 0) return;
  mod_TratamentoErro::tratado("Principal.Command1_Click", [this, tipo] {
    if (!registroEscolhido(tipo)) return;
    const auto escolhido = plataforma::atual().mostrarDialogo(
        {plataforma::TipoDialogo::Abrir, {}, txArquivo_->text(), FiltroImagens, {}});
    plataforma::pVoltarDiretorio();
    if (escolhido) carregarArquivo(tipo, *escolhido);
  });
}

bool Principal::registroEscolhido(int tipo) const {
  // An index of -1 means no record is chosen.
  if (combo(tipo)->currentIndex() >= 0) return true;
  plataforma::mensagem(QString("Selecione um %1 para escolher uma fotografia.")
                           .arg(armazem::cadastro(tipo).nomeSelecione),
                       plataforma::Icone::Informacao);
  return false;
}

void Principal::carregarArquivo(int tipo, const QString& arquivo) {
  const FotoCarregada foto = lerFoto(arquivo);
  // An unreadable file stops here; lerFoto has already said so, and nothing is copied or linked.
  if (!foto.carregou) return;
  const QString caminho =
      armazem::fCarregarFoto(tipo, combo(tipo)->valor().toString(), arquivo, txArquivo_->text());
  mostrarImagem(tipo, caminho, foto);
}

// Beyond the buttons: a photo file dropped from the file manager, or pasted, is loaded as
// "C&arregar Foto" loads a chosen one; pasted image data is stored as a JPEG named like a
// webcam capture.
void Principal::receberFoto(int tipo, const std::optional<soltura::FotoSolta>& foto,
                            const char* rotulo) {
  mod_TratamentoErro::tratado(rotulo, [this, tipo, &foto] {
    if (!registroEscolhido(tipo)) return;
    // An empty optional is what the area delivers for data it could not use, such as an empty
    // clipboard.
    if (!foto) {
      plataforma::mensagem(MensagemFotoIlegivel, plataforma::Icone::Critico);
      return;
    }
    // A file name means a file to copy; otherwise the photo came as image data and needs the
    // record's code as its file name.
    if (!foto->arquivo.isEmpty()) {
      carregarArquivo(tipo, foto->arquivo);
      return;
    }
    const QString codigo = combo(tipo)->valor().toString();
    if (!codigoServeDeNome(codigo)) return;
    const QString caminho = soltura::fColarImagem(tipo, codigo, foto->imagem, txArquivo_->text());
    mostrarImagem(tipo, caminho, lerFoto(caminho));
  });
}

bool Principal::codigoServeDeNome(const QString& codigo) const {
  if (webcam::fCodigoServeDeNome(codigo)) return true;
  plataforma::mensagem(webcam::fMensagemCodigoSemNome(codigo), plataforma::Icone::Exclamacao);
  return false;
}

void Principal::btnWebCam_Click() {
  const int tipo = tipoSelecionado();
  if (tipo < 0) return;
  mod_TratamentoErro::tratado("Fotografias.btnWebCam_Click", [this, tipo] {
    if (!registroEscolhido(tipo)) return;
    const QString codigo = combo(tipo)->valor().toString();
    // Asked before the camera opens: such a code names no file of the photo folder.
    if (!codigoServeDeNome(codigo)) return;
    // Reset before the camera window opens, so a capture from an earlier run does not count.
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
    // An empty path and an empty photo clear what the kind's box shows.
    mostrarImagem(tipo, {}, {});
  });
}

void Principal::Command6_Click() {
  mod_TratamentoErro::tratado("Principal.Command6_Click",
                              [this] { armazem::pGravarPasta(txArquivo_->text()); });
}

void Principal::imgAbrir_Click() {
  PastaFotos = mod_SelecionarPasta::fSelecionarPasta(this, "Selecione a pasta.");
  // The text box changes only when a folder came back.
  if (!PastaFotos.isEmpty()) txArquivo_->setText(PastaFotos);
}
