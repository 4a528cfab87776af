/*
 * Lets the user choose between exporting a list's grid as a spreadsheet (Excel) or as a web page
 * (Html), then writes the file. Montar_Form_Consulta builds the dialog on the stack over the
 * list's window, and Criar_Menu_Consulta fills the toolbar with two checkable buttons.
 * Executar_Comando keeps one of those buttons checked, and Imprimir_Form shows the icon, picture
 * and status text of that mode. The OK button hands the mode, the suggested name and the grid to
 * saida::ExportarGrid, which calls Imprimir_Form back while the file is written. The grid is held
 * by reference, so it has to outlive the dialog.
 */
#include "gui/output/frm_Ope_Exportar_ExcelHtml.h"

#include "core/errors/mod_TratamentoErro.h"
#include "core/output/ExportarGrid.h"
#include "core/platform/Plataforma.h"
#include "gui/controls/Controles.h"
#include "gui/look/Aparencia.h"
#include "gui/look/BarraPadrao.h"
#include "gui/look/TratarTeclaAlt.h"
#include "gui/look/frm_Deposito_Menu.h"
#include "gui/output/ImagensExportacao.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>

using controles::emPixels;
using controles::novo;

namespace {

// Window size in twips, turned into pixels at the screen's DPI; every control below is placed in
// the same units through emPixels.
constexpr int LarguraTwips = 5900;
constexpr int AlturaTwips = 4680;
// Size of the OK button, which sits 90 twips from the right and bottom edges: left 5900 - 1215 -
// 90 = 4595, top 4680 - 375 - 90 = 4215.
constexpr int LarguraOk = 1215;
constexpr int AlturaOk = 375;

}  // namespace

frm_Ope_Exportar_ExcelHtml::frm_Ope_Exportar_ExcelHtml(const saida::Grade& grade,
                                                       const QString& nomeSugerido, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                       Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      grade_(grade),
      nomeSugerido_(nomeSugerido) {
  setObjectName("frm_Ope_Exportar_ExcelHtml");
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(twips::paraPixels(QSize(LarguraTwips, AlturaTwips), twips::dpiTela()));
  setAutoFillBackground(true);
  QPalette fundo = palette();
  fundo.setColor(QPalette::Window, Qt::white);
  setPalette(fundo);

  // The toolbar's actions carry their command id in data(), which actionTriggered passes on to
  // Executar_Comando.
  CommandBars = pCriarBarraPadrao(*this, true);
  CommandBars->setGeometry(emPixels(0, 0, LarguraTwips, 420));
  connect(CommandBars, &QToolBar::actionTriggered, this,
          [this](QAction* acao) { Executar_Comando(acao->data().toInt()); });
  const QSize icone = emPixels(0, 0, 480, 480).size();
  const QSize imagem = emPixels(0, 0, 4320, 2340).size();
  IcoExcel = novo<QLabel>(this, "IcoExcel", emPixels(180, 675, 480, 480));
  const GerenciadorImagens& imagens = frm_Deposito_Menu::instancia().ImageManager;
  IcoExcel->setPixmap(imagens.Icons(GerenciadorImagens::Excel).pixmap(icone));
  // Both icons, and below them both pictures, share one spot; Imprimir_Form shows only the pair of
  // the checked mode.
  IcoExplorer = novo<QLabel>(this, "IcoExplorer", IcoExcel->geometry());
  IcoExplorer->setPixmap(imagens.Icons(GerenciadorImagens::Html).pixmap(icone));
  lblStatus = novo<QLabel>(this, "lblStatus", emPixels(870, 810, 4800, 300));
  // Centres the picture: (5900 - 4320) / 2 = 790 twips from the left edge.
  const int esquerdaImagem = (LarguraTwips - 4320) / 2;
  Imagem_Excel = novo<QLabel>(this, "Imagem_Excel", emPixels(esquerdaImagem, 1230, 4320, 2340));
  Imagem_Excel->setPixmap(imagens_exportacao::imagemExcel(imagem));
  Imagem_Html = novo<QLabel>(this, "Imagem_Html", Imagem_Excel->geometry());
  Imagem_Html->setPixmap(imagens_exportacao::imagemHtml(imagem));
  Botao_ok = novo<QPushButton>(
      this, "Botao_ok",
      emPixels(LarguraTwips - LarguraOk - 90, AlturaTwips - AlturaOk - 90, LarguraOk, AlturaOk));
  Botao_ok->setText("&OK");
  Botao_ok->setDefault(true);
  connect(Botao_ok, &QPushButton::clicked, this, &frm_Ope_Exportar_ExcelHtml::Botao_ok_Click);
  aparencia().Inicializar(*this, false, false, false, false, false);
}

void frm_Ope_Exportar_ExcelHtml::Montar_Form_Consulta(QWidget& janela,
                                                      const saida::Grade& GridConsulta,
                                                      const QString& NomeArquivoSugerido) {
  // Built on the stack: exec blocks until the dialog closes, so the referenced grid stays alive
  // for the whole export.
  frm_Ope_Exportar_ExcelHtml exportar(GridConsulta, NomeArquivoSugerido, &janela);
  exportar.setWindowTitle(janela.windowTitle());
  exportar.setWindowIcon(janela.windowIcon());
  exportar.Criar_Menu_Consulta();
  exportar.Botao_ok->setEnabled(true);
  exportar.exec();
}

void frm_Ope_Exportar_ExcelHtml::Criar_Menu_Consulta() {
  CommandBars->clear();
  const struct {
    int id;
    const char* caption;
    const char* dica;
  } botoes[] = {{CmdExcel, "  &Excel  ", "Exporta para Excel"},
                {CmdHtml, "  &Html  ", "Exporta para Html"}};
  for (const auto& b : botoes) {
    pAdicionarBotao(*CommandBars, b.id, b.caption, b.dica, true, false);
    // Each button is made checkable as it is appended last, so the pair works as a two-way choice.
    CommandBars->actions().constLast()->setCheckable(true);
  }
  botao(CmdExcel)->setChecked(true);
  // Starts in Excel mode, with its picture and text shown.
  Imprimir_Form(false);
}

QAction* frm_Ope_Exportar_ExcelHtml::botao(int id) const {
  for (QAction* acao : CommandBars->actions())
    if (acao->data().toInt() == id) return acao;
  return nullptr;
}

bool frm_Ope_Exportar_ExcelHtml::modoExcel() const {
  const QAction* excel = botao(CmdExcel);
  // Without an Excel button, as before the toolbar is filled, the mode counts as Html.
  return excel && excel->isChecked();
}

void frm_Ope_Exportar_ExcelHtml::Executar_Comando(int Qual) {
  // Other ids change nothing.
  if (Qual != CmdExcel && Qual != CmdHtml) return;
  // Both buttons are set explicitly: a click toggles the clicked one, and this checks it again if
  // the click had unchecked it.
  if (QAction* excel = botao(CmdExcel)) excel->setChecked(Qual == CmdExcel);
  if (QAction* html = botao(CmdHtml)) html->setChecked(Qual == CmdHtml);
  Imprimir_Form(false);
}

void frm_Ope_Exportar_ExcelHtml::Imprimir_Form(bool Imprimindo) {
  const bool excel = modoExcel();
  IcoExcel->setVisible(excel);
  IcoExplorer->setVisible(!excel);
  Imagem_Excel->setVisible(excel);
  Imagem_Html->setVisible(!excel);
  // The busy text while the export is writing, else the description of the mode.
  lblStatus->setText(Imprimindo ? "Criando arquivo, aguarde ..."
                     : excel    ? "Exporta dados para o Microsoft Excel"
                                : "Exporta dados para Página WEB");
  // Paints at once, so the status text is drawn before the export goes on.
  repaint();
}

void frm_Ope_Exportar_ExcelHtml::Botao_ok_Click() {
  // Errors thrown inside go to the error handler under this routine's name.
  mod_TratamentoErro::tratado("frm_Ope_Exportar_ExcelHtml.Botao_OK_Click", [this] {
    const QString modo = modoExcel() ? "Excel" : "Html";
    // Disabled during the export so a second click cannot start another one.
    Botao_ok->setEnabled(false);
    const bool feito = saida::ExportarGrid(modo, nomeSugerido_, grade_, windowTitle(), false,
                                           [this](bool ocupado) { Imprimir_Form(ocupado); });
    Botao_ok->setEnabled(true);
    // A finished export closes the dialog as accepted; otherwise it stays open, back in Excel
    // mode.
    if (feito)
      accept();
    else
      Executar_Comando(CmdExcel);
  });
}

void frm_Ope_Exportar_ExcelHtml::keyPressEvent(QKeyEvent* evento) {
  if (evento->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  // The toolbar's key handler goes first and runs the command of a key it recognizes; other keys
  // reach QDialog.
  if (!fTeclaDaBarra(*CommandBars, *evento, [this](int id) { Executar_Comando(id); }))
    QDialog::keyPressEvent(evento);
}
