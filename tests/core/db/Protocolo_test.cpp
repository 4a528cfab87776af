/*
 * Tests how Camada_BaseDados handles errors and opens bases, using a scripted platform that
 * records every message box and returns queued answers. Erro_Tratar is checked as a decision table
 * (return code, box count, icon) and for the exact text it builds. BASE_Definir is checked for
 * converting old passwords, keeping a local temp copy guarded by a lock file, failing to open, and
 * converting version 6 files. Each test creates files under caminho(), runs the layer, then
 * inspects plataforma_->mensagens; an ending path shows up as a thrown ProgramaEncerrado. The
 * tests share the engine from DBEngine(), the global BaseZenfa and CaminhoAplicativo, and any VFS
 * they install must be reset before asserting.
 */
#include "core/db/BasesDoPrograma.h"
#include "core/db/Camada_BaseDados.h"
#include "core/db/jet/MotorJet.h"
#include "core/platform/EstadoPrograma.h"
#include "tests/support/PlataformaRoteirizada.h"
#include "tests/support/VfsComFalha.h"

#include <QDir>
#include <QFile>

using plataforma::Botoes;
using plataforma::Icone;
using plataforma::Resposta;

// Adds nothing to TesteComPlataforma; the tests rely on its plataforma_ for recorded boxes, queued
// answers and the profile folder.
class ProtocoloTeste : public TesteComPlataforma {};

TEST_F(ProtocoloTeste, TabelaDeDecisaoDoErroTratar) {
  // Each row gives Erro_Tratar's inputs (database type, error number, whether to show,
  // duplicate-link flag) and expects a return code, a box count and, when a box appears, its icon.
  struct Caso {
    const char* nome;
    long tipo, numero;
    bool mostrar, linkDuplicado;
    // Only rows that expect a question carry an answer; it is queued as the reply to the box the
    // layer raises.
    std::optional<Resposta> resposta;
    short retorno;
    int mensagens;
    Icone icone;
  } casos[] = {
      {"bloqueio, repetir", 0, 3218, true, false, Resposta::Repetir, 4, 1, Icone::Exclamacao},
      {"bloqueio, cancelar", 1, 3260, true, false, Resposta::Cancelar, 2, 1, Icone::Exclamacao},
      {"duplicado com vínculo", 0, 3022, true, true, {}, 4, 0, Icone::Nenhum},
      {"2601 no Access", 0, 2601, true, true, {}, 2, 1, Icone::Critico},
      {"2601 no servidor", 1, 2601, true, true, {}, 4, 0, Icone::Nenhum},
      {"1205 no servidor", 1, 1205, true, false, {}, 4, 0, Icone::Nenhum},
      {"1205 no Access", 0, 1205, true, false, {}, 2, 1, Icone::Critico},
      {"outro sem mostrar", 0, 5, false, false, {}, 2, 0, Icone::Nenhum},
      {"3151 no Access", 0, 3151, true, false, {}, 2, 1, Icone::Critico},
  };
  for (const Caso& caso : casos) {
    // Boxes are cleared on each pass so the count covers only this row.
    plataforma_->mensagens.clear();
    if (caso.resposta) plataforma_->respostas = {*caso.resposta};
    // A fresh layer per row keeps one row's error number and type from leaking into the next.
    Camada_BaseDados camada;
    camada.TipoBancoDados = caso.tipo;
    camada.ErroNumero = caso.numero;
    camada.ErroDescricao = "descrição";
    // The same number can be decided differently by type: 2601 with type 0 returns 2 after one
    // critical box, while with type 1 it returns 4 and shows nothing. 1205 behaves the same way,
    // and 3022 with the duplicate-link flag returns 4 silently.
    EXPECT_EQ(camada.Erro_Tratar(caso.mostrar, "Modulo.Rotina", {}, tratar_erro::ForaDaAtualizacao,
                                 caso.linkDuplicado, tratar_erro::MsgMovimentacao, {}),
              caso.retorno)
        << caso.nome;
    // ASSERT stops the row here so mensagens[0] is never read from an empty list.
    ASSERT_EQ(plataforma_->mensagens.size(), caso.mensagens) << caso.nome;
    if (caso.mensagens) {
      EXPECT_EQ(plataforma_->mensagens[0].icone, caso.icone) << caso.nome;
    }
  }
}

// Shows how Erro_Tratar assembles its description and that an ending error throws after warning
// the user.
TEST_F(ProtocoloTeste, TextoDoErroTratar) {
  Camada_BaseDados camada;
  camada.ErroNumero = 5;
  camada.ErroDescricao = "falhou";
  // The expected text gives the order: number, "ATUALIZAÇÃO" because of NaAtualizacao, the default
  // type shown as Access, the engine text, a blank line, the detail, the movement notice, then the
  // routine in parentheses. The trailing " SQL = x" argument does not appear in the description.
  camada.Erro_Tratar(tratar_erro::MostrarErro, "Modulo.Rotina", "detalhe",
                     tratar_erro::NaAtualizacao, tratar_erro::SemLinkDuplicado,
                     tratar_erro::MsgMovimentacao, " SQL = x");
  EXPECT_EQ(camada.ErroDescricao.toStdString(),
            "Ocorreu o erro 5 na ATUALIZAÇÃO da base de dados (Access). falhou\n\ndetalhe\n\n"
            "A movimentação não foi efetuada. Você deve refazer a operação.\n(Modulo.Rotina)");

  // On the server type, 10054 replaces the movement notice with a connection sentence and ends the
  // program instead of returning.
  camada.TipoBancoDados = camada::BaseSqlServer;
  camada.ErroNumero = 10054;
  camada.ErroDescricao = "perdida;PWD=segredo";
  EXPECT_THROW(camada.Erro_Tratar(tratar_erro::MostrarErro, "Modulo.Rotina", {},
                                  tratar_erro::ForaDaAtualizacao, tratar_erro::SemLinkDuplicado,
                                  tratar_erro::MsgMovimentacao, {}),
               ProgramaEncerrado);
  EXPECT_EQ(camada.ErroDescricao.toStdString(),
            "Ocorreu o erro 10054 na base de dados (SQL Server). perdida;PWD=segredo\n"
            "Não foi possível se conectar ao SQL Server.\n(Modulo.Rotina)");
  // The last box is the ending notice, not the error box.
  const plataforma::Mensagem& aviso = plataforma_->mensagens.last();
  EXPECT_EQ(aviso.titulo, "A T E N Ç Ã O");
  EXPECT_TRUE(aviso.texto.endsWith("\n\nO programa será encerrado!"));
  // The description still holds the password, but the text shown to the user must not.
  EXPECT_FALSE(aviso.texto.contains("segredo")) << "no password in a message box";
}

// Password segments are cut from the box only up to their own end; the rest of the text stays.
TEST_F(ProtocoloTeste, SenhaComBrancosForaDaCaixaSemLevarORestoDaMensagem) {
  Camada_BaseDados camada;
  camada.TipoBancoDados = camada::BaseSqlServer;
  camada.ErroNumero = 3146;
  camada.ErroDescricao = "ODBC;DRIVER=FreeTDS;PWD=minha senha";
  // Worked case: "ODBC;DRIVER=FreeTDS;PWD=minha senha" is shown as "ODBC;DRIVER=FreeTDS", and
  // "conexão ;pwd=outra senha" as "conexão " with its space kept. The lowercase "pwd" is matched
  // too, and the leading ';' goes with it.
  camada.Erro_Tratar(tratar_erro::MostrarErro, "Modulo.Rotina", "conexão ;pwd=outra senha",
                     tratar_erro::ForaDaAtualizacao, tratar_erro::SemLinkDuplicado,
                     tratar_erro::MsgMovimentacao, {});
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_EQ(plataforma_->mensagens[0].texto,
            "Ocorreu o erro 3146 na base de dados (SQL Server). ODBC;DRIVER=FreeTDS\n\nconexão "
            "\n\nA movimentação não foi efetuada. Você deve refazer a operação.\n"
            "(Modulo.Rotina)");
  // Only the box is filtered; ErroDescricao keeps every piece verbatim.
  EXPECT_EQ(camada.ErroDescricao,
            "Ocorreu o erro 3146 na base de dados (SQL Server). ODBC;DRIVER=FreeTDS;PWD=minha "
            "senha\n\nconexão ;pwd=outra senha\n\nA movimentação não foi efetuada. Você deve "
            "refazer a operação.\n(Modulo.Rotina)")
      << "the caller still reads the engine's own text";
}

// With TrocarSenha, BASE_Definir moves accepted old files to the new password and ends the program
// on the rest, each with its own message.
TEST_F(ProtocoloTeste, SenhaAntigaConvertidaOuProgramaEncerrado) {
  // A null versao creates the file without TABELA_CONFIG, so the version can't be read from it.
  auto criar = [&](const QString& nome, const QString& senha, const char* versao) {
    auto banco = DBEngine().CreateDatabase(caminho(nome), senha);
    if (versao) {
      banco->Execute("CREATE TABLE TABELA_CONFIG (MINHA_UN INTEGER, VERSAO TEXT(20))", 0);
      banco->Execute(QString("INSERT INTO TABELA_CONFIG VALUES (1, '%1')").arg(versao), 0);
    }
  };
  // Four files: one with an old password and version 9.0, one with a different password and no
  // config table, one with an unexpected password and 9.0, and one with version 6.2.
  criar("antiga.mdb", ";pwd=sivadung", "9.0");
  criar("sem_config.mdb", ";pwd=pelugrix", nullptr);
  criar("estranha.mdb", ";pwd=outra", "9.0");
  criar("versao6.mdb", ";pwd=sivadung", "6.2");

  // The first two must convert: no error is left on the layer, and the file then opens with the
  // new password.
  for (const char* nome : {"antiga.mdb", "sem_config.mdb"}) {
    Camada_BaseDados camada;
    QString local = caminho(nome);
    camada.BASE_Definir(local, ";pwd=vintebox", camada::CamadaTrataErro, abertura::CopiarParaTemp,
                        abertura::SemDadosOriginais, abertura::TrocarSenha,
                        abertura::ExcluirTemporario, abertura::SemForcarCopiaLocal);
    EXPECT_EQ(camada.ErroNumero, 0) << nome;
    EXPECT_NO_THROW(
        DBEngine().OpenDatabase(local, dao::Compartilhado, dao::LeituraEscrita, ";pwd=vintebox"))
        << nome;
  }
  struct Caso {
    const char* nome;
    const char* mensagem;
  } casos[] = {
      {"estranha.mdb", "A base de dados do Zenfa não se encontra na versão 9!"},
      {"versao6.mdb", "Não foi encontrada a DLL de conversão do banco de dados."},
  };
  // These two must end the program; only the last box is compared because earlier boxes may come
  // before the ending one.
  for (const Caso& caso : casos) {
    plataforma_->mensagens.clear();
    Camada_BaseDados camada;
    QString local = caminho(caso.nome);
    EXPECT_THROW(camada.BASE_Definir(local, ";pwd=vintebox", camada::CamadaTrataErro,
                                     abertura::CopiarParaTemp, abertura::SemDadosOriginais,
                                     abertura::TrocarSenha, abertura::ExcluirTemporario,
                                     abertura::SemForcarCopiaLocal),
                 ProgramaEncerrado);
    ASSERT_FALSE(plataforma_->mensagens.isEmpty()) << caso.nome;
    EXPECT_EQ(plataforma_->mensagens.last().texto, caso.mensagem);
  }

  // Another program has the file to itself: the conversion cannot run.
  jet::MotorJet outroPrograma;
  // A separate engine keeps the 6.2 file open exclusively until the test ends, so the conversion
  // can't get the file.
  auto exclusivo = outroPrograma.OpenDatabase(caminho("versao6.mdb"), dao::Exclusivo,
                                              dao::LeituraEscrita, ";pwd=sivadung");
  plataforma_->mensagens.clear();
  Camada_BaseDados camada;
  QString local = caminho("versao6.mdb");
  EXPECT_THROW(
      camada.BASE_Definir(local, ";pwd=vintebox", camada::CamadaTrataErro, abertura::CopiarParaTemp,
                          abertura::SemDadosOriginais, abertura::TrocarSenha,
                          abertura::ExcluirTemporario, abertura::SemForcarCopiaLocal),
      ProgramaEncerrado);
  // This message names the path so the user knows which file to free.
  EXPECT_EQ(plataforma_->mensagens.last().texto,
            "Não foi possível atualizar a versão da base " + local +
                "\nCertifique-se que ninguém esteja utilizando este arquivo!");
}

// A lock file beside the temp copy stops BASE_Definir from replacing it; once the lock file is
// gone, the copy is refreshed from the original.
TEST_F(ProtocoloTeste, CopiaLocalRespeitaOArquivoDeTrava) {
  {
    // The inner scope closes the creating handle before the layer opens the file. The config table
    // is linked to a server through its Connect string.
    auto frente = DBEngine().CreateDatabase(caminho("Zenfa.mdb"), {});
    dao::DefinicaoTabela config;
    config.Name = "TABELA_CONFIG";
    config.Connect = "ODBC;DRIVER=FreeTDS;SERVER=SRV1";
    frente->criarTabela(config);
  }
  auto abrir = [&] {
    Camada_BaseDados camada;
    QString local = caminho("Zenfa.mdb");
    // No server here: reading the installation data fails quietly for this test's purpose.
    camada.BASE_Definir(local, {}, camada::ChamadorTrataErro, abertura::CopiarParaTemp,
                        abertura::SemDadosOriginais, abertura::ManterSenha,
                        abertura::ExcluirTemporario, abertura::SemForcarCopiaLocal);
    // NOVA is added only to the original, so finding it here means the layer opened a fresh copy.
    return camada.Existe_Tabela("NOVA");
  };
  const QString pasta = plataforma_->pastaPerfilUsuario() + "/Temp/Vavad/";
  auto novaTabela = [&] {
    DBEngine()
        .OpenDatabase(caminho("Zenfa.mdb"), dao::Compartilhado, dao::LeituraEscrita, {})
        ->Execute("CREATE TABLE NOVA (x LONG)", 0);
  };
  try {
    abrir();
  } catch (const Falha&) {
  }
  // The first opening must have made the copy even though it ended in Falha.
  ASSERT_TRUE(QFile::exists(pasta + "Zenfa.mdb"));
  novaTabela();
  // A lock file beside the copy (in any case) means someone has it open: it stays as it is.
  QFile(pasta + "ZENFA.LDB").open(QIODevice::WriteOnly);
  // It starts as true, so if abrir throws before returning, EXPECT_FALSE below fails instead of
  // passing silently.
  bool temNova = true;
  try {
    temNova = abrir();
  } catch (const Falha&) {
  }
  EXPECT_FALSE(temNova);
  // With the lock file gone, the next opening makes a new copy, which now includes NOVA.
  QFile::remove(pasta + "ZENFA.LDB");
  try {
    temNova = abrir();
  } catch (const Falha&) {
  }
  EXPECT_TRUE(temNova) << "without a lock file the copy is made again";
}

TEST_F(ProtocoloTeste, AberturaBarradaPorOutroProgramaCaiNoTextoGeral) {
  DBEngine().CreateDatabase(caminho("Zenfa.mdb"), ";pwd=vintebox")->Close();
  jet::MotorJet outroPrograma;
  auto exclusivo = outroPrograma.OpenDatabase(caminho("Zenfa.mdb"), dao::Exclusivo,
                                              dao::LeituraEscrita, ";pwd=vintebox");
  Camada_BaseDados camada;
  QString local = caminho("Zenfa.mdb");
  EXPECT_THROW(
      camada.BASE_Definir(local, ";pwd=vintebox", camada::CamadaTrataErro, abertura::CopiarParaTemp,
                          abertura::SemDadosOriginais, abertura::ManterSenha,
                          abertura::ExcluirTemporario, abertura::SemForcarCopiaLocal),
      ProgramaEncerrado);
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_TRUE(plataforma_->mensagens[0].texto.contains(
      "Ocorreu o erro 3356. Entre em contato com seu fornecedor, informe o número do erro para "
      "solucionar este problema. Erro na linha: 310\n(Base de dados = " +
      local + ")"));
}

TEST_F(ProtocoloTeste, FalhaDeDiscoNaAberturaDaOTextoDoDisco) {
  DBEngine().CreateDatabase(caminho("Zenfa.mdb"), ";pwd=vintebox")->Close();
  // The cast requires the test engine to be a MotorJet; otherwise it throws std::bad_cast.
  auto& motor = dynamic_cast<jet::MotorJet&>(DBEngine());
  motor.definirVfs(VfsComFalha::registrar());
  // Every read through the installed VFS now fails, so opening hits a disk failure and gets the
  // disk-specific text.
  VfsComFalha::falharLeituras(true);
  Camada_BaseDados camada;
  QString local = caminho("Zenfa.mdb");
  EXPECT_THROW(
      camada.BASE_Definir(local, ";pwd=vintebox", camada::CamadaTrataErro, abertura::CopiarParaTemp,
                          abertura::SemDadosOriginais, abertura::ManterSenha,
                          abertura::ExcluirTemporario, abertura::SemForcarCopiaLocal),
      ProgramaEncerrado);
  // The VFS is restored before any ASSERT, so a failing check can't leave a faulty VFS for later
  // tests.
  VfsComFalha::falharLeituras(false);
  motor.definirVfs({});
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_TRUE(plataforma_->mensagens[0].texto.contains(
      "Ocorreu um erro no acesso a base de dados. Reinicialize o seu computador para solucionar "
      "este problema. Erro na linha: 310"));
  // Opening again after the fault proves the failed attempt left the file readable.
  EXPECT_NO_THROW(
      DBEngine().OpenDatabase(local, dao::Compartilhado, dao::LeituraEscrita, ";pwd=vintebox"))
      << "the file is whole";
}

TEST_F(ProtocoloTeste, OpcoesDaCopiaLocal) {
  {
    auto frente = DBEngine().CreateDatabase(caminho("Zenfa.mdb"), {});
    dao::DefinicaoTabela config;
    config.Name = "TABELA_CONFIG";
    config.Connect = "ODBC;DRIVER=FreeTDS;SERVER=SRV1";
    frente->criarTabela(config);
  }
  const QString copia =
      QDir::toNativeSeparators(plataforma_->pastaPerfilUsuario() + "/Temp/Vavad/Zenfa.mdb");
  // naoExcluir and forcar fill BASE_Definir's last two parameters, the keep-temp and
  // force-local-copy options.
  auto abrir = [&](bool naoExcluir, bool forcar) {
    Camada_BaseDados camada;
    QString local = caminho("Zenfa.mdb");
    try {
      camada.BASE_Definir(local, {}, camada::ChamadorTrataErro, abertura::CopiarParaTemp,
                          abertura::SemDadosOriginais, abertura::ManterSenha, naoExcluir, forcar);
    } catch (const Falha&) {
      // No server here: only where the layer opened matters.
    }
    // Returns where the layer opened the base and whether NOVA is visible there, showing if the
    // copy was refreshed.
    return std::make_pair(camada.BancoDados_Local, camada.Existe_Tabela("NOVA"));
  };
  // The first call creates the copy; then NOVA is added to the original only.
  abrir(false, false);
  DBEngine()
      .OpenDatabase(caminho("Zenfa.mdb"), dao::Compartilhado, dao::LeituraEscrita, {})
      ->Execute("CREATE TABLE NOVA (x LONG)", 0);
  // Keeping the existing copy and forcing the local copy both open the old copy without NOVA; only
  // the default run copies again.
  EXPECT_EQ(abrir(true, false), std::make_pair(copia, false)) << "an existing copy is kept";
  EXPECT_EQ(abrir(false, true), std::make_pair(copia, false)) << "the local copy opened directly";
  EXPECT_EQ(abrir(false, false), std::make_pair(copia, true)) << "otherwise made again";
}

TEST_F(ProtocoloTeste, ConversaoDaVersao6LiberaABaseZenfaEDizQuandoNaoPodeConverter) {
  // The converter is looked for at Dlls/AtualizaDB6x7.DLL under CaminhoAplicativo, so the test
  // points it at its own folder.
  CaminhoAplicativo = plataforma::comBarraFinal(caminho(""));
  QDir().mkpath(caminho("Dlls"));
  const QString conversor = caminho("Dlls/AtualizaDB6x7.DLL");
  // Three cases: no file, a file without execute permission, and a script that exits 0. Only the
  // last produces no box.
  struct Caso {
    const char* nome;
    const char* conteudo;  // nullptr: no converter
    QFile::Permissions permissoes;
    QStringList mensagens;
  } casos[] = {
      {"sem conversor", nullptr, {}, {"Não foi encontrada a DLL de conversão do banco de dados."}},
      {"conversor que não executa",
       "não é um programa",
       QFile::ReadOwner | QFile::WriteOwner,
       {"Não foi possível executar a DLL de conversão do banco de dados."}},
      {"conversor iniciado",
       "#!/bin/sh\nexit 0\n",
       QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner,
       {}},
  };
  for (const Caso& caso : casos) {
    // Removing the file from the previous case keeps each case starting clean.
    QFile::remove(conversor);
    if (caso.conteudo) {
      QFile arquivo(conversor);
      ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
      arquivo.write(caso.conteudo);
      arquivo.close();
      // The permissions alone decide whether the file can be started.
      ASSERT_TRUE(arquivo.setPermissions(caso.permissoes));
    }
    // Nothing left from earlier tests may release the base when the program ends.
    EXPECT_THROW(plataforma::encerrarPrograma(), ProgramaEncerrado);
    // A fresh base per case, opened in place without a temp copy, sets the global BaseZenfa the
    // conversion must release.
    DBEngine().excluirBanco(caminho("Zenfa.mdb"));
    DBEngine().CreateDatabase(caminho("Zenfa.mdb"), ";pwd=vintebox")->Close();
    QString local = caminho("Zenfa.mdb");
    baseZenfa().BASE_Definir(local, ";pwd=vintebox", camada::CamadaTrataErro,
                             abertura::SemCopiarParaTemp, abertura::SemDadosOriginais,
                             abertura::ManterSenha, abertura::ExcluirTemporario,
                             abertura::SemForcarCopiaLocal);
    ASSERT_NE(BaseZenfa, nullptr);
    // The converter is looked for after the file is free.
    QList<bool> liberadaAoProcessarEventos;
    // Every event pass records whether BaseZenfa was already released; the last record must be
    // true.
    plataforma_->aoProcessarEventos = [&] { liberadaAoProcessarEventos << !BaseZenfa; };
    plataforma_->mensagens.clear();

    Camada_BaseDados outra;
    // A separate layer runs the conversion, and it ends the program in every case, even when the
    // converter starts.
    EXPECT_THROW(outra.Atualizar_6x7(local), ProgramaEncerrado) << caso.nome;
    plataforma_->aoProcessarEventos = nullptr;
    EXPECT_FALSE(BaseZenfa) << caso.nome;
    ASSERT_FALSE(liberadaAoProcessarEventos.isEmpty()) << caso.nome;
    EXPECT_TRUE(liberadaAoProcessarEventos.last()) << caso.nome;
    QStringList vistas;
    for (const plataforma::Mensagem& mensagem : plataforma_->mensagens) {
      vistas << mensagem.texto;
      // Every box raised by the conversion path must use the critical icon.
      EXPECT_EQ(mensagem.icone, Icone::Critico) << caso.nome;
    }
    EXPECT_EQ(vistas, caso.mensagens) << caso.nome;
  }
}

// Opening a version 6 base through baseZenfa() with TrocarSenha leads into the conversion. There
// is no Dlls folder here, so it releases BaseZenfa and reports the missing converter once.
TEST_F(ProtocoloTeste, BaseZenfaDaVersao6SeLiberaAoConverter) {
  CaminhoAplicativo = plataforma::comBarraFinal(caminho(""));
  auto banco = DBEngine().CreateDatabase(caminho("Zenfa.mdb"), ";pwd=sivadung");
  banco->Execute("CREATE TABLE TABELA_CONFIG (MINHA_UN INTEGER, VERSAO TEXT(20))", 0);
  banco->Execute("INSERT INTO TABELA_CONFIG VALUES (1, '6.2')", 0);
  banco->Close();
  // Running the program's ending first clears anything pending, so the single box below comes from
  // this opening.
  EXPECT_THROW(plataforma::encerrarPrograma(), ProgramaEncerrado);
  QString local = caminho("Zenfa.mdb");
  EXPECT_THROW(baseZenfa().BASE_Definir(local, ";pwd=vintebox", camada::CamadaTrataErro,
                                        abertura::CopiarParaTemp, abertura::SemDadosOriginais,
                                        abertura::TrocarSenha, abertura::ExcluirTemporario,
                                        abertura::SemForcarCopiaLocal),
               ProgramaEncerrado);
  EXPECT_FALSE(BaseZenfa);
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_EQ(plataforma_->mensagens[0].texto,
            "Não foi encontrada a DLL de conversão do banco de dados.");
}
