/*
 * Builds an installation folder from an imported Zenfa database and the Vavad.mdb beside it, if
 * there is one. Both sources are checked first: each must exist, must not be a raw Access file and
 * must open with the right password. Each must also have the schema's tables, while missing fields
 * are only collected. Counts and the photo folder are read from them before anything is copied, so
 * a bad source leaves the folder without databases. Copy failures delete, through the engine,
 * whichever database already exists. Without a source Vavad, a new one points at the folder's
 * Fotos.
 */
#include "tools/demo/InstalacaoImportada.h"

#include "core/db/Camada_BaseDados.h"
#include "core/db/Dao.h"
#include "core/platform/ConfiguracaoPrograma.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/Falha.h"
#include "core/platform/Plataforma.h"
#include "tools/builders/EsquemaZenfa.h"
#include "tools/builders/FabricaBancos.h"
#include "tools/demo/ComPastaDoPrograma.h"
#include "tools/demo/InstalacaoDemo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <memory>

namespace demo {
namespace {

constexpr long ArquivoJaExiste = 58;
constexpr long ErroDeAcesso = 75;
// The numbers the header documents for a missing file, a wrong password, a missing table and an
// Access file not yet imported.
constexpr long ArquivoNaoEncontrado = 3024;
constexpr long SenhaInvalida = 3031;
constexpr long TabelaNaoEncontrada = 3078;
constexpr long NaoEBancoDoMotor = 3343;

const QString TabelaCaminho = "tabela_caminho";

// Access keeps its format's name at the start of the file; the engine cannot open such a
// file until vavad-importar has brought it in.
bool arquivoDoAccess(const QString& caminho) {
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::ReadOnly)) return false;
  // The 15 signature characters sit at offsets 4 to 18. A file shorter than 19 bytes yields a
  // shorter slice and never matches, and a file that cannot be opened is left to the engine.
  const QByteArray inicio = arquivo.read(19);
  return inicio.mid(4) == "Standard Jet DB" || inicio.mid(4) == "Standard ACE DB";
}

void verificarArquivo(const QString& caminho) {
  if (!QFileInfo(caminho).isFile())
    throw Falha(ArquivoNaoEncontrado, "Não foi possível encontrar o arquivo " + caminho + ".");
  if (arquivoDoAccess(caminho))
    throw Falha(NaoEBancoDoMotor, "O arquivo " + caminho +
                                      " é um banco do Access: importe-o antes com vavad-importar "
                                      "(vavad-importar ORIGEM.mdb DESTINO.mdb).");
}

std::unique_ptr<dao::BancoDados> abrirParaLer(const QString& caminho, const QString& connect) {
  try {
    return DBEngine().OpenDatabase(caminho, false, true, connect);
  } catch (const Falha& falha) {
    // Only the password failure is replaced, with guidance on where the password comes from; every
    // other engine failure passes through unchanged.
    if (falha.numero() != SenhaInvalida) throw;
    throw Falha(SenhaInvalida, "Senha inválida. " + caminho +
                                   " deve ter a senha do Zenfa das configurações "
                                   "(VAVAD_SENHA ao importá-lo).");
  }
}

// The schema's tables that the file lacks; the missing fields of the others go to `campos`.
QStringList tabelasAusentes(dao::BancoDados& banco, const esquema::Esquema& esquema,
                            QStringList& campos) {
  const QStringList existentes = banco.nomesTabelas();
  QStringList ausentes;
  for (const esquema::Tabela& tabela : esquema) {
    // Table and field names compare case-insensitively, so "TABELA_PRO" matches "Tabela_Pro". The
    // fields of a missing table are not listed.
    if (!existentes.contains(tabela.nome, Qt::CaseInsensitive)) {
      ausentes << tabela.nome;
      continue;
    }
    QStringList nomes;
    for (const dao::Campo& campo : banco.TableDef(tabela.nome).Fields) nomes << campo.Name;
    for (const esquema::Campo& campo : tabela.campos)
      if (!nomes.contains(campo.nome, Qt::CaseInsensitive))
        campos << tabela.nome + "." + campo.nome;
  }
  return ausentes;
}

void exigirTabelas(dao::BancoDados& banco, const QString& caminho, const esquema::Esquema& esquema,
                   QStringList& campos) {
  // Missing tables stop the import; missing fields only accumulate in campos, across both files.
  const QStringList ausentes = tabelasAusentes(banco, esquema, campos);
  if (!ausentes.isEmpty())
    throw Falha(TabelaNaoEncontrada,
                "O arquivo " + caminho +
                    " não tem as tabelas de que o programa precisa: " + ausentes.join(", ") + ".");
}

long contar(dao::BancoDados& banco, const QString& tabela) {
  auto rs = banco.OpenRecordset("SELECT COUNT(*) FROM [" + tabela + "]", dao::dbOpenSnapshot);
  const long quantidade = rs->valor(0).toLongLong();
  rs->Close();
  return quantidade;
}

// The folder of the first row of tabela_caminho, as the program reads it.
QString pastaGravada(dao::BancoDados& banco) {
  auto rs = banco.OpenRecordset("SELECT diretorio FROM " + TabelaCaminho, dao::dbOpenSnapshot);
  // An empty tabela_caminho gives an empty folder.
  const QString pasta = rs->Eof() ? QString() : rs->valor(0).toString();
  rs->Close();
  return pasta;
}

// The Vavad.mdb beside the Zenfa file, whatever the case of its name.
QString vavadAoLado(const QString& origem) {
  const QFileInfo zenfa(origem);
  const QStringList achados = zenfa.dir().entryList({"Vavad.mdb"}, QDir::Files);
  if (achados.isEmpty()) return {};
  const QString vavad = zenfa.dir().filePath(achados.first());
  // When the origin is itself that Vavad.mdb, the canonical paths are equal and nothing is
  // returned, so the file is not taken as its own companion.
  return QFileInfo(vavad).canonicalFilePath() == zenfa.canonicalFilePath() ? QString() : vavad;
}

void copiar(const QString& origem, const QString& destino) {
  try {
    DBEngine().copiarBanco(origem, destino);
  } catch (const Falha& falha) {
    // Any engine failure while copying becomes 75, keeping the engine's description.
    throw Falha(ErroDeAcesso, "Não foi possível copiar " + origem + " para " + destino + ": " +
                                  falha.descricao());
  }
}

}  // namespace

bool caminhoDoWindows(const QString& caminho) {
  // Matches a drive letter followed by either slash, or a leading double backslash: "C:\Fotos\"
  // and "\\loja\fotos" match, "/home/fotos" does not.
  static const QRegularExpression windows(R"(^([A-Za-z]:[\\/]|\\\\))");
  return windows.match(caminho).hasMatch();
}

ResumoImportada criarInstalacaoDe(const QString& origem, const QString& pasta) {
  if (jaInstalada(pasta))
    throw Falha(ArquivoJaExiste,
                "A pasta " + pasta + " já contém uma instalação (Zenfa.mdb ou Vavad.mdb).");
  verificarArquivo(origem);
  ResumoImportada resumo;
  resumo.vavadOrigem = vavadAoLado(origem);
  if (!resumo.vavadOrigem.isEmpty()) verificarArquivo(resumo.vavadOrigem);

  const QDir raiz(QDir::cleanPath(QDir::current().absoluteFilePath(pasta)));
  // Creates the installation folder itself, with any missing parents.
  if (!raiz.mkpath("."))
    throw Falha(ErroDeAcesso, "Não foi possível criar a pasta " + raiz.path() + ".");
  ComPastaDoPrograma programa(raiz.path());
  const QString connect = ";pwd=" + configuracao::ler(configuracao::SenhaZenfa).value_or("");
  {
    // The block ends the read handle's life before the file is copied.
    auto zenfa = abrirParaLer(origem, connect);
    exigirTabelas(*zenfa, origem, esquema::esquemaZenfa(), resumo.camposAusentes);
    resumo.produtos = contar(*zenfa, "Tabela_Pro");
    resumo.clientes = contar(*zenfa, "Tabela_Cli");
    resumo.funcionarios = contar(*zenfa, "Tabela_Fun");
    resumo.fornecedores = contar(*zenfa, "Tabela_For");
    zenfa->Close();
  }
  if (!resumo.vavadOrigem.isEmpty()) {
    auto vavad = abrirParaLer(resumo.vavadOrigem, {});
    exigirTabelas(*vavad, resumo.vavadOrigem, esquema::esquemaVavad(), resumo.camposAusentes);
    for (const esquema::Tabela& tabela : esquema::esquemaVavad())
      if (tabela.nome != TabelaCaminho) resumo.ligacoes += contar(*vavad, tabela.nome);
    resumo.pastaFotos = pastaGravada(*vavad);
    vavad->Close();
  }

  const QString zenfa = raiz.filePath("Zenfa.mdb");
  const QString vavad = raiz.filePath("Vavad.mdb");
  try {
    copiar(origem, zenfa);
    if (!resumo.vavadOrigem.isEmpty()) {
      copiar(resumo.vavadOrigem, vavad);
    } else {
      if (!raiz.mkpath("Fotos"))
        throw Falha(ErroDeAcesso, "Não foi possível criar a pasta " + raiz.filePath("Fotos") + ".");
      resumo.pastaFotos = plataforma::comBarraFinal(raiz.filePath("Fotos"));
      fabrica::criarBanco(vavad, {}, esquema::esquemaVavad(), [&resumo](Camada_BaseDados& base) {
        fabrica::inserir(base, TabelaCaminho, {{"diretorio", base.Con_Texto(resumo.pastaFotos)}});
      });
    }
  } catch (...) {
    // Deletion errors are swallowed, so the original failure is the one rethrown.
    for (const QString& banco : {zenfa, vavad}) {
      try {
        if (QFileInfo::exists(banco)) DBEngine().excluirBanco(banco);
      } catch (const Falha&) {
      }
    }
    throw;
  }
  // For a new Vavad.mdb this is the local Fotos path; only a folder kept from an imported file can
  // be flagged.
  resumo.pastaDoWindows = caminhoDoWindows(resumo.pastaFotos);
  return resumo;
}

}  // namespace demo
