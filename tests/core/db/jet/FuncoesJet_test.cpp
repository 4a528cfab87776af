/*
 * Registers the collation and the Jet and VBA functions on an in-memory SQLite connection, then
 * runs each case as "SELECT <expression>". The first column of the first row is compared with an
 * expected null, number, text or error. Functions are called by quoted names, and the results
 * follow Brazilian conventions: comma decimals, dot thousands, day-first dates, Portuguese names
 * and R$. Truth values are -1 and 0, and dates are serial days counted from 30/12/1899. Beyond
 * scalar functions, the tests cover LIKE over table rows, FIRST, LAST and the variance aggregates,
 * the clock functions, and which functions SQLite accepts in an index.
 */
#include "core/db/jet/FuncoesJet.h"
#include "core/db/jet/ColacaoJet.h"
#include "core/vb/DatasJet.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>

#include <cmath>
#include <span>
#include <string>

#include <gtest/gtest.h>

namespace {

// A tag type so a case can expect SQL NULL, kept apart from 0 and the empty text.
struct Nulo {};
inline constexpr Nulo NULO;

// Matched as a prefix of sqlite3_errmsg, so only the start of the message is fixed.
struct Erro {
  const char* inicio;  // the message starts with it
};

// The implicit constructors let a case table write 3, 2.5, "text", NULO or an Erro directly; int
// and double both mean a number, checked the same way whichever SQLite numeric type carries it.
struct Esperado {
  enum class Tipo { Nulo, Numero, Texto, Erro } tipo;
  double numero = 0;
  // Holds the expected text or, for Tipo::Erro, the message prefix.
  const char* texto = nullptr;

  Esperado(Nulo) : tipo(Tipo::Nulo) {}
  Esperado(int n) : tipo(Tipo::Numero), numero(n) {}
  Esperado(double n) : tipo(Tipo::Numero), numero(n) {}
  Esperado(const char* t) : tipo(Tipo::Texto), texto(t) {}
  Esperado(Erro e) : tipo(Tipo::Erro), texto(e.inicio) {}
};

struct Caso {
  const char* expressao;
  Esperado esperado;
};

// Prefixes of the messages the functions raise, in Portuguese as sqlite3_errmsg returns them.
const Erro TipoIncompativel{"Tipo de dados incompatível"};
const Erro UsoDeNulo{"Uso inválido de Nulo"};
const Erro ArgumentoInvalido{"Chamada de procedimento ou argumento inválido"};
const Erro Estouro{"Estouro"};
const Erro PadraoInvalido{"Cadeia de padrão inválida"};

class FuncoesJetTeste : public ::testing::Test {
 protected:
  // A new in-memory database for each test; ASSERT stops the test if either registration does not
  // return SQLITE_OK.
  void SetUp() override {
    ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
    ASSERT_EQ(jet::registrarColacao(db_), SQLITE_OK);
    ASSERT_EQ(jet::registrarFuncoesJet(db_), SQLITE_OK);
  }
  void TearDown() override { sqlite3_close(db_); }

  // Each expression through `SELECT <expressão>` on the connection.
  void verificar(std::span<const Caso> casos) {
    for (const Caso& caso : casos) {
      SCOPED_TRACE(caso.expressao);
      const std::string sql = std::string("SELECT ") + caso.expressao;
      sqlite3_stmt* comando = nullptr;
      // A case that does not compile ends verificar there, so the later cases of the same table do
      // not run.
      ASSERT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &comando, nullptr), SQLITE_OK)
          << sqlite3_errmsg(db_);
      const int passo = sqlite3_step(comando);
      const Esperado& e = caso.esperado;
      if (e.tipo == Esperado::Tipo::Erro) {
        // SQLITE_TOOBIG is accepted beside SQLITE_ERROR because SPACE with a huge count fails
        // through SQLite's own size limit.
        EXPECT_TRUE(passo == SQLITE_ERROR || passo == SQLITE_TOOBIG) << passo;
        EXPECT_TRUE(QByteArray(sqlite3_errmsg(db_)).startsWith(e.texto)) << sqlite3_errmsg(db_);
      } else if (passo != SQLITE_ROW) {
        ADD_FAILURE() << "falhou: " << sqlite3_errmsg(db_);
      } else {
        const int tipo = sqlite3_column_type(comando, 0);
        switch (e.tipo) {
          case Esperado::Tipo::Nulo: EXPECT_EQ(tipo, SQLITE_NULL); break;
          case Esperado::Tipo::Numero: {
            EXPECT_TRUE(tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT) << "tipo " << tipo;
            const double obtido = sqlite3_column_double(comando, 0);
            // The allowance is relative above 1: an expected 45291 accepts a difference up to
            // about 0.000045, an expected 0.5 one of 1e-9.
            EXPECT_NEAR(obtido, e.numero, 1e-9 * std::max(1.0, std::fabs(e.numero)));
            break;
          }
          case Esperado::Tipo::Texto:
            EXPECT_EQ(tipo, SQLITE_TEXT);
            EXPECT_EQ(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(comando, 0))),
                QString::fromUtf8(e.texto));
            break;
          case Esperado::Tipo::Erro: break;
        }
      }
      sqlite3_finalize(comando);
    }
  }

  // Returns one expression's value as a double, for the clock test, where every answer is a
  // number.
  double numero(const char* expressao) {
    const std::string sql = std::string("SELECT ") + expressao;
    sqlite3_stmt* comando = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &comando, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_step(comando), SQLITE_ROW);
    const double valor = sqlite3_column_double(comando, 0);
    sqlite3_finalize(comando);
    return valor;
  }

  // Returns the sqlite3_exec result code, so callers can expect SQLITE_OK or SQLITE_ERROR.
  int executar(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

  sqlite3* db_ = nullptr;
};

// Serials used below: 44927 = 01/01/2023 (Sunday), 44933 = 07/01/2023 (Saturday),
// 44957 = 31/01/2023, 44985 = 28/02/2023, 45291 = 31/12/2023 (Sunday), 45292 = 01/01/2024,
// 45322 = 31/01/2024, 45351 = 29/02/2024, 45382 = 31/03/2024.

TEST_F(FuncoesJetTeste, OperadoresDeTextoESoma) {
  // JET_CONCAT treats a null side as empty, gives null only when both sides are null, and writes
  // numbers with a comma decimal. Fifteen digits stay plain, while 1e15 becomes 1E+15; 0.0001
  // stays plain, while 0.00001 becomes 1E-05. JET_MAIS joins two texts but adds when either side
  // is a number, reading text such as ' 1.234,5 ' with dot thousands and a comma decimal. Any null
  // gives null, a date text is no number here, and a sum past the 64-bit maximum comes out as a
  // double.
  const Caso casos[] = {
      {"\"JET_CONCAT\"('A', 1)", "A1"},
      {"\"JET_CONCAT\"(NULL, 'x')", "x"},
      {"\"JET_CONCAT\"('x', NULL)", "x"},
      {"\"JET_CONCAT\"(NULL, NULL)", NULO},
      {"\"JET_CONCAT\"('Preço: ', 1.5)", "Preço: 1,5"},
      {"\"JET_CONCAT\"(3.0, '')", "3"},
      {"\"JET_CONCAT\"(-0.25, '')", "-0,25"},
      {"\"JET_CONCAT\"(1234567.125, '')", "1234567,125"},
      {"\"JET_CONCAT\"(0.1 + 0.2, '')", "0,3"},
      {"\"JET_CONCAT\"(123456789012345, '')", "123456789012345"},
      {"\"JET_CONCAT\"(1e15, '')", "1E+15"},
      {"\"JET_CONCAT\"(-1.5e20, '')", "-1,5E+20"},
      {"\"JET_CONCAT\"(0.0001, '')", "0,0001"},
      {"\"JET_CONCAT\"(0.00001, '')", "1E-05"},
      {"\"JET_CONCAT\"('A', \"JET_MAIS\"(1, 2))", "A3"},
      {"\"JET_MAIS\"('AB', 'CD')", "ABCD"},
      {"\"JET_MAIS\"('A', NULL)", NULO},
      {"\"JET_MAIS\"(NULL, 1)", NULO},
      {"\"JET_MAIS\"(1, '2')", 3},
      {"\"JET_MAIS\"('1,5', 1)", 2.5},
      {"\"JET_MAIS\"(' 1.234,5 ', 0)", 1234.5},
      {"\"JET_MAIS\"(1, 2)", 3},
      {"\"JET_MAIS\"(1.5, 2)", 3.5},
      {"\"JET_MAIS\"(45291, 1)", 45292},
      {"\"JET_MAIS\"(9223372036854775807, 1)", 9223372036854775808.0},
      {"\"JET_MAIS\"('abc', 1)", TipoIncompativel},
      {"\"JET_MAIS\"(1, '31/12/2023')", TipoIncompativel},
  };
  verificar(casos);
}

TEST_F(FuncoesJetTeste, LikeComCuringasDoJet) {
  // Results are -1 and 0. '*' matches any run, '?' one character, '#' one digit, and brackets a
  // set or a range, or with '!' its complement, while '%' and '_' are plain characters. Case is
  // ignored, Ã against ã included, but accents are not, so 'Joao' misses 'joão'. 'é' falls in
  // [a-z], [] matches no character, and a number is matched as its comma text. An unclosed bracket
  // or a backward range fails as an invalid pattern.
  const Caso casos[] = {
      {"\"JET_LIKE\"('Caneta', 'can*')", -1},
      {"\"JET_LIKE\"('Caneta', '*ETA')", -1},
      {"\"JET_LIKE\"('Caneta', 'C?neta')", -1},
      {"\"JET_LIKE\"('Caneta', 'Can')", 0},
      {"\"JET_LIKE\"('100%', '100%')", -1},
      {"\"JET_LIKE\"('1000', '100%')", 0},
      {"\"JET_LIKE\"('a_b', 'a_b')", -1},
      {"\"JET_LIKE\"('axb', 'a_b')", 0},
      {"\"JET_LIKE\"('a1', 'a#')", -1},
      {"\"JET_LIKE\"('ab', 'a#')", 0},
      {"\"JET_LIKE\"('b', '[abc]')", -1},
      {"\"JET_LIKE\"('d', '[abc]')", 0},
      {"\"JET_LIKE\"('D', '[a-f]')", -1},
      {"\"JET_LIKE\"('g', '[a-f]')", 0},
      {"\"JET_LIKE\"('é', '[a-z]')", -1},
      {"\"JET_LIKE\"('d', '[!abc]')", -1},
      {"\"JET_LIKE\"('A', '[!abc]')", 0},
      {"\"JET_LIKE\"('a*b', 'a[*]b')", -1},
      {"\"JET_LIKE\"('aXb', 'a[*]b')", 0},
      {"\"JET_LIKE\"('a[b', 'a[[]b')", -1},
      {"\"JET_LIKE\"('a-', 'a[-]')", -1},
      {"\"JET_LIKE\"('ab', 'a[]b')", -1},
      {"\"JET_LIKE\"('JOÃO', 'joão')", -1},
      {"\"JET_LIKE\"('Joao', 'joão')", 0},
      {"\"JET_LIKE\"('', '*')", -1},
      {"\"JET_LIKE\"('', '')", -1},
      {"\"JET_LIKE\"('a', '')", 0},
      {"\"JET_LIKE\"('abcbc', 'a*c')", -1},
      {"\"JET_LIKE\"('aXbXc', '*b*c')", -1},
      {"\"JET_LIKE\"('abd', '*b*c')", 0},
      {"\"JET_LIKE\"('ab', 'a**b')", -1},
      {"\"JET_LIKE\"(123, '1*')", -1},
      {"\"JET_LIKE\"(1.5, '1,5')", -1},
      {"\"JET_LIKE\"(NULL, 'a')", NULO},
      {"\"JET_LIKE\"('a', NULL)", NULO},
      {"\"JET_LIKE\"('x', '[a')", PadraoInvalido},
      {"\"JET_LIKE\"('x', '[z-a]')", PadraoInvalido},
  };
  verificar(casos);
}

TEST_F(FuncoesJetTeste, LikeSobreLinhasComPadraoFixoOuVariavel) {
  ASSERT_EQ(executar("CREATE TABLE p (nome TEXT, padrao TEXT);"
                     "INSERT INTO p VALUES ('Caneta', 'c*'), ('Lápis', 'L?pis'), "
                     "('Caderno', '*[!o]'), ('Cola', NULL), ('cálice', 'C*')"),
            SQLITE_OK);
  // The fixed 'C*' matches Caneta, Caderno, Cola and cálice, case ignored, but not Lápis: 4. Among
  // the per-row patterns, Caneta with 'c*', Lápis with 'L?pis' and cálice with 'C*' match. Caderno
  // ends in 'o', so '*[!o]' fails, and Cola's null pattern gives null, which WHERE drops: 3. The
  // names ending in a vowel are expected in insertion order.
  const Caso casos[] = {
      {"count(*) FROM p WHERE \"JET_LIKE\"(nome, 'C*')", 4},
      {"count(*) FROM p WHERE \"JET_LIKE\"(nome, padrao)", 3},
      {"group_concat(nome, '|') FROM p WHERE \"JET_LIKE\"(nome, '*[aeiou]')",
       "Caneta|Caderno|Cola|cálice"},
  };
  verificar(casos);
}

// IIF takes any nonzero number, or numeric text, as true and null as false; other text fails.
// ISDATE accepts day-first dates with two- or four-digit years, times with or without AM/PM, ISO
// dates, dots and a time alone. It accepts '12/31/2023', whose 31 cannot be a month. Impossible
// days or hours, a day and month without a year, and values that are not text give 0.
TEST_F(FuncoesJetTeste, TestesDeValor) {
  // ISNUMERIC also takes currency, parentheses, a trailing sign, exponents and &H, but not '1,2,3'
  // or '1e'. CHOOSE rounds its index half to even, so 1.5 and 2.5 both pick 'b' and 3.4 picks 'c'.
  // It reads numeric text, and a null index or one outside 1 to the count gives null. SWITCH
  // returns the value of the first true condition, null counting as false, even when that value is
  // null. When nothing holds it gives null, and a condition left without a value fails as an
  // invalid argument.
  const Caso casos[] = {
      {"\"IIF\"(1, 'a', 'b')", "a"},
      {"\"IIF\"(0, 'a', 'b')", "b"},
      {"\"IIF\"(NULL, 'a', 'b')", "b"},
      {"\"IIF\"(-1, 10, 20)", 10},
      {"\"IIF\"(0.0001, 10, NULL)", 10},
      {"\"IIF\"(0, 10, NULL)", NULO},
      {"\"IIF\"('1,5', 'a', 'b')", "a"},
      {"\"IIF\"('x', 'a', 'b')", TipoIncompativel},
      {"\"ISNULL\"(NULL)", -1},
      {"\"ISNULL\"('')", 0},
      {"\"ISNULL\"(0)", 0},
      {"\"ISDATE\"('31/12/2023')", -1},
      {"\"ISDATE\"('1/2/23')", -1},
      {"\"ISDATE\"('31/12/2023 10:00:00')", -1},
      {"\"ISDATE\"('31/12/2023 10:00 PM')", -1},
      {"\"ISDATE\"('2023-12-31')", -1},
      {"\"ISDATE\"('2023-12-31T10:00:00')", -1},
      {"\"ISDATE\"('31.12.2023')", -1},
      {"\"ISDATE\"('10:30')", -1},
      {"\"ISDATE\"('29/02/2024')", -1},
      {"\"ISDATE\"('12/31/2023')", -1},
      {"\"ISDATE\"('31/02/2023')", 0},
      {"\"ISDATE\"('29/02/2023')", 0},
      {"\"ISDATE\"('31/12/2023 25:00')", 0},
      {"\"ISDATE\"('31/12')", 0},
      {"\"ISDATE\"('abc')", 0},
      {"\"ISDATE\"('')", 0},
      {"\"ISDATE\"(45291)", 0},
      {"\"ISDATE\"(NULL)", 0},
      {"\"ISNUMERIC\"(12)", -1},
      {"\"ISNUMERIC\"(1.5)", -1},
      {"\"ISNUMERIC\"('1,5')", -1},
      {"\"ISNUMERIC\"('1.234,56')", -1},
      {"\"ISNUMERIC\"(' 12 ')", -1},
      {"\"ISNUMERIC\"('-3')", -1},
      {"\"ISNUMERIC\"('5-')", -1},
      {"\"ISNUMERIC\"('(5)')", -1},
      {"\"ISNUMERIC\"('R$ 2,00')", -1},
      {"\"ISNUMERIC\"('-R$ 2,00')", -1},
      {"\"ISNUMERIC\"('1e3')", -1},
      {"\"ISNUMERIC\"('&HFF')", -1},
      {"\"ISNUMERIC\"('')", 0},
      {"\"ISNUMERIC\"(' ')", 0},
      {"\"ISNUMERIC\"('abc')", 0},
      {"\"ISNUMERIC\"('12abc')", 0},
      {"\"ISNUMERIC\"('1,2,3')", 0},
      {"\"ISNUMERIC\"('1e')", 0},
      {"\"ISNUMERIC\"('31/12/2023')", 0},
      {"\"ISNUMERIC\"(NULL)", 0},
      {"\"CHOOSE\"(2, 'a', 'b', 'c')", "b"},
      {"\"CHOOSE\"(4, 'a', 'b', 'c')", NULO},
      {"\"CHOOSE\"(0, 'a')", NULO},
      {"\"CHOOSE\"(1.5, 'a', 'b', 'c')", "b"},
      {"\"CHOOSE\"(2.5, 'a', 'b', 'c')", "b"},
      {"\"CHOOSE\"(3.4, 'a', 'b', 'c')", "c"},
      {"\"CHOOSE\"('2', 'a', 'b')", "b"},
      {"\"CHOOSE\"(NULL, 'a')", NULO},
      {"\"SWITCH\"(0, 'a', -1, 'b', -1, 'c')", "b"},
      {"\"SWITCH\"(NULL, 'a', 0.5, 'b')", "b"},
      {"\"SWITCH\"('1,5', 'a')", "a"},
      {"\"SWITCH\"(0, 'a', 0, 'b')", NULO},
      {"\"SWITCH\"(-1, NULL, -1, 'b')", NULO},
      {"\"SWITCH\"(0, 'a', -1)", ArgumentoInvalido},
      {"\"SWITCH\"('x', 'a')", TipoIncompativel},
      {"\"ISEMPTY\"(NULL)", 0},
      {"\"ISEMPTY\"('')", 0},
      {"\"ISERROR\"(NULL)", 0},
      {"\"ISERROR\"('Erro')", 0},
      // The second argument is what the translator knows: 7 a date, 11 a yes/no.
      {"\"JET_VARTYPE\"(NULL, 7)", 1},
      {"\"JET_VARTYPE\"(45291.5, 7)", 7},
      {"\"JET_VARTYPE\"(-1, 11)", 11},
      {"\"JET_VARTYPE\"('31/12/2023', 0)", 8},
      {"\"JET_VARTYPE\"(x'00', 0)", 8209},
      {"\"JET_VARTYPE\"(2147483647, 0)", 3},
      {"\"JET_VARTYPE\"(2147483648, 0)", 5},
      {"\"JET_VARTYPE\"(1.5, 0)", 5},
  };
  // JET_VARTYPE's second argument is the translator's hint, and 7 or 11 is returned as given. A
  // null gives 1 whatever the hint; otherwise the value decides: text 8, a blob 8209, and an
  // integer switches from 3 to 5 between 2147483647 and 2147483648, matching a fraction.
  verificar(casos);
}

// INT floors and FIX truncates toward zero. VAL reads only a leading number, skipping spaces, with
// a dot as decimal, so '1,5' stops at the comma. A number is written as text first, so 5.5 becomes
// "5,5" and gives 5. &H is read as a 16-bit signed value, making &HFFFF -1. The C conversions
// follow the locale instead: '1.5' is fifteen, the dot grouping thousands, and currency,
// parentheses and dates are understood, a date becoming its serial.
TEST_F(FuncoesJetTeste, NumerosEConversoes) {
  // CLNG, CINT and CBYTE round halves to even: CLNG(2.5) is 2 and 3.5 is 4, and CBYTE(253.5) and
  // 254.5 are both 254. CBYTE(-0.5) becomes 0, which fits, while -0.6 becomes -1 and 255.5 becomes
  // 256, and both overflow. CSNG must give the seven-digit 1.234568 within the tolerance, not the
  // raw single value. CCUR keeps four decimals: 1.23455 gives 1.2346 and 1.23445 gives 1.2344.
  // CSTR writes a comma and fails on null; STR writes a dot, a leading space for non-negatives,
  // and passes null through.
  const Caso casos[] = {
      {"\"INT\"(2.7)", 2},
      {"\"INT\"(-2.7)", -3},
      {"\"INT\"(-2)", -2},
      {"\"INT\"('2,7')", 2},
      {"\"INT\"('-0,5')", -1},
      {"\"INT\"(NULL)", NULO},
      {"\"INT\"('x')", TipoIncompativel},
      {"\"FIX\"(-2.7)", -2},
      {"\"FIX\"(2.7)", 2},
      {"\"VAL\"('12abc')", 12},
      {"\"VAL\"(' 1 2 3')", 123},
      {"\"VAL\"('abc')", 0},
      {"\"VAL\"('')", 0},
      {"\"VAL\"('-1.5e2x')", -150},
      {"\"VAL\"('1e')", 1},
      {"\"VAL\"('.5')", 0.5},
      {"\"VAL\"('3.14.15')", 3.14},
      {"\"VAL\"(' -  7')", -7},
      {"\"VAL\"('1,5')", 1},
      {"\"VAL\"('&HFF')", 255},
      {"\"VAL\"('&HFFFF')", -1},
      {"\"VAL\"('&O17')", 15},
      {"\"VAL\"(5.5)", 5},
      {"\"VAL\"(NULL)", NULO},
      {"\"VAL\"('1e999')", Estouro},
      {"\"VAL\"('1e-999')", 0},
      {"\"CDBL\"('1,5')", 1.5},
      {"\"CDBL\"('1.234,56')", 1234.56},
      {"\"CDBL\"('1.5')", 15},
      {"\"CDBL\"(' 12 ')", 12},
      {"\"CDBL\"('R$ 2,00')", 2},
      {"\"CDBL\"('(2,5)')", -2.5},
      {"\"CDBL\"('31/12/2023')", 45291},
      {"\"CDBL\"('31/12/2023 12:00:00')", 45291.5},
      {"\"CDBL\"(7)", 7},
      {"\"CDBL\"('abc')", TipoIncompativel},
      {"\"CDBL\"(NULL)", UsoDeNulo},
      {"\"CLNG\"(2.5)", 2},
      {"\"CLNG\"(3.5)", 4},
      {"\"CLNG\"(-2.5)", -2},
      {"\"CLNG\"(2.6)", 3},
      {"\"CLNG\"('2,5')", 2},
      {"\"CLNG\"('31/12/2023 18:00')", 45292},
      {"\"CLNG\"(2147483647.4)", 2147483647},
      {"\"CLNG\"(2147483648)", Estouro},
      {"\"CLNG\"(NULL)", UsoDeNulo},
      {"\"CINT\"(0.5)", 0},
      {"\"CINT\"(1.5)", 2},
      {"\"CINT\"(-1.5)", -2},
      {"\"CINT\"(32767.4)", 32767},
      {"\"CINT\"(32768)", Estouro},
      {"\"CINT\"('x')", TipoIncompativel},
      {"\"CBYTE\"(254.5)", 254},
      {"\"CBYTE\"(253.5)", 254},
      {"\"CBYTE\"(-0.5)", 0},
      {"\"CBYTE\"('12,5')", 12},
      {"\"CBYTE\"(255.4)", 255},
      {"\"CBYTE\"(255.5)", Estouro},
      {"\"CBYTE\"(-0.6)", Estouro},
      {"\"CBYTE\"(NULL)", UsoDeNulo},
      {"\"CBYTE\"('x')", TipoIncompativel},
      {"\"CVAR\"('1,5')", "1,5"},
      {"\"CVAR\"(2.5)", 2.5},
      {"\"CVAR\"(NULL)", NULO},
      {"\"CSNG\"(1.23456789)", 1.234568},
      {"\"CCUR\"(1.23455)", 1.2346},
      {"\"CCUR\"(1.23445)", 1.2344},
      {"\"CBOOL\"(5)", -1},
      {"\"CBOOL\"(0)", 0},
      {"\"CBOOL\"('Verdadeiro')", -1},
      {"\"CBOOL\"('false')", 0},
      {"\"CBOOL\"('x')", TipoIncompativel},
      {"\"CSTR\"(1.5)", "1,5"},
      {"\"CSTR\"(3.0)", "3"},
      {"\"CSTR\"(-1234.5)", "-1234,5"},
      {"\"CSTR\"(42)", "42"},
      {"\"CSTR\"('x')", "x"},
      {"\"CSTR\"(NULL)", UsoDeNulo},
      {"\"STR\"(1.5)", " 1.5"},
      {"\"STR\"(-1.5)", "-1.5"},
      {"\"STR\"(12)", " 12"},
      {"\"STR\"(NULL)", NULO},
      {"\"ABS\"(-3)", 3},
      {"\"ABS\"('-1,5')", 1.5},
      {"\"ABS\"(NULL)", NULO},
      {"\"SGN\"(-2)", -1},
      {"\"SGN\"(0)", 0},
      {"\"SGN\"(0.1)", 1},
      {"\"SGN\"('-0,5')", -1},
      {"\"SGN\"(NULL)", NULO},
      {"\"SQR\"(16)", 4},
      {"\"SQR\"(-1)", ArgumentoInvalido},
      {"\"HEX\"(255)", "FF"},
      {"\"HEX\"(-1)", "FFFF"},
      {"\"HEX\"(-40000)", "FFFF63C0"},
      {"\"HEX\"(65536)", "10000"},
      {"\"HEX\"(NULL)", NULO},
  };
  // HEX writes a negative in 16 bits when it fits, -1 as FFFF, and in 32 bits otherwise, -40000 as
  // FFFF63C0.
  verificar(casos);
}

// The trigonometric functions take radians, and LOG is the natural logarithm, so LOG('10') is
// about 2.3026. LOG of zero or a negative is an invalid argument. EXP(710) is past the largest
// double and overflows. OCT rounds first, 7.5 to 8 giving "10", and writes negatives in 16 or 32
// bits as HEX does; 2147483648 does not fit 32 bits and overflows.
TEST_F(FuncoesJetTeste, MatematicaDoVba) {
  const Caso casos[] = {
      {"\"ATN\"(1)", 0.7853981633974483},
      {"\"ATN\"('-1')", -0.7853981633974483},
      {"\"COS\"(0)", 1},
      {"\"COS\"(1)", 0.5403023058681398},
      {"\"SIN\"(1)", 0.8414709848078965},
      {"\"TAN\"(1)", 1.5574077246549023},
      {"\"EXP\"(0)", 1},
      {"\"EXP\"(1)", 2.718281828459045},
      {"\"EXP\"(710)", Estouro},
      {"\"LOG\"(1)", 0},
      {"\"LOG\"('10')", 2.302585092994046},
      {"\"LOG\"(0)", ArgumentoInvalido},
      {"\"LOG\"(-1)", ArgumentoInvalido},
      {"\"SQR\"('2,25')", 1.5},
      {"\"SQR\"(NULL)", NULO},
      {"\"SIN\"(NULL)", NULO},
      {"\"EXP\"(NULL)", NULO},
      {"\"COS\"('x')", TipoIncompativel},
      {"\"OCT\"(8)", "10"},
      {"\"OCT\"(255)", "377"},
      {"\"OCT\"(7.5)", "10"},
      {"\"OCT\"(-1)", "177777"},
      {"\"OCT\"(-40000)", "37777661700"},
      {"\"OCT\"(NULL)", NULO},
      {"\"OCT\"(2147483648)", Estouro},
  };
  verificar(casos);
}

// MID counts characters from 1, not bytes, so 'Ação' from 2 for 2 is 'çã'. A start past the end
// gives empty text, and a start of 0 or a negative length is invalid. INSTR ignores case but not
// accents by default; its optional first argument is the start, and its fourth is 0 for binary or
// 1 for text comparison. An empty search finds the start position. STRCOMP compares as text by
// default, so Ábaco sorts before Abelha and after Abaco, while binary comparison puts Ábaco after
// Abelha.
TEST_F(FuncoesJetTeste, FuncoesDeTexto) {
  // ASC and CHR use a single-byte code page where € is 128 and é 233. A character outside it gives
  // 63, and a number is read as its text, so 5 gives 53. CHR(65.5) rounds to 66, 'B'. The TRIM
  // functions remove spaces only, keeping a tab. STRCONV 3 capitalizes the first letter after a
  // space, tab or line break and lowers the rest. A no-break space, apostrophe, hyphen or digit
  // starts no new word. 64 or 128 alone changes nothing, 65 still upper-cases, and 0, 4, 16 and
  // 192 are invalid.
  const Caso casos[] = {
      {"\"MID\"('Caneta', 2, 3)", "ane"},
      {"\"MID\"('Caneta', 3)", "neta"},
      {"\"MID\"('Caneta', 6, 10)", "a"},
      {"\"MID\"('Caneta', 10)", ""},
      {"\"MID\"('Ação', 2, 2)", "çã"},
      {"\"MID\"(12345, 2, 2)", "23"},
      {"\"MID\"(NULL, 1)", NULO},
      {"\"MID\"('abc', 0)", ArgumentoInvalido},
      {"\"MID\"('abc', 1, -1)", ArgumentoInvalido},
      {"\"MID\"('abc', NULL)", UsoDeNulo},
      {"\"INSTR\"('Caneta', 'neta')", 3},
      {"\"INSTR\"('Caneta', 'NETA')", 3},
      {"\"INSTR\"('Caneta', 'x')", 0},
      {"\"INSTR\"('JOÃO', 'ão')", 3},
      {"\"INSTR\"('JOAO', 'ão')", 0},
      {"\"INSTR\"(2, 'banana', 'an')", 2},
      {"\"INSTR\"(3, 'banana', 'an')", 4},
      {"\"INSTR\"(10, 'abc', 'a')", 0},
      {"\"INSTR\"('abc', '')", 1},
      {"\"INSTR\"('', 'a')", 0},
      {"\"INSTR\"(NULL, 'a')", NULO},
      {"\"INSTR\"('a', NULL)", NULO},
      {"\"INSTR\"(0, 'abc', 'a')", ArgumentoInvalido},
      {"\"INSTR\"(NULL, 'abc', 'a')", UsoDeNulo},
      {"\"INSTR\"(1, 'Caneta', 'NETA', 0)", 0},
      {"\"INSTR\"(1, 'Caneta', 'neta', 0)", 3},
      {"\"INSTR\"(1, 'Caneta', 'NETA', 1)", 3},
      {"\"INSTR\"(3, 'bAnana', 'AN', 2)", 4},
      {"\"INSTR\"(1, 'JOAO', 'ão', 1)", 0},
      {"\"INSTR\"(1, NULL, 'a', 0)", NULO},
      {"\"INSTR\"(1, 'abc', 'b', 3)", ArgumentoInvalido},
      {"\"INSTR\"(1, 'abc', 'b', NULL)", UsoDeNulo},
      {"\"STRCOMP\"('a', 'b')", -1},
      {"\"STRCOMP\"('b', 'a')", 1},
      {"\"STRCOMP\"('JOÃO', 'joão')", 0},
      {"\"STRCOMP\"('Ábaco', 'Abelha')", -1},
      {"\"STRCOMP\"('Abaco', 'Ábaco', 1)", -1},
      {"\"STRCOMP\"('a', 'A', 2)", 0},
      {"\"STRCOMP\"('a', 'A', 0)", 1},
      {"\"STRCOMP\"('Ábaco', 'Abelha', 0)", 1},
      {"\"STRCOMP\"(1.5, '1,5')", 0},
      {"\"STRCOMP\"(NULL, 'a')", NULO},
      {"\"STRCOMP\"('a', NULL, 0)", NULO},
      {"\"STRCOMP\"('a', 'a', -1)", ArgumentoInvalido},
      {"\"STRCOMP\"('a', 'a', NULL)", UsoDeNulo},
      {"\"ASC\"('A')", 65},
      {"\"ASC\"('abc')", 97},
      {"\"ASC\"('é')", 233},
      {"\"ASC\"('€')", 128},
      {"\"ASC\"('‚')", 130},
      {"\"ASC\"('中')", 63},
      {"\"ASC\"(5)", 53},
      {"\"ASC\"(NULL)", NULO},
      {"\"ASC\"('')", ArgumentoInvalido},
      {"\"CHR\"(65)", "A"},
      {"\"CHR\"(128)", "€"},
      {"\"CHR\"(233)", "é"},
      {"\"CHR\"(256)", ArgumentoInvalido},
      {"\"CHR\"(-1)", ArgumentoInvalido},
      {"\"CHR\"(65.5)", "B"},
      {"\"CHR\"(NULL)", UsoDeNulo},
      {"\"TRIM\"('  a b  ')", "a b"},
      {"\"LTRIM\"('  a ')", "a "},
      {"\"RTRIM\"('  a ')", "  a"},
      {"\"TRIM\"(' a' || char(9))", "a\t"},
      {"\"TRIM\"(NULL)", NULO},
      {"\"UCASE\"('ação')", "AÇÃO"},
      {"\"LCASE\"('JOÃO')", "joão"},
      {"\"UCASE\"(1.5)", "1,5"},
      {"\"UCASE\"(NULL)", NULO},
      {"\"LCASE\"(NULL)", NULO},
      {"\"STRCONV\"('ação', 1)", "AÇÃO"},
      {"\"STRCONV\"('JOÃO', 2)", "joão"},
      {"\"STRCONV\"('SÃO PAULO de  piratininga', 3)", "São Paulo De  Piratininga"},
      {"\"STRCONV\"('o''brien-souza 3º ano', 3)", "O'brien-souza 3º Ano"},
      {"\"STRCONV\"('a' || char(9) || 'b' || char(10) || 'c' || char(160) || 'd', 3)",
       "A\tB\nC\u00a0d"},
      {"\"STRCONV\"('Ação', 64)", "Ação"},
      {"\"STRCONV\"('Ação', 128)", "Ação"},
      {"\"STRCONV\"('ação', 65)", "AÇÃO"},
      {"\"STRCONV\"(1.5, 1)", "1,5"},
      {"\"STRCONV\"(NULL, 3)", NULO},
      {"\"STRCONV\"('a', 0)", ArgumentoInvalido},
      {"\"STRCONV\"('a', 4)", ArgumentoInvalido},
      {"\"STRCONV\"('a', 16)", ArgumentoInvalido},
      {"\"STRCONV\"('a', 192)", ArgumentoInvalido},
      {"\"STRCONV\"('a', NULL)", UsoDeNulo},
      {"\"LEN\"('Caneta')", 6},
      {"\"LEN\"('ação')", 4},
      {"\"LEN\"('')", 0},
      {"\"LEN\"(1.5)", 3},
      {"\"LEN\"(NULL)", NULO},
      {"\"LEFT\"('Caneta', 3)", "Can"},
      {"\"LEFT\"('Can', 10)", "Can"},
      {"\"RIGHT\"('Caneta', 3)", "eta"},
      {"\"RIGHT\"('Caneta', 0)", ""},
      {"\"LEFT\"(NULL, 2)", NULO},
      {"\"LEFT\"('abc', -1)", ArgumentoInvalido},
      {"\"RIGHT\"(NULL, 2)", NULO},
      {"\"RIGHT\"('abc', NULL)", UsoDeNulo},
      {"\"SPACE\"(3)", "   "},
      {"\"SPACE\"(2000000000)", Erro{"string or blob too big"}},
      {"\"STRING\"(3, 'ab')", "aaa"},
      {"\"STRING\"(2, 65)", "AA"},
      {"\"STRING\"(2, NULL)", NULO},
  };
  // LEN counts characters, a number by its comma text, so 1.5 has length 3. SPACE with two billion
  // fails on SQLite's size limit rather than on one of the functions' messages.
  verificar(casos);
}

// Two-digit years up to 29 fall in the 2000s and from 30 in the 1900s: '1/1/29' is 47119 and
// '1/1/30' 10959. Text dates read day first, so '1/2/23' is 1 February 2023, 44958. Before the
// base day, the whole part counts back and the time forward: '29/12/1899 06:00' is day -1 with its
// quarter day written as a further -0.25, so DAY and HOUR of -1.25 give 29 and 6. CVDATE passes
// null through, while CDATE fails on it.
TEST_F(FuncoesJetTeste, DatasLidasEPartes) {
  // DATESERIAL carries months and days over: month 13 is January of the next year and day 0 the
  // last day of the previous month. So (2024, 3, 0) and (2024, 1, 60) are both 29/02/2024, 45351,
  // and year 23 means 2023. A fractional day rounds half to even, 30.5 to 30 and 31.5 to 32, which
  // lands on 01/01/2024. The day must fit 16 bits, so 32767 works and 32768 overflows.
  const Caso casos[] = {
      {"\"CVDATE\"('31/12/2023')", 45291},
      {"\"CVDATE\"('31/12/2023 18:00:00')", 45291.75},
      {"\"CVDATE\"('1/2/23')", 44958},
      {"\"CVDATE\"('1/1/29')", 47119},
      {"\"CVDATE\"('1/1/30')", 10959},
      {"\"CVDATE\"('2023-12-31')", 45291},
      {"\"CVDATE\"('2023-12-31T06:00:00')", 45291.25},
      {"\"CVDATE\"('12/31/2023')", 45291},
      {"\"CVDATE\"('12:00')", 0.5},
      {"\"CVDATE\"('31/12/2023 6:00 PM')", 45291.75},
      {"\"CVDATE\"('31/12/2023 12:00 AM')", 45291},
      {"\"CVDATE\"('29/12/1899 06:00')", -1.25},
      {"\"CVDATE\"(45291.5)", 45291.5},
      {"\"CVDATE\"(NULL)", NULO},
      {"\"CVDATE\"('abc')", TipoIncompativel},
      {"\"CVDATE\"('31/02/2023')", TipoIncompativel},
      {"\"CDATE\"('31/12/2023')", 45291},
      {"\"CDATE\"(NULL)", UsoDeNulo},
      {"\"DATEVALUE\"('31/12/2023 18:00:00')", 45291},
      {"\"DATEVALUE\"(45291.75)", 45291},
      {"\"DATEVALUE\"(NULL)", NULO},
      {"\"TIMEVALUE\"('31/12/2023 18:00:00')", 0.75},
      {"\"DATESERIAL\"(2023, 13, 1)", 45292},
      {"\"DATESERIAL\"(2024, 3, 0)", 45351},
      {"\"DATESERIAL\"(23, 12, 31)", 45291},
      {"\"DATESERIAL\"(2024, 1, 60)", 45351},
      {"\"DATESERIAL\"(10000, 1, 1)", ArgumentoInvalido},
      {"\"DATESERIAL\"(2023, 12, 30.5)", 45290},
      {"\"DATESERIAL\"(2023, 12, 31.5)", 45292},
      {"\"DATESERIAL\"(2023, 1, 32767)", 77693},
      {"\"DATESERIAL\"(2023, 1, 32768)", Estouro},
      {"\"DATESERIAL\"(2023, NULL, 1)", UsoDeNulo},
      // Minutes and seconds carry into hours and days; before the base day's midnight is
      // the day before, counted back with the time counting forward.
      {"\"TIMESERIAL\"(12, 30, 0)", 12.5 / 24},
      {"\"TIMESERIAL\"(12 - 6, -15, 0)", 5.75 / 24},
      {"\"TIMESERIAL\"(0, 75, 0)", 1.25 / 24},
      {"\"TIMESERIAL\"(0, 0, 3661)", 3661.0 / 86400},
      {"\"TIMESERIAL\"(25, 0, 0)", 1 + 1.0 / 24},
      {"\"TIMESERIAL\"(-1, 0, 0)", -1 - 23.0 / 24},
      {"\"TIMESERIAL\"(0, -1, 0)", -1 - 1439.0 / 1440},
      {"\"TIMESERIAL\"(1, -60, 0)", 0},
      {"\"TIMESERIAL\"(2.5, 0, 0)", 2.0 / 24},
      {"\"TIMESERIAL\"('1,5', 0, 0)", 2.0 / 24},
      {"\"TIMESERIAL\"(32767, 0, 0)", 1365 + 7.0 / 24},
      {"\"TIMESERIAL\"(32768, 0, 0)", Estouro},
      {"\"TIMESERIAL\"(0, NULL, 0)", UsoDeNulo},
      {"\"YEAR\"(45291)", 2023},
      {"\"MONTH\"('31/12/2023')", 12},
      {"\"DAY\"(45351)", 29},
      {"\"YEAR\"(-1)", 1899},
      {"\"DAY\"(-1.25)", 29},
      {"\"HOUR\"(-1.25)", 6},
      {"\"HOUR\"(45291.75)", 18},
      {"\"MINUTE\"('31/12/2023 10:20:30')", 20},
      {"\"SECOND\"('31/12/2023 10:20:30')", 30},
      {"\"YEAR\"(NULL)", NULO},
      {"\"YEAR\"('abc')", TipoIncompativel},
      {"\"YEAR\"(3000000)", Estouro},
      {"\"WEEKDAY\"(45291)", 1},
      {"\"WEEKDAY\"(45292)", 2},
      {"\"WEEKDAY\"(44933)", 7},
      {"\"WEEKDAY\"(45291, 2)", 7},
      {"\"WEEKDAY\"(45292, 2)", 1},
      {"\"WEEKDAY\"(45291, 0)", 1},
      {"\"WEEKDAY\"(45291, 8)", ArgumentoInvalido},
      {"\"WEEKDAY\"(45291, -1)", ArgumentoInvalido},
      {"\"WEEKDAY\"(45291, NULL)", UsoDeNulo},
      {"\"WEEKDAY\"(NULL, 2)", NULO},
      {"\"TIMEVALUE\"(NULL)", NULO},
      {"\"TIMEVALUE\"('10:20:30')", (10 * 3600 + 20 * 60 + 30) / 86400.0},
      {"\"JET_TEXTO_DATA\"(45291)", "31/12/2023"},
      {"\"JET_TEXTO_DATA\"(45291.4375)", "31/12/2023 10:30:00"},
      {"\"JET_TEXTO_DATA\"(0.4375)", "10:30:00"},
      {"\"JET_TEXTO_DATA\"('texto')", "texto"},
      {"\"JET_TEXTO_DATA\"(NULL)", NULO},
  };
  // WEEKDAY counts from Sunday unless its second argument names the first day; 0 keeps the
  // default, and values outside 0 to 7 are invalid. JET_TEXTO_DATA writes a whole serial as a date
  // only, a serial below 1 as a time only and anything else as both; text comes back unchanged.
  verificar(casos);
}

// Adding months keeps the day when it exists and otherwise takes the month's last day: 31/01/2024
// plus one month is 29/02/2024. 29/02/2024 plus a year is 28/02/2025, 45716, but plus four years
// it is 29/02/2028. 'y' and 'w' add days and 'ww' adds weeks. A fractional count rounds half to
// even, so 1.5 and 2.5 both add two days. Taking seven hours from 06:00 on 30/12/1899, serial
// 0.25, gives 23:00 on the 29th, -1 - 23/24.
TEST_F(FuncoesJetTeste, DateAddEDateDiffNasViradasDeMesEAnosBissextos) {
  // DATEDIFF counts boundaries crossed, not whole periods. 21:36 to 02:24 the next day is one day;
  // 31/12 to 01/01 is one month, one quarter and one year; 10:59 to 11:01 is one hour. 01/01/2024
  // to 31/12/2024 is no year. 'y' counts days, 60 from 31/12/2023 to 29/02/2024. 'ww' counts
  // Sundays crossed, so Saturday to Sunday is 1. 'w' counts whole seven-day spans, so the same
  // step is 0 and a full week is 1.
  const Caso casos[] = {
      {"\"DATEADD\"('m', 1, '31/01/2024')", 45351},
      {"\"DATEADD\"('m', 1, 44957)", 44985},
      {"\"DATEADD\"('m', -1, 45382)", 45351},
      {"\"DATEADD\"('M', 12, 44957)", 45322},
      {"\"DATEADD\"('yyyy', 1, 45351)", 45716},
      {"\"DATEADD\"('YYYY', 4, 45351)", 46812},
      {"\"DATEADD\"('q', 1, 45322)", 45412},
      {"\"DATEADD\"('d', 1, 45291)", 45292},
      {"\"DATEADD\"('D', -1, 45292)", 45291},
      {"\"DATEADD\"('y', 1, 45291)", 45292},
      {"\"DATEADD\"('w', 1, 45291)", 45292},
      {"\"DATEADD\"('ww', 1, 45291)", 45298},
      {"\"DATEADD\"('d', 1, 45291.5)", 45292.5},
      {"\"DATEADD\"('d', 1, '28/02/2023')", 44986},
      {"\"DATEADD\"('d', 1.5, 45291)", 45293},
      {"\"DATEADD\"('d', 2.5, 45291)", 45293},
      {"\"DATEADD\"('d', '2', 45291)", 45293},
      {"\"DATEADD\"('h', 6, 45291.75)", 45292},
      {"\"DATEADD\"('n', 90, 45291)", 45291.0625},
      {"\"DATEADD\"('s', 1, 45291)", 45291 + 1.0 / 86400},
      {"\"DATEADD\"('d', 1, -1.25)", 0.25},
      {"\"DATEADD\"('h', -7, 0.25)", -1.9583333333333333},
      {"\"DATEADD\"('m', 1, NULL)", NULO},
      {"\"DATEADD\"('x', 1, 45291)", ArgumentoInvalido},
      {"\"DATEADD\"('yyyy', -2000, 45291)", ArgumentoInvalido},
      {"\"DATEADD\"(NULL, 1, 45291)", UsoDeNulo},
      {"\"DATEADD\"('d', NULL, 45291)", UsoDeNulo},
      {"\"DATEDIFF\"('d', 45291, 45292)", 1},
      {"\"DATEDIFF\"('d', 45291.9, 45292.1)", 1},
      {"\"DATEDIFF\"('d', 45292, 45291)", -1},
      {"\"DATEDIFF\"('d', 44985, 44986)", 1},
      {"\"DATEDIFF\"('d', '28/02/2024', '01/03/2024')", 2},
      {"\"DATEDIFF\"('y', 45291, 45351)", 60},
      {"\"DATEDIFF\"('d', -1.25, 0.5)", 1},
      {"\"DATEDIFF\"('m', '31/12/2023', '01/01/2024')", 1},
      {"\"DATEDIFF\"('m', 44957, 44985)", 1},
      {"\"DATEDIFF\"('m', 45292, 45291)", -1},
      {"\"DATEDIFF\"('yyyy', '31/12/2023', '01/01/2024')", 1},
      {"\"DATEDIFF\"('yyyy', 45292, 45657)", 0},
      {"\"DATEDIFF\"('q', '31/12/2023', '01/01/2024')", 1},
      {"\"DATEDIFF\"('ww', 44933, 44934)", 1},
      {"\"DATEDIFF\"('ww', 44927, 44933)", 0},
      {"\"DATEDIFF\"('w', 44933, 44934)", 0},
      {"\"DATEDIFF\"('w', 44927, 44934)", 1},
      {"\"DATEDIFF\"('h', '31/12/2023 10:59:00', '31/12/2023 11:01:00')", 1},
      {"\"DATEDIFF\"('n', '31/12/2023 10:59:00', '31/12/2023 11:01:00')", 2},
      {"\"DATEDIFF\"('s', '31/12/2023 10:59:00', '31/12/2023 11:01:00')", 120},
      {"\"DATEDIFF\"('d', NULL, 1)", NULO},
      {"\"DATEDIFF\"('x', 1, 2)", ArgumentoInvalido},
      {"\"DATEDIFF\"('d', 'abc', 2)", TipoIncompativel},
  };
  // An unknown interval is invalid, a null date gives null, and text that is no date fails as a
  // type mismatch.
  verificar(casos);
}

// 44928 = 02/01/2023 (Monday), 45294 = 03/01/2024 (Wednesday), 45657 = 31/12/2024 (Tuesday),
// 46023 = 01/01/2026 (Thursday).
TEST_F(FuncoesJetTeste, DatePartESemanasDoAno) {
  const Caso casos[] = {
      {"\"DATEPART\"('yyyy', 45291)", 2023},
      {"\"DATEPART\"('q', 45291)", 4},
      {"\"DATEPART\"('Q', 45292)", 1},
      {"\"DATEPART\"('m', '31/12/2023')", 12},
      {"\"DATEPART\"('y', 45351)", 60},
      {"\"DATEPART\"('d', 45351)", 29},
      {"\"DATEPART\"('h', '31/12/2023 10:20:30')", 10},
      {"\"DATEPART\"('n', '31/12/2023 10:20:30')", 20},
      {"\"DATEPART\"('s', '31/12/2023 10:20:30')", 30},
      {"\"DATEPART\"('w', 45291)", 1},
      {"\"DATEPART\"('w', 45291, 2)", 7},
      {"\"DATEPART\"('w', 45292, 2)", 1},
      {"\"DATEPART\"('w', 45291, 0)", 1},
      // Weeks from Sunday, week 1 the one of 1 January: no wrapping at the year's end.
      {"\"DATEPART\"('ww', 45291)", 53},
      {"\"DATEPART\"('ww', 45657)", 53},
      {"\"DATEPART\"('ww', 44933)", 1},
      {"\"DATEPART\"('ww', 44934)", 2},
      {"\"DATEPART\"('ww', 45292)", 1},
      // From Monday: 01/01/2023 is a Sunday, the last day of the week of 26/12/2022.
      {"\"DATEPART\"('ww', 44927, 2)", 1},
      {"\"DATEPART\"('ww', 44928, 2)", 2},
      {"\"DATEPART\"('ww', 44928)", 1},
      {"\"DATEPART\"('ww', 45657, 2)", 53},
      // Four days: 01/01/2023 is in the last week of 2022, 31/12/2024 in week 1 of 2025.
      {"\"DATEPART\"('ww', 44927, 2, 2)", 52},
      {"\"DATEPART\"('ww', 44928, 2, 2)", 1},
      {"\"DATEPART\"('ww', 45657, 2, 2)", 1},
      // 01/01/2026 is a Thursday: four days of its week from Monday are in 2026, three from
      // Sunday.
      {"\"DATEPART\"('ww', 46023, 2, 2)", 1},
      {"\"DATEPART\"('ww', 46023, 1, 2)", 53},
      // 2024 starts on a Monday: from Sunday its first full week starts on 07/01.
      {"\"DATEPART\"('ww', 45294, 1, 1)", 1},
      {"\"DATEPART\"('ww', 45294, 1, 2)", 1},
      {"\"DATEPART\"('ww', 45294, 1, 3)", 53},
      {"\"DATEPART\"('ww', 45294, 1, 0)", 1},
      {"\"DATEPART\"('ww', 45657, 2, 3)", 53},
      {"\"DATEPART\"('d', NULL)", NULO},
      {"\"DATEPART\"('d', 'abc')", TipoIncompativel},
      {"\"DATEPART\"(NULL, 45291)", UsoDeNulo},
      {"\"DATEPART\"('x', 45291)", ArgumentoInvalido},
      {"\"DATEPART\"('ww', 45291, 8)", ArgumentoInvalido},
      {"\"DATEPART\"('ww', 45291, 1, 4)", ArgumentoInvalido},
      {"\"DATEPART\"('ww', NULL, -1)", ArgumentoInvalido},
      {"\"DATEPART\"('ww', 45291, NULL)", UsoDeNulo},
      // DateDiff counts the days weeks start on, date2's and not date1's.
      {"\"DATEDIFF\"('ww', 44933, 44934, 2)", 0},
      {"\"DATEDIFF\"('ww', 44934, 44935, 2)", 1},
      {"\"DATEDIFF\"('ww', 44928, 44934, 2)", 0},
      {"\"DATEDIFF\"('ww', 44928, 44934)", 1},
      {"\"DATEDIFF\"('ww', 44928, 44935, 2)", 1},
      {"\"DATEDIFF\"('ww', 44935, 44928, 2)", -1},
      {"\"DATEDIFF\"('ww', 44933, 44934, 0)", 1},
      {"\"DATEDIFF\"('w', 44928, 44934, 2)", 0},
      {"\"DATEDIFF\"('w', 44927, 44934, 7)", 1},
      {"\"DATEDIFF\"('d', 45291, 45292, 1, 3)", 1},
      {"\"DATEDIFF\"('ww', 44933, 44934, 8)", ArgumentoInvalido},
      {"\"DATEDIFF\"('d', 45291, 45292, 1, 4)", ArgumentoInvalido},
      {"\"DATEDIFF\"('d', NULL, 45292, 1, 4)", ArgumentoInvalido},
      {"\"DATEDIFF\"('ww', 44933, 44934, NULL)", UsoDeNulo},
      {"\"DATEDIFF\"('d', NULL, 45292, 2, 2)", NULO},
  };
  // With Monday as the first day, Saturday 07/01/2023 to Sunday 08/01 crosses no Monday and gives
  // 0, while Sunday to Monday 09/01 gives 1. The fifth argument is checked for range even when the
  // interval is days.
  verificar(casos);
}

// Letters stand for date parts: D day, W weekday, WW week from Sunday, Q quarter, Y day of the
// year. M is the month except after an hour or before seconds, where it means minutes, as
// 'HH:MM:SS' and 'mm:ss' show; N is always minutes. Month and day names are Portuguese, AM/PM and
// A/P give a 12-hour clock, and quoted text or a backslashed letter is copied as it stands.
TEST_F(FuncoesJetTeste, FormatDeDatas) {
  // 45291.999999 is less than a second before midnight and rounds up to 01/01/2024 00:00:00. Named
  // formats follow the same locale, and 'c' shows only the parts the value has. ISO text is read
  // as a date, other text is returned unchanged, a null stays null, and a serial as large as
  // 3000000 overflows.
  const Caso casos[] = {
      {"\"FORMAT\"(45291, 'DD')", "31"},
      {"\"FORMAT\"(45292, 'DD')", "01"},
      {"\"FORMAT\"(45292, 'D')", "1"},
      {"\"FORMAT\"(45291, 'W')", "1"},
      {"\"FORMAT\"(45292, 'W')", "2"},
      {"\"FORMAT\"(45291, 'WW')", "53"},
      {"\"FORMAT\"(44933, 'WW')", "1"},
      {"\"FORMAT\"(44934, 'WW')", "2"},
      {"\"FORMAT\"(45292, 'WW')", "1"},
      {"\"FORMAT\"(45291, 'MM')", "12"},
      {"\"FORMAT\"(45292, 'MM')", "01"},
      {"\"FORMAT\"(45292, 'M')", "1"},
      {"\"FORMAT\"(45291, 'MM/DD')", "12/31"},
      {"\"FORMAT\"(45291, 'MMDD')", "1231"},
      {"\"FORMAT\"(45291, 'MM/YYYY')", "12/2023"},
      {"\"FORMAT\"(45291, 'MMMM/YYYY')", "dezembro/2023"},
      {"\"FORMAT\"(44958, 'MMMM')", "fevereiro"},
      {"\"FORMAT\"('01/03/2023', 'MMMM')", "março"},
      {"\"FORMAT\"(45291, 'YYYY')", "2023"},
      {"\"FORMAT\"(45291, 'YYYY/MM')", "2023/12"},
      {"\"FORMAT\"(45291, 'YYYYMM')", "202312"},
      {"\"FORMAT\"(45291, 'YYYY/')", "2023/"},
      {"\"FORMAT\"(45291, 'YYYY/Q')", "2023/4"},
      {"\"FORMAT\"(45292, 'Q')", "1"},
      {"\"FORMAT\"(45291, 'Q/YYYY')", "4/2023"},
      {"\"FORMAT\"(45351, 'DD/MM/YYYY')", "29/02/2024"},
      {"\"FORMAT\"(45291, 'YYYY/MM/DD')", "2023/12/31"},
      {"\"FORMAT\"('31/12/2023 09:05:07', 'DD/MM/YYYY HH:MM:SS')", "31/12/2023 09:05:07"},
      {"\"FORMAT\"('31/12/2023 09:05:07', 'YYYY/MM/DD HH:MM:SS')", "2023/12/31 09:05:07"},
      {"\"FORMAT\"('31/12/2023 09:05:07', 'HH')", "09"},
      {"\"FORMAT\"('31/12/2023 09:05:07', 'HH:MM:SS')", "09:05:07"},
      {"\"FORMAT\"('31/12/2023 09:05:07', 'h:n:s')", "9:5:7"},
      {"\"FORMAT\"('31/12/2023 09:05:07', 'mm:ss')", "05:07"},
      {"\"FORMAT\"(45291.75, 'hh:nn AM/PM')", "06:00 PM"},
      {"\"FORMAT\"(45291.75, 'h a/p')", "6 p"},
      {"\"FORMAT\"(45291.999999, 'DD/MM/YYYY HH:MM:SS')", "01/01/2024 00:00:00"},
      {"\"FORMAT\"(-1.25, 'DD/MM/YYYY HH:MM')", "29/12/1899 06:00"},
      {"\"FORMAT\"(45291, 'dd/mm/yy')", "31/12/23"},
      {"\"FORMAT\"(45291, 'ddd')", "dom"},
      {"\"FORMAT\"(45291, 'dddd')", "domingo"},
      {"\"FORMAT\"(45291, 'mmm')", "dez"},
      {"\"FORMAT\"(45291, 'y')", "365"},
      {"\"FORMAT\"(45291, '\"Dia \"dd')", "Dia 31"},
      {"\"FORMAT\"(45291, '\\D dd')", "D 31"},
      {"\"FORMAT\"(45291, 'Short Date')", "31/12/2023"},
      {"\"FORMAT\"(45291, 'Long Date')", "domingo, 31 de dezembro de 2023"},
      {"\"FORMAT\"(45291, 'Medium Date')", "31-dez-23"},
      {"\"FORMAT\"(45291.5, 'General Date')", "31/12/2023 12:00:00"},
      {"\"FORMAT\"(45291, 'c')", "31/12/2023"},
      {"\"FORMAT\"(0.5, 'c')", "12:00:00"},
      {"\"FORMAT\"('2023-12-31', 'DD/MM/YYYY')", "31/12/2023"},
      {"\"FORMAT\"('abc', 'DD/MM/YYYY')", "abc"},
      {"\"FORMAT\"(NULL, 'DD/MM/YYYY')", NULO},
      {"\"FORMAT\"(3000000, 'DD')", Estouro},
  };
  verificar(casos);
}

TEST_F(FuncoesJetTeste, FormatDeNumeros) {
  // '#' shows nothing for a zero digit, so 0 gives empty text and 0.5 with '#.##' gives ',5'.
  // Sections split by ';' serve positive, negative, zero and null values in that order: -5 with
  // '0;(0)' is (5), and a null with four sections takes the fourth. Numeric and date text are
  // converted first, other text comes back as is, and a missing or null format gives the general
  // form.
  const Caso casos[] = {
      {"\"FORMAT\"(0.5, '0')", "1"},
      {"\"FORMAT\"(1.5, '0')", "2"},
      {"\"FORMAT\"(2.5, '0')", "3"},
      {"\"FORMAT\"(-0.5, '0')", "-1"},
      {"\"FORMAT\"(-2.5, '0')", "-3"},
      {"\"FORMAT\"(-0.4, '0')", "-0"},
      {"\"FORMAT\"(1234.5, '0')", "1235"},
      {"\"FORMAT\"(1e20, '0')", "100000000000000000000"},
      {"\"FORMAT\"(42, '00000')", "00042"},
      {"\"FORMAT\"(-42, '00000')", "-00042"},
      {"\"FORMAT\"(123456, '00000')", "123456"},
      {"\"FORMAT\"(1234.5, '0.00')", "1234,50"},
      {"\"FORMAT\"(1234.5, '0.000')", "1234,500"},
      {"\"FORMAT\"(0.125, '0.00')", "0,13"},
      {"\"FORMAT\"(1.005, '0.00')", "1,01"},
      {"\"FORMAT\"(2.675, '0.00')", "2,68"},
      {"\"FORMAT\"(0.995, '0.00')", "1,00"},
      {"\"FORMAT\"(12.3, '0.0#')", "12,3"},
      {"\"FORMAT\"(12.345, '0.0#')", "12,35"},
      {"\"FORMAT\"(1234.56, 'STANDARD')", "1.234,56"},
      {"\"FORMAT\"(-1234.56, 'Standard')", "-1.234,56"},
      {"\"FORMAT\"(1234567.891, 'Standard')", "1.234.567,89"},
      {"\"FORMAT\"(123, 'Standard')", "123,00"},
      {"\"FORMAT\"(0, 'Standard')", "0,00"},
      {"\"FORMAT\"(1234.56, 'CURRENCY')", "R$ 1.234,56"},
      {"\"FORMAT\"(-1234.56, 'Currency')", "-R$ 1.234,56"},
      {"\"FORMAT\"(0.5, 'Currency')", "R$ 0,50"},
      {"\"FORMAT\"(1234.5, 'Fixed')", "1234,50"},
      {"\"FORMAT\"(0.125, 'Percent')", "12,50%"},
      {"\"FORMAT\"(1234.5, 'Scientific')", "1,23E+03"},
      {"\"FORMAT\"(0.00012, '0.00E-00')", "1,20E-04"},
      {"\"FORMAT\"(9.999, '0.00E+00')", "1,00E+01"},
      {"\"FORMAT\"(1.5, 'General Number')", "1,5"},
      {"\"FORMAT\"(5, 'Yes/No')", "Sim"},
      {"\"FORMAT\"(0, 'Yes/No')", "Não"},
      {"\"FORMAT\"(-1, 'True/False')", "Verdadeiro"},
      {"\"FORMAT\"(1234567, '#,##0')", "1.234.567"},
      {"\"FORMAT\"(1234567, '#,##0,')", "1.235"},
      {"\"FORMAT\"(0, '#')", ""},
      {"\"FORMAT\"(0.5, '#.##')", ",5"},
      {"\"FORMAT\"(5, '#.##')", "5,"},
      {"\"FORMAT\"(0.5, '0%')", "50%"},
      {"\"FORMAT\"(123456789, '000-00-0000')", "123-45-6789"},
      {"\"FORMAT\"(1234, '000-00-0000')", "000-00-1234"},
      {"\"FORMAT\"(-5, '0;(0)')", "(5)"},
      {"\"FORMAT\"(5, '0;(0)')", "5"},
      {"\"FORMAT\"(0, '0;(0);\"zero\"')", "zero"},
      {"\"FORMAT\"(NULL, '0;(0);\"zero\";\"nada\"')", "nada"},
      {"\"FORMAT\"(NULL, '0')", NULO},
      {"\"FORMAT\"('1,5', '0.00')", "1,50"},
      {"\"FORMAT\"('31/12/2023', '0')", "45291"},
      {"\"FORMAT\"('abc', '0.00')", "abc"},
      {"\"FORMAT\"(1.5)", "1,5"},
      {"\"FORMAT\"('x')", "x"},
      {"\"FORMAT\"(NULL)", NULO},
      {"\"FORMAT\"(1.5, NULL)", "1,5"},
  };
  // Standard groups thousands with two decimals, Currency adds 'R$ ' after any minus sign, Percent
  // multiplies by 100, and Yes/No and True/False write Portuguese words.
  verificar(casos);
}

// Groups read in the order of the index on g, so that first and last are the rows' order.
TEST_F(FuncoesJetTeste, AgregacoesDoJet) {
  // Group a holds eight numbers, b a '3' between two nulls, c a single 10, d a text and a number,
  // and e four values near a billion. FIRST and LAST take the first and last row as stored, nulls
  // and text included, so b gives null for both and d's first is 'x' with no type check. The
  // nested query labels each group so all five show in one string.
  ASSERT_EQ(executar("CREATE TABLE v (g TEXT, x); CREATE INDEX porGrupo ON v (g);"
                     "INSERT INTO v VALUES ('a', 2), ('a', 4), ('a', 4), ('a', 4), ('a', 5), "
                     "('a', 5), ('a', 7), ('a', 9), ('b', NULL), ('b', '3'), ('b', NULL), "
                     "('c', 10), ('d', 'x'), ('d', 1.5), ('e', 1000000004), ('e', 1000000007), "
                     "('e', 1000000013), ('e', 1000000016)"),
            SQLITE_OK);
  // VAR and STDEV divide by n - 1 and VARP and STDEVP by n, so a's 32 gives 32/7 and 4. Nulls are
  // skipped, leaving b a single value: too few for the sample forms, but 0 for the population
  // ones. No rows gives null. Group e checks that small deviations stay exact when the values are
  // large, and d's 'x' fails as a type mismatch.
  const Caso casos[] = {
      {"\"FIRST\"(x) FROM v WHERE g = 'a'", 2},
      {"\"LAST\"(x) FROM v WHERE g = 'a'", 9},
      {"\"FIRST\"(x) FROM v WHERE g = 'b'", NULO},
      {"\"LAST\"(x) FROM v WHERE g = 'b'", NULO},
      {"\"FIRST\"(x) FROM v WHERE g = 'd'", "x"},
      {"\"FIRST\"(x) FROM v WHERE g = 'z'", NULO},
      {"group_concat(r, '|') FROM (SELECT g || ':' || ifnull(\"FIRST\"(x), 'nulo') || ':' || "
       "ifnull(\"LAST\"(x), 'nulo') AS r FROM v GROUP BY g ORDER BY g)",
       "a:2:9|b:nulo:nulo|c:10:10|d:x:1.5|e:1000000004:1000000016"},
      // 2, 4, 4, 4, 5, 5, 7, 9: mean 5, squared deviations 32.
      {"\"STDEV\"(x) FROM v WHERE g = 'a'", 2.138089935299395},
      {"\"STDEVP\"(x) FROM v WHERE g = 'a'", 2},
      {"\"VAR\"(x) FROM v WHERE g = 'a'", 32.0 / 7},
      {"\"VARP\"(x) FROM v WHERE g = 'a'", 4},
      // Nulls left out: one value, '3'.
      {"\"STDEV\"(x) FROM v WHERE g = 'b'", NULO},
      {"\"VAR\"(x) FROM v WHERE g = 'b'", NULO},
      {"\"STDEVP\"(x) FROM v WHERE g = 'b'", 0},
      {"\"VARP\"(x) FROM v WHERE g = 'c'", 0},
      {"\"STDEVP\"(x) FROM v WHERE g = 'z'", NULO},
      // Deviations -6, -3, 3 and 6 around a billion: squared 90, over 3.
      {"\"VAR\"(x) FROM v WHERE g = 'e'", 30},
      {"\"STDEV\"(x) FROM v WHERE g = 'd'", TipoIncompativel},
      // The group's first value, kept by then, is let go when the statement stops.
      {"\"FIRST\"(x), \"STDEV\"(x) FROM v WHERE g = 'd'", TipoIncompativel},
  };
  verificar(casos);
}

// The clock is read before and after, so the answer must fall between them.
TEST_F(FuncoesJetTeste, NowDateTimeETimerSeguemORelogioLocal) {
  const QDate antes = QDate::currentDate();
  const double agoraAntes = jet::serialAgora();
  const int msAntes = QTime::currentTime().msecsSinceStartOfDay();
  // NOW, DATE, TIME and TIMER are each read once between the two clock samples, so every answer
  // must lie within them.
  const double agora = numero("\"NOW\"()");
  const double hoje = numero("\"DATE\"()");
  const double hora = numero("\"TIME\"()");
  const double timer = numero("\"TIMER\"()");
  const int msDepois = QTime::currentTime().msecsSinceStartOfDay();
  const double agoraDepois = jet::serialAgora();
  const QDate depois = QDate::currentDate();
  EXPECT_GE(agora, agoraAntes);
  EXPECT_LE(agora, agoraDepois);
  EXPECT_EQ(hoje, std::floor(hoje));
  // DATE must be a whole serial between the day before and the day after, each counted from
  // 30/12/1899, the base of the serials.
  EXPECT_GE(hoje, double(antes.toJulianDay() - QDate(1899, 12, 30).toJulianDay()));
  EXPECT_LE(hoje, double(depois.toJulianDay() - QDate(1899, 12, 30).toJulianDay()));
  // VBA's clock reads whole seconds; Timer has the fraction.
  const double segundosDoDia = (agora - std::floor(agora)) * 86400;
  EXPECT_NEAR(segundosDoDia, std::round(segundosDoDia), 1e-4);
  EXPECT_GE(hora, 0);
  EXPECT_LT(hora, 1);
  EXPECT_NEAR(hora * 86400, std::round(hora * 86400), 1e-4);
  // The time-of-day bounds hold only when both readings fall on the same date; across midnight the
  // fraction would wrap to zero.
  if (antes == depois) {
    EXPECT_GE(hora, agoraAntes - std::floor(agoraAntes));
    EXPECT_LE(hora, agoraDepois - std::floor(agoraDepois));
    // TIMER is compared with milliseconds since midnight, with 10 ms of leeway on either side.
    EXPECT_GE(timer, msAntes / 1000.0 - 0.01);
    EXPECT_LE(timer, msDepois / 1000.0 + 0.01);
  }
}

// SQLite accepts in an index expression only functions registered as deterministic. YEAR, and
// FORMAT with a fixed format, give the same answer for the same input. NOW, DATE, TIME and TIMER
// follow the clock, so indexes on them must fail with SQLITE_ERROR.
TEST_F(FuncoesJetTeste, SoAsDeterministicasEntramEmIndices) {
  ASSERT_EQ(executar("CREATE TABLE t (d REAL)"), SQLITE_OK);
  EXPECT_EQ(executar("CREATE INDEX porAno ON t (\"YEAR\"(d))"), SQLITE_OK);
  EXPECT_EQ(executar("CREATE INDEX porFormato ON t (\"FORMAT\"(d, 'YYYYMM'))"), SQLITE_OK);
  EXPECT_EQ(executar("CREATE INDEX porAgora ON t (d + \"NOW\"())"), SQLITE_ERROR);
  EXPECT_EQ(executar("CREATE INDEX porHoje ON t (d + \"DATE\"())"), SQLITE_ERROR);
  EXPECT_EQ(executar("CREATE INDEX porHora ON t (d + \"TIME\"())"), SQLITE_ERROR);
  EXPECT_EQ(executar("CREATE INDEX porTimer ON t (d + \"TIMER\"())"), SQLITE_ERROR);
}

}  // namespace
