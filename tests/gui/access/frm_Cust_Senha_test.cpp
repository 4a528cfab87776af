/*
 * Tests the login window: the list of manager and administrative employees, the user proposed from
 * the session or the ini file, themes applied on selection, the checks and messages of Ok, keys,
 * login from the command line, closes that end the program, and fingerprint login through a
 * scripted reader. The fixture grants the right to employee 1 only, swaps the look for one that
 * records themes and keeps the reader factory, restoring both in TearDown. Each test builds its
 * window through abrir, which runs Form_Load before anything is checked.
 */
#include "gui/access/frm_Cust_Senha.h"
#include "core/access/mod_Biometria.h"
#include "core/access/mod_Cust_Modulo.h"
#include "core/db/BasesDoPrograma.h"
#include "core/platform/Falha.h"
#include "core/platform/PerfilPrivado.h"
#include "core/platform/PlataformaSemJanelas.h"
#include "gui/controls/ComboDuasColunas.h"
#include "gui/look/Aparencia.h"
#include "tests/support/BaseZenfaDeTeste.h"
#include "tests/support/LeitorRoteirizado.h"
#include "tools/builders/FabricaBancos.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Records the themes the login asks the look to apply.
class AparenciaGravada : public Aparencia {
 public:
  // Holds a reference to the test's list, which must outlive this object; pAplicarTema appends the
  // theme and changes no look.
  explicit AparenciaGravada(QList<std::int32_t>& temas) : temas_(temas) {}
  void pAplicarTema(std::int32_t& tema) override { temas_ << tema; }

 private:
  QList<std::int32_t>& temas_;
};

}  // namespace

class LoginTeste : public TesteComBaseZenfa {
 protected:
  void SetUp() override {
    TesteComBaseZenfa::SetUp();
    // The current user is shared state, cleared before and after each test.
    UsuarioAtual = {};
    // Employee 1 (manager) may use this program, employee 2 (administrative) may not.
    executar(
        "INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES (9999011, 1, True)");
    // instalarAparencia hands back the look it replaces, put back in TearDown.
    anteriorAparencia_ = instalarAparencia(std::make_unique<AparenciaGravada>(temas));
    anteriorFabrica_ = mod_Biometria::FabricaLeitor;
  }
  void TearDown() override {
    // The window is destroyed before the reader, factory and look are restored.
    janela.reset();
    mod_Biometria::Leitor.reset();
    mod_Biometria::FabricaLeitor = anteriorFabrica_;
    instalarAparencia(std::move(anteriorAparencia_));
    UsuarioAtual = {};
    TesteComBaseZenfa::TearDown();
  }

  // Each call replaces the earlier window; Form_Load runs by hand so loading is done before the
  // window is shown.
  frm_Cust_Senha& abrir(const QString& linhaComando = {}) {
    janela = std::make_unique<frm_Cust_Senha>(linhaComando);
    janela->Form_Load();
    return *janela;
  }
  void mostrar() {
    janela->show();
    // Activation and processed events let what happens on show, such as command-line login, take
    // effect.
    QApplication::setActiveWindow(janela.get());
    QApplication::processEvents();
  }
  // Fills combo and password and calls the click handler directly, so the window need not be
  // shown.
  void entrar(int codigo, const QString& senha) {
    janela->CBFuncionario->definirValor(codigo);
    janela->TXSenha->setText(senha);
    janela->Botao_Ok_Click();
  }
  QStringList textosDasMensagens() const {
    QStringList textos;
    for (const auto& m : plataforma_->mensagens) textos << m.texto;
    return textos;
  }
  QStringList linhasDoCombo() const {
    // Each line is the shown text and the code joined by '=', the first employee giving its name
    // followed by =1.
    QStringList linhas;
    for (int i = 0; i < janela->CBFuncionario->count(); ++i)
      linhas << janela->CBFuncionario->itemText(i) + "=" +
                    janela->CBFuncionario->codigoDaLinha(i).toString();
    return linhas;
  }
  // Counts every row in TABELA_HABILITA, to see whether a login attempt created one.
  int linhasHabilita() { return ler("SELECT COUNT(*) FROM TABELA_HABILITA").toInt(); }

  std::unique_ptr<frm_Cust_Senha> janela;
  QList<std::int32_t> temas;

 private:
  std::unique_ptr<Aparencia> anteriorAparencia_;
  mod_Biometria::FabricaLeitorBiometrico anteriorFabrica_;
};

TEST_F(LoginTeste, ListaDosHabilitadosEUsuarioProposto) {
  abrir();
  EXPECT_EQ(janela->objectName(), "frm_Cust_Senha");
  EXPECT_EQ(janela->LbCaption->text(), plataforma_->nomeExecutavel());
  // Only employees 1 and 2 are listed, with the employee code as each line's code.
  EXPECT_EQ(linhasDoCombo(),
            (QStringList{fabrica::nomeFuncionario(1) + "=1", fabrica::nomeFuncionario(2) + "=2"}));
  EXPECT_EQ(janela->CBFuncionario->currentIndex(), 0) << "no last user: the first row";
  EXPECT_FALSE(janela->Botao_Ok->isEnabled());
  EXPECT_FALSE(janela->lblLeitor->isVisibleTo(janela.get())) << "no reader on this machine";

  // The last user of this machine, as the business system wrote it.
  ASSERT_TRUE(perfil::gravarTexto("Operação", "Usuario", "0000000002",
                                  plataforma_->pastaIni() + "Zenfa.ini"));
  abrir();
  // The stored text 0000000002 reads as employee 2.
  EXPECT_EQ(janela->CBFuncionario->valor(), QVariant(2));
  EXPECT_EQ(temas.last(), 2892) << "a user without a theme takes the default";
  EXPECT_EQ(UsuarioAtual.Tema, 2892);

  // The user of this session comes before the file.
  UsuarioAtual.Codigo = 1;
  abrir();
  EXPECT_EQ(janela->CBFuncionario->valor(), QVariant(1));

  // With no session user the file is read again, and text that is no number makes Form_Load throw
  // failure 13 to its caller.
  UsuarioAtual.Codigo = 0;
  ASSERT_TRUE(
      perfil::gravarTexto("Operação", "Usuario", "abc", plataforma_->pastaIni() + "Zenfa.ini"));
  janela = std::make_unique<frm_Cust_Senha>(QString());
  try {
    janela->Form_Load();
    ADD_FAILURE() << "a Usuario that is no number reaches the caller";
  } catch (const Falha& falha) {
    EXPECT_EQ(falha.numero(), 13);
  }
}

TEST_F(LoginTeste, EscolherUsuarioAplicaOTemaDele) {
  executar("UPDATE Tabela_Fun SET TemaZenfa = 2897 WHERE Codigo = 2");
  abrir();
  // Loading has already applied themes; clearing keeps only those caused by the selection.
  temas.clear();
  janela->CBFuncionario->definirValor(2);
  EXPECT_EQ(UsuarioAtual.Tema, 2897);
  EXPECT_EQ(temas, QList<std::int32_t>{2897});
  janela->CBFuncionario->definirValor(2);
  EXPECT_EQ(temas.size(), 1) << "the same theme is not applied again";
  janela->TXSenha->setText("x");
  // Ok follows the password field: any text enables it, an empty field disables it.
  EXPECT_TRUE(janela->Botao_Ok->isEnabled());
  janela->TXSenha->clear();
  EXPECT_FALSE(janela->Botao_Ok->isEnabled());
}

TEST_F(LoginTeste, MensagensDoOk) {
  abrir();
  const int habilitaAntes = linhasHabilita();
  // Index -1 leaves no employee selected, giving the first message; the empty password then gives
  // the second.
  janela->CBFuncionario->setCurrentIndex(-1);
  janela->TXSenha->setText("x");
  janela->Botao_Ok_Click();
  janela->CBFuncionario->definirValor(1);
  janela->TXSenha->clear();
  janela->Botao_Ok_Click();
  // Wrong passwords, as many as the user likes.
  for (int tentativa = 0; tentativa < 3; ++tentativa) entrar(1, "errada");
  // Each wrong password clears the field.
  EXPECT_TRUE(janela->TXSenha->text().isEmpty());
  EXPECT_EQ(textosDasMensagens(),
            (QStringList{"Selecione o Funcionário!", "Informe a Senha!", "Senha Inválida",
                         "Senha Inválida", "Senha Inválida"}));
  EXPECT_EQ(plataforma_->mensagens[0].icone, plataforma::Icone::Exclamacao);
  EXPECT_EQ(plataforma_->mensagens[1].icone, plataforma::Icone::Exclamacao);
  EXPECT_EQ(plataforma_->mensagens[2].icone, plataforma::Icone::Critico);
  EXPECT_EQ(linhasHabilita(), habilitaAntes) << "wrong attempts change nothing";

  // The right password of an employee without the right: refused, and his row is created.
  plataforma_->mensagens.clear();
  entrar(2, fabrica::senhaFuncionario(2));
  EXPECT_EQ(textosDasMensagens(),
            QStringList{"Você não tem permissão para acessar esta customização."});
  EXPECT_EQ(
      ler("SELECT HABILITADO FROM TABELA_HABILITA WHERE CODIGO = 9999011 AND FUNCIONARIO = 2"),
      QVariant(false));
  EXPECT_EQ(linhasHabilita(), habilitaAntes + 1);
  // A refusal leaves no session user.
  EXPECT_FALSE(janela->loginEfetuado());
  EXPECT_EQ(UsuarioAtual.Codigo, 0);

  plataforma_->mensagens.clear();
  // Employee 1 enters with the main and auxiliary passwords joined; the dialog is accepted and the
  // session user filled.
  entrar(1, fabrica::senhaFuncionario(1) + fabrica::senhaAuxiliarFuncionario(1));
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
  EXPECT_TRUE(janela->loginEfetuado());
  EXPECT_EQ(janela->result(), QDialog::Accepted);
  EXPECT_EQ(UsuarioAtual.Codigo, 1);
  EXPECT_EQ(UsuarioAtual.Nome, fabrica::nomeFuncionario(1));
}

TEST_F(LoginTeste, TeclasDoComboEDaSenha) {
  abrir();
  mostrar();
  janela->CBFuncionario->definirValor(1);
  janela->CBFuncionario->setFocus();
  // Return in the combo moves focus to the password.
  QTest::keyClick(janela->CBFuncionario, Qt::Key_Return);
  EXPECT_TRUE(janela->TXSenha->hasFocus());
  QTest::keyClicks(janela->TXSenha, fabrica::senhaFuncionario(1));
  EXPECT_TRUE(janela->Botao_Ok->isEnabled());
  QTest::keyClick(janela->TXSenha, Qt::Key_F2);  // no reader: nothing happens
  EXPECT_TRUE(janela->isVisible());
  // Return in the password submits, and a successful login hides the window.
  QTest::keyClick(janela->TXSenha, Qt::Key_Return);
  EXPECT_TRUE(janela->loginEfetuado());
  EXPECT_FALSE(janela->isVisible());
}

TEST_F(LoginTeste, LoginPelaLinhaDeComando) {
  const struct {
    QString linha;
    bool entra;
    QStringList mensagens;
  } casos[] = {
      {"LOGIN:USUARIO=1;SENHA=" + fabrica::senhaFuncionario(1) + "  ", true, {}},
      {"x LOGIN:USUARIO=1;SENHA=errada", false, {"Senha Inválida"}},
      {"login:usuario=1;senha=" + fabrica::senhaFuncionario(1), false, {}},  // letter case counts
      // Not a manager nor administrative: not in the list, so never let in.
      {"LOGIN:USUARIO=3;SENHA=" + fabrica::senhaFuncionario(3),
       false,
       {"Selecione o Funcionário!"}},
  };
  // LOGIN:USUARIO=n;SENHA=p counts in upper case anywhere in the line, trailing blanks allowed; a
  // wrong password gives the usual message, lower case is ignored silently, and an employee
  // missing from the list is refused as no selection.
  for (const auto& c : casos) {
    plataforma_->mensagens.clear();
    UsuarioAtual = {};
    abrir(c.linha);
    mostrar();
    EXPECT_EQ(janela->loginEfetuado(), c.entra) << c.linha.toStdString();
    EXPECT_EQ(UsuarioAtual.Codigo, c.entra ? 1 : 0) << c.linha.toStdString();
    EXPECT_EQ(textosDasMensagens(), c.mensagens) << c.linha.toStdString();
  }
}

TEST_F(LoginTeste, CancelarEncerraOPrograma) {
  abrir();
  // Cancel throws ProgramaEncerrado instead of returning.
  EXPECT_THROW(janela->Botao_cancela_Click(), ProgramaEncerrado);
  EXPECT_FALSE(janela->loginEfetuado());
}

TEST_F(LoginTeste, FecharDeOutraFormaEncerraOPrograma) {
  abrir();
  mostrar();
  // Runs in a death-test child: installs a windowless platform, links the databases to the program
  // and registers a handler printing encerrado; the action must end the process with code 0 after
  // that handler, before continuou and exit(9) are reached.
  const auto sairCom = [this](auto acao) {
    plataforma::instalar(std::make_unique<PlataformaSemJanelas>()).release();
    // As the program does: the databases go before the process ends.
    ligarBaseZenfaAoPrograma();
    plataforma::registrarAoEncerrar([] { std::fputs("encerrado\n", stderr); });
    acao();
    std::fputs("continuou\n", stderr);
    std::exit(9);
  };
  // Alt+F4 and the system's close reach the window as a close event.
  EXPECT_EXIT(sairCom([this] { janela->close(); }), ::testing::ExitedWithCode(0), "encerrado");
  EXPECT_EXIT(sairCom([this] { QTest::keyClick(janela->TXSenha, Qt::Key_Escape); }),
              ::testing::ExitedWithCode(0), "encerrado");
}

class LoginDigitalTeste : public LoginTeste {
 protected:
  // Prints for employees 1 and 2, and for 77, whose print the tests expect to be refused as of an
  // employee deleted since.
  void SetUp() override {
    LoginTeste::SetUp();
    executar(
        "INSERT INTO TABELA_DIGITALFUN (Funcionario, IMPRESSAO1, IMPRESSAO2, QUALSENHA) "
        "VALUES (1, 'dedo-1a', 'dedo-1b', 0)");
    executar(
        "INSERT INTO TABELA_DIGITALFUN (Funcionario, IMPRESSAO1, IMPRESSAO2, QUALSENHA) "
        "VALUES (2, 'dedo-2a', 'dedo-2b', 0)");
    executar(
        "INSERT INTO TABELA_DIGITALFUN (Funcionario, IMPRESSAO1, IMPRESSAO2, QUALSENHA) "
        "VALUES (77, 'dedo-77', '', 0)");
    // The factory keeps a raw pointer to each reader it makes so tests can script it; the caller
    // of the factory owns the reader.
    mod_Biometria::FabricaLeitor = [this] {
      auto novo = std::make_unique<LeitorRoteirizado>();
      leitor = novo.get();
      return novo;
    };
  }
  LeitorRoteirizado* leitor = nullptr;
};

TEST_F(LoginDigitalTeste, LeituraDoDedo) {
  const struct {
    const char* nome;
    int qualidade;
    int evento;
    QString corresponde;  // the stored print the finger matches
    int entra;            // the employee let in; 0: none
    QStringList mensagens;
  } casos[] = {
      {"good reading of a entitled manager", 95, 0, "dedo-1b", 1, {}},
      {"exactly the minimum quality", 70, 0, "dedo-1a", 1, {}},
      {"quality too low", 69, 0, "dedo-1a", 0, {"Senha inválida!"}},
      {"reading given up (515)", 80, 515, "dedo-1a", 0, {}},
      {"reading given up (516)", 0, 516, "", 0, {}},
      {"no employee matches", 90, 0, "outro", 0, {"Senha inválida!"}},
      {"employee without the right",
       90,
       0,
       "dedo-2a",
       0,
       {"Você não tem permissão para acessar esta customização."}},
      {"employee deleted since", 90, 0, "dedo-77", 0, {"Senha inválida!"}},
  };
  // Quality 70 is let in and 69 refused; events 515 and 516 end the reading with no message; a
  // match for an employee without the right, or for none, gives the matching message.
  for (const auto& c : casos) {
    plataforma_->mensagens.clear();
    UsuarioAtual = {};
    // With the module's reader reset, the next window makes a new scripted one through the
    // factory.
    mod_Biometria::Leitor.reset();
    abrir();
    ASSERT_TRUE(janela->leitorPronto()) << c.nome;
    EXPECT_TRUE(janela->lblLeitor->isVisibleTo(janela.get()));
    leitor->roteiro.qualidade = c.qualidade;
    leitor->roteiro.evento = c.evento;
    leitor->roteiro.capturada = "lido";
    leitor->roteiro.correspondentes = {c.corresponde};
    janela->pLerDigital();
    EXPECT_EQ(janela->loginEfetuado(), c.entra != 0) << c.nome;
    EXPECT_EQ(UsuarioAtual.Codigo, c.entra) << c.nome;
    if (c.entra) {
      EXPECT_EQ(UsuarioAtual.Nome, fabrica::nomeFuncionario(c.entra)) << c.nome;
    }
    EXPECT_EQ(textosDasMensagens(), c.mensagens) << c.nome;
    // After any refusal the window is back in its password state: buttons enabled, information
    // image hidden, prompt restored, reader hint shown.
    if (!c.entra) {
      EXPECT_TRUE(janela->Botao_cancela->isEnabled()) << c.nome;
      EXPECT_TRUE(janela->TXSenha->isEnabled()) << c.nome;
      EXPECT_FALSE(janela->imgInformacao->isVisibleTo(janela.get())) << c.nome;
      EXPECT_EQ(janela->Label1[0]->text(),
                "Escolha o usuário e digite a senha para acessar o Zenfa.");
      EXPECT_TRUE(janela->lblLeitor->isVisibleTo(janela.get())) << c.nome;
    }
  }
  // Some window called definirTempoLimite on the reader with 5000.
  EXPECT_TRUE(leitor->chamadas.contains("definirTempoLimite 5000"))
      << leitor->chamadas.join(" | ").toStdString();
}

TEST_F(LoginDigitalTeste, BiometriaNaLinhaDeComandoESemLeitor) {
  UsuarioAtual = {};
  // The word biometria on the command line, in either letter case, starts a reading when the
  // window is shown.
  abrir("programa biometria");
  leitor->roteiro.qualidade = 99;
  leitor->roteiro.capturada = "lido";
  leitor->roteiro.correspondentes = {"dedo-1a"};
  mostrar();
  EXPECT_TRUE(janela->loginEfetuado());
  EXPECT_EQ(UsuarioAtual.Codigo, 1);

  // A machine whose reader does not answer: F2 does nothing and the hint stays hidden.
  mod_Biometria::Leitor.reset();
  mod_Biometria::FabricaLeitor = [] {
    // A reader that cannot be created leaves leitorPronto false.
    return std::make_unique<LeitorRoteirizado>(RoteiroLeitor{.criavel = false});
  };
  UsuarioAtual = {};
  abrir("BIOMETRIA");
  mostrar();
  EXPECT_FALSE(janela->leitorPronto());
  EXPECT_FALSE(janela->lblLeitor->isVisibleTo(janela.get()));
  QTest::keyClick(janela.get(), Qt::Key_F2);
  EXPECT_FALSE(janela->loginEfetuado());
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
}
