#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// Sizes and positions are kept in twips, as the forms were designed; this is the one place
// they become pixels and back. 1440 twips make an inch, so 1 px = 15 twips at 96 dpi.
namespace twips {

inline constexpr double TwipsPorPolegada = 1440.0;

// Logical dots per inch of the primary screen; 96 when there is none.
double dpiTela();

int paraPixels(int twips, double dpi);
int paraTwips(int pixels, double dpi);

// Each coordinate and length is converted on its own, as a form does with each property.
QRect paraPixels(const QRect& twips, double dpi);
QSize paraPixels(const QSize& twips, double dpi);
QRect paraTwips(const QRect& pixels, double dpi);
QSize paraTwips(const QSize& pixels, double dpi);
QMargins paraTwips(const QMargins& pixels, double dpi);

}  // namespace twips
