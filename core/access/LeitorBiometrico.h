#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// A fingerprint reader as the login reads it: a component with a device, an extraction
// and a matching part. Readers of different makes stand behind this one interface; the
// program never enrols fingerprints, it only reads and compares them.
class LeitorBiometrico {
 public:
  virtual ~LeitorBiometrico() = default;

  // Creates the component and gets its three parts; false when there is none to create.
  virtual bool criar() = 0;
  virtual int codigoErro() const = 0;  // 0: no error
  virtual QString descricaoErro() const = 0;
  virtual int versaoMaior() const = 0;
  virtual int versaoMenor() const = 0;

  // The device part.
  virtual void abrirDispositivo(int identificador) = 0;
  virtual void fecharDispositivo(int identificador) = 0;
  virtual int codigoErroDispositivo() const = 0;  // of the last opening; 0: success
  virtual QString descricaoErroDispositivo() const = 0;

  // The extraction part: reading a finger.
  virtual void definirEstiloJanela(int estilo) = 0;
  // Colours as hexadecimal texts "RRGGBB".
  virtual void definirCores(const QString& frente, const QString& fundo) = 0;
  virtual void definirTempoLimite(int milissegundos) = 0;
  // The native window in which the reader draws the finger.
  virtual void definirJanelaImagem(std::uintptr_t janela) = 0;
  // Returns when the reading ends; aoCapturar and aoRegistrar have been called before.
  virtual void capturar(int finalidade) = 0;
  // The last fingerprint read, in the text form kept in TABELA_DIGITALFUN.
  virtual QString digitalTexto() const = 0;

  // The matching part.
  virtual void verificar(const QString& armazenada, const QString& capturada) = 0;
  virtual int resultadoVerificacao() const = 0;  // 1: they match
  virtual int codigoErroVerificacao() const = 0;
  virtual QString descricaoErroVerificacao() const = 0;

  // Raised during capturar.
  std::function<void(int qualidade)> aoCapturar;  // image quality, 0 to 100
  std::function<void(int evento)> aoRegistrar;    // 0: read; 515, 516: the reading was given up
};
