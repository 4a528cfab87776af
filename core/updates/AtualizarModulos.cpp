/*
 * Updates one component file from the server. Func_Atualizar_Modulos checks the connection, moves
 * the current file to its "_BKP" name, downloads the new file through fBaixarArquivo and calls
 * Func_Verifica_Versoes_e_Atualiza. That function compares the versions of both files to decide
 * which one stays, keeping the older version in the "Backup" folder. The backup is renamed back
 * where the download fails or the new file is refused. Installers are saved to the user's Temp
 * folder instead and started by the launcher once the program has exited; tests can replace the
 * launcher through definirLancadorInstalador.
 */
#include "core/updates/AtualizarModulos.h"

#include "core/errors/mod_TratamentoErro.h"
#include "core/files/mod_Arquivos.h"
#include "core/global/mod_Global.h"
#include "core/platform/ConfiguracaoPrograma.h"
#include "core/platform/ErrosSistema.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/Plataforma.h"
#include "core/updates/BaixarArquivo.h"
#include "core/updates/ClassAtualizacoes.h"
#include "core/updates/DadosArquivos.h"
#include "core/updates/Fabricantes.h"
#include "core/updates/PaginaDeErro.h"
#include "core/updates/Versoes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace Rotinas_Fotos {
namespace {

using plataforma::Icone;
using versoes::compararVersoes;

const QString CRLF = QStringLiteral("\r\n");

LancadorInstalador& lancador() {
  // The default launcher passes this process's id, so the installer waits until the program has
  // exited.
  static LancadorInstalador atual = [](const QString& instalador) {
    return iniciarInstaladorAoTerminar(instalador, QCoreApplication::applicationPid());
  };
  return atual;
}

// The backup name: the extension's four characters become "_BKP" and the extension.
QString nomeBackup(const QString& alvo) {
  // Only .DLL, .EXE and .MDB get a backup name, compared without regard to case. For example,
  // "/app/Foto.dll" becomes "/app/Foto_BKP.DLL". Other files get an empty name, which callers
  // treat as having no backup.
  const QString extensao = alvo.right(4).toUpper();
  if (extensao != ".DLL" && extensao != ".EXE" && extensao != ".MDB") return {};
  return alvo.chopped(4) + "_BKP" + extensao;
}

// The version (three-part form) of a file whose maker is accepted; empty otherwise.
QString versaoAceita(const QString& caminho, bool semNomeAceito) {
  DadosArquivos dados;
  dados.definirCaminho(caminho);
  // Missing version data, or a maker that fFabricanteAceito rejects, gives an empty version.
  if (!dados.Available || !fFabricanteAceito(dados.CompanyName, semNomeAceito)) return {};
  return versoes::fVersaoDoProduto(dados.ProductVersion);
}

// Where the previous version is kept: a library's "Dlls" folder becomes "Backup"; a program
// gets the "Backup" folder beside it. Nothing for other files.
QString copiaEmBackup(const QString& novo) {
  const QString extensao = novo.right(4).toUpper();
  if (extensao == ".DLL") {
    QString copia = novo;
    // Only a path containing "Dlls/" gets a copy: "x/Dlls/a.dll" gives "x/Backup/a.dll", and a
    // path without that folder gives nothing.
    copia.replace("Dlls/", "Backup/", Qt::CaseInsensitive);
    return copia == novo ? QString() : copia;
  }
  if (extensao == ".EXE") {
    const QFileInfo info(novo);
    // For example, "/app/Zenfa.exe" is copied to "/app/Backup/Zenfa.exe".
    return info.path() + "/Backup/" + info.fileName();
  }
  return {};
}

void substituirCopia(const QString& origem, const QString& copia) {
  // Creates the copy's folder first, since it may not exist yet.
  QDir().mkpath(QFileInfo(copia).path());
  mod_Arquivos::pCopiarArquivo(origem, copia, false);
}

QString pastaDe(const QString& caminho) {
  // Either separator counts. The folder keeps its trailing separator so a file name can be
  // appended to it, and a bare file name gives an empty folder.
  const qsizetype barra = std::max(caminho.lastIndexOf('/'), caminho.lastIndexOf('\\'));
  return barra < 0 ? QString() : caminho.left(barra + 1);
}

QString enderecoBase() {
  return configuracao::ler(configuracao::ServidorAtualizacoes).value_or(QString());
}

QString semConexao() {
  const QString base = enderecoBase();
  if (base.isEmpty())
    return "Não foi possível conectar-se: o endereço do servidor de atualizações não está "
           "definido (SERVIDOR_ATUALIZACOES).";
  return "Não foi possível conectar-se: " + base;
}

}  // namespace

LancadorInstalador definirLancadorInstalador(LancadorInstalador novo) {
  return std::exchange(lancador(), std::move(novo));
}

bool Func_Verifica_Versoes_e_Atualiza(const QString& novo, const QString& backup,
                                      QString& mensagem) {
  bool resultado = false;
  const auto acrescentar = [&](const QString& texto) {
    // Each new text follows a blank line (two CR LF), unless the message so far is blank.
    mensagem = (mensagem.trimmed().isEmpty() ? QString() : mensagem + CRLF + CRLF) + texto;
  };
  try {
    QDir().mkpath(CaminhoAplicativo + "Backup");
    DadosArquivos dadosNovo;
    dadosNovo.definirCaminho(novo);
    if (!dadosNovo.Available) {
      // A non-empty text from FUNC_MSG_Erro_Download ends the check with false; an empty one lets
      // the comparison go on.
      mensagem = paginas::FUNC_MSG_Erro_Download(novo);
      if (!mensagem.isEmpty()) return false;
    }
    const QString vn = versaoAceita(novo, true);
    const QString vb = versaoAceita(backup, true);
    // Equal versions, including two empty ones, mean nothing changed. The downloaded file stays,
    // the backup is deleted, and false comes back with the "already updated" text.
    if (vn == vb) {
      mod_Arquivos::pApagarArquivo(backup, false);
      mensagem = "já atualizado (versão " + vn + ").";
      return false;
    }
    const QString copia = copiaEmBackup(novo);
    // The copy in "Backup" counts only when its maker is named and accepted.
    const QString vc = copia.isEmpty() ? QString() : versaoAceita(copia, false);
    // The server's version is older, e.g. vn "1.2.0" against vb "1.3.0". The download is deleted
    // and the backup renamed back. The result is true only when the server file was first saved
    // over an older copy in "Backup".
    if (compararVersoes(vn, vb) < 0) {
      // The server has an older file: the machine keeps its own.
      if (!copia.isEmpty() && compararVersoes(vc, vn) < 0) {
        substituirCopia(novo, copia);
        resultado = true;
      }
      mod_Arquivos::pApagarArquivo(novo, false);
      mod_Global::pRenomearArquivo(backup, novo);
      acrescentar("já estava atualizado versão (" + versoes::fFormatarVersao(vb) + ")." + CRLF +
                  "Versão do servidor (" + versoes::fFormatarVersao(vn) +
                  ") é menor do que a versão da máquina (" + versoes::fFormatarVersao(vb) + ").");
    } else if (compararVersoes(vb, vn) < 0) {
      // The server's version is newer. The machine's previous file replaces the copy in "Backup"
      // only when that copy is older, and then its _BKP file is deleted.
      if (!copia.isEmpty() && compararVersoes(vc, vb) < 0 && QFileInfo::exists(backup))
        substituirCopia(backup, copia);
      mod_Arquivos::pApagarArquivo(backup, false);
      acrescentar("foi atualizado para versão (" + vn + ").");
      resultado = true;
    }
  } catch (const Falha& falha) {
    // An access error puts the backup back over the new file and logs nothing. Any other failure
    // is logged with its text.
    if (falha.numero() == erros::AcessoCaminhoArquivo) {
      if (QFileInfo::exists(backup)) {
        QFile::remove(novo);
        QFile::rename(backup, novo);
      }
    } else {
      QString texto = mod_TratamentoErro::fTextoErro(falha);
      mod_TratamentoErro::Sub_MsgErr_GravaLog(
          texto, "mod_Rotinas_Zenfa_PDV.Func_Verifica_Versoes_e_Atualiza");
    }
  }
  return resultado;
}

bool Func_Atualizar_Modulos(const QString& titulo, const QString& caminhoLocal,
                            const QString& endereco, QString& mensagem, bool origemLocal,
                            bool semVerificacao, bool silencioso, const QString& dependencias) {
  // Messages appear in a box only for a normal online check; local, unverified or silent runs hand
  // the text back in `mensagem`.
  const bool mostrar = !origemLocal && !semVerificacao && !silencioso;
  const auto avisar = [&](const QString& texto, Icone icone = Icone::Informacao) {
    if (mostrar)
      plataforma::mensagem(texto, icone);
    else
      mensagem = texto;
  };
  const QString emUso = "A(O) " + titulo + " está em uso e por isto não vai pode ser atualizado.";
  const QString naoAtualizou = "Não foi possível atualizar a(o) " + titulo + ".";

  const QString alvo = ClassAtualizacoes::caminhoCompleto(caminhoLocal);
  const QString backup = nomeBackup(alvo);
  // Checked only for server downloads with verification. This message is shown even when
  // `silencioso` is set.
  if (!origemLocal && !semVerificacao && !atualizacao::fConectado(endereco)) {
    plataforma::mensagem(semConexao(), Icone::Informacao);
    return false;
  }
  if (!silencioso) plataforma::atual().definirPonteiro(plataforma::Ponteiro::Ampulheta);
  bool resultado = false;
  try {
    // Makes the file writable by its owner, so the rename and delete below can go ahead.
    if (QFileInfo::exists(alvo))
      QFile::setPermissions(alvo, QFile::permissions(alvo) | QFile::WriteOwner);
    // A file in use is left exactly as it is.
    if (mod_Global::Func_Arq_Em_Uso(alvo)) {
      avisar(emUso);
    } else if (!backup.isEmpty() && !QFileInfo::exists(alvo) && QFileInfo::exists(backup)) {
      // An earlier update stopped half-way: its file comes back.
      mod_Global::pRenomearArquivo(backup, alvo);
      avisar("A(O) " + titulo + " anterior foi restaurada(o) com sucesso.");
      resultado = true;
    } else {
      // Any stale backup is deleted first, then the current file takes the backup name, which
      // frees the target path for the download.
      if (!backup.isEmpty()) {
        mod_Arquivos::pApagarArquivo(backup, false);
        if (QFileInfo::exists(alvo)) mod_Global::pRenomearArquivo(alvo, backup);
      }
      plataforma::atual().processarEventos();
      atualizacao::ResultadoDownload baixado;
      // Only server runs download anything; with origemLocal, baixado keeps its
      // default-constructed value.
      if (!origemLocal) baixado = atualizacao::fBaixarArquivo(endereco, alvo);
      // A file without a backup name keeps its place until a good download replaces it, so
      // only the download's own result tells whether there is a new file.
      if (baixado.situacao != atualizacao::Download::Baixado) {
        // Brings the previous file back when the failed download left nothing at the target.
        if (!backup.isEmpty() && !QFileInfo::exists(alvo))
          mod_Global::pRenomearArquivo(backup, alvo);
        if (baixado.situacao == atualizacao::Download::NaoAutentico)
          avisar(atualizacao::mensagemNaoAutentico(fNomeArquivo(alvo)), Icone::Exclamacao);
        else if (!baixado.paginaDeErro.isEmpty())
          avisar(titulo + " " + baixado.paginaDeErro);
        else
          avisar(naoAtualizou);
      } else if (semVerificacao) {
        resultado = true;
      } else {
        QString texto;
        if (Func_Verifica_Versoes_e_Atualiza(alvo, backup, texto)) {
          avisar(titulo + " " + texto);
          resultado = true;
        } else if (texto.isEmpty()) {
          avisar(naoAtualizou);
        } else {
          // The versions refused the download with a reason: any remaining _BKP file replaces it.
          if (!backup.isEmpty() && QFileInfo::exists(backup)) {
            QFile::remove(alvo);
            mod_Global::pRenomearArquivo(backup, alvo);
          }
          avisar(titulo + " " + texto);
        }
      }
      // Dependencies are fetched after every attempt in this branch, whether the main file was
      // kept or not.
      if (!dependencias.trimmed().isEmpty())
        pDownloadDependencias(caminhoLocal, endereco, dependencias);
    }
  } catch (const Falha& falha) {
    resultado = false;
    if (falha.numero() == erros::AcessoCaminhoArquivo) {
      avisar(emUso);
    } else if (falha.numero() == erros::ArquivoNaoEncontrado ||
               falha.numero() == erros::ArquivoJaExiste) {
      // These two errors are always shown in a box, whatever the flags say.
      plataforma::mensagem("Ocorreu o erro " + QString::number(falha.numero()) + "." + CRLF +
                               "Não será possível atualizar " + titulo + ".",
                           Icone::Informacao);
    } else {
      QString texto = mod_TratamentoErro::fTextoErro(falha);
      mod_TratamentoErro::Sub_MsgErr_GravaLog(texto, "Rotinas_Fotos.Func_Atualizar_Modulos");
    }
  }
  // Undoes the hourglass set above, under the same condition.
  if (!silencioso) plataforma::atual().definirPonteiro(plataforma::Ponteiro::Normal);
  return resultado;
}

void pDownloadDependencias(const QString& caminhoLocal, const QString& endereco,
                           const QString& dependencias) {
  const QString origem = endereco.left(endereco.lastIndexOf('/') + 1);
  const QString destino = pastaDe(ClassAtualizacoes::caminhoCompleto(caminhoLocal));
  for (const QString& parte : dependencias.split(',')) {
    const QString nome = parte.trimmed();
    if (nome.isEmpty()) continue;
    try {
      // Each dependency's failure is reported on its own, and the loop goes on to the next name.
      const auto baixado = atualizacao::fBaixarArquivo(origem + nome, destino + nome);
      if (baixado.situacao == atualizacao::Download::NaoAutentico)
        plataforma::mensagem(atualizacao::mensagemNaoAutentico(nome), Icone::Exclamacao);
    } catch (const Falha& falha) {
      const long n = falha.numero();
      if (n == erros::ArquivoNaoEncontrado || n == erros::ArquivoJaExiste ||
          n == erros::AcessoCaminhoArquivo) {
        plataforma::mensagem("Ocorreu o erro " + QString::number(n) + "." + CRLF +
                                 "Não será possível atualizar " + caminhoLocal + ".",
                             Icone::Informacao);
      } else {
        QString texto = mod_TratamentoErro::fTextoErro(falha);
        mod_TratamentoErro::Sub_MsgErr_GravaLog(texto, "Rotinas_Fotos.pDownloadDependencias");
      }
    }
  }
  // The pointer is reset here without regard to any silent flag.
  plataforma::atual().definirPonteiro(plataforma::Ponteiro::Normal);
}

QString fPastaTemporaria() {
  // The user's own folder: in a folder shared by every user another one could put a file of
  // that name first.
  const QString pasta =
      plataforma::comBarraFinal(plataforma::atual().pastaPerfilUsuario()) + "Temp";
  try {
    // If the folder cannot be created, the failure is swallowed here.
    mod_Arquivos::pCriarDiretorio(pasta);
  } catch (const Falha&) {
    // Nothing can be downloaded there then, and the download says so.
  }
  return plataforma::comBarraFinal(pasta);
}

bool fInstalarComponente(const QString& titulo, const QString& /*caminhoLocal*/,
                         const QString& endereco, QString& mensagem, const QString& versaoMinima,
                         bool /*carregado*/) {
  // The installer keeps the file name from the last segment of the address.
  const QString nome = endereco.mid(endereco.lastIndexOf('/') + 1);
  const QString instalador = fPastaTemporaria() + nome;
  // Removes any earlier installer of the same name before the download.
  mod_Arquivos::pApagarArquivo(instalador, false);
  const auto baixado = atualizacao::fBaixarArquivo(endereco, instalador);
  if (baixado.situacao == atualizacao::Download::NaoAutentico) {
    mensagem = atualizacao::mensagemNaoAutentico(nome);
    return false;
  }
  if (baixado.situacao != atualizacao::Download::Baixado) {
    mensagem = "Não foi possível fazer o download do arquivo!";
    return false;
  }
  const QString versao = Atualizacoes().fVersaoArquivo(instalador);
  // A version below the minimum refuses the installation before the user is asked anything.
  if (compararVersoes(versao, versaoMinima) < 0) {
    mensagem = "A versão do servidor (" + versao +
               ") é anterior a versão mínima do requerida pelo Zenfa (" + versaoMinima +
               "), entre em contador com o suporte.";
    return false;
  }
  const auto resposta = plataforma::mensagem(
      "A atualização do componente [" + titulo + "] necessita que o Zenfa seja fechado." + CRLF +
          "Deseja encerrar o Zenfa e fazer a instalação agora?",
      Icone::Pergunta, plataforma::Botoes::SimNao, plataforma::BotaoPadrao::Segundo);
  if (resposta != plataforma::Resposta::Sim) {
    // Not installed: the component stays marked for the next attempt.
    mensagem = "Atualização cancelada!";
    return false;
  }
  // The program is ended only after the launcher reports that the installer was started.
  if (!lancador()(instalador)) {
    mensagem = "Não foi possível iniciar a instalação do componente [" + titulo + "].";
    return false;
  }
  plataforma::encerrarPrograma(0);
}

bool iniciarInstaladorAoTerminar(const QString& instalador, qint64 processo) {
  // The downloaded file may lack the execute bit, and the shell runs it directly.
  QFile::setPermissions(instalador, QFile::permissions(instalador) | QFile::ExeOwner);
  // The paths go in as arguments, never into the script's text.
  static const QString Espera =
      "while kill -0 \"$1\" 2>/dev/null; do sleep 0.2; done; exec \"$2\" /SILENT";
  return QProcess::startDetached(
      "/bin/sh", {"-c", Espera, "vavad-instalador", QString::number(processo), instalador});
}

}  // namespace Rotinas_Fotos
