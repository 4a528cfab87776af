/*
 * Tests the biometric module: starting the reader, capturing a finger, identifying an employee or
 * a customer from stored prints, grading a capture and appending to the history text. The fixture
 * puts scripted readers into the module-wide Leitor and FabricaLeitor. It resets them, the
 * captured print and the employee mode around every test, and seeds print rows with SQL. Each
 * identification is judged three ways: which stored prints the scripted reader was asked to
 * compare, which SQL statements were sent, and the exact history text stamped by the scripted
 * clock.
 */
#include "core/access/mod_Biometria.h"
#include "tests/support/BaseZenfaDeTeste.h"
#include "tests/support/LeitorRoteirizado.h"

#include <algorithm>
#include <optional>

using namespace mod_Biometria;

namespace {

const QString CrLf = "\r\n";
const QString Recuo = "      ";
// The scripted clock reads 05/03/2026 14:07:09.
const QString Carimbo = "05/03/2026 14:07:09   ";

// History of a search that ended without anyone.
const QString NinguemEncontrado = CrLf + Carimbo + "Identificando digital... Falhou" + CrLf +
                                  Recuo + "Funcionário não encontrado";

// Renders an optional print as an SQL literal: the text in quotes as given, or NULL when absent,
// so a finger never enrolled is stored as NULL.
QString texto(const std::optional<QString>& valor) { return valor ? "'" + *valor + "'" : "NULL"; }

}  // namespace

class BiometriaTeste : public TesteComBaseZenfa {
 protected:
  // Starts from a clean module state, then turns employee mode on, so identification uses
  // TABELA_DIGITALFUN and TABELA_FUN unless a test switches it off.
  void SetUp() override {
    TesteComBaseZenfa::SetUp();
    esquecer();
    ModoFuncionario = true;
  }
  void TearDown() override {
    esquecer();
    TesteComBaseZenfa::TearDown();
  }
  static void esquecer() {
    Leitor.reset();
    FabricaLeitor = fabricaPadrao();
    DigitalCapturada.clear();
    ModoFuncionario = false;
  }

  // A reader the program has already prepared.
  LeitorRoteirizado& instalar(RoteiroLeitor roteiro = {}) {
    auto leitor = std::make_unique<LeitorRoteirizado>(std::move(roteiro));
    // The reference is taken before the move, because the unique_ptr is empty afterwards. Leitor
    // now owns the reader, so the reference stays valid only until Leitor is reset or replaced.
    LeitorRoteirizado& referencia = *leitor;
    Leitor = std::move(leitor);
    return referencia;
  }
  // The reader the program is going to make.
  void fabricar(RoteiroLeitor roteiro) {
    // The lambda holds its own copy of the script, so every reader the program makes from this
    // factory starts from the same script.
    FabricaLeitor = [roteiro] { return std::make_unique<LeitorRoteirizado>(roteiro); };
  }
  // Assumes Leitor holds a scripted reader, made by instalar or by a factory set with fabricar.
  LeitorRoteirizado& leitor() { return static_cast<LeitorRoteirizado&>(*Leitor); }

  void digital(int funcionario, const std::optional<QString>& impressao1,
               const std::optional<QString>& impressao2, int qualSenha = 0) {
    // Example: digital(3, "A3", std::nullopt, 7) inserts (3, 'A3', NULL, 7). The two-argument arg
    // fills %2 and %3 in one pass, so a percent sign inside a print is not read as a placeholder.
    executar(QString("INSERT INTO TABELA_DIGITALFUN (Funcionario, IMPRESSAO1, IMPRESSAO2, "
                     "QUALSENHA) VALUES (%1, %2, %3, %4)")
                 .arg(funcionario)
                 .arg(texto(impressao1), texto(impressao2))
                 .arg(qualSenha));
  }

  struct Identificacao {
    bool encontrado;
    std::int32_t codigo;
    std::int16_t qualSenha;
  };
  Identificacao identificar() {
    // -7 is never an expected result, so reading 0 after a failed search shows the function reset
    // its outputs rather than leaving them untouched.
    std::int32_t codigo = -7;
    std::int16_t qualSenha = -7;
    const bool encontrado = fIdentificarDigital(historico, codigo, qualSenha);
    return {encontrado, codigo, qualSenha};
  }
  // Returns the stored prints the reader was asked to compare, in call order, and checks that each
  // comparison used the current DigitalCapturada as the captured side.
  QStringList armazenadasVerificadas() {
    QStringList armazenadas;
    for (const auto& [armazenada, capturada] : leitor().verificacoes) {
      EXPECT_EQ(capturada, DigitalCapturada);
      armazenadas << armazenada;
    }
    return armazenadas;
  }

  QString historico;
};

// ---- preparing the reader ----

TEST_F(BiometriaTeste, LeitorProntoAbreEFechaODispositivo) {
  // The scripted reader reports version 5.12. A good start creates the object and opens device 255
  // only to close it again, leaving the device shut.
  fabricar({.versaoMaior = 5, .versaoMenor = 12});
  EXPECT_TRUE(fIniciarLeitor(historico, mod_Biometria::MostrarErros, mod_Biometria::Registrar));
  EXPECT_EQ(leitor().chamadas,
            QStringList({"criar", "abrirDispositivo 255", "fecharDispositivo 255"}));
  EXPECT_FALSE(leitor().dispositivoAberto);
  EXPECT_EQ(historico, CrLf + Carimbo + "PROGRAMA INICIALIZADO COM SUCESSO" + CrLf + Recuo +
                           "Versão NBioBSP: 5.12");
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());

  historico.clear();
  // With both flags off a good start still returns true.
  fabricar({});
  EXPECT_TRUE(
      fIniciarLeitor(historico, mod_Biometria::SemMostrarErros, mod_Biometria::SemRegistrar));
  EXPECT_TRUE(historico.isEmpty()) << "the login traces nothing";
}

// Four ways the start can fail, each run first silently and then with both flags on. The expected
// texts fix the format of the message box and of the history error line.
TEST_F(BiometriaTeste, LeitorQueNaoResponde) {
  const struct {
    const char* caso;
    std::optional<RoteiroLeitor> roteiro;  // none: the program's own factory
    QString mensagem;
    QString linhaErro;
  } casos[] = {
      {"no component on this platform", std::nullopt,
       "Ocorreu o erro 429 - ActiveX component can't create object!",
       "ActiveX component can't create object (Erro 429)"},
      {"component that cannot be created",
       RoteiroLeitor{.criavel = false, .codigoErro = 13, .descricaoErro = "Sem licença"},
       "Ocorreu o erro 13 - Sem licença!", "Sem licença (Erro 13)"},
      {"the main object's error comes first",
       RoteiroLeitor{.codigoErro = 1,
                     .descricaoErro = "Falha geral",
                     .codigoErroDispositivo = 261,
                     .descricaoErroDispositivo = "Sem dispositivo"},
       "Ocorreu o erro 1 - Falha geral!", "Falha geral (Erro 1)"},
      {"device that does not open",
       RoteiroLeitor{.codigoErroDispositivo = 261, .descricaoErroDispositivo = "Sem dispositivo"},
       "Ocorreu o erro 261 - Sem dispositivo!", "Sem dispositivo (Erro 261)"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    // One boolean is passed both for showing errors and for registering, so false must leave the
    // message list and the history empty.
    for (const bool comFlags : {false, true}) {
      plataforma_->mensagens.clear();
      historico.clear();
      if (caso.roteiro)
        fabricar(*caso.roteiro);
      else
        FabricaLeitor = fabricaPadrao();

      EXPECT_FALSE(fIniciarLeitor(historico, comFlags, comFlags));
      // When a reader was made, it must end with its device closed even though the start failed;
      // with no reader there is nothing to check.
      if (Leitor) {
        EXPECT_EQ(leitor().chamadas.last(), "fecharDispositivo 255");
      }
      if (!comFlags) {
        EXPECT_TRUE(plataforma_->mensagens.isEmpty());
        EXPECT_TRUE(historico.isEmpty());
        continue;
      }
      // With flags on there must be exactly one exclamation box, "Ocorreu o erro N -
      // description!", and a history line "description (Erro N)". When the object and the device
      // both carry errors, the object's error is the one reported.
      ASSERT_EQ(plataforma_->mensagens.size(), 1);
      EXPECT_EQ(plataforma_->mensagens[0].texto, caso.mensagem);
      EXPECT_EQ(plataforma_->mensagens[0].icone, plataforma::Icone::Exclamacao);
      EXPECT_EQ(historico,
                CrLf + Carimbo + "FALHA NA INICIALIZAÇÃO" + CrLf + Recuo + caso.linhaErro);
    }
  }
}

// ---- reading a finger ----

TEST_F(BiometriaTeste, CapturaComAsDefinicoesDoLeitor) {
  LeitorRoteirizado& leitor = instalar({.qualidade = 85, .evento = 0, .capturada = "DIGITAL-A"});
  QList<int> eventos;
  // Records both callbacks in order: the capture handler receives quality 85 first, then the
  // register handler receives event 0.
  leitor.aoCapturar = [&](int qualidade) { eventos << qualidade; };
  leitor.aoRegistrar = [&](int evento) { eventos << evento; };

  // 0x5A17 is 23063 and is passed on as the image window. The 7 becomes a timeout of 7000, so the
  // second argument is in seconds. The device is opened only for the capture and closed after it.
  pCapturarDigital(0x5A17, 7);
  EXPECT_EQ(leitor.chamadas,
            QStringList({"definirEstiloJanela 1", "definirCores 000000 FFFFFF",
                         "definirTempoLimite 7000", "definirJanelaImagem 23063",
                         "abrirDispositivo 255", "capturar 0", "fecharDispositivo 255"}));
  EXPECT_FALSE(leitor.dispositivoAberto);
  EXPECT_EQ(eventos, QList<int>({85, 0}));
  EXPECT_EQ(DigitalCapturada, "DIGITAL-A");
}

TEST_F(BiometriaTeste, CapturaSemLeituraNaoGuardaADigitalAnterior) {
  DigitalCapturada = "DIGITAL-ANTERIOR";
  // A capture that ends with event 516 reads nothing, and the earlier print must not survive it.
  // With no reader at all, the capture also clears it.
  instalar({.evento = 516});
  pCapturarDigital(1, 5);
  EXPECT_TRUE(DigitalCapturada.isEmpty());

  DigitalCapturada = "DIGITAL-ANTERIOR";
  Leitor.reset();
  pCapturarDigital(1, 5);
  EXPECT_TRUE(DigitalCapturada.isEmpty()) << "no reader reads nothing";
}

// ---- identifying ----

TEST_F(BiometriaTeste, IdentificaPelaPrimeiraOuSegundaImpressao) {
  digital(3, "A3", std::nullopt, 7);  // the second finger never enrolled
  digital(4, "A4", "B4", 9);
  DigitalCapturada = "CAPTURA";
  // Each case lets one print match. verificadas shows the search order: a row's first print, then
  // its second, row by row, and employee 3's NULL second print is never sent to the reader.
  const struct {
    QString confere;
    std::int32_t codigo;
    std::int16_t qualSenha;
    QStringList verificadas;
  } casos[] = {
      {"A3", 3, 7, {"A3"}},
      {"A4", 4, 9, {"A3", "A4"}},
      {"B4", 4, 9, {"A3", "A4", "B4"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.confere.toStdString());
    historico.clear();
    enviados.clear();
    instalar({.correspondentes = {caso.confere}});

    const Identificacao achado = identificar();
    EXPECT_TRUE(achado.encontrado);
    EXPECT_EQ(achado.codigo, caso.codigo);
    EXPECT_EQ(achado.qualSenha, caso.qualSenha);
    EXPECT_EQ(armazenadasVerificadas(), caso.verificadas);
    // One query loads every print row, and a second confirms that the matched code still exists in
    // TABELA_FUN before it counts as found.
    EXPECT_EQ(enviados, QStringList({"SELECT * FROM TABELA_DIGITALFUN",
                                     "SELECT CODIGO FROM TABELA_FUN WHERE CODIGO = " +
                                         QString::number(caso.codigo)}));
    EXPECT_EQ(historico, CrLf + Carimbo + "Identificando digital... Ok" + CrLf + Recuo +
                             "Funcionário encontrado");
  }
}

TEST_F(BiometriaTeste, PrimeiraLinhaQueConfereNaOrdemDaTabela) {
  digital(5, "P5", std::nullopt, 1);
  digital(2, "P2", std::nullopt, 2);
  // Both rows match, but employee 5 was inserted first and wins, so the result follows the rows'
  // order, not their codes.
  instalar({.correspondentes = {"P2", "P5"}});
  DigitalCapturada = "CAPTURA";
  const Identificacao achado = identificar();
  EXPECT_TRUE(achado.encontrado);
  EXPECT_EQ(achado.codigo, 5);
  EXPECT_EQ(achado.qualSenha, 1);
  EXPECT_EQ(armazenadasVerificadas(), QStringList({"P5"})) << "the search stops at the match";
}

TEST_F(BiometriaTeste, NinguemEncontrado) {
  // Three ways to find nobody, all ending with code 0 and the same history. The cases are: no
  // rows; a matching row whose employee 9 has no TABELA_FUN row; and a capture of only blanks,
  // which sends no query at all.
  const struct {
    const char* caso;
    QString capturada;
    bool comLinha;
    QStringList enviados;
  } casos[] = {
      {"empty table", "CAPTURA", false, {"SELECT * FROM TABELA_DIGITALFUN"}},
      {"employee deleted since",
       "CAPTURA",
       true,
       {"SELECT * FROM TABELA_DIGITALFUN", "SELECT CODIGO FROM TABELA_FUN WHERE CODIGO = 9"}},
      {"blank capture", " \t ", true, {}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    executar("DELETE FROM TABELA_DIGITALFUN");
    if (caso.comLinha) digital(9, "A9", "B9");
    historico.clear();
    enviados.clear();
    instalar({.correspondentes = {"A9"}});
    DigitalCapturada = caso.capturada;

    const Identificacao achado = identificar();
    EXPECT_FALSE(achado.encontrado);
    EXPECT_EQ(achado.codigo, 0);
    EXPECT_EQ(enviados, caso.enviados);
    EXPECT_EQ(historico, NinguemEncontrado);
  }
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
}

TEST_F(BiometriaTeste, ErroDaVerificacao) {
  digital(1, "A1", "B1");
  // The reader matches A1 but reports error 1283 on verification, so the history shows the
  // reader's description and number instead of the not-found line.
  LeitorRoteirizado& leitor = instalar({.correspondentes = {"A1"},
                                        .codigoErroVerificacao = 1283,
                                        .descricaoErroVerificacao = "Digital inválida"});
  DigitalCapturada = "CAPTURA";
  const Identificacao achado = identificar();
  EXPECT_FALSE(achado.encontrado);
  EXPECT_EQ(achado.codigo, 0);
  EXPECT_EQ(historico, CrLf + Carimbo + "Identificando digital... Falhou" + CrLf + Recuo +
                           "Digital inválida (Erro 1283)");

  // The reader keeps that error, but a search that verified nothing did not make it.
  historico.clear();
  DigitalCapturada.clear();
  // With an empty capture no comparison runs, so the stale 1283 still held by the reader must not
  // reach the history.
  EXPECT_EQ(leitor.codigoErroVerificacao(), 1283);
  EXPECT_FALSE(identificar().encontrado);
  EXPECT_EQ(historico, NinguemEncontrado);
}

TEST_F(BiometriaTeste, FalhaDoBancoMostradaPelaCamada) {
  // Dropping the table makes the first query fail inside the database layer, which shows its own
  // critical box; identification then reports not found as usual.
  executar("DROP TABLE TABELA_DIGITALFUN");
  instalar();
  DigitalCapturada = "CAPTURA";
  EXPECT_FALSE(identificar().encontrado);
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_EQ(plataforma_->mensagens[0].icone, plataforma::Icone::Critico);
  EXPECT_TRUE(plataforma_->mensagens[0].texto.contains("Camada_BaseDados.CONSULTA_Carregar"));
  EXPECT_EQ(historico, NinguemEncontrado);
}

TEST_F(BiometriaTeste, ModoCliente) {
  ModoFuncionario = false;
  executar(
      "CREATE TABLE TABELA_DIGITALCLI (Cliente LONG, IMPRESSAO1 MEMO, IMPRESSAO2 MEMO, "
      "Autorizado YESNO)");
  executar("INSERT INTO TABELA_DIGITALCLI VALUES (77, 'C77', NULL, False)");
  executar("INSERT INTO TABELA_DIGITALCLI VALUES (7, 'C7', NULL, True)");
  // Both rows match. Customer 77 comes first and has no TABELA_CLI row, so the search fails there
  // instead of going on to customer 7.
  instalar({.correspondentes = {"C7", "C77"}});
  DigitalCapturada = "CAPTURA";

  const Identificacao achado = identificar();
  EXPECT_FALSE(achado.encontrado) << "customer 77 is not registered";
  EXPECT_EQ(enviados.last(), "SELECT CODIGO FROM TABELA_CLI WHERE CODIGO = 77");
  EXPECT_EQ(historico, CrLf + Carimbo + "Identificando digital... Falhou" + CrLf + Recuo +
                           "Cliente não encontrado");

  executar("DELETE FROM TABELA_DIGITALCLI WHERE Cliente = 77");
  historico.clear();
  const Identificacao cliente = identificar();
  EXPECT_TRUE(cliente.encontrado);
  EXPECT_EQ(cliente.codigo, 7);
  EXPECT_EQ(cliente.qualSenha, -1) << "yes/no reads as VB's integer";
  EXPECT_EQ(historico,
            CrLf + Carimbo + "Identificando digital... Ok" + CrLf + Recuo + "Cliente encontrado");
}

// ---- the end of a capture ----

TEST_F(BiometriaTeste, QualidadeDaLeitura) {
  const QString capturada = CrLf + Carimbo + "Digital capturada com sucesso" + CrLf + Recuo;
  // From the cases: 90 to 100 is great, 70 to 89 middling, and 1 to 69 bad with a request to read
  // again; quality 0 writes nothing. boa needs event 0 and a quality of at least 70. Only events
  // 515 and 516 here set mensagemDada.
  const struct {
    int qualidade;
    int evento;
    bool boa;
    bool mensagemDada;
    QString historico;
  } casos[] = {
      {100, 0, true, false, capturada + "Ótima qualidade: 100%"},
      {90, 0, true, false, capturada + "Ótima qualidade: 90%"},
      {89, 0, true, false, capturada + "Qualidade mediana: 89%"},
      {70, 0, true, false, capturada + "Qualidade mediana: 70%"},
      {69, 0, false, false,
       capturada + "Péssima qualidade: 69%" + CrLf + Recuo + "Informe a digital novamente"},
      {1, 0, false, false,
       capturada + "Péssima qualidade: 1%" + CrLf + Recuo + "Informe a digital novamente"},
      {0, 0, false, false, ""},
      {95, 1, false, false, capturada + "Ótima qualidade: 95%"},
      {80, 515, false, true, capturada + "Qualidade mediana: 80%"},
      {0, 516, false, true, ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(testing::Message() << caso.qualidade << " / " << caso.evento);
    historico.clear();
    const AvaliacaoLeitura avaliacao = fAvaliarLeitura(historico, caso.qualidade, caso.evento);
    EXPECT_EQ(avaliacao.boa, caso.boa);
    EXPECT_EQ(avaliacao.mensagemDada, caso.mensagemDada);
    EXPECT_EQ(historico, caso.historico);
  }
}

// ---- the history ----

TEST_F(BiometriaTeste, PecaDoHistorico) {
  plataforma_->relogio = QDateTime(QDate(2026, 1, 2), QTime(4, 5, 6));
  // The call writes, in this order: antes line breaks, the stamp and three blanks when asked,
  // recuos indents, the text, and finally depois line breaks.
  const struct {
    int antes, depois, recuos;
    bool comDataHora;
    QString esperado;
  } casos[] = {
      {0, 0, 0, false, "Texto"},
      {1, 0, 0, true, CrLf + "02/01/2026 04:05:06   Texto"},
      {2, 1, 2, false, CrLf + CrLf + Recuo + Recuo + "Texto" + CrLf},
      {0, 2, 1, true, "02/01/2026 04:05:06   " + Recuo + "Texto" + CrLf + CrLf},
  };
  for (const auto& caso : casos) {
    historico = "antes";
    pRegistrarHistorico(historico, caso.antes, caso.depois, caso.recuos, caso.comDataHora, "Texto");
    EXPECT_EQ(historico, "antes" + caso.esperado);
  }
}

TEST_F(BiometriaTeste, HistoricoLongoGuardaSoOFim) {
  // The trim is checked before appending. A history of 19999 characters takes the new piece as is.
  // One of 20000 is replaced by "CONTINUAÇÃO ...", two line breaks and its last 1000 characters,
  // and then gets the piece.
  const QString fim = QString(1000, 'y');
  historico = QString(18999, 'x') + fim;
  pRegistrarHistorico(historico, 0, 0, 0, false, "!");
  EXPECT_EQ(historico, QString(18999, 'x') + fim + "!") << "19999 characters: kept";

  historico = QString(19000, 'x') + fim;
  pRegistrarHistorico(historico, 1, 0, 0, false, "!");
  EXPECT_EQ(historico, "CONTINUAÇÃO ..." + CrLf + CrLf + fim + CrLf + "!");

  qsizetype maior = 0;
  // 2000 appends force many trims. The largest size seen is at least the 20000 limit and at most
  // 19999 plus one entry, so the history never exceeds the limit by a whole entry.
  for (int i = 0; i < 2000; ++i) {
    pRegistrarHistorico(historico, 1, 0, 1, true, "Identificando digital...");
    maior = std::max(maior, historico.size());
  }
  const qsizetype entrada = (CrLf + Carimbo + Recuo + "Identificando digital...").size();
  EXPECT_GE(maior, 20000);
  EXPECT_LE(maior, 20000 + entrada - 1);
}
