#pragma once

#include "core/access/LeitorBiometrico.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

// Logging in with a finger: the reader, the last fingerprint read, and the search of the
// stored fingerprints. The history passed to the routines is the trace the login window
// keeps (never shown to the user).
namespace mod_Biometria {

// True: employees' fingerprints (TABELA_DIGITALFUN); false: customers' (TABELA_DIGITALCLI).
inline bool ModoFuncionario = false;
// The text form of the last fingerprint read; empty when none.
inline QString DigitalCapturada;
// The reader, made by fIniciarLeitor; it lives as long as the program.
inline std::unique_ptr<LeitorBiometrico> Leitor;

// Makes the reader fIniciarLeitor prepares. The program's own makes none on this platform:
// the reader is then simply not ready.
using FabricaLeitorBiometrico = std::function<std::unique_ptr<LeitorBiometrico>()>;
FabricaLeitorBiometrico fabricaPadrao();
inline FabricaLeitorBiometrico FabricaLeitor = fabricaPadrao();

inline constexpr int IdentificadorDispositivo = 255;
inline constexpr int QualidadeMinima = 70;

// fIniciarLeitor's flags, in the order it takes them.
inline constexpr bool MostrarErros = true;
inline constexpr bool SemMostrarErros = false;
inline constexpr bool Registrar = true;
inline constexpr bool SemRegistrar = false;

// Makes the reader and opens and closes its device once: true when both answered without
// error. With vMostrarErros the error is shown; with vRegistrar the outcome goes to the history.
bool fIniciarLeitor(QString& vHistorico, bool vMostrarErros, bool vRegistrar);

// Reads one finger into DigitalCapturada, drawing it in the native window given; the reader's
// events are raised before it returns. Does nothing without a reader.
void pCapturarDigital(std::uintptr_t vJanelaDigital, int vSegundos);

// Compares DigitalCapturada with every stored fingerprint; the first row that matches gives
// the code and its QUALSENHA (Autorizado for customers). A code no longer registered counts
// as not found. True when one was found. Database failures are reported by the database layer.
bool fIdentificarDigital(QString& vHistorico, std::int32_t& vCodigo, std::int16_t& vQualSenha);

// Appends one entry, with CR LF line breaks and six spaces per indent; a history of 20000
// characters or more first keeps only its last 1000.
void pRegistrarHistorico(QString& vHistorico, int vQuebrasAntes, int vQuebrasDepois, int vRecuos,
                         bool vComDataHora, const QString& vTexto);

// What the end of a capture says: the quality lines go to the history.
struct AvaliacaoLeitura {
  bool boa = false;           // the fingerprint can be identified
  bool mensagemDada = false;  // the reader has already told the user why it gave up
};
AvaliacaoLeitura fAvaliarLeitura(QString& vHistorico, int vQualidade, int vEvento);

}  // namespace mod_Biometria
