/*
 * Opens the program's database for this layer and works out what kind it is. BASE_Definir wraps
 * abrir. abrir closes any open database, may first move the file to the current password, then
 * opens it and reads the link of TABELA_CONFIG: an empty link means Access, and any other means a
 * SQL Server front end whose server, user, base and password come from the original link. A SQL
 * Server front end outside the per-user Temp folder is copied there, and abrir calls itself on the
 * copy. abrir writes a step number into passo as it goes, so a failure reported by falharAbertura
 * names the step reached.
 */
#include "core/db/Camada_BaseDados.h"

#include "core/db/BasesDoPrograma.h"
#include "core/db/jet/ArquivoLdb.h"
#include "core/db/jet/ErrosJet.h"
#include "core/db/jet/MotorJet.h"
#include "core/files/mod_Arquivos.h"
#include "core/platform/ConfiguracaoPrograma.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/Plataforma.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

const QString Linha = "\n";

// Joins the profile folder, Temp and the executable's name, each followed by a separator; the
// copies of SQL Server front ends are kept in this folder.
QString pastaLocal() {
  auto& sistema = plataforma::atual();
  return plataforma::comBarraFinal(plataforma::comBarraFinal(sistema.pastaPerfilUsuario()) +
                                   "Temp") +
         sistema.nomeExecutavel() + QDir::separator();
}

// Jet's lock file of a database beside it, whatever the case of its name.
bool existeLdb(const QString& banco) {
  // Names are compared one by one, ignoring case, because a plain existence check would match case
  // exactly on a case-sensitive file system.
  const QFileInfo ldb(jet::ArquivoLdb::caminhoLdb(banco));
  for (const QFileInfo& irmao : ldb.absoluteDir().entryInfoList(QDir::Files))
    if (irmao.fileName().compare(ldb.fileName(), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// True only when the file's cleaned absolute path starts with the folder's path plus "/", ignoring
// case. The added slash stops a sibling folder whose name merely begins the same from matching,
// and the folder itself does not count.
bool sobPasta(const QString& arquivo, const QString& pasta) {
  return QDir::cleanPath(QFileInfo(arquivo).absoluteFilePath())
      .startsWith(QDir::cleanPath(QFileInfo(pasta).absoluteFilePath()) + "/", Qt::CaseInsensitive);
}

// Maps Jet error numbers to the text the user sees; any other number is put into the generic text.
QString textoDaFalha(long numero) {
  switch (numero) {
    case jet::erro::BancoDanificado:
    case jet::erro::FormatoNaoReconhecido: return "A Base de dados precisa ser reparada.";
    case jet::erro::ArquivoNaoEncontrado:
      return "O programa não encontrou a base de dados. Para instalá-la use o CD original do "
             "Zenfa.";
    case jet::erro::ErroDeDisco:
      return "Ocorreu um erro no acesso a base de dados. Reinicialize o seu computador para "
             "solucionar este problema.";
    case jet::erro::SenhaInvalida: return "A base de dados do Zenfa não se encontra na versão 9!";
    default:
      return "Ocorreu o erro " + QString::number(numero) +
             ". Entre em contato com seu fornecedor, informe o número do erro para solucionar "
             "este problema.";
  }
}

// A database another program holds open cannot be given the current password.
void encerrarBaseEmUso(const QString& local) {
  plataforma::mensagem("Não foi possível atualizar a versão da base " + local + Linha +
                           "Certifique-se que ninguém esteja utilizando este arquivo!",
                       plataforma::Icone::Critico);
  plataforma::encerrarPrograma();
}

}  // namespace

void Camada_BaseDados::BASE_Definir(QString& vLocal, const QString& vSenha,
                                    bool vRotinaQueChamaTemTratamentoErro, bool vCopiarSQLParaTemp,
                                    bool vTenhoDadosBancoOriginal, bool vTrocarSenha,
                                    bool vSQLServerNaoExcluirTemporario,
                                    bool vForcarUtilizacaoSQLServerLocal) {
  // Clears the previous error, so that afterwards ErroNumero reflects only this opening.
  Erro_Limpar();
  // passo lives here and is passed by reference, so the catch still knows how far abrir got, even
  // inside its recursive calls.
  int passo = 0;
  try {
    abrir(vLocal, vSenha, vRotinaQueChamaTemTratamentoErro, vCopiarSQLParaTemp,
          vTenhoDadosBancoOriginal, vTrocarSenha, vSQLServerNaoExcluirTemporario,
          vForcarUtilizacaoSQLServerLocal, passo);
  } catch (const Falha& falha) {
    // With the caller handling errors, the Falha goes up unchanged; BancoDados may then be empty,
    // since abrir drops it first.
    if (vRotinaQueChamaTemTratamentoErro) throw;
    falharAbertura(falha, vLocal, passo);
  }
}

void Camada_BaseDados::falharAbertura(const Falha& falha, const QString& vLocal, int passo) {
  // Loads the failure into ErroNumero, which textoDaFalha reads next.
  Erro_Carregar(falha);
  // For example, a disk error at step 310 gives the disk text followed by " Erro na linha: 310".
  const QString texto = textoDaFalha(ErroNumero) + " Erro na linha: " + QString::number(passo);
  // An invalid password gets a plain critical box and does not go through Erro_Tratar.
  if (ErroNumero == jet::erro::SenhaInvalida) {
    plataforma::mensagem(texto, plataforma::Icone::Critico);
  } else {
    Erro_Tratar(tratar_erro::MostrarErro, "Camada_BaseDados.BASE_Definir",
                texto + Linha + "(Base de dados = " + vLocal + ")", tratar_erro::ForaDaAtualizacao,
                tratar_erro::SemLinkDuplicado, tratar_erro::SemMsgMovimentacao, {});
  }
  // Reached on both paths, so an opening failure left to the layer always ends the program.
  plataforma::encerrarPrograma();
}

void Camada_BaseDados::abrir(QString& vLocal, const QString& vSenha,
                             bool vRotinaQueChamaTemTratamentoErro, bool vCopiarSQLParaTemp,
                             bool vTenhoDadosBancoOriginal, bool vTrocarSenha,
                             bool vSQLServerNaoExcluirTemporario,
                             bool vForcarUtilizacaoSQLServerLocal, int& passo) {
  // Any database still open is closed first, so a reopen or a recursive call never keeps a handle
  // on a file that is about to be copied or replaced.
  if (BancoDados) {
    BancoDados->Close();
    BancoDados.reset();
  }
  vinculosSoNaCopia_ = false;
  passo = 110;
  // Runs before the real open, so that the open below can succeed with vSenha.
  if (vTrocarSenha) Trocar_Senha_Base(vLocal, vSenha);
  passo = 130;
  // Forcing the local copy points vLocal, which the caller sees, at the Temp copy with the same
  // file name. It turns copying off and treats the original's place and link as already known.
  if (vForcarUtilizacaoSQLServerLocal) {
    vCopiarSQLParaTemp = abertura::SemCopiarParaTemp;
    vTenhoDadosBancoOriginal = abertura::TenhoDadosOriginais;
    vLocal = pastaLocal() + Outros_Arquivos_RetornaBanco(vLocal);
  }
  passo = 290;
  BancoDados_Local = vLocal;
  BancoDados_Senha = vSenha;
  passo = 310;
  // Opens shared and read-write; a failure here reaches BASE_Definir with passo at 310.
  BancoDados = DBEngine().OpenDatabase(BancoDados_Local, dao::Compartilhado, dao::LeituraEscrita,
                                       BancoDados_Senha);
  passo = 320;
  if (Existe_Tabela("TABELA_CONFIG")) {
    const QString connect = BancoDados->TableDef("TABELA_CONFIG").Connect;
    // Without TABELA_CONFIG, or with that table unlinked, the file is taken as a plain Access
    // database.
    TipoBancoDados = connect.trimmed().isEmpty() ? camada::BaseAccess : camada::BaseSqlServer;
    passo = 340;
    // The first opening records the original place and link; the recursive openings of the copy
    // pass TenhoDadosOriginais, so the original's values are kept.
    if (!vTenhoDadosBancoOriginal) {
      vBancoOriginal_Local = vLocal;
      vBancoOriginal_Conexao = connect;
    }
    if (TipoBancoDados == camada::BaseSqlServer) {
      // The parameters are read from the original's link, not from the link of the file just
      // opened.
      SQL_Servidor = Buscar_Parametro_Conexao(vBancoOriginal_Conexao, "SERVER=");
      SQL_User = Buscar_Parametro_Conexao(vBancoOriginal_Conexao, "UID=");
      SQL_Base = Buscar_Parametro_Conexao(vBancoOriginal_Conexao, "DATABASE=");
      SQL_Password = Buscar_Parametro_Conexao(vBancoOriginal_Conexao, "PWD=");
    }
  } else {
    TipoBancoDados = camada::BaseAccess;
  }

  if (TipoBancoDados == camada::BaseSqlServer && vCopiarSQLParaTemp) {
    passo = 480;
    const QString local = pastaLocal();
    // Here every installation lies under the home folder: what tells a copy is its folder.
    if (!sobPasta(vLocal, local)) {
      // Keeps the link as it was before copying, for the comparison made when a file already in
      // the Temp folder is opened.
      vConexaoCopiada = vBancoOriginal_Conexao;
      QDir().mkpath(local);
      vBancoOriginal_Local = vLocal;
      vBancoOriginal_Conexao = BancoDados->TableDef("TABELA_CONFIG").Connect;
      // The database is closed before copying, so this process does not hold the file it copies
      // from.
      BancoDados->Close();
      BancoDados.reset();
      const QString copia = local + Outros_Arquivos_RetornaBanco(vLocal);
      vBancoLocal = copia;
      passo = 600;
      // An old copy is deleted only when it is not to be kept and no lock file shows it in use.
      if (QFileInfo::exists(copia) && !vSQLServerNaoExcluirTemporario && !existeLdb(copia))
        pExcluirArquivoLocal(copia);
      passo = 700;
      // Copies only when neither the file nor its lock file remains, so a kept copy or one in use
      // is reused.
      if (!QFileInfo::exists(copia) && !existeLdb(copia)) DBEngine().copiarBanco(vLocal, copia);
      passo = 760;
      QString novoLocal = copia;
      // The copy is opened with copying, password change and forcing all off, so the recursion
      // goes just one level; vLocal then gives the copy's path back to the caller.
      abrir(novoLocal, vSenha, vRotinaQueChamaTemTratamentoErro, abertura::SemCopiarParaTemp,
            abertura::TenhoDadosOriginais, abertura::ManterSenha, abertura::ExcluirTemporario,
            abertura::SemForcarCopiaLocal, passo);
      vLocal = novoLocal;
      return;
    }
    passo = 780;
    const QString connect = BancoDados->TableDef("TABELA_CONFIG").Connect;
    // A file in the Temp folder that is not the original, and whose link differs from the one
    // saved at copy time, is replaced by a fresh copy of the original and opened again.
    if (vLocal.compare(vBancoOriginal_Local, Qt::CaseInsensitive) != 0 &&
        connect != vConexaoCopiada) {
      BancoDados->Close();
      BancoDados.reset();
      DBEngine().copiarBanco(vBancoOriginal_Local, vLocal);
      passo = 820;
      abrir(vLocal, vSenha, vRotinaQueChamaTemTratamentoErro, abertura::SemCopiarParaTemp,
            abertura::TenhoDadosOriginais, abertura::ManterSenha, abertura::ExcluirTemporario,
            abertura::SemForcarCopiaLocal, passo);
      return;
    }
  }
  passo = 860;
  // Only the last opening gets here, because every branch that reopens returns right after its
  // recursive call; configuration is therefore read once, from the database in use.
  Outros_Buscar_Dados_CFG();
  passo = 870;
  MinhaMaquina = "99";
}

// Reopens the same place with the same password, using SemDadosOriginais so the place and link are
// recorded again from this file; failures are reported by the layer.
void Camada_BaseDados::BASE_Refresh() {
  QString local = BancoDados_Local;
  BASE_Definir(local, BancoDados_Senha, camada::CamadaTrataErro, abertura::CopiarParaTemp,
               abertura::SemDadosOriginais, abertura::ManterSenha, abertura::ExcluirTemporario,
               abertura::SemForcarCopiaLocal);
}

// Tries the current password first; only an invalid password leads to the earlier ones, tried in
// exclusive mode. The first earlier password that opens the file is replaced by the current one.
// If none opens it, a message is shown and the program ends.
void Camada_BaseDados::Trocar_Senha_Base(const QString& vLocal, const QString& vSenha) {
  dao::Motor& motor = DBEngine();
  try {
    motor.OpenDatabase(vLocal, dao::Compartilhado, dao::LeituraEscrita, vSenha)->Close();
    return;
  } catch (const Falha& falha) {
    // A file held exclusively by another program ends the program here.
    if (falha.numero() == jet::erro::AbertoExclusivamente) encerrarBaseEmUso(vLocal);
    if (falha.numero() != jet::erro::SenhaInvalida) throw;
  }
  const QString atual = jet::senhaDoConnect(vSenha);
  // The earlier passwords are settings whose defaults are the passwords they replace.
  for (auto ajuste : {configuracao::SenhaZenfaAnterior1, configuracao::SenhaZenfaAnterior2}) {
    const QString anterior = configuracao::ler(ajuste).value_or(QString());
    std::unique_ptr<dao::BancoDados> banco;
    try {
      banco = motor.OpenDatabase(vLocal, dao::Exclusivo, dao::LeituraEscrita, ";pwd=" + anterior);
    } catch (const Falha& falha) {
      // A wrong earlier password moves on to the next one.
      if (falha.numero() == jet::erro::SenhaInvalida) continue;
      if (falha.numero() == jet::erro::AbertoExclusivamente) encerrarBaseEmUso(vLocal);
      throw;
    }
    bool temConfig = false;
    for (const QString& nome : banco->nomesTabelas())
      if (nome.compare("TABELA_CONFIG", Qt::CaseInsensitive) == 0) temConfig = true;
    if (temConfig) {
      auto rs = banco->OpenRecordset("SELECT Versao FROM TABELA_CONFIG", dao::dbOpenSnapshot, 0);
      // An empty TABELA_CONFIG returns at once and leaves the password as it was.
      if (rs->Eof()) return;
      // Only the first character of Versao is read: "6.3" gives 6, which is below 7, so the
      // converter is started. Because it is called with an empty name, it targets the default file
      // under CaminhoAplicativo.
      if (rs->valor("Versao").toString().left(1).toInt() < 7) {
        rs->Close();
        banco->Close();
        Atualizar_6x7({});
      }
    }
    banco->NewPassword(anterior, atual);
    banco->Close();
    return;
  }
  plataforma::mensagem("A base de dados do Zenfa não se encontra na versão 9!",
                       plataforma::Icone::Critico);
  plataforma::encerrarPrograma();
}

void Camada_BaseDados::Atualizar_6x7(QString vBase) {
  try {
    // An empty name means the default file, and a bare name is taken to lie in CaminhoAplicativo;
    // a name containing either slash is used as given.
    if (vBase.trimmed().isEmpty()) vBase = "Zenfa.mdb";
    if (!vBase.contains('\\') && !vBase.contains('/')) vBase = CaminhoAplicativo + vBase;
    // The converter needs the file to itself. This may be BaseZenfa itself: nothing of the
    // instance is used after this line.
    BaseZenfa.reset();
    const QString conversor =
        plataforma::comBarraFinal(CaminhoAplicativo + "Dlls") + "AtualizaDB6x7.DLL";
    if (!mod_Arquivos::fExisteArquivo(conversor))
      plataforma::mensagem("Não foi encontrada a DLL de conversão do banco de dados.",
                           plataforma::Icone::Critico);
    else if (!QProcess::startDetached(conversor, {vBase}))
      plataforma::mensagem("Não foi possível executar a DLL de conversão do banco de dados.",
                           plataforma::Icone::Critico);
  } catch (const Falha& falha) {
    // Any Falha raised while preparing is shown with its number and text; the program ends in
    // every case.
    plataforma::mensagem("Error n°:" + QString::number(falha.numero()) + " (" + falha.descricao() +
                             ") em Camada_BaseDados.Atualizar_6x7",
                         plataforma::Icone::Critico);
  }
  plataforma::encerrarPrograma();
}
