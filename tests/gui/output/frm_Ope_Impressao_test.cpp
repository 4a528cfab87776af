/*
 * Tests the print dialog frm_Ope_Impressao on a fixture that points the program folder at a
 * temporary tree with an empty Dlls folder, logs in user code 1 and zeroes the print globals
 * before and after each test. Each test sets the dialog's flags, calls Form_Load, inspects the
 * printer list and the PDF item's icon, then confirms or cancels. The results land in the dialog's
 * Tag, in OrientacaoImpressao and IntervaloLinhaSeparadora, and in the per-user flag read through
 * flagPdf.
 */
#include "gui/output/frm_Ope_Impressao.h"

#include "core/access/mod_Cust_Modulo.h"
#include "core/errors/EstadoImpressao.h"
#include "core/output/ClassDllPDF.h"
#include "core/output/ClassPrinter.h"
#include "core/platform/EstadoPrograma.h"
#include "core/updates/ClassAtualizacoes.h"
#include "gui/look/frm_Deposito_Menu.h"
#include "tests/support/BaseVavadDeTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

// The print dialog on a machine without printers (as here): the PDF printer, its icon by the
// component's state, the user's default flag, and what confirming leaves behind.
class ImpressaoDialogoTeste : public TesteComVavad {
 protected:
  void SetUp() override {
    TesteComVavad::SetUp();
    CaminhoAplicativo = caminho("");
    QDir().mkpath(caminho("Dlls"));
    UsuarioAtual.Codigo = 1;
    Atualizacoes().Registrar_Basicos();
    OrientacaoImpressao = 0;
    IntervaloLinhaSeparadora = 0;
  }
  void TearDown() override {
    UsuarioAtual = {};
    OrientacaoImpressao = 0;
    IntervaloLinhaSeparadora = 0;
    CaminhoAplicativo.clear();
    TesteComVavad::TearDown();
  }
  // The icon id sits in the item's UserRole and is compared with GerenciadorImagens values.
  int icone(const QListWidgetItem* item) const { return item->data(Qt::UserRole).toInt(); }
  // The PDF-default flag of user 1. A missing row reads as false.
  bool flagPdf() {
    return ler("SELECT HABILITADO FROM TABELA_HABILITA WHERE CODIGO = 1070199 AND "
               "FUNCIONARIO = 1")
        .toBool();
  }
};

TEST_F(ImpressaoDialogoTeste, SemPdfOferecidoNaoDisponivel) {
  // The expectations below hold only with no system printer, so the list starts empty.
  ASSERT_TRUE(QPrinterInfo::availablePrinters().isEmpty()) << "uma máquina sem impressoras";
  frm_Ope_Impressao d;
  // Hiding the separator line leaves its field disabled.
  d.vNaoMostrarLinhaSeparadora = true;
  d.Form_Load();
  EXPECT_EQ(d.itemPdf(), nullptr);
  EXPECT_EQ(d.ListView->count(), 0);
  EXPECT_TRUE(d.ckZenfaPDF->isHidden());
  EXPECT_FALSE(d.lbPadrao->isHidden());
  EXPECT_EQ(d.lbPadrao->text(), "Não disponível");
  EXPECT_FALSE(d.txtLinhaSeparadora->isEnabled());
  // Five paper bin choices are offered, with the default bin first and selected.
  EXPECT_EQ(d.CbBandeja->count(), 5);
  EXPECT_EQ(d.CbBandeja->itemText(0), "(Padrão) Usa papel da bandeja padrão atual");
  EXPECT_EQ(d.CbBandeja->itemText(4), "Aguarda a inserção manual de cada folha de papel");
  EXPECT_EQ(d.CbBandeja->currentIndex(), 0);
  // Confirming with nothing chosen leaves the settings for the report.
  d.OptOrientacao2->setChecked(true);
  d.botImprimir->click();
  EXPECT_EQ(d.Tag, "OK");
  EXPECT_EQ(OrientacaoImpressao, 2);
  // With the separator line hidden, its interval stays 0.
  EXPECT_EQ(IntervaloLinhaSeparadora, 0);
}

TEST_F(ImpressaoDialogoTeste, IconeDoPdfPeloEstadoDoComponente) {
  // Missing from Dlls: 506; choosing it offers the download (declined here), and the dialog
  // stays.
  {
    frm_Ope_Impressao d;
    d.vMostrarImpressoraPDF = true;
    // The PDF item shows only when vMostrarImpressoraPDF is set.
    d.Form_Load();
    ASSERT_NE(d.itemPdf(), nullptr);
    EXPECT_EQ(d.itemPdf()->text(), "Zenfa PDF");
    EXPECT_EQ(icone(d.itemPdf()), GerenciadorImagens::ComponentePdfAusente);
    d.ListView->setCurrentItem(d.itemPdf());
    plataforma_->respostas = {plataforma::Resposta::Nao};
    d.botImprimir->click();
    EXPECT_EQ(d.Tag, "CANCELADO");
    ASSERT_EQ(plataforma_->mensagens.size(), 1);
    EXPECT_EQ(plataforma_->mensagens[0].texto,
              "O componente (EX Zenfa PDF) não está instalado, deseja realizar o download dele "
              "agora?");
  }
  // Present without a version record: the registry knows of no pending update.
  QFile arquivo(caminho("Dlls/ZenfaPDF.dll"));
  ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
  // Two bytes are enough for the file to count as present, and the icon becomes the plain PDF
  // printer.
  arquivo.write("MZ");
  arquivo.close();
  frm_Ope_Impressao d;
  d.vMostrarImpressoraPDF = true;
  d.Form_Load();
  EXPECT_EQ(icone(d.itemPdf()), GerenciadorImagens::ImpressoraPdf);
}

TEST_F(ImpressaoDialogoTeste, DefinirZenfaPdfGuardaPorUsuarioESeleciona) {
  QFile::copy(VAVAD_COMPONENTE_PDF, caminho("Dlls/ZenfaPDF.dll"));
  {
    frm_Ope_Impressao d;
    d.vMostrarImpressoraPDF = true;
    d.Form_Load();
    EXPECT_FALSE(d.ckZenfaPDF->isChecked());
    EXPECT_EQ(icone(d.itemPdf()), GerenciadorImagens::ImpressoraPdf);
    // Checking the box marks the item as the default printer and selects it.
    d.ckZenfaPDF->click();
    EXPECT_EQ(icone(d.itemPdf()), GerenciadorImagens::ImpressoraPdfPadrao);
    EXPECT_EQ(d.ListView->currentItem(), d.itemPdf());
  }
  // The flag is read after the dialog is destroyed. The next dialog loads its checkbox from it.
  EXPECT_TRUE(flagPdf());
  // Checked on load: the PDF item is selected.
  frm_Ope_Impressao d;
  d.vMostrarImpressoraPDF = true;
  d.Form_Load();
  EXPECT_TRUE(d.ckZenfaPDF->isChecked());
  EXPECT_EQ(d.ListView->currentItem(), d.itemPdf());
  // Unchecking restores the plain icon and clears the stored flag.
  d.ckZenfaPDF->click();
  EXPECT_EQ(icone(d.itemPdf()), GerenciadorImagens::ImpressoraPdf);
  EXPECT_FALSE(flagPdf());
}
