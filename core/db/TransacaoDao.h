#pragma once

#include "core/db/Dao.h"

// One transaction of the engine for the scope that holds it: begun by the constructor,
// committed by confirmar(), rolled back by the destructor when it was not. A rollback that
// fails there is swallowed: the failure that left the scope is the one to report.
class TransacaoDao {
 public:
  explicit TransacaoDao(dao::Motor& motor) : motor_(motor) { motor_.BeginTrans(); }
  ~TransacaoDao() {
    if (confirmada_) return;
    try {
      motor_.Rollback();
    } catch (...) {
    }
  }
  TransacaoDao(const TransacaoDao&) = delete;
  TransacaoDao& operator=(const TransacaoDao&) = delete;

  // A commit that fails leaves the transaction to the destructor's rollback.
  void confirmar() {
    motor_.CommitTrans();
    confirmada_ = true;
  }

 private:
  dao::Motor& motor_;
  bool confirmada_ = false;
};
