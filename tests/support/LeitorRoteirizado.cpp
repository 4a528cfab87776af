/*
 * Implements the scripted biometric reader: each action is logged in chamadas and answered from
 * roteiro, which a test may change between calls. Opening a device copies the script's device
 * error and marks the device open only when that error is 0; a capture yields the script's text
 * only from an open device; a verification stores its own error and result for the getters. Error
 * descriptions come from the script only while the matching code is nonzero.
 */
#include "tests/support/LeitorRoteirizado.h"

void LeitorRoteirizado::registrar(const QString& nome, const QStringList& argumentos) {
  // The name and arguments are joined with spaces, e.g. registrar("definirCores", {"preto",
  // "branco"}) records "definirCores preto branco".
  chamadas << (QStringList(nome) + argumentos).join(' ');
}

bool LeitorRoteirizado::criar() {
  registrar("criar");
  return roteiro.criavel;
}

int LeitorRoteirizado::codigoErro() const { return roteiro.codigoErro; }
QString LeitorRoteirizado::descricaoErro() const { return roteiro.descricaoErro; }
int LeitorRoteirizado::versaoMaior() const { return roteiro.versaoMaior; }
int LeitorRoteirizado::versaoMenor() const { return roteiro.versaoMenor; }

void LeitorRoteirizado::abrirDispositivo(int identificador) {
  registrar("abrirDispositivo", {QString::number(identificador)});
  erroDispositivo_ = roteiro.codigoErroDispositivo;
  dispositivoAberto = erroDispositivo_ == 0;
}

void LeitorRoteirizado::fecharDispositivo(int identificador) {
  registrar("fecharDispositivo", {QString::number(identificador)});
  dispositivoAberto = false;
}

int LeitorRoteirizado::codigoErroDispositivo() const { return erroDispositivo_; }
QString LeitorRoteirizado::descricaoErroDispositivo() const {
  return erroDispositivo_ ? roteiro.descricaoErroDispositivo : QString();
}

void LeitorRoteirizado::definirEstiloJanela(int estilo) {
  registrar("definirEstiloJanela", {QString::number(estilo)});
}

void LeitorRoteirizado::definirCores(const QString& frente, const QString& fundo) {
  registrar("definirCores", {frente, fundo});
}

void LeitorRoteirizado::definirTempoLimite(int milissegundos) {
  registrar("definirTempoLimite", {QString::number(milissegundos)});
}

void LeitorRoteirizado::definirJanelaImagem(std::uintptr_t janela) {
  registrar("definirJanelaImagem", {QString::number(janela)});
}

// Like a device, a closed one reads nothing.
void LeitorRoteirizado::capturar(int finalidade) {
  registrar("capturar", {QString::number(finalidade)});
  digital_ = dispositivoAberto ? roteiro.capturada : QString();
  // The hooks fire after the text is set, quality first, so a handler that reads digitalTexto
  // already sees this capture.
  if (aoCapturar) aoCapturar(roteiro.qualidade);
  if (aoRegistrar) aoRegistrar(roteiro.evento);
}

QString LeitorRoteirizado::digitalTexto() const { return digital_; }

void LeitorRoteirizado::verificar(const QString& armazenada, const QString& capturada) {
  verificacoes.append({armazenada, capturada});
  erroVerificacao_ = roteiro.codigoErroVerificacao;
  // The condition covers the whole conjunction: a verification error gives 0 even for a stored
  // text listed in correspondentes, and the captured text plays no part in the result.
  resultado_ = erroVerificacao_ == 0 && roteiro.correspondentes.contains(armazenada) ? 1 : 0;
}

int LeitorRoteirizado::resultadoVerificacao() const { return resultado_; }
int LeitorRoteirizado::codigoErroVerificacao() const { return erroVerificacao_; }
QString LeitorRoteirizado::descricaoErroVerificacao() const {
  return erroVerificacao_ ? roteiro.descricaoErroVerificacao : QString();
}
