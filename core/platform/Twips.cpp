/*
 * Converts form measurements between twips and pixels at a given dpi, rounding each value to the
 * nearest whole unit; dpiTela supplies the primary screen's dpi.
 */
#include "core/platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace twips {

double dpiTela() {
  const QScreen* tela = QGuiApplication::primaryScreen();
  return tela ? tela->logicalDotsPerInch() : 96.0;
}

int paraPixels(int twips, double dpi) {
  // At 96 dpi, 100 twips give 100 * 96 / 1440 = 6.67, rounded to 7 px; std::lround rounds halves
  // away from zero.
  return static_cast<int>(std::lround(twips * dpi / TwipsPorPolegada));
}

int paraTwips(int pixels, double dpi) {
  // Converting back, 7 px at 96 dpi give 105 twips, so a round trip need not return the starting
  // value.
  return static_cast<int>(std::lround(pixels * TwipsPorPolegada / dpi));
}

QRect paraPixels(const QRect& r, double dpi) {
  return {paraPixels(r.x(), dpi), paraPixels(r.y(), dpi), paraPixels(r.width(), dpi),
          paraPixels(r.height(), dpi)};
}

QSize paraPixels(const QSize& s, double dpi) {
  return {paraPixels(s.width(), dpi), paraPixels(s.height(), dpi)};
}

QRect paraTwips(const QRect& r, double dpi) {
  return {paraTwips(r.x(), dpi), paraTwips(r.y(), dpi), paraTwips(r.width(), dpi),
          paraTwips(r.height(), dpi)};
}

QSize paraTwips(const QSize& s, double dpi) {
  return {paraTwips(s.width(), dpi), paraTwips(s.height(), dpi)};
}

QMargins paraTwips(const QMargins& m, double dpi) {
  return {paraTwips(m.left(), dpi), paraTwips(m.top(), dpi), paraTwips(m.right(), dpi),
          paraTwips(m.bottom(), dpi)};
}

}  // namespace twips
