/*
 * Draws the program's toolbar and status icons in code, keyed by id in the GerenciadorImagens
 * table. frm_Deposito_Menu is a hidden window kept for the whole run, and it is what BarraPadrao
 * reaches for that table. Every drawing measures its shapes as fractions of the side l, so the
 * same function draws both sizes. Composite icons layer a state mark, drawn in the lower right
 * quarter, over a base drawing. instalarJanelasDaPonte gives the bridge a way to find the main
 * window and this hidden one by name.
 */
#include "gui/look/frm_Deposito_Menu.h"

#include "core/bridge/DisponibilidadePonte.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

using Desenho = std::function<void(QPainter&, double lado)>;

const QColor Verde(33, 115, 70);
const QColor Azul(31, 94, 170);
const QColor Cinza(110, 110, 110);

// The icon drawn at 16 and 32 pixels, so that neither is a scaled copy of the other.
QIcon icone(const Desenho& desenho) {
  // One icon holding two pixmaps. Qt picks the closer size when drawing instead of scaling the
  // only one.
  QIcon resultado;
  for (const int lado : {16, 32}) {
    QPixmap imagem(lado, lado);
    // A transparent start, so only the shapes drawn show over a toolbar of any theme.
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    // The side is passed as a double, so fractions such as 0.28 × 16 = 4.48 keep their precision
    // under antialiasing.
    desenho(p, lado);
    resultado.addPixmap(imagem);
  }
  return resultado;
}

void impressora(QPainter& p, double l) {
  // A pen of l / 16 is 1 pixel at 16 and 2 at 32.
  p.setPen(QPen(Cinza.darker(130), l / 16));
  p.setBrush(Qt::white);
  // The order matters: the paper feed, then the body over its lower part, then the output sheet
  // with two lines of text on top.
  p.drawRect(QRectF(l * 0.28, l * 0.06, l * 0.44, l * 0.34));
  p.setBrush(Cinza);
  p.drawRoundedRect(QRectF(l * 0.06, l * 0.36, l * 0.88, l * 0.36), l / 16, l / 16);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(l * 0.24, l * 0.6, l * 0.52, l * 0.34));
  p.drawLine(QPointF(l * 0.32, l * 0.74), QPointF(l * 0.68, l * 0.74));
  p.drawLine(QPointF(l * 0.32, l * 0.84), QPointF(l * 0.6, l * 0.84));
}

void exportar(QPainter& p, double l) {
  p.setPen(QPen(Cinza, l / 16));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(l * 0.1, l * 0.08, l * 0.5, l * 0.84));
  // A thick green arrow, l / 7 wide, leaving the page. The page is 0.5 l wide, so the arrow sticks
  // out past its right edge.
  p.setPen(QPen(Verde, l / 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(QPointF(l * 0.35, l * 0.5), QPointF(l * 0.86, l * 0.5));
  p.drawLine(QPointF(l * 0.7, l * 0.34), QPointF(l * 0.86, l * 0.5));
  p.drawLine(QPointF(l * 0.7, l * 0.66), QPointF(l * 0.86, l * 0.5));
}

void filtrar(QPainter& p, double l) {
  QPainterPath funil;
  // A funnel as one closed path: a wide top edge narrowing into a spout from 0.42 l to 0.58 l,
  // with a slanted bottom.
  funil.moveTo(l * 0.08, l * 0.12);
  funil.lineTo(l * 0.92, l * 0.12);
  funil.lineTo(l * 0.58, l * 0.52);
  funil.lineTo(l * 0.58, l * 0.9);
  funil.lineTo(l * 0.42, l * 0.8);
  funil.lineTo(l * 0.42, l * 0.52);
  funil.closeSubpath();
  p.setPen(QPen(Azul.darker(130), l / 16));
  p.setBrush(Azul.lighter(130));
  p.drawPath(funil);
}

void fotoAusente(QPainter& p, double l) {
  const QRectF quadro(l * 0.06, l * 0.16, l * 0.74, l * 0.6);
  p.setPen(QPen(Cinza, l / 16));
  p.setBrush(QColor(220, 235, 250));
  p.drawRect(quadro);
  QPainterPath monte;
  monte.moveTo(quadro.left(), quadro.bottom());
  // The hill rises to 45% of the frame's height, measured from its top, and ends at 60% of its
  // width.
  monte.lineTo(quadro.left() + quadro.width() * 0.35, quadro.top() + quadro.height() * 0.45);
  monte.lineTo(quadro.left() + quadro.width() * 0.6, quadro.bottom());
  p.setBrush(Verde.lighter(140));
  p.drawPath(monte);
  // A red cross over the lower right corner of the frame marks the photos as missing.
  p.setPen(QPen(QColor(200, 30, 30), l / 8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(l * 0.6, l * 0.56), QPointF(l * 0.92, l * 0.88));
  p.drawLine(QPointF(l * 0.92, l * 0.56), QPointF(l * 0.6, l * 0.88));
}

void html(QPainter& p, double l) {
  // Inset by 1 pixel so the antialiased edge is not cut off by the pixmap's border.
  const QRectF area(1, 1, l - 2, l - 2);
  p.setBrush(Azul);
  p.setPen(Qt::NoPen);
  p.drawEllipse(area);
  // At least 1 pixel, so the lines do not vanish at small sizes.
  p.setPen(QPen(Qt::white, qMax(1.0, l / 16)));
  p.setBrush(Qt::NoBrush);
  // A narrower ellipse and a horizontal line across the middle draw a globe.
  p.drawEllipse(area.adjusted(l * 0.3, 2, -l * 0.3, -2));
  p.drawLine(QPointF(area.left() + 2, area.center().y()),
             QPointF(area.right() - 2, area.center().y()));
}

void excel(QPainter& p, double l) {
  const QRectF area(1, 1, l - 2, l - 2);
  p.setBrush(Verde);
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(area, l / 10, l / 10);
  p.setPen(QPen(Qt::white, l / 8));
  // The X spans the middle of the square, 0.28 l in from each side and 0.25 l from the top and
  // bottom.
  const QRectF x = area.adjusted(l * 0.28, l * 0.25, -l * 0.28, -l * 0.25);
  p.drawLine(x.topLeft(), x.bottomRight());
  p.drawLine(x.topRight(), x.bottomLeft());
}

// A PDF document: a page with a folded corner and a red band.
void documentoPdf(QPainter& p, double l, const QColor& faixa) {
  QPainterPath pagina;
  // The page's top right corner is cut between 0.62 l and 0.84 l, giving the folded corner.
  pagina.moveTo(l * 0.16, l * 0.04);
  pagina.lineTo(l * 0.62, l * 0.04);
  pagina.lineTo(l * 0.84, l * 0.26);
  pagina.lineTo(l * 0.84, l * 0.96);
  pagina.lineTo(l * 0.16, l * 0.96);
  pagina.closeSubpath();
  p.setPen(QPen(Cinza, l / 16));
  p.setBrush(Qt::white);
  p.drawPath(pagina);
  p.setPen(Qt::NoPen);
  p.setBrush(faixa);
  // The band starts at 0.04 l, left of the page's 0.16 l edge, so it sticks out of the page.
  p.drawRect(QRectF(l * 0.04, l * 0.42, l * 0.72, l * 0.3));
  p.setPen(QPen(Qt::white, qMax(1.0, l / 14)));
  // Three white dashes, each 0.12 l long. At 16 pixels the first runs from 2.24 to 4.16.
  for (const double x : {0.14, 0.36, 0.58})
    p.drawLine(QPointF(l * x, l * 0.5), QPointF(l * (x + 0.12), l * 0.5));
}

// The marks in the lower right corner that tell a state.
void marcaPadrao(QPainter& p, double l) {
  p.setPen(Qt::NoPen);
  p.setBrush(Verde);
  // Every state mark is a disc 0.46 l wide starting at 0.52 l, which at 16 pixels spans 8.32 to
  // 15.68.
  p.drawEllipse(QRectF(l * 0.52, l * 0.52, l * 0.46, l * 0.46));
  p.setPen(QPen(Qt::white, l / 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF{QPointF(l * 0.62, l * 0.76), QPointF(l * 0.72, l * 0.86),
                           QPointF(l * 0.88, l * 0.64)});
}

void marcaAusente(QPainter& p, double l) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 30, 30));
  p.drawEllipse(QRectF(l * 0.52, l * 0.52, l * 0.46, l * 0.46));
  p.setPen(QPen(Qt::white, l / 10, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(l * 0.65, l * 0.65), QPointF(l * 0.85, l * 0.85));
  p.drawLine(QPointF(l * 0.85, l * 0.65), QPointF(l * 0.65, l * 0.85));
}

void marcaDesatualizado(QPainter& p, double l) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(230, 140, 20));
  p.drawEllipse(QRectF(l * 0.52, l * 0.52, l * 0.46, l * 0.46));
  p.setPen(QPen(Qt::white, l / 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(QPointF(l * 0.75, l * 0.6), QPointF(l * 0.75, l * 0.9));
  p.drawPolyline(QPolygonF{QPointF(l * 0.64, l * 0.71), QPointF(l * 0.75, l * 0.6),
                           QPointF(l * 0.86, l * 0.71)});
}

const QColor VermelhoPdf(190, 30, 45);

}  // namespace

// Each mark is drawn after its base, so it sits on top. ComponentePdfAusente draws the page with a
// grey band instead of the red one.
GerenciadorImagens::GerenciadorImagens() {
  icones_.insert(ImpressoraPadrao, icone([](QPainter& p, double l) {
                   impressora(p, l);
                   marcaPadrao(p, l);
                 }));
  icones_.insert(ImpressoraPdf,
                 icone([](QPainter& p, double l) { documentoPdf(p, l, VermelhoPdf); }));
  icones_.insert(ImpressoraPdfPadrao, icone([](QPainter& p, double l) {
                   documentoPdf(p, l, VermelhoPdf);
                   marcaPadrao(p, l);
                 }));
  icones_.insert(ComponentePdfAusente, icone([](QPainter& p, double l) {
                   documentoPdf(p, l, Cinza);
                   marcaAusente(p, l);
                 }));
  icones_.insert(ComponentePdfDesatualizado, icone([](QPainter& p, double l) {
                   documentoPdf(p, l, VermelhoPdf);
                   marcaDesatualizado(p, l);
                 }));
  // A drawing function with the Desenho signature can be passed directly when no mark is added.
  icones_.insert(Imprimir, icone(impressora));
  icones_.insert(Exportar, icone(exportar));
  icones_.insert(Filtrar, icone(filtrar));
  icones_.insert(FotosAusentes, icone(fotoAusente));
  icones_.insert(Html, icone(html));
  icones_.insert(Excel, icone(excel));
}

frm_Deposito_Menu::frm_Deposito_Menu() {
  setObjectName("frm_Deposito_Menu");
  // The window can be shown and hold children without ever appearing on screen.
  setAttribute(Qt::WA_DontShowOnScreen);
}

frm_Deposito_Menu& frm_Deposito_Menu::instancia() {
  // Created on the first call and kept for the run through a static pointer with no parent.
  static frm_Deposito_Menu* deposito = new frm_Deposito_Menu;
  return *deposito;
}

void instalarJanelasDaPonte() {
  // The first lookup returns the first top-level widget, or null when there is none. The second
  // resolves only "frm_Deposito_Menu" and returns null for any other name.
  ponte::definirJanelas({[]() -> QObject* {
                           const QWidgetList janelas = QApplication::topLevelWidgets();
                           return janelas.isEmpty() ? nullptr : janelas.first();
                         },
                         [](const QString& nome) -> QObject* {
                           if (nome == "frm_Deposito_Menu") return &frm_Deposito_Menu::instancia();
                           return nullptr;
                         }});
}
