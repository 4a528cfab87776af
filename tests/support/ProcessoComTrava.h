#pragma once

#include <QString>

#include <sys/types.h>

// Another process that holds a lock on a file until the object goes away, as another
// program would hold a file it has open.
class ProcessoComTrava {
 public:
  enum class Tipo {
    ExclusivaTotal,    // write lock from byte 0 to the end of the file
    ExclusivaParcial,  // write lock on a byte range, as a database does while it writes
    Compartilhada,     // read lock over the whole file
    Flock,             // exclusive flock()
    FlockCompartilhada,
  };

  // The lock is asked for without waiting; the file must exist.
  ProcessoComTrava(const QString& caminho, Tipo tipo);
  ~ProcessoComTrava();
  ProcessoComTrava(const ProcessoComTrava&) = delete;
  ProcessoComTrava& operator=(const ProcessoComTrava&) = delete;

  // Whether another process could take that lock now (it lets it go at once).
  static bool outroConsegue(const QString& caminho, Tipo tipo);

 private:
  pid_t filho_ = -1;
};
