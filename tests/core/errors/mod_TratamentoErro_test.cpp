/*
 * Tests the error routines against the LogTeste fixture: sub_Grava_Log writes an entry to
 * LOGs/Log_Err.txt under the program folder, and Sub_MsgErr_GravaLog shows a critical box and then
 * logs the same report. The scripted platform records boxes in plataforma_->mensagens and supplies
 * the clock, so expected entries are exact strings. Global state carries between calls:
 * DataHoraLog holds a stamp that can be reused, LogVerificado says whether this run already
 * checked the log's size, and definirDetalhesBanco installs a hook whose text is appended to
 * reports.
 */
#include "tests/core/errors/LogTeste.h"

#include <QDir>
#include <QFile>

using namespace mod_TratamentoErro;
using plataforma::Icone;

// Each entry is framed by line ends before and after; with a stamp, an empty DataHoraLog or a
// request for a new one takes the clock's time, otherwise the held stamp is reused.
TEST_F(LogTeste, FormaDaEntrada) {
  struct Caso {
    const char* nome;
    bool comDataHora, novaDataHora;
    QString dataHoraAntes;
    QString entrada;
  } casos[] = {
      {"carimbo do relógio", true, false, "", linhas({"", "2026/03/05 14:07:09 texto", ""})},
      {"carimbo já tomado", true, false, "2026/03/05 14:07:01",
       linhas({"", "2026/03/05 14:07:01 texto", ""})},
      {"carimbo novo pedido", true, true, "2026/03/05 14:07:01",
       linhas({"", "2026/03/05 14:07:09 texto", ""})},
      {"sem carimbo", false, false, "", linhas({"", "texto", ""})},
  };
  // The log is removed first so each case compares only its own entry.
  for (const Caso& caso : casos) {
    QFile::remove(log());
    DataHoraLog = caso.dataHoraAntes;
    sub_Grava_Log("Err", "texto", caso.comDataHora, caso.novaDataHora);
    EXPECT_EQ(lerLog(), caso.entrada) << caso.nome;
  }
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
}

TEST_F(LogTeste, RelatoMostraERegistraComRotulo) {
  QString mensagem = "Ocorreu o erro 53 - File not found";
  Sub_MsgErr_GravaLog(mensagem, "frm_Con_SemRegistros.Consulta");

  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  const plataforma::Mensagem& caixa = plataforma_->mensagens[0];
  EXPECT_EQ(caixa.texto, "Ocorreu o erro 53 - File not found!\n(frm_Con_SemRegistros.Consulta)");
  EXPECT_EQ(caixa.icone, Icone::Critico);
  // The log joins text and label on one line, the label prefixed as shown, while the box splits
  // them with a newline.
  EXPECT_EQ(lerLog(), linhas({"",
                              "2026/03/05 14:07:09 Ocorreu o erro 53 - File not found! "
                              "(Vavad:frm_Con_SemRegistros.Consulta)",
                              ""}));
  // The report leaves no stamp behind, so the next report reads the clock again.
  EXPECT_TRUE(DataHoraLog.isEmpty());

  // A second report appends.
  plataforma_->relogio = plataforma_->relogio.addSecs(60);
  QString outra = "Ocorreu o erro 5 - Invalid procedure call or argument";
  Sub_MsgErr_GravaLog(outra, "Principal.Registra_Componentes_Externos");
  EXPECT_TRUE(lerLog().endsWith(linhas(
      {"", "2026/03/05 14:08:09 " + outra + "! (Vavad:Principal.Registra_Componentes_Externos)",
       ""})));
}

// Both the box text and the log line are checked; every pwd value goes, in any letter case,
// together with the semicolon before it.
TEST_F(LogTeste, SenhasNuncaAparecem) {
  QString mensagem = "Falha ao abrir MS Access;pwd=vintebox;DATABASE=Zenfa.mdb e ;PWD=outra";
  Sub_MsgErr_GravaLog(mensagem, "Camada_BaseDados.BASE_Definir");
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  for (const QString& visto : {plataforma_->mensagens[0].texto, lerLog()}) {
    EXPECT_FALSE(visto.contains("vintebox"));
    EXPECT_FALSE(visto.contains("outra"));
    EXPECT_TRUE(visto.contains("Falha ao abrir MS Access;DATABASE=Zenfa.mdb e !"));
  }
  EXPECT_EQ(fSemSenhas("sem senha"), "sem senha");
}

// The value runs to the next ';' or to the end of the text, so a newline does not stop it: in the
// 'linha' case all after 'linha' goes. Quotes and spaces get no special treatment; a key with no
// '=' and 'password=' stay as they are.
TEST(SemSenhas, ValorVaiAteOProximoPontoEVirgulaOuAoFim) {
  struct Caso {
    const char* texto;
    const char* limpo;
  } casos[] = {
      {"MS Access;pwd=vintebox;DATABASE=Z", "MS Access;DATABASE=Z"},
      {"abrir;pwd=minha senha secreta;DATABASE=Z", "abrir;DATABASE=Z"},
      {"x;pwd=a'b;y", "x;y"},
      {"x;PWD=\"entre aspas\";y", "x;y"},
      {"x;Pwd= começa em branco;y", "x;y"},
      {"x;pwd=a'b", "x"},
      {"falhou;PWD=com espaço até o fim", "falhou"},
      {"a;pwd=um;b;pWd=dois dois", "a;b"},
      {"vazia;pwd=;resto", "vazia;resto"},
      {"linha;pwd=a b\nseguinte", "linha"},
      {"sem igual;pwd;resto", "sem igual;pwd;resto"},
      {"password=x;y", "password=x;y"},
  };
  for (const Caso& caso : casos) EXPECT_EQ(fSemSenhas(caso.texto), caso.limpo) << caso.texto;
}

// The hook's details are added to the caller's message, which keeps the password, while the box
// and the log get the cleaned text with the details after it.
TEST_F(LogTeste, SenhaComBrancosNaoVazaParaCaixaNemLog) {
  definirDetalhesBanco([] { return QString("\n(3146-ODBC--falha na chamada.)"); });
  struct Caso {
    const char* mensagem;
    const char* limpa;
  } casos[] = {
      {"Falha em MS Access;pwd=minha senha 'secreta';DATABASE=Zenfa.mdb",
       "Falha em MS Access;DATABASE=Zenfa.mdb\n(3146-ODBC--falha na chamada.)"},
      {"Falha em MS Access;PWD=minha senha secreta",
       "Falha em MS Access\n(3146-ODBC--falha na chamada.)"},
  };
  for (const Caso& caso : casos) {
    QFile::remove(log());
    plataforma_->mensagens.clear();
    QString mensagem = caso.mensagem;
    Sub_MsgErr_GravaLog(mensagem, "Camada_BaseDados.BASE_Definir");
    EXPECT_EQ(mensagem, QString(caso.mensagem) + "\n(3146-ODBC--falha na chamada.)")
        << "the caller's message keeps what it was given";
    ASSERT_EQ(plataforma_->mensagens.size(), 1) << caso.mensagem;
    EXPECT_EQ(plataforma_->mensagens[0].texto,
              QString(caso.limpa) + "!\n(Camada_BaseDados.BASE_Definir)");
    EXPECT_EQ(lerLog(), linhas({"",
                                "2026/03/05 14:07:09 " + QString(caso.limpa) +
                                    "! (Vavad:Camada_BaseDados.BASE_Definir)",
                                ""}));
  }
}

TEST_F(LogTeste, DetalhesDoBancoVaoParaCaixaELogEVoltamNaMensagem) {
  definirDetalhesBanco([] { return QString("\n(3146-ODBC--call failed.)"); });
  QString mensagem = "Ocorreu o erro 3146 - ODBC--call failed.";
  Sub_MsgErr_GravaLog(mensagem, "Camada_BaseDados.COMANDO_Executar");
  EXPECT_EQ(mensagem, "Ocorreu o erro 3146 - ODBC--call failed.\n(3146-ODBC--call failed.)");
  EXPECT_EQ(plataforma_->mensagens[0].texto, mensagem + "!\n(Camada_BaseDados.COMANDO_Executar)");
  EXPECT_TRUE(lerLog().contains(mensagem + "! (Vavad:Camada_BaseDados.COMANDO_Executar)"));
}

// The limit is what rounds to 75.00 MB: 74.99 MiB is 78632714 bytes and is kept, while 74.995 MiB
// plus one byte truncates to 78637958 and is deleted. The size ends below the starting size only
// when the log was deleted before the new entry.
TEST_F(LogTeste, LogGrandeApagadoSoNoPrimeiroRelatoDaExecucao) {
  struct Caso {
    qint64 bytes;
    bool apagado;
  } casos[] = {
      {qint64(74.99 * 1048576), false},
      {qint64(74.995 * 1048576) + 1, true},  // rounds to 75.00
      {qint64(80) * 1048576, true},
  };
  for (const Caso& caso : casos) {
    LogVerificado = false;
    criarLogDe(caso.bytes);
    sub_Grava_Log("Err", "entrada", ComDataHora, MesmaDataHora);
    EXPECT_EQ(QFileInfo(log()).size() < caso.bytes, caso.apagado) << caso.bytes;
    EXPECT_TRUE(LogVerificado);
  }
  // Once checked, a later report of the run appends whatever the size.
  criarLogDe(qint64(90) * 1048576);
  sub_Grava_Log("Err", "entrada", ComDataHora, MesmaDataHora);
  EXPECT_GT(QFileInfo(log()).size(), qint64(90) * 1048576);
}

TEST_F(LogTeste, LogApagadoGuardaSoAEntradaNova) {
  // 75 MiB, 78643200 bytes, is over the limit; afterwards the log holds only the new entry and the
  // other file in LOGs survives.
  criarLogDe(qint64(75) * 1048576);
  QFile(caminho("LOGs/outro.txt")).open(QIODevice::WriteOnly);
  QString mensagem = "Ocorreu o erro 70 - Permission denied";
  Sub_MsgErr_GravaLog(mensagem, "mod_Teste.Rotina");
  EXPECT_EQ(lerLog(),
            linhas({"", "2026/03/05 14:07:09 " + mensagem + "! (Vavad:mod_Teste.Rotina)", ""}));
  EXPECT_TRUE(QFile::exists(caminho("LOGs/outro.txt"))) << "only the log is ever deleted";
}

// The first box is the report itself; a failure to write the log adds a second critical box with
// the routine's own label instead of throwing.
TEST_F(LogTeste, FalhaAoRegistrarMostraCaixaPropriaENaoLanca) {
  struct Caso {
    const char* nome;
    std::function<void()> preparar;
    QString texto;
  } casos[] = {
      {"pasta de logs impossível",
       [&] { CaminhoAplicativo = plataforma::comBarraFinal(caminho("nao_ha/programa")); },
       "Ocorreu o erro 76 - Path not found! (mod_TratamentoErro.sub_Grava_Log)"},
      {"log que não abre", [&] { QDir().mkpath(log()); },
       "Ocorreu o erro 75 - Path/File access error! (mod_TratamentoErro.sub_Grava_Log)"},
  };
  for (const Caso& caso : casos) {
    CaminhoAplicativo = plataforma::comBarraFinal(caminho(""));
    QDir(caminho("LOGs")).removeRecursively();
    plataforma_->mensagens.clear();
    caso.preparar();
    QString mensagem = "Ocorreu o erro 5 - Invalid procedure call or argument";
    EXPECT_NO_THROW(Sub_MsgErr_GravaLog(mensagem, "mod_Teste.Rotina")) << caso.nome;
    ASSERT_EQ(plataforma_->mensagens.size(), 2) << caso.nome;
    EXPECT_EQ(plataforma_->mensagens[1].texto, caso.texto) << caso.nome;
    EXPECT_EQ(plataforma_->mensagens[1].icone, Icone::Critico);
  }
}

// An empty program folder is replaced by the current directory with a trailing separator, and the
// log is written there.
TEST_F(LogTeste, SemPastaDoProgramaUsaAPastaAtual) {
  CaminhoAplicativo.clear();
  sub_Grava_Log("Err", "antes do início", ComDataHora, MesmaDataHora);
  EXPECT_TRUE(lerLog().contains("antes do início"));
  EXPECT_EQ(CaminhoAplicativo, plataforma::comBarraFinal(QDir::currentPath()));
}
