/*
 * Wraps a PDF-drawing component held in a container control and drives it with text commands. The
 * constructor creates the host on a named window, copies the component's library into a per-user
 * temporary folder when that copy is missing or older, loads the class from the copy and hands it
 * the company, user and database settings. Failures are shown as messages and kept in flags.
 * Drawing and property calls convert twips to points and go through Executar, which sends nothing
 * until loading succeeded. fNovoDispositivoPdf returns a device only when it is initialised.
 */
#include "core/output/ClassDllPDF.h"

#include "core/access/mod_Cust_Modulo.h"
#include "core/bridge/BibliotecaPonte.h"
#include "core/bridge/DisponibilidadePonte.h"
#include "core/bridge/HostContainer.h"
#include "core/db/BasesDoPrograma.h"
#include "core/files/ArquivosSemCaixa.h"
#include "core/files/mod_Arquivos.h"
#include "core/platform/ErrosSistema.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/Falha.h"
#include "core/platform/Plataforma.h"
#include "core/updates/AtualizarModulos.h"
#include "core/updates/ClassAtualizacoes.h"
#include "core/updates/Versoes.h"

#include <QDir>
#include <QTemporaryFile>

namespace {

// Twenty twips per point: 1440 twips, one inch, is 72 points.
constexpr double PontosPorTwip = 0.05;
constexpr double PontosPorPixelDeLinha = 0.12;
// The failure number chamadaDeRegistro takes to mean the component has no registry methods.
constexpr long MetodoNaoSuportado = 438;

// A number of a command, with a point as its decimal separator.
QString numeroComando(double valor) { return QString::number(valor, 'g', 10); }

QString booleano(bool valor) { return valor ? "True" : "False"; }

bool lerBooleano(const QString& texto) {
  const QString t = texto.trimmed();
  // Accepts True or Verdadeiro in any case, or -1 or 1; every other answer is false.
  return t.compare("True", Qt::CaseInsensitive) == 0 ||
         t.compare("Verdadeiro", Qt::CaseInsensitive) == 0 || t == "-1" || t == "1";
}

double lerNumero(const QString& texto) { return texto.trimmed().toDouble(); }

// Where the component is loaded from: the user's own copy, so that the program folder's
// file can be replaced by an update while a run holds it.
QString pastaDaCopia() {
  QString pasta = Rotinas_Fotos::fPastaTemporaria();
  // Adds one level at a time because pCriarDiretorio creates a single level; a failure there
  // throws Falha into the caller's catch.
  for (const char* nivel : {"Zenfa", "Dlls"}) {
    pasta += nivel;
    mod_Arquivos::pCriarDiretorio(pasta);
    pasta = plataforma::comBarraFinal(pasta);
  }
  return pasta;
}

bool copiaAtrasada(const QString& origem, const QString& copia) {
  // A missing copy always needs copying; otherwise only when the program folder's file has the
  // higher version.
  if (!QFileInfo(copia).isFile()) return true;
  const ClassAtualizacoes& registro = Atualizacoes();
  return versoes::compararVersoes(registro.fVersaoArquivo(origem), registro.fVersaoArquivo(copia)) >
         0;
}

}  // namespace

ClassDllPDF::ClassDllPDF()
    : falha_("A DLL necessária a execução de EX Zenfa PDF, não foi encontrada na pasta DLLs.") {
  criarComponente();
}

ClassDllPDF::~ClassDllPDF() { delete host_; }

void ClassDllPDF::criarComponente() {
  // The component is given as "file, class": the part before the comma names the library, the part
  // after it the class to load.
  const QString componente = "ZenfaPdf.dll, PdfPrinter";
  const QString arquivo = componente.section(',', 0, 0).trimmed();
  const QString classe = componente.section(',', 1, 1).trimmed();
  QObject* janela = ponte::janela("frm_Deposito_Menu");
  try {
    // A missing window or bridge raises a Falha here so that the catch below treats it like a
    // failed host creation.
    if (!janela || !ponte::DaRidurireDisponivel(janela))
      throw Falha(ponte::PonteAusente, "ActiveX component can't create object");
    host_ = new HostContainer(*janela, "PdfPrinter");
  } catch (const Falha&) {
    erroDaRidurire_ = true;
    falha_ = "O Componente DaRidurire, necessário a operação não foi encontrado na pasta DLLs.";
    plataforma::mensagem(falha_, plataforma::Icone::Critico);
    return;
  }
  // Finds the library in the program's Dlls folder whatever the case of its name.
  const QString origem = mod_Arquivos::fArquivoSemCaixa(CaminhoAplicativo + "Dlls", arquivo);
  try {
    // With no library file nothing is loaded and inicializado_ stays false, with no message yet.
    if (mod_Arquivos::fExisteArquivo(origem)) {
      const QString copia = pastaDaCopia() + QFileInfo(origem).fileName();
      if (copiaAtrasada(origem, copia)) mod_Arquivos::pCopiarArquivo(origem, copia, false);
      // The host is told the program folder's path, while the class itself is loaded from the
      // copy.
      host_->Dlls = origem;
      carregar(classe, copia);
    }
    // Without its component the host control has nothing to hold.
    if (!inicializado_) delete host_;
  } catch (const Falha& falha) {
    erroDll_ = true;
    inicializado_ = false;
    delete host_;
    // The message depends on whether the bridge library itself is outdated.
    const bool ponteAtrasada = Atualizacoes().Desatualizado("DaRidurire.dll");
    falha_ = ponteAtrasada ? "É necessário atualizar o componente EX Controls."
                           : "Erro: " + falha.descricao();
    plataforma::mensagem(falha_, plataforma::Icone::Critico);
  }
}

void ClassDllPDF::carregar(const QString& classe, const QString& copia) {
  // A failed load leaves inicializado_ false.
  if (!host_->LoadControl(classe, copia)) return;
  host_->Inicializar();
  // Who the document is for and where the data lies; never a password.
  host_->definirPropriedade("Empresa", NomeFilial);
  host_->definirPropriedade("Usuario", QString::number(UsuarioAtual.Codigo));
  if (BaseZenfa) {
    host_->definirPropriedade("TipoBancoDados", QString::number(BaseZenfa->TipoBancoDados));
    host_->definirPropriedade("BancoDados_Local", BaseZenfa->BancoDados_Local);
    host_->definirPropriedade("SQL_Servidor", BaseZenfa->SQL_Servidor);
    host_->definirPropriedade("SQL_Base", BaseZenfa->SQL_Base);
    host_->definirPropriedade("SQL_User", BaseZenfa->SQL_User);
  }
  // Set before the first escrever, because Executar drops every command until inicializado_ is
  // true.
  inicializado_ = true;
  // A line width of 1 pixel goes out as 0.12 points.
  escrever(Propriedade::DrawWidth, 1);
}

QString ClassDllPDF::Executar(const QString& comando) {
  // Before a successful load, or without a host, every command answers "".
  if (!inicializado_ || !host_) return {};
  return host_->Executar(comando);
}

namespace {

// Coordinates and sizes in twips as the command's points.
QString emPontos(std::initializer_list<double> twips) {
  QStringList numeros;
  // Each value is scaled to points and written with up to ten significant digits and a point: 1000
  // twips becomes 50.
  for (double valor : twips) numeros << numeroComando(valor * PontosPorTwip);
  return numeros.join(',');
}

QString caixa(double x, double y, double largura, double altura) {
  return emPontos({x, y, largura, altura});
}

}  // namespace

void ClassDllPDF::DrawLine(double x1, double y1, double x2, double y2) {
  Executar("DrawLine:" + emPontos({x1, y1, x2, y2}));
}

void ClassDllPDF::DrawRectangle(double x, double y, double largura, double altura,
                                std::int32_t cor) {
  // -1 stands for the current FillColor, read back from the component.
  if (cor == -1) cor = ler(Propriedade::FillColor).toInt();
  Executar("DrawRectangle:" + caixa(x, y, largura, altura) + "," + QString::number(cor));
}

void ClassDllPDF::FillRectangle(double x, double y, double largura, double altura,
                                std::int32_t cor) {
  if (cor == -1) cor = ler(Propriedade::FillColor).toInt();
  Executar("FillRectangle:" + caixa(x, y, largura, altura) + "," + QString::number(cor));
}

void ClassDllPDF::DrawRoundedRectangle(double x, double y, double largura, double altura) {
  Executar("DrawRoundedRectangle:" + caixa(x, y, largura, altura));
}

void ClassDllPDF::DrawText(bool novaLinha, const QString& texto) {
  // The flag goes first and the text follows the comma as given.
  Executar("DrawText:" + booleano(novaLinha) + "," + texto);
}

void ClassDllPDF::DrawImage(const QImage& figura, double x, double y, double largura,
                            double altura) {
  // Images are skipped when the component is not loaded or was found to lack registry methods.
  if (semRegistro_ || !inicializado_) return;
  // The component reads pictures from files: a bitmap in the temporary folder, removed once
  // drawn.
  QTemporaryFile arquivo(QDir(plataforma::atual().pastaTemporaria()).filePath("ImagemXXXXXX.bmp"));
  // A bitmap that cannot be created or written gives an access failure.
  if (!arquivo.open() || !figura.save(&arquivo, "BMP"))
    throw erros::falha(erros::AcessoCaminhoArquivo);
  // Closed so the bitmap is complete on disk before the component reads it; QTemporaryFile removes
  // it when it goes out of scope after the command.
  arquivo.close();
  constexpr double escala = 0.0531 * 0.945;
  Executar("DrawImage:" + arquivo.fileName() + "," + emPontos({x, y}) + "," +
           numeroComando(largura * escala) + "," + numeroComando(altura * escala));
}

double ClassDllPDF::medir(const char* comando, QString texto) {
  // The component measures "=" as "-".
  texto.replace('=', '-');
  // The answer in points goes back to twips: 36 points gives 720.
  return lerNumero(Executar(comando + texto)) / PontosPorTwip;
}

double ClassDllPDF::TextWidth(const QString& texto) { return medir("TextWidth:", texto); }

double ClassDllPDF::TextHeight(const QString& texto) { return medir("TextHeight:", texto); }

void ClassDllPDF::NewPage() { Executar("NewPage:"); }

void ClassDllPDF::Clear() { Executar("Clear"); }

void ClassDllPDF::Salvar(const QString& caminho) { Executar("Salvar:" + caminho); }

QVariant ClassDllPDF::ler(Propriedade propriedade) {
  switch (propriedade) {
    // These are answered without asking the component: ScaleMode is always 1, and Width and Height
    // give the scale sizes.
    case Propriedade::ScaleMode: return 1;
    case Propriedade::Width:
    case Propriedade::Height:
      return ler(propriedade == Propriedade::Width ? Propriedade::ScaleWidth
                                                   : Propriedade::ScaleHeight);
    default: break;
  }
  // Every other property is asked as "<name>.Get" and the answer turned back into the caller's
  // units.
  const QString resposta = Executar(nomePropriedade(propriedade) + ".Get");
  switch (propriedade) {
    case Propriedade::CurrentX:
    case Propriedade::CurrentY:
    case Propriedade::ScaleWidth:
    // Points back to twips.
    case Propriedade::ScaleHeight: return lerNumero(resposta) / PontosPorTwip;
    // An answer of 0.24 points reads as a line width of 2 pixels.
    case Propriedade::DrawWidth: return lerNumero(resposta) / PontosPorPixelDeLinha;
    case Propriedade::FontName: return resposta;
    case Propriedade::FontSize: return lerNumero(resposta);
    case Propriedade::FontBold:
    case Propriedade::FontItalic:
    case Propriedade::FontStrikethru:
    case Propriedade::FontUnderline: return lerBooleano(resposta);
    // Colours and other whole-number properties are truncated toward zero.
    default: return int(lerNumero(resposta));
  }
}

void ClassDllPDF::escrever(Propriedade propriedade, const QVariant& valor) {
  QString texto;
  switch (propriedade) {
    // The PDF draws in black; its page size is the component's.
    case Propriedade::ForeColor:
    case Propriedade::ScaleWidth:
    case Propriedade::ScaleHeight:
    case Propriedade::ScaleMode:
    case Propriedade::Width:
    // Writes to these are dropped without a command.
    case Propriedade::Height: return;
    case Propriedade::CurrentX:
    case Propriedade::CurrentY: texto = numeroComando(valor.toDouble() * PontosPorTwip); break;
    case Propriedade::DrawWidth:
      texto = numeroComando(valor.toDouble() * PontosPorPixelDeLinha);
      break;
    case Propriedade::FontName: texto = valor.toString(); break;
    case Propriedade::FontSize: texto = numeroComando(valor.toDouble()); break;
    case Propriedade::FontBold:
    case Propriedade::FontItalic:
    case Propriedade::FontStrikethru:
    case Propriedade::FontUnderline: texto = booleano(valor.toBool()); break;
    default: texto = QString::number(valor.toLongLong()); break;
  }
  // Sent as "<name>:=<value>": CurrentX of 1440 twips goes out with the value 72.
  Executar(nomePropriedade(propriedade) + ":=" + texto);
}

void ClassDllPDF::chamadaDeRegistro(const std::function<void()>& chamada) {
  if (semRegistro_ || !inicializado_ || !host_) return;
  try {
    chamada();
  } catch (const Falha& falha) {
    // Only an unsupported-method failure is absorbed: it marks the component as without registry
    // so later calls do nothing, and every other failure reaches the caller.
    if (falha.numero() != MetodoNaoSuportado) throw;
    semRegistro_ = true;
  }
}

void ClassDllPDF::Registrar(const QString& id, const QString& valor) {
  chamadaDeRegistro([&] { host_->Registrar(id, valor); });
}

void ClassDllPDF::Deletar(const QString& id) {
  chamadaDeRegistro([&] { host_->Deletar(id); });
}

std::shared_ptr<ClassDllPDF> fNovoDispositivoPdf() {
  auto pdf = std::make_shared<ClassDllPDF>();
  if (pdf->Inicializado()) return pdf;
  // With neither failure flag set no message has been shown yet, as when the library file was
  // absent, so the stored reason is shown here.
  if (!pdf->ErroDaRidurire() && !pdf->ErroDll())
    plataforma::mensagem(pdf->MotivoFalha(), plataforma::Icone::Critico);
  return nullptr;
}
