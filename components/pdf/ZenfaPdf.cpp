// Entry point of ZenfaPDF.dll: the PdfPrinter class behind the component bridge's C interface.
#include "components/pdf/ImpressoraPdf.h"

#include "core/bridge/ComponenteAbi.h"
#include "core/platform/ErrosSistema.h"
#include "core/updates/RegistroVersao.h"

#include <QGuiApplication>

#include <cstring>
#include <exception>

VAVAD_REGISTRO_VERSAO("Zenfa PDF", "Zenfa PDF");

namespace {

// One per created PdfPrinter. resposta holds the bytes of the last answer, so the pointer handed
// back by executar stays valid after the call returns. evento and contexto are what aoSalvar fires
// through; tema is only stored.
struct Objeto {
  ImpressoraPdf impressora;
  QByteArray resposta;
  VavadEvento evento = nullptr;
  void* contexto = nullptr;
  int tema = 0;
};

// Copies the failure's number and text into the caller's struct when there is one, and returns the
// number as the call's result either way.
int falhar(VavadErro* erro, const Falha& falha) {
  if (erro) {
    erro->numero = int(falha.numero());
    QByteArray texto = falha.descricao().toUtf8();
    // Cut where a character starts, so a long text still ends in valid UTF-8.
    qsizetype tamanho = std::min<qsizetype>(texto.size(), sizeof erro->descricao - 1);
    // Only a cut text needs this. If the cut lands on a byte of the form 10xxxxxx, it steps back
    // to the character's first byte, so the half character is dropped rather than left broken.
    if (tamanho < texto.size())
      while (tamanho > 0 && (quint8(texto[tamanho]) & 0xc0) == 0x80) --tamanho;
    std::memcpy(erro->descricao, texto.constData(), size_t(tamanho));
    erro->descricao[tamanho] = '\0';
  }
  return int(falha.numero());
}

// Fonts and painting need Qt's graphical application, which the program creates.
void exigirAplicacao() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    throw Falha(erros::ErroInterno, "O componente PDF precisa de uma aplicação gráfica do Qt.");
}

// Nothing may leave through the C interface: every failure becomes a number and a text.
template <typename Acao>
int proteger(void* objeto, VavadErro* erro, Acao&& acao) {
  // A null object gives ChamadaInvalida. Success returns 0, a Falha returns its own number, and
  // any other std::exception returns ErroInterno.
  try {
    if (!objeto) throw erros::falha(erros::ChamadaInvalida);
    acao(*static_cast<Objeto*>(objeto));
    return 0;
  } catch (const Falha& falha) {
    return falhar(erro, falha);
  } catch (const std::exception&) {
    return falhar(erro, erros::falha(erros::ErroInterno));
  }
}

// A null pointer is read as an empty string.
QString texto(const char* utf8) { return QString::fromUtf8(utf8 ? utf8 : ""); }

void* criar(const char* classe) {
  // Only the class "PdfPrinter" is made, in any letter case. Any other name gives nullptr.
  if (!classe || qstricmp(classe, "PdfPrinter") != 0) return nullptr;
  try {
    // A failed allocation throws std::bad_alloc, which is caught below and becomes nullptr.
    auto* objeto = new Objeto;
    // The raw pointer is safe to capture because the object owns the callback. The path's bytes
    // live only during the event call, so the receiver must copy them to keep them.
    objeto->impressora.aoSalvar = [objeto](const QString& arquivo) {
      if (!objeto->evento) return;
      const QByteArray caminho = arquivo.toUtf8();
      const char* const nomes[] = {"Arquivo"};
      const char* const valores[] = {caminho.constData()};
      objeto->evento(objeto->contexto, "Salvo", 1, nomes, valores);
    };
    return objeto;
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Deleting a null pointer does nothing.
void destruir(void* objeto) { delete static_cast<Objeto*>(objeto); }

int inicializar(void* objeto, VavadErro* erro) {
  return proteger(objeto, erro, [](Objeto& o) {
    exigirAplicacao();
    o.impressora.limpar();
  });
}

int executar(void* objeto, const char* comando, const char** resposta, VavadErro* erro) {
  // Set first, so a failing call still leaves the caller a valid empty answer.
  if (resposta) *resposta = "";
  return proteger(objeto, erro, [&](Objeto& o) {
    exigirAplicacao();
    o.resposta = o.impressora.executar(texto(comando));
    // Points into o.resposta, so it is valid only until the next executar on this object or its
    // destruction.
    if (resposta) *resposta = o.resposta.constData();
  });
}

// Storing a value needs no graphical application, so exigirAplicacao is not called here.
int definirPropriedade(void* objeto, const char* nome, const char* valor, VavadErro* erro) {
  return proteger(objeto, erro,
                  [&](Objeto& o) { o.impressora.definirPropriedade(texto(nome), texto(valor)); });
}

void definirTema(void* objeto, int tema) {
  if (objeto) static_cast<Objeto*>(objeto)->tema = tema;
}

void receberEventos(void* objeto, VavadEvento evento, void* contexto) {
  if (!objeto) return;
  static_cast<Objeto*>(objeto)->evento = evento;
  static_cast<Objeto*>(objeto)->contexto = contexto;
}

int registrar(void* objeto, const char* id, const char* valor, VavadErro* erro) {
  return proteger(objeto, erro,
                  [&](Objeto& o) { o.impressora.registrar(texto(id), texto(valor)); });
}

int deletar(void* objeto, const char* id, VavadErro* erro) {
  return proteger(objeto, erro, [&](Objeto& o) { o.impressora.deletar(texto(id)); });
}

// The entries are positional, so their order must follow the fields of VavadComponente.
const VavadComponente Componente = {
    VAVAD_COMPONENTE_ABI, criar,       destruir,       inicializar, executar,
    definirPropriedade,   definirTema, receberEventos, registrar,   deletar,
};

}  // namespace

// An unmangled, exported name, so a loader can find the table with dlsym.
extern "C" __attribute__((visibility("default"))) const VavadComponente* vavad_componente() {
  return &Componente;
}
