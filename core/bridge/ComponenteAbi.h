#pragma once

// The C interface between the component bridge and a component library: what a component
// file exports so that the bridge can create its classes and pass calls and events.
// Plain C types only, so the bridge, the program and a component need not share a compiler
// or a library. Texts are UTF-8 and end with a zero byte.
#ifdef __cplusplus
extern "C" {
#endif

// Raised whenever the table below changes incompatibly; a library of another version is not
// a component for this bridge.
#define VAVAD_COMPONENTE_ABI 1

// A failure: its number (VB's and the components' own numbers) and its description. A call
// that fails fills it and answers its number; 0 means success.
typedef struct VavadErro {
  int numero;
  char descricao[1024];
} VavadErro;

// An event of a component: its name and its parameters as name/value pairs.
typedef void (*VavadEvento)(void* contexto, const char* nome, int quantidade,
                            const char* const* nomes, const char* const* valores);

// What a component library gives; the library exports vavad_componente() returning it.
typedef struct VavadComponente {
  int abi;  // VAVAD_COMPONENTE_ABI
  // An object of the class, or null when the library has no class of that name.
  void* (*criar)(const char* classe);
  void (*destruir)(void* objeto);
  int (*inicializar)(void* objeto, VavadErro* erro);
  // One text command; *resposta stays valid until the next call on the same object.
  int (*executar)(void* objeto, const char* comando, const char** resposta, VavadErro* erro);
  int (*definirPropriedade)(void* objeto, const char* nome, const char* valor, VavadErro* erro);
  void (*definirTema)(void* objeto, int tema);
  void (*receberEventos)(void* objeto, VavadEvento evento, void* contexto);
  // Optional (null when the component has no such operation).
  int (*registrar)(void* objeto, const char* id, const char* valor, VavadErro* erro);
  int (*deletar)(void* objeto, const char* id, VavadErro* erro);
} VavadComponente;

typedef const VavadComponente* (*VavadEntradaComponente)(void);
#define VAVAD_ENTRADA_COMPONENTE "vavad_componente"

#ifdef __cplusplus
}
#endif
