/*
 * Checks that assinatura::confere accepts a minisign signature only when three things hold: the
 * signature verifies against the file's current bytes on disk, its trusted comment names the
 * expected file, and the key is the supplier's. The key may be given bare or with the .pub file's
 * comment line. Each case signs one temporary file, then calls confere with a signature, key and
 * expected name. After the table, the file itself is changed, and a missing file is tried.
 */
#include "core/updates/AssinaturaMinisign.h"

#include "tests/support/AssinadorMinisign.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// ASSERT_TRUE in a void helper only returns from this helper; the calling test keeps running and
// fails later on the expected values.
void gravar(const QString& caminho, const QByteArray& bytes) {
  QFile arquivo(caminho);
  ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
  arquivo.write(bytes);
}

}  // namespace

// Signatures made by minisign itself, checked against the file as downloaded.
TEST(AssinaturaMinisign, SoConfereAAssinaturaDoArquivoPelaChaveDoFornecedor) {
  const AssinadorMinisign fornecedor;
  const AssinadorMinisign outro;
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath("ZenfaPDF.dll");
  // The explicit length keeps the bytes after the embedded NUL; without it the QByteArray would
  // end at the NUL.
  const QByteArray bytes("MZ\x90\0componente de teste", 22);
  gravar(arquivo, bytes);
  // The default form signs a hash of the file. The call with a trusted comment and true makes the
  // legacy kind, which signs the file's bytes themselves.
  const QByteArray comHash = fornecedor.assinar(arquivo);
  const QByteArray legado =
      fornecedor.assinar(arquivo, "timestamp:1797216632\tfile:ZenfaPDF.dll", true);
  QByteArray adulterada = comHash;
  // Flips one bit in the line after the first newline, so the text still looks like a signature
  // but no longer verifies.
  adulterada[adulterada.indexOf('\n') + 20] ^= 1;

  const struct {
    const char* caso;
    QByteArray assinatura;
    QString chave;
    QString nome;
    bool confere;
  } casos[] = {
      {"hash do arquivo (o padrão)", comHash, fornecedor.chavePublica(), "ZenfaPDF.dll", true},
      {"o próprio arquivo (legado)", legado, fornecedor.chavePublica(), "ZenfaPDF.dll", true},
      {"a chave inteira do .pub", comHash,
       "untrusted comment: minisign public key\n" + fornecedor.chavePublica(), "ZenfaPDF.dll",
       true},
      {"outra chave", comHash, outro.chavePublica(), "ZenfaPDF.dll", false},
      {"assinado por outra chave", outro.assinar(arquivo), fornecedor.chavePublica(),
       "ZenfaPDF.dll", false},
      {"de outro arquivo", fornecedor.assinar(arquivo, "timestamp:1\tfile:DaRidurire.exe"),
       fornecedor.chavePublica(), "ZenfaPDF.dll", false},
      {"comentário que não nomeia arquivo", fornecedor.assinar(arquivo, "versão nova"),
       fornecedor.chavePublica(), "ZenfaPDF.dll", false},
      {"assinatura adulterada", adulterada, fornecedor.chavePublica(), "ZenfaPDF.dll", false},
      {"sem o comentário confiável", comHash.left(comHash.indexOf("trusted")),
       fornecedor.chavePublica(), "ZenfaPDF.dll", false},
      {"uma página de erro", "<html>Página não encontrada</html>", fornecedor.chavePublica(),
       "ZenfaPDF.dll", false},
      {"vazia", "", fornecedor.chavePublica(), "ZenfaPDF.dll", false},
      {"chave vazia", comHash, "", "ZenfaPDF.dll", false},
      {"chave que não é base64", comHash, "RW!!", "ZenfaPDF.dll", false},
  };
  // The case label is streamed into the failure message so a mismatch shows which case broke.
  for (const auto& c : casos)
    EXPECT_EQ(assinatura::confere(arquivo, c.assinatura, c.chave, c.nome), c.confere) << c.caso;

  // One byte of the file changed after signing.
  QByteArray mudado = bytes;
  // Changing one byte after signing must make both the hashed and the legacy signatures fail,
  // because the signature covers the file's bytes.
  mudado[3] = 'X';
  gravar(arquivo, mudado);
  EXPECT_FALSE(assinatura::confere(arquivo, comHash, fornecedor.chavePublica(), "ZenfaPDF.dll"));
  EXPECT_FALSE(assinatura::confere(arquivo, legado, fornecedor.chavePublica(), "ZenfaPDF.dll"));
  // A file that does not exist is rejected rather than verified against empty contents.
  EXPECT_FALSE(assinatura::confere(pasta.filePath("nenhum.dll"), comHash, fornecedor.chavePublica(),
                                   "nenhum.dll"));
}
