/*
 * Tests for the webcam capture window frmCam and the main window's "&WebCam" button, with a
 * scripted camera installed through frmCam::definirFabricaCamera. The shared RoteiroCamera script
 * supplies frames (first the quadros list, then depois), records every call in chamadas, and can
 * fail at the step named in falharEm. Messages the program shows are collected in
 * plataforma_->mensagens and read back as plain text. The button tests log in to a Principal built
 * over the fixture databases, with a photo folder registered and two extra products inserted.
 */
#include "gui/main/frmCam.h"

#include "core/access/mod_Cust_Modulo.h"
#include "core/db/BasesDoPrograma.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/Twips.h"
#include "gui/controls/ComboDuasColunas.h"
#include "gui/main/Principal.h"
#include "tests/support/BaseVavadDeTeste.h"
#include "tests/support/CameraRoteirizada.h"
#include "tools/builders/FabricaBancos.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>

namespace {

// Builds a solid-colour frame; the tests read one pixel back to tell which frame was shown or
// captured.
QImage quadro(QSize tamanho, Qt::GlobalColor cor = Qt::darkGreen) {
  QImage imagem(tamanho, QImage::Format_RGB32);
  imagem.fill(cor);
  return imagem;
}

// Runs `acao` on the capture window once its modal loop shows it.
void quandoAberta(const std::function<void(frmCam&)>& acao) {
  // btnWebCam_Click blocks in the capture window's modal loop, so the action is queued. Each pass
  // of the event loop looks for a visible frmCam and requeues itself until one appears, then runs
  // the action once. acao is captured by copy so it outlives the caller's argument.
  QTimer::singleShot(0, [acao] {
    for (QWidget* janela : QApplication::topLevelWidgets())
      if (auto* cam = qobject_cast<frmCam*>(janela); cam && cam->isVisible()) {
        acao(*cam);
        return;
      }
    quandoAberta(acao);
  });
}

}  // namespace

// The capture window and "&WebCam" over a scripted camera, on the fixture databases.
class WebCamTeste : public TesteComVavad {
 protected:
  // The factory lambda reads roteiro at the moment a camera is made. Tests that reset the script
  // with *roteiro = {} keep the same object, so the camera still sees the changes.
  void SetUp() override {
    TesteComVavad::SetUp();
    UsuarioAtual = {};
    roteiro = std::make_shared<RoteiroCamera>();
    // The previous factory is saved so that TearDown can put it back.
    anterior_ = frmCam::definirFabricaCamera(
        [this] { return std::make_unique<CameraRoteirizada>(roteiro); });
    executar(
        "INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES (9999011, 1, True)");
    // The doubled quote is SQL escaping: the stored code is ab'c12. The second product's code
    // contains a slash.
    executar(
        "INSERT INTO Tabela_Pro (Codigo, Descricao, Situacao, Categoria) "
        "VALUES ('ab''c12', 'Aço inox', True, 1)");
    executar(
        "INSERT INTO Tabela_Pro (Codigo, Descricao, Situacao, Categoria) "
        "VALUES ('A/B', 'Barra', True, 1)");
  }
  void TearDown() override {
    // The window is destroyed before the factory is restored, in case closing it still touches the
    // camera.
    janela.reset();
    frmCam::definirFabricaCamera(anterior_);
    UsuarioAtual = {};
    TesteComVavad::TearDown();
  }
  Principal& iniciar() {
    // Registers the photo folder in the vavad database so the program knows where to save photos.
    vavad("INSERT INTO tabela_caminho (diretorio) VALUES ('" +
          QDir::toNativeSeparators(caminho("Fotos")) + "')");
    janela = std::make_unique<Principal>();
    janela->Form_Load("LOGIN:USUARIO=1;SENHA=" + fabrica::senhaFuncionario(1));
    // Messages from loading are cleared, so each test sees only what its own actions produced.
    plataforma_->mensagens.clear();
    return *janela;
  }
  QStringList textos() const {
    QStringList t;
    for (const auto& m : plataforma_->mensagens) t << m.texto;
    return t;
  }
  // File names only, sorted by name, so the comparisons do not depend on directory order.
  QStringList fotos() const { return QDir(caminho("Fotos")).entryList(QDir::Files, QDir::Name); }

  std::shared_ptr<RoteiroCamera> roteiro;
  std::unique_ptr<Principal> janela;

 private:
  frmCam::FabricaCamera anterior_;
};

TEST_F(WebCamTeste, ComCameraPreviaEBotaoNoCanto) {
  // Two null frames before a real one: the constructor keeps capturing until a frame arrives,
  // which gives the three "capturar" calls expected below.
  roteiro->quadros = {QImage(), QImage(), quadro({160, 120})};
  roteiro->depois = quadro({160, 120}, Qt::red);
  frmCam cam;
  EXPECT_EQ(cam.windowTitle(), "Capturando Imagens da Web Cam");
  auto* imagem = cam.findChild<QLabel*>("Image1");
  auto* botao = cam.findChild<QPushButton*>("cmdCapturaImagem");
  auto* timer = cam.findChild<QTimer*>("Timer1");
  ASSERT_TRUE(imagem && botao && timer);
  EXPECT_EQ(botao->text(), "Capturar Imagem da Web Cam");
  EXPECT_EQ(roteiro->chamadas,
            (QStringList{"conectar", "capturar", "capturar", "capturar", "copiar"}))
      << "the first frame is awaited";
  EXPECT_FALSE(imagem->isHidden());
  EXPECT_FALSE(botao->isHidden());
  EXPECT_EQ(imagem->size(), QSize(160, 120));
  EXPECT_EQ(timer->interval(), 50);
  EXPECT_TRUE(timer->isActive());
  const double dpi = twips::dpiTela();
  // Offscreen the window has no frame: 160 px + 2 * 135 twips, 3 * 135 twips + the button.
  EXPECT_EQ(cam.size(), QSize(160 + 2 * twips::paraPixels(135, dpi),
                              120 + 3 * twips::paraPixels(135, dpi) + botao->height()));
  // bottomRight() is inclusive, hence the +1; adding one margin to each side must land exactly on
  // the window's size, which places the button in the bottom-right corner.
  EXPECT_EQ(botao->geometry().bottomRight() + QPoint(1, 1) +
                QPoint(twips::paraPixels(135, dpi), twips::paraPixels(135, dpi)),
            QPoint(cam.width(), cam.height()));

  cam.Timer1_Timer();
  EXPECT_EQ(imagem->pixmap().toImage().pixelColor(0, 0), QColor(Qt::red)) << "the preview";
  // A null frame from the timer leaves the last shown picture in place.
  roteiro->depois = QImage();
  cam.Timer1_Timer();
  EXPECT_EQ(imagem->pixmap().toImage().pixelColor(0, 0), QColor(Qt::red))
      << "a camera that stopped keeps the last frame shown";
  EXPECT_TRUE(textos().isEmpty());

  // With a null frame the click still sets FotoCapturada but stores no frame, and it shows the "no
  // image" message.
  FotoCapturada = false;
  cam.cmdCapturaImagem_Click();
  EXPECT_TRUE(FotoCapturada);
  EXPECT_TRUE(cam.quadroCapturado().isNull());
  EXPECT_EQ(textos(),
            QStringList{"A web cam não enviou a imagem. Nenhuma fotografia foi capturada."});
  roteiro->depois = quadro({160, 120}, Qt::blue);
  // A real frame is kept, the camera is disconnected, and the preview timer stops.
  cam.cmdCapturaImagem_Click();
  EXPECT_EQ(cam.quadroCapturado().pixelColor(0, 0), QColor(Qt::blue));
  EXPECT_EQ(roteiro->chamadas.last(), "desconectar");
  EXPECT_FALSE(timer->isActive());
}

// In each case the window never gets a first frame: the image and the button stay hidden, the
// timer is left at 100 ms and inactive, and the window keeps its 3825 × 2205 twip size.
TEST_F(WebCamTeste, SemQuadroAJanelaFicaVazia) {
  const struct {
    const char* caso;
    bool conecta;
    QString falharEm;
    QStringList mensagens;
    int capturas;
  } casos[] = {
      {"no camera", false, "", {}, 0},
      {"a camera that never sends a frame", true, "", {}, 301},
      {"a failing camera",
       true,
       "capturar",
       {"Ocorreu o erro 5 - Chamada de procedimento ou argumento inválido!\n"
        "(frmwebcam.Form_Load)"},
       1},
  };
  for (const auto& c : casos) {
    plataforma_->mensagens.clear();
    *roteiro = {};
    roteiro->conecta = c.conecta;
    roteiro->falharEm = c.falharEm;
    frmCam cam;
    // Waiting for a first frame ends after 3 s of the program's clock: 10 ms a round of events.
    EXPECT_EQ(roteiro->chamadas.count("capturar"), c.capturas) << c.caso;
    EXPECT_TRUE(cam.findChild<QLabel*>("Image1")->isHidden()) << c.caso;
    EXPECT_TRUE(cam.findChild<QPushButton*>("cmdCapturaImagem")->isHidden()) << c.caso;
    EXPECT_FALSE(cam.findChild<QTimer*>("Timer1")->isActive()) << c.caso;
    EXPECT_EQ(cam.findChild<QTimer*>("Timer1")->interval(), 100) << c.caso;
    EXPECT_EQ(cam.size(), twips::paraPixels(QSize(3825, 2205), twips::dpiTela())) << c.caso;
    EXPECT_EQ(textos(), c.mensagens) << c.caso;
  }
}

TEST_F(WebCamTeste, WebCamLigaOJpegSemDataWeb) {
  Principal& p = iniciar();
  QTabWidget* abas = p.findChild<QTabWidget*>("SSTab1");

  // Nothing chosen: the message of the kind, and no camera.
  abas->setCurrentIndex(4);
  p.btnWebCam_Click();
  EXPECT_EQ(textos(), QStringList{"Selecione um FORNECEDOR para escolher uma fotografia."});
  EXPECT_EQ(plataforma_->mensagens[0].icone, plataforma::Icone::Informacao);
  EXPECT_TRUE(roteiro->chamadas.isEmpty());

  // A product with an apostrophe: the JPEG in the photo folder, linked, no web date.
  abas->setCurrentIndex(1);
  // The code contains an apostrophe, so the saved file name and the database row are checked with
  // it intact.
  p.combo(0)->definirValor("ab'c12");
  plataforma_->mensagens.clear();
  enviados.clear();
  roteiro->depois = quadro({64, 48});
  quandoAberta([](frmCam& cam) { cam.cmdCapturaImagem_Click(); });
  p.btnWebCam_Click();
  EXPECT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
  // The file name is PRO_ plus the code in upper case plus .JPG; no UPDATE of Tabela_Pro is sent,
  // so no web date is written.
  EXPECT_EQ(fotos(), QStringList{"PRO_AB'C12.JPG"});
  EXPECT_EQ(lerVavad("SELECT arquivo FROM tabela_pro_fotos WHERE codigo = 'ab''c12'"),
            QVariant("PRO_AB'C12.JPG"));
  EXPECT_EQ(enviadosComecandoPor("UPDATE Tabela_Pro"), 0);
  EXPECT_FALSE(p.imagem(0)->pixmap().isNull()) << "the photo is shown";

  // Closed without a capture: nothing changes.
  quandoAberta([](frmCam& cam) { cam.close(); });
  roteiro->depois = quadro({64, 48}, Qt::red);
  p.btnWebCam_Click();
  // darkGreen has no red component; the threshold of 40 allows for JPEG loss and tells the first
  // photo apart from the red frame offered now.
  EXPECT_LT(QImage(caminho("Fotos/PRO_AB'C12.JPG")).pixelColor(5, 5).red(), 40)
      << "the photo is still the green one";
  EXPECT_EQ(fotos(), QStringList{"PRO_AB'C12.JPG"});

  // A code with a slash is refused before the camera opens.
  plataforma_->mensagens.clear();
  roteiro->chamadas.clear();
  // A code with a slash is refused before the camera is even connected, and no file is written.
  p.combo(0)->definirValor("A/B");
  plataforma_->mensagens.clear();
  p.btnWebCam_Click();
  EXPECT_EQ(textos(), QStringList{"O código \"A/B\" contém uma barra e não pode dar nome ao "
                                  "arquivo da fotografia."});
  EXPECT_TRUE(roteiro->chamadas.isEmpty());
  EXPECT_EQ(fotos(), QStringList{"PRO_AB'C12.JPG"});
}

// A failed copy reports cmdCapturaImagem_Click, keeps no frame, and leaves the camera connected. A
// failed disconnect reports Form_Unload after the frame has been kept. Both use the critical icon.
TEST_F(WebCamTeste, FalhasDaCapturaEDoFechamentoDizemOnde) {
  const struct {
    QString falharEm;
    QString mensagem;
    bool capturou;
  } casos[] = {
      {"copiar",
       "Ocorreu o erro 5 - Chamada de procedimento ou argumento inválido!\n"
       "(frmwebcam.cmdCapturaImagem_Click)",
       false},
      {"desconectar",
       "Ocorreu o erro 5 - Chamada de procedimento ou argumento inválido!\n"
       "(frmwebcam.Form_Unload)",
       true},
  };
  for (const auto& c : casos) {
    plataforma_->mensagens.clear();
    *roteiro = {};
    roteiro->depois = quadro({32, 24});
    frmCam cam;
    ASSERT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
    // The failure is set only after construction, so connecting and the first frame succeed.
    roteiro->falharEm = c.falharEm;
    cam.cmdCapturaImagem_Click();
    EXPECT_EQ(textos(), QStringList{c.mensagem}) << c.falharEm.toStdString();
    EXPECT_EQ(plataforma_->mensagens[0].icone, plataforma::Icone::Critico);
    EXPECT_EQ(!cam.quadroCapturado().isNull(), c.capturou) << c.falharEm.toStdString();
    EXPECT_EQ(roteiro->chamadas.count("desconectar"), c.capturou ? 1 : 0)
        << "a failed capture keeps the window and its camera";
  }
}
