/*
 * Checks the conversion between twips and pixels. Single values round to the nearest pixel or
 * twip, with halves away from zero. Pixel values survive a trip to twips and back at common DPIs.
 * Rectangles, sizes and margins convert each measure on its own.
 */
#include "core/platform/Twips.h"

#include <gtest/gtest.h>

#include <ostream>

// These overloads let gtest print QRect, QSize and QMargins values when an expectation on them
// fails, instead of raw bytes.
static void PrintTo(const QRect& r, std::ostream* os) {
  *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}
static void PrintTo(const QSize& s, std::ostream* os) {
  *os << "QSize(" << s.width() << ", " << s.height() << ")";
}
static void PrintTo(const QMargins& m, std::ostream* os) {
  *os << "QMargins(" << m.left() << ", " << m.top() << ", " << m.right() << ", " << m.bottom()
      << ")";
}

TEST(Twips, ConverteArredondandoAoMaisProximo) {
  struct Caso {
    int twips;
    double dpi;
    int pixels;
  };
  // At 96 dpi one pixel is 1440/96 = 15 twips, so 7 twips (0.47 px) gives 0 and 8 twips (0.53 px)
  // gives 1. At 144 dpi, 15 twips is exactly 1.5 px and rounds to 2. At 120 dpi, 5025 twips is
  // 418.75 px and gives 419.
  const Caso casos[] = {
      {15, 96, 1},      {6960, 96, 464},  {7, 96, 0},   {8, 96, 1}, {-30, 96, -2},
      {-8, 96, -1},     {0, 96, 0},       {15, 144, 2},  // a half pixel rounds away from zero
      {1440, 120, 120}, {5025, 120, 419},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(twips::paraPixels(c.twips, c.dpi), c.pixels) << c.twips << " twips a " << c.dpi;

  // The reverse direction multiplies by 1440/dpi: for example, 2 px at 144 dpi is 2 × 10 = 20
  // twips, and 1 px at 120 dpi is 12 twips.
  const Caso volta[] = {{15, 96, 1}, {6960, 96, 464}, {-30, 96, -2}, {20, 144, 2}, {12, 120, 1}};
  for (const Caso& c : volta)
    EXPECT_EQ(twips::paraTwips(c.pixels, c.dpi), c.twips) << c.pixels << " px a " << c.dpi;
}

TEST(Twips, PixelsSobrevivemAIdaEVolta) {
  // A pixel is at least 1440/192 = 7.5 twips at these densities, so rounding back must recover
  // every pixel value. ASSERT stops at the first mismatch, so a broken conversion reports one
  // failure rather than thousands.
  for (double dpi : {72.0, 96.0, 120.0, 144.0, 192.0})
    for (int px = -50; px <= 1000; ++px)
      ASSERT_EQ(twips::paraPixels(twips::paraTwips(px, dpi), dpi), px) << px << " px a " << dpi;
}

TEST(Twips, RetanguloConverteCadaMedidaPorSi) {
  // Each of x, y, width and height is converted alone: -30, 600, 7020 and 4455 twips become -2,
  // 40, 468 and 297 px at 96 dpi.
  EXPECT_EQ(twips::paraPixels(QRect(-30, 600, 7020, 4455), 96), QRect(-2, 40, 468, 297));
  EXPECT_EQ(twips::paraTwips(QRect(-2, 40, 468, 297), 96), QRect(-30, 600, 7020, 4455));
  // Converting the edges instead would give a width of 0 here.
  EXPECT_EQ(twips::paraPixels(QRect(8, 8, 8, 8), 96), QRect(1, 1, 1, 1));
  // 5025 twips at 96 dpi is exactly 335 px, so the width and height need no rounding.
  EXPECT_EQ(twips::paraPixels(QSize(6960, 5025), 96), QSize(464, 335));
  EXPECT_EQ(twips::paraTwips(QMargins(2, 22, 1, 3), 96), QMargins(30, 330, 15, 45));
}
