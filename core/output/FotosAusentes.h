#pragma once

#include "core/db/Dao.h"

#include <QTemporaryDir>

#include <memory>

// The records of one kind whose photo is missing: the link names no file of the photo folder,
// or names none at all. The folder is read once and the link table once; the links found
// missing go into a scratch database, so that the list is one statement of the engine that
// can be sorted and filtered like any other.
namespace fotos_ausentes {

class ListaAusentes {
 public:
  // Reads the links of kind `tipo` and the folder `pasta`. Failures (a folder that cannot be
  // read, a database that fails) reach the caller.
  ListaAusentes(int tipo, const QString& pasta);
  ListaAusentes(const ListaAusentes&) = delete;
  ListaAusentes& operator=(const ListaAusentes&) = delete;

  // How many links were found missing.
  long quantidade() const { return quantidade_; }
  // The records of those links, read now from the Zenfa database; every recordset opened
  // from it needs this object alive.
  std::unique_ptr<dao::Recordset> consultar() const;

 private:
  int tipo_;
  QTemporaryDir pasta_;
  QString banco_;
  long quantidade_ = 0;
};

}  // namespace fotos_ausentes
