// A component for tests: it writes every call it receives, one per line, to the file named by
// GRAVADOR_REGISTRO, and answers as a device would, from what it was last told. Built twice:
// with and without the registration operations.
#include "core/bridge/ComponenteAbi.h"
#include "core/updates/RegistroVersao.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

VAVAD_REGISTRO_VERSAO("Gravador de teste", "Vavad");

namespace {

// State of one created object. Properties start at page defaults, are set with "Name:=value" and
// read with "Name.Get". resposta holds the last answer, whose text the caller receives and which
// the next command on this object replaces.
struct Gravador {
  std::map<std::string, std::string> propriedades{
      {"ScaleWidth", "559.28"}, {"ScaleHeight", "805.89"}, {"FillColor", "16777215"},
      {"FontName", "Arial"},    {"FontSize", "10"},        {"CurrentX", "0"},
      {"CurrentY", "0"},        {"DrawWidth", "0.12"},     {"FontBold", "False"},
  };
  std::string resposta;
  VavadEvento evento = nullptr;
  void* contexto = nullptr;
};

// Opens the file in append mode on each call; without GRAVADOR_REGISTRO nothing is written.
void gravar(const std::string& linha) {
  if (const char* arquivo = std::getenv("GRAVADOR_REGISTRO"))
    std::ofstream(arquivo, std::ios::app) << linha << '\n';
}

// Fills the caller's error, cutting the description to fit its buffer, and returns the number so
// callers can pass it on as their status.
int falhar(VavadErro* erro, int numero, const char* descricao) {
  erro->numero = numero;
  std::snprintf(erro->descricao, sizeof erro->descricao, "%s", descricao);
  return numero;
}

bool comeca(const std::string& texto, const char* prefixo) { return texto.rfind(prefixo, 0) == 0; }

// The shortest text of a number, with a point.
std::string numero(double valor) {
  char texto[32];
  // %.10g keeps up to ten significant digits and drops trailing zeros: 0 + 11.5 gives "11.5", and
  // 23.0 gives "23".
  std::snprintf(texto, sizeof texto, "%.10g", valor);
  return texto;
}

// Only the class "PdfPrinter" makes an object; any other name gets null.
void* criar(const char* classe) {
  return std::strcmp(classe, "PdfPrinter") == 0 ? new Gravador : nullptr;
}

void destruir(void* objeto) {
  gravar("[destruir]");
  delete static_cast<Gravador*>(objeto);
}

int inicializar(void*, VavadErro* erro) {
  gravar("[inicializar]");
  if (const char* falha = std::getenv("GRAVADOR_FALHA_INICIAR")) return falhar(erro, 5000, falha);
  return 0;
}

// The command is logged first, then handled. An assignment is checked for first, then a ".Get"
// read, then the drawing and file commands by prefix; any other command answers empty.
int executar(void* objeto, const char* comando, const char** resposta, VavadErro* erro) {
  Gravador& g = *static_cast<Gravador*>(objeto);
  const std::string c = comando;
  std::string linha = c;
  g.resposta.clear();
  if (comeca(c, "DrawImage:")) {
    // Tells whether the picture's file was there when the command came.
    struct stat dados {};
    // The path runs from after "DrawImage:" (10 characters) up to the first comma.
    const std::string arquivo = c.substr(10, c.find(',') - 10);
    linha += ::stat(arquivo.c_str(), &dados) == 0 && dados.st_size > 0 ? " [arquivo presente]"
                                                                       : " [sem arquivo]";
  }
  gravar(linha);
  const auto atribuicao = c.find(":=");
  if (atribuicao != std::string::npos) {
    g.propriedades[c.substr(0, atribuicao)] = c.substr(atribuicao + 2);
  } else if (c.size() > 4 && c.compare(c.size() - 4, 4, ".Get") == 0) {
    g.resposta = g.propriedades[c.substr(0, c.size() - 4)];
  } else if (comeca(c, "DrawText:")) {
    // A line of text is 11.5 points high and each character 5 points wide.
    auto& x = g.propriedades["CurrentX"];
    auto& y = g.propriedades["CurrentY"];
    if (comeca(c, "DrawText:True,")) {
      x = "0";
      y = numero(std::stod(y) + 11.5);
    } else {
      // Subtracts 15, the length of "DrawText:False,": "DrawText:False,abc" moves X by 3
      // characters times 5, that is 15 points.
      x = numero(std::stod(x) + 5.0 * double(c.size() - 15));
    }
  } else if (comeca(c, "NewPage:")) {
    g.propriedades["CurrentX"] = g.propriedades["CurrentY"] = "0";
  } else if (comeca(c, "TextWidth:")) {
    // "TextWidth:" is 10 characters, so "TextWidth:abcd" answers 20.
    g.resposta = std::to_string((c.size() - 10) * 5);
  } else if (comeca(c, "TextHeight:")) {
    // GRAVADOR_ALTURA_TEXTO: a font that cannot be sized.
    const char* altura = std::getenv("GRAVADOR_ALTURA_TEXTO");
    g.resposta = altura ? altura : "11.5";
  } else if (comeca(c, "Salvar:")) {
    const std::string caminho = c.substr(7);
    std::ofstream arquivo(caminho);
    // A path that cannot be opened fails with 76 before any event is raised.
    if (!arquivo) return falhar(erro, 76, "Path not found");
    arquivo << "documento gravado";
    if (g.evento) {
      const char* nomes[] = {"Arquivo"};
      const char* valores[] = {caminho.c_str()};
      // After writing, the registered callback receives "Salvo" with one pair, Arquivo set to the
      // path.
      g.evento(g.contexto, "Salvo", 1, nomes, valores);
    }
  } else if (comeca(c, "Falhar:")) {
    return falhar(erro, 13, "Tipos incompatíveis");
  }
  *resposta = g.resposta.c_str();
  return 0;
}

// Only logged: these properties are not stored, so ".Get" does not see them.
int definirPropriedade(void*, const char* nome, const char* valor, VavadErro*) {
  gravar(std::string("[propriedade] ") + nome + "=" + valor);
  return 0;
}

void definirTema(void*, int tema) { gravar("[tema] " + std::to_string(tema)); }

void receberEventos(void* objeto, VavadEvento evento, void* contexto) {
  static_cast<Gravador*>(objeto)->evento = evento;
  static_cast<Gravador*>(objeto)->contexto = contexto;
}

#ifndef GRAVADOR_SEM_REGISTRO
int registrar(void*, const char* id, const char* valor, VavadErro*) {
  gravar(std::string("[registrar] ") + id + "=" + valor);
  return 0;
}

int deletar(void*, const char* id, VavadErro*) {
  gravar(std::string("[deletar] ") + id);
  return 0;
}
#endif

// The function table handed to the host; when built with GRAVADOR_SEM_REGISTRO, the last two slots
// are null.
const VavadComponente Componente = {
    VAVAD_COMPONENTE_ABI,
    criar,
    destruir,
    inicializar,
    executar,
    definirPropriedade,
    definirTema,
    receberEventos,
#ifdef GRAVADOR_SEM_REGISTRO
    nullptr,
    nullptr,
#else
    registrar,
    deletar,
#endif
};

}  // namespace

// C linkage and default visibility keep the symbol visible by its plain name outside the shared
// library.
extern "C" __attribute__((visibility("default"))) const VavadComponente* vavad_componente() {
  return &Componente;
}
