/*
 * Tests configBASE against a test database. They cover loading a new or existing TABELA_CONFIG
 * row, the default TABELA_HABILITA rows for employee 0, repair of the master password, the stop on
 * business unit zero, optional tables, derived values and defaults, and the daylight-saving flag.
 * They also cover the tagged cfgValores list, a full save-and-reload round trip, the rules the
 * saving applies, and SemAcentos. The fixture records each SQL command sent in enviados, so tests
 * count which statements ran, and novaExecucao is called between loads that must behave as
 * separate runs.
 */
#include "core/config/configBASE.h"
#include "core/access/mod_Cust_Modulo.h"
#include "core/db/BasesDoPrograma.h"
#include "tests/support/BaseZenfaDeTeste.h"
#include "tools/builders/EsquemaZenfa.h"

#include <QFile>

#include <memory>

namespace {

// The settings list, counted from its own data.
constexpr int QuantidadeHabilitas = 0
#define CONFIG_HABILITA(codigo, nome, padrao) +1
#define CONFIG_HABILITA_PRIVADO(codigo, nome, padrao) +1
#include "core/config/configBASE_Habilita.inc"
#undef CONFIG_HABILITA
#undef CONFIG_HABILITA_PRIVADO
    ;

// Linear search over the declared schema; a missing table throws, so the round-trip test cannot
// silently run over no fields.
const esquema::Tabela& tabelaConfig() {
  for (const esquema::Tabela& tabela : esquema::esquemaZenfa())
    if (tabela.nome == "TABELA_CONFIG") return tabela;
  throw std::logic_error("TABELA_CONFIG is not declared");
}

}  // namespace

class ConfigBaseTeste : public TesteComBaseZenfa {
 protected:
  // Clears the recorded commands first so counts cover only this load; the constructor does all
  // the loading and may throw ProgramaEncerrado.
  std::unique_ptr<configBASE> carregar() {
    enviados.clear();
    return std::make_unique<configBASE>();
  }
  int linhasDoFuncionarioZero() {
    return ler("SELECT COUNT(*) FROM TABELA_HABILITA WHERE FUNCIONARIO = 0").toInt();
  }
  // Delete then insert, so the row holds the given value whether or not it existed.
  void definirHabilita(int codigo, bool valor) {
    executar(
        QString("DELETE FROM TABELA_HABILITA WHERE CODIGO = %1 AND FUNCIONARIO = 0").arg(codigo));
    executar(QString("INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES "
                     "(%1, 0, %2)")
                 .arg(codigo)
                 .arg(valor ? "True" : "False"));
  }
  // The literal goes into the SQL as is, so strings carry their own quotes and expressions such as
  // Chr(13) & Chr(10) work.
  void definirCampo(const QString& campo, const QString& literal) {
    executar("UPDATE TABELA_CONFIG SET " + campo + " = " + literal);
  }
  // Empty when the log file does not exist or cannot be opened.
  QString logDeErros() {
    QFile log(caminho("LOGs/Log_Err.txt"));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
  }
};

TEST_F(ConfigBaseTeste, BancoNovoRecebeALinhaASenhaMestreEOsAjustes) {
  // With no row, loading inserts one with its defaults.
  executar("DELETE FROM TABELA_CONFIG");
  plataforma_->ambiente["VAVAD_SENHA_MESTRE"] = "segredo";
  // A new row has business unit 0: the loading stops the program after the repairs.
  EXPECT_THROW(carregar(), ProgramaEncerrado);
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_EQ(plataforma_->mensagens[0].texto,
            "A unidade de negócio está com valor zero, não é possível prosseguir!");
  EXPECT_EQ(plataforma_->mensagens[0].icone, plataforma::Icone::Critico);

  // Exactly one row remains even though loading stopped.
  EXPECT_EQ(ler("SELECT COUNT(*) FROM TABELA_CONFIG").toInt(), 1);
  const struct {
    const char* campo;
    QVariant valor;
  } esperados[] = {
      {"Situacao_Tributaria_ICM_Saida_NE", "00"},
      {"Aliquota_ICM_Saida_NE", 17.0},
      {"Base_ICM_Saida_NE", 100.0},
      {"MargemLucro", 60.0},
      {"UF", "RS"},
      {"Tamanho_codigo", 4},
      {"Desconto", 0.0},
      {"MINHA_UN", 0},
      {"DigitosInicio", 2},
      {"DigitosCodigo", 4},
      {"DigitosPreco", 7},
      {"Versao", ""},
      {"DescricaoAplicacao", "Aplicação"},
      {"Coletor_Arquivo", "Produto"},
      {"Coletor_Codigo", 14},
      {"Coletor_Quantidade", 6},
      {"BACKUP_Onde", ""},
      {"Senha", mod_Cust_Modulo::fCodificarSenha("segredo")},
      {"Legenda_Gerente", QVariant()},
      {"TabPreWeb", QVariant()},
  };
  // The expected null values mark the two fields the new row leaves unset.
  for (const auto& e : esperados)
    EXPECT_EQ(ler(QString("SELECT %1 FROM TABELA_CONFIG").arg(e.campo)), e.valor) << e.campo;
  EXPECT_EQ(enviadosComecandoPor("UPDATE TABELA_CONFIG"), 0) << "the new row has its password";

  // One row per entry of the settings list for employee 0, each inserted by its own command.
  EXPECT_EQ(linhasDoFuncionarioZero(), QuantidadeHabilitas);
  // Pins the count, so adding or removing a setting in the list is noticed here.
  EXPECT_EQ(QuantidadeHabilitas, 245);
  EXPECT_EQ(enviadosComecandoPor("INSERT INTO TABELA_HABILITA"), QuantidadeHabilitas);

  // The next run, with a business unit: one query for the settings and nothing inserted.
  definirCampo("MINHA_UN", "1");
  novaExecucao();
  plataforma_->mensagens.clear();
  auto config = carregar();
  // With the rows and the password in place, the second load reads all settings in one query and
  // writes nothing.
  EXPECT_EQ(enviadosComecandoPor("SELECT Codigo, Habilitado FROM Tabela_Habilita"), 1);
  EXPECT_EQ(enviadosComecandoPor("INSERT"), 0);
  EXPECT_EQ(enviadosComecandoPor("UPDATE"), 0);
  EXPECT_EQ(linhasDoFuncionarioZero(), QuantidadeHabilitas);
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
  EXPECT_EQ(config->MinhaUN, 1);
  EXPECT_EQ(config->UFLocal, "RS");
}

TEST_F(ConfigBaseTeste, SenhaMestreNulaSoEReparadaComAjusteDefinido) {
  // Without a master password for the installation nothing is written.
  carregar();
  EXPECT_EQ(enviadosComecandoPor("UPDATE TABELA_CONFIG"), 0);
  // No UPDATE, so the password stays null.
  EXPECT_TRUE(ler("SELECT Senha FROM TABELA_CONFIG").isNull());

  // " AB" is stored as "'DI": the apostrophe is data in the command.
  plataforma_->ambiente["VAVAD_SENHA_MESTRE"] = " AB";
  novaExecucao();
  carregar();
  EXPECT_TRUE(enviados.contains("UPDATE TABELA_CONFIG SET SENHA = '''DI'"));
  EXPECT_EQ(ler("SELECT Senha FROM TABELA_CONFIG"), QVariant("'DI"));

  novaExecucao();
  carregar();
  EXPECT_EQ(enviadosComecandoPor("UPDATE TABELA_CONFIG"), 0) << "a password already there stays";
}

TEST_F(ConfigBaseTeste, UnidadeDeNegocioZeroEncerra) {
  definirCampo("MINHA_UN", "0");
  // Same stop as for a new row, with one critical message shown.
  EXPECT_THROW(carregar(), ProgramaEncerrado);
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_EQ(plataforma_->mensagens[0].texto,
            "A unidade de negócio está com valor zero, não é possível prosseguir!");
}

TEST_F(ConfigBaseTeste, SemTabelasOpcionaisCarregaSemMensagens) {
  // The fixture has no TABELA_GRADE, TABELA_OS, TABELA_WEB_CONFIG, Tabela_Nota1,
  // TABELA_SPED_CONTABILISTA nor TABELA_CODIGO.
  auto config = carregar();
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
  EXPECT_FALSE(config->TemProduto_Grade);
  EXPECT_FALSE(config->TemBaseOS);
  EXPECT_FALSE(config->UtilizaSPED);
  EXPECT_FALSE(config->TemCashback);
  EXPECT_FALSE(config->fPodeUsarBox());
  EXPECT_TRUE(config->DataUltimaVenda.isEmpty()) << "the step failed and left it as it was";
  // Missing optional tables are not written to the error log.
  EXPECT_TRUE(logDeErros().isEmpty());
  EXPECT_TRUE(config->Novidades_v11);
  EXPECT_TRUE(config->API_Consulta_CEP_v11);
  EXPECT_EQ(config->COLETOR_Separador, ",");
}

TEST_F(ConfigBaseTeste, TabelasOpcionaisPresentes) {
  executar("CREATE TABLE TABELA_GRADE (CODIGO LONG)");
  executar("INSERT INTO TABELA_GRADE VALUES (1)");
  executar("CREATE TABLE TABELA_OS (NUMERO LONG, NUMERONF LONG)");
  executar("CREATE TABLE TABELA_SPED_CONTABILISTA (CODIGO LONG)");
  executar("CREATE TABLE TABELA_WEB_CONFIG (NOME TEXT(50), Ativo YESNO)");
  executar("INSERT INTO TABELA_WEB_CONFIG VALUES ('nummus_enviar', True)");
  executar("CREATE TABLE TABELA_CODIGO (QUANTIDADE LONG, PRECO_VENDA CURRENCY)");
  executar("CREATE TABLE Tabela_Nota1 (dia DATETIME)");
  executar("INSERT INTO Tabela_Nota1 VALUES (#03/20/2026#)");
  auto config = carregar();
  EXPECT_TRUE(config->TemProduto_Grade);
  EXPECT_TRUE(config->TemBaseOS);
  EXPECT_TRUE(config->UtilizaSPED);
  EXPECT_TRUE(config->TemCashback);
  EXPECT_TRUE(config->fPodeUsarBox());
  EXPECT_EQ(config->DataUltimaVenda, "20/03/2026") << "a sale after today stays";

  // A last sale before today, or none at all, gives today (05/03/2026 on the test clock).
  for (const char* dia : {"#01/10/2026#", "NULL"}) {
    executar(QString("UPDATE Tabela_Nota1 SET dia = %1").arg(dia));
    // Called directly to recompute only the last-sale date from the updated row.
    config->Sub_Carregar_Data_Ultima_Nota();
    EXPECT_EQ(config->DataUltimaVenda, "05/03/2026") << dia;
  }
  // Cashback needs an active nummus_enviar row: inactive or missing both turn it off.
  executar("UPDATE TABELA_WEB_CONFIG SET Ativo = False");
  EXPECT_FALSE(carregar()->TemCashback);
  executar("DELETE FROM TABELA_WEB_CONFIG");
  EXPECT_FALSE(carregar()->TemCashback);
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
}

TEST_F(ConfigBaseTeste, ValoresDerivados) {
  // Blank or zero fields take defaults on load: a blank manager legend gives Gerente, an empty
  // series gives "0", and zero days gives 10.
  definirCampo("Legenda_Gerente", "'   '");
  definirCampo("SerieNFE", "''");
  definirCampo("DiasVenceCertificado", "0");
  definirCampo("DescricaoAplicacao", "'Família'");
  definirCampo("IDToken", "'123'");
  definirCampo("Token", "'abc'");
  definirHabilita(9073, true);  // UNPadraoTodas
  definirHabilita(9195, true);  // TrabalharPreco4Casas
  definirHabilita(9004, true);  // PermiteTickets
  definirHabilita(9072, true);  // FlagSimplesNacional
  auto config = carregar();
  EXPECT_EQ(config->NomeGerente, "Gerente");
  EXPECT_EQ(config->AgrupamentoPDO, "Ambientes");
  EXPECT_EQ(config->SerieNFE, "0");
  EXPECT_EQ(config->DiasVenceCertificado, 10);
  EXPECT_EQ(config->Versao, "11.1.1");
  EXPECT_EQ(config->PadraoPro_CSOSN_Simples_NE, 102);
  EXPECT_EQ(config->PadraoPro_CSOSN_Geral_FE, 101);
  EXPECT_EQ(config->COLETOR_CaracteresCodigo, 16);
  EXPECT_EQ(config->MinhaUNPadrao, -1);
  // With 9195 on, the price mask has four decimals; off in the second run, it has two.
  EXPECT_EQ(config->Mascara_Preco, "###,###,##0.0000");
  EXPECT_TRUE(config->bAplicacao_Familia);
  EXPECT_TRUE(config->UtilizaCFE);
  // With 9004 on, the ticket legend is Ticket; off in the second run, it becomes Depósito.
  EXPECT_EQ(config->LegendaTicket, "Ticket");
  EXPECT_TRUE(config->SimplesNacional);
  // Defaults that name a setting read before them.
  EXPECT_FALSE(config->PermiteDepositoPagamento);
  EXPECT_FALSE(config->Geral);
  EXPECT_TRUE(config->Soma_Diff_ICMS_FE);
  // The value derived for 9221 is written back to the table as false.
  EXPECT_EQ(ler("SELECT HABILITADO FROM TABELA_HABILITA WHERE CODIGO = 9221 AND FUNCIONARIO = 0"),
            QVariant(false));
  // An unset size warning turns on with its fixed maximum.
  EXPECT_TRUE(config->TAMANHO_Avisar);
  EXPECT_EQ(config->TAMANHO_Maximo, 1640);

  definirHabilita(9122, true);  // ExcessoSublimite
  // Second run: 9133 turned on by hand, so the stored maximum 77 is kept instead of the fixed one.
  executar("UPDATE TABELA_HABILITA SET HABILITADO = False WHERE CODIGO IN (9073, 9195, 9004)");
  executar("UPDATE TABELA_HABILITA SET HABILITADO = True WHERE CODIGO = 9133");
  definirCampo("TAMANHO_Maximo", "77");
  definirCampo("Token", "'  '");
  novaExecucao();
  config = carregar();
  // With 9122 on, SimplesNacional is false even though 9072 is still set.
  EXPECT_FALSE(config->SimplesNacional);
  // -1 while 9073 is on; otherwise the business unit, 1 here.
  EXPECT_EQ(config->MinhaUNPadrao, 1);
  EXPECT_EQ(config->Mascara_Preco, "###,###,##0.00");
  EXPECT_EQ(config->LegendaTicket, "Depósito");
  // A blank Token turns UtilizaCFE off, where 'abc' turned it on.
  EXPECT_FALSE(config->UtilizaCFE);
  EXPECT_EQ(config->TAMANHO_Maximo, 77);
}

TEST_F(ConfigBaseTeste, HorarioDeVerao) {
  // Today is 05/03/2026 on the test clock.
  const struct {
    const char* inicio;
    const char* fim;
    const char* uf;
    bool esperado;
  } casos[] = {
      {"#03/05/2026#", "#03/06/2026#", "RS", true},   // the first day counts
      {"#01/01/2026#", "#03/05/2026#", "SP", false},  // the last does not
      {"#01/01/2026#", "#12/31/2026#", "BA", false},  // a state without it
      {"#01/01/2026#", "#12/31/2026#", "DF", true},  {"NULL", "#12/31/2026#", "RS", false},
  };
  // Each case needs its own run, so the flag is computed afresh from the stored dates and state.
  for (const auto& c : casos) {
    definirCampo("Hvinicio", c.inicio);
    definirCampo("Hvfinal", c.fim);
    definirCampo("UF", QString("'%1'").arg(c.uf));
    novaExecucao();
    EXPECT_EQ(carregar()->Estou_em_HV, c.esperado) << c.inicio << " " << c.fim << " " << c.uf;
  }
  // Changing the dates recomputes it and stores them.
  auto config = carregar();
  config->Hvinicio = QDateTime(QDate(2026, 2, 1), QTime(0, 0), Qt::UTC);
  config->Gravacao_Horario_Verao();
  EXPECT_TRUE(config->Estou_em_HV);
  EXPECT_EQ(ler("SELECT Hvinicio FROM TABELA_CONFIG").toDateTime().date(), QDate(2026, 2, 1));
}

TEST_F(ConfigBaseTeste, ListaCfgValores) {
  // Null: every value takes its default and gets its entry.
  auto config = carregar();
  EXPECT_EQ(config->ImpostoIRPJ, Moeda());
  EXPECT_EQ(config->MarkupPadraoEmbalagem, Moeda::deDecimal(60));
  EXPECT_TRUE(config->cfgValores().contains("<ImpostoIRPJ>0,00</ImpostoIRPJ>\r\n"));
  EXPECT_TRUE(
      config->cfgValores().contains("<MarkupPadraoEmbalagem>60,00</MarkupPadraoEmbalagem>\r\n"));

  // A blank value whose default is not blank is rewritten; one that is no number is logged
  // and does not keep the others from being read.
  definirCampo("cfgValores",
               "'<ImpostoCSLL>2,5</ImpostoCSLL>' & Chr(13) & Chr(10) & "
               "'<MarkupPadraoEmbalagem> </MarkupPadraoEmbalagem>' & Chr(13) & Chr(10) & "
               "'<VlrPercDesc>abc</VlrPercDesc>' & Chr(13) & Chr(10) & "
               "'<PercToleAjusDesc>1.234,5</PercToleAjusDesc>'");
  novaExecucao();
  config = carregar();
  EXPECT_EQ(config->ImpostoCSLL, Moeda::deDecimal(2.5));
  EXPECT_EQ(config->MarkupPadraoEmbalagem, Moeda::deDecimal(60));
  EXPECT_TRUE(
      config->cfgValores().contains("<MarkupPadraoEmbalagem>60,00</MarkupPadraoEmbalagem>\r\n"));
  EXPECT_EQ(config->PercentualDescontoDinheiro, Moeda());
  // The list uses comma as the decimal separator and dot for thousands.
  EXPECT_EQ(config->PercentualToleranciaDescontoDinheiro, Moeda::deDecimal(1234.5));
  // The log line names the executable and the failing step, with the error number and text.
  EXPECT_TRUE(logDeErros().contains("Ocorreu o erro 13 - Tipos incompatíveis! (" +
                                    plataforma_->nomeExecutavel() +
                                    ":configBASE.Sub_Tbl_Config_cfgValores)"));
  EXPECT_TRUE(plataforma_->mensagens.isEmpty()) << "logged, not shown";

  // Editing replaces the entry; a name that is not there is added at the end.
  config->pCFGeditar("ImpostoCSLL", "3,00");
  config->pCFGeditar("Novo", "x");
  // The stored value wins; the default applies only when the name is missing.
  EXPECT_EQ(config->fCFGbuscar("ImpostoCSLL", "0,00"), "3,00");
  EXPECT_FALSE(config->cfgValores().contains("2,5"));
  EXPECT_TRUE(config->cfgValores().endsWith("<Novo>x</Novo>\r\n"));
  // A closing tag before the opening one closes nothing: the entry is added with its default.
  config->pCFGeditar("Torto", "");
  config->pCFGeditar("Antes", "");
  // A missing name returns its default and is appended as a new entry.
  EXPECT_EQ(config->fCFGbuscar("Nada", "7"), "7");
  EXPECT_TRUE(config->cfgValores().endsWith("<Nada>7</Nada>\r\n"));
}

TEST_F(ConfigBaseTeste, IdaEVoltaDeUmaLinhaCompleta) {
  // Every field of the row filled with a value of its type that the loading keeps as it is.
  const esquema::Tabela& tabela = tabelaConfig();
  QStringList atribuicoes;
  int i = 0;
  for (const esquema::Campo& campo : tabela.campos) {
    ++i;
    const QString tipo = campo.tipo;
    QString literal;
    // Fields with rules get values the loading keeps: Calculo_ fields alternate P and V, MINHA_UN
    // is nonzero to avoid the stop, and UF is a valid state.
    if (campo.nome.startsWith("Calculo_"))
      literal = i % 2 ? "'P'" : "'V'";
    else if (campo.nome == "MINHA_UN")
      literal = "3";
    else if (campo.nome == "UF")
      literal = "'SC'";
    else if (campo.nome == "cfgValores")
      literal =
          "'<ImpostoIRPJ>1,50</ImpostoIRPJ>' & Chr(13) & Chr(10) & "
          "'<MarkupPadraoEmbalagem>45,25</MarkupPadraoEmbalagem>' & Chr(13) & Chr(10)";
    else if (tipo.startsWith("TEXT")) {
      // Reads n from "TEXT(n)"; for TEXT(50) and field 7, "v7 o'" is cut to 49 characters, its
      // quote is doubled, and x is added. That stores v7 o'x, so each text field is distinct,
      // fits, and holds an apostrophe.
      const int tamanho = tipo.mid(5).chopped(1).toInt();
      literal = "'" + QString("v%1 o'").arg(i).left(tamanho - 1).replace("'", "''") + "x'";
    } else if (tipo == "INTEGER" || tipo == "LONG")
      literal = QString::number(i);
    else if (tipo == "CURRENCY")
      literal = QString("%1.25").arg(i);
    else if (tipo == "DATETIME")
      literal = QString("#01/%1/2026#").arg(i % 28 + 1);
    else if (tipo == "MEMO")
      literal = "'memo'";
    atribuicoes << campo.nome + " = " + literal;
  }
  executar("UPDATE TABELA_CONFIG SET " + atribuicoes.join(", "));
  // Zero the part of each tax that its calculation kind does not keep.
  for (const char* grupo : {"IPI", "PIS", "PIS_Entrada", "Cofins", "Cofins_Entrada"}) {
    const QString aliquota =
        QString(grupo) == "IPI" ? "Aliquota_IPI_Saida" : QString("Aliquota_") + grupo;
    executar(QString("UPDATE TABELA_CONFIG SET %1 = IIF(Calculo_%2 = 'P', %1, 0), "
                     "Valor_%2 = IIF(Calculo_%2 = 'P', 0, Valor_%2)")
                 .arg(aliquota, grupo));
  }
  // Every third code on and the others off, so the comparison sees both values.
  for (int codigo = 9002; codigo <= 9270; ++codigo) definirHabilita(codigo, codigo % 3 == 0);
  definirHabilita(9133, true);  // TAMANHO_Avisar: otherwise the loading sets the maximum

  // Snapshot of the raw row, compared after the save and reload.
  auto antesDaLinha = BaseZenfa->BancoDados->OpenRecordset("SELECT * FROM TABELA_CONFIG", 4, 0);
  QList<QVariant> linhaAntes;
  for (int c = 0; c < antesDaLinha->FieldCount(); ++c) linhaAntes << antesDaLinha->valor(c);

  // Load, save, and load again: every field must come back the same.
  auto primeira = carregar();
  primeira->GravacaoGeral();
  novaExecucao();
  auto segunda = carregar();

// One EXPECT_EQ for each public setting; private ones expand to nothing.
#define CONFIG_HABILITA(codigo, nome, padrao) EXPECT_EQ(primeira->nome, segunda->nome) << #nome;
#define CONFIG_HABILITA_PRIVADO(codigo, nome, padrao)
#include "core/config/configBASE_Habilita.inc"
#undef CONFIG_HABILITA
#undef CONFIG_HABILITA_PRIVADO
// Same for the fields: one comparison per public field.
#define CONFIG_CAMPO(campo, nome, tipo, regra, padrao, corte) \
  EXPECT_EQ(primeira->nome, segunda->nome) << #nome;
#define CONFIG_CAMPO_PRIVADO(campo, nome, tipo, regra, padrao, corte)
#include "core/config/configBASE_Campos.inc"
#undef CONFIG_CAMPO
#undef CONFIG_CAMPO_PRIVADO
  EXPECT_EQ(primeira->cfgValores(), segunda->cfgValores());
  EXPECT_EQ(segunda->ImpostoIRPJ, Moeda::deDecimal(1.5));
  EXPECT_EQ(segunda->MarkupPadraoEmbalagem, Moeda::deDecimal(45.25));
  EXPECT_EQ(segunda->UFLocal, "SC");
  EXPECT_EQ(segunda->MinhaUN, 3);
  // Spot checks that fields really carry the non-default values written above, not merely equal
  // defaults.
  EXPECT_NE(segunda->ListaTabelaInternet, 0);
  EXPECT_NE(segunda->MargemLucroPadrao, Moeda());
  EXPECT_FALSE(segunda->Men_CupomTroca.isEmpty());
  EXPECT_TRUE(segunda->Hvfinal.toDateTime().isValid());

  // The row itself comes back as it was, but for the cfgValores entries the saving added.
  auto depois = BaseZenfa->BancoDados->OpenRecordset("SELECT * FROM TABELA_CONFIG", 4, 0);
  for (int c = 0; c < depois->FieldCount(); ++c) {
    const QString campo = depois->Field(c).Name;
    if (campo == "cfgValores") continue;
    EXPECT_EQ(depois->valor(c), linhaAntes[c]) << campo.toStdString();
  }
  // The saving keeps the two given entries first and appends the missing ones after them, starting
  // with ImpostoCSLL.
  EXPECT_TRUE(depois->valor("cfgValores")
                  .toString()
                  .startsWith("<ImpostoIRPJ>1,50</ImpostoIRPJ>\r\n<MarkupPadraoEmbalagem>45,25</"
                              "MarkupPadraoEmbalagem>\r\n"
                              "<ImpostoCSLL>0,00</ImpostoCSLL>\r\n"));
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
}

TEST_F(ConfigBaseTeste, RegrasDaGravacao) {
  auto config = carregar();
  // Blank legends and description fall back to their defaults when saved.
  config->NomeGerente = "  ";
  config->AgrupamentoPDO = "";
  config->DescricaoAplicacao = " ";
  // Values are trimmed and cut on saving: the series to 3 characters, IDToken to 6, Token to 36.
  config->SerieNFE = " 12345 ";
  config->IDToken = " 1234567890 ";
  config->Token = QString(40, 'k');
  // The saving zeroes the part the calculation kind does not use: P keeps the rate and V keeps the
  // value.
  config->CalculoPadraoIPISaida = "P";
  config->AliquotaPadraoIPISaida = Moeda::deDecimal(5);
  config->ValorPadraoIPISaida = Moeda::deDecimal(9);
  config->CalculoPadraoPISSaida = "V";
  config->AliquotaPadraoPISSaida = Moeda::deDecimal(5);
  config->ValorPadraoPISSaida = Moeda::deDecimal(9);
  config->Contingencia_FS_DA = false;
  config->GravacaoGeral();
  const struct {
    const char* campo;
    QVariant valor;
  } esperados[] = {
      {"Legenda_Gerente", "Gerente"},
      {"Legenda_Agrupamento", "Ambientes"},
      {"DescricaoAplicacao", "Aplicação"},
      {"SerieNFE", "123"},
      {"IDToken", "123456"},
      {"Token", QString(36, 'k')},
      {"Aliquota_IPI_Saida", 5.0},
      {"Valor_IPI", 0.0},
      {"Aliquota_PIS", 0.0},
      {"Valor_PIS", 9.0},
  };
  for (const auto& e : esperados)
    EXPECT_EQ(ler(QString("SELECT %1 FROM TABELA_CONFIG").arg(e.campo)), e.valor) << e.campo;

  // Writes the contingency setting to code 9131 for employee 0.
  config->Sub_Grava_Contingencia(true);
  EXPECT_EQ(ler("SELECT HABILITADO FROM TABELA_HABILITA WHERE CODIGO = 9131 AND FUNCIONARIO = 0"),
            QVariant(true));
  config->BACKUP_Onde = "/mnt/copias";
  config->UltimoCodigoProduto = 4321;
  config->GravacaoBackup();
  config->GravacaoUltimoCodigoProduto();
  EXPECT_EQ(ler("SELECT BACKUP_Onde FROM TABELA_CONFIG"), QVariant("/mnt/copias"));
  EXPECT_EQ(ler("SELECT UltimoCodPro FROM TABELA_CONFIG"), QVariant(4321));

  // An empty table gets its row back from the general saving.
  executar("DELETE FROM TABELA_CONFIG");
  // With the table empty, the general saving inserts the row with the config's own values.
  config->GravacaoGeral();
  EXPECT_EQ(ler("SELECT COUNT(*) FROM TABELA_CONFIG").toInt(), 1);
  EXPECT_EQ(ler("SELECT MINHA_UN FROM TABELA_CONFIG").toInt(), 1);
}

TEST(SemAcentos, MaiusculasSemAcentos) {
  const struct {
    const char* de;
    const char* para;
  } casos[] = {
      {"ação", "ACAO"},         {"Família", "FAMILIA"}, {"ÁÃÂÀ éêè íìî", "AAAA EEE III"},
      {"óôõò úùû", "OOOO UUU"}, {"nº 1ª", "No 1a"},     {"§ 2´", "P 2'"},
      {"ñ ü", "Ñ Ü"},
  };
  // Upper-cases and strips accents. º and ª become lowercase o and a, § becomes P, and the acute
  // accent becomes an apostrophe. ñ and ü are only upper-cased.
  for (const auto& c : casos) EXPECT_EQ(configBASE::SemAcentos(c.de), c.para) << c.de;
}
