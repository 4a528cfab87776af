#pragma once

#include "core/platform/Falha.h"

#include <QString>

#include <cstdint>

// What the bulk commands of the products tab ("&Sincronizar", "&Limpar") share: how they
// tell their progress and their changes, and what they report when they end.
namespace armazem {

// One change that a bulk command makes, or would make in a preview.
struct Alteracao {
  enum class Acao { Inserir, Atualizar, Excluir, Mover };
  Acao acao;
  QString codigo;   // the product's code; empty for a file's move
  QString arquivo;  // the file's name in the photo folder
};

// "inserir", "atualizar", "excluir", "mover".
QString fNomeAcao(Alteracao::Acao acao);

// Told of each step of a command by the window or the tool that runs it.
class Acompanhamento {
 public:
  virtual ~Acompanhamento() = default;
  // Before each product or file: `feitos` of `total` were checked, `atual` comes next.
  // False stops the command there, keeping what was done.
  virtual bool continuar(std::int64_t feitos, std::int64_t total, const QString& atual) = 0;
  // After each change, or instead of it in a preview.
  virtual void alterado(const Alteracao& alteracao) { (void)alteracao; }
  // A preview changes nothing: it only tells what it would change.
  bool previa = false;
};

struct ResultadoLote {
  std::int64_t verificados = 0;  // products (synchronisation) or files (clean-up) checked
  std::int64_t total = 0;
  bool interrompido = false;
  std::int64_t inseridos = 0, atualizados = 0, excluidos = 0, movidos = 0;
};

inline const QString SucessoSincronizacao = "Sincronização efetuada com sucesso.";
inline const QString SucessoLimpeza = "Limpeza efetuada com sucesso.";

// "&Sincronizar": links every product, active or not, to the file of the photo folder named
// after its code with ".JPG" (in any case; the link keeps the file's real name): a new link
// sets the product's web date, an existing one is pointed to that file. Products without
// such a file keep their link as it is. Nothing is done in a transaction: on a failure
// (Falha) or a stop, what was written stays. Throws Falha when the folder cannot be read.
ResultadoLote pSincronizar(const QString& pasta, Acompanhamento& acompanhamento);

// "&Limpar": deletes the links of products that are no longer in the Zenfa database, and
// moves into the folder's "Arquivados" the files of those links and every "*.JPG" file
// that no link of any kind uses, replacing a file of that name there. "Arquivados" is
// created first, even when nothing moves. Like the synchronisation, no transaction.
ResultadoLote pLimpar(const QString& pasta, Acompanhamento& acompanhamento);

// "A sincronização foi interrompida: N de M produtos verificados." and the clean-up's.
QString fMensagemInterrompida(bool sincronizacao, const ResultadoLote& resultado);

// "Ocorreu o erro N - descrição", a line break and "A sincronização não pôde ser concluída."
// or the clean-up's.
QString fMensagemFalha(bool sincronizacao, const Falha& falha);

}  // namespace armazem
