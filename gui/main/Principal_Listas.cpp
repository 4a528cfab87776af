/*
 * Opens the list of records without photos for the current tab. When a record is chosen there, the
 * window switches to that record's tab and selects it, which shows its photo.
 */
#include "core/errors/mod_TratamentoErro.h"
#include "core/platform/EstadoPrograma.h"
#include "gui/controls/ComboDuasColunas.h"
#include "gui/main/AbasPrincipal.h"
#include "gui/main/Principal.h"
#include "gui/output/frm_Con_SemRegistros.h"

void Principal::botSemRegistros_Click() {
  mod_TratamentoErro::tratado("Principal.botSemRegistros_Click", [this] {
    // On the first tab this is -1, and it is passed on as is.
    TipoCadastro = SSTab1_->currentIndex() - 1;
    frm_Con_SemRegistros::mostrar(TipoCadastro, frm_Con_SemRegistros::Lista::SemFotos, this);
  });
}

void Principal::escolherRegistro(int tipo, const QVariant& codigo) {
  // Rejects an index outside the four lists.
  if (tipo < 0 || tipo >= int(Imagem_.size())) return;
  SSTab1_->setCurrentIndex(tipo + 1);
  // The list's change signal shows the photo, but only if the value actually changes.
  combo(tipo)->definirValor(codigo);
  raise();
  activateWindow();
}
