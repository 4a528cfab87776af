/*
 * Checks the photo window: the caption chosen by register kind, the pure layout function that
 * sizes the window and places the image in twips, and the Foto dialog itself once it is shown on a
 * real screen. The layout cases call calcularLayoutFoto directly on a 12000 x 9000 twip screen.
 * The widget test converts twips to pixels at the screen's DPI and allows a few pixels of slack.
 * FotoTeste installs an appearance that records every form formatting call and puts the previous
 * appearance back in TearDown, so the test can check how often formatting ran and with which
 * flags.
 */
#include "gui/main/Foto.h"
#include "core/photos/LayoutFoto.h"
#include "core/platform/Twips.h"
#include "gui/look/Aparencia.h"
#include "tests/support/PlataformaRoteirizada.h"

#include <QLabel>
#include <QPixmap>
#include <QScreen>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <utility>

// Lets gtest print QRect and QSize values in failure messages as their numbers rather than as raw
// bytes.
static void PrintTo(const QRect& r, std::ostream* os) {
  *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}
static void PrintTo(const QSize& s, std::ostream* os) {
  *os << "QSize(" << s.width() << ", " << s.height() << ")";
}

// Kinds 0 to 3 each have a caption; 4 and -1 show that any other kind gives an empty string.
TEST(LegendaFoto, PeloTipoDeCadastro) {
  const std::pair<int, const char*> casos[] = {
      {0, "Produto"}, {1, "Cliente"}, {2, "Funcionário"}, {3, "Fornecedor"}, {4, ""}, {-1, ""}};
  for (const auto& [tipo, legenda] : casos)
    EXPECT_EQ(legendaFoto(tipo), QString::fromUtf8(legenda)) << tipo;
}

TEST(LayoutFoto, FotoDe50PixelsAbreNaLarguraMinimaEAmpliaNaProporcao) {
  // At 96 DPI one pixel is 1440 / 96 = 15 twips, so 50 x 40 pixels become 750 x 600.
  const QSize imagem = twips::paraTwips(QSize(50, 40), 96);
  ASSERT_EQ(imagem, QSize(750, 600));
  const QSize aoCarregar = tamanhoJanelaFoto(imagem);
  // 1050 is the image width plus 300, and 1680 is the image height plus 1080.
  EXPECT_EQ(aoCarregar, QSize(1050, 1680));
  const LayoutFoto layout = calcularLayoutFoto(QRect(QPoint(0, 0), aoCarregar), imagem, imagem,
                                               true, QRect(0, 0, 12000, 9000), {});
  // With the flag the window widens from 1050 to the minimum width of 1785 twips.
  EXPECT_EQ(layout.janela.width(), 1785);
  // The room is 1485 x 1080; the height limits a photo of 5 by 4.
  EXPECT_EQ(layout.imagem.size(), QSize(1350, 1080));
}

TEST(LayoutFoto, LimitesTamanhoDaImagemECentragem) {
  // Each case gives the window and image before layout, the screen rectangle and frame margins,
  // and then the expected window and image rectangles after layout.
  struct Caso {
    const char* nome;
    QRect janela;
    QSize imagem, propria;
    bool vDimensionar;
    QRect tela;
    QMargins moldura;
    QRect janelaEsperada, imagemEsperada;
  };
  // The frame case places the image relative to the inner area: (3000 - 120 - 1750) / 2 = 565 and
  // (2000 - 405 - 1400) / 2 = 97.5, rounded to 98. The same window without a frame puts the image
  // at 625, 300. A screen starting at x 12000 shifts the centred window to 12000 + 4500.
  const QRect tela(0, 0, 12000, 9000);
  // Centring worked through: without the flag (1785 - 750) / 2 = 517.5 rounds to 518 and (1680 -
  // 600) / 2 = 540. With the flag the window goes to (12000 - 1785) / 2 = 5108 and (9000 - 1680) /
  // 2 = 3660. An oversized window is clamped to the screen even without the flag, yet the image
  // keeps 19700 x 13920, so its offset goes negative: (12000 - 19700) / 2 = -3850.
  const Caso casos[] = {
      // Without the flag the window stays where it is and the image keeps its size.
      {"sem o sinal",
       {300, 200, 1050, 1680},
       {750, 600},
       {750, 600},
       false,
       tela,
       {},
       {300, 200, 1785, 1680},
       {518, 540, 750, 600}},
      {"com o sinal: a imagem segue a janela na proporção, centrada na tela",
       {300, 200, 1785, 1680},
       {750, 600},
       {750, 600},
       true,
       tela,
       {},
       {5108, 3660, 1785, 1680},
       {218, 300, 1350, 1080}},
      {"menor que o mínimo",
       {0, 0, 1000, 1000},
       {500, 400},
       {500, 400},
       true,
       tela,
       {},
       {5108, 3915, 1785, 1170},
       {536, 300, 713, 570}},
      {"maior que a tela",
       {0, 0, 20000, 15000},
       {500, 400},
       {500, 400},
       true,
       tela,
       {},
       {0, 0, 12000, 9000},
       {750, 300, 10500, 8400}},
      {"foto de 3000 x 2000 pixels maior que a tela",
       {0, 0, 45300, 31080},
       {45000, 30000},
       {45000, 30000},
       true,
       tela,
       {},
       {0, 0, 12000, 9000},
       {150, 600, 11700, 7800}},
      {"maior que a tela, sem o sinal",
       {0, 0, 20000, 15000},
       {19700, 13920},
       {19700, 13920},
       false,
       tela,
       {},
       {0, 0, 12000, 9000},
       {-3850, -2460, 19700, 13920}},
      // The image is centred in the inner area, inside the frame.
      {"com moldura",
       {0, 0, 3000, 2000},
       {500, 400},
       {500, 400},
       true,
       tela,
       {60, 345, 60, 60},
       {4500, 3500, 3000, 2000},
       {565, 98, 1750, 1400}},
      {"tela à direita de outra",
       {0, 0, 3000, 2000},
       {500, 400},
       {500, 400},
       true,
       {12000, 0, 12000, 9000},
       {},
       {16500, 3500, 3000, 2000},
       {625, 300, 1750, 1400}},
  };
  for (const Caso& c : casos) {
    // Names the failing case in each expectation's message.
    SCOPED_TRACE(c.nome);
    const LayoutFoto layout =
        calcularLayoutFoto(c.janela, c.imagem, c.propria, c.vDimensionar, c.tela, c.moldura);
    EXPECT_EQ(layout.janela, c.janelaEsperada);
    EXPECT_EQ(layout.imagem, c.imagemEsperada);
  }
}

namespace {

// One recorded call: the window and the four flags, in the order pFormatarFormulario receives
// them.
struct Formatacao {
  QWidget* janela;
  bool vManterFundoEFonte, vManterGrades, vSemMoldura, vManterTamanhos;
};

// Stands in for the real appearance and only appends each call to the list it is given; it does
// not own that list.
class AparenciaQueRegistra : public Aparencia {
 public:
  explicit AparenciaQueRegistra(QList<Formatacao>* registro) : registro_(registro) {}
  void pFormatarFormulario(QWidget& janela, bool a, bool b, bool c, bool d) override {
    registro_->append({&janela, a, b, c, d});
  }

 private:
  QList<Formatacao>* registro_;
};

class FotoTeste : public TesteComPlataforma {
 protected:
  void SetUp() override {
    TesteComPlataforma::SetUp();
    // instalarAparencia hands back the appearance it replaced, and keeping it lets TearDown
    // restore it for later tests.
    anterior_ = instalarAparencia(std::make_unique<AparenciaQueRegistra>(&formatacoes_));
  }
  void TearDown() override {
    instalarAparencia(std::move(anterior_));
    TesteComPlataforma::TearDown();
  }
  // Turns a size in twips into pixels at the screen's DPI, the unit the widgets report.
  static QSize pixels(int largura, int altura) {
    return twips::paraPixels(QSize(largura, altura), twips::dpiTela());
  }

  QList<Formatacao> formatacoes_;
  std::unique_ptr<Aparencia> anterior_;
};

}  // namespace

TEST_F(FotoTeste, JanelaComAFotoCentradaNaTelaELimitesAoRedimensionar) {
  QPixmap figura(50, 40);
  figura.fill(Qt::red);
  // Kind 2 is the employee register, hence the caption checked below.
  Foto janela(2, figura);

  EXPECT_EQ(janela.objectName(), "Foto");
  EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Funcionário"));
  EXPECT_EQ(janela.windowType(), Qt::Dialog);
  EXPECT_FALSE(janela.windowFlags() &
               (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(janela.windowFlags() & Qt::WindowCloseButtonHint);

  auto* imagem = janela.findChild<QLabel*>("Imagem");
  ASSERT_NE(imagem, nullptr);
  EXPECT_EQ(imagem->frameShape(), QFrame::Box);
  EXPECT_EQ(imagem->lineWidth(), 1);
  EXPECT_TRUE(imagem->hasScaledContents());
  EXPECT_EQ(imagem->pixmap().size(), QSize(50, 40));
  auto* semFoto = janela.findChild<QLabel*>("Sem_Foto");
  ASSERT_NE(semFoto, nullptr);
  EXPECT_EQ(semFoto->text(), "Sem Fotografia");
  EXPECT_TRUE(semFoto->isHidden());

  // Building the window formats it exactly once, with none of the keep options set.
  ASSERT_EQ(formatacoes_.size(), 1);
  EXPECT_EQ(formatacoes_[0].janela, &janela);
  EXPECT_FALSE(formatacoes_[0].vManterFundoEFonte || formatacoes_[0].vManterGrades ||
               formatacoes_[0].vSemMoldura || formatacoes_[0].vManterTamanhos);

  janela.show();
  const QRect tela = janela.screen()->geometry();
  // The frame a window gets differs with the platform and its timing: a few pixels of slack.
  const auto perto = [](QSize real, QSize esperado) {
    EXPECT_LE(std::abs(real.width() - esperado.width()), 4)
        << real.width() << " " << esperado.width();
    EXPECT_LE(std::abs(real.height() - esperado.height()), 4)
        << real.height() << " " << esperado.height();
  };
  // Compares the outer size and the image size, both given in twips, then checks that the window
  // is centred on the screen within 2 pixels and the image within the client area within 1 pixel.
  auto verificar = [&](QSize externo, QSize foto) {
    perto(janela.frameGeometry().size(), pixels(externo.width(), externo.height()));
    perto(imagem->size(), pixels(foto.width(), foto.height()));
    EXPECT_LE((janela.frameGeometry().center() - tela.center()).manhattanLength(), 2);
    const QRect interno = janela.rect();
    EXPECT_LE(std::abs(imagem->geometry().center().x() - interno.center().x()), 1);
    EXPECT_LE(std::abs(imagem->geometry().center().y() - interno.center().y()), 1);
  };
  // 50 x 40 pixels in a border of 1 make an image of 780 x 630 twips: the window opens at the
  // minimum width and 630 + 1080 high, the image enlarged with it in its own proportions.
  {
    SCOPED_TRACE("ao abrir");
    // 1710 = 630 + 1080; the image is 1710 - 600 = 1110 high and 1110 * 780 / 630 = 1374 wide.
    verificar({1785, 1710}, {1374, 1110});
  }
  {
    SCOPED_TRACE("pequena demais");
    janela.resize(30, 30);
    // 30 x 30 pixels is below the minimum, so the window stops at 1785 x 1170 and the image at 570
    // high by 570 * 780 / 630 = 706 wide.
    verificar({1785, 1170}, {706, 570});
  }
  {
    SCOPED_TRACE("maior");
    // Subtracting the decoration, which is the frame size minus the client size, makes the outer
    // frame exactly 4500 x 3000 twips. The image is then 2400 high and 2400 * 780 / 630 = 2971
    // wide.
    janela.resize(pixels(4500, 3000) - (janela.frameGeometry().size() - janela.size()));
    verificar({4500, 3000}, {2971, 2400});
  }
  {
    SCOPED_TRACE("maior que a tela");
    // A request for twice the screen size is clamped, so the frame ends up exactly the size of the
    // screen.
    janela.resize(tela.size() * 2);
    EXPECT_EQ(janela.frameGeometry().size(), tela.size());
  }
}
