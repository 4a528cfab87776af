/*
 * Exports a Grade to an HTML page or an Excel workbook and handles the user interaction around it.
 * ExportarGrid first writes the HTML template into the program's Html folder. It then takes the
 * destination from the suggested name in silent mode, or from a save dialog otherwise. For Excel
 * it also checks that the grid fits the sheet, and it writes through pGravarExportacao under the
 * hourglass. Every exit restores the working directory through pVoltarDiretorio, and the global
 * Finalizacoes are cleared only after a successful write.
 */
#include "core/output/ExportarGrid.h"

#include "core/errors/mod_TratamentoErro.h"
#include "core/files/mod_Arquivos.h"
#include "core/output/Finalizacoes.h"
#include "core/output/PaginaHtml.h"
#include "core/output/PlanilhaDaGrade.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/Plataforma.h"
#include "core/platform/Versao.h"

#include <QDir>
#include <QFileInfo>

namespace saida {
namespace {

using plataforma::Icone;

// The template is written at every export, as the grid's own export always read it.
void gravarModelo(const QString& pasta, const CabecalhoExportacao& cabecalho) {
  // The folder is created before writing, so the first export gets its Html folder; a failure
  // throws Falha, which ExportarGrid catches.
  mod_Arquivos::pCriarDiretorio(pasta);
  pGravarLinhas(pasta + "Template.html",
                fLinhasModelo(cabecalho.cabecalho, cabecalho.tituloJanela));
}

}  // namespace

// The text from fTextoErro is followed by a suffix chosen by the format, so the message says which
// kind of export failed.
QString fMensagemFalhaExportacao(FormatoExportacao formato, const Falha& falha) {
  return mod_TratamentoErro::fTextoErro(falha) +
         (formato == FormatoExportacao::Excel ? " e a geração do Excel não foi feita com sucesso!"
                                              : " e a exportação não foi feita com sucesso!");
}

bool AbrirArquivo(const QString& caminho) {
  auto& sistema = plataforma::atual();
  // The pointer is reset after the call whatever it returns, so a failed open does not leave the
  // hourglass showing.
  sistema.definirPonteiro(plataforma::Ponteiro::Ampulheta);
  const bool aberto = sistema.abrirArquivo(caminho);
  sistema.definirPonteiro(plataforma::Ponteiro::Normal);
  return aberto;
}

CabecalhoExportacao fCabecalhoAtual(const QString& tituloJanela) {
  // The version is assembled as Major.Minor.Revisao; the heading line also takes NomeFilial and
  // the platform's current time.
  const QString versao =
      QString("%1.%2.%3").arg(versao::Major).arg(versao::Minor).arg(versao::Revisao);
  return {fLinhaCabecalho(NomeFilial, versao, plataforma::atual().agora()), tituloJanela};
}

void pGravarExportacao(FormatoExportacao formato, const QString& caminho, const Grade& grade,
                       const CabecalhoExportacao& cabecalho, const QStringList& finalizacoes) {
  // The page is built from the same fLinhasModelo call that gravarModelo writes, so it matches the
  // template; any format other than Html goes to the workbook writer.
  if (formato == FormatoExportacao::Html) {
    pGravarLinhas(caminho, fLinhasPagina(fLinhasModelo(cabecalho.cabecalho, cabecalho.tituloJanela),
                                         grade, finalizacoes));
  } else {
    pGravarPlanilhaDaGrade(caminho, grade, cabecalho, finalizacoes);
  }
}

bool ExportarGrid(QString vModo, const QString& vNomeArquivoSugerido, const Grade& grade,
                  const QString& tituloJanela, bool vSilencioso,
                  const std::function<void(bool ocupado)>& repintar) {
  auto& sistema = plataforma::atual();
  // Upper-cased so that "excel", "Excel" and "EXCEL" all select the workbook; any other mode,
  // empty included, falls back to HTML.
  vModo = vModo.toUpper();
  const FormatoExportacao formato =
      vModo == "EXCEL" ? FormatoExportacao::Excel : FormatoExportacao::Html;
  const QString pastaHtml = CaminhoAplicativo + "Html" + QDir::separator();
  const CabecalhoExportacao cabecalho = fCabecalhoAtual(tituloJanela);
  try {
    // The template is written before any dialog opens, so a failure here ends the export without
    // asking the user anything.
    gravarModelo(pastaHtml, cabecalho);
  } catch (const Falha& falha) {
    plataforma::pVoltarDiretorio();
    plataforma::mensagem(mod_TratamentoErro::fTextoErro(falha) +
                             " e o arquivo modelo de exportação não foi criado com sucesso!",
                         Icone::Critico);
    return false;
  }

  QString caminho;
  // Silent mode skips the dialog, the overwrite question, the Excel size check and repintar(true);
  // the suggested name is used as given, with no extension added.
  if (vSilencioso) {
    caminho = pastaHtml + vNomeArquivoSugerido;
  } else {
    plataforma::PedidoDialogo pedido{plataforma::TipoDialogo::Salvar,
                                     {},
                                     pastaHtml,
                                     "Páginas da WEB (*.htm)|*.htm",
                                     vNomeArquivoSugerido + ".htm"};
    if (formato == FormatoExportacao::Excel) {
      const QString pastaExcel = CaminhoAplicativo + "Excel" + QDir::separator();
      try {
        mod_Arquivos::pCriarDiretorio(pastaExcel);
      } catch (const Falha&) {
        // The dialog opens elsewhere; the user chooses the folder.
      }
      pedido.pastaInicial = pastaExcel;
      pedido.filtro = "Planilha Microsoft Excel (*.xls)|*.xls";
      pedido.nomeSugerido = vNomeArquivoSugerido + ".xls";
    }
    // An empty optional means the dialog was cancelled; that returns false with no message.
    const std::optional<QString> escolhido = sistema.mostrarDialogo(pedido);
    if (!escolhido) {
      plataforma::pVoltarDiretorio();
      return false;
    }
    // Trimmed so that a name made only of spaces counts as empty and is rejected.
    caminho = escolhido->trimmed();
    if (caminho.isEmpty()) {
      plataforma::mensagem("Nome do arquivo inválido", Icone::Critico);
      plataforma::pVoltarDiretorio();
      return false;
    }
    // The existing file is only replaced once the new one is complete.
    if (QFileInfo::exists(caminho) &&
        plataforma::mensagem(caminho + " já existe.\nDeseja substituí-lo?", Icone::Pergunta,
                             plataforma::Botoes::SimNao) != plataforma::Resposta::Sim) {
      plataforma::pVoltarDiretorio();
      return false;
    }
    // The size check reads the global Finalizacoes, the same list handed to the writer below, and
    // runs only after the file has been confirmed.
    if (formato == FormatoExportacao::Excel && !fCabeNaPlanilha(grade, Finalizacoes)) {
      plataforma::mensagem(MensagemLimiteXls, Icone::Exclamacao);
      plataforma::pVoltarDiretorio();
      return false;
    }
    // Only the interactive path marks the window busy; each later exit on that path calls
    // repintar(false).
    if (repintar) repintar(true);
  }

  sistema.definirPonteiro(plataforma::Ponteiro::Ampulheta);
  try {
    pGravarExportacao(formato, caminho, grade, cabecalho, Finalizacoes);
  } catch (const Falha& falha) {
    sistema.definirPonteiro(plataforma::Ponteiro::Normal);
    plataforma::pVoltarDiretorio();
    // On failure the pointer, directory and repaint are restored before the message; Finalizacoes
    // are left as they were.
    if (repintar) repintar(false);
    if (!vSilencioso)
      plataforma::mensagem(fMensagemFalhaExportacao(formato, falha) + "\n" + falha.descricao(),
                           Icone::Critico);
    return false;
  }
  // The closing lines are consumed only by a successful export; a failed one keeps them.
  if (temFinalizacoes()) pExcluirFinalizacoes();
  sistema.definirPonteiro(plataforma::Ponteiro::Normal);
  plataforma::pVoltarDiretorio();
  if (!vSilencioso) {
    // The question defaults to its second button, so the file opens only when the user explicitly
    // answers yes.
    if (plataforma::mensagem("Arquivo de exportação gerado com sucesso.\r\n" + caminho +
                                 "\r\n\r\nVocê deseja abri-lo?",
                             Icone::Pergunta, plataforma::Botoes::SimNao,
                             plataforma::BotaoPadrao::Segundo) == plataforma::Resposta::Sim)
      AbrirArquivo(caminho);
    if (repintar) repintar(false);
  }
  return true;
}

}  // namespace saida
