#pragma once

#include "core/output/DispositivoImpressao.h"

#include <QVariant>

#include <memory>

class ClassDllPDF;

// Where printing code draws: every call goes to the device given to Inicializar, the system
// printer (or another drawing surface) or the PDF component. Coordinates are twips.
class ClassPrinter {
 public:
  void Inicializar(std::shared_ptr<DispositivoImpressao> objPrinter);
  bool IsPdfPrinter() const { return pdf_ != nullptr; }
  bool IsPrinter() const { return IsPrinter_; }
  bool Inicializado() const { return dispositivo_ != nullptr; }
  // Why the device cannot draw (a PDF component that did not load); empty when it can.
  QString FalhaDoDispositivo() const;
  const std::shared_ptr<DispositivoImpressao>& dispositivo() const { return dispositivo_; }

  void Linha(double X1, double Y1, double X2, double Y2, std::int32_t Color = 0);
  void Fundo(double X1, double Y1, double X2, double Y2, std::int32_t Color);
  void Retangulo(double X1, double Y1, double X2, double Y2);
  void Arredondado(double X, double Y, double width, double height);
  // A missing text prints as empty.
  void Imprimir(const QVariant& texto = {}, bool NovaLinha = true);
  void PaintPicture(const QImage& Picture, double X1, double Y1, double Width1 = 0,
                    double Height1 = 0, double X2 = 0, double Y2 = 0, double Width2 = 0,
                    double Height2 = 0, long Opcode = 0);
  std::intptr_t hdc();
  void NewPage();
  void Cls();
  // Ends the document: the printer's job, or the PDF saved (with the user's say when
  // `bIntegarir_Usuario`) in the program's PDF folder unless a path is given.
  void EndDoc(const QString& sCaminho_Arquivo_PDF, QString& sNomePDF, bool bIntegarir_Usuario);
  void KillDoc();

  short ScaleMode() const { return ScaleMode_; }
  void setScaleMode(short valor);
  double TextWidth(const QString& texto);
  double TextHeight(const QString& texto);
  double ScaleWidth() { return ler(Propriedade::ScaleWidth).toDouble(); }
  double ScaleHeight() { return ler(Propriedade::ScaleHeight).toDouble(); }
  double CurrentX() { return ler(Propriedade::CurrentX).toDouble(); }
  void setCurrentX(double valor) { escrever(Propriedade::CurrentX, valor); }
  double CurrentY() { return ler(Propriedade::CurrentY).toDouble(); }
  void setCurrentY(double valor) { escrever(Propriedade::CurrentY, valor); }
  short DrawStyle() { return short(ler(Propriedade::DrawStyle).toInt()); }
  void setDrawStyle(short valor) { escrever(Propriedade::DrawStyle, valor); }
  short DrawWidth() { return short(ler(Propriedade::DrawWidth).toInt()); }
  void setDrawWidth(short valor) { escrever(Propriedade::DrawWidth, valor); }
  double FontSize() { return ler(Propriedade::FontSize).toDouble(); }
  void setFontSize(double valor) { escrever(Propriedade::FontSize, valor); }
  std::int32_t ForeColor() { return ler(Propriedade::ForeColor).toInt(); }
  void setForeColor(std::int32_t valor) { escrever(Propriedade::ForeColor, valor); }
  std::int32_t FillColor() { return ler(Propriedade::FillColor).toInt(); }
  void setFillColor(std::int32_t valor) { escrever(Propriedade::FillColor, valor); }
  bool FontItalic() { return ler(Propriedade::FontItalic).toBool(); }
  void setFontItalic(bool valor) { escrever(Propriedade::FontItalic, valor); }
  bool FontStrikethru() { return ler(Propriedade::FontStrikethru).toBool(); }
  void setFontStrikethru(bool valor) { escrever(Propriedade::FontStrikethru, valor); }
  bool FontBold() { return ler(Propriedade::FontBold).toBool(); }
  void setFontBold(bool valor) { escrever(Propriedade::FontBold, valor); }
  bool FontUnderline() { return ler(Propriedade::FontUnderline).toBool(); }
  void setFontUnderline(bool valor) { escrever(Propriedade::FontUnderline, valor); }
  std::int32_t width() { return ler(Propriedade::Width).toInt(); }
  void setWidth(std::int32_t valor);
  std::int32_t Height() { return ler(Propriedade::Height).toInt(); }
  void setHeight(std::int32_t valor);
  QString FontName() { return ler(Propriedade::FontName).toString(); }
  void setFontName(const QString& valor) { escrever(Propriedade::FontName, valor); }
  short Orientation() { return short(ler(Propriedade::Orientation).toInt()); }
  void setOrientation(short valor);
  // The system printer's font at that position; empty when there is none.
  QString Fonts(int Index);

  QString Nome;

  // Whether PDF output can be used now: the bridge and the component are current and the
  // component loads.
  bool SuportaPDF();

 private:
  // The device's property; without a device, the system printer's. Throws Falha 482 when
  // there is neither.
  QVariant ler(Propriedade propriedade);
  void escrever(Propriedade propriedade, const QVariant& valor);
  SuperficieDesenho& superficieOuImpressora();
  // The steps of EndDoc for the PDF device; `passo` tells a failure's step.
  void salvarPdf(QString caminho, QString& sNomePDF, bool interagir, int& passo);

  std::shared_ptr<DispositivoImpressao> dispositivo_;
  ClassDllPDF* pdf_ = nullptr;
  SuperficieDesenho* superficie_ = nullptr;
  bool IsPrinter_ = false;
  short ScaleMode_ = 1;
  std::shared_ptr<SuperficieDesenho> impressoraSemDispositivo_;
};

// The program's shared printer object, made at first use.
ClassPrinter& ImpressoraDoPrograma();
