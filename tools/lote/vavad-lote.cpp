/*
 * Runs the batch commands without a window. main chooses the application type and reads the
 * arguments, then installs the windowless platform, points the program at the current folder and
 * hands off to executarLista or executarLote. Both of those open the database and log in through
 * entrar, and each turns a Falha into a logged message with exit status 1. The status is 0 on
 * success, 1 on failure or interruption, and 2 on wrong usage or a refused login.
 */
#include "core/config/NomeFilial.h"
#include "core/db/BasesDoPrograma.h"
#include "core/errors/mod_TratamentoErro.h"
#include "core/photos/ArmazemFotos.h"
#include "core/photos/OperacaoEmLote.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/PlataformaSemJanelas.h"
#include "tools/lote/AcompanhamentoLote.h"
#include "tools/lote/ListasLote.h"
#include "tools/lote/LoginLote.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

// "&Sincronizar" and "&Limpar" of the products tab, and the lists of records without photos or
// with missing photos, without a window, for scheduled jobs and large shops: run in the
// program folder, as the employee of VAVAD_USUARIO.
namespace {

constexpr char Uso[] =
    "uso: vavad-lote [--previa] sincronizar|limpar\n"
    "     vavad-lote sem-fotos|ausentes --tipo produtos|clientes|funcionarios|fornecedores\n"
    "                [--formato tsv|html|xls|pdf] [--saida ARQUIVO] [--substituir]\n"
    "  sincronizar  liga cada produto à fotografia com o seu código na pasta de fotos\n"
    "  limpar       exclui os vínculos de produtos que não existem mais e move para\n"
    "               Arquivados as fotografias que nenhum vínculo usa\n"
    "  --previa     não muda nada; lista o que mudaria (ação, tipo, código, arquivo)\n"
    "  sem-fotos    lista os registros do tipo que não têm fotografia\n"
    "  ausentes     lista os registros do tipo cuja fotografia não está na pasta de fotos\n"
    "  --formato    tsv (padrão, na saída padrão sem --saida), html ou xls (pedem --saida),\n"
    "               como a exportação da janela; pdf (pede --saida), o relatório de\n"
    "               \"Imprimir\" pelo componente Zenfa PDF\n"
    "  --substituir substitui um ARQUIVO que já existe\n"
    "  Roda na pasta do programa. O funcionário vem de VAVAD_USUARIO e a senha de\n"
    "  VAVAD_SENHA_USUARIO (ou é pedida no terminal).\n";

// Failures that end the program here end it with the failure's status.
class PlataformaDoLote : public PlataformaSemJanelas {
 public:
  // A zero status becomes 1, so a failure that ends the program through sair never reports
  // success.
  [[noreturn]] void sair(int codigo) override { PlataformaSemJanelas::sair(codigo ? codigo : 1); }
};

// Adds the line break itself and flushes, so a summary on standard output and messages on standard
// error come out in the order they were written.
void escrever(std::FILE* destino, const QString& texto) {
  const QByteArray bytes = (texto + '\n').toUtf8();
  std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), destino);
  std::fflush(destino);
}

// The counts depend on the command. Syncing reports inseridos and atualizados, and cleaning
// reports excluidos and movidos. For example, 3 verificados, 1 inserido and 2 atualizados fill %2,
// %3 and %4 after the success text.
QString resumo(bool sincronizacao, const armazem::ResultadoLote& r) {
  if (sincronizacao)
    return QString("%1 %2 produtos verificados, %3 vínculos inseridos, %4 atualizados.")
        .arg(armazem::SucessoSincronizacao)
        .arg(r.verificados)
        .arg(r.inseridos)
        .arg(r.atualizados);
  return QString("%1 %2 arquivos verificados, %3 vínculos excluídos, %4 arquivos movidos.")
      .arg(armazem::SucessoLimpeza)
      .arg(r.verificados)
      .arg(r.excluidos)
      .arg(r.movidos);
}

// The Zenfa database opened as the program opens it, and the employee logged in. Returns the
// exit status when either fails.
std::optional<int> entrar() {
  // The database is opened before the login is checked. A Falha thrown by either reaches the
  // caller's catch.
  pAbrirBancoZenfa();
  if (const auto recusa = ferramentas::fRecusaDoLogin()) {
    escrever(stderr, *recusa);
    // A refused login gives 2, kept apart from the 1 of a failure.
    return 2;
  }
  return std::nullopt;
}

int executarLista(const ferramentas::PedidoLista& pedido) {
  try {
    if (const auto recusa = entrar()) return *recusa;
    // Only the exports' headings name the branch.
    pCarregarNomeFilial();
  } catch (const Falha& falha) {
    const QString mensagem = mod_TratamentoErro::fTextoErro(falha);
    mod_TratamentoErro::Sub_GravaLogErro(mensagem, "frm_Con_SemRegistros.Consulta");
    escrever(stderr, mensagem);
    return 1;
  }
  return ferramentas::pExecutarLista(pedido);
}

int executarLote(bool sincronizacao, bool previa) {
  // The window's labels, so the log reads the same whichever ran the command.
  const QString rotulo =
      sincronizacao ? "Principal.botSincronizar_Click" : "Principal.botLimpar_Click";
  try {
    if (const auto recusa = entrar()) return *recusa;
    // The progress object lives for the whole run. terminar clears its line before the summary or
    // message is written.
    ferramentas::AcompanhamentoLote acompanhamento(previa, sincronizacao);
    const QString pasta = armazem::fPastaDasFotos();
    const armazem::ResultadoLote resultado = sincronizacao
                                                 ? armazem::pSincronizar(pasta, acompanhamento)
                                                 : armazem::pLimpar(pasta, acompanhamento);
    acompanhamento.terminar();
    // An interrupted run gives status 1 even when part of the work was done.
    if (resultado.interrompido) {
      escrever(stderr, armazem::fMensagemInterrompida(sincronizacao, resultado));
      return 1;
    }
    escrever(stdout, resumo(sincronizacao, resultado));
    return 0;
  } catch (const Falha& falha) {
    // The log gets the full error text, while the user sees the command's own failure message.
    mod_TratamentoErro::Sub_GravaLogErro(mod_TratamentoErro::fTextoErro(falha), rotulo);
    escrever(stderr, armazem::fMensagemFalha(sincronizacao, falha));
    return 1;
  }
}

// A PDF is drawn with the fonts of Qt's graphics, which need a (screenless) graphical
// application.
std::unique_ptr<QCoreApplication> aplicacaoPara(int& argc, char** argv) {
  // argv is scanned before any application exists, because the application type must be chosen
  // when it is built. Only the adjacent pair "--formato pdf" selects the graphical one, and a
  // QT_QPA_PLATFORM that is already set is kept.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--formato") != 0 || std::strcmp(argv[i + 1], "pdf") != 0) continue;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
  }
  return std::make_unique<QCoreApplication>(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
  const std::unique_ptr<QCoreApplication> aplicacao = aplicacaoPara(argc, argv);
  // --help counts only when it is the sole argument.
  QStringList argumentos = aplicacao->arguments().mid(1);
  if (argumentos == QStringList{"--help"}) {
    std::fputs(Uso, stdout);
    return 0;
  }
  const QString comando = argumentos.value(0);
  std::optional<ferramentas::PedidoLista> lista;
  bool previa = false;
  if (comando == "sem-fotos" || comando == "ausentes") {
    lista = ferramentas::fLerPedidoLista(
        comando == "sem-fotos" ? sem_fotos::Lista::SemFotos : sem_fotos::Lista::FotosAusentes,
        argumentos.mid(1));
  } else {
    // --previa is removed wherever it stands, so "--previa limpar" and "limpar --previa" both
    // leave just the command, and exactly one sincronizar or limpar must then remain.
    previa = argumentos.removeAll("--previa") > 0;
  }
  const bool lote =
      argumentos.size() == 1 && (argumentos[0] == "sincronizar" || argumentos[0] == "limpar");
  // Wrong usage prints the usage text to standard error with status 2, before the platform or the
  // database is touched.
  if (!lista && !lote) {
    std::fputs(Uso, stderr);
    return 2;
  }

  // The platform is installed before anything can call sair. CaminhoAplicativo becomes the current
  // folder with a trailing slash, which is why the tool must run in the program folder.
  plataforma::instalar(std::make_unique<PlataformaDoLote>());
  ligarBaseZenfaAoPrograma();
  CaminhoAplicativo = plataforma::comBarraFinal(plataforma::atual().pastaAtual());
  if (lista) return executarLista(*lista);
  return executarLote(argumentos[0] == "sincronizar", previa);
}
