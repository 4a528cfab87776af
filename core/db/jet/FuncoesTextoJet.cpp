#include "core/db/jet/ArgumentosJet.h"
#include "core/db/jet/ColacaoJet.h"
#include "core/db/jet/FuncoesJet.h"

// Text functions. Lengths and positions count UTF-16 units, as VBA's strings do; a number
// argument is first made text as CStr makes it.
namespace jet::funcoes {
namespace {

// Windows-1252 at 0x80–0x9F; 0 where that code page leaves the position to U+0080–U+009F.
constexpr char16_t Cp1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int codigoCp1252(char16_t u) {
  for (int k = 0; k < 32; ++k)
    if (Cp1252[k] == u || (Cp1252[k] == 0 && u == 0x80 + k)) return 0x80 + k;
  return u < 0x80 || (u >= 0xA0 && u <= 0xFF) ? u : '?';
}

QChar deCp1252(int codigo) {
  if (codigo >= 0x80 && codigo < 0xA0 && Cp1252[codigo - 0x80]) return QChar(Cp1252[codigo - 0x80]);
  return QChar(char16_t(codigo));
}

void fAsc(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0])) return sqlite3_result_null(c);
  const QString t = texto(a[0]);
  if (t.isEmpty()) falhar(MensagemArgumentoInvalido);
  sqlite3_result_int(c, codigoCp1252(t[0].unicode()));
}

void fChr(sqlite3_context* c, int, Argumentos a) {
  const qint64 codigo = inteiro(a[0]);
  if (codigo < 0 || codigo > 255) falhar(MensagemArgumentoInvalido);
  resultado(c, QString(deCp1252(int(codigo))));
}

// Longer than any text the connection accepts.
bool longoDemais(sqlite3_context* c, qint64 unidades) {
  return unidades > sqlite3_limit(sqlite3_context_db_handle(c), SQLITE_LIMIT_LENGTH, -1);
}

void fSpace(sqlite3_context* c, int, Argumentos a) {
  const qint64 n = quantidade(a[0]);
  if (longoDemais(c, n)) return sqlite3_result_error_toobig(c);
  resultado(c, QByteArray(n, ' '));
}

void fString(sqlite3_context* c, int, Argumentos a) {
  const qint64 n = quantidade(a[0]);
  if (nulo(a[1])) return sqlite3_result_null(c);
  if (longoDemais(c, n)) return sqlite3_result_error_toobig(c);
  QChar caractere;
  if (ehNumero(a[1])) {
    caractere = deCp1252(int(((inteiro(a[1]) % 256) + 256) % 256));
  } else {
    const QString t = texto(a[1]);
    if (t.isEmpty()) falhar(MensagemArgumentoInvalido);
    caractere = t[0];
  }
  resultado(c, QString(n, caractere));
}

void fLen(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0])) return sqlite3_result_null(c);
  sqlite3_result_int64(c, texto(a[0]).size());
}

template <bool inicio, bool fim>
void fTrim(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0])) return sqlite3_result_null(c);
  // VBA trims spaces only, not tabs or line breaks.
  const QByteArray t = utf8(a[0]);
  qsizetype de = 0, ate = t.size();
  while (inicio && de < ate && t[de] == ' ') ++de;
  while (fim && ate > de && t[ate - 1] == ' ') --ate;
  resultado(c, t.mid(de, ate - de));
}

template <bool maiusculas>
void fCaixa(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0])) return sqlite3_result_null(c);
  resultado(c, maiusculas ? texto(a[0]).toUpper() : texto(a[0]).toLower());
}

// vbProperCase: a letter after a blank, tab, line break, form feed or NUL starts a word.
QString capitalizado(const QString& t) {
  QString r = t.toLower();
  bool inicio = true;
  for (qsizetype i = 0; i < r.size(); ++i) {
    if (inicio) r[i] = r[i].toUpper();
    const char16_t u = r[i].unicode();
    inicio = u == 0 || u == ' ' || (u >= 9 && u <= 13);
  }
  return r;
}

// StrConv: 1 upper case, 2 lower, 3 proper, alone or with 64 or 128 (ANSI to Unicode and
// back), which a text that is already Unicode does not need. Wide, narrow, katakana and
// hiragana exist only on East Asian systems.
void fStrConv(sqlite3_context* c, int, Argumentos a) {
  const qint64 conversao = inteiro(a[1]);
  const qint64 caixa = conversao & 3, codificacao = conversao & ~qint64(3);
  if ((caixa == 0 && codificacao == 0) ||
      (codificacao != 0 && codificacao != 64 && codificacao != 128))
    falhar(MensagemArgumentoInvalido);
  if (nulo(a[0])) return sqlite3_result_null(c);
  const QString t = texto(a[0]);
  switch (caixa) {
    case 1: return resultado(c, t.toUpper());
    case 2: return resultado(c, t.toLower());
    case 3: return resultado(c, capitalizado(t));
    default: return resultado(c, t);
  }
}

void fMid(sqlite3_context* c, int n, Argumentos a) {
  const qint64 inicio = posicao(a[1]);
  const qint64 tamanho = n > 2 ? quantidade(a[2]) : -1;
  if (nulo(a[0])) return sqlite3_result_null(c);
  resultado(c, texto(a[0]).mid(inicio - 1, tamanho));
}

template <bool daEsquerda>
void fPonta(sqlite3_context* c, int, Argumentos a) {
  const qint64 tamanho = quantidade(a[1]);
  if (nulo(a[0])) return sqlite3_result_null(c);
  resultado(c, daEsquerda ? texto(a[0]).left(tamanho) : texto(a[0]).right(tamanho));
}

// The compare argument of InStr and StrComp: 0 binary; 1 text and 2 the database's, both
// Jet's text order here, which is also what a query compares with when none is given.
bool binaria(sqlite3_value* v) {
  const qint64 modo = inteiro(v);
  if (modo < 0 || modo > 2) falhar(MensagemArgumentoInvalido);
  return modo == 0;
}

// InStr([start,] text, sought[, compare]): the start is required with a compare.
void fInStr(sqlite3_context* c, int n, Argumentos a) {
  const qint64 inicio = n > 2 ? posicao(a[0]) : 1;
  const bool exata = n > 3 && binaria(a[3]);
  sqlite3_value* onde = a[n > 2 ? 1 : 0];
  sqlite3_value* oque = a[n > 2 ? 2 : 1];
  if (nulo(onde) || nulo(oque)) return sqlite3_result_null(c);
  const QString s1 = texto(onde), s2 = texto(oque);
  if (s1.isEmpty() || inicio > s1.size()) return sqlite3_result_int(c, 0);
  if (s2.isEmpty()) return sqlite3_result_int64(c, inicio);
  // Text compare ignores case and counts accents, as the text order does.
  sqlite3_result_int64(
      c, s1.indexOf(s2, inicio - 1, exata ? Qt::CaseSensitive : Qt::CaseInsensitive) + 1);
}

void fStrComp(sqlite3_context* c, int n, Argumentos a) {
  const bool exata = n > 2 && binaria(a[2]);
  if (nulo(a[0]) || nulo(a[1])) return sqlite3_result_null(c);
  const QString s1 = texto(a[0]), s2 = texto(a[1]);
  const int r = exata ? s1.compare(s2) : compararTextoJet(s1, s2);
  sqlite3_result_int(c, (r > 0) - (r < 0));
}

void fFormat(sqlite3_context* c, int n, Argumentos a) {
  const auto saida = formatar(valorJet(a[0]), n > 1 ? texto(a[1]) : QString());
  if (!saida) return sqlite3_result_null(c);
  resultado(c, *saida);
}

constexpr Registro Funcoes[] = {
    {"ASC", 1, protegido<fAsc>},
    {"CHR", 1, protegido<fChr>},
    {"SPACE", 1, protegido<fSpace>},
    {"STRING", 2, protegido<fString>},
    {"LEN", 1, protegido<fLen>},
    {"TRIM", 1, protegido<fTrim<true, true>>},
    {"LTRIM", 1, protegido<fTrim<true, false>>},
    {"RTRIM", 1, protegido<fTrim<false, true>>},
    {"UCASE", 1, protegido<fCaixa<true>>},
    {"LCASE", 1, protegido<fCaixa<false>>},
    {"STRCONV", 2, protegido<fStrConv>},
    {"MID", 2, protegido<fMid>},
    {"MID", 3, protegido<fMid>},
    {"LEFT", 2, protegido<fPonta<true>>},
    {"RIGHT", 2, protegido<fPonta<false>>},
    {"INSTR", 2, protegido<fInStr>},
    {"INSTR", 3, protegido<fInStr>},
    {"INSTR", 4, protegido<fInStr>},
    {"STRCOMP", 2, protegido<fStrComp>},
    {"STRCOMP", 3, protegido<fStrComp>},
    {"FORMAT", 1, protegido<fFormat>},
    {"FORMAT", 2, protegido<fFormat>},
};

}  // namespace

std::span<const Registro> funcoesDeTexto() { return Funcoes; }

}  // namespace jet::funcoes
