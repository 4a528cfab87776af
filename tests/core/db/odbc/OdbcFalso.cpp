/*
 * Implements a fake ODBC driver manager as static functions gathered in a table that MotorOdbc
 * takes in place of the real ODBC API. Handles are heap Alca objects tracked in the instance's
 * alcas_ set. Every call checks its handle against that set and its type, clears that handle's
 * diagnostics, and logs broken call rules in violacoes instead of failing hard. The functions
 * reach the instance through the file-level pointer atual, so the most recently built OdbcFalso
 * serves all calls. Execution looks up scripted results by exact text, and a statement's cursor
 * fields advance as MoreResults, Fetch and GetData are called.
 */
#include "tests/core/db/odbc/OdbcFalso.h"

#include <QDateTime>

#include <sqlucode.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {
// Set by the constructor and cleared by the destructor; every fake function dereferences it.
OdbcFalso* atual = nullptr;
}

// One struct serves environment, connection and statement handles: tipo tells which, and pai
// points to the owner so that freeing and disconnecting can spot live children.
struct OdbcFalso::Alca {
  SQLSMALLINT tipo = 0;
  Alca* pai = nullptr;
  bool conectada = false;
  QList<DiagFalso> diagnosticos;
  // Statements.
  QList<ResultadoFalso> resultados;
  // resultado is -1 before execution and linha is -1 before the first Fetch; ultimaColuna,
  // lidoDaColuna and colunaEsgotada track GetData progress within the current column.
  qsizetype resultado = -1;
  qsizetype linha = -1;
  int ultimaColuna = 0;
  qsizetype lidoDaColuna = 0;
  bool colunaEsgotada = false;

  // Null before ExecDirectW, or once MoreResults has moved past the last scripted result.
  const ResultadoFalso* corrente() const {
    return resultado >= 0 && resultado < resultados.size() ? &resultados[resultado] : nullptr;
  }
};

struct Funcoes {
  using Alca = OdbcFalso::Alca;

  static OdbcFalso& f() { return *atual; }

  // Clearing the diagnostics after validation means a later GetDiagRecW reports only the latest
  // call on that handle, as ODBC functions do.
  static Alca* alca(SQLHANDLE h, SQLSMALLINT tipo) {
    auto* a = static_cast<Alca*>(h);
    if (!f().alcas_.contains(a) || a->tipo != tipo) {
      f().violacoes << QStringLiteral("handle invalid for type %1").arg(tipo);
      return nullptr;
    }
    a->diagnosticos.clear();
    return a;
  }

  // SQL_NTS means zero-terminated, so the length is counted up to the zero; otherwise n is a count
  // of characters.
  static QString texto(const SQLWCHAR* t, qsizetype n) {
    if (n == SQL_NTS) {
      n = 0;
      while (t[n] != 0) ++n;
    }
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(t), n);
  }

  // Copies as much as fits with its terminator; true when cut.
  static bool copiar(const QString& origem, SQLWCHAR* destino, qsizetype caracteres) {
    // With no buffer nothing can be copied, so any non-empty text counts as cut.
    if (destino == nullptr || caracteres <= 0) return !origem.isEmpty();
    // caracteres includes the terminator: for "abcdef" with 4, three characters and a zero are
    // written, and the result is true.
    const qsizetype n = std::min(origem.size(), caracteres - 1);
    std::memcpy(destino, origem.utf16(), static_cast<size_t>(n) * sizeof(SQLWCHAR));
    destino[n] = 0;
    return n < origem.size();
  }

  // An environment has no parent, a connection needs an environment, and a statement needs a
  // connection that is connected, otherwise 08003.
  static SQLRETURN SQL_API AllocHandle(SQLSMALLINT tipo, SQLHANDLE pai, SQLHANDLE* saida) {
    Alca* dono = nullptr;
    if (tipo != SQL_HANDLE_ENV) {
      dono = alca(pai, tipo == SQL_HANDLE_DBC ? SQL_HANDLE_ENV : SQL_HANDLE_DBC);
      if (dono == nullptr) return SQL_INVALID_HANDLE;
      if (tipo == SQL_HANDLE_STMT && !dono->conectada) {
        dono->diagnosticos = {{"08003", 0, "Connection not open"}};
        return SQL_ERROR;
      }
    }
    auto* nova = new Alca;
    nova->tipo = tipo;
    nova->pai = dono;
    f().alcas_.insert(nova);
    *saida = nova;
    return SQL_SUCCESS;
  }

  // Logs freeing while connected or before children, but still frees, so later checks see the
  // handle gone.
  static SQLRETURN SQL_API FreeHandle(SQLSMALLINT tipo, SQLHANDLE h) {
    Alca* a = alca(h, tipo);
    if (a == nullptr) return SQL_INVALID_HANDLE;
    if (a->conectada) f().violacoes << "connection freed while connected";
    for (Alca* outra : std::as_const(f().alcas_))
      if (outra->pai == a) f().violacoes << "handle freed before its children";
    f().alcas_.remove(a);
    delete a;
    return SQL_SUCCESS;
  }

  static SQLRETURN SQL_API SetEnvAttr(SQLHENV h, SQLINTEGER atributo, SQLPOINTER valor,
                                      SQLINTEGER) {
    if (alca(h, SQL_HANDLE_ENV) == nullptr) return SQL_INVALID_HANDLE;
    // ODBC passes the attribute's integer value inside the pointer argument.
    if (atributo == SQL_ATTR_ODBC_VERSION &&
        reinterpret_cast<std::uintptr_t>(valor) != SQL_OV_ODBC3)
      f().violacoes << "not ODBC 3";
    return SQL_SUCCESS;
  }

  static SQLRETURN SQL_API DriverConnectW(SQLHDBC h, SQLHWND, SQLWCHAR* cadeia, SQLSMALLINT tamanho,
                                          SQLWCHAR*, SQLSMALLINT, SQLSMALLINT*, SQLUSMALLINT modo) {
    Alca* a = alca(h, SQL_HANDLE_DBC);
    if (a == nullptr) return SQL_INVALID_HANDLE;
    // Any mode other than NOPROMPT could open a dialog, so it is logged.
    if (modo != SQL_DRIVER_NOPROMPT) f().violacoes << "connection may prompt";
    const QString texto = Funcoes::texto(cadeia, tamanho);
    f().cadeias << texto;
    // An unscripted string gets a default-constructed reply, which the tests use as a successful
    // connection.
    const RespostaConexao resposta = f().conexoes.value(texto);
    a->diagnosticos = resposta.diagnosticos;
    // SQL_SUCCEEDED also takes SQL_SUCCESS_WITH_INFO as connected.
    a->conectada = SQL_SUCCEEDED(resposta.retorno);
    return resposta.retorno;
  }

  static SQLRETURN SQL_API Disconnect(SQLHDBC h) {
    Alca* a = alca(h, SQL_HANDLE_DBC);
    if (a == nullptr) return SQL_INVALID_HANDLE;
    if (!a->conectada) f().violacoes << "disconnect without a connection";
    for (Alca* outra : std::as_const(f().alcas_))
      if (outra->pai == a) f().violacoes << "disconnect with a statement open";
    a->conectada = false;
    ++f().desconexoes;
    return SQL_SUCCESS;
  }

  static SQLRETURN SQL_API SetStmtAttr(SQLHSTMT h, SQLINTEGER atributo, SQLPOINTER valor,
                                       SQLINTEGER) {
    Alca* a = alca(h, SQL_HANDLE_STMT);
    if (a == nullptr) return SQL_INVALID_HANDLE;
    if (atributo != SQL_ATTR_QUERY_TIMEOUT) return SQL_SUCCESS;
    // The time-out is recorded even when the attribute is then refused.
    f().tempos << static_cast<SQLULEN>(reinterpret_cast<std::uintptr_t>(valor));
    if (f().semTempoLimite) {
      a->diagnosticos = {{"HYC00", 0, "Optional feature not implemented"}};
      return SQL_ERROR;
    }
    return SQL_SUCCESS;
  }

  // Enters the current result: it resets the row and column cursors, counts the result as visited,
  // copies its diagnostics so its warnings can be read, and returns its scripted code, or
  // SQL_NO_DATA when there are no results left.
  static SQLRETURN entrar(Alca* a) {
    a->linha = -1;
    a->ultimaColuna = 0;
    const ResultadoFalso* r = a->corrente();
    if (r == nullptr) return SQL_NO_DATA;
    ++f().resultadosPercorridos;
    a->diagnosticos = r->diagnosticos;
    return r->retorno;
  }

  static SQLRETURN SQL_API ExecDirectW(SQLHSTMT h, SQLWCHAR* sql, SQLINTEGER tamanho) {
    Alca* a = alca(h, SQL_HANDLE_STMT);
    if (a == nullptr) return SQL_INVALID_HANDLE;
    const QString texto = Funcoes::texto(sql, tamanho);
    f().textos << texto;
    // Unscripted texts answer with a single default result.
    a->resultados = f().respostas.value(texto, {ResultadoFalso{}});
    a->resultado = 0;
    // Execution returns the first result's code, so a SQL_ERROR or SQL_NO_DATA scripted there
    // comes straight back.
    return entrar(a);
  }

  static SQLRETURN SQL_API NumResultCols(SQLHSTMT h, SQLSMALLINT* colunas) {
    Alca* a = alca(h, SQL_HANDLE_STMT);
    if (a == nullptr) return SQL_INVALID_HANDLE;
    const ResultadoFalso* r = a->corrente();
    if (r == nullptr) {
      f().violacoes << "NumResultCols without a result";
      return SQL_ERROR;
    }
    *colunas = static_cast<SQLSMALLINT>(r->colunas.size());
    return SQL_SUCCESS;
  }

  static SQLRETURN SQL_API DescribeColW(SQLHSTMT h, SQLUSMALLINT coluna, SQLWCHAR* nome,
                                        SQLSMALLINT caracteres, SQLSMALLINT* tamanhoNome,
                                        SQLSMALLINT* tipo, SQLULEN* tamanho, SQLSMALLINT* decimais,
                                        SQLSMALLINT* anulavel) {
    Alca* a = alca(h, SQL_HANDLE_STMT);
    if (a == nullptr) return SQL_INVALID_HANDLE;
    const ResultadoFalso* r = a->corrente();
    // Columns are numbered from 1.
    if (r == nullptr || coluna < 1 || coluna > r->colunas.size()) {
      f().violacoes << "DescribeCol of a missing column";
      return SQL_ERROR;
    }
    const ColunaFalsa& c = r->colunas[coluna - 1];
    // The full name length is reported even when cut, so the caller can learn the size it needs; a
    // cut adds 01004.
    const bool cortado = copiar(c.nome, nome, caracteres);
    *tamanhoNome = static_cast<SQLSMALLINT>(c.nome.size());
    *tipo = c.tipo;
    *tamanho = c.tamanho;
    *decimais = c.decimais;
    *anulavel = c.anulavel;
    if (!cortado) return SQL_SUCCESS;
    a->diagnosticos = {{"01004", 0, "String data, right truncated"}};
    return SQL_SUCCESS_WITH_INFO;
  }

  static SQLRETURN SQL_API Fetch(SQLHSTMT h) {
    Alca* a = alca(h, SQL_HANDLE_STMT);
    if (a == nullptr) return SQL_INVALID_HANDLE;
    const ResultadoFalso* r = a->corrente();
    // A result without columns has no rows to fetch.
    if (r == nullptr || r->colunas.isEmpty()) {
      f().violacoes << "Fetch without a result set";
      return SQL_ERROR;
    }
    ++a->linha;
    a->ultimaColuna = 0;
    // falhaNaLinha is compared with the zero-based row, so 1 fails the second Fetch, after the
    // first row has been read.
    if (r->falhaNaLinha == a->linha) {
      a->diagnosticos = r->diagnosticosDaBusca;
      return SQL_ERROR;
    }
    // Passing the last row gives SQL_NO_DATA.
    return a->linha < r->linhas.size() ? SQL_SUCCESS : SQL_NO_DATA;
  }

  // Pieces of a long value, as drivers give them: the indicator tells what was left
  // before this call.
  static SQLRETURN pedaco(Alca* a, const QByteArray& dados, bool texto, SQLPOINTER destino,
                          SQLLEN tamanho, SQLLEN* indicador) {
    if (a->colunaEsgotada) return SQL_NO_DATA;
    // For example, text "abc" is 6 bytes. With a 6-byte buffer, 4 bytes and a terminator are
    // written, the indicator is 6, and 01004 comes back with info. The next call writes 2, gives
    // indicator 2 and SQL_SUCCESS, and a third gives SQL_NO_DATA.
    const qsizetype resto = dados.size() - a->lidoDaColuna;
    qsizetype cabe = tamanho - (texto ? static_cast<SQLLEN>(sizeof(SQLWCHAR)) : 0);
    // Rounding down to whole SQLWCHARs keeps a character from being split across pieces.
    if (texto) cabe -= cabe % static_cast<qsizetype>(sizeof(SQLWCHAR));
    // Clamping covers a buffer too small even for the terminator, which then receives no data.
    const qsizetype n = std::clamp<qsizetype>(resto, 0, std::max<qsizetype>(cabe, 0));
    std::memcpy(destino, dados.constData() + a->lidoDaColuna, static_cast<size_t>(n));
    if (texto) std::memset(static_cast<char*>(destino) + n, 0, sizeof(SQLWCHAR));
    *indicador = resto;
    a->lidoDaColuna += n;
    if (n < resto) {
      a->diagnosticos = {{"01004", 0, "String data, right truncated"}};
      return SQL_SUCCESS_WITH_INFO;
    }
    a->colunaEsgotada = true;
    return SQL_SUCCESS;
  }

  // Fixed-size values come whole in one call; asking again for the same column gives SQL_NO_DATA.
  template <typename T>
  static SQLRETURN fixo(Alca* a, T valor, SQLPOINTER destino, SQLLEN* indicador) {
    if (a->colunaEsgotada) return SQL_NO_DATA;
    std::memcpy(destino, &valor, sizeof valor);
    *indicador = sizeof valor;
    a->colunaEsgotada = true;
    return SQL_SUCCESS;
  }

  static SQLRETURN SQL_API GetData(SQLHSTMT h, SQLUSMALLINT coluna, SQLSMALLINT tipoC,
                                   SQLPOINTER destino, SQLLEN tamanho, SQLLEN* indicador) {
    Alca* a = alca(h, SQL_HANDLE_STMT);
    if (a == nullptr) return SQL_INVALID_HANDLE;
    const ResultadoFalso* r = a->corrente();
    if (r == nullptr || a->linha < 0 || a->linha >= r->linhas.size() || coluna < 1 ||
        coluna > r->colunas.size()) {
      f().violacoes << "GetData without a row";
      return SQL_ERROR;
    }
    // ODBC expects unbound columns to be read in ascending order; an out-of-order read is logged
    // but still served.
    if (coluna < a->ultimaColuna) f().violacoes << "GetData out of column order";
    // Moving to a new column restarts the piece state, while repeated calls on the same column
    // continue where the last one stopped.
    if (coluna != a->ultimaColuna) {
      a->ultimaColuna = coluna;
      a->lidoDaColuna = 0;
      a->colunaEsgotada = false;
    }
    const QVariant& valor = r->linhas[a->linha][coluna - 1];
    // A NULL gives SQL_NULL_DATA once, then SQL_NO_DATA.
    if (valor.isNull()) {
      if (a->colunaEsgotada) return SQL_NO_DATA;
      a->colunaEsgotada = true;
      *indicador = SQL_NULL_DATA;
      return SQL_SUCCESS;
    }
    switch (tipoC) {
      case SQL_C_WCHAR: {
        const QString t = valor.toString();
        // The text goes out as its UTF-16 code units, two bytes each.
        return pedaco(a, QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2), true,
                      destino, tamanho, indicador);
      }
      case SQL_C_BINARY: return pedaco(a, valor.toByteArray(), false, destino, tamanho, indicador);
      case SQL_C_SLONG: return fixo(a, static_cast<SQLINTEGER>(valor.toInt()), destino, indicador);
      case SQL_C_SBIGINT:
        return fixo(a, static_cast<SQLBIGINT>(valor.toLongLong()), destino, indicador);
      case SQL_C_DOUBLE: return fixo(a, valor.toDouble(), destino, indicador);
      case SQL_C_BIT:
        return fixo(a, static_cast<SQLCHAR>(valor.toBool() ? 1 : 0), destino, indicador);
      case SQL_C_TYPE_TIMESTAMP: {
        const QDateTime d = valor.toDateTime();
        // The fraction is in nanoseconds: 250 ms becomes 250000000.
        SQL_TIMESTAMP_STRUCT t{static_cast<SQLSMALLINT>(d.date().year()),
                               static_cast<SQLUSMALLINT>(d.date().month()),
                               static_cast<SQLUSMALLINT>(d.date().day()),
                               static_cast<SQLUSMALLINT>(d.time().hour()),
                               static_cast<SQLUSMALLINT>(d.time().minute()),
                               static_cast<SQLUSMALLINT>(d.time().second()),
                               static_cast<SQLUINTEGER>(d.time().msec()) * 1000000u};
        return fixo(a, t, destino, indicador);
      }
      case SQL_C_TYPE_TIME: {
        const QTime d = valor.toTime();
        SQL_TIME_STRUCT t{static_cast<SQLUSMALLINT>(d.hour()),
                          static_cast<SQLUSMALLINT>(d.minute()),
                          static_cast<SQLUSMALLINT>(d.second())};
        return fixo(a, t, destino, indicador);
      }
      // Any other C type is logged as a violation.
      default: f().violacoes << QStringLiteral("GetData as C type %1").arg(tipoC); return SQL_ERROR;
    }
  }

  static SQLRETURN SQL_API RowCount(SQLHSTMT h, SQLLEN* registros) {
    Alca* a = alca(h, SQL_HANDLE_STMT);
    if (a == nullptr) return SQL_INVALID_HANDLE;
    // -1 when there is no current result.
    const ResultadoFalso* r = a->corrente();
    *registros = r == nullptr ? -1 : r->registros;
    return SQL_SUCCESS;
  }

  static SQLRETURN SQL_API MoreResults(SQLHSTMT h) {
    Alca* a = alca(h, SQL_HANDLE_STMT);
    if (a == nullptr) return SQL_INVALID_HANDLE;
    // Once past the end it stays at SQL_NO_DATA without advancing further.
    if (a->corrente() == nullptr) return SQL_NO_DATA;
    ++a->resultado;
    return entrar(a);
  }

  static SQLRETURN SQL_API GetDiagRecW(SQLSMALLINT tipo, SQLHANDLE h, SQLSMALLINT numero,
                                       SQLWCHAR* estado, SQLINTEGER* nativo, SQLWCHAR* mensagem,
                                       SQLSMALLINT caracteres, SQLSMALLINT* tamanho) {
    // Checks the handle here instead of through alca, so reading diagnostics does not clear them.
    auto* a = static_cast<Alca*>(h);
    if (!f().alcas_.contains(a) || a->tipo != tipo) {
      f().violacoes << "diagnostics of an invalid handle";
      return SQL_INVALID_HANDLE;
    }
    // Record numbers start at 1, and asking past the last record ends the loop with SQL_NO_DATA.
    if (numero < 1 || numero > a->diagnosticos.size()) return SQL_NO_DATA;
    const DiagFalso& d = a->diagnosticos[numero - 1];
    // A five-character SQLSTATE plus its terminator needs 6.
    copiar(d.estado, estado, 6);
    *nativo = static_cast<SQLINTEGER>(d.nativo);
    *tamanho = static_cast<SQLSMALLINT>(d.mensagem.size());
    // The reported size is the full message length; the result carries info when the message was
    // cut.
    return copiar(d.mensagem, mensagem, caracteres) ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
  }
};

OdbcFalso::OdbcFalso() { atual = this; }

OdbcFalso::~OdbcFalso() {
  // Frees handles still held, so a leaking test does not leak memory; TearDown counts them before
  // this runs.
  for (Alca* a : std::as_const(alcas_)) delete a;
  atual = nullptr;
}

int OdbcFalso::conectadas() const {
  return static_cast<int>(
      std::count_if(alcas_.begin(), alcas_.end(), [](const Alca* a) { return a->conectada; }));
}

const odbc::FuncoesOdbc& OdbcFalso::funcoes() {
  // Built once, with positional aggregate initialisation, so the order must follow the members of
  // odbc::FuncoesOdbc.
  static const odbc::FuncoesOdbc tabela{
      &Funcoes::AllocHandle,    &Funcoes::FreeHandle,    &Funcoes::SetEnvAttr,
      &Funcoes::DriverConnectW, &Funcoes::Disconnect,    &Funcoes::SetStmtAttr,
      &Funcoes::ExecDirectW,    &Funcoes::NumResultCols, &Funcoes::DescribeColW,
      &Funcoes::Fetch,          &Funcoes::GetData,       &Funcoes::RowCount,
      &Funcoes::MoreResults,    &Funcoes::GetDiagRecW,
  };
  return tabela;
}
