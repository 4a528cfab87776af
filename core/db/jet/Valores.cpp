/*
 * Converts values between what SQLite stores and the DAO values callers see, and keeps snapshot
 * rows in memory. Reads go from lerValor to converterArmazenado, which shapes the stored kind to
 * the field's DAO type. Writes go through paraCampo, which gives the caller's value a SQLite kind,
 * lets converterParaCampo apply the field's rules and turns each refusal into a Jet error;
 * ligarValor then binds the result. Linhas stores rows as fixed-size cells in blocks, row after
 * row, with text and blob bytes copied into a grow-only arena, and valor converts a cell when
 * asked, with fast paths for common cases.
 */
#include "core/db/jet/Valores.h"

#include "core/db/jet/ErrosJet.h"
#include "core/db/jet/EscritaCampo.h"
#include "core/db/jet/TiposJet.h"

#include <QDateTime>

#include <cmath>
#include <cstring>
#include <limits>

namespace jet {
namespace {

dao::Valor inteiro(std::int64_t v) {
  // Values that fit an int come back as int, and larger ones as qlonglong: 3000000000 gives a
  // qlonglong.
  if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
    return dao::Valor(int(v));
  return dao::Valor(qlonglong(v));
}

// Brazilian order first, then ISO, as texts that hold dates come.
QDateTime lerDataDeTexto(const QString& texto) {
  // Each format is tried on the trimmed text and the first valid parse wins, so a slashed date is
  // always read day first; when nothing matches, the result is an invalid QDateTime.
  for (const char* formato : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy", "yyyy-MM-dd HH:mm:ss",
                              "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"}) {
    const QDateTime data = QDateTime::fromString(texto.trimmed(), formato);
    if (data.isValid()) return data;
  }
  return {};
}

dao::Valor converterArmazenado(int tipoArmazenado, std::int64_t i, double r, const QString& t,
                               const QByteArray& b, int tipoDao) {
  using namespace dao;
  // NULL stays null for every field type, before any conversion.
  if (tipoArmazenado == SQLITE_NULL) return {};
  switch (tipoDao) {
    case dbBoolean:
      // Text in a yes/no field goes through lerSimNao, and text it does not recognise reads as
      // false; numbers read as true when nonzero.
      if (tipoArmazenado == SQLITE_TEXT) return Valor(lerSimNao(t).value_or(false));
      return Valor(tipoArmazenado == SQLITE_FLOAT ? r != 0 : i != 0);
    case dbByte:
    case dbInteger:
    case dbLong:
      // A real in an integer field rounds half away from zero, so 2.5 gives 3 and -2.5 gives -3;
      // text goes through toLongLong, so text that is not a number gives 0.
      if (tipoArmazenado == SQLITE_FLOAT) return inteiro(std::llround(r));
      if (tipoArmazenado == SQLITE_TEXT) return inteiro(t.toLongLong());
      return inteiro(i);
    case dbSingle:
    case dbDouble:
    case dbCurrency:
      if (tipoArmazenado == SQLITE_INTEGER) return Valor(double(i));
      if (tipoArmazenado == SQLITE_TEXT) return Valor(t.toDouble());
      return Valor(r);
    case dbDate:
      if (tipoArmazenado == SQLITE_TEXT) {
        const QDateTime data = lerDataDeTexto(t);
        // A date text that no format accepts comes back as the text itself rather than as null.
        return data.isValid() ? Valor(data) : Valor(t);
      }
      // Numbers in a date field are OLE serial days, whether stored as integer or real.
      return Valor(deSerialOle(tipoArmazenado == SQLITE_INTEGER ? double(i) : r));
    case dbText:
    case dbMemo:
    case dbGUID:
      if (tipoArmazenado == SQLITE_INTEGER) return Valor(QString::number(i));
      // Reals shown as text keep 15 significant digits, so 0.1 reads "0.1" rather than its full
      // binary expansion.
      if (tipoArmazenado == SQLITE_FLOAT) return Valor(QString::number(r, 'g', 15));
      if (tipoArmazenado == SQLITE_BLOB) return Valor(QString::fromUtf8(b));
      return Valor(t);
    case dbBinary:
    // Anything but a blob in a binary field comes back as its UTF-8 bytes.
    case dbLongBinary: return Valor(tipoArmazenado == SQLITE_BLOB ? b : t.toUtf8());
    default:
      // Any other type number keeps the kind SQLite stored.
      switch (tipoArmazenado) {
        case SQLITE_INTEGER: return inteiro(i);
        case SQLITE_FLOAT: return Valor(r);
        case SQLITE_TEXT: return Valor(t);
        default: return Valor(b);
      }
  }
}

}  // namespace

int tipoDaoDoArmazenado(int tipoSqlite) {
  switch (tipoSqlite) {
    // NULL and TEXT both map to dbText.
    case SQLITE_INTEGER: return dao::dbLong;
    case SQLITE_FLOAT: return dao::dbDouble;
    case SQLITE_BLOB: return dao::dbLongBinary;
    default: return dao::dbText;
  }
}

dao::Valor lerValor(sqlite3_stmt* comando, int coluna, int tipoDao) {
  const int tipo = sqlite3_column_type(comando, coluna);
  QString texto;
  QByteArray bytes;
  // Text and blob bytes are copied before the int64 and double readers run, since those readers
  // may convert the column's value in place.
  if (tipo == SQLITE_TEXT)
    texto = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(comando, coluna)),
                              sqlite3_column_bytes(comando, coluna));
  else if (tipo == SQLITE_BLOB)
    bytes = QByteArray(static_cast<const char*>(sqlite3_column_blob(comando, coluna)),
                       sqlite3_column_bytes(comando, coluna));
  return converterArmazenado(tipo, sqlite3_column_int64(comando, coluna),
                             sqlite3_column_double(comando, coluna), texto, bytes, tipoDao);
}

namespace {

// What a caller's value is, as SQLite would store it before the field's rules apply.
Armazenavel armazenavelDe(const dao::Valor& valor, int tipoDao) {
  Armazenavel a;
  if (valor.isNull() || !valor.isValid()) return a;
  switch (valor.typeId()) {
    case QMetaType::Bool:
      a.tipo = SQLITE_INTEGER;
      // True is stored as -1, Jet's yes, and false as 0.
      a.inteiro = valor.toBool() ? -1 : 0;
      break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
      a.tipo = SQLITE_INTEGER;
      a.inteiro = valor.toLongLong();
      break;
    case QMetaType::Double:
    case QMetaType::Float:
      a.tipo = SQLITE_FLOAT;
      a.real = valor.toDouble();
      break;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
      // In a text or memo field a date is written as day-first text, in the first format
      // lerDataDeTexto tries; in any other field it becomes an OLE serial real.
      if (tipoDao == dao::dbText || tipoDao == dao::dbMemo) {
        a.tipo = SQLITE_TEXT;
        a.bytes = valor.toDateTime().toString("dd/MM/yyyy HH:mm:ss").toUtf8();
      } else {
        a.tipo = SQLITE_FLOAT;
        a.real = paraSerialOle(valor.toDateTime());
      }
      break;
    case QMetaType::QByteArray:
      a.tipo = SQLITE_BLOB;
      a.bytes = valor.toByteArray();
      break;
    // Every other type, an unsigned 64-bit integer among them, is sent as its string in UTF-8.
    default: a.tipo = SQLITE_TEXT; a.bytes = valor.toString().toUtf8();
  }
  return a;
}

void ligar(sqlite3_stmt* comando, int indice, const Armazenavel& a) {
  switch (a.tipo) {
    case SQLITE_INTEGER: sqlite3_bind_int64(comando, indice, a.inteiro); return;
    case SQLITE_FLOAT: sqlite3_bind_double(comando, indice, a.real); return;
    case SQLITE_TEXT:
      // SQLITE_TRANSIENT makes SQLite copy the bytes at bind time, so the Armazenavel may be a
      // temporary, as it is in ligarValor.
      sqlite3_bind_text(comando, indice, a.bytes.constData(), int(a.bytes.size()),
                        SQLITE_TRANSIENT);
      return;
    case SQLITE_BLOB:
      sqlite3_bind_blob(comando, indice, a.bytes.constData(), int(a.bytes.size()),
                        SQLITE_TRANSIENT);
      return;
    default: sqlite3_bind_null(comando, indice);
  }
}

}  // namespace

Armazenavel paraCampo(const dao::Valor& valor, int tipoDao, int tamanho) {
  Armazenavel a = armazenavelDe(valor, tipoDao);
  // The caller's value first gets a SQLite kind; converterParaCampo then checks it, and may change
  // it, against the field's type and size, and each refusal maps to its Jet failure.
  switch (converterParaCampo(a, tipoDao, tamanho)) {
    case Recusa::Nenhuma: return a;
    case Recusa::Incompativel: throw erro::falha(erro::ErroDeConversao);
    case Recusa::Estouro: throw erro::falha(erro::EstouroDeCampo);
    case Recusa::GrandeDemais: throw erro::falha(erro::CampoPequenoDemais);
  }
  return a;
}

void ligarValor(sqlite3_stmt* comando, int indice, const dao::Valor& valor, int tipoDao,
                int tamanho) {
  ligar(comando, indice, paraCampo(valor, tipoDao, tamanho));
}

Linhas::Celula& Linhas::novaCelula() {
  // A new block is allocated only when total_ sits on a block boundary that has no block yet, so
  // blocks left allocated after remover lowers total_ are reused. Cells come uninitialised, so
  // every caller writes a whole cell.
  if (total_ % CelulasPorBloco == 0 && total_ / CelulasPorBloco == blocos_.size())
    blocos_.push_back(std::make_unique_for_overwrite<Celula[]>(CelulasPorBloco));
  return celula(total_++);
}

const char* Linhas::guardar(const void* dados, std::size_t tamanho) {
  // A bump allocator: when a request does not fit, a new chunk of at least BytesPorBloco starts
  // and the old chunk's remaining bytes go unused. Chunks are not moved, so earlier pointers stay
  // valid as more bytes are added.
  if (tamanho > livreNoBloco_) {
    const std::size_t bloco = std::max(tamanho, BytesPorBloco);
    arena_.push_back(std::make_unique_for_overwrite<char[]>(bloco));
    proximoByte_ = arena_.back().get();
    livreNoBloco_ = bloco;
  }
  char* destino = proximoByte_;
  // A zero-length value may arrive with a null pointer, as an empty blob does, so memcpy is
  // skipped for it.
  if (tamanho) std::memcpy(destino, dados, tamanho);
  proximoByte_ += tamanho;
  livreNoBloco_ -= tamanho;
  return destino;
}

void Linhas::adicionarDe(sqlite3_stmt* comando, int primeira) {
  // quantidade_ counts rows and total_ counts cells; each row adds exactly colunas_ cells, read
  // from column primeira onward.
  ++quantidade_;
  for (int c = 0; c < colunas_; ++c) {
    Celula& celula = novaCelula();
    // One call for the column, then the value's own readers, which check nothing more.
    sqlite3_value* valor = sqlite3_column_value(comando, primeira + c);
    switch (const int tipo = sqlite3_value_type(valor)) {
      case SQLITE_INTEGER: celula = {SQLITE_INTEGER, 0, {sqlite3_value_int64(valor)}}; break;
      case SQLITE_FLOAT:
        celula.tipo = SQLITE_FLOAT;
        celula.tamanho = 0;
        celula.real = sqlite3_value_double(valor);
        break;
      case SQLITE_TEXT:
      case SQLITE_BLOB: {
        // The pointer first: asking for the size first could convert the value twice.
        const void* dados = tipo == SQLITE_TEXT
                                ? static_cast<const void*>(sqlite3_value_text(valor))
                                : sqlite3_value_blob(valor);
        celula.tipo = std::uint8_t(tipo);
        celula.tamanho = std::uint32_t(sqlite3_value_bytes(valor));
        celula.bytes = guardar(dados, celula.tamanho);
        break;
      }
      // NULL, and any kind not listed, becomes a NULL cell.
      default: celula = {SQLITE_NULL, 0, {0}}; break;
    }
  }
}

// Mirrors armazenavelDe but without a field type: dates always become OLE serials, never text, and
// no field rules apply.
Linhas::Celula Linhas::celulaDe(const dao::Valor& valor) {
  Celula celula{SQLITE_NULL, 0, {0}};
  if (valor.isNull() || !valor.isValid()) return celula;
  switch (valor.typeId()) {
    case QMetaType::Bool:
      celula.tipo = SQLITE_INTEGER;
      celula.inteiro = valor.toBool() ? -1 : 0;
      break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
      celula.tipo = SQLITE_INTEGER;
      celula.inteiro = valor.toLongLong();
      break;
    case QMetaType::Double:
    case QMetaType::Float:
      celula.tipo = SQLITE_FLOAT;
      celula.real = valor.toDouble();
      break;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
      celula.tipo = SQLITE_FLOAT;
      celula.real = paraSerialOle(valor.toDateTime());
      break;
    default: {
      // Everything not listed, unsigned 64-bit integers included, is kept as UTF-8 text; only a
      // QByteArray stays a blob.
      const bool binario = valor.typeId() == QMetaType::QByteArray;
      const QByteArray bytes = binario ? valor.toByteArray() : valor.toString().toUtf8();
      celula.tipo = binario ? SQLITE_BLOB : SQLITE_TEXT;
      celula.tamanho = std::uint32_t(bytes.size());
      celula.bytes = guardar(bytes.constData(), std::size_t(bytes.size()));
    }
  }
  return celula;
}

void Linhas::adicionar(const QList<dao::Valor>& valores) {
  ++quantidade_;
  for (int c = 0; c < colunas_; ++c) {
    // Missing trailing values read as null through value(c) and fill NULL cells, and values past
    // colunas_ are ignored.
    const Celula nova = celulaDe(valores.value(c));
    novaCelula() = nova;
  }
}

void Linhas::remover(int linha) {
  // Rare (a Delete on an open recordset): the later rows move one place back.
  for (std::size_t i = indice(linha, 0); i + std::size_t(colunas_) < total_; ++i)
    celula(i) = celula(i + std::size_t(colunas_));
  // Example: with 3 columns and 4 rows, removing the second row moves the last two rows' six cells
  // back three places and leaves total_ at 9; the removed row's arena bytes are not reclaimed.
  total_ -= std::size_t(colunas_);
  --quantidade_;
}

void Linhas::definir(int linha, int coluna, const dao::Valor& valor) {
  // The new cell is built first; the bytes of the cell it replaces stay in the arena.
  const Celula nova = celulaDe(valor);
  celula(indice(linha, coluna)) = nova;
}

dao::Valor Linhas::valor(int linha, int coluna, int tipoDao) const {
  using namespace dao;
  const Celula& c = celula(indice(linha, coluna));
  // What a field usually holds, made at once as converterArmazenado makes it: every value of
  // a read passes here, and the general path makes a snapshot read a few percent slower.
  switch (c.tipo) {
    case SQLITE_NULL: return {};
    case SQLITE_TEXT:
      // TipoComoArmazenado asks for the value as stored, so text and reals are returned directly
      // for it too.
      if (tipoDao == dbText || tipoDao == dbMemo || tipoDao == TipoComoArmazenado)
        return Valor(QString::fromUtf8(c.bytes, qsizetype(c.tamanho)));
      break;
    case SQLITE_FLOAT:
      if (tipoDao == dbDate) return Valor(deSerialOle(c.real));
      if (tipoDao == dbDouble || tipoDao == dbCurrency || tipoDao == dbSingle ||
          tipoDao == TipoComoArmazenado)
        return Valor(c.real);
      break;
    case SQLITE_INTEGER:
      // Integers take the fast path only for yes/no fields; an integer field goes through
      // converterArmazenado, which picks int or qlonglong by size.
      if (tipoDao == dbBoolean) return Valor(c.inteiro != 0);
      break;
  }
  QString texto;
  QByteArray bytes;
  if (c.tipo == SQLITE_TEXT)
    texto = QString::fromUtf8(c.bytes, qsizetype(c.tamanho));
  else if (c.tipo == SQLITE_BLOB)
    bytes = QByteArray(c.bytes, qsizetype(c.tamanho));
  // Only the member that matches the cell's kind is read; the other numbers are passed as zero.
  const std::int64_t i = c.tipo == SQLITE_INTEGER ? c.inteiro : 0;
  const double r = c.tipo == SQLITE_FLOAT ? c.real : 0;
  return converterArmazenado(c.tipo, i, r, texto, bytes, tipoDao);
}

}  // namespace jet
