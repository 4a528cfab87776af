/*
 * Tests how a drop or a paste becomes a photo. soltura::fPodeSoltar decides whether mime data is
 * accepted at all. soltura::fFotoSolta takes the first listed local file that really reads as an
 * image, or else the mime image data. soltura::fColarImagem writes pasted image data as a JPEG
 * into the photo folder, under a name from soltura::fNomeImagemColada, and links it to the record.
 * The fixture's files in "Fora" have contents that differ from what their names suggest, so the
 * tests show that the choice rests on what a file holds.
 */
#include "core/photos/FotoSolta.h"

#include "core/db/BasesDoPrograma.h"
#include "tests/support/BaseVavadDeTeste.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>

#include <functional>

namespace {

// Solid-colour image; the format parameter lets the transparency case ask for ARGB32, so that fill
// keeps the alpha instead of dropping it.
QImage imagem(QSize tamanho, QColor cor, QImage::Format formato = QImage::Format_RGB32) {
  QImage figura(tamanho, formato);
  figura.fill(cor);
  return figura;
}

}  // namespace

// What a drop or a paste brings, on a program folder with its photo folder "Fotos" and files
// outside it in "Fora".
class FotoSoltaTeste : public TesteComVavad {
 protected:
  void SetUp() override {
    TesteComVavad::SetUp();
    pasta = caminho("Fotos");
    // Makes a folder named pasta.jpg, a path with an image extension that is not a file, and
    // creates Fora for the files written below.
    ASSERT_TRUE(QDir().mkpath(caminho("Fora/pasta.jpg")));
    ASSERT_TRUE(imagem({40, 20}, Qt::red).save(caminho("Fora/vermelha.png"), "PNG"));
    ASSERT_TRUE(imagem({40, 20}, Qt::blue).save(caminho("Fora/azul.jpg"), "JPG"));
    // Text content under a .jpg name, so the extension alone would wrongly pass it as an image.
    QFile texto(caminho("Fora/nota.jpg"));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("não sou uma imagem");
  }
  // Builds a file URL under Fora whether or not the file exists; "sumiu.jpg" relies on this.
  QUrl local(const QString& nome) const { return QUrl::fromLocalFile(caminho("Fora/" + nome)); }
  // Only files, sorted by name, so the expected lists do not depend on directory order.
  QStringList fotos() const { return QDir(pasta).entryList(QDir::Files, QDir::Name); }
  QString pasta;
};

TEST_F(FotoSoltaTeste, OPrimeiroArquivoQueEImagemSenaoOsDadosDaImagem) {
  const struct {
    const char* caso;
    QList<QUrl> enderecos;
    QImage dados;
    bool podeSoltar;
    QString arquivo;  // the file taken; empty when the image data is taken or nothing is
    bool temFoto;
  } casos[] = {
      {"one image", {local("azul.jpg")}, {}, true, "azul.jpg", true},
      {"a folder and a text named .jpg are passed over",
       {local("pasta.jpg"), local("nota.jpg"), local("vermelha.png"), local("azul.jpg")},
       {},
       true,
       "vermelha.png",
       true},
      {"no image among the files", {local("nota.jpg"), local("pasta.jpg")}, {}, true, "", false},
      {"a missing file", {local("sumiu.jpg")}, {}, true, "", false},
      {"files without an image, and image data",
       {local("nota.jpg")},
       imagem({8, 8}, Qt::green),
       true,
       "",
       true},
      {"an address on the web", {QUrl("https://exemplo.com.br/foto.jpg")}, {}, false, "", false},
      {"image data from a browser",
       {QUrl("https://exemplo.com.br/foto.jpg")},
       imagem({8, 8}, Qt::green),
       true,
       "",
       true},
  };
  // Each case gets fresh mime data; image data is set only when the case has some, so a null
  // QImage means a drop of URLs alone.
  for (const auto& c : casos) {
    QMimeData dados;
    dados.setUrls(c.enderecos);
    if (!c.dados.isNull()) dados.setImageData(c.dados);
    // Local files are accepted as a drop even when none of them turns out to be an image; only a
    // web address with no image data is refused.
    EXPECT_EQ(soltura::fPodeSoltar(dados), c.podeSoltar) << c.caso;
    const auto foto = soltura::fFotoSolta(dados);
    ASSERT_EQ(foto.has_value(), c.temFoto) << c.caso;
    if (!foto) continue;
    // An empty expected file means the photo came from the image data, which the 8 x 8 size then
    // identifies.
    if (c.arquivo.isEmpty()) {
      EXPECT_TRUE(foto->arquivo.isEmpty()) << c.caso;
      EXPECT_EQ(foto->imagem.size(), QSize(8, 8)) << c.caso;
    } else {
      EXPECT_EQ(foto->arquivo, caminho("Fora/" + c.arquivo)) << c.caso;
    }
  }

  // A path given as plain text, not as a URL, is neither accepted nor read.
  QMimeData texto;
  texto.setText(caminho("Fora/azul.jpg"));
  EXPECT_FALSE(soltura::fPodeSoltar(texto)) << "plain text is no drop";
  EXPECT_FALSE(soltura::fFotoSolta(texto).has_value());
}

TEST_F(FotoSoltaTeste, DadosColadosViramJpegNomeadoComoCapturaSemSobrescrever) {
  executar(
      "INSERT INTO Tabela_Pro (Codigo, Descricao, Situacao, Categoria) "
      "VALUES ('ab''c12', 'Aço', True, 1)");
  // The table index picks the prefix: 0 gives PRO, 3 gives FOR and 1 gives CLI. The code is
  // upper-cased and its apostrophe kept in the name, while the SQL above doubles it.
  EXPECT_EQ(soltura::fNomeImagemColada(0, "ab'c12"), "PRO_AB'C12.JPG");
  EXPECT_EQ(soltura::fNomeImagemColada(3, "15"), "FOR_15.JPG");

  // Another file already has the name: it stays, the new photo takes the next free name,
  // and the product's web date follows as for a loaded photo.
  ASSERT_TRUE(imagem({10, 10}, Qt::blue).save(caminho("Fotos/PRO_AB'C12.JPG"), "JPG"));
  QString caminhoFoto;
  // rastrear returns each statement prefixed by its database. The expected list is a lookup of the
  // product's links, an insert under the " (2)" name, and the web date update.
  EXPECT_EQ(rastrear([&] {
              caminhoFoto = soltura::fColarImagem(0, "ab'c12", imagem({30, 20}, Qt::green), pasta);
            }),
            (QStringList{"fotos: SELECT * FROM tabela_pro_fotos WHERE codigo = 'ab''c12'",
                         "fotos: INSERT INTO tabela_pro_fotos (arquivo, codigo) VALUES ( "
                         "'PRO_AB''C12 (2).JPG' ,  'ab''c12' )",
                         "zenfa: UPDATE Tabela_Pro SET Data_Web =  CDBL(CVDATE('05/03/2026'))  "
                         "WHERE Codigo =  'ab''c12' "}));
  EXPECT_EQ(caminhoFoto, caminho("Fotos/PRO_AB'C12 (2).JPG"));
  EXPECT_EQ(fotos(), (QStringList{"PRO_AB'C12 (2).JPG", "PRO_AB'C12.JPG"}));
  EXPECT_EQ(QImage(caminho("Fotos/PRO_AB'C12.JPG")).size(), QSize(10, 10));
  EXPECT_EQ(QImage(caminhoFoto).size(), QSize(30, 20));

  // Transparent parts turn white: a JPEG keeps no transparency.
  caminhoFoto = soltura::fColarImagem(
      1, "7", imagem({16, 16}, Qt::transparent, QImage::Format_ARGB32), pasta);
  EXPECT_EQ(caminhoFoto, caminho("Fotos/CLI_7.JPG"));
  // The check is for near-white rather than exact white, since JPEG compression changes pixel
  // values.
  EXPECT_GT(QImage(caminhoFoto).pixelColor(8, 8).lightness(), 250);
  // A paste for table index 1 is linked in the customer link table under the bare file name.
  EXPECT_EQ(lerVavad("SELECT arquivo FROM tabela_cli_fotos WHERE codigo = 7"),
            QVariant("CLI_7.JPG"));
}
