#include "gui/controls/ComboDuasColunas.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QTreeView>

class ModeloDuasColunas : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& pai) const override {
    return pai.isValid() ? 0 : int(textos_.size());
  }
  int columnCount(const QModelIndex& pai) const override { return pai.isValid() ? 0 : 2; }

  QVariant data(const QModelIndex& indice, int papel) const override {
    if (!indice.isValid() || (papel != Qt::DisplayRole && papel != Qt::EditRole)) return {};
    if (indice.column() == 0) return textos_.at(indice.row());
    return codigos_.at(indice.row());
  }

  void substituir(QList<QString> textos, QList<QVariant> codigos) {
    beginResetModel();
    textos_ = std::move(textos);
    codigos_ = std::move(codigos);
    codigos_.resize(textos_.size());
    endResetModel();
  }

  QVariant codigo(int linha) const {
    return linha >= 0 && linha < codigos_.size() ? codigos_.at(linha) : QVariant();
  }

  int linhaDoCodigo(const QString& codigo) const {
    for (qsizetype i = 0; i < codigos_.size(); ++i)
      if (!codigos_.at(i).isNull() && codigos_.at(i).toString() == codigo) return int(i);
    return -1;
  }

 private:
  QList<QString> textos_;
  QList<QVariant> codigos_;
};

namespace {

// A list that drops down under the box: sized from the first rows. A list that pops up over
// the box measures every row first, which a list of 100,000 records pays for dearly.
class EstiloListaAbaixo : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint dica, const QStyleOption* opcao, const QWidget* widget,
                QStyleHintReturn* retorno) const override {
    if (dica == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(dica, opcao, widget, retorno);
  }
};

}  // namespace

ComboDuasColunas::ComboDuasColunas(QWidget* pai)
    : QComboBox(pai), modelo_(new ModeloDuasColunas(this)) {
  // Measuring every row to size the box would cost a long list dearly.
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(10);
  auto* vista = new QTreeView(this);
  vista->setHeaderHidden(true);
  vista->setRootIsDecorated(false);
  vista->setUniformRowHeights(true);
  vista->setAllColumnsShowFocus(true);
  setView(vista);
  setModel(modelo_);
  setModelColumn(0);
  auto* estilo = new EstiloListaAbaixo(QApplication::style()->name());
  estilo->setParent(this);
  setStyle(estilo);
  vista->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  vista->header()->setStretchLastSection(false);
}

void ComboDuasColunas::definirLinhas(QList<QString> textos, QList<QVariant> codigos) {
  const bool escolhida = currentIndex() >= 0;
  {
    // A new model chooses its first row by itself: no choice must be announced for it.
    const QSignalBlocker bloqueio(this);
    modelo_->substituir(std::move(textos), std::move(codigos));
    setCurrentIndex(-1);
  }
  if (escolhida) Q_EMIT currentIndexChanged(-1);
}

QVariant ComboDuasColunas::valor() const { return modelo_->codigo(currentIndex()); }

bool ComboDuasColunas::definirValor(const QVariant& codigo) {
  const int linha = codigo.isNull() ? -1 : modelo_->linhaDoCodigo(codigo.toString());
  setCurrentIndex(linha);
  return linha >= 0;
}

QVariant ComboDuasColunas::codigoDaLinha(int linha) const { return modelo_->codigo(linha); }
