/*
 * Reads and edits INI files held in memory as a list of lines. interpretar decodes the bytes and
 * splits them into lines, recording the encoding, the byte-order mark and each line's end.
 * classificar and localizar find a section and a key, and the readers build on lerValor.
 * gravarTexto edits the line list, joins it back with the recorded ends and replaces the file
 * through QSaveFile. Every call rereads the file, and nothing is kept between calls.
 */
#include "core/platform/PerfilPrivado.h"

#include "core/platform/Plataforma.h"
#include "core/platform/TextoPlataforma.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

#include <algorithm>

namespace perfil {
namespace {

// Plataforma: the file has no character beyond ASCII, so nothing says how it was written.
enum class Codificacao { Plataforma, Utf8, Windows1252 };

struct Linha {
  QString texto;  // without its line end
  QString fim;    // "\r\n", "\n", or "" on a last line without one
};

struct Conteudo {
  QList<Linha> linhas;
  Codificacao codificacao = Codificacao::Plataforma;
  bool marcaUtf8 = false;  // the byte-order mark some Windows editors put first
  // The line end for lines a write adds is the platform's, unless the file already has a "\n",
  // whose style then wins ("a\r\nb\n" gives "\r\n").
  QString fimDeLinha = QString::fromLatin1(plataforma::FimDeLinha);
};

enum class Tipo { Outra, Secao, Chave };

struct Sentido {
  Tipo tipo = Tipo::Outra;
  QString nome;
  QString valor;
};

// Where a section and a key lie; -1 when missing.
struct Posicao {
  qsizetype secao = -1;
  qsizetype chave = -1;
  qsizetype ultimaChave = -1;  // the header when the section has no key yet
  QString nomeChave;           // as the file spells it
  QString valor;
};

QString caminhoReal(const QString& arquivo) {
  // Any separator counts as a folder: "Vavad.ini" goes to the Windows folder, while "./Vavad.ini"
  // stays relative to the current directory.
  if (arquivo.contains('/') || arquivo.contains('\\')) return arquivo;
  return plataforma::comBarraFinal(plataforma::atual().pastaWindows()) + arquivo;
}

constexpr char MarcaUtf8[] = "\xEF\xBB\xBF";

std::optional<QByteArray> lerBytes(const QString& caminho) {
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::ReadOnly)) return std::nullopt;
  return arquivo.readAll();
}

Conteudo interpretar(const QByteArray& bytes) {
  Conteudo conteudo;
  // A single byte at 0x80 or above decides between UTF-8 and Windows-1252. An all-ASCII file stays
  // Plataforma and is encoded the platform's way on write.
  const bool soAscii = std::none_of(bytes.begin(), bytes.end(),
                                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  if (!soAscii)
    conteudo.codificacao =
        plataforma::eUtf8Valido(bytes) ? Codificacao::Utf8 : Codificacao::Windows1252;
  if (const qsizetype nl = bytes.indexOf('\n'); nl >= 0)
    conteudo.fimDeLinha = nl > 0 && bytes.at(nl - 1) == '\r' ? "\r\n" : "\n";

  // The mark is looked for only in valid UTF-8 and is cut before decoding, so it never becomes
  // part of the first line's text.
  conteudo.marcaUtf8 = conteudo.codificacao == Codificacao::Utf8 && bytes.startsWith(MarcaUtf8);
  const QString texto = plataforma::decodificarTexto(conteudo.marcaUtf8 ? bytes.mid(3) : bytes);
  qsizetype inicio = 0;
  // A "\r" just before each "\n" moves into fim. Text after the last "\n" becomes a line with an
  // empty fim, and a file ending in "\n" gets no empty last line.
  while (inicio < texto.size()) {
    const qsizetype nl = texto.indexOf('\n', inicio);
    if (nl < 0) {
      conteudo.linhas.append({texto.mid(inicio), QString()});
      break;
    }
    Linha linha{texto.mid(inicio, nl - inicio), "\n"};
    if (linha.texto.endsWith('\r')) {
      linha.texto.chop(1);
      linha.fim = "\r\n";
    }
    conteudo.linhas.append(linha);
    inicio = nl + 1;
  }
  return conteudo;
}

Sentido classificar(const QString& texto) {
  const QString limpo = texto.trimmed();
  if (limpo.startsWith('[')) {
    // Without its closing bracket the line is no header.
    if (const qsizetype fecha = limpo.lastIndexOf(']'); fecha > 0)
      return {Tipo::Secao, limpo.mid(1, fecha - 1).trimmed(), {}};
  }
  // A "[" line without a "]" falls through and may still be a key: "[a=b" gives key "[a" with
  // value "b".
  if (limpo.startsWith(';')) return {};
  const qsizetype igual = limpo.indexOf('=');
  if (igual < 0) return {};
  return {Tipo::Chave, limpo.left(igual).trimmed(), limpo.mid(igual + 1).trimmed()};
}

bool mesmoNome(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Only the first section of a name counts, as on Windows.
Posicao localizar(const QList<Linha>& linhas, const QString& secao, const QString& chave) {
  Posicao posicao;
  for (qsizetype i = 0; i < linhas.size(); ++i) {
    const Sentido sentido = classificar(linhas.at(i).texto);
    if (sentido.tipo == Tipo::Secao) {
      // Once the section was found, the next header ends the search. A key under a second section
      // of the same name is never seen, and a new key goes after the first section's last key.
      if (posicao.secao >= 0) break;
      if (mesmoNome(sentido.nome, secao.trimmed())) posicao.secao = posicao.ultimaChave = i;
      continue;
    }
    if (posicao.secao < 0 || sentido.tipo != Tipo::Chave) continue;
    if (mesmoNome(sentido.nome, chave.trimmed())) {
      posicao.chave = i;
      posicao.nomeChave = sentido.nome;
      posicao.valor = sentido.valor;
      break;
    }
    // This tracks the section's last key line, where gravarTexto inserts a missing key; comments
    // and blank lines after it stay below the new key.
    posicao.ultimaChave = i;
  }
  return posicao;
}

QString semAspas(const QString& valor) {
  // Only a matching pair is removed: 'a' gives a, but a value that opens with one kind of quote
  // and closes with the other keeps both.
  if (valor.size() >= 2 && (valor.front() == '"' || valor.front() == '\'') &&
      valor.back() == valor.front())
    return valor.mid(1, valor.size() - 2);
  return valor;
}

// RtlUnicodeStringToInteger with base 0, which GetPrivateProfileInt relies on.
int interpretarInteiro(const QString& texto) {
  qsizetype i = 0;
  while (i < texto.size() && texto.at(i).unicode() <= ' ') ++i;
  bool negativo = false;
  if (i < texto.size() && (texto.at(i) == '+' || texto.at(i) == '-')) {
    negativo = texto.at(i) == '-';
    ++i;
  }
  quint32 base = 10;
  // A prefix needs a character after the "0" and is lowercase only. "0x1F" gives base 16 and 31,
  // while "0X1F" stays decimal, reads "0", stops at "X" and gives 0.
  if (i + 1 < texto.size() && texto.at(i) == '0') {
    const char16_t prefixo = texto.at(i + 1).unicode();
    base = prefixo == u'x' ? 16 : prefixo == u'o' ? 8 : prefixo == u'b' ? 2 : 10;
    if (base != 10) i += 2;
  }
  quint32 total = 0;
  for (; i < texto.size(); ++i) {
    const char16_t c = texto.at(i).unicode();
    quint32 digito = base;
    if (c >= u'0' && c <= u'9')
      digito = c - u'0';
    else if (c >= u'a' && c <= u'z')
      digito = c - u'a' + 10;
    else if (c >= u'A' && c <= u'Z')
      digito = c - u'A' + 10;
    // A character outside 0-9, a-z and A-Z leaves digito at base, so it stops the scan just as an
    // out-of-range letter does.
    if (digito >= base) break;
    total = total * base + digito;
  }
  // The quint32 arithmetic wraps. "-5" gives 0u - 5, which converts back to -5, and "4294967297"
  // gives 1.
  return static_cast<int>(negativo ? 0u - total : total);
}

QByteArray codificar(const QString& texto, Codificacao codificacao) {
  std::optional<QByteArray> bytes;
  switch (codificacao) {
    case Codificacao::Utf8: return texto.toUtf8();
    case Codificacao::Windows1252: bytes = plataforma::paraWindows1252(texto); break;
    case Codificacao::Plataforma: bytes = plataforma::codificarTexto(texto); break;
  }
  // What is written must read back the same; UTF-8 always does.
  if (bytes && plataforma::decodificarTexto(*bytes) == texto) return *bytes;
  return texto.toUtf8();
}

bool temQuebra(const QString& texto) { return texto.contains('\n') || texto.contains('\r'); }

// A key line that reads back as a header, a comment or another key.
bool chaveIlegivel(const QString& chave) {
  const QString limpa = chave.trimmed();
  return limpa.startsWith('[') || limpa.startsWith(';') || limpa.contains('=');
}

}  // namespace

std::optional<QString> lerValor(const QString& secao, const QString& chave,
                                const QString& arquivo) {
  if (arquivo.isEmpty()) return std::nullopt;
  const auto bytes = lerBytes(caminhoReal(arquivo));
  if (!bytes) return std::nullopt;
  const Posicao posicao = localizar(interpretar(*bytes).linhas, secao, chave);
  if (posicao.chave < 0) return std::nullopt;
  return semAspas(posicao.valor);
}

QString lerTexto(const QString& secao, const QString& chave, const QString& padrao,
                 int tamanhoBuffer, const QString& arquivo) {
  QString texto;
  if (auto valor = lerValor(secao, chave, arquivo)) {
    texto = *valor;
  } else {
    texto = padrao;
    while (texto.endsWith(' ')) texto.chop(1);
  }
  // A tamanhoBuffer of 1 or less gives "", and 5 keeps at most 4 characters.
  texto.truncate(std::max(tamanhoBuffer - 1, 0));
  return texto;
}

int lerInteiro(const QString& secao, const QString& chave, int padrao, const QString& arquivo) {
  const auto valor = lerValor(secao, chave, arquivo);
  // An empty value gives the default, not 0, while a value with no digits, such as "abc", gives 0.
  if (!valor || valor->isEmpty()) return padrao;
  return interpretarInteiro(*valor);
}

bool gravarTexto(const QString& secao, const QString& chave, const QString& valor,
                 const QString& arquivo) {
  if (arquivo.isEmpty() || temQuebra(secao) || temQuebra(chave) || temQuebra(valor) ||
      chaveIlegivel(chave))
    return false;
  const QString caminho = caminhoReal(arquivo);

  Conteudo conteudo;
  // A missing file starts from an empty Conteudo, with the platform's line end and encoding. An
  // existing file that cannot be read is refused rather than overwritten.
  if (QFileInfo::exists(caminho)) {
    const auto bytes = lerBytes(caminho);
    if (!bytes) return false;
    conteudo = interpretar(*bytes);
  }
  QList<Linha>& linhas = conteudo.linhas;
  const QString& fim = conteudo.fimDeLinha;

  const Posicao posicao = localizar(linhas, secao, chave);
  if (posicao.chave >= 0) {
    // The file's spelling of the key is kept, but leading blanks, blanks around "=" and old quotes
    // go: " Nome = 'x'" becomes "Nome=novo".
    linhas[posicao.chave].texto = posicao.nomeChave + '=' + valor;
  } else if (posicao.secao >= 0) {
    // When the section's last key is also the file's last line and has no line end, it gets one
    // first so the new line does not join it.
    if (linhas[posicao.ultimaChave].fim.isEmpty()) linhas[posicao.ultimaChave].fim = fim;
    linhas.insert(posicao.ultimaChave + 1, {chave + '=' + valor, fim});
  } else {
    // The same guard applies before a new section is appended at the end.
    if (!linhas.isEmpty() && linhas.back().fim.isEmpty()) linhas.back().fim = fim;
    linhas.append({'[' + secao + ']', fim});
    linhas.append({chave + '=' + valor, fim});
  }

  QString texto;
  for (const Linha& linha : linhas) texto += linha.texto + linha.fim;
  QByteArray bytes = codificar(texto, conteudo.codificacao);
  if (conteudo.marcaUtf8) bytes.prepend(MarcaUtf8);

  // QSaveFile gives the new file the permissions of the one it replaces.
  QSaveFile saida(caminho);
  if (!saida.open(QIODevice::WriteOnly)) return false;
  // A short write cancels the save and leaves the old file untouched.
  if (saida.write(bytes) != bytes.size()) {
    saida.cancelWriting();
    return false;
  }
  return saida.commit();
}

}  // namespace perfil
