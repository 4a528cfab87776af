/*
 * Runs poppler's command-line tools and turns their output into what tests compare: a PDF's text,
 * its lines, pdfinfo's report or one page as an image. rodar closes the program's input and waits
 * up to a minute for it to start and again to finish, recording a failure instead of aborting.
 */
#include "tests/support/LeitorPdf.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

constexpr int LimiteEspera = 60000;

}  // namespace

Saida rodar(const QString& programa, const QStringList& argumentos) {
  QProcess processo;
  processo.start(programa, argumentos);
  EXPECT_TRUE(processo.waitForStarted(LimiteEspera)) << programa.toStdString();
  processo.closeWriteChannel();
  EXPECT_TRUE(processo.waitForFinished(LimiteEspera)) << programa.toStdString();
  return {QString::fromUtf8(processo.readAllStandardOutput()), processo.exitCode()};
}

QString textoDoPdf(const QString& pdf) {
  return rodar("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"}).texto;
}

QStringList linhasDoPdf(const QString& pdf) {
  QStringList linhas;
  // Each form feed that pdftotext leaves at the start of a line becomes a "<página>" marker; a
  // line of only "\f" yields just the marker, since blank lines are dropped.
  for (QString linha : textoDoPdf(pdf).split('\n')) {
    while (linha.startsWith('\f')) {
      linhas << "<página>";
      linha.remove(0, 1);
    }
    if (!linha.trimmed().isEmpty()) linhas << linha.trimmed();
  }
  return linhas;
}

QString infoDoPdf(const QString& pdf, const QStringList& opcoes) {
  const Saida s = rodar("pdfinfo", QStringList(opcoes) << pdf);
  EXPECT_EQ(s.codigo, 0) << "pdfinfo rejeitou " << pdf.toStdString();
  return s.texto;
}

QImage paginaDoPdf(const QString& pdf, int pagina) {
  // The image is written beside the PDF; with -singlefile pdftoppm names it prefix.png with no
  // page number, which is why the file read back is prefixo + ".png".
  const QString prefixo = pdf + ".imagem";
  rodar("pdftoppm", {"-png", "-r", "72", "-f", QString::number(pagina), "-l",
                     QString::number(pagina), "-singlefile", pdf, prefixo});
  return QImage(prefixo + ".png").convertToFormat(QImage::Format_RGB32);
}

