#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// One message line of the bank slip ("Imprime Bloqueto", keys "Linha0" to "Linha5").
class linhasBLOQUETOS {
 public:
  void Add(std::int32_t newIndice, const QString& newTexto) {
    Indice = newIndice;
    texto = newTexto;
  }

  std::int32_t Indice = 0;
  QString texto;
};

// The lines configINI reads at its creation and releases when it is destroyed.
inline QList<linhasBLOQUETOS> colLinhasBLOQUETOS;
