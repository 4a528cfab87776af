/*
 * Turns the bulk commands' outcomes into text: the name of each kind of change, and the messages
 * shown when a synchronisation or a clean-up is stopped or fails, with the sincronizacao flag
 * choosing which command's wording is used.
 */
#include "core/photos/OperacaoEmLote.h"

#include "core/errors/mod_TratamentoErro.h"

namespace armazem {

QString fNomeAcao(Alteracao::Acao acao) {
  switch (acao) {
    case Alteracao::Acao::Inserir: return "inserir";
    case Alteracao::Acao::Atualizar: return "atualizar";
    case Alteracao::Acao::Excluir: return "excluir";
    case Alteracao::Acao::Mover: return "mover";
  }
  // Reached only for a value outside the four enumerators, which yields an empty text.
  return {};
}

QString fMensagemInterrompida(bool sincronizacao, const ResultadoLote& resultado) {
  return QString(sincronizacao ? "A sincronização foi interrompida: %1 de %2 produtos verificados."
                               : "A limpeza foi interrompida: %1 de %2 arquivos verificados.")
      .arg(resultado.verificados)
      .arg(resultado.total);
}

QString fMensagemFalha(bool sincronizacao, const Falha& falha) {
  return mod_TratamentoErro::fTextoErro(falha) + "\n" +
         (sincronizacao ? "A sincronização não pôde ser concluída."
                        : "A limpeza não pôde ser concluída.");
}

}  // namespace armazem
