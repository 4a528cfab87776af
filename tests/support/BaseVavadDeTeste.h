#pragma once

#include "tests/support/BaseZenfaDeTeste.h"

#include <QStringList>
#include <QVariant>

#include <functional>

// The Zenfa fixture with a "Vavad.mdb" beside it, as LocalFotos, and an empty photo folder
// "Fotos"; the photo store's tables are read and written directly, outside BaseFotos.
class TesteComVavad : public TesteComBaseZenfa {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs a statement on Vavad.mdb.
  void vavad(const QString& sql);
  // The first column of the first row on Vavad.mdb, or null.
  QVariant lerVavad(const QString& sql);
  // Runs an operation with the statements sent to BaseFotos traced, as "fotos: ...", and
  // those sent to BaseZenfa as "zenfa: ..."; BaseFotos must be released when it ends.
  QStringList rastrear(const std::function<void()>& operacao);
};
