/*
 * Backs a two-column combo box (text, code) with a flat table model shown in a header-less tree
 * view. definirLinhas can sort the rows after the fixed ones. It then replaces the model with
 * signals blocked and announces the lost choice itself. While the model is filled,
 * LinhasMaisLargas ranks rows by a cheap width estimate, so showPopup measures only those few
 * exactly when sizing the code column and the list. The closed box paints an elided label, and
 * atualizarDica puts the whole text in the tool tip whenever that label is cut.
 */
#include "gui/controls/ComboDuasColunas.h"

#include "core/db/jet/ColacaoJet.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStylePainter>
#include <QTreeView>

#include <algorithm>
#include <array>
#include <numeric>

namespace {

// The rows that may be the widest, found while filling: each text is measured roughly,
// character by character, so that a list of 100,000 rows costs a few milliseconds; the few
// found are measured exactly when the list opens.
class LinhasMaisLargas {
 public:
  // Eight candidates are kept per column because the character-by-character sum ignores kerning
  // and shaping, so a row ranked just below the widest may prove wider when measured exactly.
  static constexpr int Quantas = 8;

  explicit LinhasMaisLargas(const QFontMetrics& medida) : medida_(medida) {
    for (std::size_t c = 0; c < latin1_.size(); ++c)
      latin1_[c] = medida.horizontalAdvance(QChar(char16_t(c)));
  }

  void considerar(int linha, const QString& texto) {
    int largura = 0;
    for (QChar c : texto) largura += avanco(c);
    // A full list drops a row no wider than its narrowest. The list runs widest first, so
    // upper_bound finds the first entry narrower than the new one, and equal widths go after those
    // already there. With widths 90, 70, 70, a new 70 lands at the end and a new 80 between 90 and
    // 70.
    if (linhas_.size() == Quantas && largura <= linhas_.back().first) return;
    const auto lugar =
        std::upper_bound(linhas_.begin(), linhas_.end(), largura,
                         [](int l, const std::pair<int, int>& outra) { return l > outra.first; });
    linhas_.insert(lugar, {largura, linha});
    if (linhas_.size() > Quantas) linhas_.pop_back();
  }

  QList<int> linhas() const {
    QList<int> resultado;
    for (const auto& [largura, linha] : linhas_) resultado << linha;
    return resultado;
  }

 private:
  int avanco(QChar c) {
    if (c.unicode() < latin1_.size()) return latin1_[c.unicode()];
    // Characters beyond the 256-entry table are measured on first sight and cached, so a repeated
    // one costs a hash lookup.
    auto achado = outros_.find(c);
    if (achado == outros_.end()) achado = outros_.insert(c, medida_.horizontalAdvance(c));
    return *achado;
  }

  const QFontMetrics& medida_;
  std::array<int, 256> latin1_{};
  QHash<QChar, int> outros_;
  QList<std::pair<int, int>> linhas_;  // widest first
};

}  // namespace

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

  void substituir(QList<QString> textos, QList<QVariant> codigos, const QFontMetrics& medida) {
    beginResetModel();
    textos_ = std::move(textos);
    codigos_ = std::move(codigos);
    // Every text gets a code: a shorter code list is padded with null values, and a longer one is
    // cut to the texts' length.
    codigos_.resize(textos_.size());
    LinhasMaisLargas textoLargo(medida), codigoLargo(medida);
    for (qsizetype i = 0; i < textos_.size(); ++i) {
      textoLargo.considerar(int(i), textos_.at(i));
      codigoLargo.considerar(int(i), codigos_.at(i).toString());
    }
    textosLargos_ = textoLargo.linhas();
    codigosLargos_ = codigoLargo.linhas();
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

  // The exact widths of the widest text and the widest code, in the font given.
  std::pair<int, int> larguras(const QFontMetrics& medida) const {
    // Only the candidate rows are measured exactly, so opening even a long list measures at most
    // sixteen strings.
    int texto = 0, codigo = 0;
    for (int linha : textosLargos_)
      texto = std::max(texto, medida.horizontalAdvance(textos_.at(linha)));
    for (int linha : codigosLargos_)
      codigo = std::max(codigo, medida.horizontalAdvance(codigos_.at(linha).toString()));
    return {texto, codigo};
  }

 private:
  QList<QString> textos_;
  QList<QVariant> codigos_;
  QList<int> textosLargos_;
  QList<int> codigosLargos_;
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
  // Lets the view take every row's height from one row instead of asking each.
  vista->setUniformRowHeights(true);
  vista->setAllColumnsShowFocus(true);
  setView(vista);
  setModel(modelo_);
  setModelColumn(0);
  auto* estilo = new EstiloListaAbaixo(QApplication::style()->name());
  // Parented to the combo so that it is deleted with it, since setStyle does not take ownership of
  // the style.
  estilo->setParent(this);
  setStyle(estilo);
  // The text column takes the room left over, and the code column keeps the width showPopup sets.
  // That needs the last section not to stretch.
  vista->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  vista->header()->setSectionResizeMode(1, QHeaderView::Fixed);
  vista->header()->setStretchLastSection(false);
  connect(this, &QComboBox::currentIndexChanged, this, &ComboDuasColunas::atualizarDica);
}

void ComboDuasColunas::definirLinhas(QList<QString> textos, QList<QVariant> codigos, int fixas) {
  codigos.resize(textos.size());
  // Sorts only when at least two rows follow the fixed ones, which also keeps fixas below the row
  // count for first(fixas). With fixas 1 and three rows, ordem is 1, 2: only those rows are
  // reordered, and row 0 stays first.
  if (ordenada_ && textos.size() > fixas + 1) {
    QList<qsizetype> ordem(textos.size() - fixas);
    std::iota(ordem.begin(), ordem.end(), qsizetype(fixas));
    std::stable_sort(ordem.begin(), ordem.end(), [&textos](qsizetype a, qsizetype b) {
      return jet::compararTextoJet(textos.at(a), textos.at(b)) < 0;
    });
    QList<QString> textosOrdenados = textos.first(fixas);
    QList<QVariant> codigosOrdenados = codigos.first(fixas);
    for (qsizetype i : ordem) {
      textosOrdenados << textos.at(i);
      codigosOrdenados << codigos.at(i);
    }
    textos = std::move(textosOrdenados);
    codigos = std::move(codigosOrdenados);
  }
  const bool escolhida = currentIndex() >= 0;
  {
    // A new model chooses its first row by itself: no choice must be announced for it.
    const QSignalBlocker bloqueio(this);
    modelo_->substituir(std::move(textos), std::move(codigos), view()->fontMetrics());
    // Clears the automatic first-row choice while signals are still blocked, so listeners never
    // see row 0 chosen.
    setCurrentIndex(-1);
  }
  // One currentIndexChanged(-1) stands in for the blocked signals. With no earlier choice the
  // index never changed, so nothing is sent.
  if (escolhida) Q_EMIT currentIndexChanged(-1);
  atualizarDica();
}

QVariant ComboDuasColunas::valor() const { return modelo_->codigo(currentIndex()); }

bool ComboDuasColunas::definirValor(const QVariant& codigo) {
  // A null value clears the choice. Others are compared as text, so an integer 5 finds a row whose
  // code is the text "5".
  const int linha = codigo.isNull() ? -1 : modelo_->linhaDoCodigo(codigo.toString());
  setCurrentIndex(linha);
  return linha >= 0;
}

QVariant ComboDuasColunas::codigoDaLinha(int linha) const { return modelo_->codigo(linha); }

QString ComboDuasColunas::textoVisivel() const {
  QStyleOptionComboBox opcao;
  initStyleOption(&opcao);
  const QRect campo =
      style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxEditField, this);
  // The styles draw the label one pixel inside the field on each side.
  return fontMetrics().elidedText(currentText(), Qt::ElideRight, campo.width() - 2);
}

void ComboDuasColunas::atualizarDica() {
  const QString texto = currentText();
  // The tool tip is empty while the label fits and holds the whole text once it is elided.
  setToolTip(textoVisivel() == texto ? QString() : texto);
}

void ComboDuasColunas::paintEvent(QPaintEvent*) {
  QStylePainter pintor(this);
  pintor.setPen(palette().color(QPalette::Text));
  QStyleOptionComboBox opcao;
  initStyleOption(&opcao);
  pintor.drawComplexControl(QStyle::CC_ComboBox, opcao);
  opcao.currentText = textoVisivel();
  pintor.drawControl(QStyle::CE_ComboBoxLabel, opcao);
}

void ComboDuasColunas::showPopup() {
  auto* vista = static_cast<QTreeView*>(view());
  const auto [texto, codigo] = modelo_->larguras(vista->fontMetrics());
  // Room for the item's focus frame on both sides of each column, and a little air.
  const int margem =
      2 * (vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1) + 4;
  // The code column gets the widest code plus the margin; with a focus-frame margin of 1 that
  // margin is 2 × (1 + 1) + 4 = 8 pixels.
  vista->header()->resizeSection(1, codigo + margem);
  // The container is the popup holding the view. Its minimum width fits both columns, both
  // margins, a scroll bar and the borders. For a 300-pixel text, a 40-pixel code, a 16-pixel
  // scroll bar and 4 pixels of border, that is 300 + 8 + 40 + 8 + 16 + 4 = 376.
  QWidget* caixa = vista->parentWidget();
  const int bordas = 2 * vista->frameWidth() + (caixa->width() - caixa->contentsRect().width());
  caixa->setMinimumWidth(texto + margem + codigo + margem +
                         vista->verticalScrollBar()->sizeHint().width() + bordas);
  QComboBox::showPopup();
}

void ComboDuasColunas::keyPressEvent(QKeyEvent* evento) {
  // A closed combo opens its list on Space; here a space is part of the name being typed.
  if (evento->key() == Qt::Key_Space && !isEditable() &&
      (evento->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier) {
    // Only Space alone, with Shift or from the keypad takes this path. It is resent with no key
    // code but a space as its text, which the combo's keyboard search takes as a typed character.
    // The original event takes the copy's accepted state, so propagation to the parent is
    // unchanged.
    QKeyEvent comoTexto(QEvent::KeyPress, Qt::Key_unknown, evento->modifiers(), " ");
    QComboBox::keyPressEvent(&comoTexto);
    evento->setAccepted(comoTexto.isAccepted());
    return;
  }
  QComboBox::keyPressEvent(evento);
}

void ComboDuasColunas::resizeEvent(QResizeEvent* evento) {
  QComboBox::resizeEvent(evento);
  atualizarDica();
}

void ComboDuasColunas::changeEvent(QEvent* evento) {
  QComboBox::changeEvent(evento);
  // Font and style change both the text's width and the edit field, so the tool tip is checked
  // again.
  if (evento->type() == QEvent::FontChange || evento->type() == QEvent::StyleChange)
    atualizarDica();
}
