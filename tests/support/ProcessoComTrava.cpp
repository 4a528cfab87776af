/*
 * Holds file locks from forked child processes, so the code under test meets locks owned by
 * another process; fcntl record locks held by the test's own process would not conflict with it.
 * The constructor's child takes the lock, reports success or failure through a pipe, and then
 * sleeps until the destructor kills and reaps it. outroConsegue forks a short-lived child whose
 * exit status tells whether the lock could be taken.
 */
#include "tests/support/ProcessoComTrava.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs in a forked child: only async-signal-safe calls.
bool travar(const char* nome, ProcessoComTrava::Tipo tipo) {
  using Tipo = ProcessoComTrava::Tipo;
  // F_RDLCK needs a descriptor open for reading and F_WRLCK one open for writing, so the shared
  // kinds open read-only.
  const bool leitura = tipo == Tipo::Compartilhada || tipo == Tipo::FlockCompartilhada;
  const int fd = open(nome, leitura ? O_RDONLY : O_RDWR);
  if (fd < 0) return false;
  if (tipo == Tipo::Flock || tipo == Tipo::FlockCompartilhada)
    return flock(fd, (tipo == Tipo::Flock ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
  struct flock trava {};
  trava.l_type = tipo == Tipo::Compartilhada ? F_RDLCK : F_WRLCK;
  trava.l_whence = SEEK_SET;
  // l_len 0 means up to the end of the file; the partial kind locks byte 1 alone.
  trava.l_start = tipo == Tipo::ExclusivaParcial ? 1 : 0;
  trava.l_len = tipo == Tipo::ExclusivaParcial ? 1 : 0;
  return fcntl(fd, F_SETLK, &trava) == 0;
}

}  // namespace

ProcessoComTrava::ProcessoComTrava(const QString& caminho, Tipo tipo) {
  const QByteArray nome = QFile::encodeName(caminho);
  int canal[2];
  if (pipe(canal) != 0) ADD_FAILURE() << "pipe";
  filho_ = fork();
  if (filho_ == 0) {
    const char sinal = travar(nome.constData(), tipo) ? 'S' : 'N';
    if (write(canal[1], &sinal, 1) != 1) _exit(2);
    // The child never returns into the test's code; it waits here for the destructor's SIGKILL.
    for (;;) pause();
  }
  close(canal[1]);
  char sinal = 'N';
  if (read(canal[0], &sinal, 1) != 1 || sinal != 'S') ADD_FAILURE() << "trava não obtida";
  close(canal[0]);
}

bool ProcessoComTrava::outroConsegue(const QString& caminho, Tipo tipo) {
  const QByteArray nome = QFile::encodeName(caminho);
  const pid_t filho = fork();
  // The child's exit releases at once whatever lock it took, so the probe leaves no lock behind.
  if (filho == 0) _exit(travar(nome.constData(), tipo) ? 0 : 1);
  int estado = 0;
  if (filho < 0 || waitpid(filho, &estado, 0) != filho) {
    ADD_FAILURE() << "processo de teste";
    return false;
  }
  return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

ProcessoComTrava::~ProcessoComTrava() {
  if (filho_ <= 0) return;
  kill(filho_, SIGKILL);
  waitpid(filho_, nullptr, 0);
}
