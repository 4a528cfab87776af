/*
 * Tests the grid printing routines. It covers number and cell formatting and column shares, then
 * whole reports drawn on a recording PDF component whose commands, such as DrawText, CurrentX and
 * DrawLine, are read back as text lines. The fixture installs the bridge and the component, and
 * gives the program printer a fresh PDF device. TearDown restores the global print settings,
 * because they outlive each test. Expected positions are worked out from the stated metrics,
 * converting twips to points by dividing by 20.
 */
#include "core/output/ImprimirGrade.h"

#include "core/errors/EstadoImpressao.h"
#include "core/output/ClassDllPDF.h"
#include "core/output/ClassPrinter.h"
#include "core/output/Finalizacoes.h"
#include "core/output/RotinasImpressao.h"
#include "tests/core/bridge/PonteDeTeste.h"
#include "tests/core/output/GradeFixa.h"
#include "tests/support/ImpressaoQt.h"

#include <QDateTime>
#include <QRegularExpression>

using saida::AlinharDireita;

// Whole numbers get thousands dots and no decimals; others are rounded to three decimals with a
// comma. So 12.0004 rounds to 12,000 and prints as 12, while -1234.5678 becomes -1.234,568.
TEST(RotinasImpressao, FormatarQuantidade) {
  EXPECT_EQ(saida::FormatarQuantidade(12), "12");
  EXPECT_EQ(saida::FormatarQuantidade(1234567), "1.234.567");
  EXPECT_EQ(saida::FormatarQuantidade(12.5), "12,500");
  EXPECT_EQ(saida::FormatarQuantidade(12.0004), "12");
  EXPECT_EQ(saida::FormatarQuantidade(-1234.5678), "-1.234,568");
}

// Shares are percentages of the summed widths of printing columns only. Hidden and 180-twip
// columns get 0, leaving 1000 + 1000 + 2000 = 4000, so A and B take 25 each and C takes 50; every
// column keeps an entry by its index.
TEST(TabelaColunas, ParcelasDasColunasQueImprimem) {
  GradeFixa g;
  g.colunas = {{"A", "", true, 1000},
               {"Oculta", "", false, 3000},
               {"B", "", true, 1000},
               {"Estreita", "", true, 180},
               {"C", "", true, 2000}};
  const QList<saida::ColunaRelatorio> tabela = saida::fTabelaColunas(g);
  QStringList parcelas;
  for (const auto& e : tabela) parcelas << QString("%1:%2").arg(e.indice).arg(e.parcela);
  EXPECT_EQ(parcelas, QStringList({"0:25", "1:0", "2:25", "3:0", "4:50"}));
}

TEST(TextoImpresso, RegrasDasColunas) {
  struct Caso {
    ColunaFixa coluna;
    QVariant valor;
    QString esperado;
  };
  // Caption and format together choose the rule. Standard or currency give two decimals, and Qtde
  // follows FormatarQuantidade even for comma text. Consumo stays unformatted despite Standard,
  // and a percent format multiplies by 100. Yes/no and weekday captions map values to words or
  // letters, and a date format turns non-date text into empty text.
  const QList<Caso> casos = {
      {{"Valor", "Standard", true, 1000, AlinharDireita}, 1234.5, "1.234,50"},
      {{"Valor", "currency", true, 1000, AlinharDireita}, 0.5, "0,50"},
      {{"Qtde", "", true, 1000, AlinharDireita}, 12, "12"},
      {{"Qtde", "", true, 1000, AlinharDireita}, 12.5, "12,500"},
      {{"Qtde", "", true, 1000, AlinharDireita}, QString("7,25"), "7,250"},
      {{"Consumo", "Standard", true, 1000, AlinharDireita}, 1234.5, "1234,5"},
      {{"Taxa", "0.0%", true, 1000, AlinharDireita}, 0.125, "12,50%"},
      {{"Data", "", true, 1000, AlinharDireita},
       QDateTime(QDate(2026, 3, 5), QTime()),
       "05/03/2026"},
      {{"Forma Pgto", "", true, 1000}, QString(""), "à vista"},
      {{"Forma Pgto", "", true, 1000}, QString("Cartão"), "Cartão"},
      {{"SEG", "", true, 1000}, 0, "N"},
      {{"Sab", "", true, 1000}, QString("1"), "S"},
      {{"Consignado", "", true, 1000}, QString("False"), "Não"},
      {{"Consignado", "", true, 1000}, QString("x"), "Sim"},
      {{"Compensado", "", true, 1000}, QString("sim"), "Sim"},
      {{"Devolvido", "", true, 1000}, false, "Não"},
      {{"Emissão", "", true, 1000}, QString(" 05/03/2026 14:08:09 "), "05/03/2026 14:08:09"},
      {{"Vencimento", "dd/mm/yyyy", true, 1000},
       QDateTime(QDate(2026, 12, 1), QTime()),
       "01/12/2026"},
      {{"Vencimento", "DD/MM/YYYY", true, 1000}, QString("sem data"), ""},
      {{"Nome", "", true, 1000}, QString("Água d'Ouro"), "Água d'Ouro"},
  };
  // Each case is its own one-column, one-row grid, so only that rule is in play.
  for (const Caso& caso : casos) {
    GradeFixa g;
    g.colunas = {caso.coluna};
    g.linhas = {{caso.valor}};
    EXPECT_EQ(saida::fTextoImpresso(g, 0, 0), caso.esperado)
        << caso.coluna.caption.toStdString() << " " << caso.valor.toString().toStdString();
  }
}

// The report on the recording component: a line of text is 230 twips (11.5 points) high and
// each character 100 twips (5 points) wide; the page's printable area is 11185.6 twips wide.
class ImprimirGradeTeste : public TesteComPonte {
 protected:
  void SetUp() override {
    TesteComPonte::SetUp();
    instalarPonte(VAVAD_PONTE);
    // Only the menu window name resolves, to menu_; any other name gives nullptr.
    ponte::definirJanelas({{}, [this](const QString& nome) -> QObject* {
                             return nome == "frm_Deposito_Menu" ? &menu_ : nullptr;
                           }});
    ponte::DaRidurireDisponivel(nullptr, true);
    Atualizacoes().Registrar_Basicos();
    // The recording component is loaded from the Dlls folder; removing that file later is what
    // makes the device fail.
    instalarComponente(VAVAD_GRAVADOR, "Dlls/ZenfaPDF.dll");
    ImpressoraDoPrograma().Inicializar(std::make_shared<ClassDllPDF>());
    ImpressoraDoPrograma().Nome = "Sem registros";
    // gravados.txt is removed so that earlier recordings do not show up in registro().
    QFile::remove(caminho("gravados.txt"));
    grade.caption = "Produtos";
    grade.colunas = {{"Código", "", true, 1000},
                     {"Descrição", "", true, 1000},
                     {"Valor", "", true, 2000, AlinharDireita}};
    // No separator lines and orientation 1, unless a test changes them; both are globals, so
    // TearDown resets them.
    IntervaloLinhaSeparadora = 0;
    OrientacaoImpressao = 1;
  }
  void TearDown() override {
    // Drop the device and the progress factory, and clear the cancel flag, so that a cancelling
    // test cannot affect the next one.
    ImpressoraDoPrograma().Inicializar(nullptr);
    saida::definirProgressoImpressao({});
    IntervaloLinhaSeparadora = 0;
    OrientacaoImpressao = 0;
    ImpressaoCancelada = false;
    TesteComPonte::TearDown();
  }
  // Rows C1 to Cn, each with a fixed description and its row number as the value, so each row can
  // be found in the log by its code.
  void linhas(int quantas) {
    for (int i = 1; i <= quantas; ++i)
      grade.linhas << QList<QVariant>{QString("C%1").arg(i), "d", i};
  }
  // Recorded commands beginning with the literal prefix; it is escaped so that characters such as
  // ':' match as text.
  QStringList comandos(const QString& prefixo) const {
    return registro().filter(QRegularExpression("^" + QRegularExpression::escape(prefixo)));
  }

  QObject menu_;
  GradeFixa grade;
};

TEST_F(ImprimirGradeTeste, ColunasPorParcelasEValorAlinhadoAMargem) {
  linhas(1);
  saida::ImprimirGrade(grade, "Registros sem fotos");
  const QStringList r = registro();
  // Title, then the headings: "Código" at 0, "Descrição" at 25% + 180 twips, "Valor" ending at
  // the right margin (11185.6 − 5 × 100 twips).
  const qsizetype titulo = r.indexOf("DrawText:True,Registros sem fotos [Produtos]");
  ASSERT_GE(titulo, 0) << r.join('\n').toStdString();
  const QStringList depois = r.mid(titulo);
  // Descrição starts at 25% of 11185.6, which is 2796.4 twips, plus 180, giving 2976.4 twips or
  // 148.82 points. Valor's five characters take 500 twips, so it starts at 10685.6 twips, or
  // 534.28 points.
  const QStringList esperado = {"CurrentX:=0", "DrawText:False,Código", "CurrentX:=148.82",
                                "DrawText:False,Descrição",
                                // Measured once: it fits its column.
                                "TextWidth:Valor", "CurrentX:=534.28", "DrawText:False,Valor"};
  QStringList achados;
  for (const QString& c : depois)
    if (c.startsWith("CurrentX:=") || c.startsWith("DrawText:False,") ||
        c.startsWith("TextWidth:Valor"))
      achados << c;
  EXPECT_EQ(achados.mid(0, esperado.size()), esperado);
  // The value 1 ends at the right margin too.
  EXPECT_TRUE(r.contains("CurrentX:=554.28")) << r.join('\n').toStdString();
  EXPECT_TRUE(r.contains("DrawText:False,1"));
  // The page set-up, then the report is offered for saving: the dialog was cancelled here.
  EXPECT_TRUE(r.contains("FontName:=Times New Roman"));
  EXPECT_TRUE(r.contains("Orientation:=1"));
  ASSERT_EQ(plataforma_->dialogos.size(), 1);
  // The suggested name is the printer's Nome set in SetUp; with no scripted choice, the save is
  // cancelled.
  EXPECT_EQ(plataforma_->dialogos[0].nomeSugerido, "Sem registros");
  EXPECT_FALSE(ImpressaoEmAndamento);
  EXPECT_EQ(Finalizacoes, QStringList{QString()});
}

TEST_F(ImprimirGradeTeste, TextoLargoDemaisCortadoPeloFim) {
  // Two halves: each text may take 49% of 11185.6 twips, 54 characters of 100 twips.
  grade.colunas = {{"A", "", true, 1000}, {"B", "", true, 1000, AlinharDireita}};
  grade.linhas = {{QString(60, 'Y'), QString(60, 'X')}};
  saida::ImprimirGrade(grade, "Lista");
  const QStringList r = registro();
  EXPECT_TRUE(r.contains("DrawText:False," + QString(54, 'Y')));
  const qsizetype direita = r.indexOf("DrawText:False," + QString(54, 'X'));
  ASSERT_GT(direita, 0) << r.join('\n').toStdString();
  // It ends at the right margin: 11185.6 − 5400 twips.
  EXPECT_EQ(r.at(direita - 1), "CurrentX:=289.28");
}

TEST_F(ImprimirGradeTeste, SeparadoresEntreOsGrupos) {
  // Rows start at 57.5 points (after the header) and take 11.5 each.
  linhas(7);
  IntervaloLinhaSeparadora = 3;
  saida::ImprimirGrade(grade, "Lista");
  // A line every third row: row 4 starts at 57.5 + 3 × 11.5 = 92, and row 7 at 126.5. 559.28 is
  // the full printable width in points.
  EXPECT_EQ(comandos("DrawLine:"), QStringList({"DrawLine:0,23,559.28,23",  // the header's rule
                                                "DrawLine:0,92,559.28,92",  // rows 3 | 4
                                                "DrawLine:0,126.5,559.28,126.5"}));  // 6 | 7
  // Each separator comes with the fourth row of its group, and the position stays.
  const QStringList r = registro();
  const qsizetype linha4 = r.indexOf("DrawText:False,C4");
  const qsizetype separador = r.indexOf("DrawLine:0,92,559.28,92");
  const qsizetype linha5 = r.indexOf("DrawText:False,C5");
  EXPECT_TRUE(linha4 < separador && separador < linha5);
  // After the line, the cursor goes back to the left edge and to the top of row 5, which is 57.5 +
  // 4 × 11.5 = 103.5.
  EXPECT_EQ(r.mid(separador + 1, 2), QStringList({"CurrentX:=0", "CurrentY:=103.5"}));
}

TEST_F(ImprimirGradeTeste, FinalizacoesVaoParaUmaNovaPaginaQuandoNaoCabem) {
  // 63 lines per page: (16117.8 − 1440) ÷ 230. Three closing lines need 63 − 4 = 59 free.
  for (const int quantas : {59, 60}) {
    grade.linhas.clear();
    linhas(quantas);
    // A fresh device and an empty log for each iteration, so the commands checked belong only to
    // this run.
    ImpressoraDoPrograma().Inicializar(std::make_shared<ClassDllPDF>());
    QFile::remove(caminho("gravados.txt"));
    Finalizacoes = {"Registros: " + QString::number(quantas), "linha 2", "linha 3"};
    saida::ImprimirGrade(grade, "Lista");
    const QStringList r = registro();
    const qsizetype ultima = r.indexOf(QString("DrawText:False,C%1").arg(quantas));
    const qsizetype total = r.indexOf("DrawText:True,Registros: " + QString::number(quantas));
    ASSERT_GT(total, ultima);
    const QStringList entre = r.mid(ultima, total - ultima);
    // After 59 rows, four lines remain: a blank line plus three closing lines. After 60 rows they
    // do not, which forces a new page before the closing lines.
    EXPECT_EQ(entre.contains("NewPage:"), quantas == 60) << quantas;
    EXPECT_EQ(r.mid(total, 3), QStringList({"DrawText:True,Registros: " + QString::number(quantas),
                                            "DrawText:True,linha 2", "DrawText:True,linha 3"}));
    // An empty DrawText:True comes right before the closing lines.
    EXPECT_EQ(r.at(total - 1), "DrawText:True,");
    EXPECT_EQ(Finalizacoes, QStringList{QString()});
  }
}

TEST_F(ImprimirGradeTeste, PaginaCheiaRepeteOCabecalho) {
  // 64 rows against 63 per page give one page break, a second header line ending in Pág. 2, and
  // row 64 opening page 2.
  linhas(64);
  saida::ImprimirGrade(grade, "Lista");
  const QStringList r = registro();
  EXPECT_EQ(r.count("NewPage:"), 1);
  const QStringList linhasDoPrograma = r.filter(QRegularExpression("^DrawText:True,Zenfa - "));
  ASSERT_EQ(linhasDoPrograma.size(), 2);
  EXPECT_TRUE(linhasDoPrograma[0].endsWith(" - Pág. 1"));
  EXPECT_TRUE(linhasDoPrograma[1].endsWith(" - Pág. 2"));
  // Row 64 is the first of the second page.
  EXPECT_LT(r.indexOf("NewPage:"), r.indexOf("DrawText:False,C64"));
  EXPECT_GT(r.indexOf("NewPage:"), r.indexOf("DrawText:False,C63"));
}

class ProgressoQueCancela : public saida::ProgressoImpressao {
 public:
  explicit ProgressoQueCancela(QStringList& rotulos) : rotulos_(rotulos) {}
  // Records every call. The first call reports 0 and leaves printing running; any later positive
  // value cancels through the global flag.
  void atualizar(double valor, const QString& rotulo) override {
    rotulos_ << QString("%1 %2").arg(valor).arg(rotulo);
    if (valor > 0) ImpressaoCancelada = true;
  }

 private:
  // A reference to the test's list, which must outlive this object.
  QStringList& rotulos_;
};

TEST_F(ImprimirGradeTeste, CanceladoParaDepoisDaLinhaEAbandonaODocumento) {
  linhas(4);
  QStringList rotulos;
  saida::definirProgressoImpressao([&] { return std::make_unique<ProgressoQueCancela>(rotulos); });
  ClassDllPDF* antes = static_cast<ClassDllPDF*>(ImpressoraDoPrograma().dispositivo().get());
  saida::ImprimirGrade(grade, "Lista");
  // 25 means one of four rows done. The cancel is noticed after that row, so C2 is never drawn.
  EXPECT_EQ(rotulos, QStringList({"0 Imprimindo", "25 Imprimindo 1/1"}));
  const QStringList r = registro();
  EXPECT_TRUE(r.contains("DrawText:False,C1"));
  EXPECT_FALSE(r.contains("DrawText:False,C2"));
  // Abandoned: the device is a fresh document, nothing was offered for saving, and the user
  // is told.
  EXPECT_NE(ImpressoraDoPrograma().dispositivo().get(), antes);
  EXPECT_TRUE(comandos("Salvar:").isEmpty());
  EXPECT_TRUE(plataforma_->dialogos.isEmpty());
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_EQ(plataforma_->mensagens[0].texto, "A impressão foi cancelada.");
  EXPECT_EQ(plataforma_->mensagens[0].icone, plataforma::Icone::Informacao);
  EXPECT_FALSE(ImpressaoEmAndamento);
}

// A font whose height stays under 80 twips (4 points) cancels the report after its first row;
// one of no height at all leaves nothing to divide the page by.
TEST_F(ImprimirGradeTeste, FonteSemTamanhoCancelaSemNadaSalvo) {
  linhas(3);
  for (const char* altura : {"3.5", "0"}) {
    QFile::remove(caminho("gravados.txt"));
    plataforma_->mensagens.clear();
    // The variable sets the text height, in points, that the recorder reports: 3.5 is under 4, and
    // 0 is no height at all. Both give the sizing error and then the cancel notice, with row 1
    // drawn and nothing saved.
    qputenv("GRAVADOR_ALTURA_TEXTO", altura);
    saida::ImprimirGrade(grade, "Lista");
    QStringList textos;
    for (const auto& m : plataforma_->mensagens) textos << m.texto;
    EXPECT_EQ(textos, QStringList({"Ocorreu um erro no dimensionamento da fonte de Impressão do "
                                   "Relatório., Esta impressão será cancelada. ",
                                   "A impressão foi cancelada."}))
        << altura;
    EXPECT_TRUE(registro().contains("DrawText:False,C1")) << altura;
    EXPECT_FALSE(registro().contains("DrawText:False,C2")) << altura;
    EXPECT_TRUE(comandos("Salvar:").isEmpty()) << altura;
    EXPECT_TRUE(plataforma_->dialogos.isEmpty()) << altura;
    EXPECT_FALSE(ImpressaoEmAndamento);
  }
}

// A PDF device whose component did not load draws nothing: refused with the reason before the
// report begins.
TEST_F(ImprimirGradeTeste, DispositivoNaoCarregadoRecusado) {
  linhas(2);
  QFile::remove(caminho("Dlls/ZenfaPDF.dll"));
  const QString ausente =
      "A DLL necessária a execução de EX Zenfa PDF, não foi encontrada na pasta DLLs.";
  // Loading a missing component says nothing by itself; a new device for a document does.
  EXPECT_EQ(fNovoDispositivoPdf(), nullptr);
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_EQ(plataforma_->mensagens[0].texto, ausente);
  EXPECT_EQ(plataforma_->mensagens[0].icone, plataforma::Icone::Critico);

  ImpressoraDoPrograma().Inicializar(std::make_shared<ClassDllPDF>());
  QFile::remove(caminho("gravados.txt"));  // the loaded device of the set-up has gone
  // A device whose load failed keeps the reason. ImprimirGrade then repeats it and records no
  // command.
  EXPECT_EQ(ImpressoraDoPrograma().FalhaDoDispositivo(), ausente);
  saida::ImprimirGrade(grade, "Lista");
  ASSERT_EQ(plataforma_->mensagens.size(), 2);
  EXPECT_EQ(plataforma_->mensagens[1].texto, ausente);
  EXPECT_TRUE(registro().isEmpty()) << registro().join('\n').toStdString();
  EXPECT_TRUE(plataforma_->dialogos.isEmpty());
  EXPECT_FALSE(ImpressaoEmAndamento);
}

TEST_F(ImprimirGradeTeste, RecusasSemNadaImpresso) {
  // A report already running.
  ImpressaoEmAndamento = true;
  linhas(2);
  saida::ImprimirGrade(grade, "Lista");
  ImpressaoEmAndamento = false;
  EXPECT_TRUE(registro().isEmpty());
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());

  // No column prints: hidden, or 180 twips wide.
  GradeFixa estreita;
  // A hidden column and a 180-twip one leave no column that prints, so the report is refused
  // before anything is drawn.
  estreita.colunas = {{"A", "", false, 1000}, {"B", "", true, 180}};
  estreita.linhas = {{1, 2}};
  saida::ImprimirGrade(estreita, "Lista");
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_EQ(plataforma_->mensagens[0].texto, "Nenhuma Coluna está Visível para Impressão");
  EXPECT_EQ(plataforma_->mensagens[0].icone, plataforma::Icone::Exclamacao);
  EXPECT_TRUE(registro().isEmpty());

  // No rows: said, and the document is still ended (offered for saving).
  grade.linhas.clear();
  saida::ImprimirGrade(grade, "Lista");
  ASSERT_EQ(plataforma_->mensagens.size(), 2);
  EXPECT_EQ(plataforma_->mensagens[1].texto, "Não existem dados para impressão do relatório.");
  EXPECT_EQ(plataforma_->mensagens[1].icone, plataforma::Icone::Critico);
  EXPECT_EQ(plataforma_->dialogos.size(), 1);
  EXPECT_FALSE(ImpressaoEmAndamento);
}
