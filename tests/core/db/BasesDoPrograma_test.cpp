/*
 * Checks when pending engine errors are joined to error reports: that depends on whether BaseZenfa
 * is on a server (TipoBancoDados 1) or in Access (0). Also checks that closing the program frees
 * BaseZenfa. BaseZenfa is global and baseZenfa() creates it on first use, so the fixture resets it
 * and the engine's error list after every test.
 */
#include "core/db/BasesDoPrograma.h"
#include "core/errors/mod_TratamentoErro.h"
#include "core/platform/EstadoPrograma.h"
#include "tests/support/PlataformaRoteirizada.h"

#include <optional>

class BasesTeste : public TesteComPlataforma {
 protected:
  // Clears the global detail hook, BaseZenfa and the pending errors, so no test sees another's
  // state.
  void TearDown() override {
    mod_TratamentoErro::definirDetalhesBanco(nullptr);
    BaseZenfa.reset();
    DBEngine().Errors().limpar();
    TesteComPlataforma::TearDown();
  }
};

// Sub_MsgErr_GravaLog changes its message in place. With a server base, it appends each pending
// error as "(number-description)" after a line break; with Access it adds nothing. The message
// shown is that text followed by "!".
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

// Only BaseZenfa's type decides. When BaseZenfa is on a server, any layer gets the same errors
// back. When BaseZenfa is in Access or absent, nothing comes back, whatever type the asking layer
// has.
TEST_F(BasesTeste, ErrosDoMotorContadosQuandoABaseZenfaEstaNoServidor) {
  const QString erros =
      "\n(5701-Changed database context to 'Zenfa'.)(3146-ODBC--falha na chamada.)";
  struct Caso {
    const char* nome;
    std::optional<long> tipoZenfa;  // none: no BaseZenfa
    bool perguntaAZenfa;
    long tipoQuemPergunta;
    QString detalhes;
  } casos[] = {
      {"Zenfa no servidor, outra base no Access", 1, false, 0, erros},
      {"Zenfa no servidor, a própria", 1, true, 1, erros},
      {"Zenfa no Access, outra base no servidor", 0, false, 1, ""},
      {"Zenfa no Access, a própria", 0, true, 0, ""},
      {"sem Zenfa, base no servidor", std::nullopt, false, 1, ""},
  };
  for (const Caso& caso : casos) {
    // Resetting first lets the nullopt case run with no BaseZenfa, since only the baseZenfa() call
    // below creates one.
    BaseZenfa.reset();
    if (caso.tipoZenfa) baseZenfa().TipoBancoDados = *caso.tipoZenfa;
    Camada_BaseDados outra;
    Camada_BaseDados& quem = caso.perguntaAZenfa ? baseZenfa() : outra;
    quem.TipoBancoDados = caso.tipoQuemPergunta;
    DBEngine().Errors().limpar();
    DBEngine().Errors().adicionar({5701, "Changed database context to 'Zenfa'."});
    DBEngine().Errors().adicionar({3146, "ODBC--falha na chamada."});
    EXPECT_EQ(quem.Func_Get_Error_DAO(), caso.detalhes) << caso.nome;
  }
}

// encerrarPrograma ends by throwing ProgramaEncerrado, and by then BaseZenfa must already be
// released.
TEST_F(BasesTeste, EncerrarLiberaABaseZenfa) {
  ligarBaseZenfaAoPrograma();
  baseZenfa();
  EXPECT_THROW(plataforma::encerrarPrograma(), ProgramaEncerrado);
  EXPECT_EQ(BaseZenfa, nullptr);
}
