/*
 * Exports a grid with pGravarPlanilhaDaGrade to a temporary .xls file and reads it back with xlrd.
 * The checks cover where the heading, caption, group and column header rows, the data and the
 * closing lines land, and each cell's type, number format, borders and bold. The fixture's ler
 * writes the file, reads the requested (row, column) cells and keeps them in celulas_, so
 * celula(i) follows the order of the request. Column indexes in the requests count visible columns
 * only. Other tests cover column letters past Z, a group row, a grid whose columns are all hidden,
 * and a grid over the row limit, which throws and leaves no file.
 */
#include "core/output/PlanilhaDaGrade.h"
#include "tests/core/output/GradeFixa.h"
#include "tests/support/LeitorXlrd.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A list as the Excel workbook the export writes, read back by xlrd: where the heading, the
// table and the closing lines land, each column's number format and width, the borders.
namespace {

// xlrd's cell type codes for text, number, date and blank cells.
constexpr int Texto = 1, Numero = 2, Data = 3, Vazia = 6;
// The first line keeps its trailing <BR>, which the sheet's first cell shows without.
const saida::CabecalhoExportacao Cabecalho{
    "Loja 1  - Zenfa - Gestão Comercial Versão 11.1.1 - 05/03/2026 - 09:07<BR>",
    "Produtos sem fotos"};

class PlanilhaDaGrade : public ::testing::Test {
 protected:
  // Any message in xlrd's log fails the test; celulas_ is replaced on each call, so celula reads
  // only the latest one.
  QJsonObject ler(const saida::Grade& grade, const QStringList& finalizacoes,
                  const std::vector<std::pair<int, int>>& celulas) {
    const QString caminho = pasta_.filePath("lista.xls");
    saida::pGravarPlanilhaDaGrade(caminho, grade, Cabecalho, finalizacoes);
    QJsonObject lido = lerComXlrd(caminho, celulas);
    EXPECT_EQ(lido["log"].toString(), "");
    celulas_ = lido["celulas"].toArray();
    return lido;
  }
  QJsonObject celula(qsizetype i) const { return celulas_.at(i).toObject(); }
  QTemporaryDir pasta_;
  QJsonArray celulas_;
};

const QJsonArray Borda{1, 1, 1, 1};
const QJsonArray SemBorda{0, 0, 0, 0};

TEST_F(PlanilhaDaGrade, CabecalhoTabelaEFinalizacoesComSeusFormatos) {
  GradeFixa grade;
  grade.colunas = {{"Código", "", true, 2000}, {"Oculta", "", false}, {"Descrição", "", true, 4500},
                   {"Preço", "Standard"},      {"Custo", "CURRENCY"}, {"Cadastro", "dd/mm/yyyy"},
                   {"Desconto", "0.00%"}};
  grade.linhas = {
      {"001", 9, "Caneta <azul> & \"fina\"", 1234.5, 2.25,
       QDateTime(QDate(2026, 3, 5), QTime(0, 0), Qt::UTC), 0.125},
      {"002", 9, "Lápis\tn° 2", dao::Valor(), 3, dao::Valor(), dao::Valor()},
  };
  // Rows 0 and 1 are the heading and caption, row 3 the column header, rows 4 and 5 the data, and
  // row 7 the first closing line. Column 5 is Desconto, the sixth visible column once Oculta is
  // skipped.
  const QJsonObject lido = ler(grade, {"Produtos na seleção: 2", QString()},
                               {{0, 0},
                                {1, 0},
                                {3, 0},
                                {3, 5},
                                {4, 0},
                                {4, 1},
                                {4, 2},
                                {4, 3},
                                {4, 4},
                                {4, 5},
                                {5, 1},
                                {5, 2},
                                {5, 4},
                                {7, 0}});

  // Text columns get the @ format, while Standard and CURRENCY both become the same two-part
  // number format. The date column keeps its own format and holds a day serial number. An empty
  // value stays a blank cell that still carries its column's format and border. The caption
  // placeholder is filled from grade.caption, which is empty here. Header cells alone are bold.
  const struct {
    int tipo;
    QJsonValue valor;
    const char* formato;
    QJsonArray bordas;
    bool negrito;
  } esperadas[] = {
      {Texto, "Loja 1  - Zenfa - Gestão Comercial Versão 11.1.1 - 05/03/2026 - 09:07", "General",
       SemBorda, false},
      {Texto, "Produtos sem fotos []", "General", SemBorda, false},
      {Texto, "Código", "@", Borda, true},
      {Texto, "Desconto", "@", Borda, true},
      {Texto, "001", "@", Borda, false},
      {Texto, "Caneta <azul> & \"fina\"", "@", Borda, false},
      {Numero, 1234.5, "#,##0.00_);(#,##0.00)", Borda, false},
      {Numero, 2.25, "#,##0.00_);(#,##0.00)", Borda, false},
      {Data, 46086, "dd/mm/yyyy", Borda, false},
      {Numero, 0.125, "0.00%", Borda, false},
      {Texto, "Lápis\tn° 2", "@", Borda, false},
      {Vazia, "", "#,##0.00_);(#,##0.00)", Borda, false},
      {Vazia, "", "dd/mm/yyyy", Borda, false},
      {Texto, "Produtos na seleção: 2", "General", SemBorda, false},
  };
  ASSERT_EQ(celulas_.size(), qsizetype(std::size(esperadas)));
  for (qsizetype i = 0; i < celulas_.size(); ++i) {
    const auto& e = esperadas[i];
    EXPECT_EQ(celula(i)["tipo"].toInt(), e.tipo) << i;
    EXPECT_EQ(celula(i)["valor"], e.valor) << i;
    EXPECT_EQ(celula(i)["formato"].toString(), QString::fromUtf8(e.formato)) << i;
    EXPECT_EQ(celula(i)["bordas"].toArray(), e.bordas) << i;
    EXPECT_EQ(celula(i)["negrito"].toBool(), e.negrito) << i;
  }
  // Rows 1 to 3, the table from row 4, a blank row, the two closing lines.
  EXPECT_EQ(lido["linhas"].toInt(), 9);
  // Six columns: the seven defined minus the hidden one.
  EXPECT_EQ(lido["colunas"].toInt(), 6);
  // Widths are in COLINFO units, pixels times 256 / 7: 133 pixels give 4864 and 300 give 10971.
  const QJsonObject larguras = lido["larguras"].toObject();
  // 2000 twips are 133 pixels: 18.29 characters of 7 pixels after 5 of padding.
  EXPECT_EQ(larguras["0"].toArray()[0].toInt(), 4864);
  // 4500 twips, 300 pixels: 42.14 characters.
  EXPECT_EQ(larguras["1"].toArray()[0].toInt(), 10971);
  // Columns given no width here get 3254 units, the value PlanilhaXls_test gives for 12
  // characters.
  EXPECT_EQ(larguras["2"].toArray()[0].toInt(), 3254);
  EXPECT_EQ(larguras["3"].toArray()[0].toInt(), 3254);
}

TEST_F(PlanilhaDaGrade, ColunasAlemDoZSoAsVisiveisTomamLetra) {
  GradeFixa grade;
  // Columns C0 to C59, with C1 and C2 hidden and C40 the only Standard column; every cell holds
  // 7.5.
  for (int c = 0; c < 60; ++c)
    grade.colunas.append({QString("C%1").arg(c), c == 40 ? "Standard" : "", c != 1 && c != 2});
  grade.linhas = {QList<dao::Valor>(60, 7.5)};
  // Two hidden columns: the 27th visible (AA) is C28, the 53rd (BA) is C54.
  ler(grade, {QString()}, {{3, 25}, {3, 26}, {3, 52}, {4, 38}, {4, 26}});
  // A visible index v from 1 on is column C(v + 2), so 25 is C27, 52 is C54 and 38 is C40, the
  // Standard column read on row 4.
  EXPECT_EQ(celula(0)["valor"].toString(), "C27");
  EXPECT_EQ(celula(1)["valor"].toString(), "C28");
  EXPECT_EQ(celula(2)["valor"].toString(), "C54");
  EXPECT_EQ(celula(3)["formato"].toString(), "#,##0.00_);(#,##0.00)");
  EXPECT_EQ(celula(3)["tipo"].toInt(), Numero);
  // A text column keeps the number as the list shows it.
  EXPECT_EQ(celula(4)["tipo"].toInt(), Texto);
  EXPECT_EQ(celula(4)["valor"].toString(), "7,5");
}

// The group row goes between the caption block and the column header: group at row 3, column
// header at row 4, data at row 5, six rows in all.
TEST_F(PlanilhaDaGrade, GruposDeColunasSaoMaisUmaLinhaComBorda) {
  GradeFixa grade;
  grade.colunas = {{"Código", ""}, {"Nome", ""}};
  grade.grupos = {{"Cadastro", {0, 1}}};
  grade.linhas = {{"1", "Ana"}};
  const QJsonObject lido = ler(grade, {QString()}, {{3, 0}, {4, 0}, {5, 1}});
  EXPECT_EQ(celula(0)["valor"].toString(), "Cadastro");
  EXPECT_EQ(celula(0)["bordas"].toArray(), Borda);
  EXPECT_EQ(celula(1)["valor"].toString(), "Código");
  EXPECT_EQ(celula(2)["valor"].toString(), "Ana");
  EXPECT_EQ(lido["linhas"].toInt(), 6);
}

TEST_F(PlanilhaDaGrade, SoColunasOcultasDeixamSoOCabecalho) {
  GradeFixa grade;
  grade.colunas = {{"Código", "", false}};
  grade.linhas = {{"1"}};
  // With every column hidden, only the heading and caption rows hold cells: two rows, and one
  // column from the heading cells in column 0.
  const QJsonObject lido = ler(grade, {QString()}, {{0, 0}});
  EXPECT_EQ(lido["linhas"].toInt(), 2);
  EXPECT_EQ(lido["colunas"].toInt(), 1);
}

TEST_F(PlanilhaDaGrade, AlemDoLimiteNadaEGravado) {
  class Grande : public GradeFixa {
   public:
    // 70000 rows exceed the 65536 a sheet holds, so no data rows need to be given.
    long Rows() const override { return 70000; }
  } grade;
  grade.colunas = {{"Código", ""}};
  const QString caminho = pasta_.filePath("grande.xls");
  try {
    saida::pGravarPlanilhaDaGrade(caminho, grade, Cabecalho, {QString()});
    FAIL() << "gravou";
  } catch (const Falha& falha) {
    // The failure comes as a Falha carrying MensagemLimiteXls, and nothing is left at the path.
    EXPECT_EQ(falha.descricao(), saida::MensagemLimiteXls);
  }
  EXPECT_FALSE(QFile::exists(caminho));
}

}  // namespace
