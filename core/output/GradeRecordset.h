#pragma once

#include "core/output/Grade.h"

#include <memory>
#include <vector>

namespace saida {

// How one column is shown: what the window's column set-up gives it.
struct ColunaGrade {
  QString Caption;  // blank: the field's name
  int Width = 1500;
  bool Visible = true;
  Alinhamento Alignment = AlinharEsquerda;
  QString NumberFormat;
};

// A list over a recordset, as a bound grid shows its data control's records: one column per
// field, in the recordset's order. The recordset is read by position, so a list of 100,000
// rows costs no copy. A copy of the list shares the rows it shows (they are never changed
// once read): long work that reads a list holds a copy, and the list may meanwhile show
// other rows, or none.
class GradeRecordset : public Grade {
 public:
  GradeRecordset() = default;

  // The list shows `recordset` (null: an empty list with no columns). Column settings are
  // kept for the columns that remain. The recordset goes when no copy shows it.
  void mostrar(std::unique_ptr<dao::Recordset> recordset);
  dao::Recordset* recordset() const { return recordset_.get(); }
  // Settings of column `coluna`; columns beyond the recordset's are kept for when it comes.
  ColunaGrade& coluna(int coluna);
  void setCaption(const QString& caption) { caption_ = caption; }
  // The recordset field's name and type behind column `coluna`.
  QString nomeCampo(int coluna) const;
  int tipoCampo(int coluna) const;

  QString Caption() const override { return caption_; }
  int Cols() const override;
  long Rows() const override;
  bool Visible(int coluna) const override { return configuracao(coluna).Visible; }
  int Width(int coluna) const override { return configuracao(coluna).Width; }
  Alinhamento Alignment(int coluna) const override { return configuracao(coluna).Alignment; }
  QString NumberFormat(int coluna) const override { return configuracao(coluna).NumberFormat; }
  QString ColumnCaption(int coluna) const override;
  dao::Valor CellValue(int coluna, long linha) const override;
  QString CellText(int coluna, long linha) const override;

 private:
  ColunaGrade configuracao(int coluna) const;

  std::shared_ptr<dao::Recordset> recordset_;
  std::vector<ColunaGrade> colunas_;
  QString caption_;
};

// The text a list shows for a value: through VBA's Format when the column has a number
// format, as CStr writes it otherwise; blank for null.
QString fTextoCelula(const dao::Valor& valor, const QString& formato);

}  // namespace saida
