/*
 * A modal dialog lists the administrative and manager employees, each with a check box for the
 * right to use this module, and saves the boxes after a master password check. While Botao_Ok is
 * enabled there are unsaved changes: any change to a node enables it, a successful save disables
 * it, and closeEvent offers to save while it is on. gravar writes every node in one transaction
 * and reports its own failures, and both Botao_Ok_Click and closeEvent go through it.
 */
#include "gui/access/frm_Cust_Permissoes.h"

#include "core/access/mod_Cust_Modulo.h"
#include "core/config/configBASE.h"
#include "core/db/BasesDoPrograma.h"
#include "core/db/TransacaoDao.h"
#include "core/platform/ErrosSistema.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/Falha.h"
#include "core/platform/Plataforma.h"
#include "core/platform/Twips.h"
#include "gui/controls/Controles.h"
#include "gui/look/Aparencia.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>

namespace {

using controles::emPixels;
using controles::novo;

// The window's size in twips, turned into pixels at the screen's DPI in the constructor.
constexpr int LarguraTwips = 4800;
constexpr int AlturaTwips = 4650;
constexpr int TamanhoSenha = 10;

}  // namespace

frm_Cust_Permissoes::frm_Cust_Permissoes(QWidget* dono)
    : QDialog(dono, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("frm_Cust_Permissoes");
  setWindowTitle("Permissões de acesso a esta customização");
  setFixedSize(twips::paraPixels(QSize(LarguraTwips, AlturaTwips), twips::dpiTela()));

  Label1 = novo<QLabel>(this, "Label1", emPixels(120, 120, 4560, 255));
  TreeView1 = novo<QTreeWidget>(this, "TreeView1", emPixels(120, 435, 4560, 3495));
  TreeView1->setHeaderHidden(true);
  TreeView1->setColumnCount(1);
  TreeView1->setRootIsDecorated(false);
  LbMestre = novo<QLabel>(this, "LbMestre", emPixels(120, 4155, 1335, 255));
  LbMestre->setText("Senha Mestre");
  TxMestre = novo<QLineEdit>(this, "TxMestre", emPixels(1515, 4110, 1605, 330));
  TxMestre->setMaxLength(TamanhoSenha);
  TxMestre->setEchoMode(QLineEdit::Password);
  Botao_Ok = novo<QPushButton>(this, "Botao_Ok", emPixels(3300, 4065, 1380, 420));
  Botao_Ok->setText("&Gravar");
  // Enter is given to the button only from TxMestre, below; a default button would take
  // it from every control.
  Botao_Ok->setAutoDefault(false);

  if (const QScreen* tela = screen())
    setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), tela->availableGeometry()));

  // Loading runs before the signals below are connected, so the check states it sets do not count
  // as changes; it also ends with the button disabled.
  Form_Load();

  // Any change to a node, a tick or an untick included, marks the rights as unsaved.
  connect(TreeView1, &QTreeWidget::itemChanged, this, [this] { Botao_Ok->setEnabled(true); });
  connect(Botao_Ok, &QPushButton::clicked, this, &frm_Cust_Permissoes::Botao_Ok_Click);
  connect(TxMestre, &QLineEdit::returnPressed, this, [this] {
    if (Botao_Ok->isVisible() && Botao_Ok->isEnabled()) Botao_Ok->click();
  });
}

void frm_Cust_Permissoes::Form_Load() {
  aparencia().Inicializar(*this, /*vMostrarEditaveis=*/false, /*vSemJanela=*/false,
                          /*vNaoAlterarGrids=*/false, /*vNaoTrocarFundoForm=*/false,
                          /*vNaoMudarFontSize=*/false);

  TreeView1->clear();
  Camada_BaseDados& base = baseZenfa();
  // Con_Boolean gives the literal for true that the base expects in SQL text.
  const QString verdadeiro = base.Con_Boolean(true);
  // Failures of the query are left to the caller, so they leave the constructor as Falha; a null
  // recordset adds no rows.
  auto rs = base.CONSULTA_Carregar(
      "SELECT CODIGO, NOME FROM TABELA_FUN WHERE (ADMINISTRATIVO = " + verdadeiro +
          "       OR GERENTE = " + verdadeiro + ") ORDER BY NOME",
      camada::SoLeitura, camada::ChamadorTrataErro, camada::TempoLimite);
  if (rs) {
    for (; !rs->Eof(); rs->MoveNext()) {
      const std::int32_t codigo = rs->valor("CODIGO").toInt();
      auto* no = new QTreeWidgetItem(TreeView1, {rs->valor("NOME").toString()});
      // The employee's code rides on the node, so gravar can write the right under it.
      no->setData(0, Qt::UserRole, codigo);
      no->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      // Each box starts from the right currently stored for this module and employee.
      no->setCheckState(
          0, mod_Cust_Modulo::fPermissao(CodigoModulo, codigo, mod_Cust_Modulo::LerPermissao, false)
                 ? Qt::Checked
                 : Qt::Unchecked);
    }
    rs->Close();
  }

  Botao_Ok->setEnabled(false);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  Label1->setText("Funcionários (" + configuracaoEmpresa().NomeGerente + " e Administrativo)");
}

void frm_Cust_Permissoes::Botao_Ok_Click() {
  if (gravar()) close();
}

bool frm_Cust_Permissoes::gravar() {
  // True only between the start of the transaction and its commit: it tells falhou whether a
  // rollback happened.
  bool emTransacao = false;
  // By the time a failure gets here, the guard has rolled back the transaction it left open.
  const auto falhou = [this, &emTransacao](const Falha& falha) {
    // The copy of the rights may hold values the rollback undid: a retry would then find
    // nothing to write and report success.
    if (emTransacao && Permissoes_Programa) Permissoes_Programa->esquecer();
    // Clears the base's in-transaction flag set before the writes, since the rollback left no
    // transaction open.
    if (BaseZenfa) BaseZenfa->EmTransacao = false;
    try {
      plataforma::mensagem("Ocorreu um erro " + QString::number(falha.numero()) + " - " +
                               falha.descricao() +
                               " na gravação das permissões e a operação não será concluida!",
                           plataforma::Icone::Critico);
    } catch (...) {
    }
  };

  try {
    QString senha = TxMestre->text().trimmed();
    if (!mod_Cust_Modulo::fSenhaMestre(senha)) {
      plataforma::mensagem("Senha Mestre não confere!", plataforma::Icone::Critico);
      TxMestre->clear();
      TxMestre->setFocus();
      return false;
    }

    // Every write below belongs to this one transaction; none of them stands until confirmar.
    TransacaoDao transacao(DBEngine());
    // Set only once the guard exists, so a failure in opening the transaction does not make falhou
    // drop the copy of the rights.
    emTransacao = true;
    baseZenfa().EmTransacao = true;
    // Each node writes its current state, true or false, so an unticked box withdraws a right
    // stored earlier.
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* no = TreeView1->topLevelItem(i);
      mod_Cust_Modulo::fPermissao(CodigoModulo, no->data(0, Qt::UserRole).toInt(),
                                  mod_Cust_Modulo::GravarPermissao,
                                  no->checkState(0) == Qt::Checked);
    }
    transacao.confirmar();
    // Cleared right after the commit, so a later failure does not drop the copy of the rights.
    emTransacao = false;
    baseZenfa().EmTransacao = false;
    // Nothing is left unsaved, so closing afterwards asks no question.
    Botao_Ok->setEnabled(false);

    plataforma::mensagem("Alterações efetuadas com sucesso!", plataforma::Icone::Informacao);
    return true;
  } catch (const Falha& falha) {
    falhou(falha);
  } catch (const std::exception& e) {
    // Other exceptions become an internal-error Falha that carries their text, so the user sees
    // the same kind of message.
    falhou(Falha(erros::ErroInterno, QString::fromLocal8Bit(e.what())));
  } catch (...) {
    falhou(erros::falha(erros::ErroInterno));
  }
  return false;
}

void frm_Cust_Permissoes::closeEvent(QCloseEvent* evento) {
  if (Botao_Ok->isEnabled()) {
    plataforma::Resposta resposta = plataforma::Resposta::Nao;
    try {
      resposta = plataforma::mensagem("As permissões foram alteradas. Deseja gravá-las?",
                                      plataforma::Icone::Pergunta, plataforma::Botoes::SimNao);
    } catch (...) {
      // Unasked, the changes are not saved and the window stays.
      evento->ignore();
      return;
    }
    // A save that fails keeps the window open with its changes.
    if (resposta == plataforma::Resposta::Sim && !gravar()) {
      evento->ignore();
      return;
    }
  }
  QDialog::closeEvent(evento);
}

void frm_Cust_Permissoes::keyPressEvent(QKeyEvent* evento) {
  // Escape leaves the way the title bar's button does, through the question above.
  if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QDialog::keyPressEvent(evento);
}
