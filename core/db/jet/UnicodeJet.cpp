#include "core/db/jet/UnicodeJet.h"

#include <algorithm>

namespace jet::unicode {
namespace {

// Hangul syllables: LV and LVT by arithmetic, as the standard defines them.
constexpr char32_t SilabaInicial = 0xAC00, Inicial = 0x1100, Medial = 0x1161, Final = 0x11A7;
constexpr int Mediais = 21, Finais = 28, Silabas = 19 * Mediais * Finais;

void decomporHangul(char32_t s, std::u32string& saida) {
  const int indice = int(s - SilabaInicial);
  saida += Inicial + indice / (Mediais * Finais);
  saida += Medial + indice % (Mediais * Finais) / Finais;
  if (const int f = indice % Finais) saida += Final + f;
}

void decompor(char32_t c, std::u32string& saida) {
  if (c - SilabaInicial < char32_t(Silabas)) return decomporHangul(c, saida);
  const auto d = std::lower_bound(Decomposicoes.begin(), Decomposicoes.end(), c,
                                  [](const Decomposicao& x, char32_t v) { return x.codigo < v; });
  if (d == Decomposicoes.end() || d->codigo != c) {
    saida += c;
    return;
  }
  saida.append(Sequencias.data() + d->inicio, d->tamanho);
}

char32_t dobrar(char32_t c) {
  const auto d = std::lower_bound(Dobras.begin(), Dobras.end(), c,
                                  [](const Dobra& x, char32_t v) { return x.de < v; });
  return d != Dobras.end() && d->de == c ? d->para : c;
}

// Canonical order: every run of marks sorted by class, stably.
void ordenarMarcas(std::u32string& texto) {
  const auto porClasse = [](char32_t a, char32_t b) {
    return classeCombinatoria(a) < classeCombinatoria(b);
  };
  for (auto i = texto.begin(); i != texto.end();) {
    if (classeCombinatoria(*i) == 0) {
      ++i;
      continue;
    }
    auto fim = std::find_if(i, texto.end(), [](char32_t c) { return classeCombinatoria(c) == 0; });
    std::stable_sort(i, fim, porClasse);
    i = fim;
  }
}

std::u32string nfd(std::u32string_view texto) {
  std::u32string saida;
  saida.reserve(texto.size());
  for (char32_t c : texto) decompor(c, saida);
  ordenarMarcas(saida);
  return saida;
}

}  // namespace

std::uint8_t classeCombinatoria(char32_t c) {
  if (c < 0x300) return 0;
  const auto f = std::lower_bound(Classes.begin(), Classes.end(), c,
                                  [](const FaixaDeClasse& x, char32_t v) { return x.ultimo < v; });
  return f != Classes.end() && f->primeiro <= c ? f->classe : 0;
}

std::u32string chaveDeOrdem(std::u32string_view texto) {
  std::u32string dobrado = nfd(texto);
  for (char32_t& c : dobrado) c = dobrar(c);
  return nfd(dobrado);
}

}  // namespace jet::unicode
