// A 10,000-line report drawn through the printer object into the PDF component (through the
// component bridge, as the program prints), and a 10,000-row list printed by the grid report,
// each against the same lines drawn with QPdfWriter directly, side by side in one run; all
// saved to a file. Run by hand: bench_impressao BUILD_DIR
#include "core/bridge/DisponibilidadePonte.h"
#include "core/output/ClassDllPDF.h"
#include "core/output/ClassPrinter.h"
#include "core/output/Grade.h"
#include "core/output/ImprimirGrade.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/PlataformaSemJanelas.h"
#include "core/updates/ClassAtualizacoes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Shared by the printer run, the grid's row count and the direct drawing, so all three produce the
// same number of lines.
constexpr int Linhas = 10000;

double ms(const QElapsedTimer& relogio) { return relogio.nsecsElapsed() / 1e6; }

// Zero-padded to six digits in base 10, so 42 gives "000042".
QString codigo(int i) { return QString("%1").arg(i, 6, 10, QChar('0')); }
QString descricao(int i) { return QString("Produto de exemplo número %1 — ação").arg(i); }
// For i = 1234, 3702 % 1000 gives 702 and 1234 % 100 gives 34, so "R$ 702,34"; for i = 5 the cents
// are padded, giving "R$ 15,05".
QString valor(int i) {
  return QString("R$ %1,%2").arg(i * 3 % 1000).arg(i % 100, 2, 10, QChar('0'));
}

// Code, description and value on a line, a thin rule every fifth line, a new page when full.
void pelaImpressora(ClassPrinter& p, const QString& arquivo) {
  p.setFontName("Times New Roman");
  p.setFontSize(9);
  const double altura = p.TextHeight("X");
  // One line short of the page height, so a line whose top is past this would not fit; the test
  // runs before each line is drawn.
  const double fim = p.ScaleHeight() - altura;
  const double largura = p.ScaleWidth();
  for (int i = 0; i < Linhas; ++i) {
    if (p.CurrentY() > fim) p.NewPage();
    const double y = p.CurrentY();
    p.setCurrentX(0);
    p.Imprimir(codigo(i), false);
    p.setCurrentX(1200);
    p.Imprimir(descricao(i), false);
    // Right-aligns the value: its start is the page width less its own text width.
    p.setCurrentX(largura - p.TextWidth(valor(i)));
    p.Imprimir(valor(i));
    if (i % 5 == 4) p.Linha(0, y + altura, largura, y + altura);
  }
  QString nome = QFileInfo(arquivo).fileName();
  // EndDoc takes the folder and the file name separately, so the path is split here.
  p.EndDoc(QFileInfo(arquivo).path(), nome, false);
}

// A list of three columns (code, description, value at the right) as the report reads it.
class GradeDeTeste : public saida::Grade {
 public:
  QString Caption() const override { return {}; }
  int Cols() const override { return 3; }
  long Rows() const override { return Linhas; }
  bool Visible(int) const override { return true; }
  int Width(int c) const override { return c == 1 ? 5000 : 1500; }
  saida::Alinhamento Alignment(int c) const override {
    return c == 2 ? saida::AlinharDireita : saida::AlinharEsquerda;
  }
  QString NumberFormat(int) const override { return {}; }
  QString ColumnCaption(int c) const override {
    return QStringList{"Código", "Descrição", "Valor"}.at(c);
  }
  // Every cell's value is its text, so the report receives strings in all three columns.
  dao::Valor CellValue(int c, long linha) const override { return CellText(c, linha); }
  QString CellText(int c, long linha) const override {
    return c == 0 ? codigo(int(linha)) : c == 1 ? descricao(int(linha)) : valor(int(linha));
  }
};

// Mirrors pelaImpressora with QPdfWriter and QPainter alone, using the same font, size, columns
// and rules.
void direto(const QString& arquivo) {
  QPdfWriter escritor(arquivo);
  escritor.setPageSize(QPageSize(QPageSize::A4));
  escritor.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
  escritor.setResolution(7200);
  QPainter p(&escritor);
  // At 7200 dpi one point is 100 device units; every position below is scaled by this.
  const double pontos = 7200 / 72.0;
  QFont fonte("Times New Roman");
  fonte.setPointSizeF(9);
  p.setFont(fonte);
  // 0.12 points, which is 12 device units at this resolution.
  p.setPen(QPen(Qt::black, 0.12 * pontos));
  const QFontMetricsF medidas(fonte, &escritor);
  const QRectF area = escritor.pageLayout().paintRectPoints();
  const double largura = area.width() * pontos;
  // The paint rectangle's height in device units, less one line spacing, decides when to start a
  // new page.
  const double fim = area.height() * pontos - medidas.lineSpacing();
  double y = 0;
  for (int i = 0; i < Linhas; ++i) {
    if (y > fim) {
      escritor.newPage();
      y = 0;
    }
    // drawText places text on its baseline, so the line's top is moved down by the font's ascent.
    const double base = y + medidas.ascent();
    p.drawText(QPointF(0, base), codigo(i));
    // 1200 / 20 is 60 points, or 6000 device units here.
    p.drawText(QPointF(1200 / 20.0 * pontos, base), descricao(i));
    p.drawText(QPointF(largura - medidas.horizontalAdvance(valor(i)), base), valor(i));
    y += medidas.lineSpacing();
    // y has already advanced, so the rule lies at the bottom of every fifth line, as in the
    // printer version.
    if (i % 5 == 4) p.drawLine(QPointF(0, y), QPointF(largura, y));
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Set before the QGuiApplication below is created, so the run needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc < 2) {
    std::fprintf(stderr, "uso: bench_impressao PASTA_DA_COMPILACAO\n");
    return 2;
  }
  const QString compilacao = QString::fromLocal8Bit(argv[1]);
  QTemporaryDir pasta;
  QDir().mkpath(pasta.filePath("Dlls"));
  QDir().mkpath(pasta.filePath("Windows"));
  QDir().mkpath(pasta.filePath("perfil"));
  QFile::copy(compilacao + "/Dlls/ZenfaPDF.dll", pasta.filePath("Dlls/ZenfaPDF.dll"));
  QFile::copy(compilacao + "/Windows/DaRidurire.dll", pasta.filePath("Windows/DaRidurire.dll"));
  // The environment points into the temporary folder before the application object exists.
  qputenv("WINDIR", QFile::encodeName(pasta.filePath("Windows")));
  qputenv("USERPROFILE", QFile::encodeName(pasta.filePath("perfil")));
  QGuiApplication aplicacao(argc, argv);
  plataforma::instalar(std::make_unique<PlataformaSemJanelas>());
  CaminhoAplicativo = pasta.path() + "/";
  QObject menu;
  // Every window lookup through the bridge returns the same plain QObject.
  ponte::definirJanelas({{}, [&](const QString&) { return &menu; }});
  Atualizacoes().Registrar_Basicos();

  // Each round builds a fresh printer and component inside the timed span, so component setup
  // counts in every round.
  for (int rodada = 1; rodada <= 3; ++rodada) {
    QElapsedTimer relogio;
    relogio.start();
    ClassPrinter impressora;
    impressora.Inicializar(std::make_shared<ClassDllPDF>());
    // Stops with 1 when the device is not the PDF component or the component did not initialise,
    // rather than timing nothing.
    if (!impressora.IsPdfPrinter() ||
        !std::static_pointer_cast<ClassDllPDF>(impressora.dispositivo())->Inicializado()) {
      std::fprintf(stderr, "o componente PDF não carregou\n");
      return 1;
    }
    pelaImpressora(impressora, pasta.filePath("impressora.pdf"));
    const double tempoImpressora = ms(relogio);
    relogio.restart();
    direto(pasta.filePath("direto.pdf"));
    const double tempoDireto = ms(relogio);
    std::printf(
        "rodada %d: ClassPrinter + componente %.0f ms, QPdfWriter direto %.0f ms, razão %.2f "
        "(%lld e %lld bytes)\n",
        rodada, tempoImpressora, tempoDireto, tempoImpressora / tempoDireto,
        QFileInfo(pasta.filePath("impressora.pdf")).size(),
        QFileInfo(pasta.filePath("direto.pdf")).size());
  }
  const GradeDeTeste grade;
  for (int rodada = 1; rodada <= 3; ++rodada) {
    QElapsedTimer relogio;
    relogio.start();
    // The program-wide printer gets a new component each round, and this is timed together with
    // the grid report.
    ImpressoraDoPrograma().Inicializar(std::make_shared<ClassDllPDF>());
    saida::ImprimirGrade(grade, "Produtos sem fotos", 0, 0, 0, pasta.filePath("grade.pdf"));
    const double tempoGrade = ms(relogio);
    relogio.restart();
    direto(pasta.filePath("direto.pdf"));
    const double tempoDireto = ms(relogio);
    std::printf(
        "rodada %d: relatório da grade %.0f ms, QPdfWriter direto %.0f ms, razão %.2f "
        "(%lld e %lld bytes)\n",
        rodada, tempoGrade, tempoDireto, tempoGrade / tempoDireto,
        QFileInfo(pasta.filePath("grade.pdf")).size(),
        QFileInfo(pasta.filePath("direto.pdf")).size());
  }
  // Keeps the last grid PDF at the given path; QFile::copy does not overwrite, hence the removal
  // first.
  if (qEnvironmentVariableIsSet("BENCH_GUARDAR")) {
    QFile::remove(qEnvironmentVariable("BENCH_GUARDAR"));
    QFile::copy(pasta.filePath("grade.pdf"), qEnvironmentVariable("BENCH_GUARDAR"));
  }
  return 0;
}
