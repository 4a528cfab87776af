// The component bridge: host containers that load a component class from a library file and
// pass the program's calls and the component's events between them. Plain C++ over the
// system's library loader, so it carries no framework of its own into the program.
#include "core/bridge/PonteAbi.h"
#include "core/updates/RegistroVersao.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

VAVAD_REGISTRO_VERSAO("EX Controls", "DaRidurire");

namespace {

// These are the numbers the program's VB code expects as error codes.
constexpr int ObjetoNaoDefinido = 91;
constexpr int ErroAoCarregarDll = 48;
constexpr int InterfaceNaoSuportada = 430;
constexpr int PontoDeEntradaAusente = 453;
constexpr int MetodoNaoSuportado = 438;

// tema and evento live on the host, not the object, so they survive reloads and are handed to each
// newly created object.
struct Host {
  void* biblioteca = nullptr;
  const VavadComponente* componente = nullptr;
  void* objeto = nullptr;
  VavadEvento evento = nullptr;
  void* contexto = nullptr;
  int tema = 0;
};

// snprintf cuts the text to the buffer and always ends it with a terminator.
int falhar(VavadErro* erro, int numero, const std::string& descricao) {
  if (erro) {
    erro->numero = numero;
    std::snprintf(erro->descricao, sizeof erro->descricao, "%s", descricao.c_str());
  }
  return numero;
}

// The object is destroyed before dlclose because its destruir code lives in that library. On an
// empty host every step is skipped.
void descarregar(Host& host) {
  if (host.objeto) host.componente->destruir(host.objeto);
  host.objeto = nullptr;
  host.componente = nullptr;
  // The library itself stays mapped for the run (RTLD_NODELETE), as C++ libraries with unique
  // symbols do anyway: a newer copy put in its place is loaded by the next run.
  if (host.biblioteca) dlclose(host.biblioteca);
  host.biblioteca = nullptr;
}

bool arquivoComum(const char* caminho) {
  struct stat dados {};
  return ::stat(caminho, &dados) == 0 && S_ISREG(dados.st_mode);
}

void* criarHost() { return new Host; }

void destruirHost(void* host) {
  if (!host) return;
  descarregar(*static_cast<Host*>(host));
  delete static_cast<Host*>(host);
}

// Any earlier component is unloaded first. Missing arguments or a path that is not a regular file
// return 0 with no error. RTLD_NOW resolves every symbol here, so a missing one fails the load
// rather than a later call.
int carregar(void* h, const char* classe, const char* arquivo, VavadErro* erro) {
  Host& host = *static_cast<Host*>(h);
  descarregar(host);
  if (!arquivo || !classe || !arquivoComum(arquivo)) return 0;
  void* biblioteca = dlopen(arquivo, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!biblioteca)
    return falhar(erro, ErroAoCarregarDll, std::string("Error in loading DLL (") + dlerror() + ")");
  auto entrada =
      reinterpret_cast<VavadEntradaComponente>(dlsym(biblioteca, VAVAD_ENTRADA_COMPONENTE));
  if (!entrada) {
    dlclose(biblioteca);
    return falhar(
        erro, PontoDeEntradaAusente,
        std::string("Can't find DLL entry point ") + VAVAD_ENTRADA_COMPONENTE + " in " + arquivo);
  }
  // A table from a different ABI version is refused, because its fields may not line up with the
  // calls below.
  const VavadComponente* componente = entrada();
  if (!componente || componente->abi != VAVAD_COMPONENTE_ABI) {
    dlclose(biblioteca);
    return falhar(erro, InterfaceNaoSuportada,
                  "Class does not support Automation or does not support expected interface");
  }
  // An unknown class closes the library and returns 0 with no error, just like a missing file.
  void* objeto = componente->criar(classe);
  if (!objeto) {
    dlclose(biblioteca);
    return 0;
  }
  host.biblioteca = biblioteca;
  host.componente = componente;
  host.objeto = objeto;
  // Values set before this load are replayed onto the new object.
  if (host.tema) componente->definirTema(objeto, host.tema);
  if (host.evento) componente->receberEventos(objeto, host.evento, host.contexto);
  return 1;
}

// The component's object, or the failure of a host without one.
const VavadComponente* carregado(void* h, VavadErro* erro) {
  Host& host = *static_cast<Host*>(h);
  // The error is filled in here, but the number returned comes from each caller.
  if (!host.objeto)
    falhar(erro, ObjetoNaoDefinido, "Object variable or With block variable not set");
  return host.objeto ? host.componente : nullptr;
}

void* objetoDe(void* h) { return static_cast<Host*>(h)->objeto; }

int inicializar(void* h, VavadErro* erro) {
  const VavadComponente* c = carregado(h, erro);
  return c ? c->inicializar(objetoDe(h), erro) : ObjetoNaoDefinido;
}

int executar(void* h, const char* comando, const char** resposta, VavadErro* erro) {
  *resposta = "";
  const VavadComponente* c = carregado(h, erro);
  return c ? c->executar(objetoDe(h), comando, resposta, erro) : ObjetoNaoDefinido;
}

int definirPropriedade(void* h, const char* nome, const char* valor, VavadErro* erro) {
  const VavadComponente* c = carregado(h, erro);
  return c ? c->definirPropriedade(objetoDe(h), nome, valor, erro) : ObjetoNaoDefinido;
}

void definirTema(void* h, int tema) {
  Host& host = *static_cast<Host*>(h);
  // Kept even with no object loaded, so the next carregar passes it on.
  host.tema = tema;
  if (host.objeto) host.componente->definirTema(host.objeto, tema);
}

void receberEventos(void* h, VavadEvento evento, void* contexto) {
  Host& host = *static_cast<Host*>(h);
  host.evento = evento;
  host.contexto = contexto;
  if (host.objeto) host.componente->receberEventos(host.objeto, evento, contexto);
}

int semOperacao(VavadErro* erro) {
  return falhar(erro, MetodoNaoSuportado, "Object doesn't support this property or method");
}

int registrar(void* h, const char* id, const char* valor, VavadErro* erro) {
  const VavadComponente* c = carregado(h, erro);
  if (!c) return ObjetoNaoDefinido;
  // registrar and deletar may be null in a component's table; then the call fails with 438 rather
  // than crashing.
  return c->registrar ? c->registrar(objetoDe(h), id, valor, erro) : semOperacao(erro);
}

int deletar(void* h, const char* id, VavadErro* erro) {
  const VavadComponente* c = carregado(h, erro);
  if (!c) return ObjetoNaoDefinido;
  return c->deletar ? c->deletar(objetoDe(h), id, erro) : semOperacao(erro);
}

// The entries are positional, in the order of VavadPonte's fields.
const VavadPonte Ponte = {
    VAVAD_PONTE_ABI,    criarHost,   destruirHost,   carregar,  inicializar, executar,
    definirPropriedade, definirTema, receberEventos, registrar, deletar,
};

}  // namespace

// The exported, unmangled name by which the program finds the bridge.
extern "C" __attribute__((visibility("default"))) const VavadPonte* vavad_ponte() { return &Ponte; }
