/*
 * Tests the photo store in armazem on a fixture holding product AB'1, using rastrear to capture
 * every statement a call sends, prefixed "fotos:" or "zenfa:", and then reading the rows left
 * behind with lerVavad and ler. The tests cover linking (insert on the first photo, update
 * afterwards), removal, finding a registration's photo file in a folder, and storing the folder
 * path in tabela_caminho. They also cover failures reaching the caller as Falha, and loading a
 * photo from another folder. Cases inside a test run in order on one database, so each case sees
 * what the earlier ones left.
 */
#include "core/photos/ArmazemFotos.h"

#include "core/db/BasesDoPrograma.h"
#include "tests/support/BaseVavadDeTeste.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <functional>

// The photo store on a fixture "Vavad.mdb" beside the Zenfa database: the statements each
// operation sends to either database, what they leave in the tables, and BaseFotos released
// at the end of every operation.
class ArmazemFotosTeste : public TesteComVavad {
 protected:
  void SetUp() override {
    TesteComVavad::SetUp();
    executar(
        "INSERT INTO Tabela_Pro (Codigo, Descricao, Situacao, Categoria) "
        "VALUES ('AB''1', 'Aço inox', True, 1)");
  }
};

// The web-date statement expected on the Zenfa side after each link or removal of a type 0
// (product) photo.
const QString DataWebAB1 =
    "zenfa: UPDATE Tabela_Pro SET Data_Web =  CDBL(CVDATE('05/03/2026'))  WHERE Codigo =  'AB''1' ";

// The order of cases matters: the first finds no row for AB'1 and inserts, and the second finds
// that row and updates it in place. Type 1 quotes nothing because the customer code is numeric,
// and it sends no web-date statement.
TEST_F(ArmazemFotosTeste, VincularInsereDepoisSubstitui) {
  struct Caso {
    const char* caso;
    int tipo;
    QString codigo;
    QString arquivo;
    QStringList textos;
  };
  const Caso casos[] = {
      {"a product's first photo",
       0,
       "AB'1",
       "nova.jpg",
       {"fotos: SELECT * FROM tabela_pro_fotos WHERE codigo = 'AB''1'",
        "fotos: INSERT INTO tabela_pro_fotos (arquivo, codigo) VALUES ( 'nova.jpg' ,  'AB''1' )",
        DataWebAB1}},
      {"another photo for it, its name with an apostrophe",
       0,
       "AB'1",
       "d'água.jpg",
       {"fotos: SELECT * FROM tabela_pro_fotos WHERE codigo = 'AB''1'",
        "fotos: UPDATE tabela_pro_fotos SET arquivo =  'd''água.jpg' , codigo =  'AB''1'  "
        "WHERE codigo = 'AB''1'",
        DataWebAB1}},
      {"a customer: a number, and no web date",
       1,
       "7",
       "nova.jpg",
       {"fotos: SELECT * FROM tabela_cli_fotos WHERE codigo = 7",
        "fotos: INSERT INTO tabela_cli_fotos (arquivo, codigo) VALUES ( 'nova.jpg' , 7)"}},
  };
  // The traced statements must match exactly and in order; the case label names the case that
  // failed.
  for (const Caso& c : casos)
    EXPECT_EQ(rastrear([&c] { armazem::pVincularFoto(c.tipo, c.codigo, c.arquivo); }), c.textos)
        << c.caso;
  // One row, not two: the second link replaced the first file name.
  EXPECT_EQ(lerVavad("SELECT COUNT(*) FROM tabela_pro_fotos").toInt(), 1);
  EXPECT_EQ(lerVavad("SELECT arquivo FROM tabela_pro_fotos WHERE codigo = 'AB''1'"),
            QVariant("d'água.jpg"));
  EXPECT_EQ(lerVavad("SELECT arquivo FROM tabela_cli_fotos WHERE codigo = 7"),
            QVariant("nova.jpg"));
  // Data_Web is read back from the Zenfa database, which shows the stamp was applied and not only
  // sent.
  EXPECT_EQ(ler("SELECT Data_Web FROM Tabela_Pro WHERE Codigo = 'AB''1'").toDateTime().date(),
            QDate(2026, 3, 5));
}

TEST_F(ArmazemFotosTeste, RemoverApagaOVinculo) {
  vavad("INSERT INTO tabela_pro_fotos (codigo, arquivo) VALUES ('AB''1', 'a.jpg')");
  vavad("INSERT INTO tabela_cli_fotos (codigo, arquivo) VALUES (7, 'b.jpg')");
  // A product removal deletes with "DELETE *" and still stamps the web date; the customer removal
  // that follows does not.
  EXPECT_EQ(
      rastrear([] { armazem::pRemoverVinculo(0, "AB'1"); }),
      (QStringList{"fotos: DELETE * FROM Tabela_pro_fotos WHERE codigo = 'AB''1'", DataWebAB1}));
  EXPECT_EQ(rastrear([] { armazem::pRemoverVinculo(1, "7"); }),
            QStringList{"fotos: DELETE * FROM Tabela_cli_fotos WHERE codigo = 7"});
  // With an empty code for type 2, not even the SELECT is sent.
  EXPECT_EQ(rastrear([] { armazem::pRemoverVinculo(2, ""); }), QStringList{})
      << "a customer, employee or supplier without a code removes nothing";
  EXPECT_EQ(lerVavad("SELECT COUNT(*) FROM tabela_pro_fotos").toInt(), 0);
  EXPECT_EQ(lerVavad("SELECT COUNT(*) FROM tabela_cli_fotos").toInt(), 0);
}

// Rows 2 to 5 cover a file that exists, a file that is gone, an empty name and a null name. Code 1
// has no row, so it is the only SemVinculo case; a row with no usable name counts as Ausente.
TEST_F(ArmazemFotosTeste, FotoDoCadastroNaPasta) {
  vavad("INSERT INTO tabela_cli_fotos (codigo, arquivo) VALUES (2, 'CLI_2.JPG')");
  vavad("INSERT INTO tabela_cli_fotos (codigo, arquivo) VALUES (3, 'sumiu.jpg')");
  vavad("INSERT INTO tabela_cli_fotos (codigo, arquivo) VALUES (4, '')");
  vavad("INSERT INTO tabela_cli_fotos (codigo) VALUES (5)");
  // An empty file is enough, because only its presence is checked.
  QFile(caminho("Fotos/CLI_2.JPG")).open(QIODevice::WriteOnly);
  const QString pasta = caminho("Fotos");
  using S = armazem::FotoDoCadastro::Situacao;
  const struct {
    const char* codigo;
    S situacao;
    QString caminho;
  } casos[] = {
      {"1", S::SemVinculo, {}}, {"2", S::Presente, pasta + "/CLI_2.JPG"},
      {"3", S::Ausente, {}},    {"4", S::Ausente, {}},
      {"5", S::Ausente, {}},
  };
  for (const auto& c : casos) {
    armazem::FotoDoCadastro foto;
    // Each lookup sends exactly one SELECT, and the numeric code goes unquoted; Presente's path is
    // the folder, "/", and the stored name.
    EXPECT_EQ(
        rastrear([&] { foto = armazem::fFotoDoCadastro(1, c.codigo, pasta); }),
        QStringList{QString("fotos: SELECT * FROM tabela_cli_fotos WHERE codigo = ") + c.codigo});
    EXPECT_EQ(foto.situacao, c.situacao) << c.codigo;
    EXPECT_EQ(foto.caminho, c.caminho) << c.codigo;
  }
}

// pGravarPasta first reads the table, then inserts when it finds no row or updates every row with
// "WHERE 1 = 1".
TEST_F(ArmazemFotosTeste, PastaDasFotos) {
  std::optional<QString> pasta = QString("antes");
  rastrear([&pasta] { pasta = armazem::fPastaGravada(); });
  EXPECT_EQ(pasta, std::nullopt) << "no row";

  EXPECT_EQ(rastrear([] { armazem::pGravarPasta("/x/d'y/"); }),
            (QStringList{"fotos: SELECT * FROM tabela_caminho",
                         "fotos: INSERT INTO tabela_caminho (diretorio) VALUES ( '/x/d''y/' )"}));
  EXPECT_EQ(rastrear([] { armazem::pGravarPasta("/x/z/"); }),
            (QStringList{"fotos: SELECT * FROM tabela_caminho",
                         "fotos: UPDATE tabela_caminho SET diretorio =  '/x/z/'  WHERE 1 = 1"}));
  EXPECT_EQ(rastrear([&pasta] { pasta = armazem::fPastaGravada(); }),
            QStringList{"fotos: SELECT * FROM tabela_caminho"});
  EXPECT_EQ(pasta, QString("/x/z/"));
  EXPECT_EQ(lerVavad("SELECT COUNT(*) FROM tabela_caminho").toInt(), 1);

  // A row whose folder is empty or null is replaced all the same, never doubled.
  for (const char* valor : {"''", "NULL"}) {
    vavad(QString("UPDATE tabela_caminho SET diretorio = %1").arg(valor));
    rastrear([] { armazem::pGravarPasta("/w/"); });
    EXPECT_EQ(lerVavad("SELECT diretorio FROM tabela_caminho"), QVariant("/w/")) << valor;
    EXPECT_EQ(lerVavad("SELECT COUNT(*) FROM tabela_caminho").toInt(), 1) << valor;
  }
}

// Dropping a table makes its statements fail. Linking and looking up throw Falha, while
// fPastaGravada returns nullopt instead of throwing.
TEST_F(ArmazemFotosTeste, FalhaChegaAoChamadorEBaseFotosELiberada) {
  vavad("DROP TABLE tabela_fun_fotos");
  rastrear([] { EXPECT_THROW(armazem::pVincularFoto(2, "1", "a.jpg"), Falha); });
  rastrear([] { EXPECT_THROW(armazem::fFotoDoCadastro(2, "1", "/x"), Falha); });
  vavad("DROP TABLE tabela_caminho");
  std::optional<QString> pasta = QString("antes");
  rastrear([&pasta] { pasta = armazem::fPastaGravada(); });
  EXPECT_EQ(pasta, std::nullopt) << "start-up goes on with the program folder";
}

TEST_F(ArmazemFotosTeste, CarregarDeForaLigaACopiaNaPasta) {
  QDir().mkpath(caminho("Outra"));
  // The same name holds different contents in Outra and in Fotos, so the load cannot reuse the
  // file already in Fotos.
  for (const char* relativo : {"Outra/nova.jpg", "Fotos/nova.jpg"}) {
    QFile arquivo(caminho(relativo));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(relativo);  // two different photos of one name
  }
  QString ligado;
  rastrear([&] {
    ligado = armazem::fCarregarFoto(1, "7", caminho("Outra/nova.jpg"), caminho("Fotos"));
  });
  // The copy takes the next free name, "nova (2).jpg"; the link stores only that file name, and
  // the lookup then finds it present.
  EXPECT_EQ(ligado, caminho("Fotos/nova (2).jpg"));
  EXPECT_EQ(lerVavad("SELECT arquivo FROM tabela_cli_fotos WHERE codigo = 7"),
            QVariant("nova (2).jpg"));
  EXPECT_EQ(armazem::fFotoDoCadastro(1, "7", caminho("Fotos")).situacao,
            armazem::FotoDoCadastro::Situacao::Presente);
}
