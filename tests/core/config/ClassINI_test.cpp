/*
 * Tests ClassINI against files in the platform's ini folder. The path is worked out again on each
 * call, line breaks are stripped on writing, string reads are cut to the buffer size, and numeric
 * reads parse, fall back to the default, or throw Falha numbers. perfil::lerValor reads the file
 * separately to check what was written.
 */
#include "core/config/ClassINI.h"

#include "core/platform/Falha.h"
#include "core/platform/PerfilPrivado.h"
#include "tests/support/PlataformaRoteirizada.h"

#include <QDir>
#include <QFile>

#include <cstdint>

namespace {

// The number of the failure the action throws; 0 when it throws none.
template <typename Acao>
long falhaDe(Acao&& acao) {
  // Only Falha is caught; any other exception passes through and fails the test.
  try {
    acao();
  } catch (const Falha& falha) {
    return falha.numero();
  }
  return 0;
}

class ClassIniTeste : public TesteComPlataforma {
 protected:
  void escrever(const QByteArray& bytes) {
    QFile saida(ini());
    ASSERT_TRUE(saida.open(QIODevice::WriteOnly));
    ASSERT_EQ(saida.write(bytes), bytes.size());
  }

  QString ini() const { return plataforma_->pastaIni() + "Zenfa.ini"; }

  ClassINI classe;
};

TEST_F(ClassIniTeste, CaminhoSegueAPastaIniDeCadaChamada) {
  EXPECT_EQ(classe.GetIniFileName("Zenfa.ini"), plataforma_->pastaIni() + "Zenfa.ini");

  const QString antiga = plataforma_->pastaIni();
  ASSERT_TRUE(QDir().mkpath(caminho("outra/ini")));
  // Changing the root moves pastaIni, and the next call follows it; the old folder never gets the
  // file.
  plataforma_->raiz = caminho("outra");
  EXPECT_EQ(classe.GetIniFileName("Zenfa.ini"), plataforma_->pastaIni() + "Zenfa.ini");
  // The test expects a nonzero return on a successful write.
  EXPECT_NE(classe.WriteString("Operação", "Usuario", "7", "Zenfa.ini"), 0);
  EXPECT_EQ(perfil::lerValor("Operação", "Usuario", plataforma_->pastaIni() + "Zenfa.ini"), "7");
  EXPECT_FALSE(QFile::exists(antiga + "Zenfa.ini"));
}

TEST_F(ClassIniTeste, GravarTiraAsQuebrasDeLinha) {
  const struct {
    const char* valor;
    const char* gravado;
  } casos[] = {
      {"a\r\nb", "ab"},
      {"a\rb", "ab"},
      {"a\nb", "ab"},
      {"a\n\rb", "ab"},
      {"\r\n\r\n", ""},
      {"linha 1\r\nlinha 2\r\n", "linha 1linha 2"},
      {"sem quebra", "sem quebra"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.valor);
    EXPECT_NE(classe.WriteString("Geral", "Texto", caso.valor, "Zenfa.ini"), 0);
    EXPECT_EQ(perfil::lerValor("Geral", "Texto", ini()), caso.gravado);
  }
}

TEST_F(ClassIniTeste, GetStringCabeNoBuffer) {
  escrever("[Geral]\nNome=abcdef\n");
  const struct {
    const char* chave;
    const char* padrao;
    int tamanho;
    const char* esperado;
  } casos[] = {
      {"Nome", "", 255, "abcdef"},        {"Nome", "", 7, "abcdef"},    {"Nome", "", 4, "abc"},
      {"Falta", "padrão", 255, "padrão"}, {"Falta", "padrão", 3, "pa"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(testing::Message() << caso.chave << " " << caso.tamanho);
    EXPECT_EQ(classe.GetString("Geral", caso.chave, caso.padrao, caso.tamanho, "Zenfa.ini"),
              caso.esperado);
  }
}

TEST_F(ClassIniTeste, GetIntELong) {
  escrever(
      "[Operação]\n"
      "Usuario=0000000012\n"
      "Vazio=\n"
      "Negativo=-5\n"
      "Espacos=\" 77 \"\n"
      "Longo=123456\n"
      "Letras=abc\n"
      "Grande=99999999999\n");
  const struct {
    const char* chave;
    int tamanho;
    std::int32_t esperado;
    long falha;
  } casos[] = {
      {"Usuario", 11, 12, 0}, {"Falta", 11, -1, 0}, {"Vazio", 11, -1, 0},  {"Negativo", 11, -5, 0},
      {"Espacos", 11, 77, 0}, {"Longo", 4, 123, 0}, {"Letras", 11, 0, 13}, {"Grande", 20, 0, 6},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.chave);
    std::int32_t lido = 0;
    EXPECT_EQ(falhaDe([&] {
                lido = classe.GetLong("Operação", caso.chave, -1, caso.tamanho, "Zenfa.ini");
              }),
              caso.falha);
    // lido stays 0 when the call throws, because the assignment never happens.
    EXPECT_EQ(lido, caso.esperado);
  }

  EXPECT_EQ(classe.GetInt("Operação", "Usuario", 3, "Zenfa.ini"), 12);
  EXPECT_EQ(classe.GetInt("Operação", "Negativo", 3, "Zenfa.ini"), -5);
  EXPECT_EQ(classe.GetInt("Operação", "Falta", 3, "Zenfa.ini"), 3);
  EXPECT_EQ(classe.GetInt("Operação", "Vazio", 3, "Zenfa.ini"), 3);
  // GetInt returns 0 for letters where GetLong throws 13.
  EXPECT_EQ(classe.GetInt("Operação", "Letras", 3, "Zenfa.ini"), 0);
  // GetInt reads the full 123456 and throws 6.
  EXPECT_EQ(falhaDe([&] { classe.GetInt("Operação", "Longo", 3, "Zenfa.ini"); }), 6);
}

}  // namespace
