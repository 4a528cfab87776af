/*
 * Sends each drawing call of ClassPrinter down one of two routes: to the PDF component when the
 * device given to Inicializar is a ClassDllPDF, otherwise to a drawing surface, which is the
 * device itself or, when there is none, the system printer fetched again at each call. pdf_ and
 * superficie_ are plain pointers into the object that dispositivo_ owns, so they stay valid only
 * while that device is kept. Before Inicializar runs, both are null and every call goes to the
 * system printer. EndDoc either ends the printer's job or runs salvarPdf, and the step that
 * salvarPdf reached goes into the logged error.
 */
#include "core/output/ClassPrinter.h"

#include "core/errors/mod_TratamentoErro.h"
#include "core/files/mod_Arquivos.h"
#include "core/global/mod_Global.h"
#include "core/output/ClassDllPDF.h"
#include "core/output/ExportarGrid.h"
#include "core/platform/ErrosSistema.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/Falha.h"
#include "core/platform/Plataforma.h"
#include "core/updates/ClassAtualizacoes.h"

#include <QDir>
#include <QFileInfo>

#include <numbers>

namespace {

// A Falha with this number ends EndDoc quietly, with nothing logged.
constexpr long DialogoCancelado = 32755;
// The PDF component draws a box's right edge inside the box by this much.
constexpr double RecuoDireito = 15;

}  // namespace

// pdf_ and superficie_ are found by dynamic_cast, so a device that is neither leaves both null and
// falls back to the system printer.
void ClassPrinter::Inicializar(std::shared_ptr<DispositivoImpressao> objPrinter) {
  dispositivo_ = std::move(objPrinter);
  pdf_ = dynamic_cast<ClassDllPDF*>(dispositivo_.get());
  superficie_ = dynamic_cast<SuperficieDesenho*>(dispositivo_.get());
  ScaleMode_ = 1;
  // Only a surface reports a scale mode; a PDF device keeps 1.
  if (superficie_) ScaleMode_ = short(superficie_->ler(Propriedade::ScaleMode).toInt());
  if (pdf_) {
    // The PDF starts in the printer's font; a machine without a printer keeps the component's.
    try {
      // A Falha from reading the printer is swallowed, so a broken printer never stops the PDF
      // from being set up.
      if (const auto impressora = Printer()) {
        pdf_->escrever(Propriedade::FontName, impressora->ler(Propriedade::FontName));
        pdf_->escrever(Propriedade::FontSize, impressora->ler(Propriedade::FontSize));
      }
    } catch (const Falha&) {
    }
  }
  // A PDF counts as a printer; a surface counts only when it is the system printer.
  IsPrinter_ = pdf_ || (superficie_ && superficie_->eImpressoraDoSistema());
}

QString ClassPrinter::FalhaDoDispositivo() const { return pdf_ ? pdf_->MotivoFalha() : QString(); }

// The printer is kept in a member so that the returned reference outlives this call; a local
// shared_ptr would release it on return.
SuperficieDesenho& ClassPrinter::superficieOuImpressora() {
  if (superficie_) return *superficie_;
  impressoraSemDispositivo_ = Printer();
  if (!impressoraSemDispositivo_) throw erros::falha(erros::ErroDeImpressora);
  return *impressoraSemDispositivo_;
}

QVariant ClassPrinter::ler(Propriedade propriedade) {
  if (pdf_) return pdf_->ler(propriedade);
  return superficieOuImpressora().ler(propriedade);
}

void ClassPrinter::escrever(Propriedade propriedade, const QVariant& valor) {
  if (pdf_) return pdf_->escrever(propriedade, valor);
  superficieOuImpressora().escrever(propriedade, valor);
}

void ClassPrinter::Linha(double X1, double Y1, double X2, double Y2, std::int32_t Color) {
  if (pdf_) return pdf_->DrawLine(X1, Y1, X2, Y2);
  superficieOuImpressora().Linha(X1, Y1, X2, Y2, Color);
}

void ClassPrinter::Fundo(double X1, double Y1, double X2, double Y2, std::int32_t Color) {
  // The corners become a size: (100, 200)–(400, 500) gives a width of 300 and a height of 300.
  if (pdf_) return pdf_->FillRectangle(X1, Y1, X2 - X1, Y2 - Y1, Color);
  superficieOuImpressora().Caixa(X1, Y1, X2, Y2, Color, true);
}

void ClassPrinter::Retangulo(double X1, double Y1, double X2, double Y2) {
  if (!pdf_) return superficieOuImpressora().Caixa(X1, Y1, X2, Y2, 0, false);
  // With X2 = 1000, the right edge is drawn at 985.
  const double direita = X2 - RecuoDireito;
  pdf_->DrawLine(X1, Y1, direita, Y1);
  pdf_->DrawLine(X1, Y1, X1, Y2);
  pdf_->DrawLine(X1, Y2, direita, Y2);
  pdf_->DrawLine(direita, Y1, direita, Y2);
}

void ClassPrinter::Arredondado(double X, double Y, double width, double height) {
  if (pdf_) return pdf_->DrawRoundedRectangle(X, Y, width, height);
  SuperficieDesenho& s = superficieOuImpressora();
  // Each side stops r short of its corners, and four quarter arcs close them: with X = 0, width
  // 1000 and r = 90, the top runs from 90 to 910.
  const double r = s.eImpressoraDoSistema() ? 90 : 60;
  s.Linha(X + r, Y, X + width - r, Y, 0);
  s.Linha(X, Y + r, X, Y + height - r, 0);
  s.Linha(X + r, Y + height, X + width - r, Y + height, 0);
  s.Linha(X + width, Y + r, X + width, Y + height - r, 0);
  constexpr double pi = std::numbers::pi;
  s.Arco(X + r, Y + r, r, pi / 2, pi, 0);
  s.Arco(X + width - r, Y + r, r, 0, pi / 2, 0);
  s.Arco(X + r, Y + height - r, r, pi, 3 * pi / 2, 0);
  s.Arco(X + width - r, Y + height - r, r, 3 * pi / 2, 0, 0);
}

void ClassPrinter::Imprimir(const QVariant& texto, bool NovaLinha) {
  // A null QVariant prints as an empty string.
  const QString t = texto.isNull() ? QString() : texto.toString();
  if (pdf_) return pdf_->DrawText(NovaLinha, t);
  superficieOuImpressora().Imprimir(t, NovaLinha);
}

void ClassPrinter::PaintPicture(const QImage& Picture, double X1, double Y1, double Width1,
                                double Height1, double X2, double Y2, double Width2, double Height2,
                                long /*Opcode*/) {
  if (pdf_) {
    // The PDF gets a size only when both values are above 0; otherwise it uses the picture's own
    // size. The source part and Opcode are ignored.
    if (Width1 > 0 && Height1 > 0) return pdf_->DrawImage(Picture, X1, Y1, Width1, Height1);
    return pdf_->DrawImage(Picture, X1, Y1);
  }
  // Unless both source values are above 0, zeros are passed and the surface draws the whole
  // picture.
  const bool parte = Width2 > 0 && Height2 > 0;
  superficieOuImpressora().PaintPicture(Picture, X1, Y1, Width1, Height1, X2, Y2,
                                        parte ? Width2 : 0, parte ? Height2 : 0);
}

// The PDF has no device context, so it answers 0.
std::intptr_t ClassPrinter::hdc() { return pdf_ ? 0 : superficieOuImpressora().hdc(); }

void ClassPrinter::NewPage() {
  if (pdf_) return pdf_->NewPage();
  superficieOuImpressora().NewPage();
}

void ClassPrinter::Cls() {
  if (pdf_) return pdf_->Clear();
  superficieOuImpressora().Cls();
}

void ClassPrinter::setScaleMode(short valor) {
  // ScaleMode_ is the only place the PDF's scale mode lives; the component is never told.
  ScaleMode_ = valor;
  if (!pdf_) superficieOuImpressora().escrever(Propriedade::ScaleMode, valor);
}

double ClassPrinter::TextWidth(const QString& texto) {
  return pdf_ ? pdf_->TextWidth(texto) : superficieOuImpressora().TextWidth(texto);
}

double ClassPrinter::TextHeight(const QString& texto) {
  return pdf_ ? pdf_->TextHeight(texto) : superficieOuImpressora().TextHeight(texto);
}

void ClassPrinter::setWidth(std::int32_t valor) {
  // The PDF ignores the page size.
  if (!pdf_) superficieOuImpressora().escrever(Propriedade::Width, valor);
}

void ClassPrinter::setHeight(std::int32_t valor) {
  if (!pdf_) superficieOuImpressora().escrever(Propriedade::Height, valor);
}

void ClassPrinter::setOrientation(short valor) {
  // 0 or a negative value becomes 1, and the surface is written only when it differs. Failures are
  // swallowed.
  if (valor <= 0) valor = 1;
  if (pdf_) return pdf_->escrever(Propriedade::Orientation, valor);
  try {
    SuperficieDesenho& s = superficieOuImpressora();
    if (s.ler(Propriedade::Orientation).toInt() != valor)
      s.escrever(Propriedade::Orientation, valor);
  } catch (const Falha&) {
  }
}

// Font names always come from the system printer, even when the device is a PDF.
QString ClassPrinter::Fonts(int Index) {
  try {
    const auto impressora = Printer();
    return impressora ? impressora->Fonts(Index) : QString();
  } catch (const Falha&) {
    return {};
  }
}

void ClassPrinter::KillDoc() {
  // A fresh component replaces the PDF, which throws away everything drawn. Inicializar copies the
  // printer's font again.
  if (pdf_) return Inicializar(std::make_shared<ClassDllPDF>());
  superficieOuImpressora().KillDoc();
}

void ClassPrinter::EndDoc(const QString& sCaminho_Arquivo_PDF, QString& sNomePDF,
                          bool bIntegarir_Usuario) {
  // This stays 0 when the failure happens before salvarPdf, for example in the printer's EndDoc.
  int passo = 0;
  try {
    if (!pdf_) return superficieOuImpressora().EndDoc();
    salvarPdf(sCaminho_Arquivo_PDF, sNomePDF, bIntegarir_Usuario, passo);
  } catch (const Falha& falha) {
    if (falha.numero() == DialogoCancelado) return;
    QString mensagem = "Ocorreu o erro " + QString::number(falha.numero()) + " - " +
                       falha.descricao() + " - Linha: " + QString::number(passo);
    mod_TratamentoErro::Sub_MsgErr_GravaLog(mensagem, "ClassPrinter.EndDoc");
  }
}

namespace {

// "Rel.PDF" is kept as it is; "Rel" becomes "Rel.pdf".
QString comExtensaoPdf(const QString& nome) {
  return nome.endsWith(".pdf", Qt::CaseInsensitive) ? nome : nome + ".pdf";
}

}  // namespace

void ClassPrinter::salvarPdf(QString caminho, QString& sNomePDF, bool interagir, int& passo) {
  passo = 1;
  // The folder is created on every save. An empty path defaults to it, and an empty name defaults
  // to Nome.
  const QString pastaPdf = CaminhoAplicativo + "PDF";
  mod_Arquivos::pCriarDiretorio(pastaPdf);
  if (caminho.isEmpty()) caminho = pastaPdf;
  if (sNomePDF.isEmpty()) sNomePDF = Nome;
  if (!interagir) {
    // Saved beside the earlier file and renamed over it, so a failure keeps it whole.
    passo = 3;
    pdf_->Salvar(QDir(caminho).filePath(comExtensaoPdf(sNomePDF)));
    return;
  }
  passo = 2;
  const auto escolhido = plataforma::atual().mostrarDialogo(
      {plataforma::TipoDialogo::Salvar, {}, caminho, "Arquivo PDF (*.pdf)|*.pdf", sNomePDF});
  // An empty answer means the dialog was closed; the document stays unsaved and still open.
  if (!escolhido) return;
  const QString arquivo = comExtensaoPdf(*escolhido);
  // Refusing to replace an existing file returns with the document kept.
  if (QFileInfo::exists(arquivo) &&
      plataforma::mensagem(arquivo + " já existe.\r\nDeseja substituí-lo?",
                           plataforma::Icone::Exclamacao,
                           plataforma::Botoes::SimNao) != plataforma::Resposta::Sim)
    return;
  passo = 3;
  // Each Repetir checks the file again; only Cancelar leaves the loop.
  while (mod_Global::Func_Arq_Em_Uso(arquivo)) {
    const auto resposta = plataforma::mensagem(
        "Erro ao copiar o documento para o arquivo de destino.\r\n\r\nPor favor, feche o arquivo "
        "'" +
            arquivo + "' se estiver aberto e tente novamente.",
        plataforma::Icone::Exclamacao, plataforma::Botoes::RepetirCancelar);
    if (resposta != plataforma::Resposta::Repetir) {
      // Abandoned: the file in use stays as it is.
      KillDoc();
      return;
    }
  }
  passo = 4;
  pdf_->Salvar(arquivo);
  // Only the file name is returned: "C:/x/Rel.pdf" gives "Rel.pdf".
  sNomePDF = QFileInfo(arquivo).fileName();
  plataforma::pVoltarDiretorio();
  passo = 5;
  // The default button is the second one, so pressing Enter does not open the file.
  if (plataforma::mensagem(
          "O arquivo PDF foi gerado com sucesso.\r\n" + arquivo + "\r\n\r\nVocê deseja abri-lo?",
          plataforma::Icone::Pergunta, plataforma::Botoes::SimNao,
          plataforma::BotaoPadrao::Segundo) == plataforma::Resposta::Sim)
    saida::AbrirArquivo(arquivo);
}

// Outdated components are ruled out before anything is loaded. After that, a temporary component
// is loaded only as a test and dropped on return.
bool ClassPrinter::SuportaPDF() {
  const ClassAtualizacoes& registro = Atualizacoes();
  if (registro.Desatualizado("DaRidurire.dll") || registro.Desatualizado("ZenfaPdf.dll"))
    return false;
  return ClassDllPDF().Inicializado();
}

ClassPrinter& ImpressoraDoPrograma() {
  // Made on the first call and shared by every later call.
  static ClassPrinter impressora;
  return impressora;
}
