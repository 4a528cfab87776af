/*
 * Tests jet::compararTextoJet, through both its UTF-8 byte form and its QString form, against a
 * slow reference order built here. The reference decomposes the text, case-folds it and decomposes
 * it again, then compares the base code points first and the marks on each base second. Fixed
 * pairs pin down single cases, and seeded random texts over colliding pieces must match the
 * reference and form a strict weak order. Invalid byte sequences must still order consistently. A
 * fixture then registers the collation in an in-memory SQLite database and checks ORDER BY,
 * equality, ranges, a unique index and the integrity check after many changes.
 */
#include "core/db/jet/ColacaoJet.h"
#include "core/db/jet/FuncoesJet.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <compare>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Reduces any comparison result to -1, 0 or 1 so it can be checked exactly against the reference;
// for example, sinal(-7) is 0 - 1 = -1.
int sinal(int v) { return (v > 0) - (v < 0); }

// Passes explicit lengths, so embedded NUL bytes and sequences cut short inside a character are
// compared exactly as given.
int compararUtf8(const QByteArray& a, const QByteArray& b) {
  return sinal(jet::compararTextoJet(a.constData(), int(a.size()), b.constData(), int(b.size())));
}

// Routes a QString through its UTF-8 bytes, so the same texts exercise both entry points of
// compararTextoJet.
int compararUtf8(const QString& a, const QString& b) {
  return compararUtf8(a.toUtf8(), b.toUtf8());
}

int compararQString(const QString& a, const QString& b) {
  return sinal(jet::compararTextoJet(a, b));
}

// Hex bytes go into failure messages because invalid or look-alike texts print ambiguously.
std::string mostrar(const QByteArray& s) { return s.toHex(' ').toStdString(); }
std::string mostrar(const QString& s) { return s.toStdString() + " (" + mostrar(s.toUtf8()) + ")"; }

// The order as defined, the slow way over the whole text: bases of the decomposed, case-folded
// text first, then the marks of each base.
struct Chave {
  // Holds one entry per character of combining class 0, plus -1 for marks that open the text; -1
  // sits below every code point, so a leading stray mark sorts before any letter.
  std::vector<int> bases;
  // Runs parallel to bases: the marks that follow each base, in the order the normalization leaves
  // them.
  std::vector<std::u32string> marcas;
  // The defaulted comparison compares bases lexicographically first and looks at marcas only when
  // every base ties, so the first differing base decides before any accent, and a prefix of bases
  // sorts first.
  auto operator<=>(const Chave&) const = default;
};

Chave chaveDe(const QString& s) {
  Chave k;
  // The second decomposition puts whatever the fold produces back into decomposed form with marks
  // in canonical order, so precomposed and decomposed spellings get the same key.
  const QString t = s.normalized(QString::NormalizationForm_D)
                        .toCaseFolded()
                        .normalized(QString::NormalizationForm_D);
  for (uint c : t.toUcs4()) {
    if (QChar::combiningClass(char32_t(c)) == 0) {
      k.bases.push_back(int(c));
      k.marcas.emplace_back();
    } else {
      if (k.bases.empty()) {  // marks with nothing before them
        k.bases.push_back(-1);
        k.marcas.emplace_back();
      }
      k.marcas.back() += char32_t(c);
    }
  }
  return k;
}

// Maps the strong ordering to -1, 0 or 1, the same form that sinal gives the code under test.
int referencia(const Chave& a, const Chave& b) {
  const auto r = a <=> b;
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

// After sorting, a strict weak order puts each class of equal texts together: every pair
// compares as the classes of its positions do.
template <class T>
void verificarOrdemFracaEstrita(std::vector<T> textos,
                                const std::function<int(const T&, const T&)>& comparar) {
  // Checks reflexivity and antisymmetry over every ordered pair first, which is quadratic in the
  // number of texts.
  for (const T& a : textos) {
    ASSERT_EQ(comparar(a, a), 0) << mostrar(a);
    for (const T& b : textos)
      ASSERT_EQ(comparar(a, b), -comparar(b, a)) << mostrar(a) << " / " << mostrar(b);
  }
  // The sort uses the comparison under test, so the pairwise check below is what exposes an order
  // the sort could not honour.
  std::stable_sort(textos.begin(), textos.end(),
                   [&](const T& a, const T& b) { return comparar(a, b) < 0; });
  std::vector<int> classe(textos.size(), 0);
  // The class number grows by one at each neighbour that compares unequal; sorted "a", "A", "b"
  // get classes 0, 0, 1.
  for (std::size_t i = 1; i < textos.size(); ++i)
    classe[i] = classe[i - 1] + (comparar(textos[i - 1], textos[i]) != 0);
  // Every later element must compare 0 within the same class and -1 in a later class, so
  // non-transitive equalities and cycles fail here.
  for (std::size_t i = 0; i < textos.size(); ++i)
    for (std::size_t j = i + 1; j < textos.size(); ++j)
      ASSERT_EQ(comparar(textos[i], textos[j]), classe[i] == classe[j] ? 0 : -1)
          << mostrar(textos[i]) << " / " << mostrar(textos[j]);
}

// Short texts over pieces chosen to collide: case pairs, precomposed and decomposed accents,
// marks out of canonical order, folds to other letters, a stray mark, other scripts.
// clang-format off
const QStringList PecasVariadas = {
    "a", "A", "á", "Á", "à", "â", "ã", "Ã", "ä", "b", "c", "C", "ç", "Ç", "e", "é", "É",
    "ê", "i", "í", "o", "O", "ó", "õ", "ô", "u", "ú", "ü", "n", "ñ", "s", "ss", "ß", "ẞ",
    "µ", "μ", "Μ", "\u0301", "\u0303", "\u0323", "\u0323\u0302", "\u0302\u0323", "ậ",
    "ǅ", "ǆ", "Ǆ", "ᾈ", "ἀι", "İ", "中", "😀", "1", "9", " ", "-", "_", "[", "{", "\u00A0",
};
// clang-format on

// Few letters: most pairs share their bases and differ only in marks, here and there past a
// character outside Latin-1.
const QStringList PecasPoucas = {"a", "A", "á", "Á", "\u0301", "b", "中"};

// The fixed seed makes every run produce the same texts, so a failure reproduces; each text joins
// 0 to 6 pieces, so empty texts occur too.
std::vector<QString> textosGerados(const QStringList& pecas, int quantos) {
  std::mt19937 gerador(20240611);
  std::uniform_int_distribution<int> tamanho(0, 6);
  std::uniform_int_distribution<int> peca(0, int(pecas.size()) - 1);
  std::vector<QString> textos;
  for (int i = 0; i < quantos; ++i) {
    QString t;
    // Pieces are simply concatenated, so a mark piece can land at the start or right after another
    // mark.
    for (int n = tamanho(gerador); n > 0; --n) t += pecas[peca(gerador)];
    textos.push_back(t);
  }
  return textos;
}

// Holds two UTF-8 literals, which the tests decode with fromUtf8 before comparing.
struct Par {
  const char* a;
  const char* b;
};

// a sorts before b.
const Par ParesOrdenados[] = {
    {"Ábaco", "Abelha"},
    {"Abelha", "João"},
    {"João", "Zebra"},
    {"Abaco", "Ábaco"},
    {"abaco", "ÁBACO"},
    {"Ábaco", "abelha"},
    {"Joao", "João"},
    {"JOAO", "joão"},
    {"João", "Joaquim"},
    {"Jose", "José"},
    {"José", "Josefa"},
    {"Acucar", "Açucar"},
    {"Açúcar", "Acudir"},
    {"Olá", "Ôla"},  // the first position with a different accent decides
    {"coté", "côte"},
    {"à", "á"},
    {"á", "â"},
    {"â", "ã"},
    {"ã", "ä"},
    {"Ana", "Ana Maria"},
    {"Ana Maria", "Anabela"},
    {"João", "João "},  // blanks are not trimmed
    {"10", "9"},
    {"_", "Z"},  // letters fold to lower case before code points compare
    {"[", "a"},
    {"Z", "{"},
    {"ωμεγα", "Ωμέγα"},
    {"ель", "Ёль"},
    {"e", "e\u0301"},
    {"ab中", "áb中"},  // an accent before a character outside Latin-1
    {"Joao 中", "João 中"},
    {"\u0301", "a"},  // a mark with nothing before it
    {"", "a"},
};

// Each pair must compare 0 in both directions through both entry points, even where the spellings
// differ in case, composition or mark order.
const Par ParesIguais[] = {
    {"JOÃO", "João"},
    {"Ã", "ã"},
    {"ÇÃO", "ção"},
    {"Joa\u0303o", "João"},
    {"Á", "a\u0301"},  // the shorter text's last letter has the mark the longer one adds
    {"JOÃ", "joa\u0303"},
    {"JOA\u0303O", "joão"},
    {"", ""},
    {"ß", "ẞ"},
    {"µ", "μ"},
    {"Μ", "µ"},
    {"ǅ", "ǆ"},
    {"Ǆ", "ǅ"},
    {"Ωμέγα", "ΩΜΈΓΑ"},
    {"ậ", "a\u0323\u0302"},
    {"a\u0323\u0302", "a\u0302\u0323"},
    {"ᾈ", "ἀι"},
};

// Every pair is checked both ways and through both entry points, so a comparison that is right in
// one direction only still fails.
TEST(ColacaoJet, ParesOrdenados) {
  for (const Par& par : ParesOrdenados) {
    const QString a = QString::fromUtf8(par.a), b = QString::fromUtf8(par.b);
    EXPECT_EQ(compararUtf8(a, b), -1) << par.a << " < " << par.b;
    EXPECT_EQ(compararUtf8(b, a), 1) << par.b << " > " << par.a;
    EXPECT_EQ(compararQString(a, b), -1) << par.a << " < " << par.b;
    EXPECT_EQ(compararQString(b, a), 1) << par.b << " > " << par.a;
  }
}

TEST(ColacaoJet, ParesIguais) {
  for (const Par& par : ParesIguais) {
    const QString a = QString::fromUtf8(par.a), b = QString::fromUtf8(par.b);
    EXPECT_EQ(compararUtf8(a, b), 0) << par.a << " = " << par.b;
    EXPECT_EQ(compararUtf8(b, a), 0) << par.b << " = " << par.a;
    EXPECT_EQ(compararQString(a, b), 0) << par.a << " = " << par.b;
    EXPECT_EQ(compararQString(b, a), 0) << par.b << " = " << par.a;
  }
}

// The table for U+0000–U+00FF against the full decomposition, alone and next to a text that
// takes the slow way.
TEST(ColacaoJet, Latin1ConcordaComADecomposicao) {
  // Uses every code unit from 0 to 0xFF, alone and followed by a character outside Latin-1.
  std::vector<QString> simples, comOutraEscrita;
  for (char16_t c = 0; c < 0x100; ++c) {
    simples.push_back(QString(QChar(c)));
    comOutraEscrita.push_back(QString(QChar(c)) + QString::fromUtf8("中"));
  }
  for (std::size_t i = 0; i < simples.size(); ++i) {
    // Against a bare character, the key with the added character ties on the first base and then
    // has one base more, so it sorts after whenever the first characters are equal.
    const Chave ka = chaveDe(simples[i]), kaLenta = chaveDe(comOutraEscrita[i]);
    for (std::size_t j = 0; j < simples.size(); ++j) {
      const Chave kb = chaveDe(simples[j]);
      // Covers 256 × 256 pairs with four assertions each; ASSERT stops at the first mismatch, and
      // the message shows both code units.
      ASSERT_EQ(compararUtf8(simples[i], simples[j]), referencia(ka, kb)) << i << " " << j;
      ASSERT_EQ(compararQString(simples[i], simples[j]), referencia(ka, kb)) << i << " " << j;
      ASSERT_EQ(compararUtf8(comOutraEscrita[i], simples[j]), referencia(kaLenta, kb))
          << i << " " << j;
      ASSERT_EQ(compararQString(comOutraEscrita[i], simples[j]), referencia(kaLenta, kb))
          << i << " " << j;
    }
  }
}

// Adds the listed pair texts to the random ones, then checks every ordered pair against the
// reference and the strict weak order for both entry points.
TEST(ColacaoJet, TextosGeradosSeguemADefinicao) {
  std::vector<QString> textos = textosGerados(PecasVariadas, 300);
  for (const QString& t : textosGerados(PecasPoucas, 300)) textos.push_back(t);
  for (const Par& par : ParesOrdenados) textos.push_back(QString::fromUtf8(par.a));
  for (const Par& par : ParesIguais) textos.push_back(QString::fromUtf8(par.b));

  // Keys and UTF-8 bytes are computed once, outside the quadratic loop.
  std::vector<Chave> chaves;
  std::vector<QByteArray> utf8;
  for (const QString& t : textos) {
    chaves.push_back(chaveDe(t));
    utf8.push_back(t.toUtf8());
  }
  for (std::size_t i = 0; i < textos.size(); ++i)
    for (std::size_t j = 0; j < textos.size(); ++j) {
      const int esperado = referencia(chaves[i], chaves[j]);
      ASSERT_EQ(compararUtf8(utf8[i], utf8[j]), esperado)
          << mostrar(textos[i]) << " / " << mostrar(textos[j]);
      ASSERT_EQ(compararQString(textos[i], textos[j]), esperado)
          << mostrar(textos[i]) << " / " << mostrar(textos[j]);
    }
  verificarOrdemFracaEstrita<QString>(textos, compararQString);
  verificarOrdemFracaEstrita<QByteArray>(
      utf8, [](const QByteArray& a, const QByteArray& b) { return compararUtf8(a, b); });
}

// Bytes that are not UTF-8 still order consistently, each distinct from the others.
TEST(ColacaoJet, BytesInvalidos) {
  // Mixes several kinds of invalid UTF-8, sequences cut short, and texts with embedded NUL bytes
  // whose length comes from the explicit size argument.
  const std::vector<QByteArray> textos = {
      QByteArray("\x80"),     QByteArray("\x81"),          QByteArray("\xC3"),
      QByteArray("\xC3\xA1"), QByteArray("a\xC3"),         QByteArray("a\xC3 "),
      QByteArray("\xC0\xA1"), QByteArray("\xED\xA0\x80"),  QByteArray("\xF4\x90\x80\x80"),
      QByteArray("\xFF"),     QByteArray("a\x80\xCC\x81"), QByteArray("a\xCC\x80"),
      QByteArray("a"),        QByteArray("\xE4\xB8"),      QByteArray("a\0b", 3),
      QByteArray("a\0", 2),
  };
  verificarOrdemFracaEstrita<QByteArray>(
      textos, [](const QByteArray& a, const QByteArray& b) { return compararUtf8(a, b); });
  // Every distinct pair must differ, so invalid bytes never collapse into one class of equal
  // texts.
  for (std::size_t i = 0; i < textos.size(); ++i)
    for (std::size_t j = i + 1; j < textos.size(); ++j)
      EXPECT_NE(compararUtf8(textos[i], textos[j]), 0)
          << mostrar(textos[i]) << " / " << mostrar(textos[j]);

  // Past a character outside Latin-1 too, in the order of the bytes (Qt's normalization,
  // which the order once went through, made these two equal).
  EXPECT_EQ(compararUtf8(QByteArray("A\xED\xA0\x80"), QByteArray("A\xED\xB0\x80")), -1);
  EXPECT_EQ(compararUtf8(QByteArray("A\xED\xB0\x80"), QByteArray("A\xFE")), -1);

  // The length given is the end, even inside a sequence.
  EXPECT_EQ(sinal(jet::compararTextoJet("\xC3\xA1", 1, "\xC3", 1)), 0);
  // Likewise, only the "a" of "ab" is read, so it equals "a".
  EXPECT_EQ(sinal(jet::compararTextoJet("ab", 1, "a", 1)), 0);
}

// These deleters release the database and statements even when an ASSERT returns early from a test
// body.
struct FecharBanco {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizarComando {
  void operator()(sqlite3_stmt* c) const { sqlite3_finalize(c); }
};
using Comando = std::unique_ptr<sqlite3_stmt, FinalizarComando>;

// Each test gets a fresh in-memory database, and the collation is registered before the CREATE
// TABLE that names it on the column.
class ColacaoNoSqlite : public ::testing::Test {
 protected:
  void SetUp() override {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    banco_.reset(db);
    ASSERT_EQ(jet::registrarColacao(db), SQLITE_OK);
    ASSERT_EQ(executar("CREATE TABLE pessoas (id INTEGER PRIMARY KEY, "
                       "nome TEXT COLLATE VAVAD_JET)"),
              SQLITE_OK);
  }

  // A failed prepare records a non-fatal failure with the SQLite message and returns an empty
  // Comando, which callers check for.
  Comando preparar(const QString& sql) {
    sqlite3_stmt* c = nullptr;
    const QByteArray texto = sql.toUtf8();
    EXPECT_EQ(sqlite3_prepare_v2(banco_.get(), texto.constData(), int(texto.size()), &c, nullptr),
              SQLITE_OK)
        << sql.toStdString() << ": " << sqlite3_errmsg(banco_.get());
    return Comando(c);
  }

  // Steps until the result is no longer SQLITE_ROW and discards the rows, mapping SQLITE_DONE to
  // SQLITE_OK; a statement that did not prepare becomes SQLITE_ERROR.
  int executar(const QString& sql) {
    Comando c = preparar(sql);
    if (!c) return SQLITE_ERROR;
    int rc;
    while ((rc = sqlite3_step(c.get())) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes; the step code is returned as is,
  // so a unique-index refusal reaches the test as SQLITE_CONSTRAINT.
  int inserir(const QString& nome) {
    Comando c = preparar("INSERT INTO pessoas (nome) VALUES (?)");
    const QByteArray texto = nome.toUtf8();
    sqlite3_bind_text(c.get(), 1, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(c.get());
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  // Reads column 0 only, with its byte length, and returns nothing if preparation failed.
  QStringList consultar(const QString& sql) {
    QStringList linhas;
    Comando c = preparar(sql);
    while (c && sqlite3_step(c.get()) == SQLITE_ROW)
      linhas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(c.get(), 0)),
                                  sqlite3_column_bytes(c.get(), 0));
    return linhas;
  }

  std::unique_ptr<sqlite3, FecharBanco> banco_;
};

// The expected list is already in collation order; rows go in shuffled, and both a plain sort and,
// in the second round, an index scan must restore it ascending and descending.
TEST_F(ColacaoNoSqlite, OrderBySegueAColacao) {
  const QStringList esperado = {
      "007",  "Abaco",     "Ábaco",   "Abelha",    "Acucar", "Açucar", "Açúcar",
      "Ana",  "Ana Maria", "Anabela", "Conceição", "Joao",   "João",   "Joaquim",
      "Jose", "José",      "Josefa",  "Zebra",     "zebu",   "Ωμέγα",
  };
  QStringList embaralhado = esperado;
  std::shuffle(embaralhado.begin(), embaralhado.end(), std::mt19937(7));
  for (const QString& nome : embaralhado) ASSERT_EQ(inserir(nome), SQLITE_OK);

  // An empty string means no index in the first round; the index built in the second round stays
  // in place for its queries.
  for (const char* indice : {"", "CREATE INDEX ix_nome ON pessoas (nome)"}) {
    if (*indice) {
      ASSERT_EQ(executar(indice), SQLITE_OK);
    }
    EXPECT_EQ(consultar("SELECT nome FROM pessoas ORDER BY nome"), esperado) << indice;
    QStringList decrescente = esperado;
    std::reverse(decrescente.begin(), decrescente.end());
    EXPECT_EQ(consultar("SELECT nome FROM pessoas ORDER BY nome DESC"), decrescente) << indice;
  }
}

// Case is ignored but accents and blanks count, so 'Joao' and 'João ' find nothing; 'joão' <
// 'JOAQUIM' because bases o < q decide, and 'Joana' < 'JOAO' because n < o, while João is not
// below JOAO since equal bases leave the mark to make it greater.
TEST_F(ColacaoNoSqlite, IgualdadeIgnoraCaixaMasNaoAcento) {
  for (const char* nome : {"João", "Joana", "JOAQUIM"}) ASSERT_EQ(inserir(nome), SQLITE_OK);
  const struct {
    const char* busca;
    QStringList achados;
  } casos[] = {
      {"SELECT nome FROM pessoas WHERE nome = 'JOÃO'", {"João"}},
      {"SELECT nome FROM pessoas WHERE nome = 'joão'", {"João"}},
      {"SELECT nome FROM pessoas WHERE nome = 'Joao'", {}},
      {"SELECT nome FROM pessoas WHERE nome = 'João '", {}},
      {"SELECT nome FROM pessoas WHERE nome = 'joaquim'", {"JOAQUIM"}},
      {"SELECT nome FROM pessoas WHERE nome > 'joão' ORDER BY nome", {"JOAQUIM"}},
      {"SELECT nome FROM pessoas WHERE nome < 'JOAO' ORDER BY nome", {"Joana"}},
  };
  for (const char* indice : {"", "CREATE INDEX ix_nome ON pessoas (nome)"}) {
    if (*indice) {
      ASSERT_EQ(executar(indice), SQLITE_OK);
    }
    for (const auto& caso : casos)
      EXPECT_EQ(consultar(QString::fromUtf8(caso.busca)), caso.achados)
          << caso.busca << " " << indice;
  }
}

// The unique index rejects both another case and the decomposed spelling of "João", but accepts
// "Joao", which then sorts first.
TEST_F(ColacaoNoSqlite, IndiceUnicoRecusaOutraCaixa) {
  ASSERT_EQ(executar("CREATE UNIQUE INDEX ix_nome ON pessoas (nome)"), SQLITE_OK);
  EXPECT_EQ(inserir("João"), SQLITE_OK);
  EXPECT_EQ(inserir("JOÃO"), SQLITE_CONSTRAINT);
  EXPECT_EQ(inserir("joa\u0303o"), SQLITE_CONSTRAINT);
  EXPECT_EQ(inserir("Joao"), SQLITE_OK);
  EXPECT_EQ(consultar("SELECT nome FROM pessoas ORDER BY nome"), QStringList({"Joao", "João"}));
}

// SQLite checks every index entry against the collation; a comparison that is not a strict
// weak order shows up here as misplaced rows.
TEST_F(ColacaoNoSqlite, IndiceIntegroAposAlteracoes) {
  ASSERT_EQ(executar("CREATE INDEX ix_nome ON pessoas (nome)"), SQLITE_OK);
  const std::vector<QString> textos = textosGerados(PecasVariadas, 600);
  for (const QString& t : textos) ASSERT_EQ(inserir(t), SQLITE_OK);
  // Ids run from 1 in the fresh table, so every third one goes: of 600 rows, 200 are deleted and
  // 400 remain, which matches the count checked below.
  ASSERT_EQ(executar("DELETE FROM pessoas WHERE id % 3 = 0"), SQLITE_OK);
  // Rewrites some names after insertion, so their index entries move.
  ASSERT_EQ(executar("UPDATE pessoas SET nome = upper(nome) || 'ã' WHERE id % 5 = 0"), SQLITE_OK);
  EXPECT_EQ(consultar("PRAGMA integrity_check"), QStringList({"ok"}));

  const QStringList ordenados = consultar("SELECT nome FROM pessoas ORDER BY nome");
  ASSERT_EQ(ordenados.size(), int(textos.size() - textos.size() / 3));
  // Each neighbour in the ORDER BY output must be non-decreasing under the collation.
  for (qsizetype i = 1; i < ordenados.size(); ++i)
    EXPECT_LE(compararQString(ordenados[i - 1], ordenados[i]), 0)
        << mostrar(ordenados[i - 1]) << " / " << mostrar(ordenados[i]);
}

}  // namespace
