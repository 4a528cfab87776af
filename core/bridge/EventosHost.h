#pragma once

#include <QList>
#include <QString>

// An event a hosted component raised, as the host control hands it to the program.
struct ExEventParameter {
  QString Name;
  QString value;
};

class ExEventParameters {
 public:
  void Add(const QString& nome, const QString& valor) { itens_.append({nome, valor}); }
  // By position from 1, as the collection counts.
  const ExEventParameter& Item(int indice) const { return itens_.at(indice - 1); }
  int Count() const { return int(itens_.size()); }

 private:
  QList<ExEventParameter> itens_;
};

struct ExEventInfo {
  QString Name;
  ExEventParameters EventParameters;
};
