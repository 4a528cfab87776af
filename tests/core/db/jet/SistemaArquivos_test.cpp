#include "core/db/jet/SistemaArquivos.h"

#include "tests/support/PlataformaRoteirizada.h"

#include <gtest/gtest.h>

namespace {

using SistemaArquivosTeste = TesteComPlataforma;

// A network file system cannot be mounted here; only the local and failing answers are
// checked.
TEST_F(SistemaArquivosTeste, PastaLocalOuInexistenteNaoEDeRede) {
  for (const QString& arquivo : {caminho("Zenfa.mdb"), caminho("nao_ha/Zenfa.mdb"), QString()}) {
    EXPECT_FALSE(jet::emSistemaDeRede(arquivo)) << arquivo.toStdString();
  }
}

}  // namespace
