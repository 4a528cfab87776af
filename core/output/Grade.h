#pragma once

#include "core/db/Dao.h"

#include <QString>
#include <QStringList>

// A list as its window shows it, asked the questions that exporting and printing ask of it:
// its columns (order, visibility, width, alignment, number format, heading), its column
// groups, and its cells as values and as the text the list shows. Windows show it through a
// table view; the export, the report and the batch tool use it without a window.
namespace saida {

enum Alinhamento : int { AlinharEsquerda = 0, AlinharDireita = 1, AlinharCentro = 2 };

// Columns that share a heading above theirs.
struct GrupoColunas {
  QString Caption;
  QList<int> colunas;
};

class Grade {
 public:
  virtual ~Grade() = default;

  // The heading above the column headings; blank when the list has none.
  virtual QString Caption() const = 0;
  virtual int Cols() const = 0;
  virtual long Rows() const = 0;
  // Lines of the column headings.
  virtual int HeadLines() const { return 1; }
  virtual int Groups() const { return 0; }
  virtual GrupoColunas Group(int) const { return {}; }

  // Where column `coluna` is shown, counting from 0.
  virtual int ColPosition(int coluna) const { return coluna; }
  virtual bool Visible(int coluna) const = 0;
  // In twips.
  virtual int Width(int coluna) const = 0;
  virtual Alinhamento Alignment(int coluna) const = 0;
  // A format of VBA's Format ("Standard", "Currency", "dd/mm/yyyy", "0.00%"...); blank for
  // the value as it is.
  virtual QString NumberFormat(int coluna) const = 0;
  // The column's heading.
  virtual QString ColumnCaption(int coluna) const = 0;

  virtual dao::Valor CellValue(int coluna, long linha) const = 0;
  // The cell as the list shows it.
  virtual QString CellText(int coluna, long linha) const = 0;
};

// The columns in the order they are shown, hidden ones left out.
QList<int> fColunasVisiveis(const Grade& grade);

}  // namespace saida
