/*
 * Drives the permissions window against the test database: it lists manager and administrative
 * employees with a tick for the Direito right, creates a missing row unticked, and saves changed
 * ticks in one transaction only when the master password, or the daily code when enabled, matches.
 * The fixture reseeds the rights and records every SQL statement the database layer sends through
 * its hook, so tests can see what was written and whether inside a transaction. Failure cases
 * throw from that hook or make disk writes fail, then check the rollback, the message shown and a
 * retry that succeeds.
 */
#include "gui/access/frm_Cust_Permissoes.h"
#include "core/access/mod_Cust_Modulo.h"
#include "core/db/BasesDoPrograma.h"
#include "core/db/jet/MotorJet.h"
#include "core/platform/Falha.h"
#include "tests/support/BaseZenfaDeTeste.h"
#include "tests/support/VfsComFalha.h"
#include "tools/builders/FabricaBancos.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <iterator>
#include <memory>
#include <optional>

namespace {

using plataforma::Icone;
using plataforma::Resposta;

// The right the window edits, the master password stored in SetUp, and the message texts the tests
// expect.
constexpr int Direito = 9999011;
const QString SenhaCerta = "abc";
const QString Confere = "Alterações efetuadas com sucesso!";
const QString NaoConfere = "Senha Mestre não confere!";
const QString Pergunta = "As permissões foram alteradas. Deseja gravá-las?";

// Employees 1 (manager) and 2 (administrative) of the fixture, and 4 made a manager whose
// name sorts first. Employee 3 is neither, though it holds the right; 2 has no row yet.
class PermissoesJanelaTeste : public TesteComBaseZenfa {
 protected:
  // Makes employee 4 a manager whose name sorts first, sets the label used in the window and
  // stores the module's encoding of the password, with quotes doubled for the SQL literal; rights
  // are seeded last.
  void SetUp() override {
    TesteComBaseZenfa::SetUp();
    executar("UPDATE TABELA_FUN SET GERENTE = True, NOME = 'Ana Souza' WHERE CODIGO = 4");
    executar("UPDATE TABELA_CONFIG SET Legenda_Gerente = 'Supervisor', Senha = '" +
             mod_Cust_Modulo::fCodificarSenha(SenhaCerta).replace("'", "''") + "'");
    recomecar();
  }
  void TearDown() override {
    // The hook may capture this fixture or a test's locals by reference, so it is cleared before
    // the base teardown.
    if (BaseZenfa) BaseZenfa->AoEnviarSql = nullptr;
    TesteComBaseZenfa::TearDown();
  }

  // The rights as the test starts, and a new run of the program.
  void recomecar() {
    // Rows are deleted and reinserted for 1, 3 and 4 only, so employee 2 has none and the window
    // must create it.
    executar(QString("DELETE FROM TABELA_HABILITA WHERE CODIGO = %1").arg(Direito));
    for (const auto& [funcionario, valor] : {std::pair{1, true}, {3, true}, {4, false}})
      executar(QString("INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) "
                       "VALUES (%1, %2, %3)")
                   .arg(Direito)
                   .arg(funcionario)
                   .arg(valor));
    novaExecucao();
    // A hook of an earlier case may hold that case's variables.
    BaseZenfa->AoEnviarSql = [this](const QString& sql) { enviados << sql; };
    // Messages and queued answers of an earlier case are dropped, so each case sees only its own.
    plataforma_->mensagens.clear();
    plataforma_->respostas.clear();
    enviados.clear();
  }

  std::unique_ptr<frm_Cust_Permissoes> abrir() {
    auto janela = std::make_unique<frm_Cust_Permissoes>();
    janela->show();
    return janela;
  }

  // The right of each employee that has a row.
  QMap<int, bool> direitos() {
    // Maps employee code to the stored flag; an employee without a row is absent.
    QMap<int, bool> lidos;
    auto rs = BaseZenfa->BancoDados->OpenRecordset(
        QString("SELECT FUNCIONARIO, HABILITADO FROM TABELA_HABILITA WHERE CODIGO = %1")
            .arg(Direito),
        4, 0);
    for (; !rs->Eof(); rs->MoveNext()) lidos.insert(rs->valor(0).toInt(), rs->valor(1).toBool());
    return lidos;
  }

  // Finds the top-level node whose UserRole data is the employee code; a missing node is a test
  // failure and gives null.
  static QTreeWidgetItem* no(const frm_Cust_Permissoes& janela, int codigo) {
    for (int i = 0; i < janela.TreeView1->topLevelItemCount(); ++i)
      if (janela.TreeView1->topLevelItem(i)->data(0, Qt::UserRole).toInt() == codigo)
        return janela.TreeView1->topLevelItem(i);
    ADD_FAILURE() << "no node for employee " << codigo;
    return nullptr;
  }
  // Ticks through the item as a user would; nothing happens when the node is missing.
  static void marcar(const frm_Cust_Permissoes& janela, int codigo, bool marcado) {
    if (QTreeWidgetItem* item = no(janela, codigo))
      item->setCheckState(0, marcado ? Qt::Checked : Qt::Unchecked);
  }

  QStringList textos() const {
    QStringList lista;
    for (const auto& m : plataforma_->mensagens) lista << m.texto;
    return lista;
  }
  // Counts recorded INSERT and UPDATE statements; SELECTs do not count.
  int gravacoes() const { return enviadosComecandoPor("INSERT") + enviadosComecandoPor("UPDATE"); }
  static int transacoesAbertas() {
    // The cast throws std::bad_cast unless the engine is a MotorJet; the depth is the number of
    // nested transactions still open.
    return dynamic_cast<jet::MotorJet&>(DBEngine()).profundidadeTransacao();
  }

  // Before the window: employee 2's right is created unticked when the window reads it.
  const QMap<int, bool> lidosNaAbertura{{1, true}, {2, false}, {3, true}, {4, false}};
  // Employee 1 loses the right, 2 gains it.
  const QMap<int, bool> alterados{{1, false}, {2, true}, {3, true}, {4, false}};
  // Leads from lidosNaAbertura to alterados; employees 3 and 4 keep their ticks.
  void alterar(const frm_Cust_Permissoes& janela) {
    marcar(janela, 1, false);
    marcar(janela, 2, true);
  }
};

TEST_F(PermissoesJanelaTeste, CarregaGerentesEAdministrativosComSeuDireito) {
  // Not shown yet, so the employee query recorded below is sent while the window is built.
  frm_Cust_Permissoes janela;

  EXPECT_EQ(enviados.value(0),
            "SELECT CODIGO, NOME FROM TABELA_FUN WHERE (ADMINISTRATIVO =  TRUE        OR "
            "GERENTE =  TRUE ) ORDER BY NOME");
  const struct {
    int codigo;
    QString nome;
    Qt::CheckState marcado;
  } esperados[] = {
      {4, "Ana Souza", Qt::Unchecked},
      {1, fabrica::nomeFuncionario(1), Qt::Checked},
      {2, fabrica::nomeFuncionario(2), Qt::Unchecked},
  };
  // Nodes follow ORDER BY NOME: employee 4 first, then 1 and 2; employee 3 holds the right but is
  // neither manager nor administrative, so it has no node.
  ASSERT_EQ(janela.TreeView1->topLevelItemCount(), int(std::size(esperados)));
  for (int i = 0; i < int(std::size(esperados)); ++i) {
    const QTreeWidgetItem* item = janela.TreeView1->topLevelItem(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(item->data(0, Qt::UserRole).toInt(), esperados[i].codigo);
    EXPECT_EQ(item->text(0), esperados[i].nome);
    EXPECT_EQ(item->checkState(0), esperados[i].marcado);
    EXPECT_EQ(item->childCount(), 0);
  }
  // Opening has already written employee 2's row as false.
  EXPECT_EQ(direitos(), lidosNaAbertura);

  EXPECT_EQ(janela.windowTitle(), "Permissões de acesso a esta customização");
  EXPECT_EQ(janela.Label1->text(), "Funcionários (Supervisor e Administrativo)");
  EXPECT_EQ(janela.LbMestre->text(), "Senha Mestre");
  EXPECT_EQ(janela.Botao_Ok->text(), "&Gravar");
  EXPECT_FALSE(janela.Botao_Ok->isEnabled());
  EXPECT_EQ(janela.TxMestre->maxLength(), 10);
  EXPECT_EQ(janela.TxMestre->echoMode(), QLineEdit::Password);
  for (const char* nome : {"Label1", "TreeView1", "LbMestre", "TxMestre", "Botao_Ok"})
    EXPECT_NE(janela.findChild<QWidget*>(nome), nullptr) << nome;
  // A fixed-size window without minimize or maximize buttons, kept above other windows.
  const Qt::WindowFlags flags = janela.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(janela.minimumSize(), janela.maximumSize());
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());

  // A tick given from the keyboard is a change.
  janela.show();
  janela.TreeView1->setCurrentItem(janela.TreeView1->topLevelItem(0));
  // Space on the current item ticks it through the view, and must enable Gravar just as a mouse
  // tick does.
  QTest::keyClick(janela.TreeView1, Qt::Key_Space);
  EXPECT_EQ(janela.TreeView1->topLevelItem(0)->checkState(0), Qt::Checked);
  EXPECT_TRUE(janela.Botao_Ok->isEnabled());
}

TEST_F(PermissoesJanelaTeste, GravaCadaNoEmOrdemNumaTransacaoEFecha) {
  auto janela = abrir();
  alterar(*janela);
  EXPECT_TRUE(janela->Botao_Ok->isEnabled());
  QTest::keyClicks(janela->TxMestre, SenhaCerta);
  enviados.clear();
  QStringList emTransacao;
  // Keeps the statements sent while exactly one transaction is open, so the check below sees only
  // writes made inside the window's own transaction.
  BaseZenfa->AoEnviarSql = [&](const QString& sql) {
    enviados << sql;
    if (BaseZenfa->EmTransacao && transacoesAbertas() == 1) emTransacao << sql;
  };

  QTest::mouseClick(janela->Botao_Ok, Qt::LeftButton);

  EXPECT_EQ(direitos(), alterados);
  const QString falso = BaseZenfa->Con_Boolean(false);
  const QString verdadeiro = BaseZenfa->Con_Boolean(true);
  // Booleans are rendered by Con_Boolean, so the expected text follows the database's literal
  // form; changed employees are written in node order, 1 before 2.
  const QStringList escritas = {"UPDATE TABELA_HABILITA SET HABILITADO = " + falso +
                                    " WHERE CODIGO = 9999011 AND FUNCIONARIO = 1",
                                "UPDATE TABELA_HABILITA SET HABILITADO = " + verdadeiro +
                                    " WHERE CODIGO = 9999011 AND FUNCIONARIO = 2"};
  QStringList enviadas;
  for (const QString& sql : emTransacao)
    if (sql.startsWith("UPDATE") || sql.startsWith("INSERT")) enviadas << sql;
  EXPECT_EQ(enviadas, escritas);
  // Equal counts mean no INSERT or UPDATE went out of that transaction.
  EXPECT_EQ(gravacoes(), escritas.size()) << "every write inside the transaction";
  EXPECT_EQ(transacoesAbertas(), 0);
  EXPECT_FALSE(BaseZenfa->EmTransacao);

  // Success shows one information message, disables Gravar and hides the window.
  ASSERT_EQ(textos(), QStringList{Confere});
  EXPECT_EQ(plataforma_->mensagens[0].icone, Icone::Informacao);
  EXPECT_FALSE(janela->Botao_Ok->isEnabled());
  EXPECT_FALSE(janela->isVisible());
}

TEST_F(PermissoesJanelaTeste, SoASenhaMestreGrava) {
  // The daily code is the count of days from the code's base date to the platform clock's date; a
  // clock two days past that date gives 2.
  const QString codigoDoDia =
      QString::number(QDate(1899, 12, 30).daysTo(plataforma_->relogio.date()));
  const struct {
    QString digitada;
    bool codigoDiario;
    bool grava;
  } casos[] = {
      {"", false, false},          {"   ", false, false},     {"abd", false, false},
      {"ab", false, false},        {"ABC", false, true},      {" abc ", false, true},
      {codigoDoDia, false, false}, {codigoDoDia, true, true}, {"", true, false},
  };
  // Matching ignores letter case and surrounding blanks, so ABC and ' abc ' save; blanks, a near
  // miss and a prefix do not; the daily code saves only when the daily-code setting in ambiente is
  // SIM, and an empty entry never does.
  for (const auto& c : casos) {
    SCOPED_TRACE(("'" + c.digitada + "' " + (c.codigoDiario ? "SIM" : "NAO")).toStdString());
    recomecar();
    plataforma_->ambiente["VAVAD_CODIGO_DIARIO"] = c.codigoDiario ? "SIM" : "NAO";
    auto janela = abrir();
    alterar(*janela);
    QTest::keyClicks(janela->TxMestre, c.digitada);
    // Focus leaves the password so the test can see a refusal put it back there.
    janela->TreeView1->setFocus();
    enviados.clear();

    QTest::mouseClick(janela->Botao_Ok, Qt::LeftButton);

    if (c.grava) {
      EXPECT_EQ(direitos(), alterados);
      EXPECT_EQ(textos(), QStringList{Confere});
      EXPECT_FALSE(janela->isVisible());
      continue;
    }
    // A refusal writes nothing, leaves no transaction open, clears the password and keeps the
    // ticks and Gravar as they were.
    EXPECT_EQ(direitos(), lidosNaAbertura);
    EXPECT_EQ(gravacoes(), 0);
    EXPECT_EQ(transacoesAbertas(), 0);
    ASSERT_EQ(textos(), QStringList{NaoConfere});
    EXPECT_EQ(plataforma_->mensagens[0].icone, Icone::Critico);
    EXPECT_EQ(janela->TxMestre->text(), "");
    EXPECT_EQ(janela->focusWidget(), janela->TxMestre);
    // The changes stay on screen, ready to be saved.
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(janela->Botao_Ok->isEnabled());
    EXPECT_EQ(no(*janela, 1)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(no(*janela, 2)->checkState(0), Qt::Checked);
  }
}

TEST_F(PermissoesJanelaTeste, FalhaDesfazTudoEOutraTentativaGrava) {
  // Where the saving fails: the second write, or the reading of the second employee's
  // rights after the first write.
  const struct {
    const char* nome;
    QString comando;
  } casos[] = {
      {"segunda escrita",
       "UPDATE TABELA_HABILITA SET HABILITADO =  TRUE  WHERE CODIGO = 9999011 AND FUNCIONARIO = 2"},
      {"leitura do segundo",
       "SELECT Codigo, Habilitado FROM Tabela_Habilita WHERE Funcionario = 2"},
  };
  // Each case starts from fresh rows and a new window, so the first write of one case cannot leak
  // into the next.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    recomecar();
    auto janela = abrir();
    alterar(*janela);
    QTest::keyClicks(janela->TxMestre, SenhaCerta);
    bool falhar = true;
    int falhas = 0;
    // Records, then throws once on the chosen statement; gravacoes() > 0 lets the same text pass
    // while nothing has been written yet, so the throw always comes after the first write.
    BaseZenfa->AoEnviarSql = [&](const QString& sql) {
      enviados << sql;
      if (falhar && sql == c.comando && gravacoes() > 0) {
        ++falhas;
        throw Falha(3000, "x");
      }
    };
    // Cleared after the hook is set, so only the save's statements count toward gravacoes.
    enviados.clear();

    QTest::mouseClick(janela->Botao_Ok, Qt::LeftButton);

    // Exactly one throw, shown as one critical message with the Falha number and text, and the
    // first write rolled back with it.
    ASSERT_EQ(falhas, 1) << enviados.join("\n").toStdString();
    ASSERT_EQ(textos(),
              QStringList{"Ocorreu um erro 3000 - x na gravação das permissões e a operação não "
                          "será concluida!"});
    EXPECT_EQ(plataforma_->mensagens[0].icone, Icone::Critico);
    EXPECT_EQ(direitos(), lidosNaAbertura) << "the first write is undone too";
    EXPECT_EQ(transacoesAbertas(), 0);
    EXPECT_FALSE(BaseZenfa->EmTransacao);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(janela->Botao_Ok->isEnabled());
    EXPECT_EQ(no(*janela, 1)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(no(*janela, 2)->checkState(0), Qt::Checked);

    // The same window and ticks are used again, and this time everything must be saved.
    falhar = false;
    plataforma_->mensagens.clear();
    QTest::mouseClick(janela->Botao_Ok, Qt::LeftButton);

    EXPECT_EQ(textos(), QStringList{Confere});
    EXPECT_EQ(direitos(), alterados);
    EXPECT_EQ(transacoesAbertas(), 0);
    EXPECT_FALSE(janela->isVisible());
  }
}

TEST_F(PermissoesJanelaTeste, FalhaAoConfirmarNaoEnganaAOutraTentativa) {
  // With one node the retry starts on the employee whose rights are still in memory, with
  // the value the rollback undid.
  executar("UPDATE TABELA_FUN SET GERENTE = False WHERE CODIGO = 4");
  executar("UPDATE TABELA_FUN SET ADMINISTRATIVO = False WHERE CODIGO = 2");
  auto& motor = dynamic_cast<jet::MotorJet&>(DBEngine());
  // The database is reopened through the failing VFS so its disk writes can be made to fail later,
  // then the default VFS is restored for other opens.
  motor.definirVfs(VfsComFalha::registrar());
  BaseZenfa = std::make_unique<Camada_BaseDados>();
  QString local = caminho("Zenfa.mdb");
  BaseZenfa->BASE_Definir(local, ";pwd=vintebox", camada::ChamadorTrataErro,
                          abertura::CopiarParaTemp, abertura::SemDadosOriginais,
                          abertura::ManterSenha, abertura::ExcluirTemporario,
                          abertura::SemForcarCopiaLocal);
  motor.definirVfs({});
  bool armado = false;
  BaseZenfa->AoEnviarSql = [&](const QString& sql) {
    enviados << sql;
    // The write stays in memory; the disk fails when the commit writes it.
    if (armado && sql.startsWith("UPDATE TABELA_HABILITA")) {
      // Disarms itself so only the first UPDATE arms the disk failure.
      armado = false;
      VfsComFalha::falharEscritas(true, VfsComFalha::ErroEscrita, "Zenfa.mdb");
    }
  };
  auto janela = abrir();
  ASSERT_EQ(janela->TreeView1->topLevelItemCount(), 1);
  marcar(*janela, 1, false);
  QTest::keyClicks(janela->TxMestre, SenhaCerta);
  const int falhasAntes = VfsComFalha::falhasProvocadas();
  armado = true;

  QTest::mouseClick(janela->Botao_Ok, Qt::LeftButton);
  // Disk writes work again before the checks and the retry.
  VfsComFalha::falharEscritas(false);

  ASSERT_GT(VfsComFalha::falhasProvocadas(), falhasAntes);
  ASSERT_EQ(textos().size(), 1);
  EXPECT_TRUE(textos()[0].startsWith("Ocorreu um erro ")) << textos()[0].toStdString();
  EXPECT_TRUE(textos()[0].endsWith(" na gravação das permissões e a operação não será concluida!"));
  // The rollback leaves employee 1 ticked in the table while the node still shows the untick.
  EXPECT_EQ(direitos().value(1), true);
  EXPECT_TRUE(janela->isVisible());

  plataforma_->mensagens.clear();
  // The retry must send the false again rather than take the value it held after the failed commit
  // as already stored.
  QTest::mouseClick(janela->Botao_Ok, Qt::LeftButton);

  EXPECT_EQ(textos(), QStringList{Confere});
  EXPECT_EQ(direitos().value(1), false);
  EXPECT_EQ(transacoesAbertas(), 0);
}

TEST_F(PermissoesJanelaTeste, FecharComAlteracoesPerguntaSeGrava) {
  const struct {
    const char* nome;
    bool alterada;
    bool peloEsc;
    std::optional<Resposta> resposta;
    QString senha;
    QStringList mensagens;
    bool fecha;
    bool grava;
  } casos[] = {
      {"sem alterações", false, false, {}, SenhaCerta, {}, true, false},
      {"não", true, false, Resposta::Nao, SenhaCerta, {Pergunta}, true, false},
      {"não, pelo Esc", true, true, Resposta::Nao, SenhaCerta, {Pergunta}, true, false},
      {"sim", true, false, Resposta::Sim, SenhaCerta, {Pergunta, Confere}, true, true},
      {"sim, senha errada",
       true,
       false,
       Resposta::Sim,
       "errada",
       {Pergunta, NaoConfere},
       false,
       false},
  };
  // Without changes closing asks nothing; with changes a Yes/No question comes first: No closes
  // unsaved, Yes saves as Gravar does, and Yes with a wrong password refuses and keeps the window
  // open. Esc behaves like close.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    recomecar();
    auto janela = abrir();
    if (c.alterada) alterar(*janela);
    QTest::keyClicks(janela->TxMestre, c.senha);
    // The queued answer is what the platform gives back to the question.
    if (c.resposta) plataforma_->respostas << *c.resposta;

    if (c.peloEsc)
      QTest::keyClick(janela.get(), Qt::Key_Escape);
    else
      janela->close();

    EXPECT_EQ(textos(), c.mensagens);
    if (!c.mensagens.isEmpty()) {
      EXPECT_EQ(plataforma_->mensagens[0].icone, Icone::Pergunta);
      EXPECT_EQ(plataforma_->mensagens[0].botoes, plataforma::Botoes::SimNao);
    }
    EXPECT_EQ(janela->isVisible(), !c.fecha);
    EXPECT_EQ(direitos(), c.grava ? alterados : lidosNaAbertura);
    EXPECT_EQ(transacoesAbertas(), 0);
  }
}

TEST_F(PermissoesJanelaTeste, EnterNaSenhaPressionaGravarQuandoPode) {
  const struct {
    const char* nome;
    bool alterada;
    bool botaoVisivel;
    bool grava;
  } casos[] = {
      {"com alterações", true, true, true},
      {"sem alterações", false, true, false},
      {"botão escondido", true, false, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    recomecar();
    auto janela = abrir();
    if (c.alterada) alterar(*janela);
    janela->Botao_Ok->setVisible(c.botaoVisivel);
    QTest::keyClicks(janela->TxMestre, SenhaCerta);

    // Return in the password presses Gravar only when it is visible and enabled, and enabled only
    // after a change.
    QTest::keyClick(janela->TxMestre, Qt::Key_Return);

    EXPECT_EQ(textos(), c.grava ? QStringList{Confere} : QStringList{});
    EXPECT_EQ(direitos(), c.grava ? alterados : lidosNaAbertura);
    EXPECT_EQ(janela->isVisible(), !c.grava);
  }
}

}  // namespace
