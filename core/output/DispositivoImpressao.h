#pragma once

#include <QImage>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>

// Where printing draws: the system printer, the PDF component, or another drawing surface.
// Coordinates are twips.
class DispositivoImpressao {
 public:
  virtual ~DispositivoImpressao() = default;
};

// The properties every device answers, by the names the PDF component's commands use.
enum class Propriedade {
  CurrentX,
  CurrentY,
  ScaleWidth,
  ScaleHeight,
  ScaleMode,
  DrawStyle,
  DrawWidth,
  ForeColor,
  FillColor,
  FontName,
  FontSize,
  FontBold,
  FontItalic,
  FontStrikethru,
  FontUnderline,
  Orientation,
  Width,
  Height,
};
QString nomePropriedade(Propriedade propriedade);

// A surface drawn as VB's printer object is: lines, boxes and arcs in colours (BGR longs),
// text at a current position, pictures, pages.
class SuperficieDesenho : public DispositivoImpressao {
 public:
  // The program's current system printer, as opposed to a picture or a page on screen.
  virtual bool eImpressoraDoSistema() const { return false; }

  virtual void Linha(double x1, double y1, double x2, double y2, std::int32_t cor) = 0;
  virtual void Caixa(double x1, double y1, double x2, double y2, std::int32_t cor,
                     bool preenchida) = 0;
  // An arc of a circle, angles in radians counter-clockwise from three o'clock.
  virtual void Arco(double cx, double cy, double raio, double inicio, double fim,
                    std::int32_t cor) = 0;
  // The text at the current position; the position moves to the next line's start with
  // `novaLinha`, else to the end of the text.
  virtual void Imprimir(const QString& texto, bool novaLinha) = 0;
  // The source part (x2, y2, and the size when both are above 0, in its pixels) drawn into
  // the box at (x1, y1) of the given size.
  virtual void PaintPicture(const QImage& figura, double x1, double y1, double largura1,
                            double altura1, double x2, double y2, double largura2,
                            double altura2) = 0;
  virtual double TextWidth(const QString& texto) = 0;
  virtual double TextHeight(const QString& texto) = 0;
  virtual QVariant ler(Propriedade propriedade) = 0;
  virtual void escrever(Propriedade propriedade, const QVariant& valor) = 0;
  virtual std::intptr_t hdc() = 0;
  virtual void NewPage() = 0;
  virtual void Cls() = 0;
  virtual void EndDoc() = 0;
  virtual void KillDoc() = 0;
  // The font names the surface can draw with, by position from 0; empty past the end.
  virtual QString Fonts(int indice) = 0;
};

// The program's current system printer; null when the machine has none. The window library
// provides it.
using FornecedorImpressora = std::function<std::shared_ptr<SuperficieDesenho>()>;
void definirImpressoraDoSistema(FornecedorImpressora fornecedor);
std::shared_ptr<SuperficieDesenho> Printer();
