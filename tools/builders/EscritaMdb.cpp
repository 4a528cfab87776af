/*
 * Writes rows and long memos straight into existing Access files. `acrescentarLinha` uses the
 * table's first row as a template and overwrites the named columns. It inserts the row with
 * libmdb's writer, then reopens the file with QFile to patch the row count in the table's
 * definition page. `memoEmPaginas` uses libmdb only to find where a row's memo bytes sit. It then
 * appends long-value pages at the end of the file and overwrites the memo's 8-byte header in
 * place. Both functions close the libmdb handle before touching the file through QFile.
 */
#include "tools/builders/EscritaMdb.h"

#include <QFile>

#include <mdbtools.h>

#include <cstring>
#include <vector>

namespace escrita_mdb {

bool acrescentarLinha(const QString& arquivo, const char* tabela, const Valores& valores) {
  // If the file cannot be opened, nothing is written and the result is false.
  MdbHandle* mdb = mdb_open(arquivo.toUtf8().constData(), MDB_WRITABLE);
  if (!mdb) return false;
  bool feito = false;
  guint32 paginaTabela = 0, linhas = 0, posicaoLinhas = 0, tamanhoPagina = 0;
  // The catalog has to be read before a table can be looked up by name.
  mdb_read_catalog(mdb, MDB_TABLE);
  if (MdbTableDef* t = mdb_read_table_by_name(mdb, const_cast<char*>(tabela), MDB_TABLE)) {
    mdb_read_columns(t);
    mdb_read_indices(t);
    mdb_rewind_table(t);
    int inicio = 0;
    std::size_t tamanho = 0;
    // After the fetch, `cur_row` points one past the row just read, so the row found is the first
    // one. An empty table leaves `feito` false.
    if (mdb_fetch_row(t) && mdb_find_row(mdb, int(t->cur_row) - 1, &inicio, &tamanho) == 0) {
      // The row is copied out first because `pg_buf` is overwritten on the next steps.
      std::vector<unsigned char> linha(mdb->pg_buf + inicio, mdb->pg_buf + inicio + tamanho);
      // The row is taken apart where libmdb expects it: at the start of its page buffer.
      std::vector<unsigned char> pagina(mdb->pg_buf, mdb->pg_buf + mdb->fmt->pg_size);
      std::memcpy(mdb->pg_buf, linha.data(), tamanho);
      std::vector<MdbField> campos(256);
      const int quantos = mdb_crack_row(t, 0, tamanho, campos.data());
      // The page is put back straight after cracking, so libmdb's buffer holds the table page
      // again for the insert.
      std::memcpy(mdb->pg_buf, pagina.data(), pagina.size());
      // Storage for the new values, kept until the row is written.
      std::vector<std::vector<char>> dados(valores.size(), std::vector<char>(256));
      // The fields are indexed in the same order as `t->columns`, so field `i` belongs to column
      // `i`.
      for (int i = 0; i < quantos; ++i) {
        // The cracked pointers point into `pg_buf`. Because the row was copied to the buffer's
        // start, each one is moved by the same offset into `linha`. For example, `pg_buf+10`
        // becomes `linha.data()+10`, which stays valid after the restore.
        if (campos[i].value)
          campos[i].value = linha.data() + (static_cast<unsigned char*>(campos[i].value) -
                                            static_cast<unsigned char*>(mdb->pg_buf));
        const auto* coluna = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
        for (qsizetype k = 0; k < valores.size(); ++k) {
          // Names are matched exactly and case-sensitively; a given name that matches no column is
          // ignored.
          if (valores[k].first != QString::fromUtf8(coluna->name)) continue;
          const QVariant& valor = valores[k].second;
          std::vector<char>& dado = dados[std::size_t(k)];
          // An invalid QVariant marks the field NULL. Otherwise the value points at this entry's
          // own 256-byte buffer.
          campos[i].is_null = !valor.isValid();
          campos[i].value = dado.data();
          if (valor.typeId() == QMetaType::QString && coluna->col_type == MDB_MEMO) {
            // Kept in the row: the length flagged inline, then plain UCS-2.
            const QString texto = valor.toString();
            // For example, "abc" gives 6 bytes, so the first four bytes hold 0x80000006
            // little-endian. The text plus `MDB_MEMO_OVERHEAD` must fit in the 256-byte buffer.
            const auto tamanho = quint32(texto.size() * 2);
            std::memset(dado.data(), 0, MDB_MEMO_OVERHEAD);
            for (int b = 0; b < 4; ++b) dado[b] = char((tamanho | 0x80000000u) >> (8 * b));
            std::memcpy(dado.data() + MDB_MEMO_OVERHEAD, texto.utf16(), tamanho);
            campos[i].siz = int(MDB_MEMO_OVERHEAD + tamanho);
          } else if (valor.typeId() == QMetaType::QString) {
            const QByteArray texto = valor.toString().toUtf8();
            // The UTF-8 bytes are converted to the file's text encoding into at most `dado.size()`
            // bytes, and `siz` takes the converted length.
            campos[i].siz = int(mdb_ascii2unicode(mdb, texto.constData(), std::size_t(texto.size()),
                                                  dado.data(), dado.size()));
          } else if (valor.isValid()) {
            // An integer of the column's own size, little-endian.
            const qint64 numero = valor.toLongLong();
            // Only `col_size` low bytes are kept: with `col_size` 2, the value 300 is stored as
            // 0x2C, 0x01.
            campos[i].siz = coluna->col_size;
            for (int b = 0; b < coluna->col_size; ++b)
              dado[std::size_t(b)] = char(numero >> (8 * b));
          }
        }
      }
      // The insert reports failure, for example when the table's pages have no room for the row.
      feito = mdb_insert_row(t, quantos, campos.data()) != 0;
      // These values are saved now because `t` and `mdb` are freed before the count is written.
      paginaTabela = t->entry->table_pg;
      // `num_rows` still holds the count from before the insert, so one is added.
      linhas = t->num_rows + 1;
      posicaoLinhas = mdb->fmt->tab_num_rows_offset;
      tamanhoPagina = mdb->fmt->pg_size;
    }
    mdb_free_tabledef(t);
  }
  mdb_close(mdb);
  QFile escrita(arquivo);
  if (!feito || !escrita.open(QIODevice::ReadWrite) ||
      !escrita.seek(qint64(paginaTabela) * tamanhoPagina + posicaoLinhas))
    return false;
  // The new count is written as 32 bits, little-endian.
  const char contagem[4] = {char(linhas), char(linhas >> 8), char(linhas >> 16),
                            char(linhas >> 24)};
  return escrita.write(contagem, 4) == 4;
}

bool memoEmPaginas(const QString& arquivo, int linha, const QString& texto) {
  // `Pagina` is the page size, `Cabecalho` the page header and `Proximo` the next-piece pointer.
  // That leaves 4076 bytes of text per page.
  constexpr int Pagina = 4096, Cabecalho = 16, Proximo = 4;
  MdbHandle* mdb = mdb_open(arquivo.toUtf8().constData(), MDB_NOFLAGS);
  if (!mdb) return false;
  qint64 posicao = -1;
  mdb_read_catalog(mdb, MDB_TABLE);
  if (MdbTableDef* t = mdb_read_table_by_name(mdb, const_cast<char*>("DateTest"), MDB_TABLE)) {
    mdb_read_columns(t);
    mdb_rewind_table(t);
    int lidas = 0;
    while (lidas < linha && mdb_fetch_row(t)) ++lidas;
    if (lidas == linha)
      for (guint i = 0; i < t->num_cols; ++i) {
        const auto* coluna = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
        if (QString(coluna->name) == "LongTextCol")
          posicao = qint64(t->cur_phys_pg) * Pagina + coluna->cur_value_start;
      }
    mdb_free_tabledef(t);
  }
  mdb_close(mdb);
  QFile escrita(arquivo);
  if (posicao < 0 || !escrita.open(QIODevice::ReadWrite)) return false;
  const QByteArray dados(reinterpret_cast<const char*>(texto.utf16()), texto.size() * 2);
  // The new pages start at the current page count: a 40960-byte file gives page 10.
  const qint64 primeira = escrita.size() / Pagina;
  const auto inteiro = [](QByteArray& b, int onde, quint32 valor) {
    for (int k = 0; k < 4; ++k) b[onde + k] = char(valor >> (8 * k));
  };
  constexpr int PorPagina = Pagina - Cabecalho - Proximo;
  // The page count is rounded up: 10000 bytes need 3 pages holding 4076, 4076 and 1848 bytes.
  const qsizetype paginas = (dados.size() + PorPagina - 1) / PorPagina;
  QByteArray novas;
  for (qsizetype p = 0; p < paginas; ++p) {
    const QByteArray pedaco = dados.mid(p * PorPagina, PorPagina);
    QByteArray pagina(Pagina, '\0');
    // The row sits at the page's end: a full piece starts at 4096-4-4076 = 16, right after the
    // header.
    const int inicio = Pagina - Proximo - int(pedaco.size());
    pagina[0] = 1;  // a data page
    pagina[1] = 1;
    pagina.replace(4, 4, "LVAL");
    pagina[12] = 1;  // one row, at `inicio`
    pagina[14] = char(inicio);
    pagina[15] = char(inicio >> 8);
    const bool ultima = p + 1 == paginas;
    // The next pointer is the page number shifted left by 8, with row 0 in the low byte: from page
    // 10, the first piece points to 11<<8. The last piece's pointer is 0.
    inteiro(pagina, inicio, ultima ? 0 : quint32(primeira + p + 1) << 8);
    pagina.replace(inicio + Proximo, pedaco.size(), pedaco);
    novas += pagina;
  }
  // The memo's header in the row: its length with no flag (a chain of pages), then where the
  // chain starts.
  QByteArray cabecalho(8, '\0');
  inteiro(cabecalho, 0, quint32(dados.size()));
  // The row's header holds the text's byte length and then the first new page, in the same shifted
  // form.
  inteiro(cabecalho, 4, quint32(primeira) << 8);
  // The pages are written before the header. Any failed seek or short write returns false,
  // possibly after the pages are already on disk.
  return escrita.seek(primeira * Pagina) && escrita.write(novas) == novas.size() &&
         escrita.seek(posicao) && escrita.write(cabecalho) == cabecalho.size();
}

}  // namespace escrita_mdb
