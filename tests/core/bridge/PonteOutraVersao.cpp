// A bridge of another interface version, with this project's version record: the program
// must refuse it as a bridge.
#include "core/bridge/PonteAbi.h"
#include "core/updates/RegistroVersao.h"

VAVAD_REGISTRO_VERSAO("EX Controls", "DaRidurire");

namespace {
const VavadPonte Ponte = {VAVAD_PONTE_ABI + 1,
                          nullptr,
                          nullptr,
                          nullptr,
                          nullptr,
                          nullptr,
                          nullptr,
                          nullptr,
                          nullptr,
                          nullptr,
                          nullptr};
}

extern "C" __attribute__((visibility("default"))) const VavadPonte* vavad_ponte() { return &Ponte; }
