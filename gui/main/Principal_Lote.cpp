#include "core/errors/mod_TratamentoErro.h"
#include "core/photos/OperacaoEmLote.h"
#include "core/platform/Plataforma.h"
#include "gui/main/Principal.h"
#include "gui/main/frm_Msg_Progresso.h"

#include <QLineEdit>

void Principal::botSincronizar_Click() { executarEmLote(true); }

void Principal::botLimpar_Click() { executarEmLote(false); }

void Principal::executarEmLote(bool sincronizacao) {
  // A click that arrives while a command runs finds it running and does nothing.
  if (emLote_) return;
  emLote_ = true;
  auto& sistema = plataforma::atual();
  sistema.definirPonteiro(plataforma::Ponteiro::Ampulheta);
  QString mensagem;
  plataforma::Icone icone = plataforma::Icone::Informacao;
  {
    frm_Msg_Progresso progresso(sincronizacao, this);
    try {
      CarregaCaminhoFotos();
      progresso.show();
      sistema.processarEventos();
      const QString pasta = txArquivo_->text();
      const armazem::ResultadoLote resultado = sincronizacao
                                                   ? armazem::pSincronizar(pasta, progresso)
                                                   : armazem::pLimpar(pasta, progresso);
      if (resultado.interrompido)
        mensagem = armazem::fMensagemInterrompida(sincronizacao, resultado);
      else
        mensagem = sincronizacao ? armazem::SucessoSincronizacao : armazem::SucessoLimpeza;
    } catch (const Falha& falha) {
      mod_TratamentoErro::Sub_GravaLogErro(
          mod_TratamentoErro::fTextoErro(falha),
          sincronizacao ? "Principal.botSincronizar_Click" : "Principal.botLimpar_Click");
      mensagem = armazem::fMensagemFalha(sincronizacao, falha);
      icone = plataforma::Icone::Exclamacao;
    }
  }
  sistema.definirPonteiro(plataforma::Ponteiro::Normal);
  emLote_ = false;
  plataforma::mensagem(mensagem, icone);
  // The product on show may have just been linked to its photo.
  if (sincronizacao)
    mod_TratamentoErro::tratado("Principal.Combo_Click", [this] { mostrarFoto(0); });
}
