/*
 * Fills the grid with one of the two lists. The photo-less list comes straight from its query. The
 * missing-photo list comes through a ListaAusentes that ausentes_ keeps alive while the grid shows
 * its rows. consultar empties first and lays out the columns only after a successful read, and
 * finalizacoes totals the rows shown.
 */
#include "core/output/ListaSemFotos.h"

#include "core/output/SemFotos.h"
#include "core/photos/ArmazemFotos.h"

namespace sem_fotos {

QString fTituloLista(int tipo, Lista lista) {
  return lista == Lista::SemFotos ? fCaptionSemFotos(tipo)
                                  : fNomeCadastro(tipo) + " com fotos não encontradas";
}

QString fMensagemListaVazia(Lista lista) {
  return lista == Lista::SemFotos ? "Não existem registros sem fotos."
                                  : "Não existem registros com fotos não encontradas.";
}

void ListaSemFotos::esvaziar() {
  // The grid drops its recordset before the list that recordset reads is reset.
  grade_.mostrar(nullptr);
  ausentes_.reset();
}

void ListaSemFotos::consultar() {
  esvaziar();
  try {
    if (lista_ == Lista::SemFotos) {
      grade_.mostrar(fConsultarSemFotos(tipo_));
    } else {
      ausentes_ = std::make_unique<fotos_ausentes::ListaAusentes>(tipo_, armazem::fPastaDasFotos());
      grade_.mostrar(ausentes_->consultar());
    }
  } catch (...) {
    esvaziar();
    throw;
  }
  pColunasSemFotos(grade_, tipo_);
}

QStringList ListaSemFotos::finalizacoes() const {
  return {fLinhaTotal(tipo_, grade_.Rows()), QString()};
}

}  // namespace sem_fotos
