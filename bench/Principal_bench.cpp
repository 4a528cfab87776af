// Start-up with large lists: 100,000 active products and 50,000 customers, employees and
// suppliers. Side by side in one run: the four list queries read through the database
// layer alone, and the same lists filled into the main window's combos; the whole start-up
// after a command-line login until the window is painted; and opening the product list's
// popup and picking a product.
#include "core/db/BasesDoPrograma.h"
#include "core/platform/PlataformaSemJanelas.h"
#include "gui/controls/ComboDuasColunas.h"
#include "gui/main/Principal.h"
#include "tools/builders/FabricaBancos.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

double ms(const QElapsedTimer& relogio) { return relogio.nsecsElapsed() / 1e6; }

// Times the four list statements through the database layer alone, reading both columns of every
// row and closing each result, as the baseline for filling the combos with the same lists.
double lerConsultas() {
  // The layer supplies the true literal for its dialect, so the product query keeps only active
  // products.
  const QString verdadeiro = baseZenfa().Con_Boolean(true);
  const QString consultas[] = {"SELECT DESCRICAO, CODIGO FROM TABELA_PRO WHERE SITUACAO = " +
                                   verdadeiro + " ORDER BY DESCRICAO",
                               "SELECT nome, codigo FROM tabela_cli ORDER BY nome",
                               "SELECT nome, codigo FROM tabela_fun ORDER BY nome",
                               "SELECT nome, codigo FROM tabela_for ORDER BY nome"};
  QElapsedTimer relogio;
  relogio.start();
  for (const QString& sql : consultas) {
    auto rs = baseZenfa().CONSULTA_Carregar(sql, camada::SoLeitura, camada::CamadaTrataErro,
                                            camada::TempoLimite);
    for (; !rs->Eof(); rs->MoveNext()) {
      rs->valor(0);
      rs->valor(1);
    }
    rs->Close();
  }
  return ms(relogio);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication aplicacao(argc, argv);
  plataforma::instalar(std::make_unique<PlataformaSemJanelas>());
  ligarBaseZenfaAoPrograma();
  QTemporaryDir pasta;
  QDir::setCurrent(pasta.path());
  fabrica::OpcoesFabrica opcoes;
  opcoes.produtos = 111112;  // every tenth is inactive: about 100,000 active
  opcoes.clientes = opcoes.funcionarios = opcoes.fornecedores = 50000;
  fabrica::criarZenfa(pasta.filePath("Zenfa.mdb"), opcoes);
  fabrica::criarVavad(pasta.filePath("Vavad.mdb"));
  {
    // A separate layer object opens the generated file and inserts one TABELA_HABILITA row for
    // employee 1 before the window is built; the object ends with the block, before any timing
    // starts.
    Camada_BaseDados base;
    QString local = pasta.filePath("Zenfa.mdb");
    base.BASE_Definir(local, opcoes.senha, camada::ChamadorTrataErro, abertura::CopiarParaTemp,
                      abertura::SemDadosOriginais, abertura::ManterSenha,
                      abertura::ExcluirTemporario, abertura::SemForcarCopiaLocal);
    QString sql =
        "INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES (9999011, 1, True)";
    base.COMANDO_Executar(sql, camada::ChamadorTrataErro, camada::NoServidor, camada::DefinirIdioma,
                          camada::TempoLimite);
  }

  QElapsedTimer relogio;
  relogio.start();
  // The start-up figure covers constructing the window, the command-line login with employee 1's
  // generated password, and one event pass to paint it.
  Principal janela;
  janela.Form_Load("LOGIN:USUARIO=1;SENHA=" + fabrica::senhaFuncionario(1));
  QApplication::processEvents();
  const double inicio = ms(relogio);

  // Each round takes the layer baseline first and then the combo fill, and prints their ratio; the
  // later rounds run on warm data.
  for (int rodada = 1; rodada <= 3; ++rodada) {
    const double consultas = lerConsultas();
    relogio.restart();
    janela.CarregarCombos();
    const double combos = ms(relogio);
    std::printf("rodada %d: consultas pela camada %.0f ms; listas preenchidas %.0f ms (%.2fx)\n",
                rodada, consultas, combos, combos / consultas);
  }
  std::printf("início completo (login pela linha de comando, listas, janela pintada): %.0f ms\n",
              inicio);

  ComboDuasColunas* produtos = janela.combo(0);
  std::printf("produtos na lista: %d\n", produtos->count());
  for (int rodada = 1; rodada <= 3; ++rodada) {
    relogio.restart();
    produtos->showPopup();
    QApplication::processEvents();
    // Index 50,000 plus the round picks a different product each time, well inside the roughly
    // 100,000 active ones.
    produtos->setCurrentIndex(50000 + rodada);
    produtos->hidePopup();
    QApplication::processEvents();
    std::printf("abrir a lista de produtos e escolher um: %.0f ms\n", ms(relogio));
  }
  return 0;
}
