#include "app/Principal.h"
#include "db/BasesDoPrograma.h"
#include "platform/EstadoPrograma.h"
#include "platform/PlataformaQt.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication aplicacao(argc, argv);
  plataforma::instalar(std::make_unique<plataforma::PlataformaQt>());
  CaminhoAplicativo = plataforma::comBarraFinal(plataforma::atual().pastaAtual());
  ligarBaseZenfaAoPrograma();

  Principal janela;
  janela.show();
  return aplicacao.exec();
}
