/*
 * Serves a list's grade to Qt views by reading cells on demand. Its only state of its own is the
 * column marked as sorted. Changes to the rows go through mudar, which resets the model around
 * them.
 */
#include "gui/output/ModeloGrade.h"

#include <QColor>

ModeloGrade::ModeloGrade(saida::GradeRecordset& grade, QObject* pai)
    : QAbstractTableModel(pai), grade_(grade) {}

int ModeloGrade::rowCount(const QModelIndex& pai) const {
  // The table is flat: a valid parent has no rows or columns, as Qt asks of table models.
  return pai.isValid() ? 0 : int(grade_.Rows());
}

int ModeloGrade::columnCount(const QModelIndex& pai) const {
  return pai.isValid() ? 0 : grade_.Cols();
}

QVariant ModeloGrade::data(const QModelIndex& indice, int papel) const {
  if (!indice.isValid()) return {};
  // CellText takes the column first and then the row, the reverse of QModelIndex's order.
  if (papel == Qt::DisplayRole) return grade_.CellText(indice.column(), indice.row());
  if (papel == Qt::TextAlignmentRole) {
    switch (grade_.Alignment(indice.column())) {
      case saida::AlinharDireita: return int(Qt::AlignRight | Qt::AlignVCenter);
      case saida::AlinharCentro: return int(Qt::AlignCenter);
      default: return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
  }
  return {};
}

QVariant ModeloGrade::headerData(int secao, Qt::Orientation orientacao, int papel) const {
  if (orientacao != Qt::Horizontal)
    return QAbstractTableModel::headerData(secao, orientacao, papel);
  if (papel == Qt::DisplayRole) return grade_.ColumnCaption(secao);
  // Only the sorted column's heading gets a colour; the others get an empty QVariant and keep the
  // view's default.
  if (papel == Qt::ForegroundRole && secao == ordenada_) return QColor(255, 0, 0);
  return {};
}

void ModeloGrade::marcarOrdenada(int coluna) {
  const int antes = ordenada_;
  ordenada_ = coluna;
  // Both the old and the new heading are repainted; before the first sort the old one is -1 and is
  // skipped.
  if (antes >= 0) Q_EMIT headerDataChanged(Qt::Horizontal, antes, antes);
  Q_EMIT headerDataChanged(Qt::Horizontal, coluna, coluna);
}
