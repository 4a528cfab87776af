/*
 * Checks the PDF printer component through its exported C interface. The library is loaded once
 * with QLibrary, and its single entry point returns a table of functions. Each fixture test
 * creates a PdfPrinter object, initializes it, sends text commands through executar and saves into
 * a temporary folder. Commands take the forms "Name:args", "Property:=value" and "Property.Get".
 * Answers come back as text, and failures as a number plus a description. Saved files are read
 * back as text, font lists, page info and rendered pages, so the tests pin both the replies and
 * what ends up in the document; a few tests inspect the built library with nm and objcopy or drive
 * it from Python.
 */
#include "core/bridge/ComponenteAbi.h"
#include "tests/support/ImpressaoQt.h"
#include "tests/support/LeitorPdf.h"
#include "tests/support/SemPoderSobrePermissoes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLibrary>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

// ZenfaPDF.dll loaded as the program loads it, each document read back by poppler's tools.
namespace {

// Counts every pixel that is not pure white; a blank rendered page gives 0, which is how tests
// prove nothing was drawn.
int pontosNaoBrancos(const QImage& imagem) {
  int quantos = 0;
  for (int y = 0; y < imagem.height(); ++y)
    for (int x = 0; x < imagem.width(); ++x) quantos += imagem.pixel(x, y) != qRgb(255, 255, 255);
  return quantos;
}

// Returns a marker text when the file cannot be opened, so a missing file makes a comparison fail
// instead of matching an empty file.
QByteArray conteudo(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<não abriu>");
}

// Uses ASSERT, so it must return void; a failed open ends only this helper and records a fatal
// failure, while the calling test goes on.
void escrever(const QString& arquivo, const QByteArray& bytes) {
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << arquivo.toStdString();
  f.write(bytes);
}

// One QLibrary for the whole test program, built on first use; the first test and every fixture
// SetUp call load() on it, and componente() resolves through it.
QLibrary& biblioteca() {
  static QLibrary dll(VAVAD_COMPONENTE_PDF);
  return dll;
}

// Resolves the entry point on each call and calls it; gives nullptr when the symbol cannot be
// resolved, which the tests turn into an assertion.
const VavadComponente* componente() {
  const auto entrada =
      reinterpret_cast<VavadEntradaComponente>(biblioteca().resolve(VAVAD_ENTRADA_COMPONENTE));
  return entrada ? entrada() : nullptr;
}

struct Evento {
  QString nome;
  QStringList parametros;
};

// Event callback handed to receberEventos: contexto is the QList<Evento> the test passed, and each
// of the quantidade parameters is stored as "name=value", for example "Arquivo=" followed by the
// saved path.
void anotarEvento(void* contexto, const char* nome, int quantidade, const char* const* nomes,
                  const char* const* valores) {
  Evento e{QString::fromUtf8(nome), {}};
  for (int i = 0; i < quantidade; ++i)
    e.parametros << QString::fromUtf8(nomes[i]) + "=" + QString::fromUtf8(valores[i]);
  static_cast<QList<Evento>*>(contexto)->append(e);
}

// Descriptions the component returns with error numbers 5 and 13, as
// ComandosMalFormadosFalhamSemDesenhar pairs them.
const QString Invalido = "Invalid procedure call or argument";
const QString Incompativeis = "Tipos incompatíveis";

}  // namespace

// Loads the library and checks the entry's table: its ABI number must equal the header's, and no
// function pointer may be null.
TEST(ZenfaPdfBiblioteca, CarregaComAInterfaceDosComponentes) {
  ASSERT_TRUE(biblioteca().load()) << biblioteca().errorString().toStdString();
  const VavadComponente* c = componente();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->abi, VAVAD_COMPONENTE_ABI);
  for (auto* funcao : {(void*)c->criar, (void*)c->destruir, (void*)c->inicializar,
                       (void*)c->executar, (void*)c->definirPropriedade, (void*)c->definirTema,
                       (void*)c->receberEventos, (void*)c->registrar, (void*)c->deletar})
    EXPECT_NE(funcao, nullptr);
}

// Only the name PdfPrinter is known, matched in any letter case; longer, shorter or empty names
// yield no object.
TEST(ZenfaPdfBiblioteca, SoAClassePdfPrinterEmQualquerCaixa) {
  const VavadComponente* c = componente();
  ASSERT_NE(c, nullptr);
  const struct {
    const char* classe;
    bool existe;
  } casos[] = {{"PdfPrinter", true}, {"pdfprinter", true},   {"PDFPRINTER", true},
               {"Printer", false},   {"PdfPrinter2", false}, {"", false}};
  for (const auto& caso : casos) {
    void* objeto = c->criar(caso.classe);
    EXPECT_EQ(objeto != nullptr, caso.existe) << caso.classe;
    // Each created object is destroyed at once, so the loop leaves none behind.
    if (objeto) c->destruir(objeto);
  }
  // A null class name must be refused rather than read.
  EXPECT_EQ(c->criar(nullptr), nullptr);
}

TEST(ZenfaPdfBiblioteca, ExportaSoOPontoDeEntrada) {
  // Lists the dynamic symbols the library itself defines; the only one not starting with an
  // underscore must be the entry point.
  const Saida s = rodar("nm", {"-D", "--defined-only", VAVAD_COMPONENTE_PDF});
  ASSERT_EQ(s.codigo, 0);
  QStringList nossos;
  for (const QString& linha : s.texto.split('\n', Qt::SkipEmptyParts)) {
    // The symbol name is the last space-separated field of each nm line.
    const QString nome = linha.section(' ', -1);
    if (!nome.startsWith('_')) nossos << nome;  // the linker's own markers
  }
  EXPECT_EQ(nossos, QStringList{"vavad_componente"});
}

TEST(ZenfaPdfBiblioteca, TrazORegistroDeVersao) {
  QTemporaryDir pasta;
  const QString secao = pasta.filePath("versao");
  // Copies the raw bytes of the .vavad_versao section into a file for a byte-for-byte comparison.
  ASSERT_EQ(rodar("objcopy",
                  {"-O", "binary", "--only-section=.vavad_versao", VAVAD_COMPONENTE_PDF, secao})
                .codigo,
            0);
  QByteArray esperado =
      "CompanyName=VAVAD\n"
      "FileDescription=Zenfa PDF\n"
      "ProductName=Zenfa PDF\n"
      "ProductVersion=11.1.1.0\n"
      "FileVersion=11.1.1.0\n";
  // The record ends with a NUL byte, so one is appended to the expected bytes.
  esperado.append('\0');
  EXPECT_EQ(conteudo(secao), esperado);
}

// In a process without Qt's graphical application (Python's ctypes), the printer refuses to
// start or to draw instead of failing inside Qt.
TEST(ZenfaPdfBiblioteca, SemAplicacaoGraficaRecusaTrabalhar) {
  // The script declares only the leading fields of the function table and of the error struct, in
  // the same order and sizes as the C declarations, so the calls line up. It prints each call's
  // return number and description.
  const char* roteiro = R"(
import ctypes, sys
class Erro(ctypes.Structure):
    _fields_ = [("numero", ctypes.c_int), ("descricao", ctypes.c_char * 1024)]
P, E = ctypes.c_void_p, ctypes.POINTER(Erro)
class Componente(ctypes.Structure):
    _fields_ = [("abi", ctypes.c_int),
                ("criar", ctypes.CFUNCTYPE(P, ctypes.c_char_p)),
                ("destruir", ctypes.CFUNCTYPE(None, P)),
                ("inicializar", ctypes.CFUNCTYPE(ctypes.c_int, P, E)),
                ("executar", ctypes.CFUNCTYPE(ctypes.c_int, P, ctypes.c_char_p,
                                              ctypes.POINTER(ctypes.c_char_p), E))]
dll = ctypes.CDLL(sys.argv[1])
dll.vavad_componente.restype = ctypes.POINTER(Componente)
c = dll.vavad_componente().contents
o = c.criar(b"PdfPrinter")
e = Erro()
print(c.inicializar(o, ctypes.byref(e)), e.descricao.decode())
e, r = Erro(), ctypes.c_char_p()
print(c.executar(o, b"DrawText:True,x", ctypes.byref(r), ctypes.byref(e)), e.descricao.decode())
c.destruir(o)
)";
  const Saida s = rodar("python3", {"-c", roteiro, VAVAD_COMPONENTE_PDF});
  EXPECT_EQ(s.codigo, 0);
  // Both initialization and a drawing command fail with 51 and the same text, instead of reaching
  // Qt's drawing code.
  EXPECT_EQ(s.texto,
            "51 O componente PDF precisa de uma aplicação gráfica do Qt.\n"
            "51 O componente PDF precisa de uma aplicação gráfica do Qt.\n");
}

// SetUp loads the library, creates one PdfPrinter and initializes it; TearDown destroys it, and
// each test writes its files into its own temporary folder.
class ZenfaPdf : public ::testing::Test {
 protected:
  // numero starts at -1, so a Resposta never filled in differs from a success (0).
  struct Resposta {
    int numero = -1;
    QString texto;
    QString descricao;
  };

  void SetUp() override {
    ASSERT_TRUE(pasta_.isValid());
    ASSERT_TRUE(biblioteca().load()) << biblioteca().errorString().toStdString();
    c_ = componente();
    ASSERT_NE(c_, nullptr);
    objeto_ = c_->criar("PdfPrinter");
    ASSERT_NE(objeto_, nullptr);
    // Zero-initialized, so descricao is empty unless the call writes one.
    VavadErro erro{};
    ASSERT_EQ(c_->inicializar(objeto_, &erro), 0) << erro.descricao;
  }
  void TearDown() override {
    if (objeto_) c_->destruir(objeto_);
  }

  // The UTF-8 buffer lives until the end of the full expression, which covers the call. A null
  // reply pointer becomes "<nulo>", so it is told apart from an empty answer; the description is
  // kept only when numero is nonzero.
  Resposta executar(const QString& comando) {
    VavadErro erro{};
    const char* resposta = nullptr;
    const int numero = c_->executar(objeto_, comando.toUtf8().constData(), &resposta, &erro);
    return {numero, resposta ? QString::fromUtf8(resposta) : "<nulo>",
            numero ? QString::fromUtf8(erro.descricao) : QString()};
  }
  // Commands that must pass.
  void desenhar(const QStringList& comandos) {
    for (const QString& comando : comandos) {
      const Resposta r = executar(comando);
      // ASSERT stops at the first failing command, and every drawing or setting command must
      // answer with empty text.
      ASSERT_EQ(r.numero, 0) << comando.toStdString() << ": " << r.descricao.toStdString();
      EXPECT_EQ(r.texto, "") << comando.toStdString();
    }
  }
  // For ".Get" and measurement commands; EXPECT lets the test go on and compare the returned text
  // anyway.
  QString ler(const QString& comando) {
    const Resposta r = executar(comando);
    EXPECT_EQ(r.numero, 0) << comando.toStdString() << ": " << r.descricao.toStdString();
    return r.texto;
  }
  // Returns the path even when saving failed, so the later checks report on that file.
  QString salvar(const QString& nome = "relatorio.pdf") {
    const QString arquivo = caminho(nome);
    const Resposta r = executar("Salvar:" + arquivo);
    EXPECT_EQ(r.numero, 0) << r.descricao.toStdString();
    return arquivo;
  }
  QString caminho(const QString& nome) const { return pasta_.filePath(nome); }

  // All saved files go here, and the folder is removed with the fixture.
  QTemporaryDir pasta_;
  const VavadComponente* c_ = nullptr;
  void* objeto_ = nullptr;
};

// A new object starts at 0,0 in portrait (Orientation 1) with Arial 10 and every font style off;
// the last row shows names and ".Get" are matched in any case.
TEST_F(ZenfaPdf, LeituraDosValoresIniciais) {
  const struct {
    const char* comando;
    const char* resposta;
  } casos[] = {
      {"CurrentX.Get", "0"},           {"CurrentY.Get", "0"},          {"ScaleWidth.Get", "559.28"},
      {"ScaleHeight.Get", "805.89"},   {"DrawWidth.Get", "1"},         {"DrawStyle.Get", "0"},
      {"FillColor.Get", "0"},          {"ForeColor.Get", "0"},         {"FontName.Get", "Arial"},
      {"FontSize.Get", "10"},          {"FontBold.Get", "False"},      {"FontItalic.Get", "False"},
      {"FontStrikethru.Get", "False"}, {"FontUnderline.Get", "False"}, {"Orientation.Get", "1"},
      {"fontsize.get", "10"},
  };
  for (const auto& caso : casos) EXPECT_EQ(ler(caso.comando), caso.resposta) << caso.comando;
}

// Rows run in order on the same object, so each setting carries over to the next. Numbers are
// answered with at most two decimals (700.125 reads as 700.13). Booleans accept True, False,
// Verdadeiro, falso, 0, 1 and -1 in any case. Orientation 2 swaps ScaleWidth and ScaleHeight.
TEST_F(ZenfaPdf, PropriedadesDefinidasELidas) {
  const struct {
    const char* definicao;
    const char* leitura;
    const char* resposta;
  } casos[] = {
      {"CurrentX:=12.5", "CurrentX.Get", "12.5"},
      {"CurrentY:= 700.125", "CurrentY.Get", "700.13"},
      {"DrawWidth:=0.6", "DrawWidth.Get", "0.6"},
      {"DrawStyle:=3", "DrawStyle.Get", "3"},
      {"FillColor:=255", "FillColor.Get", "255"},
      {"FillColor:=16777215", "FillColor.Get", "16777215"},
      {"ForeColor:=255", "ForeColor.Get", "0"},
      {"FontName:=Times New Roman", "FontName.Get", "Times New Roman"},
      {"FontSize:=12.5", "FontSize.Get", "12.5"},
      {"FontBold:=True", "FontBold.Get", "True"},
      {"FontBold:=falso", "FontBold.Get", "False"},
      {"FontItalic:=Verdadeiro", "FontItalic.Get", "True"},
      {"FontItalic:=0", "FontItalic.Get", "False"},
      {"FontUnderline:=-1", "FontUnderline.Get", "True"},
      {"FontStrikethru:=1", "FontStrikethru.Get", "True"},
      {"FontStrikethru:=FALSE", "FontStrikethru.Get", "False"},
      {"Orientation:=2", "Orientation.Get", "2"},
      {"Orientation:=2", "ScaleWidth.Get", "805.89"},
      {"Orientation:=2", "ScaleHeight.Get", "559.28"},
      {"Orientation:=1", "ScaleWidth.Get", "559.28"},
  };
  for (const auto& caso : casos) {
    desenhar({caso.definicao});
    EXPECT_EQ(ler(caso.leitura), caso.resposta) << caso.definicao;
  }
}

// Rows share state in order. Eight Arial digits at size 10 are 8 × 10 × 1139/2048 = 44.49, and one
// line is 10 × 2355/2048 = 11.5, so three lines are 34.5; at size 20 both double. Width takes the
// widest line and height counts the lines, and both \r\n and \n break them. An empty text still
// has one line's height. Bold does not change the width, and Times digits give 8 × 5 = 40.
TEST_F(ZenfaPdf, MedidasDosTextosEmPontos) {
  // Arial's (and Liberation Sans') digits are 1139/2048 of the size, its lines 2355/2048;
  // Times New Roman's digits half the size, its A and V 1479/2048, its e 909/2048.
  const struct {
    const char* comando;
    const char* resposta;
  } casos[] = {
      {"TextWidth:01234567", "44.49"},
      {"TextWidth:", "0"},
      {"TextWidth:12\r\n01234567\n1", "44.49"},
      {"TextHeight:01234567", "11.5"},
      {"TextHeight:", "11.5"},
      {"TextHeight:um\r\ndois", "23"},
      {"TextHeight:um\ndois\ntrês", "34.5"},
      {"FontSize:=20", ""},
      {"TextWidth:01234567", "88.98"},
      {"TextHeight:x", "23"},
      {"FontBold:=True", ""},
      {"TextWidth:01234567", "88.98"},
      {"FontName:=Times New Roman", ""},
      {"FontSize:=10", ""},
      {"FontBold:=False", ""},
      {"TextWidth:01234567", "40"},
      // Letters side by side as the printer draws them: "AV" is two A's wide, not kerned.
      {"TextWidth:A", "7.22"},
      {"TextWidth:AV", "14.44"},
      // An accent joined to its letter takes no room of its own.
      {"TextWidth:e", "4.44"},
      {"TextWidth:e\xcc\x81", "4.44"},
  };
  for (const auto& caso : casos) EXPECT_EQ(ler(caso.comando), caso.resposta) << caso.comando;
}

// A true flag (True, Verdadeiro, -1, 1) returns x to 0 below the last line drawn. A false one
// leaves x after the text and y at the top of the text's last line. Traced: from y 200, False with
// "um\n01234567" ends at x 44.49, y 200 + 11.5 = 211.5.
TEST_F(ZenfaPdf, DrawTextMoveAPosicaoConformeOIndicador) {
  const struct {
    const char* comando;
    const char* x;
    const char* y;
  } casos[] = {
      {"DrawText:False,01234567", "44.49", "0"},
      {"DrawText:falso,01234567", "88.98", "0"},
      {"DrawText:True,fim", "0", "11.5"},
      {"DrawText:-1,", "0", "23"},
      {"DrawText:0,", "0", "23"},
      {"CurrentY:=100", "0", "100"},
      {"DrawText:Verdadeiro,um\r\ndois", "0", "123"},
      {"CurrentY:=200", "0", "200"},
      {"DrawText:False,um\n01234567", "44.49", "211.5"},
      {"CurrentX:=100", "100", "211.5"},
      {"DrawText:1,x", "0", "223"},
  };
  for (const auto& caso : casos) {
    desenhar({caso.comando});
    EXPECT_EQ(ler("CurrentX.Get"), caso.x) << caso.comando;
    EXPECT_EQ(ler("CurrentY.Get"), caso.y) << caso.comando;
  }
}

// Everything after the flag's comma is text, commas included. The read-back follows position on
// the page, so "acima" at y 100 precedes "abaixo" at y 200. Text drawn with a false flag joins the
// next text on the same line.
TEST_F(ZenfaPdf, TextosComVirgulasQuebrasEOrdemNoDocumento) {
  desenhar({
      "DrawText:True,Cliente, Fornecedor, Total",
      "DrawText:False,Código:",
      "DrawText:True,42",
      "DrawText:True,primeira\r\nsegunda\nterceira",
      "CurrentY:=200",
      "DrawText:True,abaixo",
      "CurrentY:=100",
      "DrawText:True,acima",
  });
  EXPECT_EQ(linhasDoPdf(salvar()),
            QStringList({"Cliente, Fornecedor, Total", "Código:42", "primeira", "segunda",
                         "terceira", "acima", "abaixo", "<página>"}));
}

// Accented, Greek and symbol text must survive the round trip. Each face used must be listed once,
// embedded and with a Unicode map; Arial and Times New Roman bold appear as the Liberation faces
// named below.
TEST_F(ZenfaPdf, TextoUnicodeComFontesEmbutidas) {
  desenhar({"DrawText:True,Ação ÇÃÕ — Ωμέγα €", "FontName:=Times New Roman", "FontBold:=True",
            "DrawText:True,Negrito ñ ü ß"});
  const QString pdf = salvar();
  EXPECT_EQ(linhasDoPdf(pdf), QStringList({"Ação ÇÃÕ — Ωμέγα €", "Negrito ñ ü ß", "<página>"}));

  const Saida fontes = rodar("pdffonts", {pdf});
  ASSERT_EQ(fontes.codigo, 0);
  QStringList linhas = fontes.texto.split('\n', Qt::SkipEmptyParts).mid(2);  // the heading
  // Two faces were used, so exactly two font rows are expected.
  ASSERT_EQ(linhas.size(), 2) << fontes.texto.toStdString();
  linhas.sort();
  EXPECT_TRUE(linhas[0].startsWith("LiberationSans ")) << linhas[0].toStdString();
  EXPECT_TRUE(linhas[1].startsWith("LiberationSerif-Bold ")) << linhas[1].toStdString();
  for (const QString& linha : linhas) {
    // name, type..., encoding, then the emb, sub and uni columns
    const QStringList colunas = linha.split(' ', Qt::SkipEmptyParts);
    ASSERT_GE(colunas.size(), 5);
    // Counted from the end because the type column can span several words: the fifth from last is
    // emb and the third from last is uni.
    EXPECT_EQ(colunas[colunas.size() - 5], "yes") << "não embutida: " << linha.toStdString();
    EXPECT_EQ(colunas[colunas.size() - 3], "yes") << "sem Unicode: " << linha.toStdString();
  }
}

// Every row must fail with no reply text, and the number decides the description: 5 invalid call,
// 13 type mismatch, 6 overflow. Wrong argument counts, wrong separators, non-numeric or NaN values
// and unknown flags give 13. Unknown names, setting ScaleWidth and out-of-range settings give 5. A
// color of 1e20 overflows, and "Clear:" succeeds.
TEST_F(ZenfaPdf, ComandosMalFormadosFalhamSemDesenhar) {
  const struct {
    const char* comando;
    int numero;
  } casos[] = {
      {"Desenhar:1,2", 5},
      {"Clear:", 0},  // clears what came before; nothing else is drawn
      {"Nada", 5},
      {"", 5},
      {"Tamanho.Get", 5},
      {"Tamanho:=3", 5},
      {"ScaleWidth:=3", 5},
      {"DrawLine:1,2,3", 13},
      {"DrawLine:1,2,x,4", 13},
      {"DrawLine:1,2,3,4,5", 13},
      {"DrawLine:1;2;3;4", 13},
      {"DrawLine:", 13},
      {"DrawLine:1,2,3,nan", 13},
      {"DrawRectangle:10,10,50,50", 13},
      {"DrawRectangle:10,10,50,50,vermelho", 13},
      {"FillRectangle:10,10,50,50,1e20", 6},
      {"DrawRoundedRectangle:10,10,50", 13},
      {"DrawText:Talvez,abc", 13},
      {"DrawText:True", 13},
      {"DrawText:,abc", 13},
      {"DrawImage:10,10,0,0", 13},
      {"DrawImage:logo.png,10,x,0,0", 13},
      {"TextWidth", 5},
      {"Salvar:", 13},
      {"CurrentX:=abc", 13},
      {"CurrentY:=", 13},
      {"FontBold:=sim", 13},
      {"FontSize:=0", 5},
      {"FontSize:=-3", 5},
      {"FontName:=  ", 5},
      {"DrawStyle:=7", 5},
      {"DrawStyle:=-1", 5},
      {"DrawWidth:=-1", 5},
      {"Orientation:=3", 5},
      {"FillColor:=vermelho", 13},
  };
  for (const auto& caso : casos) {
    const Resposta r = executar(caso.comando);
    EXPECT_EQ(r.numero, caso.numero) << caso.comando;
    EXPECT_EQ(r.texto, "") << caso.comando;
    const QString descricao = caso.numero == 5    ? Invalido
                              : caso.numero == 13 ? Incompativeis
                              : caso.numero == 6  ? "Overflow"
                                                  : "";
    EXPECT_EQ(r.descricao, descricao) << caso.comando;
  }
  // The settings stayed as they were.
  EXPECT_EQ(ler("FontSize.Get"), "10");
  EXPECT_EQ(ler("DrawStyle.Get"), "0");
  EXPECT_EQ(ler("Orientation.Get"), "1");
  EXPECT_EQ(ler("CurrentX.Get"), "0");

  // The saved page holds no text and no pixel, so none of the failed commands drew anything.
  const QString pdf = salvar();
  EXPECT_EQ(linhasDoPdf(pdf), QStringList{"<página>"});
  EXPECT_EQ(pontosNaoBrancos(paginaDoPdf(pdf)), 0);
}

// Colors are numbers with red in the low byte: 255 draws red and 16711680 blue. DrawStyle 5 draws
// nothing, and 6 keeps the whole line width inside the box.
TEST_F(ZenfaPdf, FormasNasPosicoesEComAsCores) {
  // 72 dpi: a point of the printable area at x,y is the pixel 18+x, 18+y.
  desenhar({
      "FillRectangle:100,100,50,20,255",  // red
      "DrawWidth:=4",
      "DrawRectangle:200,100,60,40,16711680",  // blue outline
      "DrawStyle:=5",
      "DrawLine:0,300,500,300",  // no line
      "DrawStyle:=0",
      "DrawLine:0,400,500,400",
      "DrawWidth:=2",
      "DrawRoundedRectangle:100,500,100,50",
      "DrawStyle:=6",  // inside solid: the line within the box
      "DrawWidth:=4",
      "DrawRectangle:300,600,40,40,0",
  });
  const QImage pagina = paginaDoPdf(salvar());
  // At 72 dpi the rendered A4 page is 595 by 842 pixels, one per point.
  ASSERT_EQ(pagina.size(), QSize(595, 842));
  // Traced with the 18-pixel offset: the fill at 100,100 sized 50x20 covers pixels 118 to 168 by
  // 118 to 138, so 143,128 is red and 115,128 and 143,140 are white. With DrawStyle 6 the 4-point
  // outline of the box starting at pixel 318 lies inside it, so 316 is white and 320 black.
  const struct {
    int x, y;
    QRgb cor;
    const char* onde;
  } pontos[] = {
      {143, 128, qRgb(255, 0, 0), "dentro do preenchido"},
      {115, 128, qRgb(255, 255, 255), "à esquerda do preenchido"},
      {143, 140, qRgb(255, 255, 255), "abaixo do preenchido"},
      {218, 140, qRgb(0, 0, 255), "borda esquerda do contorno"},
      {248, 118, qRgb(0, 0, 255), "borda de cima do contorno"},
      {248, 140, qRgb(255, 255, 255), "dentro do contorno"},
      {200, 318, qRgb(255, 255, 255), "linha transparente"},
      {200, 418, qRgb(0, 0, 0), "linha"},
      {200, 422, qRgb(255, 255, 255), "abaixo da linha"},
      {118, 543, qRgb(0, 0, 0), "lado esquerdo do arredondado"},
      {168, 543, qRgb(255, 255, 255), "dentro do arredondado"},
      {117, 517, qRgb(255, 255, 255), "canto arredondado"},
      {316, 638, qRgb(255, 255, 255), "fora do contorno por dentro"},
      {320, 638, qRgb(0, 0, 0), "contorno por dentro"},
  };
  for (const auto& p : pontos)
    EXPECT_EQ(pagina.pixel(p.x, p.y), p.cor)
        << p.onde << ": " << std::hex << pagina.pixel(p.x, p.y);
}

// A 0 dimension takes the picture's natural size in points on that axis alone, so 0,30 gives 30 by
// 30. The path contains a comma and must still be read whole. A missing file and a file that is
// not a picture both give 481 with "Invalid picture".
TEST_F(ZenfaPdf, ImagemNoTamanhoNaturalOuDado) {
  QImage verde(40, 20, QImage::Format_RGB32);
  verde.fill(qRgb(0, 255, 0));
  const QString arquivo = caminho("logo, da empresa.png");
  ASSERT_TRUE(verde.save(arquivo));
  escrever(caminho("falsa.png"), "não é uma imagem");

  const struct {
    QString comando;
    int numero;
  } casos[] = {
      {"DrawImage:" + arquivo + ",10,10,0,0", 0},  // 40x20 px, 30x15 pt
      {"DrawImage:" + arquivo + ",100,10,80,40", 0},
      {"DrawImage:" + arquivo + ",200,10,0,30", 0},  // 30 wide, 30 high
      {"DrawImage:" + caminho("nenhuma.png") + ",10,100,0,0", 481},
      {"DrawImage:" + caminho("falsa.png") + ",10,100,0,0", 481},
  };
  for (const auto& caso : casos) {
    const Resposta r = executar(caso.comando);
    EXPECT_EQ(r.numero, caso.numero) << caso.comando.toStdString();
    EXPECT_EQ(r.descricao, caso.numero ? "Invalid picture" : "");
  }

  const QImage pagina = paginaDoPdf(salvar());
  const QRgb Verde = qRgb(0, 255, 0), Branco = qRgb(255, 255, 255);
  // At 10,10 the 30x15-point picture covers pixels 28 to 58 by 28 to 43, so 56,30 and 30,42 are
  // green and 59,30 and 30,45 white. The 80x40 one at 100,10 reaches 196,66 but ends before pixel
  // 199 across.
  const struct {
    int x, y;
    QRgb cor;
  } pontos[] = {
      {30, 30, Verde},   {56, 30, Verde},   {59, 30, Branco},  {30, 42, Verde},
      {30, 45, Branco},  {196, 66, Verde},  {199, 30, Branco}, {230, 55, Verde},
      {230, 59, Branco}, {30, 125, Branco},  // the failed pictures drew nothing
  };
  for (const auto& p : pontos) EXPECT_EQ(pagina.pixel(p.x, p.y), p.cor) << p.x << "," << p.y;
}

// Orientation changes the current page when nothing is drawn on it yet, and otherwise the next
// page. NewPage: as the last command adds no page, while a page left empty between two NewPage:
// calls is kept. So the four pages are landscape, portrait, portrait (empty) and landscape.
TEST_F(ZenfaPdf, PaginasEOrientacao) {
  desenhar({
      "Orientation:=2",  // nothing drawn yet: the first page is already landscape
      "DrawText:True,um", "CurrentX:=50",
      "Orientation:=1",  // from the next page
      "DrawText:True,ainda um", "NewPage:", "DrawText:True,dois", "NewPage:",
      "NewPage:",  // an empty page
      "Orientation:=2", "DrawText:True,quatro",
      "NewPage:",  // just before saving: no blank page
  });
  const QString pdf = salvar();
  // Asks for the first nine pages so that each page's size line is printed.
  const QString info = infoDoPdf(pdf, {"-f", "1", "-l", "9"});
  EXPECT_TRUE(info.contains("Pages:           4\n")) << info.toStdString();
  for (const char* pagina :
       {"Page    1 size:  842 x 595 pts (A4)", "Page    2 size:  595 x 842 pts (A4)",
        "Page    3 size:  595 x 842 pts (A4)", "Page    4 size:  842 x 595 pts (A4)"})
    EXPECT_TRUE(info.contains(pagina)) << pagina << "\n" << info.toStdString();
  EXPECT_EQ(linhasDoPdf(pdf), QStringList({"um", "ainda um", "<página>", "dois", "<página>",
                                           "<página>", "quatro", "<página>"}));
}

// NewPage: puts the position back at 0,0; the 10-point square drawn at 0,0 on page 2 shows black
// at pixel 22,22.
TEST_F(ZenfaPdf, NovaPaginaVoltaAoCanto) {
  desenhar({"CurrentX:=40", "CurrentY:=300", "NewPage:"});
  EXPECT_EQ(ler("CurrentX.Get"), "0");
  EXPECT_EQ(ler("CurrentY.Get"), "0");
  desenhar({"FillRectangle:0,0,10,10,0"});
  const QString pdf = salvar();
  EXPECT_TRUE(infoDoPdf(pdf).contains("Pages:           2\n"));
  EXPECT_EQ(paginaDoPdf(pdf, 2).pixel(22, 22), qRgb(0, 0, 0));
}

// With nothing drawn, saving still gives one portrait A4 page with Creator set.
TEST_F(ZenfaPdf, DocumentoVazioTemUmaPaginaA4) {
  const QString pdf = salvar();
  const QString info = infoDoPdf(pdf);
  EXPECT_TRUE(info.contains("Pages:           1\n")) << info.toStdString();
  EXPECT_TRUE(info.contains("Page size:       595 x 842 pts (A4)")) << info.toStdString();
  EXPECT_TRUE(info.contains("Creator:         Zenfa Vavad\n")) << info.toStdString();
}

TEST_F(ZenfaPdf, SalvarTerminaODocumento) {
  desenhar({"CurrentX:=30", "DrawText:False,primeiro"});
  const QString um = salvar("um.pdf");
  // Saving resets the position.
  EXPECT_EQ(ler("CurrentX.Get"), "0");
  // Saved again, the same document.
  const QString outro = salvar("um de novo.pdf");
  // Saving again without drawing writes the same bytes.
  EXPECT_EQ(conteudo(outro), conteudo(um));
  // The next drawing starts another.
  desenhar({"DrawText:True,segundo"});
  // The next drawing begins a new document, so the second file has only its own text and the first
  // file is untouched.
  EXPECT_EQ(linhasDoPdf(salvar("dois.pdf")), QStringList({"segundo", "<página>"}));
  EXPECT_EQ(linhasDoPdf(um), QStringList({"primeiro", "<página>"}));
}

// Clear drops the pages and the position but keeps font settings, so after it the next line is 20
// × 2355/2048 ≈ 23 high.
TEST_F(ZenfaPdf, ClearDescartaEMantemAsConfiguracoes) {
  desenhar({"FontSize:=20", "DrawText:True,descartado", "NewPage:", "CurrentX:=80", "Clear"});
  EXPECT_EQ(ler("CurrentX.Get"), "0");
  EXPECT_EQ(ler("CurrentY.Get"), "0");
  EXPECT_EQ(ler("FontSize.Get"), "20");
  desenhar({"DrawText:True,mantido"});
  EXPECT_EQ(ler("CurrentY.Get"), "23");
  const QString pdf = salvar();
  EXPECT_EQ(linhasDoPdf(pdf), QStringList({"mantido", "<página>"}));
  EXPECT_TRUE(infoDoPdf(pdf).contains("Pages:           1\n"));
}

// A second inicializar discards what was drawn before it.
TEST_F(ZenfaPdf, InicializarRecomecaODocumento) {
  desenhar({"DrawText:True,antes"});
  VavadErro erro{};
  ASSERT_EQ(c_->inicializar(objeto_, &erro), 0);
  desenhar({"DrawText:True,depois"});
  EXPECT_EQ(linhasDoPdf(salvar()), QStringList({"depois", "<página>"}));
}

// The handler is set before drawing. A save that fails with 76 fires no event, and a successful
// one fires exactly one "Salvo" whose Arquivo is the full path, comma included.
TEST_F(ZenfaPdf, SalvarAvisaComOEventoSalvo) {
  QList<Evento> eventos;
  c_->receberEventos(objeto_, anotarEvento, &eventos);
  desenhar({"DrawText:True,x"});
  EXPECT_EQ(executar("Salvar:" + caminho("sem pasta/x.pdf")).numero, 76);
  EXPECT_TRUE(eventos.isEmpty());
  const QString pdf = salvar("Relatório, março.pdf");
  ASSERT_EQ(eventos.size(), 1);
  EXPECT_EQ(eventos[0].nome, "Salvo");
  EXPECT_EQ(eventos[0].parametros, QStringList{"Arquivo=" + pdf});
}

TEST_F(ZenfaPdf, SalvarEmPastaQueNaoExiste) {
  escrever(caminho("arquivo"), "um arquivo comum");
  desenhar({"DrawText:True,x"});
  // A missing folder and a path through a regular file both give 76 "Path not found" and create
  // nothing, and the regular file keeps its content.
  for (const QString& destino : {caminho("nenhuma/x.pdf"), caminho("arquivo/x.pdf")}) {
    const Resposta r = executar("Salvar:" + destino);
    EXPECT_EQ(r.numero, 76) << destino.toStdString();
    EXPECT_EQ(r.descricao, "Path not found");
    EXPECT_FALSE(QFile::exists(destino));
  }
  EXPECT_EQ(conteudo(caminho("arquivo")), "um arquivo comum");
}

TEST_F(ZenfaPdf, FalhaAoGravarDeixaOArquivoAnteriorInteiro) {
  const QString destino = caminho("relatorio.pdf");
  escrever(destino, "o relatório de ontem");
  desenhar({"DrawText:True,o relatório de hoje"});

  // The file may not grow past a few bytes while saving: the write fails as on a full disk.
  rlimit antes{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
  // SIGXFSZ is ignored first, since its default action ends the process when a write passes the
  // size limit; the write then fails instead.
  const auto sinal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit pequeno = antes;
  pequeno.rlim_cur = 100;
  // A 100-byte file size limit makes the save's writes fail partway.
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &pequeno), 0);
  const Resposta r = executar("Salvar:" + destino);
  // The limit and the signal are restored right after the call and before any assertion, so later
  // saves are not capped.
  setrlimit(RLIMIT_FSIZE, &antes);
  std::signal(SIGXFSZ, sinal);

  // The failed save answers 75 "Path/File access error" and leaves the old file's content.
  EXPECT_EQ(r.numero, 75);
  EXPECT_EQ(r.descricao, "Path/File access error");
  EXPECT_EQ(conteudo(destino), "o relatório de ontem");
  // Only the old file remains, so the failed save left no partial or extra file beside it.
  EXPECT_EQ(QDir(pasta_.path()).entryList(QDir::Files), QStringList{"relatorio.pdf"});
  // The same document saves once the space is back.
  EXPECT_EQ(linhasDoPdf(salvar()), QStringList({"o relatório de hoje", "<página>"}));
}

TEST_F(ZenfaPdf, PastaSemPermissaoDeixaOArquivoAnteriorInteiro) {
  const QString destino = caminho("relatorio.pdf");
  escrever(destino, "o relatório de ontem");
  desenhar({"DrawText:True,x"});
  // The folder loses write permission; the save runs only while semPoder exists and reports ok().
  ASSERT_TRUE(QFile::setPermissions(pasta_.path(), QFile::ReadOwner | QFile::ExeOwner));
  Resposta r;
  {
    SemPoderSobrePermissoes semPoder;
    ASSERT_TRUE(semPoder.ok());
    r = executar("Salvar:" + destino);
  }
  // Write permission is given back so the temporary folder can be removed.
  QFile::setPermissions(pasta_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(r.numero, 70);
  EXPECT_EQ(r.descricao, "Permission denied");
  EXPECT_EQ(conteudo(destino), "o relatório de ontem");
}

// Names containing Senha, pwd or Password in any case, and the empty name, are refused with 5 by
// both definirPropriedade and registrar; other names pass.
TEST_F(ZenfaPdf, PropriedadesComNomeDeSenhaSaoRecusadas) {
  const struct {
    const char* nome;
    int numero;
  } casos[] = {
      {"Empresa", 0}, {"Usuario", 0},  {"Senha", 5},    {"SENHA_BANCO", 5},
      {"pwd", 5},     {"BancoPwd", 5}, {"Password", 5}, {"", 5},
  };
  for (const auto& caso : casos) {
    VavadErro erro{};
    EXPECT_EQ(c_->definirPropriedade(objeto_, caso.nome, "valor", &erro), caso.numero) << caso.nome;
    EXPECT_EQ(QString::fromUtf8(erro.descricao), caso.numero ? Invalido : "");
    erro = {};
    EXPECT_EQ(c_->registrar(objeto_, caso.nome, "valor", &erro), caso.numero) << caso.nome;
  }
  VavadErro erro{};
  // deletar answers 0 whether or not the name was registered.
  EXPECT_EQ(c_->deletar(objeto_, "Usuario", &erro), 0);
  EXPECT_EQ(c_->deletar(objeto_, "nunca registrado", &erro), 0);
  c_->definirTema(objeto_, 2);
}

// The Empresa property becomes the document's author in the XMP metadata, with <, > and & escaped.
TEST_F(ZenfaPdf, EmpresaEAAutoraDoDocumento) {
  VavadErro erro{};
  ASSERT_EQ(c_->definirPropriedade(objeto_, "Empresa", "Oficina <Irmãos> & Filhos", &erro), 0);
  desenhar({"DrawText:True,x"});
  const QString pdf = salvar();
  const QString meta = infoDoPdf(pdf, {"-meta"});
  EXPECT_TRUE(meta.contains("<rdf:li>Oficina &lt;Irmãos&gt; &amp; Filhos</rdf:li>"))
      << meta.toStdString();
  EXPECT_TRUE(meta.contains("<xmp:CreatorTool>Zenfa Vavad</xmp:CreatorTool>"));
}

// Under a Brazilian default locale, which writes decimals with a comma, answers still use a point
// and values written with a point still parse. The locale is restored before the checks.
TEST_F(ZenfaPdf, RespostasSemSeparadorDoIdioma) {
  const QLocale antes;
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  const QString largura = ler("ScaleWidth.Get");
  const Resposta r = executar("CurrentX:=1234.5");
  QLocale::setDefault(antes);
  EXPECT_EQ(largura, "559.28");
  EXPECT_EQ(r.numero, 0);
  EXPECT_EQ(ler("CurrentX.Get"), "1234.5");
}
