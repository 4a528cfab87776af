#pragma once

#include <QHash>

#include <cstdint>

// The rights and switches of TABELA_HABILITA in BaseZenfa, one row per (code, employee).
// The rows of the employee asked for last are kept in memory, so reading many rights of one
// employee costs one query; a right without a row is created with the default its reader
// gives. The master user (-1) has no rows and is always granted. Failures reach the caller
// as Falha.
class ClassPermissoes {
 public:
  // The ORDEM column of a row, without the in-memory copy. Reading a missing row or a null
  // ORDEM gives vValor.
  std::int16_t Ordenacao(std::int32_t vCodigo, std::int32_t vFuncionario, bool vGravar,
                         std::int16_t vValor);

  // Reads the right (vValor is then the default) or, with vGravar, writes vValor. Returns
  // the right's value.
  bool Permissoes(std::int32_t vCodigo, std::int32_t vFuncionario, bool vGravar, bool vValor);

  // Forgets the in-memory copy, so that the next question reads the table again: after the
  // table changed under it, as when a transaction that wrote through it was rolled back.
  void esquecer();

 private:
  static constexpr std::int32_t Ninguem = -999;

  void carregar(std::int32_t vFuncionario);

  std::int32_t funcionario_ = Ninguem;
  QHash<std::int64_t, bool> habilitados_;
};
