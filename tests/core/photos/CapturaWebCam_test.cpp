/*
 * Tests webcam capture: BMP and JPEG names built from a type prefix, the code and the folder,
 * which codes may name a file, and BMP-to-JPEG conversion with its quality correction and its
 * messages. fGravarCaptura converts the frame, deletes the BMP and links the JPEG. SemGravadorJpeg
 * swaps the list of writable formats so the conversion finds no JPEG writer, and puts the previous
 * source back when it goes out of scope. The failure test runs both capture and
 * soltura::fColarImagem and checks that the earlier link and files survive. Messages shown to the
 * user collect in plataforma_->mensagens.
 */
#include "core/photos/CapturaWebCam.h"

#include "core/db/BasesDoPrograma.h"
#include "core/photos/FotoSolta.h"
#include "core/photos/mod_Exportar_BMP_JPG.h"
#include "core/platform/Falha.h"
#include "tests/support/BaseVavadDeTeste.h"
#include "tests/support/SemPoderSobrePermissoes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <functional>

namespace {

using mod_Exportar_BMP_JPG::FonteFormatos;

// Takes the JPEG writer away while it lives.
class SemGravadorJpeg {
 public:
  // definirFormatosGravacao returns the source it replaces; keeping it lets the destructor restore
  // it, so the change lasts only for this object's scope.
  SemGravadorJpeg()
      : anterior_(mod_Exportar_BMP_JPG::definirFormatosGravacao([] {
          return QList<QByteArray>{"bmp", "png"};
        })) {}
  ~SemGravadorJpeg() { mod_Exportar_BMP_JPG::definirFormatosGravacao(anterior_); }

 private:
  FonteFormatos anterior_;
};

QImage quadro(QSize tamanho = {64, 48}) {
  QImage imagem(tamanho, QImage::Format_RGB32);
  imagem.fill(Qt::darkYellow);
  return imagem;
}

// A BMP file header and BITMAPINFOHEADER with the given fields, then `dados`.
QByteArray bmpCru(qint32 largura, qint32 altura, quint16 bits, quint32 compressao,
                  const QByteArray& dados) {
  // Every field is written little-endian; the caller's width, height, bit count and compression go
  // in unchecked, so malformed files can be built.
  QByteArray b("BM");
  const auto u32 = [&b](quint32 v) {
    for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xff));
  };
  const auto u16 = [&b](quint16 v) {
    b.append(char(v & 0xff));
    b.append(char(v >> 8));
  };
  // File size = 14-byte file header + 40-byte info header + data; for 48 data bytes that is 102.
  u32(14 + 40 + dados.size());
  u32(0);
  // The pixel data starts right after both headers, at byte 54.
  u32(14 + 40);
  u32(40);
  u32(quint32(largura));
  u32(quint32(altura));
  u16(1);
  u16(bits);
  u32(compressao);
  // The five zero fields are image size, the two resolutions, colours used and important colours.
  for (int i = 0; i < 5; ++i) u32(0);
  return b + dados;
}

}  // namespace

// The capture's file names, the conversion and the link, on a fixture "Vavad.mdb" and its
// photo folder "Fotos".
class CapturaWebCamTeste : public TesteComVavad {
 protected:
  void SetUp() override {
    TesteComVavad::SetUp();
    pasta = caminho("Fotos");
  }
  void gravar(const QString& nome, const QByteArray& bytes) {
    QFile arquivo(caminho("Fotos/" + nome));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(bytes);
  }
  // Folders are listed too, so a folder left at the JPEG's path shows up. The sort is
  // case-sensitive, which puts "PRO_X.JPG" before "PRO_x.BMP".
  QStringList arquivos() const {
    return QDir(pasta).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  }
  QStringList textos() const {
    QStringList t;
    for (const auto& m : plataforma_->mensagens) t << m.texto;
    return t;
  }
  QString pasta;
};

// Types 0 to 3 give the prefixes PRO, CLI, FUN and FOR, and the code is kept as typed. fCaminhoJpg
// upper-cases only the file name and turns each ".bmp" in it into ".JPG": "PRO_a.bmp.BMP" gives
// "PRO_A.JPG.JPG", while the folder "/srv/x.bmp" is left alone.
TEST(NomesDaCaptura, PrefixoCodigoEJpegComONomeEmMaiusculas) {
  const struct {
    int tipo;
    QString pasta;
    QString codigo;
    QString bmp;
    QString jpg;
  } casos[] = {
      {0, "/home/ana/fotos", "abc12", "/home/ana/fotos/PRO_abc12.BMP",
       "/home/ana/fotos/PRO_ABC12.JPG"},
      {0, "/home/ana/fotos/", "d'água", "/home/ana/fotos/PRO_d'água.BMP",
       "/home/ana/fotos/PRO_D'ÁGUA.JPG"},
      {1, "/srv/x.bmp", "7", "/srv/x.bmp/CLI_7.BMP", "/srv/x.bmp/CLI_7.JPG"},
      {2, "/f", "12", "/f/FUN_12.BMP", "/f/FUN_12.JPG"},
      {3, "/f", "3", "/f/FOR_3.BMP", "/f/FOR_3.JPG"},
      {0, "/f", "a.bmp", "/f/PRO_a.bmp.BMP", "/f/PRO_A.JPG.JPG"},
  };
  for (const auto& c : casos) {
    const QString bmp = webcam::fArquivoCaptura(c.tipo, c.pasta, c.codigo);
    EXPECT_EQ(bmp, c.bmp);
    EXPECT_EQ(mod_Exportar_BMP_JPG::fCaminhoJpg(bmp), c.jpg);
  }
}

// Only a slash, a backslash or an empty code is refused; ".." alone passes because it holds no
// slash.
TEST(NomesDaCaptura, CodigoComBarraNaoDaNome) {
  const struct {
    QString codigo;
    bool serve;
  } casos[] = {
      {"abc12", true}, {"d'água", true}, {"..", true}, {"A/B", false},
      {"../x", false}, {"..\\x", false}, {"", false},
  };
  for (const auto& c : casos)
    EXPECT_EQ(webcam::fCodigoServeDeNome(c.codigo), c.serve) << c.codigo.toStdString();
  EXPECT_EQ(webcam::fMensagemCodigoSemNome("A/B"),
            "O código \"A/B\" contém uma barra e não pode dar nome ao arquivo da fotografia.");
}

// The corrected quality is written back through the reference: above 100 becomes 100, a negative
// value becomes 75, and 0 is kept.
TEST_F(CapturaWebCamTeste, ConverteComAQualidadeCorrigida) {
  const struct {
    short pedida;
    short corrigida;
  } casos[] = {{150, 100}, {100, 100}, {50, 50}, {0, 0}, {-1, 75}};
  QMap<short, QByteArray> jpegs;
  for (const auto& c : casos) {
    ASSERT_TRUE(quadro().save(caminho("Fotos/PRO_x.BMP"), "BMP"));
    short qualidade = c.pedida;
    EXPECT_EQ(mod_Exportar_BMP_JPG::Func_Converte_BMP_to_JPG(caminho("Fotos/PRO_x.BMP"), qualidade),
              caminho("Fotos/PRO_X.JPG"));
    EXPECT_EQ(qualidade, c.corrigida) << c.pedida;
    QFile jpeg(caminho("Fotos/PRO_X.JPG"));
    ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
    jpegs[c.pedida] = jpeg.readAll();
  }
  // 150 and 100 produce byte-identical files, which shows the clamp happens before the writer sees
  // the value.
  EXPECT_EQ(jpegs[150], jpegs[100]) << "above 100 is 100";
  EXPECT_NE(jpegs[50], jpegs[100]);
  EXPECT_GT(jpegs[100].size(), jpegs[0].size()) << "the quality reaches the writer";
  EXPECT_EQ(QImageReader(caminho("Fotos/PRO_X.JPG")).format(), QByteArray("jpeg"));
  EXPECT_EQ(QImage(caminho("Fotos/PRO_X.JPG")).size(), QSize(64, 48));
  EXPECT_EQ(arquivos(), (QStringList{"PRO_X.JPG", "PRO_x.BMP"})) << "the BMP is the caller's";
  EXPECT_TRUE(textos().isEmpty());
}

TEST_F(CapturaWebCamTeste, BmpDeUmBitViraJpeg) {
  QImage mono(16, 8, QImage::Format_Mono);
  mono.fill(1);
  ASSERT_TRUE(mono.save(caminho("Fotos/CLI_1.BMP"), "BMP"));
  short qualidade = 75;
  EXPECT_EQ(mod_Exportar_BMP_JPG::Func_Converte_BMP_to_JPG(caminho("Fotos/CLI_1.BMP"), qualidade),
            caminho("Fotos/CLI_1.JPG"));
  EXPECT_EQ(QImage(caminho("Fotos/CLI_1.JPG")).size(), QSize(16, 8));
}

// Each bad input yields an empty result and exactly one Informacao message. A missing file and a
// file too short for a header both give "cannot find". A width of 0x7fffffff gives the memory
// message, compression 99 gives "cannot load", and a folder at the JPEG path gives "cannot write",
// naming the JPEG path.
TEST_F(CapturaWebCamTeste, ArquivoQueNaoConverteDizPorQue) {
  // The BMP is PRO_z but its JPEG name is upper-cased to PRO_Z.JPG, which collides with this
  // folder.
  QDir().mkpath(caminho("Fotos/PRO_Z.JPG"));  // a folder where the JPEG would go
  ASSERT_TRUE(quadro().save(caminho("Fotos/PRO_z.BMP"), "BMP"));
  gravar("PRO_cab.BMP", "BM curto");
  gravar("PRO_grande.BMP", bmpCru(0x7fffffff, 2, 24, 0, {}));
  gravar("PRO_dados.BMP", bmpCru(4, 4, 24, 99, QByteArray(48, '\x7f')));
  const struct {
    const char* arquivo;
    QString mensagem;
  } casos[] = {
      {"PRO_nenhum.BMP",
       "Não é possível encontrar o arquivo.\r\n" + caminho("Fotos/PRO_nenhum.BMP")},
      {"PRO_cab.BMP", "Não é possível encontrar o arquivo.\r\n" + caminho("Fotos/PRO_cab.BMP")},
      {"PRO_grande.BMP", "Não há memória suficiente."},
      {"PRO_dados.BMP", "Não é possível carregar arquivos.\r\n" + caminho("Fotos/PRO_dados.BMP")},
      {"PRO_z.BMP", "Não é possível gravar o arquivo.\r\n" + caminho("Fotos/PRO_Z.JPG")},
  };
  for (const auto& c : casos) {
    plataforma_->mensagens.clear();
    short qualidade = 75;
    EXPECT_EQ(mod_Exportar_BMP_JPG::Func_Converte_BMP_to_JPG(caminho(QString("Fotos/") + c.arquivo),
                                                             qualidade),
              QString())
        << c.arquivo;
    ASSERT_EQ(plataforma_->mensagens.size(), 1) << c.arquivo;
    EXPECT_EQ(plataforma_->mensagens[0].texto, c.mensagem);
    EXPECT_EQ(plataforma_->mensagens[0].icone, plataforma::Icone::Informacao);
  }
  EXPECT_EQ(arquivos(), (QStringList{"PRO_Z.JPG", "PRO_cab.BMP", "PRO_dados.BMP", "PRO_grande.BMP",
                                     "PRO_z.BMP"}))
      << "no JPEG is left by a failed conversion";
}

// With no JPEG writer there is no message, no file, and the quality stays at 500 because the
// correction is never reached.
TEST_F(CapturaWebCamTeste, SemGravadorJpegNadaAconteceEmSilencio) {
  ASSERT_TRUE(quadro().save(caminho("Fotos/PRO_x.BMP"), "BMP"));
  const SemGravadorJpeg semJpeg;
  short qualidade = 500;
  EXPECT_EQ(mod_Exportar_BMP_JPG::Func_Converte_BMP_to_JPG(caminho("Fotos/PRO_x.BMP"), qualidade),
            QString());
  EXPECT_EQ(qualidade, 500);
  EXPECT_TRUE(textos().isEmpty());
  EXPECT_EQ(arquivos(), QStringList{"PRO_x.BMP"});
}

TEST_F(CapturaWebCamTeste, CapturaViraJpegLigadoSemDataWeb) {
  executar(
      "INSERT INTO Tabela_Pro (Codigo, Descricao, Situacao, Categoria) "
      "VALUES ('ab''c12', 'Aço', True, 1)");
  QString foto;
  // Unlike pVincularFoto for a product, the capture sends no Data_Web statement; the linked name
  // is the upper-cased JPEG name without its folder.
  EXPECT_EQ(rastrear([&] { foto = webcam::fGravarCaptura(0, "ab'c12", pasta, quadro()); }),
            (QStringList{"fotos: SELECT * FROM tabela_pro_fotos WHERE codigo = 'ab''c12'",
                         "fotos: INSERT INTO tabela_pro_fotos (arquivo, codigo) VALUES ( "
                         "'PRO_AB''C12.JPG' ,  'ab''c12' )"}))
      << "no web date";
  EXPECT_EQ(foto, caminho("Fotos/PRO_AB'C12.JPG"));
  EXPECT_EQ(arquivos(), QStringList{"PRO_AB'C12.JPG"}) << "the BMP is deleted";
  EXPECT_EQ(QImage(foto).size(), QSize(64, 48));

  // A customer twice: one row, the file of the same name replaced.
  rastrear([&] { webcam::fGravarCaptura(1, "7", pasta, quadro({20, 10})); });
  EXPECT_EQ(rastrear([&] {
              foto = webcam::fGravarCaptura(1, "7", pasta, quadro({30, 10}));
            }),
            (QStringList{"fotos: SELECT * FROM tabela_cli_fotos WHERE codigo = 7",
                         "fotos: UPDATE tabela_cli_fotos SET arquivo =  'CLI_7.JPG' , codigo = 7 "
                         "WHERE codigo = 7"}));
  EXPECT_EQ(lerVavad("SELECT COUNT(*) FROM tabela_cli_fotos").toInt(), 1);
  EXPECT_EQ(QImage(caminho("Fotos/CLI_7.JPG")).size(), QSize(30, 10));
}

TEST_F(CapturaWebCamTeste, SemConversaoOBmpEAFoto) {
  const SemGravadorJpeg semJpeg;
  QString foto;
  rastrear([&] { foto = webcam::fGravarCaptura(0, "abc12", pasta, quadro()); });
  // Without a JPEG writer, the BMP itself is kept and linked.
  EXPECT_EQ(foto, caminho("Fotos/PRO_abc12.BMP"));
  EXPECT_EQ(arquivos(), QStringList{"PRO_abc12.BMP"});
  EXPECT_EQ(lerVavad("SELECT arquivo FROM tabela_pro_fotos WHERE codigo = 'abc12'"),
            QVariant("PRO_abc12.BMP"));
}

// Captured or pasted, a photo that cannot be stored leaves the link and the folder as they were.
TEST_F(CapturaWebCamTeste, FalhaDeixaOVinculoEAFotoAnteriores) {
  vavad("INSERT INTO tabela_cli_fotos (codigo, arquivo) VALUES (7, 'antiga.jpg')");
  gravar("antiga.jpg", "antiga");
  QDir().mkpath(caminho("Outra"));
  // The expected Falha numbers are the same for both operations except in the read-only folder,
  // where capture gives 75 and paste gives 70.
  const struct {
    const char* caso;
    QString codigo;
    QString pasta;
    long numeros[2];  // captured, pasted (copied into the folder as a loaded photo is)
  } casos[] = {
      {"a code with a slash", "../7", caminho("Fotos"), {5, 5}},
      {"a code with a backslash", "7\\x", caminho("Fotos"), {5, 5}},
      {"a missing folder", "7", caminho("Nenhuma"), {76, 76}},
      {"a read-only folder", "7", caminho("Outra"), {75, 70}},
  };
  // Owner read and execute only, so writes into Outra fail. The test stops if semPoder.ok() is
  // false, because the read-only cases depend on those writes failing.
  QFile::setPermissions(caminho("Outra"), QFile::ReadOwner | QFile::ExeOwner);
  const SemPoderSobrePermissoes semPoder;
  ASSERT_TRUE(semPoder.ok());
  using Operacao = std::function<void(const QString& codigo, const QString& pasta)>;
  const std::pair<const char*, Operacao> operacoes[] = {
      {"captured",
       [](const QString& codigo, const QString& pasta) {
         webcam::fGravarCaptura(1, codigo, pasta, quadro());
       }},
      {"pasted", [](const QString& codigo,
                    const QString& pasta) { soltura::fColarImagem(1, codigo, quadro(), pasta); }},
  };
  for (int o = 0; o < 2; ++o)
    for (const auto& c : casos) {
      const auto& [nome, operacao] = operacoes[o];
      // numero stays 0 when no Falha is thrown, so a call that unexpectedly succeeds fails the
      // check.
      long numero = 0;
      try {
        operacao(c.codigo, c.pasta);
      } catch (const Falha& falha) {
        numero = falha.numero();
      }
      EXPECT_EQ(numero, c.numeros[o]) << nome << ": " << c.caso;
    }
  // After all eight attempts, the old link and its file are unchanged.
  EXPECT_EQ(lerVavad("SELECT arquivo FROM tabela_cli_fotos WHERE codigo = 7"),
            QVariant("antiga.jpg"));
  EXPECT_EQ(arquivos(), QStringList{"antiga.jpg"});
  EXPECT_TRUE(QDir(caminho("Outra")).isEmpty());
  // Codes such as "../7" must not have written a BMP or JPEG into the parent folder.
  EXPECT_TRUE(QDir(caminho("")).entryList({"*.BMP", "*.JPG"}).isEmpty()) << "nothing outside";
}
