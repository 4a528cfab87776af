/*
 * Makes the driver-manager calls that set up handles through a FuncoesOdbc table, and reads
 * diagnostic records into Diagnostico values. The environment is set to ODBC 3 before any
 * connection, a connection is allocated from the environment and a statement from a connection.
 * Each constructor throws FalhaChamada with the records of the handle the failure is reported on,
 * marked aoConectar except for statement allocation.
 */
#include "core/db/odbc/AlcasOdbc.h"

#include <cstdint>
#include <vector>

namespace odbc {

// This size match is what makes the char16_t cast in deSqlWchar valid.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager speaks UTF-16");

QString deSqlWchar(const SQLWCHAR* texto, qsizetype tamanho) {
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(texto), tamanho);
}

QList<Diagnostico> lerDiagnosticos(const FuncoesOdbc& funcoes, SQLSMALLINT tipo, SQLHANDLE alca) {
  QList<Diagnostico> registros;
  // A null handle gives an empty list; the environment constructor throws one when allocation
  // fails.
  if (alca == SQL_NULL_HANDLE) return registros;
  // The bound only guards against a driver that never answers SQL_NO_DATA.
  for (SQLSMALLINT numero = 1; numero < 1000; ++numero) {
    SQLWCHAR estado[6] = {};
    SQLINTEGER nativo = 0;
    std::vector<SQLWCHAR> texto(512);
    SQLSMALLINT tamanho = 0;
    SQLRETURN r = funcoes.GetDiagRecW(tipo, alca, numero, estado, &nativo, texto.data(),
                                      static_cast<SQLSMALLINT>(texto.size()), &tamanho);
    // When the message does not fit, `tamanho` gives its full length in characters, and the record
    // is read again with room for the terminator. For example, a 700-character message comes back
    // cut to 511, then whole in a buffer of 701.
    if (r == SQL_SUCCESS_WITH_INFO && tamanho >= static_cast<SQLSMALLINT>(texto.size())) {
      texto.assign(static_cast<size_t>(tamanho) + 1, 0);
      r = funcoes.GetDiagRecW(tipo, alca, numero, estado, &nativo, texto.data(),
                              static_cast<SQLSMALLINT>(texto.size()), &tamanho);
    }
    if (!SQL_SUCCEEDED(r)) break;
    // A negative length counts as 0, and a length beyond the buffer is cut to what it holds.
    const qsizetype usado = std::min<qsizetype>(std::max<SQLSMALLINT>(tamanho, 0),
                                                static_cast<qsizetype>(texto.size()) - 1);
    registros.append(
        {deSqlWchar(estado, 5), static_cast<long>(nativo), deSqlWchar(texto.data(), usado)});
  }
  return registros;
}

Ambiente::Ambiente(const FuncoesOdbc& funcoes) {
  SQLHANDLE alca = SQL_NULL_HANDLE;
  // Without an environment there are no diagnostics to read.
  if (!SQL_SUCCEEDED(funcoes.AllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &alca)))
    throw FalhaChamada{{}, true};
  // The handle is owned before SetEnvAttr, so a throw below still frees it.
  alca_ = Alca<SQL_HANDLE_ENV>(funcoes, alca);
  const SQLRETURN r = funcoes.SetEnvAttr(
      alca, SQL_ATTR_ODBC_VERSION,
      reinterpret_cast<SQLPOINTER>(static_cast<std::uintptr_t>(SQL_OV_ODBC3)), 0);
  if (!SQL_SUCCEEDED(r)) throw FalhaChamada{lerDiagnosticos(funcoes, SQL_HANDLE_ENV, alca), true};
}

Conexao::Conexao(const Ambiente& ambiente, const QString& cadeia) {
  const FuncoesOdbc& funcoes = ambiente.funcoes();
  SQLHANDLE alca = SQL_NULL_HANDLE;
  // No connection handle exists yet, so the failure is read from the environment.
  if (!SQL_SUCCEEDED(funcoes.AllocHandle(SQL_HANDLE_DBC, ambiente.get(), &alca)))
    throw FalhaChamada{lerDiagnosticos(funcoes, SQL_HANDLE_ENV, ambiente.get()), true};
  // The handle stays local until the connect succeeds, so a failed connect frees it without a
  // Disconnect.
  Alca<SQL_HANDLE_DBC> propria(funcoes, alca);
  std::u16string texto = cadeia.toStdU16String();
  const SQLRETURN r = funcoes.DriverConnectW(
      alca, nullptr, reinterpret_cast<SQLWCHAR*>(texto.data()),
      static_cast<SQLSMALLINT>(texto.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
  // Informational records of a good login (changed database, language) are not kept.
  if (!SQL_SUCCEEDED(r)) throw FalhaChamada{lerDiagnosticos(funcoes, SQL_HANDLE_DBC, alca), true};
  alca_ = std::move(propria);
}

Conexao& Conexao::operator=(Conexao&& outra) noexcept {
  if (this != &outra) {
    // This disconnects its own handle before taking the other's; the Alca move below then frees
    // the old handle.
    desconectar();
    alca_ = std::move(outra.alca_);
  }
  return *this;
}

void Conexao::desconectar() noexcept {
  // A moved-from or empty handle makes no call.
  if (alca_) alca_.funcoes().Disconnect(alca_.get());
}

Comando::Comando(const Conexao& conexao) {
  const FuncoesOdbc& funcoes = conexao.funcoes();
  SQLHANDLE alca = SQL_NULL_HANDLE;
  // aoConectar stays false here, so a failed statement allocation is not by itself taken as a lost
  // connection.
  if (!SQL_SUCCEEDED(funcoes.AllocHandle(SQL_HANDLE_STMT, conexao.get(), &alca)))
    throw FalhaChamada{lerDiagnosticos(funcoes, SQL_HANDLE_DBC, conexao.get())};
  alca_ = Alca<SQL_HANDLE_STMT>(funcoes, alca);
}

}  // namespace odbc
