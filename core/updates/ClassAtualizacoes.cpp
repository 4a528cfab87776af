/*
 * Keeps a list of components keyed by file name, each with its local path, download address,
 * minimum version and control flags, and answers queries about them. pIncluirComponente adds or
 * overwrites entries and reads the installed version through the injected reader, and the queries
 * find entries with achar. VerificarAtualizacoes and VerificarAtualizacoesObrigatorias re-read
 * versions from disk and rewrite Controlar and Obrigatoria. The counts and lists from
 * Obrigatorias, ListaOrigatoriosPendentes and FiltraItensControlados therefore reflect the last
 * pass. Atualizacoes returns one shared instance whose reader takes ProductVersion from
 * DadosArquivos.
 */
#include "core/updates/ClassAtualizacoes.h"

#include "core/errors/mod_TratamentoErro.h"
#include "core/files/mod_Arquivos.h"
#include "core/platform/ConfiguracaoPrograma.h"
#include "core/platform/EstadoPrograma.h"
#include "core/updates/DadosArquivos.h"
#include "core/updates/Versoes.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Lookup key of the component bridge; it equals the key chave gives to the bridge path registered
// in Registrar_Basicos.
const QString DaRidurire = QStringLiteral("DARIDURIRE.DLL");

// "Dlls/ZenfaPDF.dll " gives "ZENFAPDF.DLL", so two paths with the same file name in different
// folders share one entry.
QString chave(const QString& caminho) { return fNomeArquivo(caminho).trimmed().toUpper(); }

// Where the maker's server keeps the suite's customization components.
QString enderecoNoServidor(const QString& arquivo) {
  return configuracao::ler(configuracao::ServidorAtualizacoes).value_or(QString()) +
         "download/zenfa11/customizacoes/" + arquivo;
}

bool abaixo(const QString& versao, const QString& minima) {
  // True only when compararVersoes puts `versao` strictly before `minima`; an equal version is not
  // below.
  return versoes::compararVersoes(versao, minima) < 0;
}

// A component file left empty by a broken download is no file.
void apagarSeVazio(const QString& caminho) {
  const QFileInfo arquivo(caminho);
  // Only a regular file of zero bytes is removed; a missing file or a folder is left alone.
  if (arquivo.isFile() && arquivo.size() == 0) mod_Arquivos::pApagarArquivo(caminho, false);
}

}  // namespace

QString fNomeArquivo(const QString& caminho) {
  // The later of the last backslash and the last slash wins, so mixed separators work:
  // C:\a/b\c.dll gives c.dll; a trailing separator gives an empty name.
  const qsizetype barra = std::max(caminho.lastIndexOf('\\'), caminho.lastIndexOf('/'));
  return barra < 0 ? caminho : caminho.mid(barra + 1);
}

ClassAtualizacoes::ClassAtualizacoes(LeitorVersao leitor) : leitor_(std::move(leitor)) {}

QString ClassAtualizacoes::caminhoCompleto(const QString& caminhoLocal) {
  if (!QDir::isRelativePath(caminhoLocal)) return caminhoLocal;
  // A relative path is joined to CaminhoAplicativo, or to the current folder while that is empty.
  const QString pasta = CaminhoAplicativo.isEmpty() ? QDir::currentPath() : CaminhoAplicativo;
  return QDir(pasta).filePath(caminhoLocal);
}

QString ClassAtualizacoes::fVersaoArquivo(const QString& caminho, bool bruta) const {
  // Without a reader every version is empty.
  const QString versao = leitor_ ? leitor_(caminho) : QString();
  return bruta ? versao : versoes::fVersaoDoProduto(versao);
}

Componente* ClassAtualizacoes::achar(const QString& vArquivo) {
  const QString nome = chave(vArquivo);
  for (Componente& c : lista_)
    if (c.Arquivo == nome) return &c;
  return nullptr;
}

const Componente* ClassAtualizacoes::achar(const QString& vArquivo) const {
  return const_cast<ClassAtualizacoes*>(this)->achar(vArquivo);
}

bool ClassAtualizacoes::Registrar_Basicos() {
  // Each call replaces any entry with the same file name, so registering again refreshes both
  // entries instead of adding more.
  mod_TratamentoErro::tratado("ClassAtualizacoes.Registrar_ZenfaNFe", [this] {
    pIncluirComponente(true, "EX Controls", mod_Arquivos::fDiretorioWindows() + "DaRidurire.dll",
                       enderecoNoServidor("DaRidurire.exe"), "10.1.3.0", false, true, {});
    pIncluirComponente(true, "EX Zenfa PDF", "Dlls/ZenfaPDF.dll",
                       enderecoNoServidor("ZenfaPDF.dll"), "10.1.2.0", false, false, {});
  });
  return true;
}

void ClassAtualizacoes::pIncluirComponente(bool obrigatoria, const QString& titulo,
                                           const QString& caminhoLocal, const QString& caminhoSite,
                                           const QString& versaoMinima, bool fixa, bool instalacao,
                                           const QString& dependencias) {
  Componente* c = achar(caminhoLocal);
  if (!c) {
    Componente novo;
    // A new entry gets the last entry's ID plus one, starting at 1; an existing one keeps its ID.
    novo.ID = lista_.isEmpty() ? 1 : lista_.last().ID + 1;
    lista_ << novo;
    c = &lista_.last();
  }
  c->Controlar = obrigatoria;
  c->Obrigatoria = obrigatoria;
  c->Titulo = titulo;
  c->Arquivo = chave(caminhoLocal);
  c->CaminhoLocal = caminhoLocal;
  c->CaminhoSite = caminhoSite;
  c->VersaoMinima = versaoMinima;
  c->Fixa = fixa;
  c->Instalacao = instalacao;
  c->Dependencias = dependencias;
  // Re-registration also clears these run-time flags; Descricao and Verificado keep their values.
  c->Carregado = c->Atualizado = c->Forcar = false;
  // The version is read only when there is a minimum to compare with and the file exists; an empty
  // VersaoAtual makes fVerificarPendencia answer not pending.
  c->VersaoAtual = !versaoMinima.isEmpty() && mod_Arquivos::fExisteArquivo(caminhoLocal)
                       ? fVersaoArquivo(caminhoLocal)
                       : QString();
}

bool ClassAtualizacoes::Registrado(const QString& vArquivo) const { return achar(vArquivo); }

bool ClassAtualizacoes::existe(const QString& vArquivo) const {
  if (const Componente* c = achar(vArquivo)) return QFileInfo::exists(c->CaminhoLocal);
  // An unregistered name is looked for in the program folder, a DLL under Dlls: x\Foo.dll is
  // sought as Dlls/Foo.dll.
  const QString nome = fNomeArquivo(vArquivo);
  if (nome.endsWith("DLL", Qt::CaseInsensitive))
    return QFileInfo::exists(caminhoCompleto("Dlls/" + nome));
  return QFileInfo::exists(caminhoCompleto(nome));
}

bool ClassAtualizacoes::fVerificarPendencia(const Componente& c) const {
  if (!QFileInfo::exists(c.CaminhoLocal)) return true;
  // With no minimum or no known installed version there is nothing to compare, so an existing file
  // is not pending.
  if (c.VersaoMinima.isEmpty() || c.VersaoAtual.isEmpty()) return false;
  return abaixo(c.VersaoAtual, c.VersaoMinima);
}

bool ClassAtualizacoes::Pendente(const QString& vArquivo) const {
  const Componente* c = achar(vArquivo);
  // An unregistered name counts as pending.
  return !c || fVerificarPendencia(*c);
}

bool ClassAtualizacoes::Desatualizado(const QString& vArquivo, const QString& vVersaoMinima) const {
  const Componente* c = achar(vArquivo);
  if (!c) return false;
  const QString minima = vVersaoMinima.isEmpty() ? c->VersaoMinima : vVersaoMinima;
  // An empty argument falls back to the registered minimum; the version is read afresh from disk,
  // not taken from VersaoAtual.
  return abaixo(fVersaoArquivo(caminhoCompleto(c->CaminhoLocal)), minima);
}

bool ClassAtualizacoes::Controlar(const QString& vArquivo, bool vControlar, bool vCarregado,
                                  bool vForcar, bool vObrigatoria) {
  Componente* c = achar(vArquivo);
  // An unknown name is left untouched and gives false; otherwise the requested control state is
  // returned.
  if (!c) return false;
  c->Controlar = vControlar;
  c->Carregado = vCarregado;
  c->Obrigatoria = vObrigatoria;
  c->Forcar = vForcar;
  return vControlar;
}

bool ClassAtualizacoes::ControlarDaRidurire() {
  return Controlar("DaRidurire.dll", true, true, false, true);
}

bool ClassAtualizacoes::Informacoes(int id, QString& vArquivo, QString& vCaminhoLocal,
                                    QString& vCaminhoSite, QString& vTitulo, QString& vVersaoMinima,
                                    QString& vDependencias) const {
  const Componente* achado = nullptr;
  if (id >= 1) {
    for (const Componente& c : lista_)
      if (c.ID == id) achado = &c;
  } else {
    achado = achar(vArquivo);
  }
  if (!achado) {
    // On a miss every output text is cleared, so no value from an earlier call remains.
    for (QString* texto :
         {&vArquivo, &vCaminhoLocal, &vCaminhoSite, &vTitulo, &vVersaoMinima, &vDependencias})
      texto->clear();
    return false;
  }
  vArquivo = achado->Arquivo;
  vCaminhoLocal = achado->CaminhoLocal;
  vCaminhoSite = achado->CaminhoSite;
  vTitulo = achado->Titulo;
  vVersaoMinima = achado->VersaoMinima;
  vDependencias = achado->Dependencias;
  return true;
}

bool ClassAtualizacoes::Fixa(const QString& vTitulo) const {
  for (const Componente& c : lista_)
    if (c.Titulo == vTitulo) return c.Fixa;
  return false;
}

int ClassAtualizacoes::Obrigatorias() const {
  int quantas = 0;
  // Each bool adds 0 or 1, counting entries both controlled and required.
  for (const Componente& c : lista_) quantas += c.Controlar && c.Obrigatoria;
  return quantas;
}

QString ClassAtualizacoes::ListaOrigatoriosPendentes() const {
  QStringList titulos;
  for (const Componente& c : lista_)
    if (c.Controlar && c.Obrigatoria) titulos << c.Titulo;
  return titulos.join(", ");
}

QList<Componente> ClassAtualizacoes::FiltraItensControlados() const {
  QList<Componente> controlados;
  for (const Componente& c : lista_)
    if (c.Controlar) controlados << c;
  return controlados;
}

void ClassAtualizacoes::VerificarAtualizacoesObrigatorias() {
  for (Componente& c : lista_) {
    // A pass can remove control but never adds it.
    if (!c.Controlar) continue;
    const QString caminho = caminhoCompleto(c.CaminhoLocal);
    apagarSeVazio(caminho);
    // A missing file leaves its entry as it was: it stays controlled.
    if (!QFileInfo::exists(caminho)) continue;
    if (!c.VersaoMinima.isEmpty()) {
      c.VersaoAtual = fVersaoArquivo(caminho);
      // Below the minimum the entry stays controlled and becomes required only when neither Fixa
      // nor Forcar is set; with either it leaves control. At or above the minimum it stays
      // controlled but is not required.
      if (abaixo(c.VersaoAtual, c.VersaoMinima)) {
        const bool livre = !c.Fixa && !c.Forcar;
        c.Controlar = livre;
        if (livre) c.Obrigatoria = true;
      } else {
        c.Obrigatoria = false;
      }
    } else if (!c.Fixa && !c.Forcar) {
      c.Controlar = false;
    }
  }
}

void ClassAtualizacoes::VerificarAtualizacoes(bool vControlados, bool ponteDisponivel) {
  if (vControlados) {
    // When checking controlled entries, the bridge is controlled again even if a pass removed it,
    // and is required when pending.
    if (Componente* ponte = achar(DaRidurire)) {
      ponte->Controlar = true;
      ponte->Obrigatoria = fVerificarPendencia(*ponte);
    }
  }
  for (Componente& c : lista_) {
    if (!c.Controlar) continue;
    apagarSeVazio(c.CaminhoLocal);
    if (!QFileInfo::exists(c.CaminhoLocal)) {
      // `?:` binds after `&&`: only the bridge, when it answered its test, takes the inverse. With
      // vControlados and ponteDisponivel both true, a missing bridge is not required and any other
      // missing file is.
      c.Obrigatoria = ponteDisponivel && c.Arquivo == DaRidurire ? !vControlados : vControlados;
    } else if (!c.VersaoMinima.isEmpty()) {
      c.VersaoAtual = fVersaoArquivo(c.CaminhoLocal);
      const int comparacao = versoes::compararVersoes(c.VersaoAtual, c.VersaoMinima);
      if (comparacao < 0) {
        c.Obrigatoria = vControlados;
      } else {
        c.Obrigatoria = false;
        // A bridge exactly at its minimum leaves control; one above it stays controlled but not
        // required.
        if (comparacao == 0 && c.Arquivo == DaRidurire) c.Controlar = false;
      }
    } else if (!c.Fixa && !c.Forcar) {
      c.Controlar = false;
    }
  }
}

ClassAtualizacoes& Atualizacoes() {
  // Created on the first call and shared afterwards; its reader returns the raw ProductVersion,
  // empty for a file without a record.
  static ClassAtualizacoes registro([](const QString& caminho) {
    DadosArquivos dados;
    dados.definirCaminho(caminho);
    return dados.ProductVersion;
  });
  return registro;
}
