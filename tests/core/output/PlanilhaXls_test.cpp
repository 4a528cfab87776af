/*
 * Writes workbooks through PlanilhaXls, whose texto, numero, vazia and definirColuna calls collect
 * cells, styles and column widths, and whose gravar returns the bytes of a one-sheet BIFF8
 * workbook inside a compound file. Raw streams are wrapped with fCompostoOle. The fixture's ler
 * parses those bytes with lerLivro: it gets the Workbook stream from lerComposto, splits it into
 * records with registrosAteEof and decodes the shared strings with lerSst. It then saves the file
 * and reads the requested cells with lerComXlrd, and livro_ and celulas_ hold the results of the
 * latest call. The tests cover value encodings, styles, widths, blank runs, sheet names, refused
 * calls, limits, record boundaries and compound-file layouts.
 */
#include "core/output/PlanilhaXls.h"
#include "core/output/CompostoOle.h"
#include "tests/support/LeitorXlrd.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace saida;

// Every workbook is read back twice: by xlrd (Debian's python3-xlrd), an independent reader,
// and by a strict reading of our own of what xlrd lets pass (sector chains, record sizes, the
// shared strings' split into CONTINUE records and their EXTSST index).
namespace {

// xlrd's cell types.
constexpr int Texto = 1, Numero = 2, Vazia = 6;

// Special values of the compound file format. FimDaCadeia ends a FAT chain, and SetorLivre marks a
// free sector or an unused DIFAT slot. SetorFat and SetorDifat mark sectors that hold the FAT or
// the DIFAT. SemEntrada fills a directory entry's sibling or child link that points nowhere.
constexpr quint32 FimDaCadeia = 0xFFFFFFFE, SetorLivre = 0xFFFFFFFF, SetorFat = 0xFFFFFFFD,
                  SetorDifat = 0xFFFFFFFC, SemEntrada = 0xFFFFFFFF;

// Little-endian reads at byte offset p, as every field of the compound file and of BIFF records is
// stored; the caller keeps p + 1 (u16) or p + 3 (u32) inside b.
quint16 u16(const QByteArray& b, qsizetype p) {
  return quint16(quint8(b[p]) | (quint8(b[p + 1]) << 8));
}
quint32 u32(const QByteArray& b, qsizetype p) { return u16(b, p) | (quint32(u16(b, p + 2)) << 16); }

QString sha1(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}
// Hashes the string's UTF-16 code units, two bytes each in the machine's byte order, the form
// compared with the sha1 field read back for a cell.
QString sha1(const QString& texto) {
  return sha1(QByteArray(reinterpret_cast<const char*>(texto.utf16()), texto.size() * 2));
}

// What lerComposto recovers: the one stream's bytes, cut to the size its directory entry states,
// and the FAT and DIFAT sector counts from the header. An empty fluxo means the reading stopped at
// a failure.
struct Composto {
  QByteArray fluxo;
  quint32 setoresFat = 0, setoresDifat = 0;
};

// Reads a compound file of one stream as a strict reader would: every sector belongs to
// exactly one chain or table, the FAT marks its own and the DIFAT's sectors, the directory
// holds the root and the stream as a valid tree, and the stream's chain has its stated size.
Composto lerComposto(const QByteArray& arquivo, const QString& nomeFluxo) {
  Composto c;
  // The header takes 512 bytes and the file needs at least one FAT and one directory sector, with
  // no partial sector.
  if (arquivo.size() < 3 * 512 || arquivo.size() % 512 != 0) {
    ADD_FAILURE() << "file size " << arquivo.size();
    return c;
  }
  EXPECT_EQ(arquivo.left(8), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
  // Header fields of a version 3 file: minor version 0x3E, major version 3 and the little-endian
  // byte order mark. Sectors are 512 bytes (shift 9) and mini sectors 64 bytes (shift 6). There is
  // no directory sector count, the mini stream cutoff is 4096 bytes, and there is no mini FAT.
  EXPECT_EQ(u16(arquivo, 24), 0x003E);
  EXPECT_EQ(u16(arquivo, 26), 3);
  EXPECT_EQ(u16(arquivo, 28), 0xFFFE);
  EXPECT_EQ(u16(arquivo, 30), 9);
  EXPECT_EQ(u16(arquivo, 32), 6);
  EXPECT_EQ(u32(arquivo, 40), 0u);
  EXPECT_EQ(u32(arquivo, 56), 4096u);
  EXPECT_EQ(u32(arquivo, 60), FimDaCadeia);
  EXPECT_EQ(u32(arquivo, 64), 0u);
  // Sector n starts at 512 * (n + 1) because the header fills the file's first 512 bytes, so a
  // 5632-byte file has 10 sectors, numbered 0 to 9.
  const qsizetype setores = arquivo.size() / 512 - 1;
  auto inicio = [](quint32 setor) { return 512 * (1 + qsizetype(setor)); };
  // usos counts how many chains or tables claim each sector. usar refuses a number past the last
  // sector or a second claim, and the count of zeros at the end finds sectors that nothing claims.
  std::vector<int> usos(std::size_t(setores), 0);
  auto usar = [&](quint32 setor, const char* uso) {
    if (setor >= setores) {
      ADD_FAILURE() << uso << " sector " << setor << " is outside the file";
      return false;
    }
    if (usos[setor]++ != 0) {
      ADD_FAILURE() << uso << " sector " << setor << " is used twice";
      return false;
    }
    return true;
  };

  c.setoresFat = u32(arquivo, 44);
  c.setoresDifat = u32(arquivo, 72);
  std::vector<quint32> fats, difats;
  int sobras = 0;  // unused DIFAT entries that are not free
  // The header's own DIFAT at offset 76 lists the first 109 FAT sectors; slots past the header's
  // FAT count must be free, and any other value is counted in sobras.
  for (int i = 0; i < 109; ++i) {
    const quint32 setor = u32(arquivo, 76 + 4 * i);
    if (fats.size() < c.setoresFat)
      fats.push_back(setor);
    else
      sobras += setor != SetorLivre;
  }
  if (c.setoresDifat == 0) {
    EXPECT_EQ(u32(arquivo, 68), FimDaCadeia);
  }
  // Each DIFAT sector holds 127 more FAT sector numbers and, in its last four bytes at 508, the
  // next DIFAT sector. Stopping once the chain outgrows the header's count, together with usar's
  // check for reuse, keeps a looped chain from running forever.
  for (quint32 d = u32(arquivo, 68); d != FimDaCadeia; d = u32(arquivo, inicio(d) + 508)) {
    if (!usar(d, "DIFAT")) return c;
    if (difats.size() == c.setoresDifat) {
      ADD_FAILURE() << "the DIFAT chain is longer than the header says";
      return c;
    }
    difats.push_back(d);
    for (int i = 0; i < 127; ++i) {
      const quint32 setor = u32(arquivo, inicio(d) + 4 * i);
      if (fats.size() < c.setoresFat)
        fats.push_back(setor);
      else
        sobras += setor != SetorLivre;
    }
  }
  EXPECT_EQ(difats.size(), c.setoresDifat);
  EXPECT_EQ(sobras, 0);
  if (fats.size() != c.setoresFat) {
    ADD_FAILURE() << "the DIFAT lists " << fats.size() << " FAT sectors";
    return c;
  }
  // Each FAT sector maps 128 sectors, so the FAT can map more sectors than the file has; those
  // extra entries must be free.
  std::vector<quint32> fat;
  for (const quint32 f : fats) {
    if (!usar(f, "FAT")) return c;
    for (int i = 0; i < 128; ++i) fat.push_back(u32(arquivo, inicio(f) + 4 * i));
  }
  if (qsizetype(fat.size()) < setores) {
    ADD_FAILURE() << "the FAT maps " << fat.size() << " of " << setores << " sectors";
    return c;
  }
  // The FAT marks its own sectors and the DIFAT's with their special values rather than chaining
  // them.
  for (const quint32 f : fats) EXPECT_EQ(fat[f], SetorFat);
  for (const quint32 d : difats) EXPECT_EQ(fat[d], SetorDifat);
  EXPECT_TRUE(
      std::all_of(fat.begin() + setores, fat.end(), [](quint32 e) { return e == SetorLivre; }));

  // Follows FAT links from primeiro until the end-of-chain mark. A looped chain reaches a sector a
  // second time, which usar reports, and the walk then returns an empty list.
  auto cadeia = [&](quint32 primeiro, const char* uso) {
    std::vector<quint32> setoresDaCadeia;
    for (quint32 s = primeiro; s != FimDaCadeia; s = fat[s]) {
      if (!usar(s, uso)) return std::vector<quint32>();
      setoresDaCadeia.push_back(s);
    }
    return setoresDaCadeia;
  };
  QByteArray entradas;
  // The directory chain starts at the sector the header gives at offset 48; each 512-byte
  // directory sector holds four 128-byte entries.
  for (const quint32 s : cadeia(u32(arquivo, 48), "directory"))
    entradas += arquivo.mid(inicio(s), 512);
  // Without one whole directory sector there is no root entry to read, and the failure has already
  // been reported.
  if (entradas.size() < 512) return c;
  // An entry's name is UTF-16 in its first 64 bytes, with its byte count, terminating null
  // included, at offset 64. i + 2 < bytes leaves out the null, so a count of 22 reads the 10 units
  // of Root Entry.
  auto nome = [&](int e) {
    const qsizetype bytes = u16(entradas, 128 * e + 64);
    QString texto;
    for (qsizetype i = 0; i + 2 < bytes; i += 2) texto += QChar(u16(entradas, 128 * e + i));
    return texto;
  };
  EXPECT_EQ(nome(0), "Root Entry");
  // The root entry: type 5 (root storage), black in the red-black tree, no siblings, entry 1 as
  // its child, and no mini stream start or size.
  EXPECT_EQ(int(entradas[66]), 5);
  EXPECT_EQ(int(entradas[67]), 1) << "black";
  EXPECT_EQ(u32(entradas, 68), SemEntrada);
  EXPECT_EQ(u32(entradas, 72), SemEntrada);
  EXPECT_EQ(u32(entradas, 76), 1u);
  EXPECT_EQ(u32(entradas, 116), FimDaCadeia) << "no mini stream";
  EXPECT_EQ(u32(entradas, 120), 0u);
  EXPECT_EQ(nome(1), nomeFluxo);
  // Entry 1 is the stream: type 2, black, with no siblings or child. Its size is at 120, and the
  // high 32 bits at 124 stay zero in a version 3 file.
  EXPECT_EQ(int(entradas[128 + 66]), 2);
  EXPECT_EQ(int(entradas[128 + 67]), 1) << "black";
  for (const int campo : {68, 72, 76}) EXPECT_EQ(u32(entradas, 128 + campo), SemEntrada);
  const quint32 tamanho = u32(entradas, 128 + 120);
  EXPECT_EQ(u32(entradas, 128 + 124), 0u);
  EXPECT_GE(tamanho, 4096u) << "a shorter stream belongs in the mini stream";
  // The directory sector's remaining entries must be empty (type 0) with no links.
  for (int e = 2; e < entradas.size() / 128; ++e) {
    EXPECT_EQ(int(entradas[128 * e + 66]), 0) << "entry " << e << " is unused";
    for (const int campo : {68, 72, 76}) EXPECT_EQ(u32(entradas, 128 * e + campo), SemEntrada);
  }
  const auto setoresFluxo = cadeia(u32(entradas, 128 + 116), "stream");
  // The chain must cover the size rounded up to whole sectors: 4097 bytes need 9 sectors.
  EXPECT_EQ(qsizetype(setoresFluxo.size()), (qsizetype(tamanho) + 511) / 512);
  EXPECT_EQ(std::count(usos.begin(), usos.end(), 0), 0) << "sectors that nothing uses";
  for (const quint32 s : setoresFluxo) c.fluxo += arquivo.mid(inicio(s), 512);
  // The tail of the last sector past the stated size is dropped.
  c.fluxo.truncate(tamanho);
  return c;
}

// One BIFF record: its type, the stream offset of its 4-byte header (type and payload size), and
// its payload.
struct Registro {
  quint16 tipo;
  qsizetype posicao;
  QByteArray dados;
};

// Reads records from posicao through the first EOF (type 0x000A), which is kept as the last
// record. A record running past the stream's end, or a stream ending with no EOF, stops the
// reading with a failure.
std::vector<Registro> registrosAteEof(const QByteArray& fluxo, qsizetype posicao) {
  std::vector<Registro> registros;
  while (posicao + 4 <= fluxo.size()) {
    const quint16 tamanho = u16(fluxo, posicao + 2);
    // 8224 bytes is BIFF8's limit on one record's payload; longer data must go on in CONTINUE
    // records.
    EXPECT_LE(tamanho, 8224) << "record " << std::hex << u16(fluxo, posicao);
    if (posicao + 4 + tamanho > fluxo.size()) break;
    registros.push_back({u16(fluxo, posicao), posicao, fluxo.mid(posicao + 4, tamanho)});
    posicao += 4 + tamanho;
    if (registros.back().tipo == 0x000A) return registros;
  }
  ADD_FAILURE() << "a substream without its EOF record";
  return registros;
}

// The workbook as our strict reading sees it.
struct Livro {
  // Taken from the compound file's header, for the test that needs a DIFAT.
  quint32 setoresDifat = 0;
  // The sheet substream's records, from its BOF through its EOF.
  std::vector<Registro> aba;
  std::vector<QString> textos;  // the shared strings
  // The SST's count of references to shared strings, which lerLivro checks against the number of
  // LABELSST cells.
  quint32 referencias = 0;
  // Where each shared string starts: the record (0 = SST, then its CONTINUE records) and how
  // many UTF-16 units it has there.
  std::vector<std::pair<int, int>> inicios;

  // Finds the LABELSST, RK, NUMBER or BLANK record of one cell, since each of these starts with
  // its row and column. A cell covered by a MULBLANK is not found, and nullptr means there is no
  // such record. The pointer points into aba and stays valid while aba is unchanged.
  const Registro* celula(int linha, int coluna) const {
    for (const Registro& r : aba)
      if ((r.tipo == 0x00FD || r.tipo == 0x027E || r.tipo == 0x0203 || r.tipo == 0x0201) &&
          u16(r.dados, 0) == linha && u16(r.dados, 2) == coluna)
        return &r;
    return nullptr;
  }
  // Counts the sheet's records of one type, such as COLINFO (0x007D) or MULBLANK (0x00BE).
  int quantos(quint16 tipo) const {
    return int(std::count_if(aba.begin(), aba.end(),
                             [tipo](const Registro& r) { return r.tipo == tipo; }));
  }
};

// The shared strings, read part by part: a string's header never splits, each continuation
// starts with the width flag, no UTF-16 unit or surrogate pair is split, and EXTSST points at
// every n-th string.
void lerSst(const std::vector<Registro>& globais, Livro& livro) {
  // The SST (0x00FC) and the CONTINUE records (0x003C) right after it form one run of parts, read
  // in order.
  auto sst = std::find_if(globais.begin(), globais.end(),
                          [](const Registro& r) { return r.tipo == 0x00FC; });
  if (sst == globais.end()) {
    ADD_FAILURE() << "no SST";
    return;
  }
  std::vector<Registro> partes{*sst};
  auto depois = std::next(sst);
  for (; depois != globais.end() && depois->tipo == 0x003C; ++depois) partes.push_back(*depois);
  // The SST's payload starts with the total number of references and the number of unique strings,
  // 4 bytes each; strings begin at byte 8.
  livro.referencias = u32(partes[0].dados, 0);
  const quint32 unicos = u32(partes[0].dados, 4);
  // For each string, where its header starts: its stream offset, and its offset inside the record
  // counting the record's 4-byte header, the two values EXTSST must hold.
  std::vector<std::pair<qsizetype, qsizetype>> posicoes;  // in the stream, in the record
  std::size_t r = 0;
  qsizetype p = 8;
  for (quint32 i = 0; i < unicos; ++i) {
    // A string that starts exactly at a record's end starts at byte 0 of the next CONTINUE, where
    // no width flag comes first.
    if (p == partes[r].dados.size()) {
      if (++r == partes.size()) {
        ADD_FAILURE() << "the SST ends before its string " << i;
        return;
      }
      p = 0;
    }
    // The header is the 2-byte count of UTF-16 units and one option byte, whose bit 0 set means 2
    // bytes per unit.
    if (p + 3 > partes[r].dados.size()) {
      ADD_FAILURE() << "the header of string " << i << " is split";
      return;
    }
    posicoes.push_back({partes[r].posicao + 4 + p, 4 + p});
    const int unidades = u16(partes[r].dados, p);
    const quint8 opcoes = quint8(partes[r].dados[p + 2]);
    EXPECT_EQ(opcoes & ~1, 0) << "no rich text or phonetic data";
    p += 3;
    bool largo = opcoes & 1;
    // inicios gets the record holding the header and the number of units read there, the pair the
    // boundary test compares; an empty string would leave -1.
    const int registroInicial = int(r);
    int primeiraParte = -1;
    QString texto;
    while (texto.size() < unidades) {
      const QByteArray& d = partes[r].dados;
      // Reads the units that both remain in the string and fit in this record. With 5 bytes left
      // in a wide string that is 2 units, and the leftover byte then fails the check below.
      const qsizetype parte =
          std::min<qsizetype>(unidades - texto.size(), (d.size() - p) / (largo ? 2 : 1));
      for (qsizetype k = 0; k < parte; ++k)
        texto += QChar(largo ? u16(d, p + 2 * k) : quint8(d[p + k]));
      p += parte * (largo ? 2 : 1);
      if (primeiraParte < 0) primeiraParte = int(parte);
      if (texto.size() == unidades) break;
      // A string that goes on must have used its record to the last byte; parte == 0 means not
      // even one unit fit.
      if (p != d.size() || parte == 0) {
        ADD_FAILURE() << "string " << i << " leaves part of a character in a record";
        return;
      }
      EXPECT_FALSE(texto.back().isHighSurrogate()) << "string " << i << " splits a surrogate pair";
      if (++r == partes.size()) {
        ADD_FAILURE() << "the SST ends inside string " << i;
        return;
      }
      // Each continuation starts with a flag byte for its width. The writer must keep the string's
      // width, and p = 1 skips the flag.
      EXPECT_EQ(quint8(partes[r].dados[0]), opcoes & 1) << "continuation flag of string " << i;
      largo = partes[r].dados[0] & 1;
      p = 1;
    }
    livro.textos.push_back(texto);
    livro.inicios.push_back({registroInicial, primeiraParte});
  }
  // The last string must end at the last byte of the last part.
  EXPECT_EQ(r, partes.size() - 1) << "records after the last string";
  EXPECT_EQ(p, partes.back().dados.size()) << "bytes after the last string";

  if (depois == globais.end() || depois->tipo != 0x00FF) {
    ADD_FAILURE() << "no EXTSST after the SST";
    return;
  }
  const QByteArray& indice = depois->dados;
  // EXTSST holds 2 bytes giving the strings per bucket, then 8 bytes per bucket: the stream and
  // record offsets of its first string and 2 reserved zero bytes. With 20 strings and 8 per
  // bucket, 3 buckets point at strings 0, 8 and 16, 26 bytes in all.
  const int porGrupo = u16(indice, 0);
  EXPECT_GE(porGrupo, 8);
  const qsizetype grupos = (qsizetype(unicos) + porGrupo - 1) / porGrupo;
  EXPECT_LE(grupos, 128);
  ASSERT_EQ(indice.size(), 2 + 8 * grupos);
  for (qsizetype g = 0; g < grupos; ++g) {
    EXPECT_EQ(u32(indice, 2 + 8 * g), posicoes[std::size_t(g * porGrupo)].first) << g;
    EXPECT_EQ(u16(indice, 6 + 8 * g), posicoes[std::size_t(g * porGrupo)].second) << g;
    EXPECT_EQ(u16(indice, 8 + 8 * g), 0);
  }
}

// The workbook stream: globals, the sheet where BOUNDSHEET says, zeros after it; the cells in
// order inside DIMENSIONS; as many LABELSST as SST says.
Livro lerLivro(const QByteArray& arquivo) {
  Livro livro;
  // The stream is read under the name Workbook; an empty result means lerComposto already failed.
  const Composto composto = lerComposto(arquivo, "Workbook");
  livro.setoresDifat = composto.setoresDifat;
  const QByteArray& fluxo = composto.fluxo;
  if (fluxo.isEmpty()) return livro;
  const auto globais = registrosAteEof(fluxo, 0);
  // The globals' BOF: version 0x0600 (BIFF8) and substream type 5 (workbook globals). The sheet's
  // BOF below has type 0x0010, a worksheet.
  EXPECT_EQ(globais.front().tipo, 0x0809);
  EXPECT_EQ(u16(globais.front().dados, 0), 0x0600);
  EXPECT_EQ(u16(globais.front().dados, 2), 0x0005);
  const auto abas = std::count_if(globais.begin(), globais.end(),
                                  [](const Registro& r) { return r.tipo == 0x0085; });
  EXPECT_EQ(abas, 1);
  const auto boundSheet = std::find_if(globais.begin(), globais.end(),
                                       [](const Registro& r) { return r.tipo == 0x0085; });
  if (boundSheet == globais.end()) return livro;
  // BOUNDSHEET's first 4 bytes are the stream offset of the sheet's BOF, which must directly
  // follow the globals' EOF.
  const qsizetype posicaoAba = u32(boundSheet->dados, 0);
  EXPECT_EQ(posicaoAba, globais.back().posicao + 4);
  lerSst(globais, livro);

  livro.aba = registrosAteEof(fluxo, posicaoAba);
  EXPECT_EQ(livro.aba.front().tipo, 0x0809);
  EXPECT_EQ(u16(livro.aba.front().dados, 2), 0x0010);
  const qsizetype fim = livro.aba.back().posicao + 4;
  // Everything after the sheet's EOF must be zero padding, such as the stream's fill up to 4096
  // bytes.
  EXPECT_EQ(fluxo.mid(fim), QByteArray(fluxo.size() - fim, '\0')) << "padding after the sheet";

  // Each cell must come after the previous one, row by row and left to right, with a MULBLANK
  // spanning its first to last column. The bounds start past any valid row or column so the first
  // cell sets them.
  int linhaAnterior = -1, colunaAnterior = -1, labels = 0;
  int menorLinha = 65536, maiorLinha = -1, menorColuna = 256, maiorColuna = -1;
  for (const Registro& r : livro.aba) {
    if (r.tipo == 0x0200) {
      EXPECT_LT(maiorLinha, 0) << "DIMENSIONS comes before the cells";
      continue;
    }
    int primeira = 0, ultima = 0;
    switch (r.tipo) {
      case 0x00FD:
        // A LABELSST's SST index, at payload offset 6, must name a stored string; the fall-through
        // also applies the row and column checks.
        EXPECT_LT(u32(r.dados, 6), quint32(livro.textos.size()));
        ++labels;
        [[fallthrough]];
      case 0x027E:
      case 0x0203:
      case 0x0201: primeira = ultima = u16(r.dados, 2); break;
      case 0x00BE:
        // A MULBLANK holds the row, the first column, one 2-byte XF index per cell and the last
        // column at its end: 6 + 2 bytes per cell, so C1:E1 takes 12 bytes.
        primeira = u16(r.dados, 2);
        ultima = u16(r.dados, r.dados.size() - 2);
        EXPECT_EQ(r.dados.size(), 6 + 2 * (ultima - primeira + 1));
        break;
      // Records that are not cells skip the order and bounds checks.
      default: continue;
    }
    const int linha = u16(r.dados, 0);
    EXPECT_TRUE(linha > linhaAnterior || (linha == linhaAnterior && primeira > colunaAnterior))
        << "cell " << linha << "," << primeira << " out of order";
    linhaAnterior = linha;
    colunaAnterior = ultima;
    menorLinha = std::min(menorLinha, linha);
    maiorLinha = std::max(maiorLinha, linha);
    menorColuna = std::min(menorColuna, primeira);
    maiorColuna = std::max(maiorColuna, ultima);
  }
  // Each LABELSST is one reference, so their count must equal the SST's total.
  EXPECT_EQ(labels, qsizetype(livro.referencias));
  const auto dimensoes = std::find_if(livro.aba.begin(), livro.aba.end(),
                                      [](const Registro& r) { return r.tipo == 0x0200; });
  if (dimensoes == livro.aba.end()) {
    ADD_FAILURE() << "no DIMENSIONS";
  } else if (maiorLinha < 0) {
    // A sheet with no cells writes DIMENSIONS as 14 zero bytes.
    EXPECT_EQ(dimensoes->dados, QByteArray(14, '\0'));
  } else {
    // DIMENSIONS stores the first row and last row + 1 in 32 bits, then the first column and last
    // column + 1 in 16 bits: cells only in A1:B3 give 0, 3, 0, 2.
    EXPECT_EQ(u32(dimensoes->dados, 0), quint32(menorLinha));
    EXPECT_EQ(u32(dimensoes->dados, 4), quint32(maiorLinha + 1));
    EXPECT_EQ(u16(dimensoes->dados, 8), menorColuna);
    EXPECT_EQ(u16(dimensoes->dados, 10), maiorColuna + 1);
  }
  return livro;
}

// xlrd's own reader of compound files: the stream's size and SHA-1.
const char* const LeituraComposto = R"(
import hashlib, io, json, sys, xlrd.compdoc
log = io.StringIO()
fluxo = xlrd.compdoc.CompDoc(open(sys.argv[1], "rb").read(), logfile=log).get_named_stream("Workbook")
print(json.dumps({"tamanho": len(fluxo), "sha1": hashlib.sha1(fluxo).hexdigest(), "log": log.getvalue()}))
)";

class PlanilhaXlsTeste : public ::testing::Test {
 protected:
  // Writes to one fixed name in the test's temporary folder, replacing the previous file; a
  // failure to open is reported, but the path is still returned.
  QString salvar(const QByteArray& arquivo) {
    const QString caminho = pasta_.filePath("pasta.xls");
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(arquivo);
    return caminho;
  }

  // Writes the workbook, reads it strictly into livro_ and returns what xlrd reads of the cells.
  QJsonObject ler(const PlanilhaXls& planilha, const std::vector<std::pair<int, int>>& celulas) {
    const QByteArray arquivo = planilha.gravar();
    livro_ = lerLivro(arquivo);
    QJsonObject lido = lerComXlrd(salvar(arquivo), celulas);
    EXPECT_EQ(lido["log"].toString(), "");
    celulas_ = lido["celulas"].toArray();
    // xlrd must return one result per requested cell.
    EXPECT_EQ(celulas_.size(), qsizetype(celulas.size()));
    return lido;
  }
  QJsonObject celula(qsizetype i) const { return celulas_.at(i).toObject(); }

  QTemporaryDir pasta_;
  Livro livro_;
  QJsonArray celulas_;
};

// One border style repeated on the four sides, the form xlrd's reading gives for a cell.
QJsonArray bordas(int estilo) { return {estilo, estilo, estilo, estilo}; }

}  // namespace

// Texts with accents, quotes, markup and control characters, CJK, surrogate pairs and the step
// from 0xFF to 0x100, which decides between 1-byte and 2-byte storage, must come back exactly as
// written. Numbers must do the same in both RK and NUMBER form.
TEST_F(PlanilhaXlsTeste, TextosENumerosComoForamDados) {
  const QString textos[] = {
      "Ação e coração",
      "aspas \"duplas\" e 'simples'",
      "<b>&amp;</b> & < >",
      "tab\there\nnova linha\r\n",
      "中文字符",
      "fora do plano básico: 😀 𝄞",
      "€ 1.234,56",
      "ÿ no limite de um byte",
      "Ā logo acima",
      "  espaços  ",
      "Ação e coração",  // the same text again shares its string
      "x",
  };
  // RK keeps a 30-bit value with two flags in its low bits, bit 1 marking an integer. A double
  // whose low 34 bits are zero keeps its high 32 bits with both flags 0, so 1.0 is 0x3FF00000. An
  // integer from -2^29 to 2^29 - 1 is stored as value << 2 | 2: 123456789 * 4 + 2 is 0x1D6F3456.
  // 536870912 is 2^29, too large for the integer form but exact as a double's high word, while
  // -536870913 fits neither form. No case uses the x100 flag, so 0.1 is a NUMBER.
  const struct {
    double valor;
    quint16 registro;  // RK, or NUMBER where RK cannot hold the number exactly
    quint64 forma;     // RK's 32 bits, or the double's 64
  } numeros[] = {
      {0.0, 0x027E, 0x00000000},
      {1.0, 0x027E, 0x3FF00000},
      {-0.0, 0x027E, 0x80000000},
      {0.5, 0x027E, 0x3FE00000},
      {100.0, 0x027E, 0x40590000},
      {-5.0, 0x027E, 0xC0140000},
      {65535.0, 0x027E, 0x40EFFFE0},
      {536870912.0, 0x027E, 0x41C00000},
      {-536870912.0, 0x027E, 0xC1C00000},
      {123456789.0, 0x027E, 0x1D6F3456},   // integer form
      {-123456789.0, 0x027E, 0xE290CBAE},  // integer form
      {536870911.0, 0x027E, 0x7FFFFFFE},   // integer form
      {-536870913.0, 0x0203, 0xC1C0000000800000},
      {1048576.5, 0x0203, 0x4130000080000000},
      {0.1, 0x0203, 0x3FB999999999999A},
      {1234.5678, 0x0203, 0x40934A456D5CFAAD},
      {1e300, 0x0203, 0x7E37E43C8800759C},
      {2.5e-10, 0x0203, 0x3DF12E0BE826D695},
  };
  PlanilhaXls planilha("Valores");
  std::vector<std::pair<int, int>> celulas;
  // One row per text or number, as many rows as the longer list, with texts in column A and
  // numbers in column B.
  const int linhas = int(std::max(std::size(textos), std::size(numeros)));
  for (int i = 0; i < linhas; ++i) {
    if (i < int(std::size(textos))) {
      planilha.texto(i, 0, textos[i]);
      celulas.push_back({i, 0});
    }
    if (i < int(std::size(numeros))) {
      planilha.numero(i, 1, numeros[i].valor);
      celulas.push_back({i, 1});
    }
  }
  const QJsonObject lido = ler(planilha, celulas);
  EXPECT_EQ(lido["abas"].toArray(), QJsonArray{"Valores"});
  EXPECT_EQ(lido["linhas"].toInt(), linhas);
  EXPECT_EQ(lido["colunas"].toInt(), 2);
  qsizetype i = 0;
  for (int linha = 0; linha < linhas; ++linha) {
    if (linha < int(std::size(textos))) {
      EXPECT_EQ(celula(i)["tipo"].toInt(), Texto) << linha;
      EXPECT_EQ(celula(i)["valor"].toString(), textos[linha]) << linha;
      EXPECT_EQ(celula(i)["formato"].toString(), "General");
      ++i;
    }
    if (linha < int(std::size(numeros))) {
      const auto& caso = numeros[linha];
      EXPECT_EQ(celula(i)["tipo"].toInt(), Numero) << caso.valor;
      EXPECT_EQ(celula(i)["valor"].toDouble(), caso.valor);
      // negativo shows that -0.0 keeps its sign bit, stored as RK 0x80000000.
      EXPECT_EQ(celula(i)["negativo"].toBool(), std::signbit(caso.valor)) << caso.valor;
      const Registro* registro = livro_.celula(linha, 1);
      ASSERT_NE(registro, nullptr);
      EXPECT_EQ(registro->tipo, caso.registro) << caso.valor;
      // After the row, column and XF index, 2 bytes each, the payload holds RK's 32 bits or
      // NUMBER's double, low word first, at offset 6.
      const quint64 forma =
          registro->tipo == 0x027E
              ? u32(registro->dados, 6)
              : u32(registro->dados, 6) | (quint64(u32(registro->dados, 10)) << 32);
      EXPECT_EQ(forma, caso.forma) << caso.valor;
      ++i;
    }
  }
  // Twelve texts with one repeated give 11 stored strings and 12 references.
  EXPECT_EQ(livro_.textos.size(), 11u) << "a repeated text is stored once";
  EXPECT_EQ(livro_.referencias, 12u);
}

// Every style goes on a number and on a text, and both cells must get the same XF. XFs 0 to 14 are
// style XFs and 15 is the default cell XF. Each new style takes the next index from 16 in order of
// first use, and a repeated style reuses its index, as does General with no border or bold.
// Built-in formats keep their own index ("0.00" is 2, "@" is 49), and the others are numbered from
// 164 in order of first use.
TEST_F(PlanilhaXlsTeste, FormatosBordasENegrito) {
  const struct {
    EstiloXls estilo;
    int xf;
    int chave;  // the number format's index: built-in ones reused, our own from 164
    const char* formato;
    int borda;
    bool negrito;
  } casos[] = {
      {{}, 15, 0, "General", 0, false},
      {{"", true, false}, 16, 0, "General", 1, false},
      {{"0.00", false, false}, 17, 2, "0.00", 0, false},
      {{"dd/mm/yyyy", false, false}, 18, 164, "dd/mm/yyyy", 0, false},
      {{"#,##0.00 \"R$\"", true, true}, 19, 165, "#,##0.00 \"R$\"", 1, true},
      {{"General", false, false}, 15, 0, "General", 0, false},
      {{"dd/mm/yyyy", false, false}, 18, 164, "dd/mm/yyyy", 0, false},
      {{"", false, true}, 20, 0, "General", 0, true},
      {{"@", true, false}, 21, 49, "@", 1, false},
      {{"0.00", true, false}, 22, 2, "0.00", 1, false},
  };
  PlanilhaXls planilha("Estilos");
  std::vector<std::pair<int, int>> celulas;
  for (int i = 0; i < int(std::size(casos)); ++i) {
    planilha.numero(i, 0, 40000.5, casos[i].estilo);
    planilha.texto(i, 1, "texto", casos[i].estilo);
    celulas.insert(celulas.end(), {{i, 0}, {i, 1}});
  }
  const QJsonObject lido = ler(planilha, celulas);
  EXPECT_EQ(lido["xfs"].toInt(), 23) << "15 style formats, the default, 7 distinct styles";
  for (qsizetype i = 0; i < qsizetype(std::size(casos)); ++i) {
    const auto& caso = casos[i];
    for (const QJsonObject& lida : {celula(2 * i), celula(2 * i + 1)}) {
      EXPECT_EQ(lida["xf"].toInt(), caso.xf) << caso.formato;
      EXPECT_EQ(lida["chave"].toInt(), caso.chave) << caso.formato;
      EXPECT_EQ(lida["formato"].toString(), caso.formato);
      EXPECT_EQ(lida["bordas"].toArray(), bordas(caso.borda)) << caso.formato;
      EXPECT_EQ(lida["negrito"].toBool(), caso.negrito) << caso.formato;
    }
    EXPECT_EQ(celula(2 * i)["valor"].toDouble(), 40000.5);
    EXPECT_EQ(celula(2 * i + 1)["valor"].toString(), "texto");
  }
}

TEST_F(PlanilhaXlsTeste, LargurasDasColunasEmUnidadesDoExcel) {
  // COLINFO counts 1/256 of a digit of Arial 10 (7 pixels) with the cell's 5 pixels of padding:
  // 8.43 characters are 59 + 5 = 64 pixels, 64 * 256 / 7 = 2340.57.
  const EstiloXls bordada{"", true, false};
  // Following the rule above, the pixel count is rounded before the units are truncated. 10
  // characters are 70 + 5 = 75 pixels, and 75 * 256 / 7 = 2742.86 gives 2742. A width of 0.5 is
  // 3.5 pixels, rounded to 4, and 9 * 256 / 7 gives 329. Width 0 writes 0 units and the hidden
  // flag.
  const struct {
    int coluna;
    double largura;
    EstiloXls estilo;
    int unidades;
    int xf;
    bool oculta;
  } casos[] = {
      {0, 8.43, {}, 2340, 15, false},       {1, 10, bordada, 2742, 16, false},
      {2, 20, {}, 5302, 15, false},         {3, 0, {}, 0, 15, true},
      {4, 255, {"0.00"}, 65462, 17, false}, {5, 0.5, {}, 329, 15, false},
      {7, 12, bordada, 3254, 16, false},    {8, 12, bordada, 3254, 16, false},
      {9, 12, {}, 3254, 15, false},         {255, 1, bordada, 438, 16, false},
  };
  PlanilhaXls planilha("Larguras");
  // A later call on the same column replaces the earlier one, so column 2 ends up 20 characters
  // wide with the default XF.
  planilha.definirColuna(2, 99, bordada);  // replaced below
  for (const auto& caso : casos) planilha.definirColuna(caso.coluna, caso.largura, caso.estilo);
  planilha.texto(0, 0, "a");
  const QJsonObject lido = ler(planilha, {});
  const QJsonObject larguras = lido["larguras"].toObject();
  // Column 6, never defined, has no entry.
  EXPECT_EQ(larguras.size(), qsizetype(std::size(casos)));
  for (const auto& caso : casos) {
    const QJsonArray lida = larguras[QString::number(caso.coluna)].toArray();
    EXPECT_EQ(lida, (QJsonArray{caso.unidades, caso.xf, caso.oculta ? 1 : 0})) << caso.coluna;
  }
  // Adjacent columns with the same width and XF share one COLINFO, so 7 and 8 join. Column 9 is as
  // wide but has the default XF, so it gets its own record, and ten columns give nine records.
  EXPECT_EQ(livro_.quantos(0x007D), 9) << "columns 7 and 8 alike share one record";
}

// Adjacent blank cells in one row join in one MULBLANK even when their styles differ, since each
// cell keeps its own XF index. A text cell or a new row ends the run.
TEST_F(PlanilhaXlsTeste, CelulasVaziasComEstilo) {
  const EstiloXls bordada{"", true, false}, numerica{"0.00", true, false};
  PlanilhaXls planilha("Vazias");
  planilha.vazia(0, 0, bordada);
  planilha.texto(0, 1, "x");
  planilha.vazia(0, 2, bordada);
  planilha.vazia(0, 3, numerica);
  planilha.vazia(0, 4, bordada);
  planilha.vazia(1, 5, bordada);
  planilha.texto(1, 6, "", numerica);  // an empty text is an empty cell
  planilha.vazia(2, 0, bordada);       // not joined to the row above
  const QJsonObject lido =
      ler(planilha, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 5}, {1, 6}, {2, 0}, {1, 0}});
  // The last request, A2, was never written: xlrd reports it as type 0, an empty cell with the
  // default format and no border.
  const struct {
    int tipo;
    const char* formato;
    int borda;
  } esperadas[] = {
      {Vazia, "General", 1}, {Texto, "General", 0}, {Vazia, "General", 1},
      {Vazia, "0.00", 1},    {Vazia, "General", 1}, {Vazia, "General", 1},
      {Vazia, "0.00", 1},    {Vazia, "General", 1}, {0, "General", 0},
  };
  for (qsizetype i = 0; i < qsizetype(std::size(esperadas)); ++i) {
    EXPECT_EQ(celula(i)["tipo"].toInt(), esperadas[i].tipo) << i;
    EXPECT_EQ(celula(i)["formato"].toString(), esperadas[i].formato) << i;
    EXPECT_EQ(celula(i)["bordas"].toArray(), bordas(esperadas[i].borda)) << i;
  }
  // Three rows and seven columns, A to G, up to the written cell G2.
  EXPECT_EQ(lido["linhas"].toInt(), 3);
  EXPECT_EQ(lido["colunas"].toInt(), 7);
  // BLANK at A1; MULBLANK for C1:E1 and F2:G2; BLANK at A3.
  EXPECT_EQ(livro_.quantos(0x0201), 2);
  EXPECT_EQ(livro_.quantos(0x00BE), 2);
  // The empty text in G2 adds nothing to the SST.
  EXPECT_TRUE(livro_.textos == std::vector<QString>{"x"});
}

TEST_F(PlanilhaXlsTeste, NomeDaAba) {
  for (const QString nome : {"Relatório – vendas 2024", "1234567890123456789012345678901", "a'b"}) {
    PlanilhaXls planilha(nome);
    EXPECT_EQ(ler(planilha, {})["abas"].toArray(), QJsonArray{nome});
  }
  for (const QString nome : {"", "12345678901234567890123456789012", "a:b", "a\\b", "a/b", "a?b",
                             "a*b", "a[b", "a]b", "'ab", "ab'"})
    EXPECT_THROW(PlanilhaXls{nome}, std::invalid_argument) << nome.toStdString();
}

// Each refused call must leave the sheet as it was, which the cells written afterwards and the
// read-back sizes show. Rows must be 0 to 65535 and columns 0 to 255 (out_of_range); widths must
// be finite and from 0 to 255 (invalid_argument).
TEST_F(PlanilhaXlsTeste, RecusasDeixamOArquivoIntacto) {
  PlanilhaXls planilha("Recusas");
  planilha.numero(1, 1, 7);
  const struct {
    int linha, coluna;
  } fora[] = {{-1, 0}, {65536, 0}, {0, -1}, {0, 256}, {70000, 300}};
  for (const auto& [linha, coluna] : fora) {
    EXPECT_THROW(planilha.texto(linha, coluna, "x"), std::out_of_range) << linha << "," << coluna;
    EXPECT_THROW(planilha.numero(linha, coluna, 1), std::out_of_range) << linha << "," << coluna;
    EXPECT_THROW(planilha.vazia(linha, coluna, {}), std::out_of_range) << linha << "," << coluna;
  }
  for (const int coluna : {-1, 256})
    EXPECT_THROW(planilha.definirColuna(coluna, 10), std::out_of_range) << coluna;
  for (const double largura : {-1.0, 255.5, std::numeric_limits<double>::quiet_NaN()})
    EXPECT_THROW(planilha.definirColuna(0, largura), std::invalid_argument) << largura;
  // Out of order: the same cell, one to its left, one on an earlier row.
  const std::pair<int, int> antes[] = {{1, 1}, {1, 0}, {0, 5}};
  // Order is checked against the last accepted cell, B2 from the first numero call.
  for (const auto& [linha, coluna] : antes) {
    EXPECT_THROW(planilha.texto(linha, coluna, "x"), std::invalid_argument)
        << linha << "," << coluna;
    EXPECT_THROW(planilha.vazia(linha, coluna, {}), std::invalid_argument)
        << linha << "," << coluna;
  }
  // A cell's number must be finite.
  for (const double valor :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity()})
    EXPECT_THROW(planilha.numero(1, 2, valor), std::invalid_argument) << valor;
  // A number format may have at most 255 characters; the 255-character format is accepted and read
  // back at C2.
  EXPECT_THROW(planilha.numero(1, 2, 1, {QString(256, '0')}), std::invalid_argument);
  planilha.numero(1, 2, 1, {QString(255, '0')});
  planilha.texto(2, 0, "depois");

  // Three rows and three columns: the refused calls left only B2, C2 and A3.
  const QJsonObject lido = ler(planilha, {{1, 1}, {1, 2}, {2, 0}});
  EXPECT_EQ(lido["linhas"].toInt(), 3);
  EXPECT_EQ(lido["colunas"].toInt(), 3);
  EXPECT_EQ(celula(0)["valor"].toDouble(), 7);
  EXPECT_EQ(celula(1)["formato"].toString(), QString(255, '0'));
  EXPECT_EQ(celula(2)["valor"].toString(), "depois");
}

// Cell styles are limited to 4,000 counting the default. A new style beyond that throws
// length_error, while a style already in use is still accepted.
TEST_F(PlanilhaXlsTeste, LimiteDeEstilos) {
  PlanilhaXls planilha("Estilos");
  // The default style and 3,999 others fit.
  for (int i = 0; i < 3999; ++i) planilha.vazia(i, 0, {QString("0;;;\"%1\"").arg(i)});
  EXPECT_THROW(planilha.vazia(3999, 0, {"0;;;\"mais um\""}), std::length_error);
  planilha.vazia(3999, 0, {"0;;;\"0\""});  // a style already in use still is
  const QJsonObject lido = ler(planilha, {{0, 0}, {3998, 0}, {3999, 0}});
  // 4015 XFs: the 15 style XFs, the default and 3,999 cell styles.
  EXPECT_EQ(lido["xfs"].toInt(), 4015);
  EXPECT_EQ(celula(0)["formato"].toString(), "0;;;\"0\"");
  EXPECT_EQ(celula(1)["formato"].toString(), "0;;;\"3998\"");
  // Custom formats are numbered from 164 in order of first use, so the one for row 3998 is 164 +
  // 3998.
  EXPECT_EQ(celula(1)["chave"].toInt(), 164 + 3998);
  // A4000 reuses row 0's style, the first added XF, 16.
  EXPECT_EQ(celula(2)["xf"].toInt(), 16);
}

// Texts over 32,767 UTF-16 units are cut to 32,767, counting units, not characters. The euro sign
// is one unit, so 40,000 of them keep 32,767. The emoji takes two units: after 32,766 it would end
// at 32,768 and is dropped, while after 32,765 it ends exactly at 32,767.
TEST_F(PlanilhaXlsTeste, TextoLongoCortadoNoLimiteDaCelula) {
  const QString emoji = QString::fromUtf8("😀");
  const struct {
    QString texto;
    QString esperado;
  } casos[] = {
      {QString(32767, 'a'), QString(32767, 'a')},
      {QString(32768, 'b'), QString(32767, 'b')},
      {QString(40000, QChar(0x20AC)), QString(32767, QChar(0x20AC))},
      // The pair would be cut in half at the limit: it goes whole.
      {QString(32766, 'c') + emoji + "ddd", QString(32766, 'c')},
      {QString(32765, 'e') + emoji + "fff", QString(32765, 'e') + emoji},
  };
  PlanilhaXls planilha("Longos");
  std::vector<std::pair<int, int>> celulas;
  for (int i = 0; i < int(std::size(casos)); ++i) {
    planilha.texto(i, 0, casos[i].texto);
    celulas.push_back({i, 0});
  }
  ler(planilha, celulas);
  // Long texts are compared by SHA-1, while livro_ holds the stored string itself.
  for (qsizetype i = 0; i < qsizetype(std::size(casos)); ++i) {
    EXPECT_EQ(celula(i)["sha1"].toString(), sha1(casos[i].esperado)) << i;
    EXPECT_EQ(livro_.textos.at(std::size_t(i)), casos[i].esperado) << i;
  }
}

TEST_F(PlanilhaXlsTeste, TextosNasFronteirasDosRegistros) {
  // The SST record holds 8,224 bytes of data: 8 of counts, then a first string of 3 + n bytes
  // that leaves "livre" bytes for the second string, whose header (3 bytes) never splits and
  // whose first part holds at least one character (a UTF-16 one: a whole surrogate pair).
  const QString largos = QString::fromUtf8("ĀĂĄĆ");
  // The counts plus the first string take 8 + 3 + 8213 - livre bytes, leaving livre. With livre 2
  // or 3, no header plus one byte fits, so the second string moves whole to the first CONTINUE;
  // with 4, one narrow character fits. A wide string needs 3 + 4 bytes to start, room for a pair:
  // with 6, ĀĂĄĆ moves, and with 7, two units fit. In the euro case, 97 bytes hold 48 units, each
  // CONTINUE takes (8224 - 1) / 2 = 4111 more, and fim starts in record 3.
  const struct {
    int livre;
    QString segundo;
    std::pair<int, int> inicioSegundo;  // record (0 = SST) and UTF-16 units there
    std::pair<int, int> inicioTerceiro;
  } casos[] = {
      {0, "depois da borda", {1, 15}, {1, 3}},
      {2, "abcdef", {1, 6}, {1, 3}},
      {3, "abcdef", {1, 6}, {1, 3}},
      {4, "abcdef", {0, 1}, {1, 3}},
      {9, "abcdef", {0, 6}, {1, 3}},  // fills the record exactly
      {6, largos, {1, 4}, {1, 3}},
      {7, largos, {0, 2}, {1, 3}},
      {8, largos, {0, 2}, {1, 3}},  // one byte left over: no UTF-16 unit split
      {7, QString::fromUtf8("a😀b"), {0, 1}, {1, 3}},
      {8, QString::fromUtf8("ab😀"), {0, 2}, {1, 3}},
      // 97 units, then 8,223 per record: the third string starts in the fourth record.
      {100, QString(20000, 'n'), {0, 97}, {3, 3}},
      {100, QString::fromUtf8("€ção").repeated(2250), {0, 48}, {3, 3}},
  };
  for (const auto& caso : casos) {
    // The length 8213 - livre sets how many bytes the SST record has left for the second string.
    const QString primeiro(8213 - caso.livre, 'p');
    PlanilhaXls planilha("Fronteiras");
    planilha.texto(0, 0, primeiro);
    planilha.texto(0, 1, caso.segundo);
    planilha.texto(0, 2, "fim");
    ler(planilha, {{0, 0}, {0, 1}, {0, 2}});
    const QString rotulo = QString::number(caso.livre) + " " + caso.segundo.left(10);
    EXPECT_EQ(celula(0)["sha1"].toString(), sha1(primeiro)) << rotulo.toStdString();
    EXPECT_EQ(celula(1)["sha1"].toString(), sha1(caso.segundo)) << rotulo.toStdString();
    EXPECT_EQ(celula(2)["valor"].toString(), "fim") << rotulo.toStdString();
    EXPECT_TRUE(livro_.textos == (std::vector<QString>{primeiro, caso.segundo, "fim"}))
        << rotulo.toStdString();
    ASSERT_EQ(livro_.inicios.size(), 3u);
    // The first string always fits whole in the SST record.
    EXPECT_EQ(livro_.inicios[0], std::pair(0, 8213 - caso.livre)) << rotulo.toStdString();
    EXPECT_EQ(livro_.inicios[1], caso.inicioSegundo) << rotulo.toStdString();
    EXPECT_EQ(livro_.inicios[2], caso.inicioTerceiro) << rotulo.toStdString();
  }
}

// All 65,536 rows with three cells each; row 65536 is refused.
TEST_F(PlanilhaXlsTeste, TodasAsLinhas) {
  PlanilhaXls planilha("Linhas");
  for (int i = 0; i < PlanilhaXls::MaxLinhas; ++i) {
    planilha.texto(i, 0, QString("Linha %1").arg(i));
    planilha.numero(i, 1, i * 1.5);
    planilha.texto(i, 2, i % 2 ? "Sim" : "Não");
  }
  EXPECT_THROW(planilha.texto(65536, 0, "uma a mais"), std::out_of_range);
  const QJsonObject lido =
      ler(planilha,
          {{0, 0}, {0, 1}, {0, 2}, {32768, 0}, {32768, 1}, {65535, 0}, {65535, 1}, {65535, 2}});
  EXPECT_EQ(lido["linhas"].toInt(), 65536);
  EXPECT_EQ(lido["colunas"].toInt(), 3);
  EXPECT_EQ(celula(0)["valor"].toString(), "Linha 0");
  EXPECT_EQ(celula(1)["valor"].toDouble(), 0);
  EXPECT_EQ(celula(2)["valor"].toString(), "Não");
  EXPECT_EQ(celula(3)["valor"].toString(), "Linha 32768");
  EXPECT_EQ(celula(4)["valor"].toDouble(), 49152);
  EXPECT_EQ(celula(5)["valor"].toString(), "Linha 65535");
  EXPECT_EQ(celula(6)["valor"].toDouble(), 98302.5);
  EXPECT_EQ(celula(7)["valor"].toString(), "Sim");
  // 65,536 distinct Linha texts plus Sim and Não give 65,538 strings, and two text cells per row
  // give 131,072 references.
  EXPECT_EQ(livro_.textos.size(), 65538u);
  EXPECT_EQ(livro_.referencias, 131072u);
}

// All 256 columns, A to IV: a row of texts, a row of bordered blanks that must become one
// MULBLANK, and a number in the last column; column 256 is refused.
TEST_F(PlanilhaXlsTeste, TodasAsColunas) {
  const EstiloXls bordada{"", true, false};
  PlanilhaXls planilha("Colunas");
  for (int c = 0; c < PlanilhaXls::MaxColunas; ++c) planilha.texto(0, c, QString("C%1").arg(c));
  for (int c = 0; c < PlanilhaXls::MaxColunas; ++c) planilha.vazia(1, c, bordada);
  planilha.numero(2, 255, 255);
  EXPECT_THROW(planilha.numero(3, 256, 1), std::out_of_range);
  const QJsonObject lido = ler(planilha, {{0, 0}, {0, 255}, {1, 0}, {1, 255}, {2, 255}});
  EXPECT_EQ(lido["colunas"].toInt(), 256);
  EXPECT_EQ(celula(0)["valor"].toString(), "C0");
  EXPECT_EQ(celula(1)["valor"].toString(), "C255");
  for (const qsizetype i : {2, 3}) {
    EXPECT_EQ(celula(i)["tipo"].toInt(), Vazia);
    EXPECT_EQ(celula(i)["bordas"].toArray(), bordas(1));
  }
  EXPECT_EQ(celula(4)["valor"].toDouble(), 255);
  ASSERT_EQ(livro_.quantos(0x00BE), 1) << "the second row is one MULBLANK";
  const auto mulBlank = std::find_if(livro_.aba.begin(), livro_.aba.end(),
                                     [](const Registro& r) { return r.tipo == 0x00BE; });
  // 6 + 2 * 256 bytes: the row, the first column, 256 XF indexes and the last column.
  EXPECT_EQ(mulBlank->dados.size(), 518);
}

// A workbook with no cells still has both substreams, an all-zero DIMENSIONS that lerLivro checks,
// and a stream padded to 4096 bytes.
TEST_F(PlanilhaXlsTeste, PastaSemCelulas) {
  PlanilhaXls planilha("Vazia");
  EXPECT_EQ(planilha.gravar().size(), 5632) << "header, 8 sectors of stream, directory, FAT";
  const QJsonObject lido = ler(planilha, {});
  EXPECT_EQ(lido["linhas"].toInt(), 0);
  EXPECT_EQ(lido["colunas"].toInt(), 0);
  EXPECT_TRUE(livro_.textos.empty());
}

TEST_F(PlanilhaXlsTeste, PastaGrandeUsaDifat) {
  // 220 distinct texts of 32,767 characters, half of them in UTF-16: over 10 MB, so the FAT
  // needs more sectors than the header lists.
  auto longo = [](int i) {
    // Each text starts with its index, so the 220 stay distinct and none is shared; the odd ones
    // use a character above 0xFF and need 2 bytes per unit.
    const QString numero = QString::number(i);
    return numero + QString(32767 - numero.size(), i % 2 ? QChar(0x4E00 + i) : QChar('a' + i % 26));
  };
  PlanilhaXls planilha("Grande");
  std::vector<std::pair<int, int>> celulas;
  for (int i = 0; i < 220; ++i) {
    planilha.texto(i, 0, longo(i));
    celulas.push_back({i, 0});
  }
  ler(planilha, celulas);
  // One DIFAT sector extends the header's list of 109 FAT sectors.
  EXPECT_EQ(livro_.setoresDifat, 1u);
  for (int i = 0; i < 220; ++i) EXPECT_EQ(celula(i)["sha1"].toString(), sha1(longo(i))) << i;
}

TEST_F(PlanilhaXlsTeste, CompostoDeTodosOsTamanhos) {
  // Stream sizes sit at each layout boundary: a FAT sector maps 128 sectors, the header lists 109
  // FAT sectors and each DIFAT sector lists 127 more. 7,087,104 bytes are 13,842 sectors, and with
  // the directory and 109 FAT sectors that makes 13,952 = 109 * 128, so one more byte needs a
  // 110th FAT sector and a DIFAT sector. 15,466,496 bytes need 238 FAT sectors, more than the 109
  // + 127 = 236 one DIFAT sector reaches, so two.
  const struct {
    qsizetype tamanho;
    quint32 setoresFat, setoresDifat;
    qsizetype arquivo;
  } casos[] = {
      {100, 1, 0, 5632},  // padded to 4,096 bytes
      {4096, 1, 0, 5632},         {4097, 1, 0, 6144},
      {7087104, 109, 0, 7143936},  // the FAT just fits the header's list
      {7087105, 110, 1, 7145472}, {15466496, 238, 2, 15590400},
  };
  for (const auto& caso : casos) {
    QByteArray fluxo(caso.tamanho, '\0');
    // The byte pattern depends on both the offset and the sector index, so a sector out of place
    // or repeated changes the hash.
    for (qsizetype i = 0; i < fluxo.size(); ++i) fluxo[i] = char((i * 31 + i / 512) % 251);
    const QByteArray arquivo = fCompostoOle("Workbook", fluxo);
    EXPECT_EQ(arquivo.size(), caso.arquivo) << caso.tamanho;
    const Composto lido = lerComposto(arquivo, "Workbook");
    EXPECT_EQ(lido.setoresFat, caso.setoresFat) << caso.tamanho;
    EXPECT_EQ(lido.setoresDifat, caso.setoresDifat) << caso.tamanho;
    // Streams under 4096 bytes come back padded with zeros to 4096.
    const QByteArray esperado =
        fluxo + QByteArray(std::max<qsizetype>(0, 4096 - fluxo.size()), '\0');
    EXPECT_TRUE(lido.fluxo == esperado) << caso.tamanho;
    // xlrd's own compound-file reader must agree on the size and SHA-1 and log nothing.
    const QJsonObject xlrd = executarPython(LeituraComposto, {salvar(arquivo)});
    EXPECT_EQ(xlrd["tamanho"].toInteger(), esperado.size()) << caso.tamanho;
    EXPECT_EQ(xlrd["sha1"].toString(), sha1(esperado)) << caso.tamanho;
    EXPECT_EQ(xlrd["log"].toString(), "") << caso.tamanho;
  }
  // A directory name holds at most 31 UTF-16 units plus a null in its 64 bytes, so 32 characters
  // are refused, and so is an empty name.
  EXPECT_THROW(fCompostoOle("", "x"), std::invalid_argument);
  EXPECT_THROW(fCompostoOle(QString(32, 'n'), "x"), std::invalid_argument);
}
