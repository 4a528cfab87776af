#include "gui/output/ImpressoraQt.h"

#include "core/output/ClassPrinter.h"
#include "core/platform/Falha.h"
#include "tests/support/ImpressaoQt.h"
#include "tests/support/LeitorPdf.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The system printer's drawing, on a QPrinter that prints to a PDF file instead of a CUPS
// queue, read back by poppler's tools.
class ImpressoraQtTeste : public ::testing::Test {
 protected:
  void SetUp() override {
    auto qprinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    qprinter->setOutputFormat(QPrinter::PdfFormat);
    qprinter->setOutputFileName(pdf());
    qprinter->setPageSize(QPageSize(QPageSize::A4));
    qprinter->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    dispositivo = std::make_shared<ImpressoraQt>(std::move(qprinter));
    impressora.Inicializar(dispositivo);
  }
  QString pdf() const { return pasta.filePath("impressora.pdf"); }

  QTemporaryDir pasta;
  std::shared_ptr<ImpressoraQt> dispositivo;
  ClassPrinter impressora;
};

TEST_F(ImpressoraQtTeste, EImpressoraEMedeEmTwips) {
  EXPECT_TRUE(impressora.IsPrinter());
  EXPECT_FALSE(impressora.IsPdfPrinter());
  EXPECT_NE(impressora.hdc(), 0);
  // A4 as Qt gives it to a printer, 595 x 842 points, less 10 mm (28.35 points) on each
  // side; the printable area is measured in the printer's whole dots.
  EXPECT_EQ(impressora.width(), 11900);
  EXPECT_EQ(impressora.Height(), 16840);
  EXPECT_NEAR(impressora.ScaleWidth(), 10766, 20);
  EXPECT_NEAR(impressora.ScaleHeight(), 15706, 20);
  impressora.setFontName("Arial");
  impressora.setFontSize(10);
  // Ten digits of Arial at 10 points: 55.61 points.
  EXPECT_NEAR(impressora.TextWidth("0123456789"), 1112.2, 10);
  impressora.setOrientation(0);
  EXPECT_EQ(impressora.Orientation(), 1);
  impressora.setOrientation(2);
  EXPECT_EQ(impressora.Orientation(), 2);
  EXPECT_FALSE(dispositivo->Fonts(0).isEmpty());
}

TEST_F(ImpressoraQtTeste, ImprimeTextoLinhasCaixasEPaginas) {
  impressora.setFontName("Arial");
  impressora.Imprimir("Cabeçalho ção", false);
  EXPECT_GT(impressora.CurrentX(), 0);
  impressora.Imprimir(" fim");
  EXPECT_EQ(impressora.CurrentX(), 0);
  EXPECT_GT(impressora.CurrentY(), 0);
  impressora.Linha(0, 400, 5000, 400);
  impressora.Retangulo(100, 600, 3000, 1600);
  impressora.Arredondado(3200, 600, 2000, 1000);
  impressora.Fundo(5400, 600, 6400, 1600, 0x0000FF);
  impressora.NewPage();
  impressora.Imprimir("Segunda página");
  QString nome;
  impressora.EndDoc("", nome, false);

  QStringList linhas = linhasDoPdf(pdf());
  for (QString& linha : linhas) linha = linha.simplified();
  EXPECT_EQ(linhas, QStringList({"Cabeçalho ção fim", "<página>", "Segunda página", "<página>"}));
  EXPECT_TRUE(infoDoPdf(pdf()).contains(QRegularExpression("Pages:\\s+2\\n")));
  // The red box (VB's 0x0000FF) 10 mm from the corner plus its twips.
  const QImage pagina = paginaDoPdf(pdf());
  const double margem = 10 / 25.4 * 72;
  EXPECT_EQ(pagina.pixel(int(margem + 5900 / 20.0), int(margem + 1100 / 20.0)), qRgb(255, 0, 0));
}

TEST_F(ImpressoraQtTeste, DepoisDoKillDocOTrabalhoSeguinteComecaVazio) {
  impressora.Imprimir("rascunho");
  impressora.KillDoc();
  EXPECT_EQ(impressora.CurrentY(), 0);
  impressora.Imprimir("definitivo");
  QString nome;
  impressora.EndDoc("", nome, false);
  QStringList linhas = linhasDoPdf(pdf());
  EXPECT_EQ(linhas, QStringList({"definitivo", "<página>"}));
}
