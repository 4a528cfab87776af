#pragma once

#include "core/bridge/ComponenteAbi.h"

// The C interface of the component bridge ("DaRidurire.dll"): host containers that load a
// component class from a library file and pass calls and events between it and the program.
#ifdef __cplusplus
extern "C" {
#endif

#define VAVAD_PONTE_ABI 1

// What the bridge library gives; it exports vavad_ponte() returning it.
typedef struct VavadPonte {
  int abi;  // VAVAD_PONTE_ABI
  void* (*criarHost)(void);
  // Unloads the component the host holds.
  void (*destruirHost)(void* host);
  // Loads `classe` from the library file `arquivo`: 1 when loaded; 0 when the file or the
  // class is missing; a failure number (erro filled) when the file is no component of this
  // bridge's version.
  int (*carregar)(void* host, const char* classe, const char* arquivo, VavadErro* erro);
  // The calls below fail with 91 while no component is loaded and pass the component's
  // failures on; registrar and deletar fail with 438 when the component lacks them.
  int (*inicializar)(void* host, VavadErro* erro);
  int (*executar)(void* host, const char* comando, const char** resposta, VavadErro* erro);
  int (*definirPropriedade)(void* host, const char* nome, const char* valor, VavadErro* erro);
  void (*definirTema)(void* host, int tema);
  void (*receberEventos)(void* host, VavadEvento evento, void* contexto);
  int (*registrar)(void* host, const char* id, const char* valor, VavadErro* erro);
  int (*deletar)(void* host, const char* id, VavadErro* erro);
} VavadPonte;

typedef const VavadPonte* (*VavadEntradaPonte)(void);
#define VAVAD_ENTRADA_PONTE "vavad_ponte"

#ifdef __cplusplus
}
#endif
