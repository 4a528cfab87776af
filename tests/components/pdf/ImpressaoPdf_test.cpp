/*
 * Drives ClassPrinter over the real PDF component, loaded through the bridge, and reads each
 * written PDF back with helpers for its text lines, page info and a rendered page. SetUp installs
 * the bridge and answers window lookups for frm_Deposito_Menu with a plain QObject. It registers
 * the basic components and installs the PDF library before the printer is initialized. salvar ends
 * the document and returns where the file is expected under the test folder.
 */
#include "core/output/ClassDllPDF.h"
#include "core/output/ClassPrinter.h"

#include "tests/core/bridge/PonteDeTeste.h"
#include "tests/support/ImpressaoQt.h"
#include "tests/support/LeitorPdf.h"

#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include <csignal>

#include <sys/resource.h>

// The printer object on the real PDF component, through the real bridge, as the program
// prints a report: each document read back by poppler's tools.
class ImpressaoPdf : public TesteComPonte {
 protected:
  void SetUp() override {
    TesteComPonte::SetUp();
    instalarPonte(VAVAD_PONTE);
    // Only "frm_Deposito_Menu" resolves; every other name gets null.
    ponte::definirJanelas({{}, [this](const QString& nome) -> QObject* {
                             return nome == "frm_Deposito_Menu" ? &menu_ : nullptr;
                           }});
    ponte::DaRidurireDisponivel(nullptr, true);
    Atualizacoes().Registrar_Basicos();
    instalarComponente(VAVAD_COMPONENTE_PDF, "Dlls/ZenfaPDF.dll");
    impressora.Inicializar(std::make_shared<ClassDllPDF>());
    ASSERT_TRUE(impressora.IsPdfPrinter());
    impressora.Nome = "Relatório";
  }
  QString salvar() {
    QString nome;
    impressora.EndDoc("", nome, false);
    // The path follows the Nome set in SetUp; the name EndDoc returns is not used.
    return caminho("PDF/Relatório.pdf");
  }

  QObject menu_;
  ClassPrinter impressora;
};

TEST_F(ImpressaoPdf, RelatorioDeDuasPaginasComTextoExtraivel) {
  EXPECT_TRUE(impressora.SuportaPDF());
  // The component's printable area of an A4 page, in twips.
  EXPECT_DOUBLE_EQ(impressora.ScaleWidth(), 11185.6);
  EXPECT_DOUBLE_EQ(impressora.ScaleHeight(), 16117.8);
  impressora.setFontName("Arial");
  impressora.setFontSize(10);
  // Ten digits of Arial at 10 points are 55.61 points wide.
  EXPECT_DOUBLE_EQ(impressora.TextWidth("0123456789"), 1112.2);
  EXPECT_DOUBLE_EQ(impressora.TextWidth("a=b"), impressora.TextWidth("a-b"));

  impressora.setFontBold(true);
  impressora.Imprimir("Loja Central Loja: 02");
  impressora.setFontBold(false);
  impressora.Imprimir("Zenfa Vavad - Versão 11.01.001", false);
  impressora.setCurrentX(9000);
  impressora.Imprimir("Página: 1");
  // Imprimir without false ends the line and sets X back to 0; with false, the next text joins the
  // same line, as the expected "… Página: 1" line shows.
  EXPECT_DOUBLE_EQ(impressora.CurrentX(), 0);
  impressora.Linha(0, impressora.CurrentY(), impressora.ScaleWidth(), impressora.CurrentY());
  impressora.Retangulo(100, 1500, 5000, 2500);
  impressora.Arredondado(5200, 1500, 3000, 1000);
  impressora.Fundo(8400, 1500, 9400, 2500, 0xC0C0C0);
  impressora.setCurrentY(2700);
  impressora.Imprimir("Ação ÇÃÕ — Ωμέγα € ½");
  impressora.NewPage();
  // Orientation 2 makes the second page landscape, 842 x 595 points.
  impressora.setOrientation(2);
  impressora.Imprimir("Total = 3 registros");
  const QString pdf = salvar();

  QStringList linhas = linhasDoPdf(pdf);
  for (QString& linha : linhas) linha = linha.simplified();
  // Each page ends with a "<página>" entry in the lines read back.
  EXPECT_EQ(linhas,
            QStringList({"Loja Central Loja: 02", "Zenfa Vavad - Versão 11.01.001 Página: 1",
                         "Ação ÇÃÕ — Ωμέγα € ½", "<página>", "Total = 3 registros", "<página>"}))
      << textoDoPdf(pdf).toStdString();
  const QString info = infoDoPdf(pdf, {"-l", "2"});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Page    1 size:\\s+595 x 842")))
      << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Page    2 size:\\s+842 x 595")))
      << info.toStdString();

  // The rounded box and the grey box are there, in the points the twips name.
  const QImage pagina = paginaDoPdf(pdf);
  const int margem = 18;
  // The grey fill spans 8400–9400 by 1500–2500 twips, which is 420–470 by 75–125 points. Its
  // centre, 445,100, is shifted by the 18-point margin and read at one pixel per point; 200,60
  // lies above every shape.
  EXPECT_EQ(pagina.pixel(margem + 445, margem + 100), qRgb(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(pagina.pixel(margem + 200, margem + 60), qRgb(255, 255, 255));
}

TEST_F(ImpressaoPdf, FalhaNaGravacaoMantemOArquivoAnterior) {
  impressora.Imprimir("primeira versão");
  const QString pdf = salvar();
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray anterior = f.readAll();
  f.close();

  // A second, larger report cut short by the file-size limit, as a full disk would.
  impressora.Inicializar(std::make_shared<ClassDllPDF>());
  // 400 long lines make a file larger than the first one.
  for (int i = 0; i < 400; ++i) impressora.Imprimir(QString("linha %1 ").arg(i).repeated(8));
  // Ignoring SIGXFSZ makes a write past the limit fail instead of ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit antes{};
  getrlimit(RLIMIT_FSIZE, &antes);
  rlimit limite = antes;
  // The limit sits 100 bytes above the old file's size, so the larger report cannot be written in
  // full.
  limite.rlim_cur = anterior.size() + 100;
  setrlimit(RLIMIT_FSIZE, &limite);
  salvar();
  // The limit is restored before any assertion can return early.
  setrlimit(RLIMIT_FSIZE, &antes);

  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_TRUE(plataforma_->mensagens[0].texto.startsWith("Ocorreu o erro 75 - "))
      << plataforma_->mensagens[0].texto.toStdString();
  EXPECT_TRUE(plataforma_->mensagens[0].texto.endsWith(" - Linha: 3!\n(ClassPrinter.EndDoc)"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), anterior);
  // Only the report is left in the folder: the failed write left no other file behind.
  EXPECT_EQ(QDir(caminho("PDF")).entryList(QDir::Files), QStringList({"Relatório.pdf"}));
}
