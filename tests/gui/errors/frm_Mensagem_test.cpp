/*
 * Checks that frm_Mensagem's three frames start hidden and fill the window, and that Cancel only
 * sets the global ImpressaoCancelada flag, leaving the window open and the progress unchanged.
 */
#include "gui/errors/frm_Mensagem.h"
#include "core/errors/EstadoImpressao.h"
#include "tests/support/PlataformaRoteirizada.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

TEST(frm_Mensagem, CancelarSoMarcaOPedido) {
  frm_Mensagem janela;
  for (QFrame* frame : {janela.Frame1, janela.Frame2, janela.Frame3}) {
    EXPECT_FALSE(frame->isVisibleTo(&janela)) << frame->objectName().toStdString();
    EXPECT_EQ(frame->geometry(), janela.rect());
  }

  // As printing uses it.
  janela.Frame2->setVisible(true);
  janela.Serie->setText("Imprimindo");
  janela.show();
  ImpressaoCancelada = false;
  janela.Percent->setValue(40);
  QTest::mouseClick(janela.Botao_Cancelar, Qt::LeftButton);
  EXPECT_TRUE(ImpressaoCancelada);
  EXPECT_TRUE(janela.isVisible()) << "the printing loop closes it, not the button";
  EXPECT_EQ(janela.Percent->value(), 40);
  ImpressaoCancelada = false;
}
