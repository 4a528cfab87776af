/*
 * Runs saida::ExportarGrid against the scripted platform on a real test folder. Each test queues
 * save-dialog paths and message answers, calls the export on a GradeFixa, and then checks the
 * dialogs requested, the messages shown and the files left on disk. SetUp points the program
 * folder at the test folder and fixes the branch name and the clock, both of which appear in the
 * HTML template. TearDown clears the closing lines and these globals so that one test cannot leak
 * state into the next.
 */
#include "core/output/ExportarGrid.h"
#include "core/output/Finalizacoes.h"
#include "core/output/PlanilhaDaGrade.h"
#include "core/platform/EstadoPrograma.h"
#include "tests/core/output/GradeFixa.h"
#include "tests/support/PlataformaRoteirizada.h"
#include "tests/support/SistemaArquivosPequeno.h"

#include <QDir>
#include <QFile>

// "E&xportar" as the user meets it: the save dialog, the question before replacing a file,
// the messages, and the files left behind, on a real folder.
namespace {

using plataforma::Icone;
using plataforma::Resposta;

class ExportarGrid : public TesteComPlataforma {
 protected:
  void SetUp() override {
    TesteComPlataforma::SetUp();
    // The Html/ and Excel/ folders the export proposes, and the template it writes, all sit under
    // the program folder, so pointing it here keeps the files inside the test folder.
    CaminhoAplicativo = caminho("");
    NomeFilial = "Loja 1";
    // The clock is read for the template's header line, which is why the expected template carries
    // this exact day and minute.
    plataforma_->relogio = QDateTime(QDate(2026, 3, 5), QTime(9, 7));
    grade.caption = "";
    grade.colunas = {{"Código", ""}, {"Nome", ""}};
    grade.linhas = {{"001", "Ana"}, {"002", "Beto"}};
  }
  void TearDown() override {
    // A successful export uses up the closing lines, but a test that fails or cancels early may
    // leave them set; clearing them here keeps the next test from printing them.
    saida::pExcluirFinalizacoes();
    CaminhoAplicativo.clear();
    NomeFilial.clear();
    TesteComPlataforma::TearDown();
  }
  // The mode is matched without regard to case, as the tests pass html, Html, HTML and Excel. The
  // second argument is the suggested base name, and the final false asks for dialogs and messages.
  bool exportar(const char* modo) {
    return saida::ExportarGrid(modo, "Sem registros", grade, "Fornecedores sem fotos", false);
  }
  // A missing or unreadable file gives an empty array, so an export that wrote nothing shows up as
  // a content mismatch rather than an error.
  static QByteArray ler(const QString& caminho) {
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
  }
  static void escrever(const QString& caminho, const QByteArray& conteudo) {
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(conteudo);
  }
  // Only the texts of the messages shown, in order, so a whole conversation can be compared at
  // once.
  QStringList textos() const {
    QStringList lista;
    for (const auto& m : plataforma_->mensagens) lista << m.texto;
    return lista;
  }
  GradeFixa grade;
};

TEST_F(ExportarGrid, PaginaComFinalizacoesEAbertaAPedido) {
  const QString destino = caminho("Html/Sem registros.htm");
  // One scripted path for the save dialog and one answer, Sim, for the closing question about
  // opening the file. With no path queued, the dialog counts as cancelled.
  plataforma_->escolhas = {destino};
  plataforma_->respostas = {Resposta::Sim};
  // One closing line plus an empty entry; afterwards only the empty entry remains, so the lines
  // are used by a single export.
  Finalizacoes = {"Fornecedores na seleção: 2", QString()};
  ASSERT_TRUE(exportar("html"));

  ASSERT_EQ(plataforma_->dialogos.size(), 1);
  const plataforma::PedidoDialogo& dialogo = plataforma_->dialogos[0];
  EXPECT_EQ(dialogo.tipo, plataforma::TipoDialogo::Salvar);
  // The proposed folder is Html/ under the program folder, and the suggested name gains .htm from
  // the mode.
  EXPECT_EQ(dialogo.pastaInicial, caminho("Html/"));
  EXPECT_EQ(dialogo.filtro, "Páginas da WEB (*.htm)|*.htm");
  EXPECT_EQ(dialogo.nomeSugerido, "Sem registros.htm");

  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_EQ(plataforma_->mensagens[0].texto, "Arquivo de exportação gerado com sucesso.\r\n" +
                                                 destino + "\r\n\r\nVocê deseja abri-lo?");
  EXPECT_EQ(plataforma_->mensagens[0].icone, Icone::Pergunta);
  EXPECT_EQ(plataforma_->mensagens[0].padrao, plataforma::BotaoPadrao::Segundo);
  EXPECT_EQ(plataforma_->abertos, QStringList({destino}));
  EXPECT_EQ(Finalizacoes, QStringList({QString()}));

  // The template is written beside the pages with the branch, clock and title already filled in,
  // while the caption and table placeholders are left in place.
  EXPECT_EQ(ler(caminho("Html/Template.html")),
            "\xEF\xBB\xBF<HTML>\n<BODY>\n<FONT FACE=\"MS Sans Serif\" SIZE=\"1\">\n"
            "Loja 1  - Zenfa - Gestão Comercial Versão 11.1.1 - 05/03/2026 - 09:07<BR>\n"
            "Fornecedores sem fotos [{SSREPLACE CAPTION}]<BR>\n<BR>\n{SSREPLACE TABLE GRPHEAD "
            "COLHEAD DATA B U EM STRIKE SIZE COLOR BGCOLOR ALIGN LEVELS}\n</FONT></FONT>\n"
            "</BODY>\n</HTML>\n");
  // The page itself has the rows in place of the table placeholder, and the closing line follows
  // the table.
  const QByteArray pagina = ler(destino);
  EXPECT_TRUE(pagina.startsWith("\xEF\xBB\xBF<HTML>\n<BODY>\n"));
  EXPECT_TRUE(pagina.contains("<TD ALIGN=LEFT>002</TD><TD ALIGN=LEFT>Beto</TD>"));
  EXPECT_TRUE(pagina.endsWith(
      "</TABLE>\n<BR>\nFornecedores na seleção: 2<BR>\n<BR>\n</FONT>\n</BODY>\n</HTML>\n"));
}

TEST_F(ExportarGrid, ExcelPedeUmaPlanilhaNaPastaExcel) {
  plataforma_->escolhas = {caminho("Excel/Sem registros.xls")};
  // Answering Nao to the question about opening leaves abertos empty.
  plataforma_->respostas = {Resposta::Nao};
  ASSERT_TRUE(exportar("Excel"));
  EXPECT_EQ(plataforma_->dialogos[0].pastaInicial, caminho("Excel/"));
  EXPECT_EQ(plataforma_->dialogos[0].filtro, "Planilha Microsoft Excel (*.xls)|*.xls");
  EXPECT_EQ(plataforma_->dialogos[0].nomeSugerido, "Sem registros.xls");
  // A compound file, and no page beside it.
  EXPECT_TRUE(ler(caminho("Excel/Sem registros.xls")).startsWith("\xD0\xCF\x11\xE0"));
  EXPECT_FALSE(QFile::exists(caminho("Excel/Sem registros.htm")));
  EXPECT_TRUE(plataforma_->abertos.isEmpty());
}

// With no scripted choice, the export returns false without a message, yet the template was
// already written before the dialog opened.
TEST_F(ExportarGrid, CanceladoNaoGravaNemDiz) {
  EXPECT_FALSE(exportar("Html"));
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
  EXPECT_EQ(QDir(caminho("Html")).entryList(QDir::Files), QStringList({"Template.html"}));
}

TEST_F(ExportarGrid, NomeVazioEInvalido) {
  // A name made only of spaces is treated as empty and refused with a critical message; nothing is
  // written.
  plataforma_->escolhas = {QString("   ")};
  EXPECT_FALSE(exportar("Excel"));
  EXPECT_EQ(textos(), QStringList({"Nome do arquivo inválido"}));
  EXPECT_EQ(plataforma_->mensagens[0].icone, Icone::Critico);
}

TEST_F(ExportarGrid, ArquivoExistenteSoESubstituidoComConsentimento) {
  const QString destino = caminho("lista.htm");
  escrever(destino, "meu arquivo");
  plataforma_->escolhas = {destino};
  // First run: answering Nao to the replace question keeps the old contents, and the export
  // returns false.
  plataforma_->respostas = {Resposta::Nao};
  EXPECT_FALSE(exportar("Html"));
  EXPECT_EQ(textos(), QStringList({destino + " já existe.\nDeseja substituí-lo?"}));
  EXPECT_EQ(plataforma_->mensagens[0].botoes, plataforma::Botoes::SimNao);
  EXPECT_EQ(ler(destino), "meu arquivo");

  plataforma_->escolhas = {destino};
  // Second run: Sim replaces the file, then Nao declines opening it.
  plataforma_->respostas = {Resposta::Sim, Resposta::Nao};
  EXPECT_TRUE(exportar("Html"));
  EXPECT_TRUE(ler(destino).contains("<TD ALIGN=LEFT>Ana</TD>"));
}

TEST_F(ExportarGrid, FalhaAoGravarDizOQueHouve) {
  const struct {
    const char* modo;
    const char* texto;
  } casos[] = {
      {"Html",
       "Ocorreu o erro 76 - Path not found e a exportação não foi feita com sucesso!\nPath not "
       "found"},
      {"Excel",
       "Ocorreu o erro 76 - Path not found e a geração do Excel não foi feita com sucesso!\nPath "
       "not found"},
  };
  for (const auto& caso : casos) {
    plataforma_->mensagens.clear();
    // A folder that does not exist makes the write fail. The message carries the error code and
    // reason, and then the reason again, with wording that depends on the mode.
    plataforma_->escolhas = {caminho("nao existe/lista.x")};
    EXPECT_FALSE(exportar(caso.modo));
    ASSERT_EQ(plataforma_->mensagens.size(), 1);
    EXPECT_EQ(plataforma_->mensagens[0].texto, QString::fromUtf8(caso.texto));
    EXPECT_EQ(plataforma_->mensagens[0].icone, Icone::Critico);
  }
}

TEST_F(ExportarGrid, ModeloQueNaoPodeSerCriado) {
  // A plain file sitting where the Html folder must go stops the template from being written, and
  // the export gives up before any save dialog; only the start and end of the text are checked.
  escrever(caminho("Html"), "um arquivo onde a pasta estaria");
  plataforma_->escolhas = {caminho("lista.htm")};
  EXPECT_FALSE(exportar("Html"));
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_TRUE(plataforma_->mensagens[0].texto.startsWith("Ocorreu o erro "));
  EXPECT_TRUE(plataforma_->mensagens[0].texto.endsWith(
      " e o arquivo modelo de exportação não foi criado com sucesso!"));
  EXPECT_TRUE(plataforma_->dialogos.isEmpty());
}

// A list of any size without its cells: the limits are checked before any is read.
class GradeDeTamanho : public GradeFixa {
 public:
  // The reported row count is independent of linhas, which stays empty, so the limit check must
  // work without reading any cell.
  long linhasDeclaradas = 0;
  long Rows() const override { return linhasDeclaradas; }
};

TEST_F(ExportarGrid, PlanilhaAlemDosLimitesERecusadaAntesDeGravar) {
  GradeDeTamanho grande;
  grande.colunas = {{"Código", ""}};
  // Boundaries: 65532 rows fit and 65533 do not. One closing line plus its empty entry lowers that
  // by three, so 65529 fits and 65530 does not. 256 visible columns fit and 257 do not, and the
  // hidden column appended to each case is not counted.
  const struct {
    long linhas;
    int colunas;
    bool finalizacoes;
    bool cabe;
  } casos[] = {
      {65532, 1, false, true}, {65533, 1, false, false}, {65529, 1, true, true},
      {65530, 1, true, false}, {10, 256, false, true},   {10, 257, false, false},
  };
  for (const auto& caso : casos) {
    grande.linhasDeclaradas = caso.linhas;
    grande.colunas = QList<ColunaFixa>(caso.colunas, ColunaFixa{"c", ""});
    grande.colunas.append(ColunaFixa{"oculta", "", false});
    Finalizacoes = caso.finalizacoes ? QStringList{"Produtos na seleção: 1", QString()}
                                     : QStringList{QString()};
    EXPECT_EQ(saida::fCabeNaPlanilha(grande, Finalizacoes), caso.cabe)
        << caso.linhas << " " << caso.colunas;
  }
  // Far over the limit, the export refuses with an exclamation before writing, so no .xls appears.
  grande.linhasDeclaradas = 70000;
  plataforma_->mensagens.clear();
  plataforma_->escolhas = {caminho("grande.xls")};
  EXPECT_FALSE(saida::ExportarGrid("Excel", "Sem registros", grande, "Produtos sem fotos", false));
  EXPECT_EQ(textos(), QStringList({"A planilha do Excel 97-2003 comporta no máximo 65.536 linhas e "
                                   "256 colunas; exporte como página HTML."}));
  EXPECT_EQ(plataforma_->mensagens[0].icone, Icone::Exclamacao);
  EXPECT_FALSE(QFile::exists(caminho("grande.xls")));
}

TEST_F(ExportarGrid, SilenciosoGravaNaPastaHtmlSemPerguntar) {
  // Silent mode skips the dialog and all messages, and writes the second argument as the file name
  // inside Html/.
  EXPECT_TRUE(saida::ExportarGrid("HTML", "lista.htm", grade, "Produtos sem fotos", true));
  EXPECT_TRUE(plataforma_->dialogos.isEmpty());
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
  EXPECT_TRUE(ler(caminho("Html/lista.htm")).contains("<TD ALIGN=LEFT>Beto</TD>"));
}

TEST_F(ExportarGrid, DiscoCheioDeixaOArquivoAnteriorInteiro) {
  // A tiny 64k filesystem that the page cannot fit into; mounting it needs root, so otherwise the
  // test is skipped.
  SistemaArquivosPequeno pequeno(caminho("pequeno"), "64k");
  if (!pequeno.ok()) GTEST_SKIP() << "só root monta um sistema de arquivos pequeno";
  const QString destino = caminho("pequeno/lista.htm");
  escrever(destino, "a exportação de ontem");
  // 5000 extra rows of about 40 characters each produce far more than 64k of page.
  for (int i = 0; i < 5000; ++i) grade.linhas.append({QString::number(i), QString(40, 'x')});
  plataforma_->escolhas = {destino};
  plataforma_->respostas = {Resposta::Sim};
  // The messages are the replace question, answered Sim, and then the disk-full error. The old
  // contents survive, and no partial or extra file is left beside them.
  EXPECT_FALSE(exportar("Html"));
  ASSERT_EQ(plataforma_->mensagens.size(), 2);
  EXPECT_EQ(plataforma_->mensagens[1].texto,
            "Ocorreu o erro 61 - Disk full e a exportação não foi feita com sucesso!\nDisk full");
  EXPECT_EQ(ler(destino), "a exportação de ontem");
  EXPECT_EQ(QDir(caminho("pequeno")).entryList(QDir::Files), QStringList({"lista.htm"}));
}

}  // namespace
