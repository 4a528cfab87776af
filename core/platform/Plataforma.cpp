/*
 * Holds the single installed Plataforma behind atual() and builds small helpers over it: message
 * answers, the clock, filter and path conversions, and a keyed list of exit tasks that
 * encerrarPrograma runs before the platform's sair. instalar must run before anything reaches
 * atual(), which throws otherwise.
 */
#include "core/platform/Plataforma.h"

#include "core/platform/EstadoPrograma.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace plataforma {
namespace {

std::unique_ptr<Plataforma>& instalada() {
  static std::unique_ptr<Plataforma> p;
  return p;
}

std::map<int, std::function<void()>>& tarefasAoEncerrar() {
  static std::map<int, std::function<void()>> tarefas;
  return tarefas;
}

}  // namespace

Plataforma& atual() {
  if (!instalada()) throw std::logic_error("nenhuma plataforma instalada");
  return *instalada();
}

std::unique_ptr<Plataforma> instalar(std::unique_ptr<Plataforma> nova) {
  std::swap(instalada(), nova);
  return nova;
}

QList<Resposta> respostasDe(Botoes botoes) {
  switch (botoes) {
    case Botoes::OK: return {Resposta::OK};
    case Botoes::OKCancelar: return {Resposta::OK, Resposta::Cancelar};
    case Botoes::AbortarRepetirIgnorar:
      return {Resposta::Abortar, Resposta::Repetir, Resposta::Ignorar};
    case Botoes::SimNaoCancelar: return {Resposta::Sim, Resposta::Nao, Resposta::Cancelar};
    case Botoes::SimNao: return {Resposta::Sim, Resposta::Nao};
    case Botoes::RepetirCancelar: return {Resposta::Repetir, Resposta::Cancelar};
  }
  // This is reached only for a value outside the enum; such a box is treated as a single OK.
  return {Resposta::OK};
}

Resposta respostaPadrao(const Mensagem& mensagem) {
  const QList<Resposta> respostas = respostasDe(mensagem.botoes);
  // BotaoPadrao counts in steps of 256, so Segundo (256) gives index 1. A default past the last
  // button, such as Terceiro on SimNao, falls back to the first.
  const int indice = static_cast<int>(mensagem.padrao) / 256;
  return respostas.value(indice, respostas.first());
}

Resposta mensagem(const QString& texto, Icone icone, Botoes botoes, BotaoPadrao padrao,
                  const QString& titulo) {
  return atual().mostrarMensagem({texto, icone, botoes, padrao, titulo});
}

double segundosDesdeMeiaNoite() {
  const QTime hora = atual().agora().time();
  return hora.msecsSinceStartOfDay() / 1000.0;
}

int registrarAoEncerrar(std::function<void()> tarefa) {
  auto& tarefas = tarefasAoEncerrar();
  // Keys grow from the largest in use, so a retired key is not handed out again while larger ones
  // remain; with none registered, numbering restarts at 1.
  const int chave = tarefas.empty() ? 1 : tarefas.rbegin()->first + 1;
  tarefas.emplace(chave, std::move(tarefa));
  return chave;
}

void retirarAoEncerrar(int chave) { tarefasAoEncerrar().erase(chave); }

void encerrarPrograma(int codigo) {
  // Taken out of the list first so that a task that ends the program again cannot loop.
  auto tarefas = std::move(tarefasAoEncerrar());
  tarefasAoEncerrar().clear();
  // Since keys grow with each registration, walking them backwards runs the newest task first.
  for (auto it = tarefas.rbegin(); it != tarefas.rend(); ++it) {
    try {
      it->second();
    } catch (...) {
    }
  }
  std::fflush(nullptr);
  atual().sair(codigo);
  std::abort();  // an implementation whose sair returned must not let the caller go on
}

QStringList filtrosQt(const QString& filtroComum) {
  const QStringList partes = filtroComum.split('|');
  QStringList filtros;
  for (int i = 0; i + 1 < partes.size(); i += 2) {
    QStringList padroes = partes[i + 1].split(';', Qt::SkipEmptyParts);
    for (QString& padrao : padroes) {
      padrao = padrao.trimmed();
      if (padrao == "*.*") padrao = "*";
    }
    padroes.removeAll(QString());
    // An entry whose patterns are all blank after trimming lists every file.
    if (padroes.isEmpty()) padroes << "*";
    filtros << partes[i].trimmed() + " (" + padroes.join(' ') + ")";
  }
  return filtros;
}

QString comBarraFinal(const QString& caminho) {
  const QString nativo = QDir::toNativeSeparators(caminho);
  if (nativo.endsWith(QDir::separator())) return nativo;
  return nativo + QDir::separator();
}

void pVoltarDiretorio() { atual().definirPastaAtual(CaminhoAplicativo); }

}  // namespace plataforma
