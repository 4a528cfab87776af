/*
 * Builds the print dialog: a list of the system's printers plus, when enabled, a PDF item, with
 * tray, orientation, separator-line and copies fields. MostrarDialogoImpressao sets the options,
 * calls Form_Load to fill the controls from them and from the shared settings OrientacaoImpressao
 * and IntervaloLinhaSeparadora, then runs the dialog modally. botImprimir_Click hands the chosen
 * printer, or a new PDF device, to ImpressoraDoPrograma, writes the settings back and sets Tag to
 * "OK"; cancelling, Escape or closing leave "CANCELADO". The PDF item's icon follows whether its
 * component file exists, is current and is set as default. verificarComponente can offer to
 * download or update that component through the updates window.
 */
#include "gui/output/frm_Ope_Impressao.h"

#include "core/access/mod_Cust_Modulo.h"
#include "core/errors/EstadoImpressao.h"
#include "core/errors/mod_TratamentoErro.h"
#include "core/files/ArquivosSemCaixa.h"
#include "core/files/mod_Arquivos.h"
#include "core/output/ClassDllPDF.h"
#include "core/output/ClassPrinter.h"
#include "core/permissions/mod_Cust_Modulo_Permissoes.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/Falha.h"
#include "core/updates/ClassAtualizacoes.h"
#include "gui/controls/Controles.h"
#include "gui/look/Aparencia.h"
#include "gui/look/frm_Deposito_Menu.h"
#include "gui/output/ImpressoraQt.h"
#include "gui/platform/PlataformaQt.h"
#include "gui/updates/frm_Atualizacoes.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>

using controles::emPixels;
using controles::novo;

namespace {

// Dialog size in twips; every control is placed in the same units through emPixels.
constexpr int LarguraTwips = 6000;
constexpr int AlturaTwips = 5520;
// Id of the stored per-user setting that says whether the PDF item is the default; Form_Load reads
// it and ckZenfaPDF_Click writes it.
constexpr std::int32_t PermissaoZenfaPdf = 1070199;
constexpr long BandejaRecusada = 380;
const QString ItemPdf = "Zenfa PDF";
// Item data role that holds the icon id, so ckZenfaPDF_Click can tell which icon an item shows
// now.
constexpr int PapelIcone = Qt::UserRole;

// The PDF component in the program's Dlls folder, named in any case.
QString caminhoComponente() {
  return mod_Arquivos::fArquivoSemCaixa(CaminhoAplicativo + "Dlls", "ZenfaPDF.dll");
}

// A titled group box at a given place; each frame of the Geral tab is made this way.
QGroupBox* grupo(QWidget* pai, const char* nome, const char* titulo, const QRect& area) {
  auto* g = novo<QGroupBox>(pai, nome, area);
  g->setTitle(titulo);
  return g;
}

}  // namespace

frm_Ope_Impressao::frm_Ope_Impressao(QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                       Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Tag("CANCELADO") {
  setObjectName("frm_Ope_Impressao");
  setWindowTitle("Imprimir");
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(twips::paraPixels(QSize(LarguraTwips, AlturaTwips), twips::dpiTela()));

  SSTab1 = novo<QTabWidget>(this, "SSTab1", emPixels(90, 90, 5820, 4740));
  // The page has no parent until addTab gives it to the tab widget.
  auto* geral = new QWidget;
  geral->setObjectName("Geral");
  SSTab1->addTab(geral, "Geral");

  fraImpressoras =
      grupo(geral, "fraImpressoras", "Selecionar Impressora", emPixels(120, 90, 5460, 1980));
  ListView = novo<QListWidget>(fraImpressoras, "ListView", emPixels(120, 300, 5220, 1560));
  ListView->setIconSize(emPixels(0, 0, 240, 240).size());

  fraOrientacao = grupo(geral, "fraOrientacao", "Orientação", emPixels(120, 2160, 2640, 1080));
  OptOrientacao1 =
      novo<QRadioButton>(fraOrientacao, "OptOrientacao1", emPixels(240, 330, 2280, 300));
  OptOrientacao1->setText("Retrato");
  OptOrientacao2 =
      novo<QRadioButton>(fraOrientacao, "OptOrientacao2", emPixels(240, 690, 2280, 300));
  OptOrientacao2->setText("Paisagem");
  OptOrientacao1->setChecked(true);

  FraAlimentacao =
      grupo(geral, "FraAlimentacao", "Alimentação do papel", emPixels(2880, 2160, 2700, 1080));
  Label1 = novo<QLabel>(FraAlimentacao, "Label1", emPixels(120, 300, 2400, 240));
  Label1->setText("Alimentação");
  CbBandeja = novo<QComboBox>(FraAlimentacao, "CbBandeja", emPixels(120, 600, 2460, 315));

  fraLinhaSeparadora =
      grupo(geral, "fraLinhaSeparadora", "Linha separadora", emPixels(120, 3330, 2640, 1080));
  lblLinhaSeparadora =
      novo<QLabel>(fraLinhaSeparadora, "lblLinhaSeparadora", emPixels(120, 480, 2400, 300));
  lblLinhaSeparadora->setText("Impressa a cada                 linhas");
  txtLinhaSeparadora =
      novo<QSpinBox>(fraLinhaSeparadora, "txtLinhaSeparadora", emPixels(1140, 420, 660, 330));
  // The full 16-bit range, matching the std::int16_t that botImprimir_Click stores.
  txtLinhaSeparadora->setRange(-32768, 32767);
  txtLinhaSeparadora->setButtonSymbols(QAbstractSpinBox::NoButtons);
  // Leaving the field with a negative number puts 0 there.
  connect(txtLinhaSeparadora, &QSpinBox::editingFinished, this, [this] {
    if (txtLinhaSeparadora->value() < 0) txtLinhaSeparadora->setValue(0);
  });

  // Takes the separator frame's place; Form_Load shows it instead of that frame when
  // vMostrarNumeroCopias is set.
  FraCopias = grupo(geral, "FraCopias", "Cópias", fraLinhaSeparadora->geometry());
  lblNumCopias = novo<QLabel>(FraCopias, "lblNumCopias", emPixels(120, 480, 1500, 300));
  lblNumCopias->setText("Número de Cópias");
  txtCopias = novo<QSpinBox>(FraCopias, "txtCopias", emPixels(1740, 420, 660, 330));
  txtCopias->setRange(1, 999);
  FraCopias->hide();

  FraPadrao = grupo(geral, "FraPadrao", "Impressora padrão", emPixels(2880, 3330, 2700, 1080));
  // The checkbox and the label share one spot; Form_Load shows the checkbox only when the PDF item
  // is offered.
  ckZenfaPDF = novo<QCheckBox>(FraPadrao, "ckZenfaPDF", emPixels(120, 480, 2460, 300));
  ckZenfaPDF->setText("Definir Zenfa PDF");
  lbPadrao = novo<QLabel>(FraPadrao, "lbPadrao", emPixels(120, 480, 2460, 300));
  lbPadrao->setText("Não disponível");
  connect(ckZenfaPDF, &QCheckBox::clicked, this, &frm_Ope_Impressao::ckZenfaPDF_Click);

  botImprimir = novo<QPushButton>(this, "botImprimir", emPixels(3240, 4950, 1275, 405));
  botImprimir->setText("Im&primir");
  botImprimir->setDefault(true);
  botCancelar = novo<QPushButton>(this, "botCancelar", emPixels(4635, 4950, 1275, 405));
  botCancelar->setText("&Cancelar");
  connect(botImprimir, &QPushButton::clicked, this, &frm_Ope_Impressao::botImprimir_Click);
  // Hiding ends exec; the Tag tells MostrarDialogoImpressao that the dialog was cancelled.
  connect(botCancelar, &QPushButton::clicked, this, [this] {
    Tag = "CANCELADO";
    hide();
  });
}

void frm_Ope_Impressao::definirIcone(QListWidgetItem* item, int id) {
  // Null when the current printer was not in the list, so callers may pass itemAtual_ without
  // checking it.
  if (!item) return;
  item->setIcon(frm_Deposito_Menu::instancia().ImageManager.Icons(id));
  item->setData(PapelIcone, id);
}

int frm_Ope_Impressao::iconePdf() const {
  const QString componente = caminhoComponente();
  // The order matters: a missing file comes before a pending update, and only a present, current
  // component shows the default or the plain PDF icon.
  if (!mod_Arquivos::fExisteArquivo(componente)) return GerenciadorImagens::ComponentePdfAusente;
  if (Atualizacoes().Pendente("ZenfaPDF.dll"))
    return GerenciadorImagens::ComponentePdfDesatualizado;
  return ckZenfaPDF->isChecked() ? GerenciadorImagens::ImpressoraPdfPadrao
                                 : GerenciadorImagens::ImpressoraPdf;
}

void frm_Ope_Impressao::Form_Load() {
  aparencia().Inicializar(*this, false, false, false, false, false);
  // The field sits in the gap of its label, after "Impressa a cada ", in the label's font.
  const QFontMetrics medidas(lblLinhaSeparadora->font());
  // Example: if "Impressa a cada " measures 90 px and the text with its run of spaces measures 180
  // px, the field starts 90 px into the label and is 90 px wide minus one space.
  const int antes = medidas.horizontalAdvance("Impressa a cada ");
  const int lacuna = medidas.horizontalAdvance("Impressa a cada                 ") - antes;
  txtLinhaSeparadora->setGeometry(lblLinhaSeparadora->x() + antes, txtLinhaSeparadora->y(),
                                  lacuna - medidas.horizontalAdvance(' '),
                                  txtLinhaSeparadora->height());
  if (vMostrarNumeroCopias) {
    FraCopias->show();
    fraLinhaSeparadora->hide();
  }
  const std::int32_t usuario = UsuarioAtual.Codigo;
  if (vMostrarImpressoraPDF)
    ckZenfaPDF->setChecked(mod_Cust_Modulo::fPermissao(PermissaoZenfaPdf, usuario,
                                                       mod_Cust_Modulo::LerPermissao, false));
  const QString atual = fNomeImpressoraAtual();
  const bool pdfPadrao = vMostrarImpressoraPDF && ckZenfaPDF->isChecked();
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
    auto* item = new QListWidgetItem(info.printerName(), ListView);
    const bool eAtual = info.printerName() == atual;
    // The current printer shows the default icon unless the PDF item is the default.
    definirIcone(item, eAtual && !pdfPadrao ? GerenciadorImagens::ImpressoraPadrao
                                            : GerenciadorImagens::Imprimir);
    if (eAtual) {
      // Remembered so ckZenfaPDF_Click can move the default icon back and forth between it and the
      // PDF item.
      itemAtual_ = item;
      ListView->setCurrentItem(item);
    }
  }
  CbBandeja->addItems({"(Padrão) Usa papel da bandeja padrão atual",
                       "Usa papel da bandeja superior", "Usa papel da bandeja inferior",
                       "Usa papel da bandeja central",
                       "Aguarda a inserção manual de cada folha de papel"});
  CbBandeja->setCurrentIndex(0);
  // The closed box is narrower than the trays' texts: the list opens wide enough for them.
  CbBandeja->view()->setMinimumWidth(CbBandeja->view()->sizeHintForColumn(0) +
                                     CbBandeja->view()->verticalScrollBar()->sizeHint().width());
  fraOrientacao->setEnabled(!vNaoMostrarOrientacao);
  OptOrientacao1->setEnabled(!vNaoMostrarOrientacao);
  OptOrientacao2->setEnabled(!vNaoMostrarOrientacao);
  // 2 is landscape and any other positive value portrait; 0 or below keeps the portrait choice
  // made in the constructor.
  if (!vNaoMostrarOrientacao && OrientacaoImpressao > 0)
    (OrientacaoImpressao == 2 ? OptOrientacao2 : OptOrientacao1)->setChecked(true);
  fraLinhaSeparadora->setEnabled(!vNaoMostrarLinhaSeparadora);
  lblLinhaSeparadora->setEnabled(!vNaoMostrarLinhaSeparadora);
  txtLinhaSeparadora->setEnabled(!vNaoMostrarLinhaSeparadora);
  // Zero or below keeps the field's 0.
  if (!vNaoMostrarLinhaSeparadora && IntervaloLinhaSeparadora > 0)
    txtLinhaSeparadora->setValue(IntervaloLinhaSeparadora);
  // Without PDF, itemPdf_ stays null, which turns off the PDF paths of ckZenfaPDF_Click and
  // botImprimir_Click.
  if (!vMostrarImpressoraPDF) {
    ckZenfaPDF->hide();
    lbPadrao->show();
    return;
  }
  ckZenfaPDF->show();
  lbPadrao->hide();
  ckZenfaPDF->setChecked(mod_Cust_Modulo::fPermissao(PermissaoZenfaPdf, usuario,
                                                     mod_Cust_Modulo::LerPermissao, false));
  itemPdf_ = new QListWidgetItem(ItemPdf, ListView);
  definirIcone(itemPdf_, iconePdf());
  // A PDF default replaces the selection of the system's current printer made above.
  if (ckZenfaPDF->isChecked()) ListView->setCurrentItem(itemPdf_);
}

void frm_Ope_Impressao::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // Focus goes to the list only when it can take it.
  if (ListView->isVisible() && ListView->isEnabled()) ListView->setFocus();
  // Reset on each showing, so a dialog shown again starts as cancelled.
  Tag = "CANCELADO";
  // Callers may have set the hourglass; choosing needs the normal pointer.
  plataforma::atual().definirPonteiro(plataforma::Ponteiro::Normal);
}

void frm_Ope_Impressao::ckZenfaPDF_Click() {
  if (!itemPdf_) return;
  QListWidgetItem* antes = ListView->currentItem();
  const int icone = itemPdf_->data(PapelIcone).toInt();
  // Checking moves the default icon from the system printer to the PDF item, and unchecking moves
  // it back; the PDF icon changes only while it shows a working component, so the missing or
  // outdated icons stay.
  if (ckZenfaPDF->isChecked()) {
    definirIcone(itemAtual_, GerenciadorImagens::Imprimir);
    if (icone == GerenciadorImagens::ImpressoraPdf)
      definirIcone(itemPdf_, GerenciadorImagens::ImpressoraPdfPadrao);
  } else {
    if (icone == GerenciadorImagens::ImpressoraPdfPadrao)
      definirIcone(itemPdf_, GerenciadorImagens::ImpressoraPdf);
    definirIcone(itemAtual_, GerenciadorImagens::ImpressoraPadrao);
  }
  const int agora = itemPdf_->data(PapelIcone).toInt();
  // With a missing or outdated component, checking can offer its download or update; after a
  // success the icon is worked out again from the file and the checkbox.
  if ((agora == GerenciadorImagens::ComponentePdfAusente ||
       agora == GerenciadorImagens::ComponentePdfDesatualizado) &&
      verificarComponente())
    definirIcone(itemPdf_, iconePdf());
  // The earlier selection stays; a PDF set as default is selected.
  for (QListWidgetItem* item : {itemPdf_, itemAtual_, antes})
    if (item) ListView->setCurrentItem(item);
  if (ckZenfaPDF->isChecked() && ListView->currentItem() != itemPdf_)
    ListView->setCurrentItem(itemPdf_);
  // Saves the choice for the current user, so the next Form_Load starts from it.
  mod_Cust_Modulo::fPermissao(PermissaoZenfaPdf, UsuarioAtual.Codigo,
                              mod_Cust_Modulo::GravarPermissao, ckZenfaPDF->isChecked());
}

bool frm_Ope_Impressao::verificarComponente() {
  QString arquivo = "ZenfaPDF.Dll", local, site, titulo, minima, dependencias;
  ClassAtualizacoes& registro = Atualizacoes();
  const bool registrado = registro.Registrado(arquivo);
  // Fills titulo, which the messages below use.
  registro.Informacoes(0, arquivo, local, site, titulo, minima, dependencias);
  const QString caminho = caminhoComponente();
  // A component the updates registry does not know is accepted if its file is in the Dlls folder,
  // else reported as missing.
  if (!registrado) {
    if (mod_Arquivos::fExisteArquivo(caminho)) return true;
    plataforma::mensagem(
        "A DLL necessária a execução de " + titulo + ", não foi encontrada na pasta DLLs.",
        plataforma::Icone::Critico);
    return false;
  }
  // Registered but absent: the download runs through the updates window, and the answer is whether
  // the file exists afterwards.
  if (!mod_Arquivos::fExisteArquivo(caminho)) {
    if (plataforma::mensagem("O componente (" + titulo +
                                 ") não está instalado, deseja realizar o download dele agora?",
                             plataforma::Icone::Pergunta,
                             plataforma::Botoes::SimNao) != plataforma::Resposta::Sim)
      return false;
    mostrarJanelaAtualizacoes();
    return mod_Arquivos::fExisteArquivo(caminho);
  }
  // Present and current: nothing to ask.
  if (!registro.Pendente(arquivo)) return true;
  // Declining the update keeps the outdated component usable, so the answer is true.
  if (plataforma::mensagem(
          "O componente (" + titulo + ") está desatualizado, deseja atualizá-lo agora?",
          plataforma::Icone::Pergunta, plataforma::Botoes::SimNao) != plataforma::Resposta::Sim)
    return true;
  // Hands the file to the registry's Controlar with these flags, then opens the updates window;
  // true only if no update is pending once it closes.
  registro.Controlar(arquivo, true, false, false, true);
  mostrarJanelaAtualizacoes();
  return !registro.Pendente(arquivo);
}

void frm_Ope_Impressao::botImprimir_Click() {
  try {
    // The item's text is matched against the system printers; the PDF item matches none unless a
    // printer has the same name, so only the PDF branch below applies to it.
    const QString escolhido = ListView->currentItem() ? ListView->currentItem()->text() : QString();
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
      if (info.printerName() != escolhido) continue;
      definirImpressoraAtual(info);
      // Tray 0 is the printer's own default and needs no change; a tray the printer refuses keeps
      // the dialog open with the tray reset to 0.
      if (CbBandeja->currentIndex() > 0 && !definirBandeja(CbBandeja->currentIndex())) {
        plataforma::mensagem("A alimentação do papel não está disponível nesta impressora.",
                             plataforma::Icone::Critico);
        CbBandeja->setCurrentIndex(0);
        // The closed box is narrower than the trays' texts: the list opens wide enough for them.
        CbBandeja->view()->setMinimumWidth(
            CbBandeja->view()->sizeHintForColumn(0) +
            CbBandeja->view()->verticalScrollBar()->sizeHint().width());
        return;
      }
      // The program's printer object takes the device only after printer and tray are set.
      ImpressoraDoPrograma().Inicializar(Printer());
      break;
    }
    // Written back even for PDF, so the next dialog starts from these choices.
    OrientacaoImpressao = OptOrientacao1->isChecked() ? 1 : 2;
    IntervaloLinhaSeparadora = std::int16_t(txtLinhaSeparadora->value());
    // The PDF device replaces any system printer set above.
    if (itemPdf_ && ListView->currentItem() == itemPdf_) {
      if (!verificarComponente()) return;
      // A component that did not load has said why; the dialog stays for another choice.
      auto pdf = fNovoDispositivoPdf();
      if (!pdf) return;
      ImpressoraDoPrograma().Inicializar(std::move(pdf));
    }
    // Reached only when everything succeeded; hiding ends exec.
    Tag = "OK";
    hide();
  } catch (const Falha& falha) {
    QString mensagem = mod_TratamentoErro::fTextoErro(falha);
    mod_TratamentoErro::Sub_MsgErr_GravaLog(mensagem, "frm_Ope_Impressao.botImprimir_Click");
  }
}

bool MostrarDialogoImpressao(bool naoMostrarLinhaSeparadora, bool naoMostrarOrientacao,
                             bool mostrarImpressoraPdf) {
  // Owned by the window that janelaDona picks, so it opens over the modal or active window.
  frm_Ope_Impressao dialogo(plataforma::janelaDona());
  dialogo.vNaoMostrarLinhaSeparadora = naoMostrarLinhaSeparadora;
  dialogo.vNaoMostrarOrientacao = naoMostrarOrientacao;
  dialogo.vMostrarImpressoraPDF = mostrarImpressoraPdf;
  // The options have to be set before Form_Load, which reads them to fill the controls.
  dialogo.Form_Load();
  dialogo.exec();
  return dialogo.Tag == "OK";
}
