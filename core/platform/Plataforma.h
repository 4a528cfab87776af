#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// The one seam between the program and the operating system. The program installs a Qt
// implementation; tests install a scripted one that records and answers from a script.
namespace plataforma {

// Message box icons and buttons keep the numbers of the Windows message box.
enum class Icone { Nenhum = 0, Critico = 16, Pergunta = 32, Exclamacao = 48, Informacao = 64 };
enum class Botoes {
  OK = 0,
  OKCancelar = 1,
  AbortarRepetirIgnorar = 2,
  SimNaoCancelar = 3,
  SimNao = 4,
  RepetirCancelar = 5
};
enum class BotaoPadrao { Primeiro = 0, Segundo = 256, Terceiro = 512 };
enum class Resposta {
  OK = 1,
  Cancelar = 2,
  Abortar = 3,
  Repetir = 4,
  Ignorar = 5,
  Sim = 6,
  Nao = 7
};

struct Mensagem {
  QString texto;
  Icone icone = Icone::Nenhum;
  Botoes botoes = Botoes::OK;
  BotaoPadrao padrao = BotaoPadrao::Primeiro;
  QString titulo;
};

// The buttons of a message box in order, and the answer of the default one.
QList<Resposta> respostasDe(Botoes botoes);
Resposta respostaPadrao(const Mensagem& mensagem);

enum class TipoDialogo { Abrir, Salvar, Pasta };

struct PedidoDialogo {
  TipoDialogo tipo = TipoDialogo::Abrir;
  QString titulo;
  QString pastaInicial;
  QString filtro;        // "Descrição|*.a;*.b|..." as the common dialog takes it
  QString nomeSugerido;  // file name proposed by a save dialog
};

enum class Ponteiro { Normal, Ampulheta };

class Plataforma {
 public:
  virtual ~Plataforma() = default;

  virtual Resposta mostrarMensagem(const Mensagem& mensagem) = 0;
  // The chosen path, or nothing when the user cancels.
  virtual std::optional<QString> mostrarDialogo(const PedidoDialogo& pedido) = 0;
  // Opens the file with the desktop's program for its kind, as the shell's "Open" does;
  // false when none took it.
  virtual bool abrirArquivo(const QString& caminho) = 0;

  virtual void processarEventos() = 0;
  virtual void definirPonteiro(Ponteiro ponteiro) = 0;

  virtual QDateTime agora() = 0;
  // Only for waits and time-outs: never jumps, never wraps at midnight.
  virtual std::chrono::milliseconds relogioMonotonico() = 0;
  virtual double aleatorio() = 0;  // in [0, 1)

  // The executable's name without extension; it names the program in the log.
  virtual QString nomeExecutavel() = 0;
  virtual QString pastaAtual() = 0;
  virtual bool definirPastaAtual(const QString& pasta) = 0;
  virtual QString pastaPerfilUsuario() = 0;
  virtual QString pastaWindows() = 0;
  virtual QString pastaIni() = 0;
  virtual QString pastaTemporaria() = 0;
  virtual std::optional<QString> variavelAmbiente(const QString& nome) = 0;

  // Leaves the process; never returns.
  [[noreturn]] virtual void sair(int codigo) = 0;
};

Plataforma& atual();
// Installs the implementation the program (or a test) runs on; returns the previous one.
std::unique_ptr<Plataforma> instalar(std::unique_ptr<Plataforma> nova);

// Convenience over atual().mostrarMensagem.
Resposta mensagem(const QString& texto, Icone icone = Icone::Nenhum, Botoes botoes = Botoes::OK,
                  BotaoPadrao padrao = BotaoPadrao::Primeiro, const QString& titulo = {});

// Seconds since midnight of the local clock, as the texts that show it use.
double segundosDesdeMeiaNoite();

// Work to do before the process ends (releasing the open databases, flushing files).
// Returns a key for retirarAoEncerrar.
int registrarAoEncerrar(std::function<void()> tarefa);
void retirarAoEncerrar(int chave);

// Ends the program: runs the registered tasks (newest first, failures ignored), then leaves.
[[noreturn]] void encerrarPrograma(int codigo = 0);

// The common dialog's filter ("Descrição|*.a;*.b|...") as Qt's file-dialog filters, one per
// entry, the patterns in parentheses after the description. "*.*" becomes "*": on Windows it
// lists every file, here only names with a dot.
QStringList filtrosQt(const QString& filtroComum);

// A path with the native separator at its end.
QString comBarraFinal(const QString& caminho);

// Makes the program folder the current directory again, after a dialog that may have moved it.
void pVoltarDiretorio();

}  // namespace plataforma
