/*
 * Gives the version tests a component of this project with a registered version record.
 */
#include "core/updates/RegistroVersao.h"

VAVAD_REGISTRO_VERSAO("Componente de teste", "Vavad");

extern "C" int vavad_componente_de_teste() { return 1; }
