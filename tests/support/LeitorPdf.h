#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// PDF files read back by poppler's tools, as a person's reader would see them.
struct Saida {
  QString texto;
  int codigo = -1;
};

// Runs a program and waits for it (a guard against a hung one; nothing is timed).
Saida rodar(const QString& programa, const QStringList& argumentos);

QString textoDoPdf(const QString& pdf);

// The document's lines without the layout's spaces, pages separated by "<página>".
QStringList linhasDoPdf(const QString& pdf);

// pdfinfo's report on the file; a file pdfinfo rejects fails the test.
QString infoDoPdf(const QString& pdf, const QStringList& opcoes = {});

// A page drawn at 72 dpi: one pixel to the point.
QImage paginaDoPdf(const QString& pdf, int pagina = 1);
