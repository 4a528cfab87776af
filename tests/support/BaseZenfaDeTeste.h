#pragma once

#include "tests/support/PlataformaRoteirizada.h"

#include <QStringList>
#include <QVariant>

// A fixture Zenfa database opened as the program's BaseZenfa, with a trace of every
// statement the program sends; the program-wide configuration and permission objects are
// forgotten around each test, as in a new run.
class TesteComBaseZenfa : public TesteComPlataforma {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the fixture as BaseZenfa again (after the program released it).
  void abrirBaseZenfa();
  // Runs a statement directly, outside the trace.
  void executar(const QString& sql);
  // The first column of the first row, or null.
  QVariant ler(const QString& sql);
  // Statements sent so far that start with the text given (case ignored).
  int enviadosComecandoPor(const QString& inicio) const;
  // Forgets the program-wide objects, as a new run of the program would start.
  static void novaExecucao();

  QStringList enviados;
};
