#include "core/access/mod_Cust_Modulo.h"
#include "core/bridge/HostContainer.h"
#include "gui/look/Aparencia.h"
#include "tests/core/bridge/PonteDeTeste.h"

#include <QWidget>

// A component hosted on a window draws in the user's theme: formatting the window hands the
// theme to each host control it holds.
class TemaHost : public TesteComPonte {};

TEST_F(TemaHost, FormatarAJanelaPassaOTemaAoComponente) {
  instalarPonte(VAVAD_PONTE);
  const QString componente = instalarComponente(VAVAD_GRAVADOR, "Dlls/Gravador.dll");
  QWidget janela;
  auto* host = new HostContainer(janela, "Host");
  ASSERT_TRUE(host->LoadControl("PdfPrinter", componente));
  const std::int32_t antes = UsuarioAtual.Tema;
  UsuarioAtual.Tema = 2892;
  aparencia().pFormatarFormulario(janela, false, false, false, false);
  UsuarioAtual.Tema = antes;
  EXPECT_EQ(registro(), QStringList({"[tema] 2892"}));
}
