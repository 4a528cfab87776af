#pragma once

#include "core/output/Finalizacoes.h"
#include "core/platform/EstadoPrograma.h"
#include "gui/output/frm_Con_SemRegistros.h"
#include "tests/support/BaseVavadDeTeste.h"

#include <QApplication>
#include <QDir>
#include <QPointer>

// The fixtures of Zenfa and Vavad as the program folder, with the photo folder saved, for the
// windows of the lists of records; the lists' windows go with each test.
class TesteDeListas : public TesteComVavad {
 protected:
  void SetUp() override {
    TesteComVavad::SetUp();
    CaminhoAplicativo = caminho("");
    vavad("INSERT INTO tabela_caminho (diretorio) VALUES ('" +
          QDir::toNativeSeparators(caminho("Fotos")) + "')");
  }
  void TearDown() override {
    QList<QPointer<QWidget>> janelas;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "frm_Con_SemRegistros") janelas << w;
    for (const QPointer<QWidget>& janela : janelas) delete janela.data();
    frm_Con_SemRegistros::definirEscolha({});
    saida::pExcluirFinalizacoes();
    CaminhoAplicativo.clear();
    TesteComVavad::TearDown();
  }
};
