/*
 * The login dialog of this customization, where an employee entitled to the module identifies
 * himself by name and password or by fingerprint. pLoginCustomizacao builds it, runs Form_Load to
 * fill the employee list and start the reader, then runs it modally. The first showing schedules
 * Form_Activate, which can log in at once from the command line. Every route to a login (the OK
 * button, Enter, the command line, the reader) ends in the password or fingerprint check, then the
 * module permission check, then concluirLogin, which fills UsuarioAtual and sets sucesso_. Cancel,
 * Esc or any other close without sucesso_ ends the program.
 */
#include "gui/access/frm_Cust_Senha.h"

#include "core/access/mod_Biometria.h"
#include "core/access/mod_Cust_Modulo.h"
#include "core/config/ClassINI.h"
#include "core/db/BasesDoPrograma.h"
#include "core/errors/mod_TratamentoErro.h"
#include "core/look/mod_Formulario_Menu.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/Plataforma.h"
#include "core/platform/Twips.h"
#include "gui/access/frm_Cust_Permissoes.h"
#include "gui/access/mod_Cust_Modulo_Controles.h"
#include "gui/controls/ComboDuasColunas.h"
#include "gui/controls/Controles.h"
#include "gui/look/Aparencia.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace {

using controles::emPixels;
using controles::novo;

constexpr int LarguraTwips = 5670;
constexpr int AlturaTwips = 3390;
const QString TextoEscolha = "Escolha o usuário e digite a senha para acessar a customização.";

// White text on a transparent background, so it stands on the dark gradient that paintEvent draws.
QLabel* rotulo(QWidget* janela, const char* nome, const QString& texto, const QRect& area) {
  auto* r = novo<QLabel>(janela, nome, area);
  r->setText(texto);
  r->setStyleSheet("color: white; background: transparent;");
  return r;
}

QPushButton* botao(QWidget* janela, const char* nome, const QString& legenda, const QRect& area) {
  auto* b = novo<QPushButton>(janela, nome, area);
  b->setText(legenda);
  // Enter belongs to the combo and the password box, never to a default button.
  b->setAutoDefault(false);
  b->setDefault(false);
  return b;
}

// The name of the employee a fingerprint identified.
QString nomeDoFuncionario(std::int32_t codigo) {
  // The query's failures are left to the caller; no row, or no recordset, gives an empty name.
  auto rs = baseZenfa().CONSULTA_Carregar(
      "SELECT NOME FROM TABELA_FUN WHERE CODIGO = " + QString::number(codigo), camada::SoLeitura,
      camada::ChamadorTrataErro, camada::TempoLimite);
  if (!rs || rs->Eof()) return {};
  const QString nome = rs->valor(0).toString();
  rs->Close();
  return nome;
}

}  // namespace

// Frameless, so the only frame is the one paintEvent draws, and kept above other windows.
frm_Cust_Senha::frm_Cust_Senha(const QString& vLinhaComando, QWidget* pai)
    : QDialog(pai, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      linhaComando_(vLinhaComando) {
  setObjectName("frm_Cust_Senha");
  setFixedSize(twips::paraPixels(QSize(LarguraTwips, AlturaTwips), twips::dpiTela()));
  LbCaption = rotulo(this, "LbCaption", {}, emPixels(0, 120, LarguraTwips, 360));
  LbCaption->setAlignment(Qt::AlignCenter);
  QFont titulo = LbCaption->font();
  titulo.setBold(true);
  titulo.setPointSizeF(titulo.pointSizeF() * 1.3);
  LbCaption->setFont(titulo);
  Label1[0] = rotulo(this, "Label1_0", TextoEscolha, emPixels(360, 600, 4950, 480));
  Label1[0]->setWordWrap(true);
  Label1[1] = rotulo(this, "Label1_1", "Usuário", emPixels(360, 1215, 1000, 255));
  Label1[2] = rotulo(this, "Label1_2", "Senha", emPixels(360, 1815, 1000, 255));
  CBFuncionario = novo<ComboDuasColunas>(this, "CBFuncionario", emPixels(1380, 1170, 3930, 330));
  TXSenha = novo<QLineEdit>(this, "TXSenha", emPixels(1380, 1770, 2100, 330));
  TXSenha->setMaxLength(10);
  TXSenha->setEchoMode(QLineEdit::Password);
  TXSenha->setStyleSheet("background: black; color: white;");
  Botao_Ok = botao(this, "Botao_Ok", "&Ok", emPixels(360, 2580, 1500, 420));
  Botao_cancela = botao(this, "Botao_cancela", "&Cancelar", emPixels(2085, 2580, 1500, 420));
  botao_Permissoes =
      botao(this, "botao_Permissoes", "&Permissões", emPixels(3810, 2580, 1500, 420));
  lblLeitor = rotulo(this, "lblLeitor", "Pressione F2 para leitor biométrico",
                     emPixels(360, 2220, 3600, 255));
  lblLeitor->hide();
  // Kept hidden: txtHistorico holds the reader's history text, and picDigital only lends its
  // window handle to the capture.
  txtHistorico = novo<QPlainTextEdit>(this, "txtHistorico", emPixels(0, 0, 100, 100));
  txtHistorico->hide();
  picDigital = novo<QLabel>(this, "picDigital", emPixels(0, 0, 100, 100));
  picDigital->hide();
  imgInformacao = novo<QLabel>(this, "imgInformacao", emPixels(4230, 1680, 600, 600));
  imgInformacao->setScaledContents(true);
  imgInformacao->hide();
  // Pictures of the fingerprint states, by index: 0 while waiting for the finger, 1 for a failed
  // reading, 2 for an identified finger.
  const QStyle::StandardPixmap figuras[] = {QStyle::SP_MessageBoxInformation,
                                            QStyle::SP_MessageBoxCritical,
                                            QStyle::SP_DialogApplyButton};
  for (std::size_t i = 0; i < imgDedo.size(); ++i)
    imgDedo[i] = style()->standardIcon(figuras[i]).pixmap(imgInformacao->size());

  for (QWidget* controle : {static_cast<QWidget*>(CBFuncionario), static_cast<QWidget*>(TXSenha)})
    controle->installEventFilter(this);
  connect(Botao_Ok, &QPushButton::clicked, this, &frm_Cust_Senha::Botao_Ok_Click);
  connect(Botao_cancela, &QPushButton::clicked, this, &frm_Cust_Senha::Botao_cancela_Click);
  connect(botao_Permissoes, &QPushButton::clicked, this, &frm_Cust_Senha::botao_Permissoes_Click);
  connect(TXSenha, &QLineEdit::textChanged, this, [this] { atualizarOk(); });
  // Errors of the change go to the program's error handling instead of out of the signal.
  connect(CBFuncionario, &QComboBox::currentIndexChanged, this, [this] {
    mod_TratamentoErro::tratado("frm_Cust_Senha.CBFuncionario_Change",
                                [this] { CBFuncionario_Change(); });
  });
  atualizarOk();
}

frm_Cust_Senha::~frm_Cust_Senha() {
  // The reader's callbacks capture this window; clearing them keeps the reader from calling into a
  // destroyed dialog.
  if (LeitorBiometrico* leitor = mod_Biometria::Leitor.get()) {
    leitor->aoCapturar = nullptr;
    leitor->aoRegistrar = nullptr;
  }
}

void frm_Cust_Senha::Form_Load() {
  LbCaption->setText(plataforma::atual().nomeExecutavel());
  TXSenha->clear();
  const QString verdadeiro = baseZenfa().Con_Boolean(true);
  // Administrative and manager employees, shown by name with their code, and no extra first line.
  mod_Cust_Modulo::pCarregarLista(
      *CBFuncionario,
      "TABELA_FUN WHERE (ADMINISTRATIVO = " + verdadeiro + " OR GERENTE = " + verdadeiro + ")",
      "Nome", "Codigo", "Funcionários", {});
  // The proposed user is the session's user, or else the one stored under Operação/Usuario in the
  // ini file; -1 and 0 both mean none.
  std::int32_t usuario = UsuarioAtual.Codigo;
  if (usuario == -1 || usuario == 0)
    usuario = ClassINI().GetLong("Operação", "Usuario", -1, 11, "Zenfa.ini");
  // With no user to propose, the first employee is chosen, so OK can be enabled as soon as a
  // password is typed.
  if (usuario != -1 && usuario != 0)
    CBFuncionario->definirValor(usuario);
  else if (CBFuncionario->count() > 0)
    CBFuncionario->setCurrentIndex(0);

  // Only a base with fingerprint records starts the reader; otherwise LeitorPronto stays false and
  // F2 does nothing.
  if (baseZenfa().Existe_Tabela("TABELA_DIGITALFUN")) {
    mod_Biometria::ModoFuncionario = true;
    LeitorPronto = mod_Biometria::fIniciarLeitor(historico_, mod_Biometria::SemMostrarErros,
                                                 mod_Biometria::SemRegistrar);
    mostrarHistorico();
    if (LeitorBiometrico* leitor = mod_Biometria::Leitor.get()) {
      // aoRegistrar judges each reading with the quality that the last capture stored here.
      leitor->aoCapturar = [this](int qualidade) { qualidade_ = qualidade; };
      leitor->aoRegistrar = [this](int evento) {
        const auto avaliacao = mod_Biometria::fAvaliarLeitura(historico_, qualidade_, evento);
        // CapturaBoa and MensagemDada are what pLerDigital reads once the capture returns.
        CapturaBoa = avaliacao.boa;
        if (avaliacao.mensagemDada) MensagemDada = true;
        mostrarHistorico();
      };
    }
  }
  lblLeitor->setVisible(LeitorPronto);
}

void frm_Cust_Senha::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // Centred on the screen's available area each time it is shown.
  if (const QScreen* tela = screen()) move(tela->availableGeometry().center() - rect().center());
  if (ativado_) return;
  ativado_ = true;
  // Activation runs once the window is on screen, as the command line may close it.
  QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frm_Cust_Senha::Form_Activate() {
  mod_TratamentoErro::tratado("frm_Cust_Senha.Form_Activate", [this] {
    // A fingerprint login asked for on the command line comes first; when it succeeds, the
    // password login below is skipped.
    if (linhaComando_.contains("BIOMETRIA", Qt::CaseInsensitive)) pLerDigital();
    const QString usuario = "LOGIN:USUARIO=";
    const QString senha = ";SENHA=";
    // For example, "LOGIN:USUARIO=12;SENHA=abc " gives the code "12" (the text between the two
    // markers) and the password "abc" (the rest, trimmed).
    const qsizetype inicio = linhaComando_.indexOf(usuario);
    // The password marker is looked for only after the user marker; without both markers, meio is
    // -1 and nothing is tried.
    const qsizetype meio = inicio < 0 ? -1 : linhaComando_.indexOf(senha, inicio + usuario.size());
    if (!sucesso_ && meio >= 0) {
      const qsizetype codigo = inicio + usuario.size();
      CBFuncionario->definirValor(linhaComando_.mid(codigo, meio - codigo));
      TXSenha->setText(linhaComando_.mid(meio + senha.size()).trimmed());
      // The same checks as the OK button: a wrong password or a missing right shows its message
      // and leaves the dialog open.
      Botao_Ok_Click();
      if (sucesso_) return;
    }
    mod_Cust_Modulo::DarFoco(CBFuncionario);
  });
}

void frm_Cust_Senha::CBFuncionario_Change() {
  const QVariant codigo = CBFuncionario->valor();
  if (!codigo.isNull()) {
    // The chosen employee's theme; the form is restyled only when it differs from the one applied.
    const std::int32_t tema =
        mod_Formulario_Menu::fTemaUsuario(codigo.toString(), mod_Formulario_Menu::ComTemaPadrao);
    if (tema != UsuarioAtual.Tema) {
      UsuarioAtual.Tema = tema;
      aparencia().pAplicarTema(UsuarioAtual.Tema);
      aparencia().pFormatarFormulario(*this, /*vManterFundoEFonte=*/false, /*vManterGrades=*/false,
                                      /*vSemMoldura=*/false, /*vManterTamanhos=*/false);
    }
  }
  atualizarOk();
}

void frm_Cust_Senha::atualizarOk() {
  // OK needs both a chosen employee and a non-empty password.
  Botao_Ok->setEnabled(!TXSenha->text().isEmpty() && CBFuncionario->currentIndex() >= 0);
}

void frm_Cust_Senha::Botao_Ok_Click() {
  mod_TratamentoErro::tratado("frm_Cust_Senha.Botao_Ok_Click", [this] {
    const QVariant codigo = CBFuncionario->valor();
    if (codigo.isNull() || codigo.toString().isEmpty()) {
      plataforma::mensagem("Selecione o Funcionário!", plataforma::Icone::Exclamacao);
      mod_Cust_Modulo::DarFoco(CBFuncionario);
      return;
    }
    if (TXSenha->text().isEmpty()) {
      plataforma::mensagem("Informe a Senha!", plataforma::Icone::Exclamacao);
      mod_Cust_Modulo::DarFoco(TXSenha);
      return;
    }
    QString senha = TXSenha->text();
    // The typed password is checked against the chosen employee; the result carries the code and
    // the name to log in with.
    const Resultado_Senha resultado = mod_Cust_Modulo::fVerificarSenha(codigo.toInt(), senha);
    if (!resultado.Encontrado) {
      plataforma::mensagem("Senha Inválida", plataforma::Icone::Critico);
      TXSenha->clear();
      mod_Cust_Modulo::DarFoco(TXSenha);
      return;
    }
    // A right password without the right to this module leaves the user on the dialog.
    if (!mod_Cust_Modulo::fPermissao(CodigoModulo, resultado.Codigo, mod_Cust_Modulo::LerPermissao,
                                     false)) {
      plataforma::mensagem("Você não tem permissão para acessar esta customização.",
                           plataforma::Icone::Critico);
      mod_Cust_Modulo::DarFoco(CBFuncionario);
      return;
    }
    concluirLogin(resultado.Codigo, resultado.Nome);
  });
}

void frm_Cust_Senha::concluirLogin(std::int32_t codigo, const QString& nome) {
  // UsuarioAtual and sucesso_ are set before accept, so whoever ran the dialog sees the login when
  // exec returns.
  UsuarioAtual.Codigo = codigo;
  UsuarioAtual.Nome = nome;
  sucesso_ = true;
  accept();
}

void frm_Cust_Senha::Botao_cancela_Click() {
  sucesso_ = false;
  // Cancelling ends the program instead of returning to the caller.
  plataforma::encerrarPrograma();
}

void frm_Cust_Senha::botao_Permissoes_Click() {
  mod_TratamentoErro::tratado("frm_Cust_Senha.botao_Permissoes_Click", [this] {
    frm_Cust_Permissoes permissoes(this);
    permissoes.exec();
  });
}

void frm_Cust_Senha::reject() {
  // Esc presses Cancel; a dialog's own rejection would close it without ending the program.
  Botao_cancela_Click();
}

void frm_Cust_Senha::closeEvent(QCloseEvent* evento) {
  if (sucesso_) {
    evento->accept();
    return;
  }
  // Closed any other way (Alt+F4, the system) without a login: the program ends.
  plataforma::encerrarPrograma();
}

bool frm_Cust_Senha::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::FocusIn && objeto == TXSenha) {
    // Deferred until the focus event has been handled, so the whole password is selected and new
    // typing replaces it.
    QTimer::singleShot(0, TXSenha, &QLineEdit::selectAll);
  } else if (evento->type() == QEvent::KeyPress) {
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    // Enter in the combo moves on to the password instead of reaching the dialog.
    if (enter && objeto == CBFuncionario) {
      mod_Cust_Modulo::DarFoco(TXSenha);
      return true;
    }
    if (enter && objeto == TXSenha) {
      // Selected first, so after a refused attempt the next typing replaces the password.
      TXSenha->selectAll();
      Botao_Ok_Click();
      return true;
    }
  }
  return QDialog::eventFilter(objeto, evento);
}

void frm_Cust_Senha::keyPressEvent(QKeyEvent* evento) {
  // Unmodified F2 starts a fingerprint login; pLerDigital does nothing when the reader is not
  // ready.
  if (evento->key() == Qt::Key_F2 && evento->modifiers() == Qt::NoModifier) {
    pLerDigital();
    return;
  }
  QDialog::keyPressEvent(evento);
}

void frm_Cust_Senha::paintEvent(QPaintEvent* evento) {
  // The background picture: a deep blue fading down, with a thin frame.
  QPainter pintor(this);
  QLinearGradient fundo(0, 0, 0, height());
  fundo.setColorAt(0, QColor(0x1F, 0x3A, 0x68));
  fundo.setColorAt(1, QColor(0x0B, 0x16, 0x2C));
  pintor.fillRect(rect(), fundo);
  pintor.setPen(QColor(0x6F, 0x8F, 0xC0));
  pintor.drawRect(rect().adjusted(0, 0, -1, -1));
  QDialog::paintEvent(evento);
}

void frm_Cust_Senha::habilitarControles(bool habilitados) {
  for (QWidget* controle : {static_cast<QWidget*>(CBFuncionario), static_cast<QWidget*>(TXSenha),
                            static_cast<QWidget*>(Botao_Ok), static_cast<QWidget*>(Botao_cancela),
                            static_cast<QWidget*>(botao_Permissoes)})
    controle->setEnabled(habilitados);
  // Re-enabling leaves OK to its own rule instead of forcing it on.
  if (habilitados) atualizarOk();
}

void frm_Cust_Senha::mostrarHistorico() { txtHistorico->setPlainText(historico_); }

void frm_Cust_Senha::pLerDigital() {
  // Without a started reader, F2 and the command line's request are ignored.
  if (!LeitorPronto) return;
  mod_TratamentoErro::tratado("frm_Cust_Senha.pLerDigital", [this] {
    // The reader's callbacks set both flags during the capture below, so they start false for this
    // attempt.
    CapturaBoa = false;
    MensagemDada = false;
    imgInformacao->setPixmap(imgDedo[0]);
    imgInformacao->show();
    habilitarControles(false);
    Label1[0]->setText("Insira o dedo no leitor.");
    lblLeitor->hide();
    // Lets the prompt, the picture and the disabled controls appear before the capture starts.
    plataforma::atual().processarEventos();

    mod_Biometria::pCapturarDigital(picDigital->winId(), 5);
    // Only a reading that the registration callback judged good is compared with the stored
    // fingerprints.
    if (CapturaBoa) {
      std::int32_t codigo = 0;
      std::int16_t qualSenha = 0;
      const bool achado = mod_Biometria::fIdentificarDigital(historico_, codigo, qualSenha);
      mostrarHistorico();
      if (achado) {
        imgInformacao->setPixmap(imgDedo[2]);
        if (mod_Cust_Modulo::fPermissao(CodigoModulo, codigo, mod_Cust_Modulo::LerPermissao,
                                        false)) {
          // The session's own rights are read and written for this user, not employee 0.
          concluirLogin(codigo, nomeDoFuncionario(codigo));
          return;
        }
        plataforma::mensagem("Você não tem permissão para acessar esta customização.",
                             plataforma::Icone::Critico);
        // Marks the refusal as reported, so the generic failure message below is not added.
        MensagemDada = true;
      }
    }
    imgInformacao->setPixmap(imgDedo[1]);
    // A failed or unidentified reading gets a generic message unless one was already given.
    if (!MensagemDada) plataforma::mensagem("Senha inválida!", plataforma::Icone::Critico);
    imgInformacao->hide();
    habilitarControles(true);
    Label1[0]->setText("Escolha o usuário e digite a senha para acessar o Zenfa.");
    lblLeitor->setVisible(LeitorPronto);
  });
}

void pLoginCustomizacao(const QString& vLinhaComando, QWidget* dono) {
  frm_Cust_Senha janela(vLinhaComando, dono);
  // Loaded before exec, so a failure of loading reaches this function's caller instead of the
  // event loop.
  janela.Form_Load();
  janela.exec();
  if (!janela.loginEfetuado()) plataforma::encerrarPrograma();
}
