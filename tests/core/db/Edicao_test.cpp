/*
 * Tests of the layer's edit queue: EDITAR_CampoValor turns each value into a SQL literal by its
 * declared field kind and keeps it as a pending field/value pair, and EDITAR_Executar_INSERT,
 * EDITAR_Executar_UPDATE or Func_Get_SQL_EDITAR_Executar_UPDATE build a statement from those
 * pairs. SetUp builds a fresh file with three tables through the engine, closes it and binds the
 * layer to it with BASE_Definir, and ler reads results back through CONSULTA_Carregar.
 * EDITAR_Pendentes runs through every test, showing when a statement consumes the pairs and when
 * they survive it.
 */
#include "core/db/Camada_BaseDados.h"
#include "core/db/jet/MotorJet.h"
#include "tests/support/PlataformaRoteirizada.h"

namespace {

// The time-out the layer's own sequence counters give an update.
constexpr short TempoCurto = 3;

}  // namespace

class EdicaoTeste : public TesteComPlataforma {
 protected:
  void SetUp() override {
    TesteComPlataforma::SetUp();
    // The file is made, filled and closed through the engine alone, so the layer only meets a
    // finished file.
    auto banco = DBEngine().CreateDatabase(caminho("Zenfa.mdb"), {});
    banco->Execute("CREATE TABLE TABELA_CONFIG (MINHA_UN INTEGER, VERSAO TEXT(20), NOME TEXT(30))",
                   0);
    // The single config row: its MINHA_UN of 3 shows up in the definitive flow code expected
    // later, and the UPDATE without condition in UpdateSemCondicaoSoNasTabelasDeUmaLinha changes
    // exactly this row.
    banco->Execute("INSERT INTO TABELA_CONFIG VALUES (3, '11.1.1', 'x')", 0);
    banco->Execute(
        "CREATE TABLE TABELA_PRO (CODIGO TEXT(20), DESCRICAO TEXT(50), PRECO CURRENCY, "
        "SITUACAO YESNO, DATA_WEB DATETIME, ESTOQUE LONG)",
        0);
    banco->Execute(
        "CREATE TABLE TABELA_FLUXO (Codigo COUNTER, CODIGO_FLUXO LONG, DATA_INCLUSAO DATETIME)", 0);
    banco->Close();
    QString local = caminho("Zenfa.mdb");
    camada_.BASE_Definir(local, {}, camada::CamadaTrataErro, abertura::CopiarParaTemp,
                         abertura::SemDadosOriginais, abertura::ManterSenha,
                         abertura::ExcluirTemporario, abertura::SemForcarCopiaLocal);
  }
  QVariant ler(const QString& sql) {
    auto rs = camada_.CONSULTA_Carregar(sql, camada::SoLeitura, camada::ChamadorTrataErro,
                                        camada::TempoLimite);
    // Yields a null QVariant both when no recordset comes back and when it has no rows, so a
    // missing row compares like a NULL column.
    return rs && !rs->Eof() ? rs->valor(0) : QVariant();
  }
  Camada_BaseDados camada_;
};

TEST_F(EdicaoTeste, ValoresViramLiteraisPeloTipo) {
  // The expected text below shows each conversion: text is trimmed and its apostrophe doubled, an
  // invalid QVariant becomes NULL, '1.234,56' loses its thousands point and turns its comma into a
  // decimal point, true becomes TRUE, the date goes inside CDBL(CVDATE(...)) and an Expressao is
  // only trimmed.
  camada_.EDITAR_CampoValor("CODIGO", " O'Brien ", tipo_campo::Texto);
  camada_.EDITAR_CampoValor("DESCRICAO", QVariant(), tipo_campo::Texto);
  camada_.EDITAR_CampoValor("PRECO", "1.234,56", tipo_campo::Decimal);
  camada_.EDITAR_CampoValor("SITUACAO", true, tipo_campo::SimNao);
  camada_.EDITAR_CampoValor("DATA_WEB", "05/03/2026", tipo_campo::Data);
  camada_.EDITAR_CampoValor("ESTOQUE", " 7 ", tipo_campo::Expressao);
  // Getting the UPDATE text does not consume the pairs: the INSERT below still writes all six of
  // them.
  EXPECT_EQ(
      camada_.Func_Get_SQL_EDITAR_Executar_UPDATE(
          "TABELA_PRO", "CODIGO = 'x'", camada::CamadaTrataErro, camada::NoServidor, TempoCurto),
      "UPDATE TABELA_PRO SET CODIGO =  'O''Brien' , DESCRICAO = NULL, PRECO = 1234.56, "
      "SITUACAO =  TRUE , DATA_WEB =  CDBL(CVDATE('05/03/2026')) , ESTOQUE = 7 WHERE CODIGO = 'x'");
  camada_.EDITAR_Executar_INSERT("TABELA_PRO", camada::CamadaTrataErro, insercao::RegistroNovo,
                                 insercao::ChaveAutomatica);
  EXPECT_EQ(camada_.ErroNumero, 0);
  EXPECT_EQ(camada_.RegistrosAfetados, 1);
  EXPECT_EQ(camada_.EDITAR_Pendentes(), 0);
  EXPECT_EQ(ler("SELECT CODIGO FROM TABELA_PRO").toString(), "O'Brien");
  EXPECT_DOUBLE_EQ(ler("SELECT PRECO FROM TABELA_PRO").toDouble(), 1234.56);
  EXPECT_EQ(ler("SELECT SITUACAO FROM TABELA_PRO"), QVariant(true));
  EXPECT_EQ(ler("SELECT DATA_WEB FROM TABELA_PRO").toDateTime().date(), QDate(2026, 3, 5));
  EXPECT_TRUE(ler("SELECT DESCRICAO FROM TABELA_PRO").isNull());

  // The INSERT emptied the queue, so this UPDATE has only PRECO, and an empty condition leaves out
  // the WHERE clause entirely.
  camada_.EDITAR_CampoValor("PRECO", "-5", tipo_campo::Decimal);
  EXPECT_EQ(camada_.Func_Get_SQL_EDITAR_Executar_UPDATE("TABELA_PRO", "", camada::CamadaTrataErro,
                                                        camada::NoServidor, TempoCurto),
            "UPDATE TABELA_PRO SET PRECO = -5");
}

// A condition of blanks counts as none. On TABELA_PRO the statement is refused with one message
// and nothing runs, while the same missing condition on TABELA_CONFIG, which holds one row,
// updates it.
TEST_F(EdicaoTeste, UpdateSemCondicaoSoNasTabelasDeUmaLinha) {
  camada_.EDITAR_CampoValor("ESTOQUE", 1, tipo_campo::Expressao);
  camada_.EDITAR_Executar_UPDATE("TABELA_PRO", "  ", camada::CamadaTrataErro, camada::NoServidor,
                                 TempoCurto);
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_EQ(plataforma_->mensagens[0].texto,
            "Erro catastrófico: UPDATE SEM TABELA!\nO comando não foi executado!");
  EXPECT_EQ(plataforma_->mensagens[0].titulo, "ATENÇÃO!");
  EXPECT_EQ(camada_.EDITAR_Pendentes(), 1) << "the refused pairs stay for the next statement";

  // Clearing is needed here: the refused ESTOQUE pair would otherwise join the TABELA_CONFIG
  // update.
  camada_.EDITAR_Limpar();
  camada_.EDITAR_CampoValor("NOME", "Loja", tipo_campo::Texto);
  camada_.EDITAR_Executar_UPDATE("TABELA_CONFIG", "", camada::CamadaTrataErro, camada::NoServidor,
                                 TempoCurto);
  EXPECT_EQ(camada_.RegistrosAfetados, 1);
  EXPECT_EQ(ler("SELECT NOME FROM TABELA_CONFIG").toString(), "Loja");
}

TEST_F(EdicaoTeste, CopiaDeLinhaParaOutraTabela) {
  QString sql =
      "INSERT INTO TABELA_PRO (CODIGO, DESCRICAO, PRECO, ESTOQUE) VALUES ('1', 'Caneta', 2.5, 9)";
  camada_.COMANDO_Executar(sql, camada::ChamadorTrataErro, camada::NoServidor,
                           camada::DefinirIdioma, camada::TempoLimite);
  // Both sources give the same single row, so the filtered and the unfiltered recordset must
  // produce identical pairs.
  for (const char* fonte :
       {"SELECT * FROM TABELA_PRO WHERE CODIGO = '1'", "SELECT * FROM TABELA_PRO"}) {
    auto rs = camada_.CONSULTA_Carregar(fonte, camada::SoLeitura, camada::ChamadorTrataErro,
                                        camada::TempoLimite);
    camada_.EDITAR_Limpar();
    // From the expected text: CODIGO, named only in the first list, is left out; ESTOQUE, named in
    // both, is written as 0 instead of the row's 9; the other fields keep their values, nulls as
    // NULL. The lists carry a comma at each end.
    EXPECT_TRUE(camada_.EDITAR_CopiarRegistros(*rs, ",CODIGO,ESTOQUE,", ",ESTOQUE,", ""));
    EXPECT_EQ(camada_.Func_Get_SQL_EDITAR_Executar_UPDATE(
                  "TABELA_PRO", "1 = 1", camada::CamadaTrataErro, camada::NoServidor, TempoCurto),
              "UPDATE TABELA_PRO SET DESCRICAO =  'Caneta' , PRECO = 2.5, SITUACAO = NULL, "
              "DATA_WEB = NULL, ESTOQUE = 0 WHERE 1 = 1")
        << fonte;
  }
}

TEST_F(EdicaoTeste, CodigoTemporarioEDefinitivo) {
  // The clock and the random draw are scripted, so each temporary code comes out the same on every
  // run, and CodigoFluxoTemp keeps the last one handed out.
  plataforma_->relogio = QDateTime(QDate(2026, 3, 5), QTime(10, 0, 0));
  plataforma_->aleatorios = {4.5 / 987.0};
  EXPECT_EQ(camada_.Editar_Buscar_CodigoFluxo(), "-599");
  plataforma_->relogio = QDateTime(QDate(2026, 3, 5), QTime(10, 5, 9));
  plataforma_->aleatorios = {122.5 / 987.0};
  const QString temporario = camada_.Editar_Buscar_CodigoFluxo();
  EXPECT_EQ(temporario, "-50912399");
  EXPECT_EQ(camada_.CodigoFluxoTemp, temporario);

  // The temporary code goes in as an unquoted expression; the INSERT replaces it with the
  // definitive code, in the row and in CodigoFluxoTemp, and fills DATA_INCLUSAO from the scripted
  // clock although no pair names that field.
  camada_.EDITAR_CampoValor("CODIGO_FLUXO", temporario, tipo_campo::Expressao);
  camada_.EDITAR_Executar_INSERT("TABELA_FLUXO", camada::CamadaTrataErro, insercao::RegistroNovo,
                                 insercao::ChaveAutomatica);
  EXPECT_EQ(camada_.ErroNumero, 0);
  EXPECT_EQ(camada_.CodigoFluxoTemp, "103") << "counter 1, business unit 3";
  EXPECT_EQ(ler("SELECT CODIGO_FLUXO FROM TABELA_FLUXO").toInt(), 103);
  EXPECT_EQ(ler("SELECT DATA_INCLUSAO FROM TABELA_FLUXO").toDateTime().date(), QDate(2026, 3, 5));
}

// Whether the failure is thrown to the caller or recorded by the layer, a failed INSERT or UPDATE
// still drops its pairs, so they cannot leak into the next statement.
TEST_F(EdicaoTeste, ParesSaemComOComandoMesmoQuandoOChamadorTrataAFalha) {
  struct Caso {
    const char* nome;
    bool insert;
    bool chamadorTrata;
  } casos[] = {
      {"INSERT, chamador trata", true, camada::ChamadorTrataErro},
      {"UPDATE, chamador trata", false, camada::ChamadorTrataErro},
      {"INSERT, camada relata", true, camada::CamadaTrataErro},
      {"UPDATE, camada relata", false, camada::CamadaTrataErro},
  };
  auto executar = [&](const Caso& caso) {
    if (caso.insert)
      camada_.EDITAR_Executar_INSERT("TABELA_NAO_HA", caso.chamadorTrata, insercao::RegistroNovo,
                                     insercao::ChaveAutomatica);
    else
      camada_.EDITAR_Executar_UPDATE("TABELA_NAO_HA", "CODIGO = '1'", caso.chamadorTrata,
                                     camada::NoServidor, TempoCurto);
  };
  for (const Caso& caso : casos) {
    camada_.EDITAR_Limpar();
    camada_.EDITAR_CampoValor("DESCRICAO", "antiga", tipo_campo::Texto);
    // With ChamadorTrataErro the failure arrives as a Falha exception; otherwise the layer keeps
    // its number in ErroNumero and returns normally.
    if (caso.chamadorTrata) {
      EXPECT_THROW(executar(caso), Falha) << caso.nome;
    } else {
      executar(caso);
      EXPECT_EQ(camada_.ErroNumero, 3078) << caso.nome;
    }
    EXPECT_EQ(camada_.EDITAR_Pendentes(), 0) << caso.nome;
    camada_.EDITAR_CampoValor("ESTOQUE", 2, tipo_campo::Expressao);
    EXPECT_EQ(
        camada_.Func_Get_SQL_EDITAR_Executar_UPDATE(
            "TABELA_PRO", "CODIGO = '1'", camada::CamadaTrataErro, camada::NoServidor, TempoCurto),
        "UPDATE TABELA_PRO SET ESTOQUE = 2 WHERE CODIGO = '1'")
        << caso.nome << ": the next statement carries only its own pairs";
  }
}

// Each value fails inside EDITAR_CampoValor, before any pair is queued; a number followed by
// letters is refused rather than read up to them.
TEST_F(EdicaoTeste, ValorQueNaoConverteFalhaComTiposIncompativeis) {
  struct Caso {
    const char* valor;
    long tipo;
  } casos[] = {
      {"abc", tipo_campo::Decimal}, {"12abc", tipo_campo::Decimal}, {"talvez", tipo_campo::SimNao}};
  for (const Caso& caso : casos) {
    try {
      camada_.EDITAR_CampoValor("PRECO", caso.valor, caso.tipo);
      ADD_FAILURE() << caso.valor << " was accepted";
    } catch (const Falha& falha) {
      EXPECT_EQ(falha.numero(), 13) << caso.valor;
      EXPECT_EQ(falha.descricao(), "Tipos incompatíveis") << caso.valor;
    }
  }
  EXPECT_EQ(camada_.EDITAR_Pendentes(), 0);
}
