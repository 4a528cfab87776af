/*
 * Checks a downloaded file against a minisign signature with libsodium's Ed25519. confere parses
 * the public key and the four-line signature text and requires their key ids to match. It then
 * verifies the global signature over the signature plus the trusted comment, checks that the
 * comment names the expected file, and only after that reads or hashes the file and verifies the
 * signature over that content. Any failure along the way yields false.
 */
#include "core/updates/AssinaturaMinisign.h"

#include <QFile>
#include <QList>

#include <sodium.h>

#include <optional>

namespace assinatura {
namespace {

constexpr qsizetype TamanhoId = 8;
constexpr qsizetype TamanhoChave = crypto_sign_PUBLICKEYBYTES;
constexpr qsizetype TamanhoAssinatura = crypto_sign_BYTES;
// A file signed whole ("Ed") is read into memory at once, so such files above 64 MiB are refused.
constexpr qint64 MaximoSemHash = 64 * 1024 * 1024;

struct Chave {
  QByteArray id;
  QByteArray publica;
};

struct Assinatura {
  bool comHash = false;  // "ED": the BLAKE2b-512 hash of the file was signed
  QByteArray id;
  QByteArray assinatura;
  QByteArray comentario;  // the trusted comment, without its label
  QByteArray global;      // signs assinatura + comentario
};

// Trims whitespace, rejects any invalid base64 and rejects any decoded length other than
// `tamanho`, so the later mid calls always find their bytes.
std::optional<QByteArray> base64(const QByteArray& texto, qsizetype tamanho) {
  const auto lido =
      QByteArray::fromBase64Encoding(texto.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
  if (!lido || lido.decoded.size() != tamanho) return std::nullopt;
  return lido.decoded;
}

std::optional<Chave> lerChave(const QString& texto) {
  // The whole .pub file or only its key line.
  const QList<QByteArray> linhas = texto.toLatin1().trimmed().split('\n');
  const auto bytes = base64(linhas.last(), 2 + TamanhoId + TamanhoChave);
  if (!bytes || !bytes->startsWith("Ed")) return std::nullopt;
  return Chave{bytes->mid(2, TamanhoId), bytes->mid(2 + TamanhoId)};
}

std::optional<Assinatura> lerAssinatura(const QByteArray& texto) {
  QList<QByteArray> linhas = texto.split('\n');
  // Trimming each line also drops the CR of CR LF line ends. Trailing blank lines are removed
  // next, so a final newline does not break the four-line count.
  for (QByteArray& linha : linhas) linha = linha.trimmed();
  while (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
  static const QByteArray Rotulo = "trusted comment: ";
  if (linhas.size() != 4 || !linhas[0].startsWith("untrusted comment:") ||
      !linhas[2].startsWith(Rotulo))
    return std::nullopt;
  const auto corpo = base64(linhas[1], 2 + TamanhoId + TamanhoAssinatura);
  const auto global = base64(linhas[3], TamanhoAssinatura);
  if (!corpo || !global) return std::nullopt;
  const QByteArray algoritmo = corpo->left(2);
  // "Ed" means the file itself was signed and "ED" means its hash was; any other pair is refused.
  if (algoritmo != "Ed" && algoritmo != "ED") return std::nullopt;
  return Assinatura{algoritmo == "ED", corpo->mid(2, TamanhoId), corpo->mid(2 + TamanhoId),
                    linhas[2].mid(Rotulo.size()), *global};
}

bool verificar(const QByteArray& assinatura, const QByteArray& mensagem, const Chave& chave) {
  // libsodium returns 0 only when the detached signature matches the message under this key.
  return crypto_sign_verify_detached(
             reinterpret_cast<const unsigned char*>(assinatura.constData()),
             reinterpret_cast<const unsigned char*>(mensagem.constData()),
             static_cast<unsigned long long>(mensagem.size()),
             reinterpret_cast<const unsigned char*>(chave.publica.constData())) == 0;
}

// What was signed: the file's BLAKE2b-512 hash, or the file itself.
std::optional<QByteArray> conteudoAssinado(const QString& caminho, bool comHash) {
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::ReadOnly)) return std::nullopt;
  if (!comHash) {
    if (arquivo.size() > MaximoSemHash) return std::nullopt;
    return arquivo.readAll();
  }
  crypto_generichash_state estado;
  // Unkeyed BLAKE2b with the 64-byte output, fed in 64 KiB blocks, so a large file is never held
  // whole in memory.
  crypto_generichash_init(&estado, nullptr, 0, crypto_generichash_BYTES_MAX);
  QByteArray bloco(1 << 16, Qt::Uninitialized);
  for (;;) {
    const qint64 lidos = arquivo.read(bloco.data(), bloco.size());
    if (lidos < 0) return std::nullopt;
    if (lidos == 0) break;
    crypto_generichash_update(&estado, reinterpret_cast<const unsigned char*>(bloco.constData()),
                              static_cast<unsigned long long>(lidos));
  }
  QByteArray hash(crypto_generichash_BYTES_MAX, Qt::Uninitialized);
  crypto_generichash_final(&estado, reinterpret_cast<unsigned char*>(hash.data()),
                           static_cast<size_t>(hash.size()));
  return hash;
}

// The comment's fields are separated by tabs; one of them is "file:<name>".
bool nomeiaArquivo(const QByteArray& comentario, const QString& nome) {
  for (const QByteArray& campo : comentario.split('\t'))
    if (campo.startsWith("file:") && QString::fromUtf8(campo.mid(5)) == nome) return true;
  return false;
}

}  // namespace

bool confere(const QString& arquivo, const QByteArray& assinatura, const QString& chavePublica,
             const QString& nomeArquivo) {
  // libsodium must be initialised before any other call; sodium_init returns a negative value only
  // on failure.
  if (sodium_init() < 0) return false;
  const auto chave = lerChave(chavePublica);
  const auto lida = lerAssinatura(assinatura);
  if (!chave || !lida || lida->id != chave->id) return false;
  // The global signature covers the file's signature together with the trusted comment, so the
  // "file:" name cannot be altered without the key.
  if (!verificar(lida->global, lida->assinatura + lida->comentario, *chave)) return false;
  if (!nomeiaArquivo(lida->comentario, nomeArquivo)) return false;
  const auto conteudo = conteudoAssinado(arquivo, lida->comHash);
  return conteudo && verificar(lida->assinatura, *conteudo, *chave);
}

}  // namespace assinatura
