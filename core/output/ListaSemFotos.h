#pragma once

#include "core/output/FotosAusentes.h"
#include "core/output/GradeRecordset.h"

#include <memory>

// One of the two lists of a kind of record (0 products ... 3 suppliers): those without a
// photo, or those whose photo is missing from the photo folder; read, laid out and totalled
// as the window shows it and as the batch tool prints it.
namespace sem_fotos {

enum class Lista { SemFotos, FotosAusentes };

// "Clientes sem fotos", "Clientes com fotos não encontradas".
QString fTituloLista(int tipo, Lista lista);
// What the user is told when the list is empty.
QString fMensagemListaVazia(Lista lista);

class ListaSemFotos {
 public:
  ListaSemFotos(int tipo, Lista lista) : tipo_(tipo), lista_(lista) {}

  // Reads the list now; failures reach the caller and leave it empty.
  void consultar();
  // Forgets the rows (the grid's reset).
  void esvaziar();

  int tipo() const { return tipo_; }
  Lista lista() const { return lista_; }
  saida::GradeRecordset& grade() { return grade_; }
  const saida::GradeRecordset& grade() const { return grade_; }
  // The closing lines of an export: the total line of the kind, and an empty one.
  QStringList finalizacoes() const;

 private:
  int tipo_;
  Lista lista_;
  // Declared before the list: the list's recordsets read it until they are gone.
  std::unique_ptr<fotos_ausentes::ListaAusentes> ausentes_;
  saida::GradeRecordset grade_;
};

}  // namespace sem_fotos
