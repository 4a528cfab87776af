/*
 * Answers per-employee permission flags and sort orders kept in Tabela_Habilita. Flags are cached
 * for one employee at a time: carregar reads all of that employee's rows once and keeps them until
 * another employee is asked for. Permissoes writes through to both the table and the cache.
 * Ordenacao queries the table on every call. The employee code -1 skips both, getting true or the
 * given value back.
 */
#include "core/permissions/ClassPermissoes.h"

#include "core/db/BasesDoPrograma.h"

namespace {

// Employee code that bypasses every lookup and write.
constexpr std::int32_t Mestre = -1;

}  // namespace

// Resets the cached employee so the next carregar queries again.
void ClassPermissoes::esquecer() {
  funcionario_ = Ninguem;
  habilitados_.clear();
}

void ClassPermissoes::carregar(std::int32_t vFuncionario) {
  // For the employee already cached, no query runs. A failed query leaves funcionario_ at Ninguem,
  // so the next call retries.
  if (funcionario_ == vFuncionario) return;
  esquecer();
  auto rs = baseZenfa().CONSULTA_Carregar(
      "SELECT Codigo, Habilitado FROM Tabela_Habilita WHERE Funcionario = " +
          QString::number(vFuncionario),
      camada::SoLeitura, camada::ChamadorTrataErro, camada::TempoLimite);
  if (!rs) return;
  for (; !rs->Eof(); rs->MoveNext()) {
    const QVariant habilitado = rs->valor(1);
    // The first row of a code answers for it, as a search from the top would.
    const qint64 codigo = rs->valor(0).toLongLong();
    // A null Habilitado counts as disabled.
    if (!habilitados_.contains(codigo))
      habilitados_.insert(codigo, !habilitado.isNull() && habilitado.toBool());
  }
  rs->Close();
  funcionario_ = vFuncionario;
}

bool ClassPermissoes::Permissoes(std::int32_t vCodigo, std::int32_t vFuncionario, bool vGravar,
                                 bool vValor) {
  if (vFuncionario == Mestre) return true;
  carregar(vFuncionario);
  const QString codigo = QString::number(vCodigo);
  const QString funcionario = QString::number(vFuncionario);
  const auto linha = habilitados_.find(vCodigo);
  // A code with no row is inserted with vValor whether or not vGravar is set, and that value is
  // returned.
  if (linha == habilitados_.end()) {
    QString sql = "INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES (" +
                  codigo + "," + funcionario + "," + baseZenfa().Con_Boolean(vValor) + ")";
    baseZenfa().COMANDO_Executar(sql, camada::ChamadorTrataErro, camada::NoServidor,
                                 camada::DefinirIdioma, camada::TempoLimite);
    habilitados_.insert(vCodigo, vValor);
    return vValor;
  }
  // When only reading, the stored flag wins over vValor.
  if (!vGravar) return linha.value();
  // Writes only when the stored flag differs, then updates the cache so later reads agree with the
  // table.
  if (linha.value() != vValor) {
    QString sql = "UPDATE TABELA_HABILITA SET HABILITADO = " + baseZenfa().Con_Boolean(vValor) +
                  " WHERE CODIGO = " + codigo + " AND FUNCIONARIO = " + funcionario;
    baseZenfa().COMANDO_Executar(sql, camada::ChamadorTrataErro, camada::NoServidor,
                                 camada::DefinirIdioma, camada::TempoLimite);
    linha.value() = vValor;
  }
  return vValor;
}

std::int16_t ClassPermissoes::Ordenacao(std::int32_t vCodigo, std::int32_t vFuncionario,
                                        bool vGravar, std::int16_t vValor) {
  if (vFuncionario == Mestre) return vValor;
  const QString codigo = QString::number(vCodigo);
  const QString funcionario = QString::number(vFuncionario);
  const QString valor = QString::number(vValor);
  auto rs = baseZenfa().CONSULTA_Carregar(
      "SELECT ORDEM FROM TABELA_HABILITA WHERE CODIGO = " + codigo +
          " AND FUNCIONARIO = " + funcionario,
      camada::SoLeitura, camada::ChamadorTrataErro, camada::TempoLimite);
  if (!rs) return vValor;
  // Only the first matching row is read.
  const bool existe = !rs->Eof();
  const QVariant ordem = existe ? rs->valor(0) : QVariant();
  rs->Close();
  // A row with vGravar gives an UPDATE, and no row with vGravar gives an INSERT. No row without
  // vGravar returns vValor. A row without vGravar falls through to the stored ORDEM, or vValor
  // when it is null.
  if (!existe || vGravar) {
    if (!vGravar) return vValor;
    QString sql = existe ? "UPDATE TABELA_HABILITA SET ORDEM = " + valor +
                               " WHERE CODIGO = " + codigo + " AND FUNCIONARIO = " + funcionario
                         : "INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, ORDEM) VALUES (" +
                               codigo + "," + funcionario + "," + valor + ")";
    baseZenfa().COMANDO_Executar(sql, camada::ChamadorTrataErro, camada::NoServidor,
                                 camada::DefinirIdioma, camada::TempoLimite);
    return vValor;
  }
  return ordem.isNull() ? vValor : std::int16_t(ordem.toInt());
}
