/*
 * Checks how configINI reads and writes the Zenfa.ini file in the scripted platform's ini folder.
 * Each test first writes the raw file bytes and then builds a configINI, because the constructor
 * does the reading: later changes to the file only show after an explicit re-read. Save methods
 * are checked through perfil::lerValor or the raw bytes, not through the object itself. The shared
 * state is the global colLinhasBLOQUETOS, which each configINI fills, and the platform double,
 * which records messages and supplies the clock and the root folder.
 */
#include "core/config/configINI.h"

#include "core/config/ClassINI.h"
#include "core/config/linhasBLOQUETOS.h"
#include "core/platform/PerfilPrivado.h"
#include "tests/support/PlataformaRoteirizada.h"
#include "tests/support/SemPoderSobrePermissoes.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <optional>
#include <tuple>

namespace {

using plataforma::Botoes;
using plataforma::Icone;

// Points every test at one Zenfa.ini and gives helpers to write, replace and read it, all through
// the platform's ini folder.
class ConfigIniTeste : public TesteComPlataforma {
 protected:
  // LinhasDoBloqueto shows that the list is emptied when a configINI goes out of scope, so a
  // leftover list here means bloqueto lines survived the test that made them.
  void TearDown() override {
    EXPECT_TRUE(colLinhasBLOQUETOS.isEmpty());
    TesteComPlataforma::TearDown();
  }

  // The path is rebuilt on each call, so it follows a later change of the platform root;
  // PastaFixadaNaCriacao relies on that.
  QString ini() const { return plataforma_->pastaIni() + "Zenfa.ini"; }

  // WriteOnly truncates, so the file holds exactly these bytes and nothing from an earlier write.
  void escrever(const QByteArray& bytes) {
    QFile saida(ini());
    ASSERT_TRUE(saida.open(QIODevice::WriteOnly));
    ASSERT_EQ(saida.write(bytes), bytes.size());
  }

  // The file with one key, or no file when valor is missing; valor is the text after "=".
  void soAChave(const char* secao, const char* chave, std::optional<const char*> valor) {
    // Removing first is what makes a missing value mean no file at all, instead of the previous
    // case's file.
    QFile::remove(ini());
    // For example, soAChave("NFe", "Utilizada", "NAO") leaves exactly "[NFe]\nUtilizada=NAO\n".
    if (valor) escrever(QByteArray("[") + secao + "]\n" + chave + "=" + *valor + "\n");
  }

  QByteArray conteudo() const {
    QFile entrada(ini());
    // An unreadable or missing file gives empty bytes, so these compare equal to an empty file.
    return entrada.open(QIODevice::ReadOnly) ? entrada.readAll() : QByteArray();
  }

  std::optional<QString> valor(const QString& secao, const QString& chave) const {
    // Reads the file apart from configINI, so the save tests see what reached the disk and not the
    // object's fields.
    return perfil::lerValor(secao, chave, ini());
  }
};

// One row of a yes/no table: the key to write, its value or none, the bool field to check and the
// value expected there.
struct CasoSimNao {
  const char* secao;
  const char* chave;
  std::optional<const char*> valor;
  // A pointer to a data member, so one loop can check a different field of configINI in each row.
  bool configINI::*propriedade;
  bool esperado;
};

class RegrasSimNao : public ConfigIniTeste {
 protected:
  // Every case rewrites the file and builds its own configINI, so no case sees a value from the
  // one before.
  void verificar(std::initializer_list<CasoSimNao> casos) {
    for (const CasoSimNao& caso : casos) {
      SCOPED_TRACE(testing::Message() << caso.chave << " = " << caso.valor.value_or("(falta)"));
      soAChave(caso.secao, caso.chave, caso.valor);
      const configINI config;
      EXPECT_EQ(config.*caso.propriedade, caso.esperado);
    }
  }
};

TEST_F(RegrasSimNao, SoNAOEFalso) {
  // Only an exact "NAO" turns these fields off; lowercase, empty or other text counts as yes. A
  // missing key falls back to each field's own default, which is false for NFE_Utilizada and true
  // for CB_PermitirBaixaDeposito.
  verificar({
      {"NFe", "Utilizada", "NAO", &configINI::NFE_Utilizada, false},
      {"NFe", "Utilizada", "SIM", &configINI::NFE_Utilizada, true},
      {"NFe", "Utilizada", "nao", &configINI::NFE_Utilizada, true},
      {"NFe", "Utilizada", "", &configINI::NFE_Utilizada, true},
      // Four characters hold only "NAO".
      {"NFe", "Utilizada", "NAOX", &configINI::NFE_Utilizada, false},
      {"NFe", "Utilizada", std::nullopt, &configINI::NFE_Utilizada, false},
      {"Contas Bancárias", "PermitirBaixaDeposito", std::nullopt,
       &configINI::CB_PermitirBaixaDeposito, true},
      {"Contas Bancárias", "PermitirBaixaDeposito", "NAO", &configINI::CB_PermitirBaixaDeposito,
       false},
      {"Ordem de Servico", "ProblemaObrigatorio", "x", &configINI::OS_ProblemaObrigatorio, true},
  });
}

TEST_F(RegrasSimNao, SoSIMEVerdadeiro) {
  // Only uppercase "SIM" turns these on, and "SIMS" passes because only its first three characters
  // are kept. With no key, the default is false for Atacado but true for F8Selecionar and
  // Com_Ven_Consignada.
  verificar({
      {"Operação", "Atacado", "SIM", &configINI::OPER_Atacado, true},
      {"Operação", "Atacado", "sim", &configINI::OPER_Atacado, false},
      {"Operação", "Atacado", "S", &configINI::OPER_Atacado, false},
      {"Operação", "Atacado", "SIMS", &configINI::OPER_Atacado, true},
      {"Operação", "Atacado", std::nullopt, &configINI::OPER_Atacado, false},
      {"Operação", "F8Selecionar", std::nullopt, &configINI::OPER_F8Selecionar, true},
      {"Operação", "F8Selecionar", "NAO", &configINI::OPER_F8Selecionar, false},
      {"Consultas", "Com_Ven_Consignada", std::nullopt, &configINI::Com_Ven_Consignada, true},
  });
}

TEST_F(RegrasSimNao, LeituraDupla) {
  // These keys take both a digit and a word. The rows pin which text means no for each key: Cruza
  // treats "0" and "NAO" as false, while Solicita Numero OS treats "NÃO" and "NAO" as false and
  // lets "0" through as true.
  verificar({
      {"Cheques", "Cruza", "0", &configINI::CHEQUE_Cruzado, false},
      {"Cheques", "Cruza", "1", &configINI::CHEQUE_Cruzado, true},
      {"Cheques", "Cruza", "SIM", &configINI::CHEQUE_Cruzado, true},
      {"Cheques", "Cruza", "NAO", &configINI::CHEQUE_Cruzado, false},
      {"Cheques", "Cruza", std::nullopt, &configINI::CHEQUE_Cruzado, false},
      // The first default is "1", yet a missing key is false.
      {"Cheques", "Nominal", std::nullopt, &configINI::CHEQUE_Nominal, false},
      {"Cheques", "Nominal", "1", &configINI::CHEQUE_Nominal, true},
      {"Cheques", "Nominal", "0", &configINI::CHEQUE_Nominal, false},
      {"Ordem de Servico", "Solicita Numero OS", std::nullopt, &configINI::OS_SolicitaNumero,
       false},
      {"Ordem de Servico", "Solicita Numero OS", "NÃO", &configINI::OS_SolicitaNumero, false},
      {"Ordem de Servico", "Solicita Numero OS", "NAO", &configINI::OS_SolicitaNumero, false},
      {"Ordem de Servico", "Solicita Numero OS", "SIM", &configINI::OS_SolicitaNumero, true},
      // Here the first text that means no is "NÃO", not "0".
      {"Ordem de Servico", "Solicita Numero OS", "0", &configINI::OS_SolicitaNumero, true},
  });
}

TEST_F(RegrasSimNao, TodasCores) {
  // Only "0" and uppercase "SIM" give true here; "1", "NAO", lowercase, "00" and a missing key all
  // give false.
  verificar({
      {"Operação", "TodasCores", "0", &configINI::OPER_MostrarTodasCores, true},
      {"Operação", "TodasCores", "SIM", &configINI::OPER_MostrarTodasCores, true},
      {"Operação", "TodasCores", "1", &configINI::OPER_MostrarTodasCores, false},
      {"Operação", "TodasCores", "NAO", &configINI::OPER_MostrarTodasCores, false},
      {"Operação", "TodasCores", "sim", &configINI::OPER_MostrarTodasCores, false},
      {"Operação", "TodasCores", "00", &configINI::OPER_MostrarTodasCores, false},
      {"Operação", "TodasCores", std::nullopt, &configINI::OPER_MostrarTodasCores, false},
  });
}

TEST_F(ConfigIniTeste, TresValoresDoOutlookExpress) {
  // A three-state value: "NAO" gives 0, "SIM" or a missing key gives -1, and any other text, empty
  // included, gives 1. Quotes and the blanks inside them are stripped first. "NAOSIM" gives 1, so
  // the whole value is compared and not its start.
  const struct {
    std::optional<const char*> valor;
    std::int16_t esperado;
  } casos[] = {
      {"NAO", 0}, {"\" NAO \"", 0}, {"SIM", -1},   {"\"  SIM\"", -1},
      {"sim", 1}, {"", 1},          {"NAOSIM", 1}, {std::nullopt, -1},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.valor.value_or("(falta)"));
    soAChave("Operação", "Email_OutlookExpress", caso.valor);
    const configINI config;
    EXPECT_EQ(config.OPER_Email_OutlookExpress, caso.esperado);
  }
}

TEST_F(ConfigIniTeste, TemCanalVendas) {
  // Any of the checked CanalVendas keys with a value other than "NAO" turns this on, even "x".
  // Canal409 counts and Canal410 does not, so the keys checked stop at 409.
  const struct {
    const char* chave;
    std::optional<const char*> valor;
    bool esperado;
  } casos[] = {
      {"Canal401", std::nullopt, false}, {"Canal401", "NAO", false}, {"Canal401", "SIM", true},
      {"Canal405", "x", true},           {"Canal409", "SIM", true},  {"Canal410", "SIM", false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.chave);
    soAChave("CanalVendas", caso.chave, caso.valor);
    const configINI config;
    EXPECT_EQ(config.TemCanalVendas(), caso.esperado);
  }
}

TEST_F(ConfigIniTeste, ArquivoQueFaltaDaOsPadroes) {
  // With no file, both saldo dates take the clock's date as dd/MM/yyyy, so fixing the clock here
  // makes them 31/12/2027.
  plataforma_->relogio = QDateTime(QDate(2027, 12, 31), QTime(23, 59, 0));
  const configINI config;

  // A missing file is not an error: no message is shown.
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
  // Reading alone never creates the file.
  EXPECT_FALSE(QFile::exists(ini()));
  EXPECT_FALSE(config.NFE_Utilizada);
  EXPECT_FALSE(config.NFSE_Utilizada);
  EXPECT_EQ(config.BLOQUETO_Ultimo_Usado, 0);
  EXPECT_EQ(config.VENCIMENTO_Certificado, "");
  EXPECT_EQ(config.Certificado, "");
  EXPECT_EQ(config.CHEQUE_Fabricante, 0);
  EXPECT_FALSE(config.CHEQUE_Cruzado);
  EXPECT_FALSE(config.CHEQUE_Nominal);
  EXPECT_EQ(config.OPER_MostrarEstoqueTempo, 30);
  EXPECT_FALSE(config.OPER_MostrarTodasCores);
  EXPECT_EQ(config.OPER_F4Largura, 8970);
  EXPECT_EQ(config.OPER_F4Altura, 6450);
  EXPECT_EQ(config.OPER_F4LegendaAltura, 870);
  EXPECT_EQ(config.OPER_F7Largura, 9480);
  EXPECT_EQ(config.OPER_F7Altura, 6450);
  EXPECT_TRUE(config.OPER_F8Selecionar);
  EXPECT_FALSE(config.OPER_ClientesConsultaRapida);
  EXPECT_EQ(config.OPER_Agendamento, 4);
  EXPECT_EQ(config.Com_Ven_Indice, 65);
  EXPECT_TRUE(config.Com_Ven_Bonificada);
  EXPECT_TRUE(config.Com_Ven_Consignada);
  EXPECT_FALSE(config.TAMANHO_Avisar);
  // Matches the missing-key row of the three-state test.
  EXPECT_EQ(config.OPER_Email_OutlookExpress, -1);
  EXPECT_EQ(config.SaldoVALORfluxo, Moeda());
  EXPECT_EQ(config.SaldoDATAfluxo, "31/12/2027");
  EXPECT_EQ(config.SaldoDATAlivro, "31/12/2027");
  EXPECT_EQ(config.UltimoUSUARIO, -1);
  EXPECT_FALSE(config.OS_SolicitaNumero);
  EXPECT_EQ(config.OS_SituacaoEntrega, "0");
  EXPECT_EQ(config.DOC_CartaDebito, "CartaDebito.doc");
  EXPECT_EQ(config.DOC_DebitoCategorias, "DebitoCategorias.doc");
  EXPECT_FALSE(config.CB_CompensarDinheiro);
  EXPECT_TRUE(config.CB_PermitirBaixaDeposito);
  EXPECT_EQ(config.CB_ContaParaDinheiro, -1);
  EXPECT_EQ(config.CB_ContaParaCheque, -1);
  EXPECT_EQ(config.CB_ContaParaDigital, -1);
  EXPECT_EQ(config.FUNDO_Dll, "");
  EXPECT_FALSE(config.TemCanalVendas());

  EXPECT_TRUE(config.OPER_MostrarEstoque);
  EXPECT_TRUE(config.OPER_MostrarEstoqueMinMax);
  EXPECT_EQ(config.TECLADO_Tipo, 0);
  EXPECT_FALSE(config.OPER_PermitePDO_So_Pre);
  EXPECT_FALSE(config.OPER_PermitePDO_So_Ped);
}

TEST_F(ConfigIniTeste, LeOsValoresDoArquivo) {
  // Only the first "=" splits key from value, so the certificate keeps "CN=Loja Azul Ltda" whole.
  // The saldo value uses a dot for thousands and a comma for decimals. Keys absent here, like
  // F4Altura, keep their defaults.
  escrever(
      "[Imprime Bloqueto]\nUltimo=1234567890\nSelecao=2\n"
      "[CFe]\nVencimentoCertificado=31/12/2026\n"
      "[NFe]\nCertificado=CN=Loja Azul Ltda\n"
      "[Impressora Romaneio]\nNome=Epson TM-T20\n"
      "[Cheques]\nFabricante=3\nPorta=1\nVelocidade=96\nData=-1\n"
      "[Operação]\nF4Largura=9000\nF4QualCodigo=2\nEmail=loja@exemplo.com.br\n"
      "Usuario=0000000012\n"
      "[Saldo]\nValor=1.234,56\nValor caixa=-0,5\n"
      "[Fundo]\nVavad=fundo.dll\n"
      "[Ordem de Servico]\nTimerConsulta=123456\n");
  const configINI config;
  // Ten characters hold nine digits.
  EXPECT_EQ(config.BLOQUETO_Ultimo_Usado, 123456789);
  EXPECT_EQ(config.BLOQUETO_Selecao, 2);
  EXPECT_EQ(config.VENCIMENTO_Certificado, "31/12/2026");
  EXPECT_EQ(config.Certificado, "CN=Loja Azul Ltda");
  EXPECT_EQ(config.ROMANEIO_Impressora, "Epson TM-T20");
  EXPECT_EQ(config.CHEQUE_Fabricante, 3);
  EXPECT_EQ(config.CHEQUE_Onde, 1);
  // Three characters hold two digits.
  EXPECT_EQ(config.CHEQUE_Velocidade, 96);
  // Negative numbers are read as they stand.
  EXPECT_EQ(config.CHEQUE_Data, -1);
  EXPECT_EQ(config.OPER_F4Largura, 9000);
  EXPECT_EQ(config.OPER_F4Altura, 6450);
  EXPECT_EQ(config.OPER_F4QualCodigo, 2);
  EXPECT_EQ(config.TAMANHO_Email, "loja@exemplo.com.br");
  // Leading zeros are dropped when the text becomes a number.
  EXPECT_EQ(config.UltimoUSUARIO, 12);
  EXPECT_EQ(config.SaldoVALORfluxo, Moeda::deDecimal(1234.56));
  EXPECT_EQ(config.SaldoVALORlivro, Moeda::deDecimal(-0.5));
  EXPECT_EQ(config.FUNDO_Dll, "fundo.dll");
  // Five characters hold four digits.
  EXPECT_EQ(config.OS_TimerConsulta, "1234");
}

TEST_F(ConfigIniTeste, ValorQueNaoENumeroFicaZeroEALeituraSegue) {
  // Text that is not a number becomes 0 without stopping the read, and a number too large for its
  // type becomes 0 as well. Keys that are absent, like F7Altura and ContaParaDigital, still keep
  // their defaults.
  escrever(
      "[Imprime Bloqueto]\nUltimo=abc\nSelecao=7\n"
      "[Cheques]\nFabricante=x\nPorta=4\n"
      "[Operação]\nF4Largura=largo\nF4Altura=100\nF7Largura=99999999999\nDataAviso=15\n"
      "Usuario=fulano\n"
      "[Saldo]\nValor=muito\nValor caixa=10,25\n"
      "[Contas Bancárias]\nContaParaDinheiro=caixa\nContaParaCheque=3\n");
  const configINI config;
  EXPECT_EQ(config.BLOQUETO_Ultimo_Usado, 0);
  EXPECT_EQ(config.BLOQUETO_Selecao, 7);
  EXPECT_EQ(config.CHEQUE_Fabricante, 0);
  EXPECT_EQ(config.CHEQUE_Onde, 4);
  // The failed conversion leaves zero, not the default.
  EXPECT_EQ(config.OPER_F4Largura, 0);
  EXPECT_EQ(config.OPER_F4Altura, 100);
  EXPECT_EQ(config.OPER_F7Largura, 0) << "estoura o Long";
  EXPECT_EQ(config.OPER_F7Altura, 6450);
  EXPECT_EQ(config.TAMANHO_DataAviso, 15);
  // "fulano" gives 0, not the -1 that a missing key gives.
  EXPECT_EQ(config.UltimoUSUARIO, 0);
  EXPECT_EQ(config.SaldoVALORfluxo, Moeda());
  EXPECT_EQ(config.SaldoVALORlivro, Moeda::deDecimal(10.25));
  EXPECT_EQ(config.CB_ContaParaDinheiro, 0);
  EXPECT_EQ(config.CB_ContaParaCheque, 3);
  EXPECT_EQ(config.CB_ContaParaDigital, -1);
  // Bad numbers are not reported to the user.
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
}

TEST_F(ConfigIniTeste, DatasDoSaldo) {
  // Only a real date written as two-digit day, two-digit month and four-digit year is kept.
  // Impossible dates like 31/02, other layouts and empty text all become 01/01/1990. A missing key
  // takes the clock's date, which this test leaves at the value that reads 05/03/2026.
  const struct {
    std::optional<const char*> valor;
    const char* esperado;
  } casos[] = {
      {"05/03/2026", "05/03/2026"}, {"29/02/2024", "29/02/2024"}, {"31/02/2026", "01/01/1990"},
      {"2026-03-05", "01/01/1990"}, {"5/3/2026", "01/01/1990"},   {"05/03/26", "01/01/1990"},
      {"ontem", "01/01/1990"},      {"", "01/01/1990"},           {std::nullopt, "05/03/2026"},
  };
  // The same rules hold for the flow date and the cash-book date.
  for (const char* chave : {"Data", "Data caixa"}) {
    for (const auto& caso : casos) {
      SCOPED_TRACE(testing::Message() << chave << " = " << caso.valor.value_or("(falta)"));
      soAChave("Saldo", chave, caso.valor);
      const configINI config;
      const QString& lida =
          QString(chave) == "Data" ? config.SaldoDATAfluxo : config.SaldoDATAlivro;
      EXPECT_EQ(lida, caso.esperado);
    }
  }
}

TEST_F(ConfigIniTeste, NotaFiscalComImpressoraAvisaUmaVez) {
  // A printer name that still has text after quotes and blanks are stripped shows one critical OK
  // message. A blank name inside quotes, an empty name or a missing key shows none.
  const struct {
    std::optional<const char*> nome;
    bool avisa;
  } casos[] = {
      {"Epson LX-300", true}, {"\"  x  \"", true}, {"\"   \"", false}, {"", false},
      {std::nullopt, false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome.value_or("(falta)"));
    // Cleared for each case, because the message count is checked exactly.
    plataforma_->mensagens.clear();
    QFile::remove(ini());
    if (caso.nome) {
      escrever(QByteArray("[Nota Fiscal]\nNome=") + *caso.nome + "\n[Operação]\nAtacado=SIM\n");
    }
    const configINI config;
    ASSERT_EQ(plataforma_->mensagens.size(), caso.avisa ? 1 : 0);
    if (caso.avisa) {
      const auto& mensagem = plataforma_->mensagens.front();
      EXPECT_EQ(mensagem.texto,
                "O Zenfa não opera mais com impressora de formulário contínuo para a impressão "
                "de notas.");
      EXPECT_EQ(mensagem.icone, Icone::Critico);
      EXPECT_EQ(mensagem.botoes, Botoes::OK);
    }
    // Atacado is true exactly when the file was written, so the warning does not stop the rest of
    // the read.
    EXPECT_EQ(config.OPER_Atacado, caso.nome.has_value());
  }
}

TEST_F(ConfigIniTeste, LinhasDoBloqueto) {
  // Fifty characters, so the cut to 41 shows in the stored line.
  const QByteArray longa(50, 'x');
  escrever(
      "[Imprime Bloqueto]\n"
      "Linha0=Não receber após o vencimento\n"
      "Linha3=" +
      longa +
      "\n"
      "Linha5=\n");
  {
    // The inner block ends the config's life before the emptiness check below it.
    const configINI config;
    // Missing and empty lines both give "", and the long line keeps its first 41 characters.
    const QString esperados[] = {"Não receber após o vencimento", "", "", QString(41, 'x'), "", ""};
    // Always six entries, one per Linha0 to Linha5, each with Indice equal to its position.
    ASSERT_EQ(colLinhasBLOQUETOS.size(), 6);
    for (int n = 0; n < 6; ++n) {
      SCOPED_TRACE(n);
      EXPECT_EQ(colLinhasBLOQUETOS[n].Indice, n);
      EXPECT_EQ(colLinhasBLOQUETOS[n].texto, esperados[n]);
    }
  }
  EXPECT_TRUE(colLinhasBLOQUETOS.isEmpty());
}

TEST_F(ConfigIniTeste, CertificadoRelidoEApagado) {
  // The lowercase key still fills Certificado, so the key name is matched here regardless of case.
  escrever("[NFe]\ncertificado=CN=Loja\n[CFe]\nVencimentoCertificado=01/06/2026\n");
  configINI config;
  EXPECT_EQ(config.Certificado, "CN=Loja");

  escrever("[NFe]\ncertificado=CN=Outra\n[CFe]\nVencimentoCertificado=01/06/2027\n");
  // The constructor's value stays until the next explicit re-read.
  EXPECT_EQ(config.Certificado, "CN=Loja");
  config.Ler_Certificado();
  config.LER_VENCIMENTO_Certificado();
  EXPECT_EQ(config.Certificado, "CN=Outra");
  EXPECT_EQ(config.VENCIMENTO_Certificado, "01/06/2027");

  // Saving clears both fields and writes them to the file as empty values.
  config.SalvarCertificadoNFe();
  EXPECT_EQ(config.Certificado, "");
  EXPECT_EQ(config.VENCIMENTO_Certificado, "");
  EXPECT_EQ(valor("NFe", "certificado"), "");
  EXPECT_EQ(valor("CFe", "VencimentoCertificado"), "");
}

TEST_F(ConfigIniTeste, BuscaEGetStringComoOBufferDoWindows) {
  escrever("[Geral]\nNome=abcdef\n");
  configINI config;
  // The size counts a terminator, as with a C buffer: 4 gives the first 3 characters.
  EXPECT_EQ(config.Busca_Valor_do_INI("Geral", "Nome", "", 4, "Zenfa.ini"), "abc");
  EXPECT_EQ(config.Busca_Valor_do_INI("Geral", "Nome", "", 100, "Zenfa.ini"), "abcdef");
  EXPECT_EQ(config.Busca_Valor_do_INI("Geral", "Falta", "padrão", 100, "Zenfa.ini"), "padrão");

  QString buffer(10, '#');
  // Returns the copied length, 6, and writes a NUL after the text while leaving the rest of the
  // buffer untouched.
  EXPECT_EQ(config.GetString("Geral", "Nome", "", buffer, 10, "Zenfa.ini"), 6);
  EXPECT_EQ(buffer, QString("abcdef") + QChar(0) + "###");
}

// The folder is fixed when configINI is built: after the root moves, reads and writes still use
// the first file.
TEST_F(ConfigIniTeste, PastaFixadaNaCriacao) {
  escrever("[Geral]\nNumero=41\n");
  configINI config;
  const QString primeira = ini();
  ASSERT_TRUE(QDir().mkpath(caminho("outra/ini")));
  // After this, ini() resolves under the new root.
  plataforma_->raiz = caminho("outra");

  EXPECT_EQ(config.GetInt("Geral", "Numero", 0, "Zenfa.ini"), 41);
  // A nonzero result means the write succeeded. The stored value loses its CR and LF, so "a\r\nb"
  // is stored as "ab".
  EXPECT_NE(config.WriteString("Geral", "Texto", "a\r\nb", "Zenfa.ini"), 0);
  EXPECT_EQ(perfil::lerValor("Geral", "Texto", primeira), "ab");
  // Nothing is written in the new folder.
  EXPECT_FALSE(QFile::exists(ini()));
}

TEST_F(ConfigIniTeste, CadaSalvarGravaSeuGrupo) {
  using Chave = std::tuple<const char*, const char*, QString>;
  const struct {
    const char* operacao;
    std::function<void(configINI&)> acao;
    QList<Chave> gravadas;
  } casos[] = {
      {"SalvarBloqueto",
       [](configINI& c) {
         c.BLOQUETO_Ultimo_Usado = 123;
         c.BLOQUETO_Selecao = -4;
         c.SalvarBloqueto();
       },
       {{"Imprime Bloqueto", "Ultimo", "123"}, {"Imprime Bloqueto", "Selecao", "-4"}}},
      {"SalvarMensagemBloqueto",
       [](configINI& c) {
         // With no file the constructor already made six empty lines, so indexes 1 and 4 exist.
         colLinhasBLOQUETOS[1].texto = "Pagável em qualquer banco";
         colLinhasBLOQUETOS[4].texto = "a\r\nb";
         c.SalvarMensagemBloqueto();
       },
       {{"Imprime Bloqueto", "Linha0", ""},
        {"Imprime Bloqueto", "Linha1", "Pagável em qualquer banco"},
        {"Imprime Bloqueto", "Linha4", "ab"},
        {"Imprime Bloqueto", "Linha5", ""}}},
      {"SalvarOS",
       [](configINI& c) {
         c.OS_PrinterEtiquetaOS = "Zebra";
         c.OS_PrinterReciboOS = "Bematech";
         c.OS_ModeloEtiquetaOS = "Modelo 2";
         c.OS_ProblemaObrigatorio = true;
         c.OS_TimerConsulta = "30";
         c.OS_SituacaoEntrega = "2";
         c.SalvarOS();
       },
       {{"Ordem de Servico", "Etiqueta", "Zebra"},
        {"Ordem de Servico", "Recibo", "Bematech"},
        {"Ordem de Servico", "ModeloEtiqueta", "Modelo 2"},
        {"Ordem de Servico", "ProblemaObrigatorio", "SIM"},
        {"Ordem de Servico", "TimerConsulta", "30"},
        {"Ordem de Servico", "SituacaoEntrega", "2"}}},
      {"SalvarDiversos",
       [](configINI& c) {
         c.OPER_FonteContagem = 12;
         c.SalvarDiversos();
       },
       {{"Operação", "FonteContagem", "12"}}},
      {"SalvarDocs",
       [](configINI& c) {
         c.DOC_CartaDebito = "Carta.docx";
         c.SalvarDocs();
       },
       {{"Documentos", "CartaDebito", "Carta.docx"},
        {"Documentos", "DebitoCategorias", "DebitoCategorias.doc"}}},
      {"SalvarF4",
       [](configINI& c) {
         c.OPER_F4Largura = 10000;
         c.OPER_F4QualCodigo = -2;
         c.SalvarF4();
       },
       {{"Operação", "F4Largura", "10000"},
        {"Operação", "F4Altura", "6450"},
        {"Operação", "F4LegendaAltura", "870"},
        {"Operação", "F4QualCodigo", "-2"}}},
      {"SalvarF7",
       [](configINI& c) {
         c.OPER_F7Altura = 7000;
         c.SalvarF7();
       },
       {{"Operação", "F7Largura", "9480"}, {"Operação", "F7Altura", "7000"}}},
      {"SalvarSelecionarF8",
       [](configINI& c) {
         c.OPER_F8Selecionar = false;
         c.SalvarSelecionarF8();
       },
       {{"Operação", "F8Selecionar", "NAO"}}},
      {"SalvarFluxo",
       [](configINI& c) {
         c.SaldoVALORfluxo = Moeda::deDecimal(1234.5);
         c.SaldoDATAfluxo = "5/3/2026";
         c.SaldoVALORlivro = Moeda::deDecimal(-0.005);
         c.SaldoDATAlivro = "2026-12-31";
         c.SalvarFluxo();
       },
       {{"Saldo", "Valor", "1234,50"},
        {"Saldo", "Data", "05/03/2026"},
        {"Saldo", "Valor caixa", "-0,01"},
        {"Saldo", "Data caixa", "31/12/2026"}}},
      {"SalvarUltimoUsuario 12",
       [](configINI& c) { c.SalvarUltimoUsuario(12); },
       {{"Operação", "Usuario", "0000000012"}}},
      {"SalvarUltimoUsuario -1",
       [](configINI& c) { c.SalvarUltimoUsuario(-1); },
       {{"Operação", "Usuario", "-0000000001"}}},
      {"SalvarTodasCores",
       [](configINI& c) {
         c.OPER_MostrarTodasCores = true;
         c.SalvarTodasCores();
       },
       {{"Operação", "TodasCores", "SIM"}}},
      {"SalvarConsultaClientesSimples",
       [](configINI& c) {
         c.OPER_ClientesConsultaRapida = true;
         c.SalvarConsultaClientesSimples();
       },
       {{"Operação", "ClientesConsultaRapida", "SIM"}}},
      {"SalvarAgendamento",
       [](configINI& c) {
         c.OPER_Agendamento = 9;
         c.SalvarAgendamento();
       },
       {{"Operação", "Agendamento", "9"}}},
      {"SalvarConsultas",
       [](configINI& c) {
         c.Com_Ven_Indice = 66;
         c.Com_Ven_Bonificada = false;
         c.SalvarConsultas();
       },
       {{"Consultas", "Com_Ven_Indice", "66"},
        {"Consultas", "Com_Ven_Bonificada", "NAO"},
        {"Consultas", "Com_Ven_Consignada", "SIM"}}},
      {"SalvarCartDigital_UltimaNota",
       [](configINI& c) {
         c.CartDigital_UltNSU_1 = "000123";
         c.CartDigital_UltNSU_5 = "999";
         c.SalvarCartDigital_UltimaNota();
       },
       {{"CartDigital", "CartDigital_UltNSU_1", "000123"},
        {"CartDigital", "CartDigital_UltNSU_2", ""},
        {"CartDigital", "CartDigital_UltNSU_5", "999"}}},
      {"SalvarUltimoCliente",
       [](configINI& c) {
         c.OPER_UltimoCliente = "4321";
         c.SalvarUltimoCliente();
       },
       {{"Operação", "UltimoCliente", "4321"}}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.operacao);
    QFile::remove(ini());
    configINI config;
    caso.acao(config);
    // Each expected key is read back from the file itself.
    for (const auto& [secao, chave, esperado] : caso.gravadas) {
      EXPECT_EQ(valor(secao, chave), esperado) << secao << "/" << chave;
    }
  }
}

// Reading trims the value anyway; only the file shows the blanks are gone.
TEST_F(ConfigIniTeste, FundoGravadoSemBrancosNasPontas) {
  // The blanks are stripped before writing, and the section and key are the only content of the
  // new file.
  configINI config;
  config.FUNDO_Dll = "  fundo azul.dll  ";
  config.SalvarFUNDO();
  EXPECT_EQ(conteudo(), "[Fundo]\nVavad=fundo azul.dll\n");
}

TEST_F(ConfigIniTeste, GravarUmaChaveMantemAsOutras) {
  // Writing one key keeps the comment line, the blank line, the key order and the other sections
  // byte for byte; only the value in question changes.
  const QByteArray antes =
      "; estação do caixa 2\n"
      "[Operação]\n"
      "F4Largura=9000\n"
      "FonteContagem=8\n"
      "Atacado=SIM\n"
      "\n"
      "[Saldo]\n"
      "Valor=10,00\n";
  escrever(antes);
  configINI config;
  config.OPER_FonteContagem = 11;
  config.SalvarDiversos();
  QByteArray depois = antes;
  depois.replace("FonteContagem=8", "FonteContagem=11");
  EXPECT_EQ(conteudo(), depois);
}

// The file cannot be replaced: it and its folder are read-only.
TEST_F(ConfigIniTeste, IniSomenteLeituraNaoMudaENaoAvisa) {
  // Reading still works, the save calls fail without a message, and both WriteString versions
  // report 0.
  const QByteArray antes = "[Operação]\nF4Largura=9000\nFonteContagem=8\nUsuario=0000000003\n";
  escrever(antes);
  const QString pasta = plataforma_->pastaIni();
  constexpr auto leitura = QFile::ReadOwner | QFile::ReadUser | QFile::ExeOwner | QFile::ExeUser;
  ASSERT_TRUE(QFile::setPermissions(ini(), QFile::ReadOwner | QFile::ReadUser));
  // The folder loses write permission too, so no new file can replace the old one.
  ASSERT_TRUE(QFile::setPermissions(pasta, leitura));
  {
    SemPoderSobrePermissoes semPoder;
    // Root ignores file mode bits, so when the effective user is root the test needs semPoder to
    // take effect, or the read-only setup would not stop any write.
    ASSERT_TRUE(geteuid() != 0 || semPoder.ok());
    configINI config;
    EXPECT_EQ(config.OPER_F4Largura, 9000);
    config.OPER_FonteContagem = 11;
    config.SalvarDiversos();
    config.SalvarF4();
    config.SalvarUltimoUsuario(12);
    config.SalvarFluxo();
    EXPECT_EQ(config.WriteString("Operação", "FonteContagem", "11", "Zenfa.ini"), 0);
    EXPECT_EQ(ClassINI().WriteString("Operação", "FonteContagem", "11", "Zenfa.ini"), 0);
  }
  // Write permission comes back before the checks, so the folder can be listed and changed after
  // the test.
  ASSERT_TRUE(QFile::setPermissions(pasta, leitura | QFile::WriteOwner | QFile::WriteUser));
  EXPECT_EQ(conteudo(), antes);
  // Only Zenfa.ini remains, so the failed saves left no extra file in the folder.
  EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList{"Zenfa.ini"});
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
}

}  // namespace
