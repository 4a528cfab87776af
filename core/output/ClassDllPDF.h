#pragma once

#include "core/output/DispositivoImpressao.h"

#include <QPointer>

#include <memory>

class HostContainer;

// The PDF device: each drawing call becomes one text command of the PDF component
// ("ZenfaPDF.dll", class "PdfPrinter"), hosted by the component bridge on the program's
// hidden menu window. Coordinates come in twips and go out in points.
class ClassDllPDF : public DispositivoImpressao {
 public:
  // Loads the component; failures are told to the user and leave the object not
  // initialised (Inicializado false).
  ClassDllPDF();
  ~ClassDllPDF() override;

  bool Inicializado() const { return inicializado_; }
  bool ErroDaRidurire() const { return erroDaRidurire_; }
  bool ErroDll() const { return erroDll_; }
  // Why the component is not loaded, as the user is told; empty once it is.
  QString MotivoFalha() const { return inicializado_ ? QString() : falha_; }

  void DrawLine(double x1, double y1, double x2, double y2);
  // Colour -1: the current fill colour.
  void DrawRectangle(double x, double y, double largura, double altura, std::int32_t cor);
  void FillRectangle(double x, double y, double largura, double altura, std::int32_t cor);
  void DrawRoundedRectangle(double x, double y, double largura, double altura);
  void DrawText(bool novaLinha, const QString& texto);
  // Without a size (0), the picture's own.
  void DrawImage(const QImage& figura, double x, double y, double largura = 0, double altura = 0);
  double TextWidth(const QString& texto);
  double TextHeight(const QString& texto);
  void NewPage();
  void Clear();
  void Salvar(const QString& caminho);
  // Nothing to send: the document is saved with Salvar or dropped with the object.
  void EndDoc() {}
  void KillDoc() {}

  QVariant ler(Propriedade propriedade);
  void escrever(Propriedade propriedade, const QVariant& valor);

  void Registrar(const QString& id, const QString& valor);
  void Deletar(const QString& id);

 private:
  void criarComponente();
  void carregar(const QString& classe, const QString& copia);
  QString Executar(const QString& comando);
  // TextWidth and TextHeight: the answer in points back in twips.
  double medir(const char* comando, QString texto);
  // A registration call that the component may lack (438): remembered, and from then on
  // registration and pictures are skipped.
  void chamadaDeRegistro(const std::function<void()>& chamada);

  QPointer<HostContainer> host_;
  bool inicializado_ = false;
  bool erroDaRidurire_ = false;
  bool erroDll_ = false;
  bool semRegistro_ = false;
  QString falha_;
};

// A PDF device for a new document, or null when its component did not load; the user has then
// been told why (loading says it, except for a component file missing from Dlls, said here).
std::shared_ptr<ClassDllPDF> fNovoDispositivoPdf();
