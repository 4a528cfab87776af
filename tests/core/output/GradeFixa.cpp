/*
 * Cell text comes from the raw cell value and the column's number format, through
 * saida::fTextoCelula.
 */
#include "tests/core/output/GradeFixa.h"

#include "core/output/GradeRecordset.h"

QString GradeFixa::CellText(int c, long linha) const {
  return saida::fTextoCelula(CellValue(c, linha), NumberFormat(c));
}
