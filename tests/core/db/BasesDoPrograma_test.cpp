#include "core/db/BasesDoPrograma.h"
#include "core/errors/mod_TratamentoErro.h"
#include "core/platform/EstadoPrograma.h"
#include "tests/support/PlataformaRoteirizada.h"

class BasesTeste : public TesteComPlataforma {
 protected:
  void TearDown() override {
    mod_TratamentoErro::definirDetalhesBanco(nullptr);
    BaseZenfa.reset();
    DBEngine().Errors().limpar();
    TesteComPlataforma::TearDown();
  }
};

TEST_F(BasesTeste, RelatoLevaOsErrosPendentesDoServidor) {
  CaminhoAplicativo = plataforma::comBarraFinal(caminho(""));
  ligarBaseZenfaAoPrograma();
  struct Caso {
    long tipo;
    const char* detalhes;
  } casos[] = {{0, ""},
               {1, "\n(5701-Changed database context to 'Zenfa'.)(3146-ODBC--falha na chamada.)"}};
  for (const Caso& caso : casos) {
    baseZenfa().TipoBancoDados = caso.tipo;
    DBEngine().Errors().limpar();
    DBEngine().Errors().adicionar({5701, "Changed database context to 'Zenfa'."});
    DBEngine().Errors().adicionar({3146, "ODBC--falha na chamada."});
    QString mensagem = "Ocorreu o erro 3146 - ODBC--falha na chamada.";
    mod_TratamentoErro::Sub_MsgErr_GravaLog(mensagem, "frm_Teste.Rotina");
    EXPECT_EQ(mensagem, "Ocorreu o erro 3146 - ODBC--falha na chamada." + QString(caso.detalhes));
    EXPECT_TRUE(plataforma_->mensagens.last().texto.startsWith(mensagem + "!"));
  }
}

TEST_F(BasesTeste, EncerrarLiberaABaseZenfa) {
  ligarBaseZenfaAoPrograma();
  baseZenfa();
  EXPECT_THROW(plataforma::encerrarPrograma(), ProgramaEncerrado);
  EXPECT_EQ(BaseZenfa, nullptr);
}
