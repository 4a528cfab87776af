/*
 * Runs the two batch commands, sync and clean, through executarEmLote, inside a modal progress
 * window that can cancel them. The hourglass is shown and both buttons are disabled while a
 * command runs. The command's outcome, whether finished, interrupted or failed, becomes one
 * message, shown after the progress window has gone. After a sync, the product photo is shown
 * again.
 */
#include "core/errors/mod_TratamentoErro.h"
#include "core/photos/OperacaoEmLote.h"
#include "core/platform/Plataforma.h"
#include "gui/controls/TrabalhoEmAndamento.h"
#include "gui/main/Principal.h"
#include "gui/main/frm_Msg_Progresso.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

void Principal::botSincronizar_Click() { executarEmLote(true); }

void Principal::botLimpar_Click() { executarEmLote(false); }

void Principal::executarEmLote(bool sincronizacao) {
  auto& sistema = plataforma::atual();
  sistema.definirPonteiro(plataforma::Ponteiro::Ampulheta);
  QString mensagem;
  plataforma::Icone icone = plataforma::Icone::Informacao;
  // Neither command starts again while one runs; closing the window stops it first, and the
  // window closes once its outcome has been told.
  QPointer<frm_Msg_Progresso> emCurso;
  // A cancel request from TrabalhoEmAndamento clicks the progress window's Cancel button. Once
  // that window is destroyed, the QPointer is null and the request does nothing.
  TrabalhoEmAndamento trabalho(*this, sincronizacao ? "A sincronização" : "A limpeza", [&emCurso] {
    if (emCurso) emCurso->cmdCancelar->click();
  });
  trabalho.desativar({botSincronizar_, botLimpar_});
  {
    // The window lives only in this block, so it closes before the message is shown.
    frm_Msg_Progresso progresso(sincronizacao, this);
    emCurso = &progresso;
    try {
      // The folder is read again before each run and then taken from the text box.
      CarregaCaminhoFotos();
      progresso.show();
      sistema.processarEventos();
      const QString pasta = txArquivo_->text();
      const armazem::ResultadoLote resultado = sincronizacao
                                                   ? armazem::pSincronizar(pasta, progresso)
                                                   : armazem::pLimpar(pasta, progresso);
      // An interrupted run reports how far it got; otherwise a fixed success text is shown.
      if (resultado.interrompido)
        mensagem = armazem::fMensagemInterrompida(sincronizacao, resultado);
      else
        mensagem = sincronizacao ? armazem::SucessoSincronizacao : armazem::SucessoLimpeza;
    } catch (const Falha& falha) {
      // A failure is logged under the command's own name, and the user sees it with a warning
      // icon.
      mod_TratamentoErro::Sub_GravaLogErro(
          mod_TratamentoErro::fTextoErro(falha),
          sincronizacao ? "Principal.botSincronizar_Click" : "Principal.botLimpar_Click");
      mensagem = armazem::fMensagemFalha(sincronizacao, falha);
      icone = plataforma::Icone::Exclamacao;
    }
  }
  sistema.definirPonteiro(plataforma::Ponteiro::Normal);
  plataforma::mensagem(mensagem, icone);
  // The product on show may have just been linked to its photo.
  if (sincronizacao)
    mod_TratamentoErro::tratado("Principal.Combo_Click", [this] { mostrarFoto(0); });
}
