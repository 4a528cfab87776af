#pragma once

#include "core/output/DispositivoImpressao.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

// A system printer (CUPS through Qt's print support) drawn as VB's printer object: twips from
// the printable area's corner, text at a current position, the job started by the first
// drawing and sent by EndDoc.
class ImpressoraQt : public SuperficieDesenho {
 public:
  explicit ImpressoraQt(std::unique_ptr<QPrinter> impressora);
  ~ImpressoraQt() override;

  bool eImpressoraDoSistema() const override { return true; }
  QPrinter& impressora() { return *impressora_; }

  void Linha(double x1, double y1, double x2, double y2, std::int32_t cor) override;
  void Caixa(double x1, double y1, double x2, double y2, std::int32_t cor,
             bool preenchida) override;
  void Arco(double cx, double cy, double raio, double inicio, double fim,
            std::int32_t cor) override;
  void Imprimir(const QString& texto, bool novaLinha) override;
  void PaintPicture(const QImage& figura, double x1, double y1, double largura1, double altura1,
                    double x2, double y2, double largura2, double altura2) override;
  double TextWidth(const QString& texto) override;
  double TextHeight(const QString& texto) override;
  QVariant ler(Propriedade propriedade) override;
  void escrever(Propriedade propriedade, const QVariant& valor) override;
  std::intptr_t hdc() override;
  void NewPage() override;
  void Cls() override {}
  void EndDoc() override;
  void KillDoc() override;
  QString Fonts(int indice) override;

 private:
  // The painter of the job, begun at the first drawing; throws Falha 482 when the printer
  // refuses the job.
  QPainter& pintor();
  QPen caneta(std::int32_t cor) const;
  double twipsPorPonto() const;

  std::unique_ptr<QPrinter> impressora_;
  QPainter pintor_;
  QFont fonte_;
  double x_ = 0, y_ = 0;
  int larguraLinha_ = 1;
  int estiloLinha_ = 0;
  std::int32_t corFrente_ = 0, corPreenchimento_ = 0;
  short escala_ = 1;
};

// The program's current system printer: the one chosen last, else the system's default; null
// when the machine has no printer.
void definirImpressoraAtual(const QPrinterInfo& info);
void instalarImpressoraDoSistema();
// The current system printer's name; empty without one.
QString fNomeImpressoraAtual();
// Gives the current printer the paper tray of the print dialog's index (1 upper, 2 lower,
// 3 middle, 4 manual); false when the printer has no such tray.
bool definirBandeja(int indice);
