/*
 * Opens the platform's folder dialog at PastaFotos; the chosen folder comes back with a separator
 * at its end, and a cancelled or empty answer gives "".
 */
#include "core/files/mod_SelecionarPasta.h"

#include "core/platform/EstadoPrograma.h"
#include "core/platform/Plataforma.h"

namespace mod_SelecionarPasta {

QString fSelecionarPasta(QWidget*, const QString& vTitulo) {
  const auto pasta = plataforma::atual().mostrarDialogo(
      {plataforma::TipoDialogo::Pasta, vTitulo, PastaFotos, {}, {}});
  if (!pasta || pasta->isEmpty()) return {};
  return plataforma::comBarraFinal(*pasta);
}

}  // namespace mod_SelecionarPasta
