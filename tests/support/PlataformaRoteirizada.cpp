/*
 * Implements the scripted platform and the fixture that installs it. Answers come from queues the
 * test fills (respostas, escolhas, aleatorios), taken from the front, with fallbacks once they are
 * empty; each message, dialog, pointer change and opened file is appended to a record list. The
 * fixture swaps the global platform for a scripted one rooted at "sistema" in the test's temporary
 * folder, makes "programa" there the current directory, and restores both in TearDown.
 */
#include "tests/support/PlataformaRoteirizada.h"

#include <QDir>

using namespace plataforma;

PlataformaRoteirizada::PlataformaRoteirizada(const QString& raiz_)
    : relogio(QDate(2026, 3, 5), QTime(14, 7, 9)), raiz(raiz_) {
  for (const char* sub : {"perfil", "windows", "ini", "temp"}) QDir(raiz).mkpath(sub);
}

Resposta PlataformaRoteirizada::mostrarMensagem(const Mensagem& mensagem) {
  mensagens << mensagem;
  // The hook runs after the message is recorded and before the answer is chosen, so it can still
  // change respostas for this very message.
  if (aoMostrarMensagem) aoMostrarMensagem(mensagem);
  if (!respostas.isEmpty()) return respostas.takeFirst();
  return respostaPadrao(mensagem);
}

std::optional<QString> PlataformaRoteirizada::mostrarDialogo(const PedidoDialogo& pedido) {
  dialogos << pedido;
  if (!escolhas.isEmpty()) return escolhas.takeFirst();
  return std::nullopt;
}

bool PlataformaRoteirizada::abrirArquivo(const QString& caminho) {
  abertos << caminho;
  return true;
}

void PlataformaRoteirizada::processarEventos() {
  ++eventosProcessados;
  // The monotonic clock moves only here, so a wait loop that pumps events advances 10 ms per round
  // by default: a 1-second timeout ends after 100 rounds.
  monotonico += passoPorEvento;
  if (aoProcessarEventos) aoProcessarEventos();
  PlataformaBase::processarEventos();
}

void PlataformaRoteirizada::definirPonteiro(Ponteiro ponteiro) { ponteiros << ponteiro; }

QDateTime PlataformaRoteirizada::agora() { return relogio; }

std::chrono::milliseconds PlataformaRoteirizada::relogioMonotonico() { return monotonico; }

double PlataformaRoteirizada::aleatorio() {
  return aleatorios.isEmpty() ? 0.5 : aleatorios.takeFirst();
}

QString PlataformaRoteirizada::nomeExecutavel() { return "Vavad"; }

QString PlataformaRoteirizada::pastaPerfilUsuario() {
  return QDir::toNativeSeparators(raiz + "/perfil");
}

QString PlataformaRoteirizada::pastaWindows() {
  return QDir::toNativeSeparators(raiz + "/windows");
}

// Unlike the other folders, which only get native separators, pastaIni goes through comBarraFinal.
QString PlataformaRoteirizada::pastaIni() { return comBarraFinal(raiz + "/ini"); }

QString PlataformaRoteirizada::pastaTemporaria() {
  return QDir::toNativeSeparators(raiz + "/temp");
}

std::optional<QString> PlataformaRoteirizada::variavelAmbiente(const QString& nome) {
  if (!ambiente.contains(nome)) return std::nullopt;
  return ambiente.value(nome);
}

// Throwing unwinds the stack to the test instead of ending the process; ProgramaEncerrado does not
// derive from std::exception.
void PlataformaRoteirizada::sair(int codigo) { throw ProgramaEncerrado{codigo}; }

void TesteComPlataforma::SetUp() {
  ASSERT_TRUE(pasta_.isValid());
  auto roteirizada = std::make_unique<PlataformaRoteirizada>(pasta_.path() + "/sistema");
  plataforma_ = roteirizada.get();
  // plataforma_ keeps a plain pointer to the installed object, valid until TearDown puts the
  // previous platform back.
  anterior_ = instalar(std::move(roteirizada));
  pastaAnterior_ = QDir::currentPath();
  QDir(pasta_.path()).mkpath("programa");
  QDir::setCurrent(pasta_.path() + "/programa");
}

void TesteComPlataforma::TearDown() {
  QDir::setCurrent(pastaAnterior_);
  instalar(std::move(anterior_));
  plataforma_ = nullptr;
}

QString TesteComPlataforma::caminho(const QString& relativo) const {
  return QDir::toNativeSeparators(pasta_.path() + "/programa/" + relativo);
}
