#pragma once

#include "core/platform/PlataformaBase.h"

#include <QList>
#include <QMap>
#include <QTemporaryDir>

#include "tests/support/ImpressaoQt.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Raised instead of leaving the process, so a test can call a routine that ends the
// program outside any event loop and look at what happened before.
struct ProgramaEncerrado {
  int codigo;
};

// The seam for tests: records every message and dialog and answers from a script; the
// clocks are virtual (each round of pending events advances the monotonic one), and the
// folders lie under a temporary root.
class PlataformaRoteirizada : public plataforma::PlataformaBase {
 public:
  explicit PlataformaRoteirizada(const QString& raiz);

  plataforma::Resposta mostrarMensagem(const plataforma::Mensagem& mensagem) override;
  std::optional<QString> mostrarDialogo(const plataforma::PedidoDialogo& pedido) override;
  bool abrirArquivo(const QString& caminho) override;
  void processarEventos() override;
  void definirPonteiro(plataforma::Ponteiro ponteiro) override;
  QDateTime agora() override;
  std::chrono::milliseconds relogioMonotonico() override;
  double aleatorio() override;
  QString nomeExecutavel() override;
  QString pastaPerfilUsuario() override;
  QString pastaWindows() override;
  QString pastaIni() override;
  QString pastaTemporaria() override;
  std::optional<QString> variavelAmbiente(const QString& nome) override;
  [[noreturn]] void sair(int codigo) override;

  // Script: answers in order; with none left a message takes its default button and a
  // dialog is cancelled.
  QList<plataforma::Resposta> respostas;
  QList<std::optional<QString>> escolhas;
  QList<double> aleatorios;
  QMap<QString, QString> ambiente;
  QDateTime relogio;
  std::chrono::milliseconds monotonico{0};
  std::chrono::milliseconds passoPorEvento{10};
  std::function<void()> aoProcessarEventos;
  // What happens in the world while a message is up (another program lets a file go ...).
  std::function<void(const plataforma::Mensagem&)> aoMostrarMensagem;

  // Record.
  QList<plataforma::Mensagem> mensagens;
  QList<plataforma::PedidoDialogo> dialogos;
  QList<plataforma::Ponteiro> ponteiros;
  QStringList abertos;
  int eventosProcessados = 0;

  QString raiz;
};

// Base of tests that run on the scripted seam, each in its own temporary folder, which is
// also the current directory while the test runs.
class TesteComPlataforma : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  QString caminho(const QString& relativo) const;

  QTemporaryDir pasta_;
  PlataformaRoteirizada* plataforma_ = nullptr;

 private:
  std::unique_ptr<plataforma::Plataforma> anterior_;
  QString pastaAnterior_;
};
