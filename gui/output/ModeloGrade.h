#pragma once

#include "core/output/GradeRecordset.h"

#include <QAbstractTableModel>

// A list's rows for a table view, read from the list by position as they are painted: a list
// of 100,000 rows costs no copy. The column last sorted shows its heading in red.
class ModeloGrade : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit ModeloGrade(saida::GradeRecordset& grade, QObject* pai = nullptr);

  int rowCount(const QModelIndex& pai = {}) const override;
  int columnCount(const QModelIndex& pai = {}) const override;
  QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
  QVariant headerData(int secao, Qt::Orientation orientacao,
                      int papel = Qt::DisplayRole) const override;

  // The list changes its rows or columns inside `mudanca`; the views are told.
  template <typename Mudanca>
  auto mudar(Mudanca mudanca) {
    beginResetModel();
    struct Fim {
      ModeloGrade* modelo;
      ~Fim() { modelo->endResetModel(); }
    } fim{this};
    return mudanca();
  }
  void marcarOrdenada(int coluna);

 private:
  saida::GradeRecordset& grade_;
  int ordenada_ = -1;
};
