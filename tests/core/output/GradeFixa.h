/*
 * An in-memory saida::Grade for the export and print tests. Columns are ColunaFixa entries giving
 * caption, number format, visibility, width in twips and alignment, and default to visible, 1500
 * wide and left-aligned. Rows are lists of values indexed like the columns. Every Grade accessor
 * reads these lists directly, so tests just fill the fields and pass the object.
 */
#pragma once

#include "core/output/Grade.h"

#include <QList>

// A list of fixed cells for the export tests: columns with their settings, rows of values.
struct ColunaFixa {
  QString caption;
  QString formato;
  bool visivel = true;
  int largura = 1500;
  saida::Alinhamento alinhamento = saida::AlinharEsquerda;
};

class GradeFixa : public saida::Grade {
 public:
  QString caption;
  QList<ColunaFixa> colunas;
  QList<QList<dao::Valor>> linhas;
  QList<saida::GrupoColunas> grupos;

  QString Caption() const override { return caption; }
  int Cols() const override { return int(colunas.size()); }
  long Rows() const override { return long(linhas.size()); }
  int Groups() const override { return int(grupos.size()); }
  saida::GrupoColunas Group(int g) const override { return grupos.at(g); }
  bool Visible(int c) const override { return colunas.at(c).visivel; }
  int Width(int c) const override { return colunas.at(c).largura; }
  saida::Alinhamento Alignment(int c) const override { return colunas.at(c).alinhamento; }
  QString NumberFormat(int c) const override { return colunas.at(c).formato; }
  QString ColumnCaption(int c) const override { return colunas.at(c).caption; }
  // The row must exist, since at() is used, but a short row yields a default value for its missing
  // columns through value(c).
  dao::Valor CellValue(int c, long linha) const override { return linhas.at(linha).value(c); }
  QString CellText(int c, long linha) const override;
};
