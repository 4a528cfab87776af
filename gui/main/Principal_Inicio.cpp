/*
 * Brings the main window up in two stages, loads the four record lists from the database, applies
 * the user's theme and registers external components. The first stage (theme, program folder,
 * database, branch name, title) reports the failure's own text. The second stage (login, lists,
 * photo folder, theme, first tab, components) reports only an error number. Either failure ends
 * the program. A loading dialog covers the second stage, and event() removes it on the window's
 * first activation. Closing the window releases the database and ends the program.
 */
#include "core/access/mod_Cust_Modulo.h"
#include "core/bridge/DisponibilidadePonte.h"
#include "core/config/NomeFilial.h"
#include "core/db/BasesDoPrograma.h"
#include "core/errors/mod_TratamentoErro.h"
#include "core/files/mod_Arquivos.h"
#include "core/look/LayoutPrincipal.h"
#include "core/look/TemasVisuais.h"
#include "core/look/mod_Formulario_Menu.h"
#include "core/photos/ArmazemFotos.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/Plataforma.h"
#include "core/updates/ClassAtualizacoes.h"
#include "gui/access/frm_Cust_Senha.h"
#include "gui/controls/ComboDuasColunas.h"
#include "gui/look/Aparencia.h"
#include "gui/look/CorFundo.h"
#include "gui/look/frm_Deposito_Menu.h"
#include "gui/main/AbasPrincipal.h"
#include "gui/main/Principal.h"
#include "gui/main/frm_Msg_Carregando.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The first stage's failures and the second's reach the user differently.
void encerrarComMensagem(const QString& mensagem) {
  plataforma::mensagem(mensagem, plataforma::Icone::Critico);
  plataforma::encerrarPrograma();
}

// A failing step is reported with its number, and the next one runs.
template <std::size_t N>
void executarPassos(const std::function<void()> (&passos)[N], const QString& rotulo) {
  // Only Falha is caught; any other exception leaves the loop. Step numbers count from 1, so a
  // failure in the third lambda is logged as 3.
  for (std::size_t passo = 0; passo < N; ++passo) {
    try {
      passos[passo]();
    } catch (const Falha& falha) {
      QString mensagem = mod_TratamentoErro::fTextoErroComLinha(falha, int(passo) + 1);
      mod_TratamentoErro::Sub_MsgErr_GravaLog(mensagem, rotulo);
    }
  }
}

}  // namespace

void Principal::Form_Load(const QString& vLinhaComando) {
  try {
    aparencia().pAplicarTema(UsuarioAtual.Tema);
    aparencia().pFormatarFormulario(*this, /*vManterFundoEFonte=*/false, /*vManterGrades=*/false,
                                    /*vSemMoldura=*/false, /*vManterTamanhos=*/false);
    // The current folder, always with a trailing separator.
    CaminhoAplicativo = plataforma::comBarraFinal(plataforma::atual().pastaAtual());
    AbrirBanco();
    pCarregarNomeFilial();
    setWindowTitle(tituloPrincipal());
  } catch (const Falha& falha) {
    encerrarComMensagem(mod_TratamentoErro::fTextoErro(falha) + "!");
  }
  try {
    CodigoModulo = 9999011;
    pLoginCustomizacao(vLinhaComando, this);
    // Processing events lets the dialog paint before the lists load, which blocks the screen.
    carregando_ = new frm_Msg_Carregando(this);
    carregando_->show();
    plataforma::atual().processarEventos();
    CarregarCombos();
    CarregaCaminhoFotos();
    Frame_[0]->raise();
    pAplicarTemaUsuario();
    // setCurrentIndex emits nothing when tab 0 is already current, so the handler is called
    // directly.
    SSTab1_->setCurrentIndex(0);
    SSTab1_SelectedChanged(0);
    Registra_Componentes_Externos();
    // Activation fires WindowActivate, which removes the loading dialog in event().
    show();
    activateWindow();
  } catch (const Falha& falha) {
    encerrarComMensagem("Ocorreu o erro " + QString::number(falha.numero()) +
                        ". Entre em contato com seu fornecedor, informe o número do erro "
                        "para solucionar este problema.");
  }
}

void Principal::AbrirBanco() { pAbrirBancoZenfa(); }

void Principal::CarregaCaminhoFotos() {
  txArquivo_->setText(armazem::fPastaDasFotos());
  // The folder is kept both in the text box and in the shared PastaFotos.
  PastaFotos = txArquivo_->text();
}

void Principal::CarregarCombos() {
  // The database's own literal for true, so only products whose SITUACAO is set are listed.
  const QString verdadeiro = baseZenfa().Con_Boolean(true);
  const QString consultas[] = {
      "SELECT DESCRICAO, CODIGO FROM TABELA_PRO WHERE SITUACAO = " + verdadeiro +
          " ORDER BY DESCRICAO",
      "SELECT nome, codigo FROM tabela_cli ORDER BY nome",
      "SELECT nome, codigo FROM tabela_fun ORDER BY nome",
      "SELECT nome, codigo FROM tabela_for ORDER BY nome",
  };
  for (int tipo = 0; tipo < 4; ++tipo) {
    ComboDuasColunas* lista = combo(tipo);
    // Each list is emptied first, so a failed query leaves it empty rather than showing old rows.
    lista->definirLinhas({}, {});
    auto rs = baseZenfa().CONSULTA_Carregar(consultas[tipo], camada::SoLeitura,
                                            camada::CamadaTrataErro, camada::TempoLimite);
    // A null recordset means the query failed; that list stays empty and the others still load.
    if (!rs) continue;
    QList<QString> textos;
    QList<QVariant> codigos;
    textos.reserve(rs->RecordCount());
    codigos.reserve(rs->RecordCount());
    for (; !rs->Eof(); rs->MoveNext()) {
      const QVariant texto = rs->valor(0);
      const QVariant codigo = rs->valor(1);
      // A null name becomes an empty text, but its code is still listed.
      const QString nome = texto.isNull() ? QString() : texto.toString();
      // Products show their code after the name: "Caneta" with code " 12 " becomes "Caneta (12)".
      textos << (tipo == 0 ? nome + " (" + codigo.toString().trimmed() + ")" : nome);
      codigos << codigo;
    }
    rs->Close();
    lista->definirLinhas(std::move(textos), std::move(codigos));
  }
}

void Principal::pAplicarTemaUsuario() {
  const std::int32_t tema = mod_Formulario_Menu::fTemaUsuario(QString::number(UsuarioAtual.Codigo),
                                                              mod_Formulario_Menu::SemTemaPadrao);
  // A saved theme replaces the current one only when it is positive and different.
  if (tema > 0 && tema != UsuarioAtual.Tema) {
    UsuarioAtual.Tema = tema;
    aparencia().pAplicarTema(UsuarioAtual.Tema);
  }
  // A user still without a theme gets the fixed default.
  if (UsuarioAtual.Tema == 0) {
    UsuarioAtual.Tema = 2899;
    aparencia().pAplicarTema(UsuarioAtual.Tema);
  }
  // The form is formatted again so it picks up the theme chosen above.
  aparencia().pFormatarFormulario(*this, /*vManterFundoEFonte=*/false, /*vManterGrades=*/false,
                                  /*vSemMoldura=*/false, /*vManterTamanhos=*/false);
  corfundo::pDefinirCorFundo(*Picture2_, mod_Formulario_Menu::fCorFundoTema(UsuarioAtual.Tema));
}

void Principal::Registra_Componentes_Externos() {
  // Each step runs even if an earlier one failed; a failure is logged with its step number.
  const std::function<void()> passos[] = {
      [] { Atualizacoes().Registrar_Basicos(); },
      [] { DaRidurireInicializar(false); },
      [] { Atualizacoes().VerificarAtualizacoesObrigatorias(); },
  };
  executarPassos(passos, "Principal.Registra_Componentes_Externos");
}

void Principal::DaRidurireInicializar(bool Refazer) {
  // The hidden menu window hosts the bridge from now on. A current bridge needs nothing; a
  // missing or older one is to be examined for installation.
  bool disponivel = false;
  // If the first step throws, disponivel stays false, and the second step still installs the
  // bridge.
  const std::function<void()> passos[] = {
      [&] { disponivel = ponte::DaRidurireDisponivel(&frm_Deposito_Menu::instancia(), Refazer); },
      [&] {
        if (!disponivel ||
            Atualizacoes().Desatualizado(mod_Arquivos::fDiretorioWindows() + "DaRidurire.dll"))
          Atualizacoes().ControlarDaRidurire();
      },
  };
  executarPassos(passos, "Principal.DaRidurireInicializar");
}

bool Principal::event(QEvent* evento) {
  // The pointer is reset, so only the first activation after loading deletes the dialog;
  // deleteLater defers the deletion until the current event has been handled.
  if (evento->type() == QEvent::WindowActivate && carregando_) {
    carregando_->deleteLater();
    carregando_ = nullptr;
  }
  return QWidget::event(evento);
}

void Principal::closeEvent(QCloseEvent* evento) {
  evento->accept();
  // The database is released before the program ends.
  BaseZenfa.reset();
  plataforma::encerrarPrograma();
}
