#pragma once

#include "core/db/Dao.h"

#include <QHash>
#include <QSet>

namespace jet {

struct Sessao;

// The embedded engine: Jet's objects over SQLite files.
class MotorJet : public dao::Motor {
 public:
  // Lock waits: Jet retries a lock dbLockRetry times, dbLockDelay milliseconds apart.
  static constexpr int dbLockRetry = 57;
  static constexpr int dbLockDelay = 59;

  MotorJet();
  ~MotorJet() override;

  void SetOption(int opcao, const dao::Valor& valor) override;
  dao::Valor opcao(int opcao) const override;
  std::unique_ptr<dao::BancoDados> OpenDatabase(const QString& caminho, bool exclusivo,
                                                bool somenteLeitura,
                                                const QString& connect) override;
  std::unique_ptr<dao::BancoDados> CreateDatabase(const QString& caminho,
                                                  const QString& connect) override;
  dao::Erros& Errors() override { return erros_; }
  void copiarBanco(const QString& origem, const QString& destino) override;
  void excluirBanco(const QString& caminho) override;
  void BeginTrans() override;
  void CommitTrans() override;
  void Rollback() override;

  // Where links and pass-through queries with an ODBC connect text go.
  void definirMotorServidor(dao::MotorServidor* servidor) { servidor_ = servidor; }
  dao::MotorServidor* motorServidor() const { return servidor_; }
  // The SQLite VFS new connections use (empty: the default one).
  void definirVfs(const QByteArray& vfs) { vfs_ = vfs; }

  int esperaBloqueioMs() const;
  void registrar(Sessao* sessao) { sessoes_.insert(sessao); }
  void retirar(Sessao* sessao) { sessoes_.remove(sessao); }
  int profundidadeTransacao() const { return profundidade_; }

 private:
  std::unique_ptr<dao::BancoDados> abrir(const QString& caminho, bool exclusivo,
                                         bool somenteLeitura, const QString& connect, bool criar);
  void emCadaSessao(const std::function<void(Sessao&)>& passo);

  dao::Erros erros_;
  QHash<int, dao::Valor> opcoes_;
  dao::MotorServidor* servidor_ = nullptr;
  QByteArray vfs_;
  QSet<Sessao*> sessoes_;
  int profundidade_ = 0;
};

// The database password in a connect text (";pwd=..."), without the key.
QString senhaDoConnect(const QString& connect);

}  // namespace jet
