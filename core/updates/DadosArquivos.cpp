/*
 * Reads a file's version strings by parsing its bytes: the whole file, up to 512 MiB, is read into
 * memory. It is tried first as a PE image whose version resource is walked, then as an ELF file
 * with the .vavad_versao section, then as a "#!" script whose leading comment lines hold
 * Name=value pairs. Every header field is read through Leitor, which refuses out-of-range
 * positions, so a truncated file gives no record. lerBloco turns the resource into a tree of
 * Bloco, from which filho and textoUtf16 take the strings.
 */
#include "core/updates/DadosArquivos.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

constexpr qint64 TamanhoMaximo = qint64(512) << 20;  // no component of ours is larger
const QByteArray NomeSecao = ".vavad_versao";

// Little- or big-endian reads that never pass the end of the bytes.
class Leitor {
 public:
  Leitor(const QByteArray& bytes, bool grandeFim) : b_(bytes), grandeFim_(grandeFim) {}
  std::optional<quint64> ler(quint64 posicao, int tamanho) const {
    // Written as a subtraction so position plus size cannot wrap: with 10 bytes, position 8 and
    // size 4 fail because only 2 remain.
    if (posicao > quint64(b_.size()) || quint64(b_.size()) - posicao < quint64(tamanho))
      return std::nullopt;
    quint64 valor = 0;
    for (int i = 0; i < tamanho; ++i) {
      // Little-endian takes the last byte first, so bytes 34 12 give 0x1234.
      const quint64 byte = quint8(b_[qsizetype(posicao) + (grandeFim_ ? i : tamanho - 1 - i)]);
      valor = (valor << 8) | byte;
    }
    return valor;
  }

 private:
  // Holds a reference, so a Leitor must not outlive the bytes it was given.
  const QByteArray& b_;
  bool grandeFim_;
};

// The bytes of the named section, or nothing.
std::optional<QByteArray> secaoElf(const QByteArray& b, const QByteArray& nome) {
  // 52 bytes is a 32-bit ELF header; byte 4 gives 32 or 64 bits, byte 5 the byte order, and other
  // values are rejected.
  if (b.size() < 52 || !b.startsWith("\x7f"
                                     "ELF"))
    return std::nullopt;
  const bool de64 = b[4] == 2;
  if (!de64 && b[4] != 1) return std::nullopt;
  if (b[5] != 1 && b[5] != 2) return std::nullopt;
  const Leitor l(b, b[5] == 2);
  const int palavra = de64 ? 8 : 4;
  // ELF header fields: section-table offset, entry size, entry count and the index of the
  // section-name section.
  const auto inicio = l.ler(de64 ? 0x28 : 0x20, palavra);
  const auto tamanhoEntrada = l.ler(de64 ? 0x3A : 0x2E, 2);
  const auto quantas = l.ler(de64 ? 0x3C : 0x30, 2);
  const auto indiceNomes = l.ler(de64 ? 0x3E : 0x32, 2);
  if (!inicio || !tamanhoEntrada || !quantas || !indiceNomes) return std::nullopt;
  if (*tamanhoEntrada < quint64(de64 ? 64 : 40) || *indiceNomes >= *quantas) return std::nullopt;
  // Offset and size of section i.
  const auto secao = [&](quint64 i) -> std::optional<std::pair<quint64, quint64>> {
    const quint64 entrada = *inicio + i * *tamanhoEntrada;
    // A section's offset and size inside its table entry; a section reaching past the file's end
    // gives nothing.
    const auto deslocamento = l.ler(entrada + (de64 ? 24 : 16), palavra);
    const auto tamanho = l.ler(entrada + (de64 ? 32 : 20), palavra);
    if (!deslocamento || !tamanho || *deslocamento > quint64(b.size()) ||
        quint64(b.size()) - *deslocamento < *tamanho)
      return std::nullopt;
    return std::pair{*deslocamento, *tamanho};
  };
  const auto nomes = secao(*indiceNomes);
  if (!nomes) return std::nullopt;
  for (quint64 i = 0; i < *quantas; ++i) {
    // Each entry begins with its name's offset in the name section; the name must end with a NUL
    // inside that section and equal `nome` exactly.
    const auto posicaoNome = l.ler(*inicio + i * *tamanhoEntrada, 4);
    if (!posicaoNome || *posicaoNome >= nomes->second) continue;
    const qsizetype de = qsizetype(nomes->first + *posicaoNome);
    const qsizetype fim = b.indexOf('\0', de);
    if (fim < 0 || quint64(fim) > nomes->first + nomes->second) continue;
    if (b.mid(de, fim - de) != nome) continue;
    const auto dados = secao(i);
    // A matching section lying outside the file ends the search, and later sections are not tried.
    if (!dados) return std::nullopt;
    return b.mid(qsizetype(dados->first), qsizetype(dados->second));
  }
  return std::nullopt;
}

// A block of a version resource: its key, its value's bytes and its children.
struct Bloco {
  QString chave;
  QByteArray valor;
  bool texto = false;
  QList<Bloco> filhos;
};

qsizetype alinhado(qsizetype posicao, qsizetype base) {
  // Rounds up to a multiple of 4 counted from `base`: base 2 and position 13 give 14, base 0 and
  // 13 give 16.
  return base + ((posicao - base + 3) & ~qsizetype(3));
}

// Reads the block at `inicio`, which must end by `limite`; nothing when it does not fit.
std::optional<Bloco> lerBloco(const QByteArray& b, qsizetype inicio, qsizetype limite,
                              int profundidade) {
  const Leitor l(b, false);
  const auto tamanho = l.ler(quint64(inicio), 2);
  const auto tamanhoValor = l.ler(quint64(inicio) + 2, 2);
  const auto tipo = l.ler(quint64(inicio) + 4, 2);
  // Length, value length and type (1 for text) are 16-bit little-endian. A length below 6 could
  // not advance the parse, and nesting past depth 4 is refused.
  if (!tamanho || !tamanhoValor || !tipo || *tamanho < 6 || profundidade > 4) return std::nullopt;
  const qsizetype fim = inicio + qsizetype(*tamanho);
  if (fim > limite) return std::nullopt;
  Bloco bloco;
  bloco.texto = *tipo == 1;
  qsizetype p = inicio + 6;
  for (;; p += 2) {
    const auto c = l.ler(quint64(p), 2);
    // A key running past the block's end rejects the block.
    if (!c || p + 2 > fim) return std::nullopt;
    if (*c == 0) break;
    bloco.chave += QChar(char16_t(*c));
  }
  p = alinhado(p + 2, inicio);
  // A text's value length counts characters, a binary one's bytes.
  const qsizetype bytesValor = qsizetype(*tamanhoValor) * (bloco.texto ? 2 : 1);
  // A value claiming more than the block holds is cut at the block's end.
  bloco.valor = b.mid(p, std::min(bytesValor, std::max<qsizetype>(0, fim - p)));
  p = alinhado(p + bytesValor, inicio);
  // The first child that fails to parse ends the list, keeping those before it.
  while (p + 6 <= fim) {
    const auto filho = lerBloco(b, p, fim, profundidade + 1);
    if (!filho) break;
    const auto tamanhoFilho = l.ler(quint64(p), 2);
    bloco.filhos << *filho;
    p = alinhado(p + qsizetype(*tamanhoFilho), inicio);
  }
  return bloco;
}

const Bloco* filho(const Bloco& pai, const QString& chave) {
  for (const Bloco& f : pai.filhos)
    if (f.chave.compare(chave, Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

QString textoUtf16(const QByteArray& bytes) {
  QString texto;
  for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
    // Little-endian UTF-16; reading stops at the first NUL, and an odd last byte is dropped.
    const char16_t c = char16_t(quint8(bytes[i]) | (quint8(bytes[i + 1]) << 8));
    if (c == 0) break;
    texto += QChar(c);
  }
  return texto;
}

// The bytes of the first version resource (type 16) of a PE file, or nothing.
std::optional<QByteArray> recursoDeVersao(const QByteArray& b) {
  if (!b.startsWith("MZ")) return std::nullopt;
  const Leitor l(b, false);
  const auto pe = l.ler(0x3C, 4);
  if (!pe || b.mid(qsizetype(*pe), 4) != QByteArray("PE\0\0", 4)) return std::nullopt;
  const quint64 coff = *pe + 4;
  const auto secoes = l.ler(coff + 2, 2);
  const auto tamanhoOpcional = l.ler(coff + 16, 2);
  const auto magica = l.ler(coff + 20, 2);
  if (!secoes || !tamanhoOpcional || !magica) return std::nullopt;
  const quint64 opcional = coff + 20;
  // Magic 0x20b marks a 64-bit optional header, whose data directories start 16 bytes later;
  // resources are the third directory.
  const quint64 diretorios = opcional + (*magica == 0x20b ? 112 : 96);
  const auto quantosDiretorios = l.ler(opcional + (*magica == 0x20b ? 108 : 92), 4);
  if (!quantosDiretorios || *quantosDiretorios < 3) return std::nullopt;
  const auto rvaRecursos = l.ler(diretorios + 16, 4);
  if (!rvaRecursos || *rvaRecursos == 0) return std::nullopt;
  const quint64 tabela = opcional + *tamanhoOpcional;
  // The file offset of an address of the loaded image.
  const auto noArquivo = [&](quint64 rva) -> std::optional<quint64> {
    // Maps an image address to a file offset through the 40-byte section headers, checking at most
    // 96 sections.
    for (quint64 i = 0; i < *secoes && i < 96; ++i) {
      const quint64 s = tabela + i * 40;
      const auto tamanhoVirtual = l.ler(s + 8, 4), endereco = l.ler(s + 12, 4);
      const auto tamanhoBruto = l.ler(s + 16, 4), bruto = l.ler(s + 20, 4);
      if (!tamanhoVirtual || !endereco || !tamanhoBruto || !bruto) return std::nullopt;
      if (rva >= *endereco && rva < *endereco + std::max(*tamanhoVirtual, *tamanhoBruto))
        return rva - *endereco + *bruto;
    }
    return std::nullopt;
  };
  const auto base = noArquivo(*rvaRecursos);
  if (!base) return std::nullopt;
  // Type 16, then the first name and the first language of it.
  quint64 diretorio = *base;
  // The levels are type, name and language: the first needs ID 16, the others take their first
  // entry. Top-bit targets are subdirectories, and offsets count from the resource data's start.
  for (int nivel = 0; nivel < 3; ++nivel) {
    const auto nomeadas = l.ler(diretorio + 12, 2), numeradas = l.ler(diretorio + 14, 2);
    if (!nomeadas || !numeradas || *nomeadas + *numeradas == 0) return std::nullopt;
    std::optional<quint64> escolhida;
    for (quint64 e = 0; e < *nomeadas + *numeradas && e < 4096; ++e) {
      const quint64 entrada = diretorio + 16 + e * 8;
      const auto id = l.ler(entrada, 4), alvo = l.ler(entrada + 4, 4);
      if (!id || !alvo) return std::nullopt;
      if (nivel > 0 || *id == 16) {
        escolhida = *alvo;
        break;
      }
    }
    if (!escolhida) return std::nullopt;
    const bool subdiretorio = *escolhida & 0x80000000u;
    const quint64 posicao = *base + (*escolhida & 0x7fffffffu);
    if (nivel < 2) {
      if (!subdiretorio) return std::nullopt;
      diretorio = posicao;
      continue;
    }
    if (subdiretorio) return std::nullopt;
    const auto rvaDados = l.ler(posicao, 4), tamanho = l.ler(posicao + 4, 4);
    if (!rvaDados || !tamanho) return std::nullopt;
    const auto dados = noArquivo(*rvaDados);
    if (!dados || *dados > quint64(b.size()) || quint64(b.size()) - *dados < *tamanho)
      return std::nullopt;
    return b.mid(qsizetype(*dados), qsizetype(*tamanho));
  }
  return std::nullopt;
}

}  // namespace

void DadosArquivos::lerRecursoDeVersao(const QByteArray& recurso) {
  const auto raiz = lerBloco(recurso, 0, recurso.size(), 0);
  // A VS_VERSION_INFO root makes the file Available even if no strings follow.
  if (!raiz || raiz->chave != "VS_VERSION_INFO") return;
  Available = true;
  // The strings of the first language and code page the resource lists.
  const Bloco* variaveis = filho(*raiz, "VarFileInfo");
  const Bloco* traducao = variaveis ? filho(*variaveis, "Translation") : nullptr;
  const Bloco* textos = filho(*raiz, "StringFileInfo");
  if (!traducao || traducao->valor.size() < 4 || !textos) return;
  const Leitor l(traducao->valor, false);
  // Language 0x0409 with code page 0x04b0 gives "040904b0", which filho matches
  // case-insensitively.
  const QString tabela =
      QString("%1%2").arg(*l.ler(0, 2), 4, 16, QChar('0')).arg(*l.ler(2, 2), 4, 16, QChar('0'));
  const Bloco* valores = filho(*textos, tabela);
  if (!valores) return;
  const auto valor = [&](const char* nome) {
    const Bloco* b = filho(*valores, QLatin1String(nome));
    return b ? textoUtf16(b->valor).trimmed() : QString();
  };
  CompanyName = valor("CompanyName");
  FileDescription = valor("FileDescription");
  ProductName = valor("ProductName");
  ProductVersion = valor("ProductVersion");
  FileVersion = valor("FileVersion");
}

void DadosArquivos::definirCaminho(const QString& caminho) {
  *this = {};
  FullPathName = QFileInfo(caminho).absoluteFilePath();
  QFile arquivo(FullPathName);
  // A missing, oversized or unreadable file ends here with no record.
  if (arquivo.size() > TamanhoMaximo || !arquivo.open(QIODevice::ReadOnly)) return;
  const QByteArray bytes = arquivo.readAll();
  if (const auto recurso = recursoDeVersao(bytes)) return lerRecursoDeVersao(*recurso);
  if (const auto secao = secaoElf(bytes, NomeSecao)) {
    Available = true;
    return lerLinhas(secao->split('\n'));
  }
  // An installer script keeps its record in the comment lines under "#!": "# Name=value".
  if (!bytes.startsWith("#!")) return;
  QList<QByteArray> linhas;
  for (const QByteArray& linha : bytes.split('\n').mid(1)) {
    if (!linha.startsWith('#')) break;
    linhas.append(linha.mid(1).trimmed());
  }
  lerLinhas(linhas);
  Available = !CompanyName.isEmpty() || !ProductVersion.isEmpty();
}

void DadosArquivos::lerLinhas(const QList<QByteArray>& linhas) {
  for (const QByteArray& linha : linhas) {
    const qsizetype igual = linha.indexOf('=');
    // Splits at the first '=', so a value may contain '='; a line with no key is skipped.
    if (igual <= 0) continue;
    const QByteArray chave = linha.left(igual);
    // Keys match case-sensitively, and a repeated key keeps its last value.
    const QString valor = QString::fromUtf8(linha.mid(igual + 1)).remove(QChar(0)).trimmed();
    if (chave == "CompanyName") CompanyName = valor;
    if (chave == "FileDescription") FileDescription = valor;
    if (chave == "ProductName") ProductName = valor;
    if (chave == "ProductVersion") ProductVersion = valor;
    if (chave == "FileVersion") FileVersion = valor;
  }
}
