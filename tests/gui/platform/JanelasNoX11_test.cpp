#include "gui/access/frm_Cust_Permissoes.h"
#include "gui/access/frm_Cust_Senha.h"
#include "gui/platform/PlataformaQt.h"
#include "tests/support/BaseZenfaDeTeste.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The program's windows from the bottom to the top, as the window manager stacks them.
QList<WId> pilha() {
  QProcess xprop;
  xprop.start("xprop", {"-root", "-notype", "_NET_CLIENT_LIST_STACKING"});
  if (!xprop.waitForFinished(5000)) return {};
  QList<WId> janelas;
  const QString saida = QString::fromLatin1(xprop.readAllStandardOutput());
  static const QRegularExpression hexa("0x[0-9a-fA-F]+");
  for (const auto& achado : hexa.globalMatch(saida))
    janelas << WId(achado.captured().toULongLong(nullptr, 16));
  return janelas;
}

bool empilhada(QWidget* janela) {
  return janela && janela->isVisible() && janela->windowHandle() &&
         janela->windowHandle()->isExposed() && pilha().contains(janela->winId());
}

QMessageBox* caixaComTexto(const QString& texto) {
  for (QWidget* janela : QApplication::topLevelWidgets())
    if (auto* caixa = qobject_cast<QMessageBox*>(janela); caixa && caixa->text() == texto)
      return empilhada(caixa) ? caixa : nullptr;
  return nullptr;
}

// A screenshot of the whole display into the folder VAVAD_CAPTURAS, when it is set.
void capturar(const QString& nome) {
  const QString pasta = qEnvironmentVariable("VAVAD_CAPTURAS");
  if (!pasta.isEmpty()) QProcess::execute("import", {"-window", "root", pasta + "/" + nome});
}

// Steps run by a timer while modal windows run their own event loops. A step starts when
// its window is on the display; a script that stalls closes every dialog and fails.
class Roteiro {
 public:
  struct Passo {
    std::function<QWidget*()> janela;
    std::function<void(QWidget*)> agir;
  };

  explicit Roteiro(std::vector<Passo> passos) : passos_(std::move(passos)) {
    QObject::connect(&relogio_, &QTimer::timeout, [this] { avancar(); });
    relogio_.start(50);
    guarda_.setSingleShot(true);
    QObject::connect(&guarda_, &QTimer::timeout, [this] { desistir(); });
    guarda_.start(60000);
  }

  bool concluido() const { return proximo_ == passos_.size() && !desistiu_; }
  std::size_t passosFeitos() const { return proximo_; }

 private:
  void avancar() {
    if (proximo_ >= passos_.size() || desistiu_) return;
    QWidget* janela = passos_[proximo_].janela();
    if (!janela) return;
    // Acted on outside this timer's call: a modal window the action opens runs its own loop,
    // and Qt does not fire a timer again while its call is still running.
    const std::size_t atual = proximo_++;
    QTimer::singleShot(0, janela, [this, atual, janela] { passos_[atual].agir(janela); });
  }

  void desistir() {
    desistiu_ = true;
    for (QWidget* janela : QApplication::topLevelWidgets())
      if (auto* dialogo = qobject_cast<QDialog*>(janela); dialogo && dialogo->isVisible())
        dialogo->done(QDialog::Rejected);
  }

  std::vector<Passo> passos_;
  std::size_t proximo_ = 0;
  bool desistiu_ = false;
  QTimer relogio_;
  QTimer guarda_;
};

struct Foto {
  QList<WId> pilha;
  WId caixa = 0;
  WId dona = 0;
};

class JanelasNoX11 : public TesteComBaseZenfa {
 protected:
  void SetUp() override {
    TesteComBaseZenfa::SetUp();
    login_ = std::make_unique<frm_Cust_Senha>(QString());
    login_->Form_Load();
    roteirizada_ = plataforma::instalar(std::make_unique<plataforma::PlataformaQt>());
    login_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(login_.get()));
  }
  void TearDown() override {
    login_.reset();
    plataforma::instalar(std::move(roteirizada_));
    TesteComBaseZenfa::TearDown();
  }

  static Foto fotografar(QWidget* caixa, QWidget* dona) {
    return {pilha(), caixa->winId(), dona->winId()};
  }

  std::unique_ptr<frm_Cust_Senha> login_;
  std::unique_ptr<plataforma::Plataforma> roteirizada_;
};

const QString Pergunta = "As permissões foram alteradas. Deseja gravá-las?";
const QString NaoConfere = "Senha Mestre não confere!";

TEST_F(JanelasNoX11, MensagensDasPermissoesFicamSobreAsJanelasSempreNaFrente) {
  frm_Cust_Permissoes* permissoes = nullptr;
  std::optional<Foto> naPergunta, naSenha;
  const auto janelaPermissoes = [&]() -> QWidget* {
    permissoes = qobject_cast<frm_Cust_Permissoes*>(QApplication::activeModalWidget());
    return permissoes && empilhada(permissoes) &&
                   !QApplication::activeModalWidget()->inherits("QMessageBox")
               ? permissoes
               : nullptr;
  };
  const auto clicar = [](QWidget* janela, QMessageBox::StandardButton botao) {
    static_cast<QMessageBox*>(janela)->button(botao)->click();
  };
  Roteiro roteiro({
      // A change, then closing the window: the question; "Sim" with no master password.
      {janelaPermissoes,
       [&](QWidget*) {
         QTreeWidgetItem* no = permissoes->TreeView1->topLevelItem(0);
         no->setCheckState(0, no->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
         permissoes->close();
       }},
      {[&] { return caixaComTexto(Pergunta); },
       [&](QWidget* caixa) {
         naPergunta = fotografar(caixa, permissoes);
         clicar(caixa, QMessageBox::Yes);
       }},
      {[&] { return caixaComTexto(NaoConfere); },
       [&](QWidget* caixa) {
         naSenha = fotografar(caixa, permissoes);
         capturar("senha_mestre.png");
         clicar(caixa, QMessageBox::Ok);
       }},
      // The window stayed with its change: closing it without saving.
      {janelaPermissoes, [&](QWidget*) { permissoes->close(); }},
      {[&] { return caixaComTexto(Pergunta); },
       [&](QWidget* caixa) { clicar(caixa, QMessageBox::No); }},
  });
  login_->botao_Permissoes_Click();

  ASSERT_TRUE(roteiro.concluido()) << "parou no passo " << roteiro.passosFeitos();
  // The permissions window is gone by now: only what was recorded while it was shown.
  ASSERT_TRUE(naPergunta && naSenha);
  const WId idLogin = login_->winId();
  for (const Foto& foto : {*naPergunta, *naSenha}) {
    const qsizetype caixa = foto.pilha.indexOf(foto.caixa);
    ASSERT_GE(caixa, 0);
    EXPECT_GT(caixa, foto.pilha.indexOf(idLogin));
    // The permissions window is a window of its own, below the message.
    ASSERT_GE(foto.pilha.indexOf(foto.dona), 0);
    EXPECT_LT(foto.pilha.indexOf(foto.dona), caixa);
  }
}

TEST_F(JanelasNoX11, DialogoDeFotosEmPortuguesSobreOLogin) {
  plataforma::carregarTraducaoQt(*QCoreApplication::instance());
  std::optional<Foto> foto;
  QString tipoMostrado;
  Roteiro roteiro({
      {[] {
         for (QWidget* janela : QApplication::topLevelWidgets())
           if (qobject_cast<QFileDialog*>(janela) && empilhada(janela)) return janela;
         return static_cast<QWidget*>(nullptr);
       },
       [&](QWidget* dialogo) {
         foto = fotografar(dialogo, login_.get());
         tipoMostrado = dialogo->findChild<QComboBox*>("fileTypeCombo")->currentText();
         capturar("dialogo_fotos.png");
         static_cast<QFileDialog*>(dialogo)->reject();
       }},
  });
  const auto escolhido = plataforma::atual().mostrarDialogo(
      {plataforma::TipoDialogo::Abrir,
       {},
       pasta_.path(),
       "Imagens (*.jpg;*.bmp;*.gif;*.pcx)|*.jpg;*.bmp;*.gif;*.pcx|Todos Arquivos (*.*)|*.*",
       {}});

  ASSERT_TRUE(roteiro.concluido());
  ASSERT_TRUE(foto);
  EXPECT_EQ(escolhido, std::nullopt);
  EXPECT_GT(foto->pilha.indexOf(foto->caixa), foto->pilha.indexOf(login_->winId()));
  EXPECT_EQ(tipoMostrado, "Imagens (*.jpg;*.bmp;*.gif;*.pcx)");
}

}  // namespace
