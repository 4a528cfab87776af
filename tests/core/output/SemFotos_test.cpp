/*
 * Tests the lists of records that have no photo: the exact SQL each kind builds, the captions and
 * total lines, and then, on test databases, the rows and columns the window shows, sorted and
 * filtered. The fixture points CaminhoAplicativo at the test's folder and at teardown hands the
 * grid nullptr and clears the path, so no list or path outlives the test. The consultar and coluna
 * helpers read a list the way the window does and collect one column's texts. The list of photos
 * missing from the folder, the filter condition and the cell text are checked here too.
 */
#include "core/output/SemFotos.h"
#include "core/db/BasesDoPrograma.h"
#include "core/output/FotosAusentes.h"
#include "core/output/OrdemFiltroGrade.h"
#include "core/platform/EstadoPrograma.h"
#include "tests/support/BaseVavadDeTeste.h"
#include "tools/builders/FabricaBancos.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

// The lists of records without photos on real databases: the statements of each kind, what
// they list, and sorting and filtering them as the window does.
namespace {

class SemFotos : public TesteComVavad {
 protected:
  void SetUp() override {
    TesteComVavad::SetUp();
    // CaminhoAplicativo is program-wide, so each test sets it to its own folder and TearDown
    // clears it before the base fixture's teardown.
    CaminhoAplicativo = caminho("");
  }
  void TearDown() override {
    grade.mostrar(nullptr);
    CaminhoAplicativo.clear();
    TesteComVavad::TearDown();
  }
  // The list of the kind, as the window reads and lays it out.
  void consultar(int tipo) {
    // The columns are laid out on the list just shown, so mostrar must come before
    // pColunasSemFotos.
    grade.mostrar(sem_fotos::fConsultarSemFotos(tipo));
    sem_fotos::pColunasSemFotos(grade, tipo);
  }
  QStringList coluna(int c) const {
    QStringList textos;
    // CellText takes the column first and the row second; the walk covers rows 0 to Rows()-1 in
    // the order the grid holds them.
    for (long linha = 0; linha < grade.Rows(); ++linha) textos << grade.CellText(c, linha);
    return textos;
  }
  saida::GradeRecordset grade;
};

// The path given is written into the external-database clause; kinds 0, 1 and 3 also join the
// category table, kind 2 does not, and kind 3 has no active or inactive condition.
TEST(SemFotosTextos, ConsultaDeCadaTipo) {
  Camada_BaseDados base;
  const QString p = "/srv/zenfa/Vavad.mdb";
  const struct {
    int tipo;
    const char* sql;
  } casos[] = {
      {0,
       "SELECT Tabela_Pro.Codigo, Tabela_Pro.Descricao, Tabela_Categ.Nome FROM (Tabela_Pro "
       "LEFT JOIN Tabela_Categ ON Tabela_Categ.Codigo = Tabela_Pro.Categoria) LEFT JOIN [MS "
       "Access;DATABASE=/srv/zenfa/Vavad.mdb].Tabela_Pro_Fotos AS Vavad ON Tabela_Pro.Codigo = "
       "Vavad.Codigo WHERE Vavad.Codigo IS NULL AND Tabela_Pro.Situacao =  TRUE  ORDER BY "
       "Tabela_Pro.Descricao ASC"},
      {1,
       "SELECT Tabela_Cli.Codigo, Tabela_Cli.Nome, Tabela_Categ.Nome AS Categoria FROM "
       "(Tabela_Cli LEFT JOIN Tabela_Categ ON Tabela_Categ.Codigo = Tabela_Cli.Categoria) LEFT "
       "JOIN [MS Access;DATABASE=/srv/zenfa/Vavad.mdb].Tabela_Cli_Fotos AS Vavad ON "
       "Tabela_Cli.Codigo = Vavad.Codigo WHERE Vavad.Codigo IS NULL AND Tabela_Cli.Inativo =  "
       "FALSE  ORDER BY Tabela_Cli.Nome ASC"},
      {2,
       "SELECT Tabela_Fun.Codigo, Tabela_Fun.Nome FROM Tabela_Fun LEFT JOIN [MS "
       "Access;DATABASE=/srv/zenfa/Vavad.mdb].Tabela_Fun_Fotos AS Vavad ON Tabela_Fun.Codigo = "
       "Vavad.Codigo WHERE  ISNULL(Vavad.Codigo) AND Tabela_Fun.Inativo =  FALSE  ORDER BY "
       "Tabela_Fun.Nome ASC"},
      {3,
       "SELECT Tabela_For.Codigo, Tabela_For.Nome, Tabela_Categ.Nome AS Categoria FROM "
       "(Tabela_For LEFT JOIN Tabela_Categ ON Tabela_Categ.Codigo = Tabela_For.Categoria) LEFT "
       "JOIN [MS Access;DATABASE=/srv/zenfa/Vavad.mdb].Tabela_For_Fotos AS Vavad ON "
       "Tabela_For.Codigo = Vavad.Codigo WHERE Vavad.Codigo IS NULL  ORDER BY Tabela_For.Nome "
       "ASC"},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(sem_fotos::fConsultaSemFotos(base, caso.tipo, p), caso.sql) << caso.tipo;

  // On SQL Server the same kind writes "IS  NULL" instead of ISNULL() and 0 instead of FALSE.
  base.TipoBancoDados = camada::BaseSqlServer;
  EXPECT_TRUE(sem_fotos::fConsultaSemFotos(base, 2, p)
                  .contains("WHERE  Vavad.Codigo IS  NULL AND Tabela_Fun.Inativo =  0  ORDER"));
}

// The missing-photos query uses an INNER JOIN on the Ausentes table of the database given and adds
// Ausentes.Arquivo as the last column; suppliers still get no WHERE.
TEST(SemFotosTextos, ConsultaDasFotosAusentes) {
  Camada_BaseDados base;
  EXPECT_EQ(sem_fotos::fConsultaFotosAusentes(base, 0, "/tmp/a/Ausentes.mdb"),
            "SELECT Tabela_Pro.Codigo, Tabela_Pro.Descricao, Tabela_Categ.Nome, Ausentes.Arquivo "
            "FROM (Tabela_Pro LEFT JOIN Tabela_Categ ON Tabela_Categ.Codigo = "
            "Tabela_Pro.Categoria) INNER JOIN [MS Access;DATABASE=/tmp/a/Ausentes.mdb].Ausentes "
            "AS Ausentes ON Tabela_Pro.Codigo = Ausentes.Codigo WHERE Tabela_Pro.Situacao =  TRUE "
            " ORDER BY Tabela_Pro.Descricao ASC");
  EXPECT_EQ(sem_fotos::fConsultaFotosAusentes(base, 3, "/tmp/a/Ausentes.mdb"),
            "SELECT Tabela_For.Codigo, Tabela_For.Nome, Tabela_Categ.Nome AS Categoria, "
            "Ausentes.Arquivo FROM (Tabela_For LEFT JOIN Tabela_Categ ON Tabela_Categ.Codigo = "
            "Tabela_For.Categoria) INNER JOIN [MS Access;DATABASE=/tmp/a/Ausentes.mdb].Ausentes "
            "AS Ausentes ON Tabela_For.Codigo = Ausentes.Codigo ORDER BY Tabela_For.Nome ASC");
}

// The total line is the kind's plural name followed by the count, here 12.
TEST(SemFotosTextos, NomesELinhasDeTotal) {
  const struct {
    int tipo;
    const char* caption;
    const char* total;
  } casos[] = {{0, "Produtos sem fotos", "Produtos na seleção: 12"},
               {1, "Clientes sem fotos", "Clientes na seleção: 12"},
               {2, "Funcionários sem fotos", "Funcionários na seleção: 12"},
               {3, "Fornecedores sem fotos", "Fornecedores na seleção: 12"}};
  for (const auto& caso : casos) {
    EXPECT_EQ(sem_fotos::fCaptionSemFotos(caso.tipo), QString::fromUtf8(caso.caption));
    EXPECT_EQ(sem_fotos::fLinhaTotal(caso.tipo, 12), QString::fromUtf8(caso.total));
  }
}

TEST_F(SemFotos, ProdutosAtivosSemVinculoPelaDescricao) {
  // Product 2 gets a linked photo, so it drops out of the list along with the inactive product 10.
  vavad("INSERT INTO tabela_pro_fotos (codigo, arquivo) VALUES ('00000002', 'x.jpg')");
  consultar(0);
  // Product 10 is inactive; "Produto 1" < "Produto 3" < ... as text.
  QStringList ativosSemVinculo;
  for (int i : {1, 3, 4, 5, 6, 7, 8, 9}) ativosSemVinculo << fabrica::codigoProduto(i);
  EXPECT_EQ(coluna(0), ativosSemVinculo);
  EXPECT_EQ(grade.ColumnCaption(0), "Código");
  EXPECT_EQ(grade.ColumnCaption(1), "Descrição");
  EXPECT_EQ(grade.ColumnCaption(2), "Categoria");
  // 4500 is the width the layout gives the description column.
  EXPECT_EQ(grade.Width(1), 4500);
  EXPECT_TRUE(grade.Visible(0));
}

// Employee 1 has a photo, so employees 2 to 5 remain; the list has only code and name, and the
// code column is hidden.
TEST_F(SemFotos, FuncionariosTemSoONome) {
  vavad("INSERT INTO tabela_fun_fotos (codigo, arquivo) VALUES (1, 'x.jpg')");
  consultar(2);
  ASSERT_EQ(grade.Cols(), 2);
  EXPECT_FALSE(grade.Visible(0));
  EXPECT_EQ(grade.ColumnCaption(1), "Nome");
  EXPECT_EQ(grade.Width(1), 8700);
  EXPECT_EQ(saida::fColunasVisiveis(grade), QList<int>({1}));
  EXPECT_EQ(coluna(1),
            QStringList({"Funcionário 2", "Funcionário 3", "Funcionário 4", "Funcionário 5"}));
}

TEST_F(SemFotos, FornecedorComVinculoNuncaAparece) {
  vavad("INSERT INTO tabela_for_fotos (codigo, arquivo) VALUES (3, 'x.jpg')");
  consultar(3);
  // Supplier 3 is linked, so four of the five suppliers remain.
  EXPECT_EQ(grade.Rows(), 4);
  EXPECT_FALSE(coluna(1).contains("Fornecedor 3"));
  EXPECT_EQ(grade.ColumnCaption(2), "Categoria");
}

TEST_F(SemFotos, OrdenarPeloCabecalhoAlternaADirecao) {
  consultar(1);
  // As text, "Cliente 10" sorts before "Cliente 2" and "D'Ávila" lands last at row 9; descending
  // puts it first.
  ASSERT_TRUE(saida::pOrdenarGrid(grade, 1, saida::Crescente));
  EXPECT_EQ(grade.CellText(1, 0), "Cliente 10");
  EXPECT_EQ(grade.CellText(1, 9), "D'Ávila");
  ASSERT_TRUE(saida::pOrdenarGrid(grade, 1, saida::Decrescente));
  EXPECT_EQ(grade.CellText(1, 0), "D'Ávila");
  // The code column sorts as a number: descending puts 10 first, where text order would put 9
  // first.
  ASSERT_TRUE(saida::pOrdenarGrid(grade, 0, saida::Decrescente));
  EXPECT_EQ(grade.CellText(0, 0), "10");
  // The category's name, the list's third field.
  EXPECT_TRUE(saida::pOrdenarGrid(grade, 2, saida::Crescente));
  // Sorting by the third field keeps all 10 rows.
  EXPECT_EQ(grade.Rows(), 10);
}

TEST_F(SemFotos, FiltrarPelaSelecaoMarcaALegendaUmaVez) {
  consultar(1);
  // After sorting by code ascending, row 2 holds code 3 and row 4 holds code 5.
  ASSERT_TRUE(saida::pOrdenarGrid(grade, 0, saida::Crescente));
  EXPECT_EQ(grade.CellText(0, 2), "3");
  // The rows are selected out of order as {4, 2}, yet the filtered list keeps the grid's order:
  // "3", then "5".
  ASSERT_TRUE(saida::pFiltrarGrid(grade, {4, 2}, {0}));
  EXPECT_EQ(coluna(0), QStringList({"3", "5"}));
  EXPECT_EQ(grade.Caption(), " (FILTRADO)");
  // Filtering the filtered list again still leaves a single FILTRADO marker in the caption.
  ASSERT_TRUE(saida::pFiltrarGrid(grade, {0}, {0}));
  EXPECT_EQ(coluna(0), QStringList({"3"}));
  EXPECT_EQ(grade.Caption(), "(FILTRADO)");
  // Nothing selected: nothing happens.
  EXPECT_FALSE(saida::pFiltrarGrid(grade, {}, {0}));
  EXPECT_EQ(grade.Rows(), 1);
}

TEST_F(SemFotos, FiltrarTextoComApostrofo) {
  consultar(1);
  const long linha = coluna(1).indexOf("D'Ávila");
  ASSERT_GE(linha, 0);
  // The apostrophe must survive as a filter value; fCondicaoFiltro doubles it, as the
  // CondicaoFiltro test shows.
  ASSERT_TRUE(saida::pFiltrarGrid(grade, {linha}, {1}));
  EXPECT_EQ(coluna(1), QStringList({"D'Ávila"}));
}

TEST_F(SemFotos, FalhaDaConsultaChegaAoChamador) {
  // Without the category table the product query fails, and the Falha with number 3078 must reach
  // the caller.
  executar("DROP TABLE Tabela_Categ");
  try {
    consultar(0);
    FAIL() << "a consulta não falhou";
  } catch (const Falha& falha) {
    EXPECT_EQ(falha.numero(), 3078);
  }
}

TEST_F(SemFotos, FotosAusentesComoACaixaDeFotoAsProcura) {
  const QString fotos = caminho("Fotos");
  QDir().mkpath(fotos + "/sub");
  // Each file is created empty by opening it for writing; QFile closes it when it goes out of
  // scope.
  for (const QString& nome : {"00000001.JPG", "case.jpg", "sub/x.jpg", "00000006.JPG"}) {
    QFile arquivo(fotos + "/" + nome);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
  }
  const struct {
    int produto;
    const char* arquivo;
  } vinculos[] = {{1, "00000001.JPG"}, {2, "falta.jpg"},    {3, ""},      {4, "CASE.jpg"},
                  {5, "sub/x.jpg"},    {6, "00000006.JPG"}, {10, "x.jpg"}};
  for (const auto& v : vinculos)
    vavad(QString("INSERT INTO tabela_pro_fotos (codigo, arquivo) VALUES ('%1', '%2')")
              .arg(fabrica::codigoProduto(v.produto), v.arquivo));
  vavad("INSERT INTO tabela_pro_fotos (codigo, arquivo) VALUES ('sem produto', 'y.jpg')");

  fotos_ausentes::ListaAusentes ausentes(0, fotos);
  // Product 10 is inactive and "sem produto" is no product: counted, not listed.
  EXPECT_EQ(ausentes.quantidade(), 5);
  grade.mostrar(ausentes.consultar());
  sem_fotos::pColunasSemFotos(grade, 0);
  EXPECT_EQ(coluna(0), QStringList({fabrica::codigoProduto(2), fabrica::codigoProduto(3),
                                    fabrica::codigoProduto(4)}));
  // Column 3 is the linked file's name, empty for product 3.
  EXPECT_EQ(coluna(3), QStringList({"falta.jpg", "", "CASE.jpg"}));
  EXPECT_EQ(grade.ColumnCaption(3), "Arquivo");
  EXPECT_TRUE(grade.Visible(3));

  // Sorted and filtered like the other list, the scratch database read again each time.
  ASSERT_TRUE(saida::pOrdenarGrid(grade, 3, saida::Decrescente));
  // Descending, the empty name sorts last.
  EXPECT_EQ(coluna(3), QStringList({"falta.jpg", "CASE.jpg", ""}));
  // Row 1 of the sorted list is product 4, whose file is "CASE.jpg".
  ASSERT_TRUE(saida::pFiltrarGrid(grade, {1}, {0}));
  EXPECT_EQ(coluna(3), QStringList({"CASE.jpg"}));
}

TEST_F(SemFotos, FotosAusentesSemAPastaFalham) {
  try {
    // The constructor itself throws when the folder is missing, with Falha number 76.
    fotos_ausentes::ListaAusentes ausentes(1, caminho("nao existe"));
    FAIL() << "não falhou";
  } catch (const Falha& falha) {
    EXPECT_EQ(falha.numero(), 76);
  }
}

// Repeated values are dropped with the first-seen order kept, text is quoted with apostrophes
// doubled, and an empty QString or a null Valor adds "or isnull(...)", or stands alone when it is
// the only value. A date is a day number whose time adds its fraction, noon giving .5 more than
// midnight. Booleans become -1 and 0, and an empty list gives an empty condition.
TEST(CondicaoFiltro, PorTipoDoCampo) {
  const QDateTime dia(QDate(2024, 3, 1), QTime(0, 0), Qt::UTC);
  const QDateTime meioDia(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC);
  const struct {
    const char* campo;
    int tipo;
    QList<dao::Valor> valores;
    const char* condicao;
  } casos[] = {
      {"Codigo", dao::dbLong, {10, 12}, "[Codigo] in(10,12)"},
      {"Codigo", dao::dbLong, {10, 10, 12}, "[Codigo] in(10,12)"},
      {"Nome", dao::dbText, {"D'Ávila", "Ana", "D'Ávila"}, "[Nome] in('D''Ávila','Ana')"},
      {"Nome", dao::dbText, {"Ana", QString(), dao::Valor()}, "[Nome] in('Ana') or isnull([Nome])"},
      {"Nome", dao::dbText, {QString()}, "isnull([Nome])"},
      {"Data", dao::dbDate, {dia, meioDia}, "[Data] in(45352,45352.5)"},
      {"Preco", dao::dbCurrency, {1.5, 1234.25}, "[Preco] in(1.5,1234.25)"},
      {"Ativo", dao::dbBoolean, {true, false}, "[Ativo] in(-1,0)"},
      {"Categoria", dao::dbLong, {3, dao::Valor()}, "[Categoria] in(3) or isnull([Categoria])"},
      {"Nome", dao::dbText, {}, ""},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(saida::fCondicaoFiltro(caso.campo, caso.tipo, caso.valores),
              QString::fromUtf8(caso.condicao))
        << caso.condicao;
}

// A null value gives an empty text; numbers use a comma for decimals and a dot for thousands, both
// with a named format and with none ("2,5").
TEST(TextoCelula, FormatoOuCStr) {
  const struct {
    dao::Valor valor;
    const char* formato;
    const char* texto;
  } casos[] = {
      {dao::Valor(), "", ""},
      {1234.5, "Standard", "1.234,50"},
      {0.125, "0.00%", "12,50%"},
      {2.5, "", "2,5"},
      {QDateTime(QDate(2024, 3, 1), QTime(0, 0), Qt::UTC), "dd/mm/yyyy", "01/03/2024"},
      {QString("abc"), "", "abc"},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(saida::fTextoCelula(caso.valor, caso.formato), QString::fromUtf8(caso.texto))
        << caso.texto;
}

}  // namespace
