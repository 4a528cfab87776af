/*
 * Covers renaming over an existing file, the check for files another process holds, how that check
 * reports other errors, and keeping only the digits of a text. Before each test the fixture points
 * CaminhoAplicativo at the test folder, with a trailing separator, so paths built from it land
 * there.
 */
#include "core/global/mod_Global.h"
#include "core/errors/mod_TratamentoErro.h"
#include "core/platform/ErrosSistema.h"
#include "core/platform/EstadoPrograma.h"
#include "tests/support/ArquivosTeste.h"
#include "tests/support/ProcessoComTrava.h"

#include <QDir>

using namespace mod_Global;
using Trava = ProcessoComTrava::Tipo;

class GlobalTeste : public ArquivosTeste {
 protected:
  void SetUp() override {
    ArquivosTeste::SetUp();
    CaminhoAplicativo = plataforma::comBarraFinal(caminho(""));
  }
};

TEST_F(GlobalTeste, RenomearSobreDestinoExistenteSubstitui) {
  const QString antigo = criar("antigo.jpg", "novo conteúdo");
  const QString novo = criar("novo.jpg", "velho");
  // The old name disappears and the new one takes its content, replacing what was there.
  pRenomearArquivo(antigo, novo);
  EXPECT_FALSE(QFile::exists(antigo));
  EXPECT_EQ(ler(novo), "novo conteúdo");
}

TEST_F(GlobalTeste, RenomearSemOrigemNadaFaz) {
  const QString novo = criar("novo.jpg", "velho");
  // A missing source leaves the target as it was and raises nothing.
  pRenomearArquivo(caminho("nao_ha.jpg"), novo);
  EXPECT_EQ(ler(novo), "velho");
}

TEST_F(GlobalTeste, RenomearSobreArquivoEmUsoFalhaSemPerderNada) {
  const QString antigo = criar("antigo.jpg", "a");
  const QString novo = criar("novo.mdb", "b");
  // With a partial lock on the target the rename is refused with PermissaoNegada, and both files
  // keep their content.
  ProcessoComTrava outro(novo, Trava::ExclusivaParcial);
  try {
    pRenomearArquivo(antigo, novo);
    FAIL() << "a file in use must not be replaced";
  } catch (const Falha& falha) {
    EXPECT_EQ(falha.numero(), erros::PermissaoNegada);
  }
  EXPECT_EQ(ler(antigo), "a");
  EXPECT_EQ(ler(novo), "b");
}

TEST_F(GlobalTeste, ArquivoEmUsoQuandoOutroProgramaOTem) {
  const QString livre = criar("livre.pdf");
  const QString flock = criar("flock.pdf");
  const QString leitura = criar("lendo.mdb");
  ProcessoComTrava t1(flock, Trava::Flock);
  ProcessoComTrava t2(leitura, Trava::Compartilhada);
  // A flock and a shared open both count as in use; a free file does not.
  EXPECT_FALSE(Func_Arq_Em_Uso(livre));
  EXPECT_TRUE(Func_Arq_Em_Uso(flock));
  EXPECT_TRUE(Func_Arq_Em_Uso(leitura));
  // A missing file is not in use, and finding that out does not create it.
  EXPECT_FALSE(Func_Arq_Em_Uso(caminho("novo.pdf")));
  EXPECT_FALSE(QFile::exists(caminho("novo.pdf")));
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
}

TEST_F(GlobalTeste, ArquivoEmUsoRelataOutrasFalhas) {
  QDir().mkdir(caminho("pasta"));
  struct Caso {
    QString caminho;
    QString texto;
  } casos[] = {
      {caminho("nao_ha/arquivo.pdf"), "Ocorreu o erro 76 - Path not found"},
      {caminho("pasta"), "Ocorreu o erro 75 - Path/File access error"},
  };
  // Each case shows exactly one message of the form "Ocorreu o erro N - text!" followed by a line
  // naming the function, and still returns false; clearing mensagens first keeps the count per
  // case.
  for (const Caso& caso : casos) {
    plataforma_->mensagens.clear();
    EXPECT_FALSE(Func_Arq_Em_Uso(caso.caminho));
    ASSERT_EQ(plataforma_->mensagens.size(), 1);
    EXPECT_EQ(plataforma_->mensagens[0].texto,
              caso.texto + "!\n(mod_Rotinas_Zenfa_PDV.Func_Arq_Em_Uso)");
  }
}

TEST(SomenteNumeros, GuardaOsDigitosEmOrdem) {
  struct Caso {
    const char* texto;
    const char* digitos;
  } casos[] = {
      {"12.345.678/0001-90", "12345678000190"},
      {"(11) 9876-5432", "1198765432"},
      {"abc", ""},
      {"   ", ""},
      {"", ""},
      {"٣4", "4"},  // only 0 to 9 count
  };
  // Only ASCII 0 to 9 are kept, in order, so punctuation, spaces and letters drop out, and a text
  // without digits gives an empty string.
  for (const Caso& caso : casos) EXPECT_EQ(fSomenteNumeros(caso.texto), caso.digitos) << caso.texto;
}
