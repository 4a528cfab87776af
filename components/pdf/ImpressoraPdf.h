#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>

// The PdfPrinter of ZenfaPDF: draws what the program's reports send as text commands, in
// points from the top-left corner of the printable area, as VB's Printer would print them,
// and saves it as a PDF. Every failure is a Falha with VB's number.
class ImpressoraPdf {
 public:
  ImpressoraPdf();
  ~ImpressoraPdf();
  ImpressoraPdf(const ImpressoraPdf&) = delete;
  ImpressoraPdf& operator=(const ImpressoraPdf&) = delete;

  // One command ("DrawText:True,texto", "FontSize:=12", "ScaleWidth.Get" ...); the answer of a
  // reading, empty otherwise. Nothing is drawn or changed when it fails.
  QByteArray executar(QStringView comando);

  // Drops the document; the next drawing starts an empty one at 0,0 with the same settings.
  void limpar();

  // Named values of the program ("Empresa" is the document's author). Names that look like a
  // password are refused: this component never keeps one.
  void definirPropriedade(const QString& nome, const QString& valor);
  void registrar(const QString& id, const QString& valor);
  void deletar(const QString& id);

  // Called with the file's path after each successful Salvar.
  std::function<void(const QString&)> aoSalvar;

 private:
  QByteArray ler(QStringView nome) const;
  void definir(QStringView nome, QStringView valor);
  void desenharTexto(bool novaLinha, QStringView texto);
  void desenharImagem(QStringView argumentos);
  void salvar(const QString& caminho);

  // The document being drawn: started on its first drawing, with the pending page break done.
  QPainter& pagina();
  void comecarDocumento();
  void terminarDocumento();
  QPageLayout layout() const;
  QPen caneta(const QColor& cor) const;
  const QFont& fonte();
  const QFontMetricsF& metricas();
  void fonteMudou();
  // The width of one line of text in the current font, in device units.
  double largura(const QString& linha);

  // Settings, kept across documents.
  double x_ = 0, y_ = 0;
  int estiloLinha_ = 0;
  double larguraLinha_ = 1;
  qint64 corPreenchimento_ = 0;
  QString nomeFonte_ = QStringLiteral("Arial");
  double tamanhoFonte_ = 10;
  bool negrito_ = false, italico_ = false, riscado_ = false, sublinhado_ = false;
  int orientacao_ = 1;
  QHash<QString, QString> propriedades_;
  QHash<QString, QString> registros_;

  // The document. The painter is declared last so that it ends before its device goes.
  std::unique_ptr<QBuffer> saida_;
  std::unique_ptr<QPdfWriter> escritor_;
  std::unique_ptr<QPainter> pintor_;
  bool quebraPendente_ = false;
  bool fonteNoPintor_ = false;
  // The bytes of the last saved document, until the next drawing starts another one.
  std::optional<QByteArray> concluido_;

  struct ImagemLida {
    QDateTime alterada;
    qint64 tamanho = 0;
    QImage imagem;
    bool semPerdas = true;
  };
  const ImagemLida& imagem(const QString& arquivo);
  QHash<QString, ImagemLida> imagens_;

  // Texts are measured on a writer of the same resolution as the document's.
  QBuffer semSaida_;
  std::unique_ptr<QPdfWriter> medidor_;
  std::optional<QFont> fonte_;
  std::optional<QFontMetricsF> metricas_;
  QHash<char16_t, double> avancos_;
};
