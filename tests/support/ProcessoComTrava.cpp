#include "tests/support/ProcessoComTrava.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

ProcessoComTrava::ProcessoComTrava(const QString& caminho, Tipo tipo) {
  const QByteArray nome = QFile::encodeName(caminho);
  int canal[2];
  if (pipe(canal) != 0) ADD_FAILURE() << "pipe";
  filho_ = fork();
  if (filho_ == 0) {
    // Only async-signal-safe calls from here on.
    const int fd = open(nome.constData(), tipo == Tipo::Compartilhada ? O_RDONLY : O_RDWR);
    int ok = fd >= 0;
    if (ok && tipo == Tipo::Flock) {
      ok = flock(fd, LOCK_EX) == 0;
    } else if (ok) {
      struct flock trava {};
      trava.l_type = tipo == Tipo::Compartilhada ? F_RDLCK : F_WRLCK;
      trava.l_whence = SEEK_SET;
      trava.l_start = tipo == Tipo::ExclusivaParcial ? 1 : 0;
      trava.l_len = tipo == Tipo::ExclusivaParcial ? 1 : 0;
      ok = fcntl(fd, F_SETLK, &trava) == 0;
    }
    const char sinal = ok ? 'S' : 'N';
    if (write(canal[1], &sinal, 1) != 1) _exit(2);
    for (;;) pause();
  }
  close(canal[1]);
  char sinal = 'N';
  if (read(canal[0], &sinal, 1) != 1 || sinal != 'S') ADD_FAILURE() << "trava não obtida";
  close(canal[0]);
}

ProcessoComTrava::~ProcessoComTrava() {
  if (filho_ <= 0) return;
  kill(filho_, SIGKILL);
  waitpid(filho_, nullptr, 0);
}
