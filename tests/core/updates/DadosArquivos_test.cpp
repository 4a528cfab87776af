/*
 * Checks that DadosArquivos, once given a path through definirCaminho, fills Available and the
 * company, description, product and version fields from a file's version record, and leaves them
 * empty when none is found. The cases cover a PE image built in memory by the support helpers,
 * this project's own component, whose registry entry is also read back in two forms, paths that
 * are not libraries at all, and hundreds of damaged copies. The two helpers read and write whole
 * files and report a failed open as a test failure.
 */
#include "core/updates/DadosArquivos.h"

#include "core/updates/ClassAtualizacoes.h"
#include "tests/support/ArquivoPe.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

using arquivo_pe::arquivoPe;
using arquivo_pe::recursoDeVersao;

// On a failed open the failure is recorded and readAll on the closed file yields an empty array.
QByteArray conteudo(const QString& caminho) {
  QFile arquivo(caminho);
  EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << caminho.toStdString();
  return arquivo.readAll();
}

void gravar(const QString& caminho, const QByteArray& bytes) {
  QFile arquivo(caminho);
  // An ASSERT inside a void helper returns only from the helper, so the calling test carries on.
  ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
  arquivo.write(bytes);
}

}  // namespace

TEST(DadosArquivos, RecursoDeVersaoDeUmArquivoPe) {
  QTemporaryDir pasta;
  const QString dll = pasta.filePath("ZenfaPDF.dll");
  // Only the company and product version are passed, so the description, product name and
  // four-plus-one file version expected below come from what the helpers put in the image.
  gravar(dll, arquivoPe(recursoDeVersao("Zenfa Sistemas", "10.1.2.0")));
  DadosArquivos d;
  d.definirCaminho(dll);
  EXPECT_TRUE(d.Available);
  EXPECT_EQ(d.CompanyName, "Zenfa Sistemas") << "the listed language's strings";
  EXPECT_EQ(d.FileDescription, "Impressora PDF");
  EXPECT_EQ(d.ProductName, "Zenfa");
  EXPECT_EQ(d.ProductVersion, "10.1.2.0");
  EXPECT_EQ(d.FileVersion, "10.1.2.0.7");
}

TEST(DadosArquivos, RegistroDeUmComponenteNosso) {
  DadosArquivos d;
  d.definirCaminho(VAVAD_COMPONENTE_DE_TESTE);
  EXPECT_TRUE(d.Available);
  EXPECT_EQ(d.CompanyName, "VAVAD");
  EXPECT_EQ(d.FileDescription, "Componente de teste");
  EXPECT_EQ(d.ProductName, "Vavad");
  EXPECT_EQ(d.ProductVersion, "11.1.1.0") << "the project's version";
  EXPECT_EQ(d.FileVersion, "11.1.1.0");
  EXPECT_EQ(d.FullPathName, VAVAD_COMPONENTE_DE_TESTE);

  // The registry reads it in its three-part form.
  const ClassAtualizacoes& registro = Atualizacoes();
  EXPECT_EQ(registro.fVersaoArquivo(VAVAD_COMPONENTE_DE_TESTE), "11.01.001");
  EXPECT_EQ(registro.fVersaoArquivo(VAVAD_COMPONENTE_DE_TESTE, true), "11.1.1.0");
}

TEST(DadosArquivos, SemRegistroNaoHaVersao) {
  QTemporaryDir pasta;
  QFile texto(pasta.filePath("texto.dll"));
  ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
  texto.write("não é uma biblioteca");
  texto.close();
  // Four paths without a record: the running test executable, a text file named like a library, a
  // file that does not exist and a directory.
  for (const QString& caminho :
       {QCoreApplication::applicationFilePath(), pasta.filePath("texto.dll"),
        pasta.filePath("nada.dll"), pasta.path()}) {
    DadosArquivos d;
    d.definirCaminho(caminho);
    EXPECT_FALSE(d.Available) << caminho.toStdString();
    EXPECT_TRUE((d.CompanyName + d.ProductVersion + d.FileVersion).isEmpty());
  }
}

namespace {

// Writes 400 mutants and reads each one: every fourth is cut at a random length, the rest get 1 to
// 8 random bytes, placed within the first 128 bytes on odd n and anywhere on even n. The fixed
// seed gives the same mutants on every run.
void mutarELer(const QByteArray& original) {
  ASSERT_GT(original.size(), 64);
  QTemporaryDir pasta;
  const QString copia = pasta.filePath("ZenfaPDF.dll");
  std::mt19937 aleatorio(20261213u);
  std::uniform_int_distribution<int> byte(0, 255), quantos(1, 8);
  // Most of the header and section table lie in the first and last bytes.
  std::uniform_int_distribution<qsizetype> perto(0, 127), qualquer(0, original.size() - 1);
  int lidas = 0, recusadas = 0;
  for (int n = 0; n < 400; ++n) {
    QByteArray mutante = original;
    if (n % 4 == 0) {
      mutante.truncate(qualquer(aleatorio));
    } else {
      for (int k = quantos(aleatorio); k > 0; --k) {
        const qsizetype i = n % 2 ? perto(aleatorio) : qualquer(aleatorio);
        mutante[i] = char(byte(aleatorio));
      }
    }
    QFile arquivo(copia);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write(mutante);
    arquivo.close();
    DadosArquivos d;
    d.definirCaminho(copia);
    (d.Available ? lidas : recusadas)++;
    if (!d.Available) EXPECT_TRUE(d.ProductVersion.isEmpty()) << n;
  }
  // Both kinds occur: the mutants reach the section table and the section itself.
  EXPECT_GT(lidas, 0);
  EXPECT_GT(recusadas, 0);
}

}  // namespace

// Damaged and truncated copies of the component never crash the reader (run under the
// sanitizers too); one whose record cannot be found has no version.
TEST(DadosArquivos, CopiasDanificadasNaoDerrubam) {
  // Both the built component and a synthetic image go through the same mutations.
  for (const QByteArray& original :
       {conteudo(VAVAD_COMPONENTE_DE_TESTE), arquivoPe(recursoDeVersao("Vavad", "11.1.1.0"))})
    mutarELer(original);
}
