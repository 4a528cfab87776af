/*
 * Gives SQLite Jet's concatenation, addition, LIKE and field-conversion operators, and registers
 * them on a connection together with the function tables of the other files and the aggregates.
 * LIKE patterns are compiled into a PadraoLike and cached as SQLite auxdata on the pattern
 * argument. casaLike and casaUm then match them, with case folding for literals and Jet's text
 * order for ranges. JET_CAMPO converts a value through converterParaCampo and turns a refusal into
 * a numbered error message. Registration runs table by table and stops at the first SQLite error.
 */
#include "core/db/jet/FuncoesJet.h"

#include "core/db/jet/ArgumentosJet.h"
#include "core/db/jet/ColacaoJet.h"
#include "core/db/jet/ErrosJet.h"
#include "core/db/jet/EscritaCampo.h"
#include "core/db/jet/TraducaoSql.h"

#include <QList>

#include <memory>
#include <string>
#include <vector>

namespace jet {
namespace {

using namespace funcoes;

void fConcat(sqlite3_context* c, int, Argumentos a) {
  // NULL only when both sides are; otherwise the two sides are joined as UTF-8.
  if (nulo(a[0]) && nulo(a[1])) return sqlite3_result_null(c);
  resultado(c, utf8(a[0]) + utf8(a[1]));
}

void fMais(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0]) || nulo(a[1])) return sqlite3_result_null(c);
  // Two values that are not numbers are joined as bytes; a number on either side makes it an
  // addition.
  const bool n0 = ehNumero(a[0]), n1 = ehNumero(a[1]);
  if (!n0 && !n1) return resultado(c, bytes(a[0]) + bytes(a[1]));
  if (sqlite3_value_type(a[0]) == SQLITE_INTEGER && sqlite3_value_type(a[1]) == SQLITE_INTEGER) {
    sqlite3_int64 soma;
    // Two integers add exactly while the sum fits in 64 bits; 9223372036854775807 + 1 overflows
    // and falls through to the REAL sum below.
    if (!__builtin_add_overflow(sqlite3_value_int64(a[0]), sqlite3_value_int64(a[1]), &soma))
      return sqlite3_result_int64(c, soma);
  }
  sqlite3_result_double(c, numero(a[0]) + numero(a[1]));
}

// LIKE's pattern, read once per statement when the pattern does not change.
struct PadraoLike {
  // Each Item is one pattern element; a Conjunto item holds the index of its entry in conjuntos.
  enum class Tipo { Literal, Qualquer, Digito, Estrela, Conjunto };
  struct Item {
    Tipo tipo;
    char32_t caractere = 0;  // folded
    std::size_t conjunto = 0;
  };
  struct Conjunto {
    bool negado = false;
    std::u32string caracteres;                        // folded
    std::vector<std::pair<QString, QString>> faixas;  // compared in the text order
  };
  std::vector<Item> itens;
  std::vector<Conjunto> conjuntos;
};

// Literals and set characters are stored folded and each text character is folded as it is
// compared, so matching ignores case.
char32_t dobrar(char32_t c) { return QChar::toCaseFolded(c); }

std::u32string ucs4(const QString& s) {
  std::u32string r;
  r.reserve(std::size_t(s.size()));
  for (char32_t c : s.toUcs4()) r += c;
  return r;
}

QString deUcs4(char32_t c) { return QString::fromUcs4(&c, 1); }

PadraoLike* compilarLike(const QString& texto) {
  const std::u32string p = ucs4(texto);
  auto padrao = std::make_unique<PadraoLike>();
  using Tipo = PadraoLike::Tipo;
  for (std::size_t i = 0; i < p.size(); ++i) {
    switch (p[i]) {
      case U'*':
        // Runs of stars collapse into one: "a**b" keeps a single Estrela.
        if (padrao->itens.empty() || padrao->itens.back().tipo != Tipo::Estrela)
          padrao->itens.push_back({Tipo::Estrela});
        break;
      case U'?': padrao->itens.push_back({Tipo::Qualquer}); break;
      case U'#': padrao->itens.push_back({Tipo::Digito}); break;
      case U'[': {
        const std::size_t fim = p.find(U']', i + 1);
        // A "[" without a closing "]" makes the whole pattern invalid.
        if (fim == std::u32string::npos) falhar(MensagemPadraoInvalido);
        std::u32string corpo = p.substr(i + 1, fim - i - 1);
        i = fim;
        if (corpo.empty()) break;  // "[]" matches the empty text
        PadraoLike::Conjunto conjunto;
        // A lone "!" is a set holding "!", not an empty negated set.
        if (corpo.size() > 1 && corpo[0] == U'!') {
          conjunto.negado = true;
          corpo.erase(0, 1);
        }
        for (std::size_t k = 0; k < corpo.size(); ++k) {
          // A "-" makes a range only between two characters: in "[-a]" or "[a-]" it is a plain
          // member.
          if (k + 2 < corpo.size() && corpo[k + 1] == U'-') {
            const QString de = deUcs4(corpo[k]), ate = deUcs4(corpo[k + 2]);
            // Ranges are kept unfolded and compared in Jet's text order; one that runs backwards,
            // such as "[z-a]", is refused.
            if (compararTextoJet(de, ate) > 0) falhar(MensagemPadraoInvalido);
            conjunto.faixas.emplace_back(de, ate);
            k += 2;
          } else {
            conjunto.caracteres += dobrar(corpo[k]);
          }
        }
        // The item records where its set will sit: the current size of conjuntos.
        padrao->itens.push_back({Tipo::Conjunto, 0, padrao->conjuntos.size()});
        padrao->conjuntos.push_back(std::move(conjunto));
        break;
      }
      default: padrao->itens.push_back({Tipo::Literal, dobrar(p[i])});
    }
  }
  // The caller owns the returned pattern.
  return padrao.release();
}

bool casaUm(const PadraoLike& padrao, const PadraoLike::Item& item, char32_t c) {
  using Tipo = PadraoLike::Tipo;
  switch (item.tipo) {
    case Tipo::Literal: return dobrar(c) == item.caractere;
    case Tipo::Qualquer: return true;
    case Tipo::Digito: return c >= U'0' && c <= U'9';
    // Stars are handled by casaLike and never match a single character here.
    case Tipo::Estrela: return false;
    case Tipo::Conjunto: {
      const PadraoLike::Conjunto& conjunto = padrao.conjuntos[item.conjunto];
      bool dentro = conjunto.caracteres.find(dobrar(c)) != std::u32string::npos;
      if (!dentro && !conjunto.faixas.empty()) {
        const QString s = deUcs4(c);
        for (const auto& [de, ate] : conjunto.faixas)
          if (compararTextoJet(de, s) <= 0 && compararTextoJet(s, ate) <= 0) {
            dentro = true;
            break;
          }
      }
      // Negation flips membership: with "[!a-c]" a "d" matches.
      return dentro != conjunto.negado;
    }
  }
  return false;
}

bool casaLike(const PadraoLike& padrao, const std::u32string& t) {
  const auto& itens = padrao.itens;
  constexpr std::size_t Nenhuma = std::size_t(-1);
  // estrela holds only the last star seen; depoisDaEstrela is the text position where the items
  // after it last started matching.
  std::size_t i = 0, p = 0, estrela = Nenhuma, depoisDaEstrela = 0;
  // A star first takes nothing, then one more character each time what follows fails.
  while (i < t.size()) {
    if (p < itens.size() && itens[p].tipo == PadraoLike::Tipo::Estrela) {
      estrela = p++;
      depoisDaEstrela = i;
    } else if (p < itens.size() && casaUm(padrao, itens[p], t[i])) {
      ++p;
      ++i;
    } else if (estrela != Nenhuma) {
      // The star swallows one more character and the items after it start again: with "a*c"
      // against "abc", "c" fails on "b", then matches at position 2.
      p = estrela + 1;
      i = ++depoisDaEstrela;
    } else {
      return false;
    }
  }
  while (p < itens.size() && itens[p].tipo == PadraoLike::Tipo::Estrela) ++p;
  // Trailing stars match the empty rest, so "ab*" matches "ab"; an empty text matches only a
  // pattern of stars or no items.
  return p == itens.size();
}

void fLike(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0]) || nulo(a[1])) return sqlite3_result_null(c);
  // Slot 1 caches the compiled form of the pattern argument for as long as SQLite keeps it.
  auto* padrao = static_cast<PadraoLike*>(sqlite3_get_auxdata(c, 1));
  if (!padrao) {
    padrao = compilarLike(texto(a[1]));
    sqlite3_set_auxdata(c, 1, padrao, [](void* p) { delete static_cast<PadraoLike*>(p); });
    // SQLite may have freed it already when the pattern is not constant.
    padrao = static_cast<PadraoLike*>(sqlite3_get_auxdata(c, 1));
    if (!padrao) {
      // Compiled again for this call alone and freed when it returns.
      std::unique_ptr<PadraoLike> proprio(compilarLike(texto(a[1])));
      return booleano(c, casaLike(*proprio, ucs4(texto(a[0]))));
    }
  }
  booleano(c, casaLike(*padrao, ucs4(texto(a[0]))));
}

// A value on its way into a field. The rule (see regraDoCampo) is bound by the engine;
// without one the value goes as it is.
void fCampo(sqlite3_context* c, int, Argumentos a) {
  // A NULL rule or value returns the value unchanged.
  if (nulo(a[0]) || nulo(a[1])) return sqlite3_result_value(c, a[1]);
  const sqlite3_int64 regra = sqlite3_value_int64(a[0]);
  Armazenavel v;
  v.tipo = sqlite3_value_type(a[1]);
  if (v.tipo == SQLITE_INTEGER) v.inteiro = sqlite3_value_int64(a[1]);
  if (v.tipo == SQLITE_FLOAT) v.real = sqlite3_value_double(a[1]);
  if (v.tipo == SQLITE_TEXT || v.tipo == SQLITE_BLOB) {
    const void* dados = v.tipo == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(a[1]))
                                              : sqlite3_value_blob(a[1]);
    // fromRawData wraps SQLite's buffer without copying, so v.bytes holds only while a[1] is
    // unchanged.
    v.bytes = QByteArray::fromRawData(static_cast<const char*>(dados), sqlite3_value_bytes(a[1]));
  }
  const int tipoAntes = v.tipo;
  const char* bytesAntes = v.bytes.constData();
  long recusa = 0;
  // The rule's type and size both come out of the one bound integer.
  switch (converterParaCampo(v, tipoDaRegra(regra), tamanhoDaRegra(regra))) {
    case Recusa::Nenhuma: break;
    case Recusa::Incompativel: recusa = erro::TipoIncompativel; break;
    case Recusa::Estouro: recusa = erro::EstouroDeCampo; break;
    case Recusa::GrandeDemais: recusa = erro::CampoPequenoDemais; break;
  }
  if (recusa) {
    // Each refusal becomes the numbered Jet error message of its kind.
    const QByteArray mensagem = erro::mensagemNumerada(erro::falha(recusa)).toUtf8();
    return sqlite3_result_error(c, mensagem.constData(), int(mensagem.size()));
  }
  // Same type and same buffer mean the text or blob went through untouched, so the original value
  // is returned without a copy.
  if (v.tipo == tipoAntes && v.bytes.constData() == bytesAntes &&
      (v.tipo == SQLITE_TEXT || v.tipo == SQLITE_BLOB))
    return sqlite3_result_value(c, a[1]);
  switch (v.tipo) {
    case SQLITE_INTEGER: return sqlite3_result_int64(c, v.inteiro);
    case SQLITE_FLOAT: return sqlite3_result_double(c, v.real);
    case SQLITE_TEXT: return resultado(c, v.bytes);
    default: sqlite3_result_blob(c, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT);
  }
}

constexpr Registro Operadores[] = {
    {"JET_CAMPO", 2, protegido<fCampo>},
    {"JET_CONCAT", 2, protegido<fConcat>},
    {"JET_MAIS", 2, protegido<fMais>},
    {"JET_LIKE", 2, protegido<fLike>},
};

// No side effects: usable in views and triggers, and the deterministic ones in indexes.
constexpr int Inocua = SQLITE_UTF8 | SQLITE_INNOCUOUS;

int registrar(sqlite3* db, std::span<const Registro> tabela) {
  for (const Registro& r : tabela) {
    // Entries not marked deterministic, such as the clocks, go without SQLITE_DETERMINISTIC; each
    // name and argument count is a separate SQLite function, so overloads by count coexist.
    const int flags = Inocua | (r.deterministica ? SQLITE_DETERMINISTIC : 0);
    const int rc = sqlite3_create_function_v2(db, r.nome, r.argumentos, flags, nullptr, r.corpo,
                                              nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

int registrar(sqlite3* db, std::span<const Agregacao> tabela) {
  for (const Agregacao& a : tabela) {
    // Every aggregate takes exactly one argument.
    const int rc = sqlite3_create_function_v2(db, a.nome, 1, Inocua | SQLITE_DETERMINISTIC, nullptr,
                                              nullptr, a.passo, a.fim, nullptr);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

}  // namespace

int registrarFuncoesJet(sqlite3* db) {
  // Tables are registered in order and the first failing code is returned, leaving the functions
  // already registered in place.
  for (const auto tabela :
       {std::span<const Registro>(Operadores), funcoesAritmeticas(), funcoesDeValor(),
        funcoesNumericas(), funcoesDeTexto(), funcoesDeData()})
    if (const int rc = registrar(db, tabela); rc != SQLITE_OK) return rc;
  return registrar(db, funcoesAgregadas());
}

int registrarColacao(sqlite3* db) {
  return sqlite3_create_collation_v2(db, NomeColacao, SQLITE_UTF8, nullptr, colacaoJet, nullptr);
}

}  // namespace jet
