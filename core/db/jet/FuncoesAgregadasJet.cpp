#include "core/db/jet/ArgumentosJet.h"
#include "core/db/jet/FuncoesJet.h"

#include <cmath>

// Jet's aggregates that SQLite has not. First and Last give the value of the group's first or
// last row as the rows are read, a NULL too; StDev, StDevP, Var and VarP the spread of the
// values that are not NULL.
namespace jet::funcoes {
namespace {

struct Ponta {
  sqlite3_value* valor;  // a copy, owned until the result is given
};

template <bool ultima>
void passoPonta(sqlite3_context* c, int, Argumentos a) {
  auto* ponta = static_cast<Ponta*>(sqlite3_aggregate_context(c, sizeof(Ponta)));
  if (!ponta) return sqlite3_result_error_nomem(c);
  if (ponta->valor && !ultima) return;
  sqlite3_value* copia = sqlite3_value_dup(a[0]);
  if (!copia) return sqlite3_result_error_nomem(c);
  sqlite3_value_free(ponta->valor);
  ponta->valor = copia;
}

// SQLite calls it once for every group, also when the statement stops before the end.
void fimPonta(sqlite3_context* c) {
  auto* ponta = static_cast<Ponta*>(sqlite3_aggregate_context(c, 0));
  if (!ponta || !ponta->valor) return sqlite3_result_null(c);
  sqlite3_result_value(c, ponta->valor);
  sqlite3_value_free(ponta->valor);
}

// Welford's running mean and sum of squared deviations: nothing is lost when the values are
// large and close together.
struct Dispersao {
  qint64 n;
  double media;
  double quadrados;
};

void passoDispersao(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0])) return;
  const double v = numero(a[0]);
  auto* d = static_cast<Dispersao*>(sqlite3_aggregate_context(c, sizeof(Dispersao)));
  if (!d) return sqlite3_result_error_nomem(c);
  ++d->n;
  const double desvio = v - d->media;
  d->media += desvio / double(d->n);
  d->quadrados += desvio * (v - d->media);
}

// The sample's spread needs two values, the population's one.
template <bool amostra, bool desvioPadrao>
void fimDispersao(sqlite3_context* c) {
  const auto* d = static_cast<Dispersao*>(sqlite3_aggregate_context(c, 0));
  const qint64 n = d ? d->n : 0;
  if (n < (amostra ? 2 : 1)) return sqlite3_result_null(c);
  const double variancia = d->quadrados / double(amostra ? n - 1 : n);
  sqlite3_result_double(c, desvioPadrao ? std::sqrt(variancia) : variancia);
}

constexpr Agregacao Funcoes[] = {
    {"FIRST", protegido<passoPonta<false>>, fimPonta},
    {"LAST", protegido<passoPonta<true>>, fimPonta},
    {"STDEV", protegido<passoDispersao>, fimDispersao<true, true>},
    {"STDEVP", protegido<passoDispersao>, fimDispersao<false, true>},
    {"VAR", protegido<passoDispersao>, fimDispersao<true, false>},
    {"VARP", protegido<passoDispersao>, fimDispersao<false, false>},
};

}  // namespace

std::span<const Agregacao> funcoesAgregadas() { return Funcoes; }

}  // namespace jet::funcoes
