/*
 * Makes a Qt QPrinter behave as the program's drawing surface in the manner of VB's printer
 * object. pintor() begins the painter on first use and scales it so that callers' twips land on
 * device dots; every drawing call and text measure converts between the two through twipsPorPonto.
 * The state VB keeps between calls (current position, line width and style, colours, font) lives
 * in fields read and written through ler and escrever, and drawing calls move the current
 * position. NewPage, EndDoc and KillDoc end the page or the job. The free functions hold the one
 * current printer, create it lazily for the system hook, and give it a paper tray through CUPS job
 * options.
 */
#include "gui/output/ImpressoraQt.h"

#include "core/platform/ErrosSistema.h"
#include "core/platform/Falha.h"
#include "gui/output/BandejasCups.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPrintEngine>

#include <cmath>
#include <numbers>

namespace {

constexpr double TwipsPorPolegada = 1440;

// VB's colours are 0x00BBGGRR.
QColor corVb(std::int32_t cor) { return QColor(cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF); }

// Maps a DrawStyle number to a Qt pen style; 0 and any value outside 1 to 5 draw solid lines.
Qt::PenStyle estiloCaneta(int estilo) {
  switch (estilo) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

// The one current printer handed out by the system-printer hook. It is null until a printer is
// chosen or first asked for, and it is replaced whenever definirImpressoraAtual picks another.
std::shared_ptr<ImpressoraQt> atual_;

}  // namespace

ImpressoraQt::ImpressoraQt(std::unique_ptr<QPrinter> impressora)
    : impressora_(std::move(impressora)), fonte_("Arial", 10) {}

ImpressoraQt::~ImpressoraQt() {
  if (pintor_.isActive()) pintor_.end();
}

double ImpressoraQt::twipsPorPonto() const { return TwipsPorPolegada / impressora_->resolution(); }

QPainter& ImpressoraQt::pintor() {
  if (pintor_.isActive()) return pintor_;
  // Beginning the painter is what starts the print job. A refused job becomes the program's
  // printer error, so no drawing goes to an inactive painter.
  if (!pintor_.begin(impressora_.get())) throw erros::falha(erros::ErroDeImpressora);
  // Drawn in twips from the printable area's corner.
  pintor_.scale(1 / twipsPorPonto(), 1 / twipsPorPonto());
  pintor_.setRenderHint(QPainter::Antialiasing);
  return pintor_;
}

// The width is DrawWidth in dots turned into twips, which the painter's scale turns back: a width
// of 3 at 600 dpi becomes 7.2 twips and is drawn 3 dots wide. Flat caps keep a line from reaching
// past its end points by half its width.
QPen ImpressoraQt::caneta(std::int32_t cor) const {
  // DrawWidth counts the device's dots.
  QPen pena(corVb(cor), larguraLinha_ * twipsPorPonto(), estiloCaneta(estiloLinha_));
  pena.setCapStyle(Qt::FlatCap);
  return pena;
}

void ImpressoraQt::Linha(double x1, double y1, double x2, double y2, std::int32_t cor) {
  QPainter& p = pintor();
  p.setPen(caneta(cor));
  p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
  // As in VB, the current position moves to the line's end, so a following Imprimir starts there.
  x_ = x2;
  y_ = y2;
}

void ImpressoraQt::Caixa(double x1, double y1, double x2, double y2, std::int32_t cor,
                         bool preenchida) {
  QPainter& p = pintor();
  // normalized makes the box the same whichever corner comes first, but the current position still
  // ends at (x2, y2) as passed.
  const QRectF caixa = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
  if (preenchida) {
    // A filled box uses the colour alone with no outline and leaves the pen and brush as they
    // were.
    p.fillRect(caixa, corVb(cor));
  } else {
    p.setPen(caneta(cor));
    p.setBrush(Qt::NoBrush);
    p.drawRect(caixa);
  }
  x_ = x2;
  y_ = y2;
}

void ImpressoraQt::Arco(double cx, double cy, double raio, double inicio, double fim,
                        std::int32_t cor) {
  QPainter& p = pintor();
  p.setPen(caneta(cor));
  // Counter-clockwise from three o'clock, in sixteenths of a degree; an end of 0 is a full turn.
  constexpr double graus = 180 / std::numbers::pi;
  // The angles arrive in radians. With inicio 0 and fim 0 the span is 0, raised to 360 for a full
  // circle. With inicio π/2 and fim 0 the span is -90, raised to 270, running counter-clockwise
  // from twelve o'clock round to three.
  double volta = (fim - inicio) * graus;
  if (volta <= 0) volta += 360;
  // Unlike Linha and Caixa, an arc leaves the current position where it was.
  p.drawArc(QRectF(cx - raio, cy - raio, 2 * raio, 2 * raio), int(std::lround(inicio * graus * 16)),
            int(std::lround(volta * 16)));
}

void ImpressoraQt::Imprimir(const QString& texto, bool novaLinha) {
  QPainter& p = pintor();
  p.setFont(fonte_);
  p.setPen(corVb(corFrente_));
  // The metrics are measured on the printer, so they come in device dots and are then scaled to
  // twips like the drawing.
  const QFontMetricsF medidas(fonte_, impressora_.get());
  // The top of the text at the current position, as VB prints.
  p.drawText(QPointF(x_, y_ + medidas.ascent() * twipsPorPonto()), texto);
  // With novaLinha the position goes back to the left edge one line spacing lower; otherwise it
  // moves right by the text's width, so the next call continues on the same line.
  if (novaLinha) {
    x_ = 0;
    y_ += medidas.lineSpacing() * twipsPorPonto();
  } else {
    x_ += medidas.horizontalAdvance(texto) * twipsPorPonto();
  }
}

void ImpressoraQt::PaintPicture(const QImage& figura, double x1, double y1, double largura1,
                                double altura1, double x2, double y2, double largura2,
                                double altura2) {
  QPainter& p = pintor();
  // Source coordinates are the image's pixels. Without a source size, the source runs from (x2,
  // y2) to the picture's lower right corner.
  const QRectF origem = largura2 > 0 && altura2 > 0
                            ? QRectF(x2, y2, largura2, altura2)
                            : QRectF(x2, y2, figura.width() - x2, figura.height() - y2);
  // Without a size, the picture's own at the screen's 96 dots per inch.
  const double largura = largura1 > 0 ? largura1 : origem.width() * TwipsPorPolegada / 96;
  // With no size given, a source 192 pixels wide prints 2880 twips wide, two inches.
  const double altura = altura1 > 0 ? altura1 : origem.height() * TwipsPorPolegada / 96;
  p.drawImage(QRectF(x1, y1, largura, altura), figura, origem);
}

double ImpressoraQt::TextWidth(const QString& texto) {
  return QFontMetricsF(fonte_, impressora_.get()).horizontalAdvance(texto) * twipsPorPonto();
}

double ImpressoraQt::TextHeight(const QString& texto) {
  // Lines are counted by newlines: "a\nb" is two lines high, and an empty string is one line high.
  const qsizetype linhas = texto.count('\n') + 1;
  return QFontMetricsF(fonte_, impressora_.get()).lineSpacing() * twipsPorPonto() * linhas;
}

QVariant ImpressoraQt::ler(Propriedade propriedade) {
  const double resolucao = impressora_->resolution();
  // The paint rectangle is the printable area and the full rectangle is the whole sheet, both in
  // device dots at the printer's resolution.
  const QRectF area = impressora_->pageLayout().paintRectPixels(int(resolucao));
  const QRectF folha = impressora_->pageLayout().fullRectPixels(int(resolucao));
  switch (propriedade) {
    case Propriedade::CurrentX: return x_;
    case Propriedade::CurrentY: return y_;
    // ScaleWidth and ScaleHeight are fractional twips of the printable area, while Width and
    // Height are whole twips of the sheet, rounded.
    case Propriedade::ScaleWidth: return area.width() * twipsPorPonto();
    case Propriedade::ScaleHeight: return area.height() * twipsPorPonto();
    case Propriedade::Width: return int(std::lround(folha.width() * twipsPorPonto()));
    case Propriedade::Height: return int(std::lround(folha.height() * twipsPorPonto()));
    case Propriedade::ScaleMode: return escala_;
    case Propriedade::DrawStyle: return estiloLinha_;
    case Propriedade::DrawWidth: return larguraLinha_;
    case Propriedade::ForeColor: return corFrente_;
    case Propriedade::FillColor: return corPreenchimento_;
    case Propriedade::FontName: return fonte_.family();
    case Propriedade::FontSize: return fonte_.pointSizeF();
    case Propriedade::FontBold: return fonte_.bold();
    case Propriedade::FontItalic: return fonte_.italic();
    case Propriedade::FontStrikethru: return fonte_.strikeOut();
    case Propriedade::FontUnderline: return fonte_.underline();
    case Propriedade::Orientation:
      // VB's orientation numbers: 2 is landscape and anything else read back is 1, portrait.
      return impressora_->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  }
  // Reached only for a value outside the enumeration's cases, which gives an empty QVariant.
  return {};
}

void ImpressoraQt::escrever(Propriedade propriedade, const QVariant& valor) {
  switch (propriedade) {
    case Propriedade::CurrentX: x_ = valor.toDouble(); break;
    case Propriedade::CurrentY: y_ = valor.toDouble(); break;
    // ScaleMode is only stored and read back; drawing always works in twips whatever its value.
    case Propriedade::ScaleMode: escala_ = short(valor.toInt()); break;
    case Propriedade::DrawStyle: estiloLinha_ = valor.toInt(); break;
    // A DrawWidth of 0 or less becomes 1, so the pen never gets Qt's zero (cosmetic) width.
    case Propriedade::DrawWidth: larguraLinha_ = std::max(1, valor.toInt()); break;
    case Propriedade::ForeColor: corFrente_ = valor.toInt(); break;
    case Propriedade::FillColor: corPreenchimento_ = valor.toInt(); break;
    case Propriedade::FontName: fonte_.setFamily(valor.toString()); break;
    case Propriedade::FontSize: fonte_.setPointSizeF(valor.toDouble()); break;
    case Propriedade::FontBold: fonte_.setBold(valor.toBool()); break;
    case Propriedade::FontItalic: fonte_.setItalic(valor.toBool()); break;
    case Propriedade::FontStrikethru: fonte_.setStrikeOut(valor.toBool()); break;
    case Propriedade::FontUnderline: fonte_.setUnderline(valor.toBool()); break;
    case Propriedade::Orientation:
      // Takes effect on the next page of a job already begun.
      impressora_->setPageOrientation(valor.toInt() == 2 ? QPageLayout::Landscape
                                                         : QPageLayout::Portrait);
      break;
    // The paper's size is the printer's.
    case Propriedade::ScaleWidth:
    case Propriedade::ScaleHeight:
    case Propriedade::Width:
    // Writes to these four are ignored.
    case Propriedade::Height: break;
  }
}

// The printer stands for the device context; asking for it starts no job.
std::intptr_t ImpressoraQt::hdc() { return reinterpret_cast<std::intptr_t>(impressora_.get()); }

// pintor() runs first so that a NewPage before any drawing still begins the job. A failed new page
// raises the same printer error, and the position returns to the top left.
void ImpressoraQt::NewPage() {
  pintor();
  if (!impressora_->newPage()) throw erros::falha(erros::ErroDeImpressora);
  x_ = y_ = 0;
}

void ImpressoraQt::EndDoc() {
  // Ending the painter sends the job; with no drawing since the last job, nothing was begun and
  // nothing is sent. The next drawing begins a new job on the same printer.
  if (pintor_.isActive()) pintor_.end();
  x_ = y_ = 0;
}

void ImpressoraQt::KillDoc() {
  if (pintor_.isActive()) {
    // The job is aborted before the painter ends, so its pages are dropped rather than sent.
    impressora_->abort();
    pintor_.end();
  }
  x_ = y_ = 0;
}

// The index is a position in the system's font families; an index out of range gives an empty
// string.
QString ImpressoraQt::Fonts(int indice) { return QFontDatabase::families().value(indice); }

void definirImpressoraAtual(const QPrinterInfo& info) {
  // A null info clears the current printer, so the hook looks for a default again on its next
  // call.
  if (info.isNull()) {
    atual_.reset();
    return;
  }
  // Each choice builds a new ImpressoraQt at high resolution; anyone still holding the previous
  // shared pointer keeps that printer alive until they let it go.
  atual_ =
      std::make_shared<ImpressoraQt>(std::make_unique<QPrinter>(info, QPrinter::HighResolution));
}

void instalarImpressoraDoSistema() {
  definirImpressoraDoSistema([]() -> std::shared_ptr<SuperficieDesenho> {
    if (!atual_) {
      // With no default printer the first available one is used; with none at all atual_ stays
      // null and null is returned.
      QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
      if (padrao.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
        padrao = QPrinterInfo::availablePrinters().first();
      definirImpressoraAtual(padrao);
    }
    return atual_;
  });
}

QString fNomeImpressoraAtual() {
  // The cast gives null when the current surface is not an ImpressoraQt, and the name is then
  // empty.
  const auto impressora = std::dynamic_pointer_cast<ImpressoraQt>(Printer());
  return impressora ? impressora->impressora().printerName() : QString();
}

bool definirBandeja(int indice) {
  const auto impressora = std::dynamic_pointer_cast<ImpressoraQt>(Printer());
  if (!impressora) return false;
  QPrinter& p = impressora->impressora();
  // Qt passes no paper source to CUPS: the slot goes as a job option of its CUPS engine.
  const auto slot = bandejas::fSlotDaImpressora(p.printerName(), indice);
  // When the queue's PPD has no matching slot, the engine's options stay as they were.
  if (!slot) return false;
  const QPrintEngine::PrintEnginePropertyKey OpcoesCups =
      QPrintEngine::PrintEnginePropertyKey(0xfe00);
  QStringList opcoes = p.printEngine()->property(OpcoesCups).toStringList();
  // The options form a flat list of name, value pairs. An existing InputSlot is replaced only when
  // it sits at a name position (an even index) with a value after it; otherwise a new pair is
  // appended. For example, {"Duplex", "None", "InputSlot", "Upper"} with slot "Lower" becomes
  // {"Duplex", "None", "InputSlot", "Lower"}.
  const qsizetype existente = opcoes.indexOf("InputSlot");
  if (existente >= 0 && existente % 2 == 0 && existente + 1 < opcoes.size())
    opcoes[existente + 1] = *slot;
  else
    opcoes << "InputSlot" << *slot;
  p.printEngine()->setProperty(OpcoesCups, opcoes);
  return true;
}
