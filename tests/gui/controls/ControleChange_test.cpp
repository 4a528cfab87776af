/*
 * Checks that ControleChange emits Change on every caption set, including a repeat and a set
 * through the property system, and keeps a fixed size.
 */
#include "gui/controls/ControleChange.h"

#include "core/platform/Twips.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(ControleChange, CadaCaptionDefinidaAvisaETamanhoFixo) {
  // At 96 dpi one pixel is 15 twips, so 240 twips are 16 pixels.
  ASSERT_EQ(twips::dpiTela(), 96.0);
  ControleChange controle;
  QSignalSpy mudancas(&controle, &ControleChange::Change);
  EXPECT_EQ(controle.Caption(), "");
  controle.setCaption("1");
  controle.setCaption("1");
  controle.setProperty("Caption", "2");
  EXPECT_EQ(mudancas.count(), 3);
  EXPECT_EQ(controle.Caption(), "2");
  // 240 × 240 twips whatever it is asked.
  controle.resize(100, 50);
  EXPECT_EQ(controle.size(), QSize(16, 16));
}
