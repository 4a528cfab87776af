/*
 * Implements Grade over a shared DAO recordset, with per-column settings kept in a growable
 * vector, and turns cell values into display text through Jet's Format emulation.
 */
#include "core/output/GradeRecordset.h"

#include "core/db/jet/FormatoJet.h"
#include "core/db/jet/TiposJet.h"
#include "core/vb/ConversoesVB.h"

namespace saida {

QString fTextoCelula(const dao::Valor& valor, const QString& formato) {
  if (!valor.isValid() || valor.isNull()) return {};
  if (!formato.isEmpty()) {
    jet::ValorJet jetValor;
    // Each type is mapped to what Format takes: dates become OLE serials, booleans become -1 or 0
    // as VB stores True and False, and other values become double.
    switch (valor.metaType().id()) {
      case QMetaType::QString: jetValor = valor.toString(); break;
      case QMetaType::QDateTime: jetValor = jet::paraSerialOle(valor.toDateTime()); break;
      case QMetaType::Bool: jetValor = valor.toBool() ? -1.0 : 0.0; break;
      // Binary values never go through Format.
      case QMetaType::QByteArray: return conversao::cStr(valor);
      default: jetValor = valor.toDouble();
    }
    try {
      return jet::formatar(jetValor, formato).value_or(QString());
    } catch (...) {
      // A value Format cannot show is shown as it is.
    }
  }
  return conversao::cStr(valor);
}

void GradeRecordset::mostrar(std::unique_ptr<dao::Recordset> recordset) {
  recordset_ = std::move(recordset);
}

ColunaGrade& GradeRecordset::coluna(int coluna) {
  // Asking for a column beyond the vector grows it with default settings.
  if (coluna >= int(colunas_.size())) colunas_.resize(std::size_t(coluna) + 1);
  return colunas_[std::size_t(coluna)];
}

ColunaGrade GradeRecordset::configuracao(int coluna) const {
  // Read-only lookups never grow the vector; columns that were never set get the defaults.
  return coluna < int(colunas_.size()) ? colunas_[std::size_t(coluna)] : ColunaGrade{};
}

QString GradeRecordset::nomeCampo(int coluna) const {
  return recordset_ ? recordset_->Field(coluna).Name : QString();
}

int GradeRecordset::tipoCampo(int coluna) const {
  return recordset_ ? recordset_->Field(coluna).Type : dao::dbText;
}

int GradeRecordset::Cols() const { return recordset_ ? recordset_->FieldCount() : 0; }

long GradeRecordset::Rows() const { return recordset_ ? recordset_->RecordCount() : 0; }

QString GradeRecordset::ColumnCaption(int coluna) const {
  const QString caption = configuracao(coluna).Caption;
  return caption.isEmpty() ? nomeCampo(coluna) : caption;
}

dao::Valor GradeRecordset::CellValue(int coluna, long linha) const {
  if (!recordset_ || linha < 0 || linha >= Rows()) return {};
  // This moves the shared cursor, so even a const read changes the current record for every holder
  // of the recordset.
  recordset_->setAbsolutePosition(linha);
  return recordset_->valor(coluna);
}

QString GradeRecordset::CellText(int coluna, long linha) const {
  return fTextoCelula(CellValue(coluna, linha), NumberFormat(coluna));
}

}  // namespace saida
