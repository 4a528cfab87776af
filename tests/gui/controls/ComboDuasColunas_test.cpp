/*
 * Tests ComboDuasColunas, a combo box whose rows carry a text and a code. The fixture fills it
 * with 45 rows and shows it 150 pixels wide. The tests then check four things: the open list is
 * wide enough for the longest row, a narrow closed box cuts the chosen text with an ellipsis and
 * shows it whole as a tool tip, typing into the closed box picks a row without opening the list,
 * and only F4 opens the list.
 */
#include "gui/controls/ComboDuasColunas.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

const QString Martelo = "Martelo de unha com cabo de madeira 23 mm (000123)";

// Names as the lists hold them: in the database's order, a long one far from the top.
class ComboTeste : public ::testing::Test {
 protected:
  void SetUp() override {
    // Typed keys belong to one search however slowly a loaded machine delivers them.
    intervalo_ = QApplication::keyboardInputInterval();
    // At 600000 ms, ten minutes pass before a pause starts a new search; TearDown puts the saved
    // interval back.
    QApplication::setKeyboardInputInterval(600000);
    QList<QString> textos = {"Alicate (000001)", "Broca 6 mm (000002)"};
    QList<QVariant> codigos = {"000001", "000002"};
    for (int i = 3; i < 40; ++i) {
      // For i = 12 the row reads "Prego 12 (000012)" and its code is "000012".
      textos << QString("Prego %1 (0000%1)").arg(i);
      codigos << QString("0000%1").arg(i);
    }
    textos << Martelo << "Joana Alves"
           << "Joana D'Arc Ribeiro"
           << "Maria da Silva"
           << "Maria das Dores"
           << "Zé";
    // Product codes are strings and the five names get ints, so valor() is checked against the
    // variant type as given here.
    codigos << "000123" << 501 << 502 << 503 << 504 << 505;
    combo_.definirLinhas(textos, codigos);
    // 150 pixels is narrower than the Martelo text, so the closed box must cut that text.
    combo_.resize(150, combo_.sizeHint().height());
    combo_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo_));
  }
  void TearDown() override {
    combo_.hidePopup();
    QApplication::setKeyboardInputInterval(intervalo_);
  }

  ComboDuasColunas combo_;
  int intervalo_ = 0;
};

TEST_F(ComboTeste, ListaAbertaMostraALinhaMaisLongaInteira) {
  combo_.showPopup();
  auto* vista = static_cast<QTreeView*>(combo_.view());
  ASSERT_TRUE(vista->isVisible());
  const QFontMetrics medida(vista->font());
  // The open list's columns must hold the longest text and the longest code, even though the
  // closed box is narrower than both.
  EXPECT_GE(vista->columnWidth(0), medida.horizontalAdvance(Martelo));
  EXPECT_GE(vista->columnWidth(1), medida.horizontalAdvance("000123"));
  EXPECT_GT(vista->width(), combo_.width());
}

TEST_F(ComboTeste, CaixaFechadaEstreitaCortaComReticenciasEDaADica) {
  struct Caso {
    int largura;
    QString escolhido;
    bool cortado;
  };
  // The cases are a long text in a narrow box (cut), the same text in a wide box (whole), and a
  // short text in a narrow box (whole, with no tool tip).
  const Caso casos[] = {
      {150, Martelo, true},
      {900, Martelo, false},
      {150, "Zé", false},
  };
  for (const Caso& caso : casos) {
    combo_.resize(caso.largura, combo_.height());
    combo_.setCurrentIndex(combo_.findText(caso.escolhido));
    ASSERT_EQ(combo_.currentText(), caso.escolhido);
    if (caso.cortado) {
      // 0x2026 is the single-character ellipsis "…".
      EXPECT_TRUE(combo_.textoVisivel().endsWith(QChar(0x2026)))
          << combo_.textoVisivel().toStdString();
      EXPECT_LT(combo_.textoVisivel().size(), caso.escolhido.size());
      EXPECT_EQ(combo_.toolTip(), caso.escolhido);
    } else {
      EXPECT_EQ(combo_.textoVisivel(), caso.escolhido);
      EXPECT_EQ(combo_.toolTip(), "");
    }
  }
  // Widening the box takes back the tool tip it no longer needs.
  combo_.resize(150, combo_.height());
  combo_.setCurrentIndex(combo_.findText(Martelo));
  EXPECT_EQ(combo_.toolTip(), Martelo);
  // Only the width changes here, with no new choice, so the box must recheck its text on resize.
  combo_.resize(900, combo_.height());
  EXPECT_EQ(combo_.toolTip(), "");
}

TEST_F(ComboTeste, DigitarNaCaixaFechadaAchaONomeComEspacos) {
  struct Caso {
    const char* digitado;
    QString achado;
    QVariant codigo;
  };
  // "joana a" must find "Joana Alves", so the search ignores case. The trailing space in "Maria da
  // " picks "Maria da Silva" over "Maria das Dores".
  const Caso casos[] = {
      {"Joana D", "Joana D'Arc Ribeiro", 502},      {"joana a", "Joana Alves", 501},
      {"Maria das", "Maria das Dores", 504},        {"Maria da ", "Maria da Silva", 503},
      {"Broca 6", "Broca 6 mm (000002)", "000002"},
  };
  for (const Caso& caso : casos) {
    // Without clearing the choice and the search text, the keys typed for one case would add to
    // the last one, because the interval is very long.
    combo_.setCurrentIndex(-1);
    combo_.view()->keyboardSearch(QString());  // a new search
    QTest::keyClicks(&combo_, caso.digitado);
    EXPECT_FALSE(combo_.view()->isVisible()) << caso.digitado;
    EXPECT_EQ(combo_.currentText(), caso.achado) << caso.digitado;
    EXPECT_EQ(combo_.valor(), caso.codigo) << caso.digitado;
  }
}

TEST_F(ComboTeste, EspacoNaoAbreAListaMasF4Abre) {
  QTest::keyClick(&combo_, Qt::Key_Space);
  EXPECT_FALSE(combo_.view()->isVisible());
  QTest::keyClick(&combo_, Qt::Key_F4);
  EXPECT_TRUE(combo_.view()->isVisible());
}

}  // namespace
