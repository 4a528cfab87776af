/*
 * Checks the unit picker's marking rules. Each test loads a list of units with definirUnidades,
 * applies the starting choice with marcarInicial, and then judges each later call to marcar,
 * definirUNsMarcadas, definirTodasMarcadas or definirValue by the row marks, the label, the code
 * list and value(). With multiple choice, row 0 is "(Todas)" and the unit rows follow it, so the
 * row index passed to marcar equals the unit code here only because codes run from 1. The helpers
 * build the units and reduce each state to a short mark string, so one expectation covers every
 * row.
 */
#include "core/controls/EscolhaUnidades.h"

#include "tests/support/ImpressaoQt.h"

#include <gtest/gtest.h>

namespace {

// Builds rows with codes 1 to quantas and the text "n - Loja n". Zero gives an empty list, which
// the no-units case uses.
QList<LinhaUnidade> unidades(int quantas) {
  QList<LinhaUnidade> linhas;
  for (int codigo = 1; codigo <= quantas; ++codigo)
    linhas << LinhaUnidade{codigo, QString("%1 - Loja %1").arg(codigo)};
  return linhas;
}

// The marks row by row: "T" for a marked "(Todas)", the code for a marked unit, "." unmarked.
QString marcas(const EscolhaUnidades& escolha) {
  QString texto;
  for (const LinhaUnidade& linha : escolha.linhas())
    texto += !linha.marcada                                 ? QString(".")
             : linha.codigo == EscolhaUnidades::CodigoTodas ? QString("T")
                                                            : QString::number(linha.codigo);
  return texto;
}

// The defaults are three units, multiple choice with a "(Todas)" row, my unit 2 not preferred
// first, and no default unit (-1). Each case overrides only the fields it names through designated
// initializers.
struct Carga {
  int unidades = 3;
  bool multipla = true;
  bool semTodas = false;
  EscolhaUnidades::Inicial inicial{.minhaUNPrimeiro = false, .MinhaUN = 2, .MinhaUNPadrao = -1};
};

// Follows the real loading order: units and options first, then marcarInicial.
EscolhaUnidades carregada(const Carga& carga) {
  EscolhaUnidades escolha;
  escolha.definirUnidades(unidades(carga.unidades), carga.multipla, carga.semTodas, carga.inicial);
  escolha.marcarInicial();
  return escolha;
}

}  // namespace

// Each row traces one starting choice. With minhaUNPrimeiro true and MinhaUN 9 absent, the default
// unit 3 is chosen, giving marks "...3" and value 3. With minhaUNPrimeiro false and an absent
// default unit 9, the choice falls back to all units and value -1.
TEST(EscolhaUnidades, EscolhaInicial) {
  const struct {
    const char* caso;
    Carga carga;
    const char* marcas;
    const char* rotulo;
    const char* codigos;
    int value;
  } casos[] = {
      {"todas, sem my unit", {}, "T123", " Todas ", "1,2,3", -1},
      {"s: the first row, which is (Todas)",
       {.semTodas = true},
       "T123",
       " 1 - Loja 1, 2 - Loja 2, 3 - Loja 3",
       "1,2,3",
       -1},
      {"m: my unit", {.inicial = {true, 2, -1}}, "..2.", " 2 - Loja 2", "2", 2},
      {"m with my unit missing falls to the default unit",
       {.inicial = {true, 9, 3}},
       "...3",
       " 3 - Loja 3",
       "3",
       3},
      {"default unit", {.inicial = {false, 2, 3}}, "...3", " 3 - Loja 3", "3", 3},
      {"default unit missing: all", {.inicial = {false, 2, 9}}, "T123", " Todas ", "1,2,3", -1},
      {"one choice: my unit", {.multipla = false}, ".2.", " 2 - Loja 2", "2", 2},
      {"one choice, my unit missing: the first row",
       {.multipla = false, .inicial = {false, 9, -1}},
       "1..",
       " 1 - Loja 1",
       "1",
       1},
      {"one choice of one unit is all of them",
       {.unidades = 1, .multipla = false, .inicial = {false, 9, -1}},
       "1",
       " Todas ",
       "1",
       1},
      {"no units", {.unidades = 0}, "", "", "", -1},
  };
  // SCOPED_TRACE names the failing case, since every case shares the same four expectations.
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    const EscolhaUnidades escolha = carregada(caso.carga);
    EXPECT_EQ(marcas(escolha), caso.marcas);
    EXPECT_EQ(escolha.rotulo(), caso.rotulo);
    EXPECT_EQ(escolha.codigos(), caso.codigos);
    EXPECT_EQ(escolha.value(), caso.value);
  }
}

// Five rows here: "(Todas)" plus units 1 to 4. Unlike the two-unit case, the first click returns
// false.
TEST(EscolhaUnidades, MarcarNaListaDeVarias) {
  EscolhaUnidades escolha = carregada({.unidades = 4});
  ASSERT_EQ(marcas(escolha), "T1234");

  // A unit unmarked takes "(Todas)" with it.
  EXPECT_FALSE(escolha.marcar(2, false));
  EXPECT_EQ(marcas(escolha), ".1.34");
  EXPECT_EQ(escolha.rotulo(), " 1 - Loja 1, 3 - Loja 3, 4 - Loja 4");
  EXPECT_EQ(escolha.UNsMarcadas(), "1,3,4");
  EXPECT_EQ(escolha.QuantasMarcadas(), 3);
  EXPECT_FALSE(escolha.TodasMarcadas());
  // With only some units marked, value() is the first marked code, 1 here, while the all-marked
  // start gave -1.
  EXPECT_EQ(escolha.value(), 1);

  // Marking the last one back is "all" again.
  escolha.marcar(2, true);
  EXPECT_EQ(marcas(escolha), "T1234");
  EXPECT_EQ(escolha.rotulo(), " Todas ");

  // "(Todas)" marks everything.
  escolha.marcar(1, false);
  escolha.marcar(3, false);
  escolha.marcar(4, false);
  EXPECT_EQ(marcas(escolha), "..2..");
  // Marking row 0, "(Todas)", marks every unit, however few were marked before.
  escolha.marcar(0, true);
  EXPECT_EQ(marcas(escolha), "T1234");

  // The last unit cannot be unmarked: the choice is never empty.
  escolha.marcar(1, false);
  escolha.marcar(2, false);
  escolha.marcar(3, false);
  EXPECT_EQ(marcas(escolha), "....4");
  // Unmarking the only marked unit is refused, so the marks and the label stay on unit 4.
  escolha.marcar(4, false);
  EXPECT_EQ(marcas(escolha), "....4");
  EXPECT_EQ(escolha.rotulo(), " 4 - Loja 4");
  EXPECT_EQ(escolha.UNsMarcadas(), "4");
}

// Without "(Todas)" as a choice, marking every unit leaves row 0 unmarked and the label lists each
// unit. Even so, TodasMarcadas is true and value() is -1.
TEST(EscolhaUnidades, SemTodasNaoViraTodasNemMarcaTodas) {
  EscolhaUnidades escolha = carregada({.unidades = 4, .semTodas = true, .inicial = {true, 2, -1}});
  ASSERT_EQ(marcas(escolha), "..2..");
  for (int linha : {1, 3, 4}) escolha.marcar(linha, true);
  EXPECT_EQ(marcas(escolha), ".1234");
  EXPECT_EQ(escolha.rotulo(), " 1 - Loja 1, 2 - Loja 2, 3 - Loja 3, 4 - Loja 4");
  EXPECT_TRUE(escolha.TodasMarcadas());
  EXPECT_EQ(escolha.value(), -1);
}

// With two units every click returns true, the signal that the list closes.
TEST(EscolhaUnidades, DuasUnidadesSaoUmaOuOutraEFechamALista) {
  EscolhaUnidades escolha = carregada({.unidades = 2});
  ASSERT_EQ(marcas(escolha), "T12");
  // With "(Todas)" and two units, a click on a unit chooses it alone, even the click that
  // unmarks it; every click closes the list.
  EXPECT_TRUE(escolha.marcar(2, false));
  EXPECT_EQ(marcas(escolha), "..2");
  EXPECT_TRUE(escolha.marcar(1, true));
  EXPECT_EQ(marcas(escolha), ".1.");
  EXPECT_EQ(escolha.rotulo(), " 1 - Loja 1");
  EXPECT_TRUE(escolha.marcar(0, true));
  EXPECT_EQ(marcas(escolha), "T12");
  EXPECT_EQ(escolha.rotulo(), " Todas ");
}

// In single choice, marcar moves the mark. Clicking row 2 (unit 3) unmarks unit 2 and leaves
// exactly one marked row.
TEST(EscolhaUnidades, UmaEscolhaTrocaALinha) {
  EscolhaUnidades escolha = carregada({.multipla = false});
  ASSERT_EQ(marcas(escolha), ".2.");
  EXPECT_FALSE(escolha.marcar(2, true));
  EXPECT_EQ(marcas(escolha), "..3");
  EXPECT_EQ(escolha.rotulo(), " 3 - Loja 3");
  EXPECT_EQ(escolha.value(), 3);
  EXPECT_EQ(escolha.QuantasMarcadas(), 1);
}

// My unit 2 is preferred first, so the initial choice is "..2.." and the fallbacks below return to
// it.
TEST(EscolhaUnidades, PropriedadesDefinidasPeloPrograma) {
  EscolhaUnidades escolha = carregada({.unidades = 4, .inicial = {true, 2, -1}});
  ASSERT_EQ(marcas(escolha), "..2..");

  // Codes are accepted in any order and with spaces. The marks follow row order, so "3, 1" comes
  // back as "1,3".
  escolha.definirUNsMarcadas("3, 1");
  EXPECT_EQ(marcas(escolha), ".1.3.");
  EXPECT_EQ(escolha.rotulo(), " 1 - Loja 1, 3 - Loja 3");
  EXPECT_EQ(escolha.UNsMarcadas(), "1,3");
  escolha.definirUNsMarcadas("1,2,3,4");
  EXPECT_EQ(marcas(escolha), "T1234");
  EXPECT_EQ(escolha.rotulo(), " Todas ");
  // Codes that name no row, and an empty list, make the initial choice.
  for (const char* nenhuma : {"", "9,x"}) {
    escolha.definirUNsMarcadas(nenhuma);
    EXPECT_EQ(marcas(escolha), "..2..") << nenhuma;
  }
  // "-1" selects all units, unlike definirValue(-1) below, which goes back to the initial choice.
  escolha.definirUNsMarcadas("-1");
  EXPECT_EQ(marcas(escolha), "T1234");

  // Clearing all keeps only the first unit marked, because the choice is never empty.
  escolha.definirTodasMarcadas(false);
  EXPECT_EQ(marcas(escolha), ".1...");
  escolha.definirTodasMarcadas(true);
  EXPECT_EQ(marcas(escolha), "T1234");
  EXPECT_EQ(escolha.rotulo(), " Todas ");

  escolha.definirValue(3);
  EXPECT_EQ(marcas(escolha), "T1234") << "an already chosen unit changes nothing";
  // definirValue adds a unit that is not yet chosen, and value() then reports it as the first
  // marked code (3 before 4). An unknown code such as 9 changes nothing.
  escolha.definirUNsMarcadas("4");
  escolha.definirValue(3);
  EXPECT_EQ(marcas(escolha), "...34");
  EXPECT_EQ(escolha.value(), 3);
  escolha.definirValue(9);
  EXPECT_EQ(marcas(escolha), "...34");
  escolha.definirValue(-1);
  EXPECT_EQ(marcas(escolha), "..2..");
}

// Counts are taken relative to the value after definirUnidades. Each later call must add exactly
// one rebuild.
TEST(EscolhaUnidades, CadaReconstrucaoContaUmaVez) {
  EscolhaUnidades escolha;
  escolha.definirUnidades(unidades(4), true, false, {});
  const int antes = escolha.atualizacoes();
  escolha.marcarInicial();  // every row marked at once: one rebuild
  EXPECT_EQ(escolha.atualizacoes(), antes + 1);
  escolha.marcar(2, false);
  EXPECT_EQ(escolha.atualizacoes(), antes + 2);
  escolha.definirUNsMarcadas("1,3");
  EXPECT_EQ(escolha.atualizacoes(), antes + 3);
}
