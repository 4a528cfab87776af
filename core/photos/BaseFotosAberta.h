#pragma once

#include "core/db/Camada_BaseDados.h"

// "Vavad.mdb" opened as BaseFotos for the length of one operation: opened by the
// constructor, released by the destructor however the operation ends. Opening failures
// are reported by the layer itself, as the commands have always had them.
class BaseFotosAberta {
 public:
  BaseFotosAberta();
  ~BaseFotosAberta();
  BaseFotosAberta(const BaseFotosAberta&) = delete;
  BaseFotosAberta& operator=(const BaseFotosAberta&) = delete;

  Camada_BaseDados* operator->() const { return &base_; }
  Camada_BaseDados& operator*() const { return base_; }

 private:
  Camada_BaseDados& base_;
};
