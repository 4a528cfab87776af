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

const Decomposicao* decomposicao(char32_t c) {
  if (c < 0xC0) return nullptr;  // the first one is À
  const auto d = std::lower_bound(Decomposicoes.begin(), Decomposicoes.end(), c,
                                  [](const Decomposicao& x, char32_t v) { return x.codigo < v; });
  return d != Decomposicoes.end() && d->codigo == c ? &*d : nullptr;
}

void decompor(char32_t c, std::u32string& saida) {
  if (c - SilabaInicial < char32_t(Silabas)) return decomporHangul(c, saida);
  if (const Decomposicao* d = decomposicao(c))
    saida.append(Sequencias.data() + d->inicio, d->tamanho);
  else
    saida += c;
}

char32_t dobrar(char32_t c) {
  if (c < 0x80) return c - U'A' < 26u ? c + 32 : c;
  const auto d = std::lower_bound(Dobras.begin(), Dobras.end(), c,
                                  [](const Dobra& x, char32_t v) { return x.de < v; });
  return d != Dobras.end() && d->de == c ? d->para : c;
}

// Canonical order: every run of two or more marks sorted by class, stably.
void ordenarMarcas(std::u32string& texto) {
  const auto porClasse = [](char32_t a, char32_t b) {
    return classeCombinatoria(a) < classeCombinatoria(b);
  };
  for (std::size_t i = 0; i < texto.size();) {
    if (classeCombinatoria(texto[i]) == 0) {
      ++i;
      continue;
    }
    std::size_t fim = i + 1;
    while (fim < texto.size() && classeCombinatoria(texto[fim]) != 0) ++fim;
    if (fim - i > 1) std::stable_sort(texto.begin() + i, texto.begin() + fim, porClasse);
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
  // Folding a base into a base that does not decompose keeps the text decomposed; anything
  // else (a mark that folds, a fold that decomposes) needs the second pass.
  bool decomposto = true;
  for (char32_t& c : dobrado) {
    const char32_t f = dobrar(c);
    if (f == c) continue;
    decomposto = decomposto && classeCombinatoria(c) == 0 && classeCombinatoria(f) == 0 &&
                 !decomposicao(f) && f - SilabaInicial >= char32_t(Silabas);
    c = f;
  }
  return decomposto ? dobrado : nfd(dobrado);
}

}  // namespace jet::unicode
