#include "core/platform/PerfilPrivado.h"
#include "tests/support/PlataformaRoteirizada.h"

#include <QFile>

#include <random>

using namespace perfil;

// INI files put together at random from the pieces that make them and the ones that break
// them (brackets without end, keys without "=", invalid UTF-8, Windows-1252, huge lines, NUL):
// reading never fails and never gives a line break; a write either reads back as written,
// leaving every other key as it read before, or is refused and leaves the file as it was.
namespace {

// clang-format off
// Names read and written; some are read as something else when they start a line.
const char* const Nomes[] = {
    "Geral", "geral", " Loja ", "Chave", "CHAVE", "", "Ação", "[x]", "[y", ";nota", "a=b", "x]",
};
// The names every check reads back, section by key.
const char* const Sondas[] = {"Geral", "Loja", "Chave", "", "Ação", "[y"};
const char* const Valores[] = {
    "1", "valor", "a=b", "[x]", ";c", "ação", "€ 5,00", "→", "x y", "0x10", "-7",
};
// Bytes that break a line's meaning or its encoding.
const char* const Estragos[] = {
    "[", "]", "=", ";", " ", "\t", "\r", "\"", "'", "\xEF\xBB\xBF", "\xC3\xA7", "\xE7", "\x80",
    "\xC3", "\xED\xA0\x80", "\xFF\xFE",
};
const char* const FinsDeLinha[] = {"\n", "\r\n", "\n", "\r\n", "\r", "\n\n"};
// clang-format on

template <typename T, size_t N>
const T& umDe(const T (&lista)[N], std::mt19937& aleatorio) {
  return lista[std::uniform_int_distribution<size_t>(0, N - 1)(aleatorio)];
}

// Lines of every kind, each damaged now and then, with mixed line ends.
QByteArray arquivoAleatorio(std::mt19937& aleatorio) {
  std::uniform_int_distribution<int> quantas(0, 12), tipo(0, 15), byte(0, 255), moeda(0, 3);
  QByteArray b;
  for (int n = quantas(aleatorio); n > 0; --n) {
    QByteArray linha;
    switch (tipo(aleatorio)) {
      case 0:
      case 1: linha = "[" + QByteArray(umDe(Nomes, aleatorio)) + "]"; break;
      case 2: linha = "[" + QByteArray(umDe(Nomes, aleatorio)); break;  // a section without end
      case 3: linha = umDe(Nomes, aleatorio); break;                    // a key without "="
      case 4: linha = ";" + QByteArray(umDe(Nomes, aleatorio)) + "=1"; break;
      case 5:
        linha = QByteArray(byte(aleatorio) * 40, 'x') + "=" + QByteArray(byte(aleatorio) * 40, 'y');
        break;
      default:
        linha = QByteArray(umDe(Nomes, aleatorio)) + " = " + QByteArray(umDe(Valores, aleatorio));
    }
    if (moeda(aleatorio) == 0)
      linha.insert(std::uniform_int_distribution<qsizetype>(0, linha.size())(aleatorio),
                   moeda(aleatorio) ? QByteArray(umDe(Estragos, aleatorio))
                                    : QByteArray(1, char(byte(aleatorio))));
    b += linha + umDe(FinsDeLinha, aleatorio);
  }
  if (moeda(aleatorio) == 0) b.chop(1);
  return b;
}

}  // namespace

class FuzzPerfilPrivado : public TesteComPlataforma {
 protected:
  void escrever(const QByteArray& bytes) {
    QFile saida(ini);
    ASSERT_TRUE(saida.open(QIODevice::WriteOnly));
    ASSERT_EQ(saida.write(bytes), bytes.size());
  }
  QByteArray conteudo() const {
    QFile entrada(ini);
    return entrada.open(QIODevice::ReadOnly) ? entrada.readAll() : QByteArray();
  }
  // What every pair of names reads, in a fixed order.
  QList<std::optional<QString>> leituras() const {
    QList<std::optional<QString>> lidas;
    for (const char* secao : Sondas)
      for (const char* chave : Sondas) lidas.append(lerValor(secao, chave, ini));
    return lidas;
  }
  static unsigned semente() {
    // VAVAD_FUZZ_SEMENTE gives other inputs for a longer run by hand (under a sanitizer).
    return qEnvironmentVariableIsSet("VAVAD_FUZZ_SEMENTE")
               ? qEnvironmentVariableIntValue("VAVAD_FUZZ_SEMENTE")
               : 20260317u;
  }

  const QString ini = caminho("Aleatorio.ini");
};

TEST_F(FuzzPerfilPrivado, ArquivosAleatoriosLidosSemQuebrarNemPassarDaLinha) {
  std::mt19937 aleatorio(semente());
  int achadas = 0;
  for (int caso = 0; caso < 150; ++caso) {
    escrever(arquivoAleatorio(aleatorio));
    SCOPED_TRACE(testing::Message()
                 << "caso " << caso << ": " << conteudo().left(200).toHex().data());
    for (const char* secao : Sondas)
      for (const char* chave : Sondas) {
        const std::optional<QString> valor = lerValor(secao, chave, ini);
        if (!valor) {
          EXPECT_EQ(lerTexto(secao, chave, "padrão  ", 255, ini), "padrão");
          EXPECT_EQ(lerInteiro(secao, chave, 42, ini), 42);
          continue;
        }
        ++achadas;
        EXPECT_FALSE(valor->contains('\n'));
        EXPECT_EQ(lerTexto(secao, chave, "padrão", 4, ini), valor->left(3));
        lerInteiro(secao, chave, 42, ini);  // any number: the sanitizers watch the arithmetic
      }
  }
  EXPECT_GT(achadas, 0) << "the pieces also make keys that are found";
}

TEST_F(FuzzPerfilPrivado, GravarLeDeVoltaOuRecusaSemMexerNoResto) {
  std::mt19937 aleatorio(semente());
  int gravadas = 0, recusadas = 0;
  for (int caso = 0; caso < 120; ++caso) {
    escrever(arquivoAleatorio(aleatorio));
    const QByteArray antes = conteudo();
    const QList<std::optional<QString>> lidasAntes = leituras();
    const QString secao = umDe(Nomes, aleatorio), chave = umDe(Nomes, aleatorio),
                  valor = umDe(Valores, aleatorio);
    SCOPED_TRACE(testing::Message()
                 << "caso " << caso << ": [" << secao.toStdString() << "] " << chave.toStdString()
                 << "=" << valor.toStdString() << " in " << antes.left(200).toHex().data());
    if (!gravarTexto(secao, chave, valor, ini)) {
      ++recusadas;
      EXPECT_EQ(conteudo(), antes);
      continue;
    }
    ++gravadas;
    EXPECT_EQ(lerValor(secao, chave, ini), valor);
    const QList<std::optional<QString>> lidasDepois = leituras();
    qsizetype i = 0;
    for (const char* s : Sondas)
      for (const char* c : Sondas) {
        const bool mesmaChave =
            QString(s).trimmed().compare(secao.trimmed(), Qt::CaseInsensitive) == 0 &&
            QString(c).trimmed().compare(chave.trimmed(), Qt::CaseInsensitive) == 0;
        if (!mesmaChave) {
          EXPECT_EQ(lidasDepois[i], lidasAntes[i]) << "[" << s << "] " << c;
        }
        ++i;
      }
  }
  EXPECT_GT(gravadas, 0);
}

// Keys the generator found to read back as something else: each is refused, the file kept.
TEST_F(FuzzPerfilPrivado, ChaveQueSeLeriaComoOutraCoisaERecusada) {
  const QByteArray antes = "[Geral]\nA=1\n";
  const char* const chaves[] = {"[x]", "[y", " [z", ";nota", "  ;", "a=b", "=", "A="};
  for (const char* chave : chaves) {
    SCOPED_TRACE(chave);
    escrever(antes);
    EXPECT_FALSE(gravarTexto("Geral", chave, "valor", ini));
    EXPECT_EQ(conteudo(), antes);
  }
  // Brackets and semicolons further in are plain characters of a key.
  ASSERT_TRUE(gravarTexto("Geral", "x[1];y", "valor", ini));
  EXPECT_EQ(conteudo(), "[Geral]\nA=1\nx[1];y=valor\n");
  EXPECT_EQ(lerValor("geral", "X[1];Y", ini), "valor");
}
