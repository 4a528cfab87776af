#include "tests/support/ArquivoPe.h"

#include <QList>
#include <QString>

namespace arquivo_pe {
namespace {

// Little-endian pieces of a PE file.
void u16(QByteArray& b, quint16 v) { b.append(char(v & 0xff)).append(char(v >> 8)); }
void u32(QByteArray& b, quint32 v) {
  u16(b, quint16(v & 0xffff));
  u16(b, quint16(v >> 16));
}
void alinhar(QByteArray& b) {
  while (b.size() % 4) b.append('\0');
}
QByteArray utf16(const QString& texto) {
  QByteArray b;
  for (QChar c : texto) u16(b, c.unicode());
  u16(b, 0);
  return b;
}

// A block of a version resource: length, value length, type, key, value, children.
QByteArray bloco(const QString& chave, const QByteArray& valor, bool texto,
                 const QList<QByteArray>& filhos = {}) {
  QByteArray corpo;
  corpo.append(utf16(chave));
  QByteArray b(6, '\0');
  b.append(corpo);
  alinhar(b);
  b.append(valor);
  for (const QByteArray& f : filhos) {
    alinhar(b);
    b.append(f);
  }
  const quint16 tamanho = quint16(b.size());
  const quint16 tamanhoValor = quint16(texto ? valor.size() / 2 : valor.size());
  b[0] = char(tamanho & 0xff);
  b[1] = char(tamanho >> 8);
  b[2] = char(tamanhoValor & 0xff);
  b[3] = char(tamanhoValor >> 8);
  b[4] = char(texto ? 1 : 0);
  return b;
}

QByteArray texto(const QString& nome, const QString& valor) {
  return bloco(nome, utf16(valor), true);
}

}  // namespace

// A version resource whose translation table lists Portuguese (Brazil), Unicode, and whose
// strings are also given, with other values, for US English first.
QByteArray recursoDeVersao(const QString& empresa, const QString& versao) {
  QByteArray traducao;
  u16(traducao, 0x0416);
  u16(traducao, 0x04b0);
  const QByteArray ingles =
      bloco("040904b0", {}, true, {texto("CompanyName", "Other"), texto("ProductVersion", "1.0")});
  const QByteArray portugues =
      bloco("041604b0", {}, true,
            {texto("CompanyName", empresa), texto("FileDescription", "Impressora PDF"),
             texto("ProductName", "Zenfa"), texto("ProductVersion", versao),
             texto("FileVersion", versao + ".7")});
  QByteArray fixo(52, '\0');
  fixo[0] = char(0xbd);
  fixo[1] = char(0x04);
  fixo[2] = char(0xef);
  fixo[3] = char(0xfe);
  return bloco("VS_VERSION_INFO", fixo, false,
               {bloco("StringFileInfo", {}, true, {ingles, portugues}),
                bloco("VarFileInfo", {}, true, {bloco("Translation", traducao, false)})});
}

// A 32-bit PE file with one section, .rsrc, holding that resource under type 16, id 1,
// language 0x416.
QByteArray arquivoPe(const QByteArray& versao) {
  QByteArray b(0x40, '\0');
  b[0] = 'M';
  b[1] = 'Z';
  b[0x3C] = char(0x40);
  b.append(QByteArray("PE\0\0", 4));
  u16(b, 0x14c);  // i386
  u16(b, 1);      // sections
  u32(b, 0);
  u32(b, 0);
  u32(b, 0);
  u16(b, 224);  // optional header
  u16(b, 0x2102);
  QByteArray opcional(224, '\0');
  opcional[0] = char(0x0b);
  opcional[1] = char(0x01);
  opcional[92] = 16;  // data directories
  const quint32 rva = 0x1000;
  QByteArray recursos;
  // Three directories, each with one numbered entry, then the data entry and the data.
  const auto diretorio = [&](quint32 id, quint32 alvo) {
    QByteArray d(12, '\0');
    u16(d, 0);
    u16(d, 1);
    u32(d, id);
    u32(d, alvo);
    return d;
  };
  recursos.append(diretorio(16, 0x80000000u | 0x18));
  recursos.append(diretorio(1, 0x80000000u | 0x30));
  recursos.append(diretorio(0x416, 0x48));
  u32(recursos, rva + 0x58);
  u32(recursos, quint32(versao.size()));
  u32(recursos, 0);
  u32(recursos, 0);
  recursos.append(versao);
  opcional[96 + 16] = char(rva & 0xff);
  opcional[96 + 17] = char((rva >> 8) & 0xff);
  opcional[96 + 20] = char(recursos.size() & 0xff);
  opcional[96 + 21] = char((recursos.size() >> 8) & 0xff);
  b.append(opcional);
  QByteArray secao(".rsrc\0\0\0", 8);
  u32(secao, quint32(recursos.size()));
  u32(secao, rva);
  u32(secao, quint32(recursos.size()));
  u32(secao, 0x200);
  secao.append(QByteArray(16, '\0'));
  b.append(secao);
  b.append(QByteArray(0x200 - b.size(), '\0'));
  b.append(recursos);
  return b;
}

}  // namespace arquivo_pe
