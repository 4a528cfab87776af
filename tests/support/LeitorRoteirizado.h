#pragma once

#include "core/access/LeitorBiometrico.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <utility>

// What a scripted reader answers.
struct RoteiroLeitor {
  bool criavel = true;  // false: there is no component to create
  int codigoErro = 0;
  QString descricaoErro{};
  int versaoMaior = 4;
  int versaoMenor = 8;

  int codigoErroDispositivo = 0;  // of every opening
  QString descricaoErroDispositivo{};

  // Raised during each capture, in this order.
  int qualidade = 0;
  int evento = 0;
  QString capturada{};  // the text a capture yields

  // The stored texts that match the capture; a verification error makes nothing match.
  QSet<QString> correspondentes{};
  int codigoErroVerificacao = 0;
  QString descricaoErroVerificacao{};
};

// A reader for tests: answers from its script and records every call made on it.
class LeitorRoteirizado : public LeitorBiometrico {
 public:
  explicit LeitorRoteirizado(RoteiroLeitor roteiro = {}) : roteiro(std::move(roteiro)) {}

  bool criar() override;
  int codigoErro() const override;
  QString descricaoErro() const override;
  int versaoMaior() const override;
  int versaoMenor() const override;

  void abrirDispositivo(int identificador) override;
  void fecharDispositivo(int identificador) override;
  int codigoErroDispositivo() const override;
  QString descricaoErroDispositivo() const override;

  void definirEstiloJanela(int estilo) override;
  void definirCores(const QString& frente, const QString& fundo) override;
  void definirTempoLimite(int milissegundos) override;
  void definirJanelaImagem(std::uintptr_t janela) override;
  void capturar(int finalidade) override;
  QString digitalTexto() const override;

  void verificar(const QString& armazenada, const QString& capturada) override;
  int resultadoVerificacao() const override;
  int codigoErroVerificacao() const override;
  QString descricaoErroVerificacao() const override;

  RoteiroLeitor roteiro;

  // Record: every call but the verifications and the reading of states, as
  // "name argument ...", in order; the verifications as (stored, captured).
  QStringList chamadas;
  QList<std::pair<QString, QString>> verificacoes;
  bool dispositivoAberto = false;

 private:
  void registrar(const QString& nome, const QStringList& argumentos = {});

  int erroDispositivo_ = 0;
  QString digital_;
  int resultado_ = 0;
  int erroVerificacao_ = 0;
};
