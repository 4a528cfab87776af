/*
 * Builds the main window's controls, places them, and switches what is shown when the tab changes.
 * The constructor creates the tab pages, the five frames holding the four kinds' lists, photos and
 * borders, and the button column. It then fixes the window size, places everything from the design
 * geometry in twips, centres the window and sets up tab 0. On each show, or return from minimized,
 * aplicarLayout places everything again from the real size and the tab page's margins, and records
 * the photo box.
 */
#include "gui/main/Principal.h"

#include "core/look/LayoutPrincipal.h"
#include "core/platform/Twips.h"
#include "gui/controls/ComboDuasColunas.h"
#include "gui/look/MenuTemas.h"
#include "gui/main/AbasPrincipal.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QWindowStateChangeEvent>

namespace {

// Draws at `escala` device pixels per logical pixel so the logo stays sharp on dense screens: a
// rounded square with two concentric circles, then two words in two colours to its right.
QPixmap desenharLogo(QSize tamanho, qreal escala) {
  QPixmap logo(tamanho * escala);
  logo.setDevicePixelRatio(escala);
  logo.fill(Qt::transparent);
  QPainter p(&logo);
  p.setRenderHint(QPainter::Antialiasing);
  // The square leaves 3 pixels above and below it; with a height of 40 it is 34 wide, drawn from
  // (1,3).
  const int lado = tamanho.height() - 6;
  const QRectF camera(1, 3, lado, lado);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1f, 0x4e, 0x8c));
  p.drawRoundedRect(camera, 5, 5);
  p.setBrush(Qt::white);
  p.drawEllipse(camera.center(), lado * 0.3, lado * 0.3);
  p.setBrush(QColor(0xf0, 0x8a, 0x1c));
  p.drawEllipse(camera.center(), lado * 0.16, lado * 0.16);

  const QRectF texto(camera.right() + 5, 0, tamanho.width() - camera.right() - 5, tamanho.height());
  const QString zenfa = QStringLiteral("Zenfa ");
  QFont fonte = p.font();
  fonte.setBold(true);
  // The largest letters that fit, whatever font the desktop has.
  for (int altura = tamanho.height() / 2; altura > 6; --altura) {
    fonte.setPixelSize(altura);
    if (QFontMetricsF(fonte).horizontalAdvance(zenfa + QStringLiteral("Vavad")) <= texto.width())
      break;
  }
  p.setFont(fonte);
  p.setPen(QColor(0x1f, 0x4e, 0x8c));
  p.drawText(texto, Qt::AlignLeft | Qt::AlignVCenter, zenfa);
  p.setPen(QColor(0xf0, 0x8a, 0x1c));
  // The second word starts where the first one's advance ends, trailing space included, so the two
  // read as one line.
  p.drawText(texto.adjusted(QFontMetricsF(fonte).horizontalAdvance(zenfa), 0, 0, 0),
             Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vavad"));
  return logo;
}

// Names like indexed control arrays: ("Frame", 2) gives "Frame(2)".
QString nomeElemento(const char* nome, int indice) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(nome)).arg(indice);
}

}  // namespace

Principal::Principal(QWidget* pai)
    : QWidget(pai, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("Principal"));
  setWindowTitle(tituloPrincipal());
  QPalette branca = palette();
  branca.setColor(QPalette::Window, Qt::white);
  setPalette(branca);
  setAutoFillBackground(true);

  SSTab1_ = new AbasPrincipal(this);
  SSTab1_->setObjectName(QStringLiteral("SSTab1"));
  const char* abas[] = {"&Origem das fotos", "&Produtos", "&Clientes", "&Funcionários",
                        "F&ornecedores"};
  // Each page is an empty widget that the tab control owns. Only page 0 gets controls; the other
  // tabs show the frames laid over the page area.
  for (int i = 0; i < 5; ++i) {
    auto* pagina = new QWidget;
    pagina->setObjectName(nomeElemento("TabControlPage", i));
    SSTab1_->addTab(pagina, QString::fromUtf8(abas[i]));
  }
  TabControlPage0_ = SSTab1_->widget(0);
  criarPagina0(TabControlPage0_);
  // The frames and buttons are children of the window, not of a page, and must exist before
  // posicionar places them.
  criarQuadros();
  criarBotoes();

  Picture2_ = new QLabel(this);
  Picture2_->setObjectName(QStringLiteral("Picture2"));
  // The logo box offers the themes.
  Picture2_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Picture2_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& ponto) { menu_temas::pMostrarMenuTemas(*Picture2_, ponto); });
  PictureSalvar_ = new QLabel(this);
  PictureSalvar_->setObjectName(QStringLiteral("PictureSalvar"));
  PictureSalvar_->hide();

  const double dpi = twips::dpiTela();
  // The design size in twips is converted at the screen's dpi. posicionar needs every control
  // created above, and Picture2_ must be placed before the logo is drawn at its size.
  setFixedSize(twips::paraPixels(TamanhoProjetoPrincipal, dpi));
  posicionar(geometriaProjetoPrincipal(), dpi);
  Picture2_->setPixmap(desenharLogo(Picture2_->size(), devicePixelRatioF()));
  // The window is centred in the screen's available area; with no screen its position is left
  // alone.
  if (const QScreen* tela = screen())
    setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), tela->availableGeometry()));

  SSTab1_->setCurrentIndex(0);
  // The change signal is connected only after this call, so the first frame and button setup is
  // made directly.
  SSTab1_SelectedChanged(0);
  connect(SSTab1_, &QTabWidget::currentChanged, this, &Principal::SSTab1_SelectedChanged);
  ligarEventos();
}

void Principal::criarPagina0(QWidget* pagina) {
  Label1_0_ = new QLabel(QStringLiteral("Caminho:"), pagina);
  Label1_0_->setObjectName(QStringLiteral("Label1(0)"));
  txArquivo_ = new QLineEdit(pagina);
  txArquivo_->setObjectName(QStringLiteral("txArquivo"));
  txArquivo_->setEnabled(false);
  txArquivo_->setMaxLength(100);
  imgAbrir_ = new QLabel(pagina);
  imgAbrir_->setObjectName(QStringLiteral("imgAbrir"));
  imgAbrir_->setPixmap(style()->standardIcon(QStyle::SP_DirIcon).pixmap(16));
  imgAbrir_->setAlignment(Qt::AlignCenter);
  imgAbrir_->setCursor(Qt::PointingHandCursor);
  Command6_ = new QPushButton(QStringLiteral("&Gravar"), pagina);
  Command6_->setObjectName(QStringLiteral("Command6"));
}

void Principal::criarQuadros() {
  for (int i = 0; i < 5; ++i) {
    Frame_[i] = new QFrame(this);
    Frame_[i]->setObjectName(nomeElemento("Frame", i));
    Frame_[i]->setFrameShape(QFrame::NoFrame);
  }
  // Frame 0 belongs to tab 0, which shows its own page instead, so it starts hidden.
  Frame_[0]->hide();

  TxCodigo_ = new QLineEdit(Frame_[1]);
  TxCodigo_->setObjectName(QStringLiteral("TxCodigo"));
  TxCodigo_->setMaxLength(40);
  ComboPro_ = new ComboDuasColunas(Frame_[1]);
  ComboCli_ = new ComboDuasColunas(Frame_[2]);
  ComboFunc_ = new ComboDuasColunas(Frame_[3]);
  ComboForn_ = new ComboDuasColunas(Frame_[4]);
  ComboPro_->setObjectName(QStringLiteral("ComboPro"));
  ComboCli_->setObjectName(QStringLiteral("ComboCli"));
  ComboFunc_->setObjectName(QStringLiteral("ComboFunc"));
  ComboForn_->setObjectName(QStringLiteral("ComboForn"));

  // Photo label k lives in frame k+1, because a kind's index is its tab index minus one.
  for (int k = 0; k < 4; ++k) {
    Imagem_[k] = new QLabel(Frame_[k + 1]);
    Imagem_[k]->setObjectName(nomeElemento("Imagem", k));
    Imagem_[k]->setScaledContents(true);
    // Only a border drawn over the photo area: clicks belong to the photo beneath.
    Borda_[k] = new QLabel(Frame_[k + 1]);
    Borda_[k]->setObjectName(nomeElemento("Borda", k));
    Borda_[k]->setFrameStyle(QFrame::Box | QFrame::Plain);
    Borda_[k]->setAttribute(Qt::WA_TransparentForMouseEvents);
    Borda_[k]->hide();
  }
}

void Principal::criarBotoes() {
  Picture1_ = new QGroupBox(this);
  Picture1_->setObjectName(QStringLiteral("Picture1"));
  auto botao = [this](const char* nome, const QString& legenda) {
    auto* b = new QPushButton(legenda, this);
    b->setObjectName(QLatin1String(nome));
    return b;
  };
  botSincronizar_ = botao("botSincronizar", QStringLiteral("&Sincronizar"));
  botLimpar_ = botao("botLimpar", QStringLiteral("&Limpar"));
  btnWebCam_ = botao("btnWebCam", QStringLiteral("&WebCam"));
  Command1_ = botao("Command1", QStringLiteral("C&arregar Foto"));
  Command2_ = botao("Command2", QStringLiteral("&Retirar Foto"));
  Command5_ = botao("Command5", QStringLiteral("Fo&to Original"));
  botSemRegistros_ = botao("botSemRegistros", QStringLiteral("S&em Registros"));
}

// Sets each control from a rectangle in twips. The four photo labels and borders share one
// rectangle, as do the five frames, since only one frame shows at a time.
void Principal::posicionar(const GeometriaPrincipal& g, double dpi) {
  auto colocar = [dpi](QWidget* controle, const QRect& r) {
    controle->setGeometry(twips::paraPixels(r, dpi));
  };
  colocar(SSTab1_, g.SSTab1);
  colocar(Picture2_, g.Picture2);
  colocar(Label1_0_, g.Label1_0);
  colocar(txArquivo_, g.txArquivo);
  colocar(imgAbrir_, g.imgAbrir);
  colocar(Command6_, g.Command6);
  colocar(TxCodigo_, g.TxCodigo);
  colocar(ComboPro_, g.ComboPro);
  colocar(ComboCli_, g.ComboCli);
  colocar(ComboFunc_, g.ComboFunc);
  colocar(ComboForn_, g.ComboForn);
  for (int k = 0; k < 4; ++k) {
    colocar(Imagem_[k], g.Imagem);
    colocar(Borda_[k], g.Imagem);
  }
  for (QFrame* quadro : Frame_) colocar(quadro, g.Frame);
  colocar(Picture1_, g.Picture1);
  colocar(botSincronizar_, g.botSincronizar);
  colocar(botLimpar_, g.botLimpar);
  colocar(btnWebCam_, g.btnWebCam);
  colocar(Command1_, g.Command1);
  colocar(Command2_, g.Command2);
  colocar(Command5_, g.Command5);
  colocar(botSemRegistros_, g.botSemRegistros);
}

// The window size and the tab page margins are converted to twips, so the layout code works in
// twips alone. The photo box it returns is kept for caixaFoto().
void Principal::aplicarLayout() {
  const double dpi = twips::dpiTela();
  const LayoutPrincipal layout =
      calcularLayoutPrincipal(twips::paraTwips(size(), dpi), geometriaProjetoPrincipal(),
                              twips::paraTwips(SSTab1_->margensPagina(), dpi));
  posicionar(layout.controles, dpi);
  for (QLabel* borda : Borda_) borda->show();
  caixaFoto_ = layout.caixaFoto;
}

void Principal::SSTab1_SelectedChanged(int indice) {
  // The tab count is five, matching the five frames; only the chosen frame is shown and raised.
  for (int i = 0; i < SSTab1_->count(); ++i) {
    if (i == indice) {
      Frame_[i]->show();
      Frame_[i]->raise();
    } else {
      Frame_[i]->hide();
    }
  }
  Frame_[0]->hide();  // tab 0 shows its own page

  // Focus moves to the button panel so it does not stay in a control of a frame just hidden.
  Picture1_->setFocus();
  // The buttons are raised after the frame so they stay above it.
  for (QPushButton* botao :
       {Command1_, Command2_, Command5_, botSemRegistros_, btnWebCam_, botSincronizar_, botLimpar_})
    botao->raise();

  // The record buttons show on tabs 1 to 4; the synchronise and clear buttons show only on tab 1,
  // products.
  const bool registro = indice > 0;
  for (QWidget* controle : std::initializer_list<QWidget*>{Command1_, Command2_, Command5_,
                                                           Picture1_, btnWebCam_, botSemRegistros_})
    controle->setVisible(registro);
  const bool produtos = indice == 1;
  botSincronizar_->setVisible(produtos);
  botLimpar_->setVisible(produtos);
}

void Principal::showEvent(QShowEvent* evento) {
  QWidget::showEvent(evento);
  aplicarLayout();
}

void Principal::changeEvent(QEvent* evento) {
  QWidget::changeEvent(evento);
  if (evento->type() != QEvent::WindowStateChange) return;
  const auto* mudanca = static_cast<QWindowStateChangeEvent*>(evento);
  // Only a return from minimized lays the window out again.
  if ((mudanca->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized))
    aplicarLayout();
}
