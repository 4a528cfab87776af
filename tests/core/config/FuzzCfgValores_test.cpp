#include "core/config/configBASE.h"

#include <gtest/gtest.h>

#include <random>

// Tagged lists of cfgValores put together at random from whole entries, stray, nested and
// unclosed tags, closing tags before opening ones and huge values: a reading never takes in a
// tag of its own name, and a value written always reads back, changing only that value.
namespace {

// clang-format off
const char* const Nomes[] = {"ImpostoIRPJ", "X", "", "Markup Padrao", "ç"};
const char* const Valores[] = {"0,00", "60,00", "", " ", "1.234,5", "a<b", "x>", "</Y>", "\r\n"};
// clang-format on

template <typename T, size_t N>
const T& umDe(const T (&lista)[N], std::mt19937& aleatorio) {
  return lista[std::uniform_int_distribution<size_t>(0, N - 1)(aleatorio)];
}

QString valorAleatorio(std::mt19937& aleatorio) {
  if (std::uniform_int_distribution<int>(0, 15)(aleatorio) == 0)
    return QString(std::uniform_int_distribution<int>(1, 100000)(aleatorio), QChar('9'));
  return QString::fromUtf8(umDe(Valores, aleatorio));
}

QString listaAleatoria(std::mt19937& aleatorio) {
  std::uniform_int_distribution<int> quantas(0, 10), tipo(0, 6);
  QString lista;
  for (int n = quantas(aleatorio); n > 0; --n) {
    const QString nome = QString::fromUtf8(umDe(Nomes, aleatorio));
    switch (tipo(aleatorio)) {
      case 0: lista += "<" + nome + ">"; break;   // unclosed
      case 1: lista += "</" + nome + ">"; break;  // closing without opening
      case 2: lista += valorAleatorio(aleatorio); break;
      case 3:
        lista += "<" + nome + "><" + nome + ">" + valorAleatorio(aleatorio) + "</" + nome + ">";
        break;
      case 4: lista += QString::fromUtf8(umDe(Valores, aleatorio)).left(1) + "<"; break;
      default:
        lista += "<" + nome + ">" + valorAleatorio(aleatorio) + "</" + nome + ">";
        if (tipo(aleatorio) != 0) lista += "\r\n";
    }
  }
  return lista;
}

bool temMarcaDe(const QString& texto, const QString& nome) {
  return texto.contains("<" + nome + ">") || texto.contains("</" + nome + ">");
}

}  // namespace

TEST(FuzzCfgValores, LeituraEEdicaoDeListasAleatorias) {
  // VAVAD_FUZZ_SEMENTE gives other inputs for a longer run by hand (under a sanitizer).
  std::mt19937 aleatorio(qEnvironmentVariableIsSet("VAVAD_FUZZ_SEMENTE")
                             ? qEnvironmentVariableIntValue("VAVAD_FUZZ_SEMENTE")
                             : 20260320u);
  int achados = 0;
  for (int caso = 0; caso < 3000; ++caso) {
    const QString lista = listaAleatoria(aleatorio);
    const QString nome = QString::fromUtf8(umDe(Nomes, aleatorio));
    const QString novo = valorAleatorio(aleatorio);
    SCOPED_TRACE(testing::Message() << "caso " << caso << ": <" << nome.toStdString() << "> "
                                    << lista.left(300).toStdString());
    const std::optional<QString> antes = configBASE::valorCfg(lista, nome);
    if (antes) {
      ++achados;
      EXPECT_FALSE(temMarcaDe(*antes, nome)) << antes->left(300).toStdString();
    }
    const QString editada = configBASE::comValorCfg(lista, nome, novo);
    EXPECT_EQ(configBASE::valorCfg(editada, nome), novo);
    if (antes)
      EXPECT_EQ(editada.size(), lista.size() - antes->size() + novo.size());
    else
      EXPECT_EQ(editada, lista + "<" + nome + ">" + novo + "</" + nome + ">\r\n");
  }
  EXPECT_GT(achados, 0);
}

// Lists the generator found read or edited wrongly, kept so they stay right.
TEST(FuzzCfgValores, ListasQueJaQuebraram) {
  struct Caso {
    const char* lista;
    std::optional<QString> valor;  // of X
    const char* comNovo;           // the list after X is set to "7"
  } casos[] = {
      // An entry without CR LF after it was left as it was by the edit.
      {"<X>5</X><Y>1</Y>\r\n", "5", "<X>7</X><Y>1</Y>\r\n"},
      {"<X>5</X>", "5", "<X>7</X>"},
      // An opening tag left unclosed took the next entry into the value.
      {"<X>5\r\n<X>0</X>\r\n", "0", "<X>5\r\n<X>7</X>\r\n"},
      {"</X><X>5\r\n<X>0</X>\r\n", "0", "</X><X>5\r\n<X>7</X>\r\n"},
      {"<X><X>1</X></X>", "1", "<X><X>7</X></X>"},
      {"</X><X>5\r\n", std::nullopt, "</X><X>5\r\n<X>7</X>\r\n"},
      {"<X>1</X>\r\n<X>1</X>\r\n", "1", "<X>7</X>\r\n<X>1</X>\r\n"},
      {"<XY>2</XY><X>3</X>", "3", "<XY>2</XY><X>7</X>"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lista);
    EXPECT_EQ(configBASE::valorCfg(c.lista, "X"), c.valor);
    EXPECT_EQ(configBASE::comValorCfg(c.lista, "X", "7"), c.comNovo);
  }
}
