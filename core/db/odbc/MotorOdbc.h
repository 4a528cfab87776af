#pragma once

#include "core/db/Dao.h"

#include <memory>

namespace odbc {

struct FuncoesOdbc;

// The native number of the record a lost or failed connection adds after the server's
// own, so that the layer sees a lost connection.
inline constexpr long ErroConexaoOdbc = 3151;

// The server engine: runs statement texts unchanged through the ODBC driver manager on the
// server that a connect text ("ODBC;DRIVER=...;SERVER=...;UID=...;PWD=...;DATABASE=...", or
// "ODBC;DSN=...") names. One connection per connect text stays open for the run; a lost
// or failed one is dropped and made again by the next call. For use from one thread.
class MotorOdbc : public dao::MotorServidor {
 public:
  MotorOdbc();
  // Calls the given functions instead of the driver manager's (tests).
  explicit MotorOdbc(const FuncoesOdbc& funcoes);
  ~MotorOdbc() override;
  MotorOdbc(const MotorOdbc&) = delete;
  MotorOdbc& operator=(const MotorOdbc&) = delete;

  // Returns the first result set that has columns (when asked for records) and the count
  // of the last statement that reported one; every diagnostic record of a failure, in
  // order, is thrown as dao::FalhaServidor.
  dao::ResultadoServidor executar(const QString& connect, const QString& sql, int timeoutSegundos,
                                  bool retornaRegistros) override;

  int conexoesAbertas() const;
  void fecharConexoes();

 private:
  struct Estado;
  std::unique_ptr<Estado> estado_;
};

}  // namespace odbc
