#include "core/db/BasesDoPrograma.h"
#include "gui/look/FonteInterface.h"
#include "gui/look/VisualTema.h"
#include "gui/look/frm_Deposito_Menu.h"
#include "gui/main/Principal.h"
#include "gui/output/ImpressoraQt.h"
#include "gui/output/ProgressoRelatorio.h"
#include "gui/platform/PlataformaQt.h"
#include "gui/updates/JanelaProgressoDownload.h"
#include "gui/updates/frm_Atualizacoes.h"

#include <QApplication>
#include <QImageReader>
#include <QStringList>

int main(int argc, char** argv) {
  QApplication aplicacao(argc, argv);
  pMapearFonteInterface();
  visual::pInstalarEstiloPrograma();
  instalarJanelasDaPonte();
  instalarImpressoraDoSistema();
  instalarProgressoRelatorio();
  instalarProgressoDownload();
  definirReinicioDaPonte([] { Principal::DaRidurireInicializar(false); });
  // Qt's standard buttons and file dialogs speak the program's language.
  plataforma::carregarTraducaoQt(aplicacao);
  // "Fo&to Original" shows a photo whole: camera photos of 50 megapixels and more included.
  QImageReader::setAllocationLimit(1024);
  plataforma::instalar(std::make_unique<plataforma::PlataformaQt>());
  ligarBaseZenfaAoPrograma();

  // The command line as one text, as the login reads its options from it.
  const QString linhaComando = QApplication::arguments().mid(1).join(' ');
  Principal janela;
  janela.Form_Load(linhaComando);
  return aplicacao.exec();
}
