/*
 * Runs SQL text on ODBC servers and keeps one open connection per connect text, opened on first
 * use after the environment. Each call allocates a statement and hands it to Execucao, which sets
 * the time-out, executes, walks every result of the batch and reads only the first row set into a
 * dao::ResultadoServidor. Any FalhaChamada on the way becomes a dao::FalhaServidor whose messages
 * lose their passwords. A failure counted as a lost connection drops the cached connection, so the
 * next call with that text reconnects.
 */
#include "core/db/odbc/MotorOdbc.h"

#include "core/db/odbc/AlcasOdbc.h"
#include "core/db/odbc/ConnectOdbc.h"
#include "core/db/odbc/FuncoesOdbc.h"
#include "core/db/odbc/TiposOdbc.h"

#include <QDateTime>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace odbc {

namespace {

// Informational records (SQLSTATE class 01: changed database or language, PRINT, "the
// statement has been terminated") go after the failure's own errors, each group in its
// order: the layer takes the failure's number from the first record.
QList<Diagnostico> errosAntesDosAvisos(QList<Diagnostico> registros) {
  // The partition is stable, so order holds within each group; for example, [01000, 42S02, 01S00]
  // becomes [42S02, 01000, 01S00].
  std::stable_partition(registros.begin(), registros.end(), [](const Diagnostico& d) {
    return !d.estado.startsWith(QLatin1String("01"));
  });
  return registros;
}

// One run of a statement text on a statement handle.
class Execucao {
 public:
  // The handle is borrowed and not owned, so the Comando must outlive the Execucao, as it does in
  // executar.
  explicit Execucao(const Comando& comando) : f_(comando.funcoes()), h_(comando.get()) {}

  dao::ResultadoServidor rodar(const QString& sql, int timeoutSegundos, bool retornaRegistros) {
    definirTempoLimite(timeoutSegundos);
    std::u16string texto = sql.toStdU16String();
    dao::ResultadoServidor resultado;
    bool lido = false;
    SQLRETURN r = verificar(f_.ExecDirectW(h_, reinterpret_cast<SQLWCHAR*>(texto.data()),
                                           static_cast<SQLINTEGER>(texto.size())),
                            true);
    // A batch gives one result per statement: counts, sets, messages.
    for (;;) {
      // Inside the loop this comes only from ExecDirectW, because SQL_NO_DATA from MoreResults
      // ends the loop first.
      if (r == SQL_NO_DATA) {
        resultado.registrosAfetados = 0;  // a searched change that met no row
      } else {
        SQLSMALLINT colunas = 0;
        verificar(f_.NumResultCols(h_, &colunas), false);
        if (colunas > 0) {
          // Later row sets are passed over and are not fetched; MoreResults discards their rows.
          if (retornaRegistros && !lido) {
            lerResultado(colunas, resultado);
            lido = true;
          }
        } else {
          // The count that ends up in the result is the last known one in the batch, and a driver
          // answer of -1 (unknown) keeps the earlier count. For example, UPDATE of 3 rows, then
          // SELECT, then DELETE of 0 rows gives 0.
          SQLLEN registros = -1;
          if (SQL_SUCCEEDED(f_.RowCount(h_, &registros)) && registros >= 0)
            resultado.registrosAfetados = static_cast<long>(registros);
        }
      }
      // Later results are drained too: a failure further on in the batch only shows here.
      r = verificar(f_.MoreResults(h_), true);
      if (r == SQL_NO_DATA) break;
    }
    return resultado;
  }

 private:
  // Messages of the server that come with a success (PRINT, changed database ...) are
  // kept for the records of a later failure.
  SQLRETURN verificar(SQLRETURN r, bool guardarAvisos) {
    // SQL_NO_DATA goes back to the caller as an ordinary answer, for end of rows or end of
    // results.
    if (r == SQL_SUCCESS || r == SQL_NO_DATA) return r;
    if (r == SQL_SUCCESS_WITH_INFO) {
      if (guardarAvisos) avisos_ += lerDiagnosticos(f_, SQL_HANDLE_STMT, h_);
      return r;
    }
    // Kept messages come first; errosAntesDosAvisos later puts the real errors ahead of them.
    QList<Diagnostico> registros = avisos_;
    registros += lerDiagnosticos(f_, SQL_HANDLE_STMT, h_);
    throw FalhaChamada{registros};
  }

  void definirTempoLimite(int segundos) {
    // A negative time-out is sent as 0, which in ODBC means no time-out.
    const auto valor = static_cast<std::uintptr_t>(std::max(segundos, 0));
    const SQLRETURN r = f_.SetStmtAttr(h_, SQL_ATTR_QUERY_TIMEOUT,
                                       reinterpret_cast<SQLPOINTER>(valor), SQL_IS_UINTEGER);
    if (SQL_SUCCEEDED(r)) return;
    const QList<Diagnostico> registros = lerDiagnosticos(f_, SQL_HANDLE_STMT, h_);
    // A driver without time-outs still runs the statement.
    const bool semSuporte = !registros.isEmpty() &&
                            std::all_of(registros.begin(), registros.end(),
                                        [](auto& d) { return d.estado == QLatin1String("HYC00"); });
    if (!semSuporte) throw FalhaChamada{registros};
  }

  void lerResultado(SQLSMALLINT colunas, dao::ResultadoServidor& resultado) {
    std::vector<Leitura> leituras;
    for (SQLUSMALLINT c = 1; c <= colunas; ++c) {
      Leitura leitura;
      resultado.colunas.append(descrever(c, leitura));
      leituras.push_back(leitura);
    }
    // Fetch and GetData pass false, so the 01004 truncation notice of every long value in pieces
    // is not kept.
    while (verificar(f_.Fetch(h_), false) != SQL_NO_DATA) {
      QList<dao::Valor> linha;
      linha.reserve(colunas);
      for (SQLUSMALLINT c = 1; c <= colunas; ++c) linha.append(lerValor(c, leituras[c - 1]));
      resultado.linhas.append(std::move(linha));
    }
    // The bigint choice waits until every row is read, because it depends on all the values.
    for (qsizetype c = 0; c < resultado.colunas.size(); ++c)
      if (leituras[c] == Leitura::Inteiro64) ajustarInteiros64(resultado, c);
  }

  dao::Campo descrever(SQLUSMALLINT coluna, Leitura& leitura) {
    std::vector<SQLWCHAR> nome(128);
    SQLSMALLINT tamanhoNome = 0, tipo = 0, decimais = 0, anulavel = SQL_NULLABLE_UNKNOWN;
    SQLULEN tamanho = 0;
    auto descrever = [&] {
      verificar(f_.DescribeColW(h_, coluna, nome.data(), static_cast<SQLSMALLINT>(nome.size()),
                                &tamanhoNome, &tipo, &tamanho, &decimais, &anulavel),
                false);
    };
    descrever();
    // If the name did not fit, the length reported back is used to read it again with room for the
    // terminator.
    if (tamanhoNome >= static_cast<SQLSMALLINT>(nome.size())) {
      nome.assign(static_cast<size_t>(tamanhoNome) + 1, 0);
      descrever();
    }
    const TipoColuna tipoDao = tipoColuna(tipo, tamanho, decimais);
    leitura = tipoDao.leitura;
    dao::Campo campo;
    campo.Name =
        deSqlWchar(nome.data(),
                   std::clamp<qsizetype>(tamanhoNome, 0, static_cast<qsizetype>(nome.size()) - 1));
    campo.Type = tipoDao.tipoDao;
    campo.Size = tipoDao.tamanho;
    // Nullable and unknown both leave the field not Required.
    campo.Required = anulavel == SQL_NO_NULLS;
    return campo;
  }

  // A fixed-size value; false for NULL.
  bool lerFixo(SQLUSMALLINT coluna, SQLSMALLINT tipoC, void* valor, SQLLEN tamanho) {
    SQLLEN indicador = 0;
    const SQLRETURN r = verificar(f_.GetData(h_, coluna, tipoC, valor, tamanho, &indicador), false);
    // SQL_NO_DATA is read as null, the same as SQL_NULL_DATA.
    return r != SQL_NO_DATA && indicador != SQL_NULL_DATA;
  }

  // Text and binary values of any length come in pieces.
  dao::Valor lerLongo(SQLUSMALLINT coluna, bool texto) {
    const SQLSMALLINT tipoC = texto ? SQL_C_WCHAR : SQL_C_BINARY;
    // For text, the driver takes one wide character for the terminator, so 8190 of the 8192 bytes
    // hold data.
    const auto cabe = static_cast<SQLLEN>(pedaco_.size() - (texto ? sizeof(SQLWCHAR) : 0));
    QByteArray bytes;
    for (;;) {
      SQLLEN indicador = 0;
      const SQLRETURN r = verificar(f_.GetData(h_, coluna, tipoC, pedaco_.data(),
                                               static_cast<SQLLEN>(pedaco_.size()), &indicador),
                                    false);
      if (r == SQL_NO_DATA) break;
      // A null on any piece makes the whole value null.
      if (indicador == SQL_NULL_DATA) return {};
      // For example, a 20000-byte binary value reports 20000, then 11808, each over 8192, so 8192
      // bytes are taken each time. The third piece reports 3616 with SQL_SUCCESS, and those 3616
      // bytes end the loop at 20000 bytes.
      const bool truncado =
          r == SQL_SUCCESS_WITH_INFO && (indicador == SQL_NO_TOTAL || indicador > cabe);
      bytes.append(pedaco_.data(), truncado ? cabe : std::clamp<SQLLEN>(indicador, 0, cabe));
      if (!truncado) break;
    }
    if (!texto) return bytes;
    // The byte count is halved into characters.
    return deSqlWchar(reinterpret_cast<const SQLWCHAR*>(bytes.constData()),
                      bytes.size() / static_cast<qsizetype>(sizeof(SQLWCHAR)));
  }

  dao::Valor lerValor(SQLUSMALLINT coluna, Leitura leitura) {
    switch (leitura) {
      case Leitura::Texto: return lerLongo(coluna, true);
      case Leitura::Binario: return lerLongo(coluna, false);
      case Leitura::Inteiro: {
        SQLINTEGER v = 0;
        if (!lerFixo(coluna, SQL_C_SLONG, &v, sizeof v)) return {};
        return static_cast<int>(v);
      }
      case Leitura::Inteiro64: {
        SQLBIGINT v = 0;
        if (!lerFixo(coluna, SQL_C_SBIGINT, &v, sizeof v)) return {};
        return static_cast<qlonglong>(v);
      }
      case Leitura::Real: {
        SQLDOUBLE v = 0;
        if (!lerFixo(coluna, SQL_C_DOUBLE, &v, sizeof v)) return {};
        return static_cast<double>(v);
      }
      case Leitura::Logico: {
        SQLCHAR v = 0;
        if (!lerFixo(coluna, SQL_C_BIT, &v, sizeof v)) return {};
        return v != 0;
      }
      case Leitura::Data: {
        SQL_TIMESTAMP_STRUCT v{};
        if (!lerFixo(coluna, SQL_C_TYPE_TIMESTAMP, &v, sizeof v)) return {};
        // The fraction is in nanoseconds; for example, 123456789 becomes 123 ms.
        return QDateTime(QDate(v.year, v.month, v.day),
                         QTime(v.hour, v.minute, v.second, static_cast<int>(v.fraction / 1000000)),
                         Qt::UTC);
      }
      case Leitura::Hora: {
        // Jet keeps a time of day on the first day of its calendar.
        SQL_TIME_STRUCT v{};
        if (!lerFixo(coluna, SQL_C_TYPE_TIME, &v, sizeof v)) return {};
        // The date part is fixed, and seconds are the smallest unit kept.
        return QDateTime(QDate(1899, 12, 30), QTime(v.hour, v.minute, v.second), Qt::UTC);
      }
    }
    return {};
  }

  // A bigint column is a long while all its values fit, a double otherwise.
  static void ajustarInteiros64(dao::ResultadoServidor& resultado, qsizetype coluna) {
    // A column fits only if every non-null value lies in int range. For example, values 5 and
    // 3000000000 turn the whole column into double, so 5 becomes 5.0.
    const bool cabe = std::all_of(resultado.linhas.begin(), resultado.linhas.end(), [&](auto& l) {
      const dao::Valor& v = l.at(coluna);
      return v.isNull() || (v.toLongLong() >= std::numeric_limits<int>::min() &&
                            v.toLongLong() <= std::numeric_limits<int>::max());
    });
    dao::Campo& campo = resultado.colunas[coluna];
    campo.Type = cabe ? dao::dbLong : dao::dbDouble;
    campo.Size = cabe ? 4 : 8;
    for (QList<dao::Valor>& linha : resultado.linhas) {
      dao::Valor& v = linha[coluna];
      if (v.isNull()) continue;
      v = cabe ? dao::Valor(static_cast<int>(v.toLongLong()))
               : dao::Valor(static_cast<double>(v.toLongLong()));
    }
  }

  const FuncoesOdbc& f_;
  SQLHSTMT h_;
  QList<Diagnostico> avisos_;
  std::vector<char> pedaco_ = std::vector<char>(8192);
};

}  // namespace

struct MotorOdbc::Estado {
  explicit Estado(const FuncoesOdbc& f) : funcoes(f) {}

  Conexao& conexao(const QString& connect) {
    // The key is the exact connect text, so two texts that differ only in case or spacing open
    // separate connections.
    auto achada = conexoes.find(connect);
    if (achada != conexoes.end()) return achada->second;
    // The environment is made once, before the first connection.
    if (!ambiente) ambiente.emplace(funcoes);
    // If Conexao throws, nothing is inserted and the next call tries again.
    return conexoes.emplace(connect, Conexao(*ambiente, cadeiaConexao(connect))).first->second;
  }

  // Declared in this order so that connections close before the environment goes.
  FuncoesOdbc funcoes;
  std::optional<Ambiente> ambiente;
  std::map<QString, Conexao> conexoes;
};

MotorOdbc::MotorOdbc() : MotorOdbc(funcoesDoGerenciador()) {}

MotorOdbc::MotorOdbc(const FuncoesOdbc& funcoes) : estado_(std::make_unique<Estado>(funcoes)) {}

MotorOdbc::~MotorOdbc() = default;

dao::ResultadoServidor MotorOdbc::executar(const QString& connect, const QString& sql,
                                           int timeoutSegundos, bool retornaRegistros) {
  try {
    Conexao& conexao = estado_->conexao(connect);
    Comando comando(conexao);
    // The Comando goes out of scope before the catch runs, so the statement handle is freed before
    // its connection can be erased below.
    return Execucao(comando).rodar(sql, timeoutSegundos, retornaRegistros);
  } catch (const FalhaChamada& falha) {
    dao::FalhaServidor servidor;
    // A connection counts as lost when the failure came from setting up the environment or
    // connection, or when any record is in SQLSTATE class 08.
    bool perdida = falha.aoConectar;
    for (const Diagnostico& d : errosAntesDosAvisos(falha.registros)) {
      servidor.erros.append({d.nativo, semSenha(d.mensagem)});
      if (d.estado.startsWith(QLatin1String("08"))) perdida = true;
    }
    if (perdida) {
      // Erasing runs the Conexao destructor, which disconnects and frees the handle.
      estado_->conexoes.erase(connect);
      // The closing record carries ErroConexaoOdbc and the connect text with its password values
      // removed.
      servidor.erros.append(
          {ErroConexaoOdbc,
           QStringLiteral("ODBC--falha na conexão com '%1'.").arg(semSenha(connect))});
    }
    throw servidor;
  }
}

int MotorOdbc::conexoesAbertas() const { return static_cast<int>(estado_->conexoes.size()); }

// This closes every connection, while the environment stays for later calls.
void MotorOdbc::fecharConexoes() { estado_->conexoes.clear(); }

}  // namespace odbc
