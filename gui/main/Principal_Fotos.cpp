/*
 * Shows the photo linked to the record chosen in one of four two-column lists (ComboPro_,
 * ComboCli_, ComboFunc_, ComboForn_), one for each tab after the first. A change in a list, a code
 * typed into TxCodigo_, or a photo dropped or pasted on a frame leads to the photo store, which
 * names the record's file. lerFoto decodes that file at the photo box's size, and
 * DimensionarImageProporcional lays it out keeping its proportions. mostrarImagem records in
 * arquivoMostrado_ the file that actually loaded, and Command5_Click reads that file again at full
 * size for the Foto window.
 */
#include "core/photos/ArmazemFotos.h"
#include "core/photos/CarregarFoto.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/Plataforma.h"
#include "core/platform/Twips.h"
#include "gui/controls/ComboDuasColunas.h"
#include "gui/main/AbasPrincipal.h"
#include "gui/main/AreaFoto.h"
#include "gui/main/Foto.h"
#include "gui/main/Principal.h"
#include "gui/output/frm_Con_SemRegistros.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

const QString MensagemFotoAusente =
    "A fotografia escolhida não se encontra no diretório especificado.";

}  // namespace

// Index 0 to 3 picks the product, client, employee or supplier list, in that order; callers keep
// tipo within that range.
ComboDuasColunas* Principal::combo(int tipo) const {
  ComboDuasColunas* const listas[] = {ComboPro_, ComboCli_, ComboFunc_, ComboForn_};
  return listas[tipo];
}

// Tab 0 has no list, so it yields -1, and tabs 1 to 4 give list indexes 0 to 3; for example, tab 2
// gives 1, the ComboCli_ list.
int Principal::tipoSelecionado() const { return SSTab1_->currentIndex() - 1; }

void Principal::ligarEventos() {
  for (int tipo = 0; tipo < 4; ++tipo)
    connect(combo(tipo), &QComboBox::currentIndexChanged, this, [this, tipo] {
      // Any change of selection, including one made by code, shows that list's photo.
      mod_TratamentoErro::tratado("Principal.Combo_Click", [this, tipo] { mostrarFoto(tipo); });
    });
  for (int tipo = 0; tipo < 4; ++tipo) {
    // Frames are shifted by one because Frame_[0] belongs to the first tab; the origin only
    // chooses the label under which errors are reported.
    new AreaFoto(Frame_[tipo + 1], Borda_[tipo], [this, tipo](const auto& foto, auto origem) {
      receberFoto(tipo, foto,
                  origem == AreaFoto::Origem::Soltada ? "Principal.Imagem_OLEDragDrop"
                                                      : "Principal.Imagem_KeyDown");
    });
  }
  // Routes Enter in the code box and clicks on imgAbrir_ through eventFilter.
  TxCodigo_->installEventFilter(this);
  imgAbrir_->installEventFilter(this);
  connect(Command1_, &QPushButton::clicked, this, &Principal::Command1_Click);
  connect(btnWebCam_, &QPushButton::clicked, this, &Principal::btnWebCam_Click);
  connect(Command2_, &QPushButton::clicked, this, &Principal::Command2_Click);
  connect(Command5_, &QPushButton::clicked, this, &Principal::Command5_Click);
  connect(Command6_, &QPushButton::clicked, this, &Principal::Command6_Click);
  connect(botSincronizar_, &QPushButton::clicked, this, &Principal::botSincronizar_Click);
  connect(botLimpar_, &QPushButton::clicked, this, &Principal::botLimpar_Click);
  connect(botSemRegistros_, &QPushButton::clicked, this, &Principal::botSemRegistros_Click);
  // A record picked in the no-records window jumps to that record here.
  frm_Con_SemRegistros::definirEscolha(
      [this](int tipo, const QVariant& codigo) { escolherRegistro(tipo, codigo); });
}

bool Principal::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == TxCodigo_ && evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      mod_TratamentoErro::tratado("Principal.TxCodigo_KeyPress", [this] { TxCodigo_Enter(); });
      // The key is consumed, so the line edit does not handle it as well.
      return true;
    }
  } else if (objeto == imgAbrir_ && evento->type() == QEvent::MouseButtonRelease) {
    // A button release on the image counts as its click.
    imgAbrir_Click();
    return true;
  }
  return QWidget::eventFilter(objeto, evento);
}

void Principal::TxCodigo_Enter() {
  bool achado = false;
  {
    // The photo is shown below, once; the list's own handling would show it a second time.
    const QSignalBlocker bloqueio(ComboPro_);
    const int anterior = ComboPro_->currentIndex();
    achado = ComboPro_->definirValor(TxCodigo_->text());
    // A code no product has leaves the choice as it was.
    if (!achado) ComboPro_->setCurrentIndex(anterior);
  }
  plataforma::atual().processarEventos();
  if (!achado) {
    plataforma::mensagem("Código Inválido");
    return;
  }
  // Focus is still in TxCodigo_ at this point, so mostrarFoto keeps the code, and selecting all of
  // it lets the next code typed replace it.
  mostrarFoto(0);
  TxCodigo_->setSelection(0, int(TxCodigo_->text().size()));
}

void Principal::mostrarFoto(int tipo) {
  ComboDuasColunas* lista = combo(tipo);
  // With no selection (index -1), the current image is left untouched.
  if (lista->currentIndex() >= 0) {
    const armazem::FotoDoCadastro foto =
        armazem::fFotoDoCadastro(tipo, lista->valor().toString(), txArquivo_->text());
    if (foto.situacao == armazem::FotoDoCadastro::Situacao::Ausente)
      plataforma::mensagem(MensagemFotoAusente, plataforma::Icone::Critico);
    // A missing file still gets here with an empty path, and the empty FotoCarregada clears the
    // picture.
    mostrarImagem(tipo, foto.caminho,
                  foto.caminho.isEmpty() ? FotoCarregada() : lerFoto(foto.caminho));
  }
  // The typed code is cleared only when the product list itself holds the focus, which is when the
  // product was picked from the list.
  if (tipo == 0 && QApplication::focusWidget() == ComboPro_) TxCodigo_->clear();
}

FotoCarregada Principal::lerFoto(const QString& caminho) const {
  // Decoded at about the size it is shown: the original is read again for its own window.
  const QSize caixa = twips::paraPixels(caixaFoto_.size(), twips::dpiTela()) * devicePixelRatioF();
  FotoCarregada foto = carregarFotoParaExibir(caminho, caixa);
  if (!foto.carregou) plataforma::mensagem(MensagemFotoIlegivel, plataforma::Icone::Critico);
  return foto;
}

void Principal::mostrarImagem(int tipo, const QString& caminho, const FotoCarregada& foto) {
  // Only a photo that loaded is remembered, so Command5_Click ignores a missing or unreadable one.
  arquivoMostrado_[tipo] = foto.carregou ? caminho : QString();
  DimensionarImageProporcional(Imagem_[tipo], foto.imagem);
}

void Principal::DimensionarImageProporcional(QLabel* vImage, const QImage& vImagem) {
  // A null image passes an empty size. The label takes the proportional rectangle inside
  // caixaFoto_, converted from twips to pixels.
  const QRect area = retanguloProporcional(caixaFoto_, vImagem.isNull() ? QSize() : vImagem.size());
  vImage->setGeometry(twips::paraPixels(area, twips::dpiTela()));
  if (vImagem.isNull()) {
    vImage->clear();
    return;
  }
  // The aspect ratio can be ignored here because the label already has the image's proportions;
  // the image is scaled to the label's device pixels so it stays sharp on high-density screens.
  QPixmap figura = QPixmap::fromImage(vImagem.scaled(
      vImage->size() * devicePixelRatioF(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  figura.setDevicePixelRatio(devicePixelRatioF());
  vImage->setPixmap(figura);
}

void Principal::Command5_Click() {
  const int tipo = tipoSelecionado();
  // The first tab and a record with no loaded photo do nothing.
  if (tipo < 0 || arquivoMostrado_[tipo].isEmpty()) return;
  mod_TratamentoErro::tratado("Principal.Command5_Click", [this, tipo] {
    const FotoCarregada original = carregarFotoOriginal(arquivoMostrado_[tipo]);
    if (!original.carregou) {
      plataforma::mensagem(MensagemFotoIlegivel, plataforma::Icone::Critico);
      return;
    }
    // The shared TipoCadastro is set before the Foto window is built from it.
    TipoCadastro = tipo;
    Foto janela(TipoCadastro, QPixmap::fromImage(original.imagem), this);
    plataforma::atual().processarEventos();
    janela.exec();
  });
}
