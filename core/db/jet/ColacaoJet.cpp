#include "core/db/jet/ColacaoJet.h"

#include "core/db/jet/UnicodeJet.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Every text has one key: its code points decomposed (NFD), case folded and decomposed again,
// cut into elements of one base code point and the marks that follow it (combining class not
// 0). Texts compare by the bases first, then by the marks of the first element where they
// differ. The fast paths below compute that same key, so mixing them keeps the order consistent.
namespace jet {
namespace {

// An invalid UTF-8 byte b reads as U+DC00+b, a lone surrogate no valid text holds, so that
// distinct bytes stay distinct.
constexpr char32_t BaseByteInvalido = 0xDC00;

// Marks before any base form an element of their own, ahead of every code point.
constexpr std::int32_t SemBase = -1;

constexpr char32_t minuscula(char32_t c) { return c - U'A' < 26u ? c + 32 : c; }

constexpr int sinal(int v) { return (v > 0) - (v < 0); }

struct Decomposto {
  char16_t base;
  char16_t marca;  // 0: none
};

// Decomposition and case folding of U+0000–U+00FF. No code point there is a mark, so each one
// is exactly one element.
constexpr std::array<Decomposto, 256> montarLatin1() {
  std::array<Decomposto, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = {char16_t(minuscula(char32_t(c))), 0};
  t[0xB5].base = 0x3BC;  // micro sign folds to Greek mu
  constexpr struct {
    char16_t maiuscula;
    char base;
    char16_t marca;
  } acentuadas[] = {
      {0xC0, 'a', 0x300}, {0xC1, 'a', 0x301}, {0xC2, 'a', 0x302}, {0xC3, 'a', 0x303},
      {0xC4, 'a', 0x308}, {0xC5, 'a', 0x30A}, {0xC7, 'c', 0x327}, {0xC8, 'e', 0x300},
      {0xC9, 'e', 0x301}, {0xCA, 'e', 0x302}, {0xCB, 'e', 0x308}, {0xCC, 'i', 0x300},
      {0xCD, 'i', 0x301}, {0xCE, 'i', 0x302}, {0xCF, 'i', 0x308}, {0xD1, 'n', 0x303},
      {0xD2, 'o', 0x300}, {0xD3, 'o', 0x301}, {0xD4, 'o', 0x302}, {0xD5, 'o', 0x303},
      {0xD6, 'o', 0x308}, {0xD9, 'u', 0x300}, {0xDA, 'u', 0x301}, {0xDB, 'u', 0x302},
      {0xDC, 'u', 0x308}, {0xDD, 'y', 0x301},
  };
  for (const auto& a : acentuadas) {
    t[a.maiuscula] = {char16_t(a.base), a.marca};
    t[a.maiuscula + 0x20] = {char16_t(a.base), a.marca};
  }
  for (char16_t sem : {0xC6, 0xD0, 0xD8, 0xDE}) t[sem].base = sem + 0x20;  // Æ Ð Ø Þ
  t[0xFF] = {u'y', 0x308};
  return t;
}
constexpr std::array<Decomposto, 256> Latin1 = montarLatin1();

class FonteUtf8 {
 public:
  using Unidade = unsigned char;
  FonteUtf8(const Unidade* p, const Unidade* fim) : p_(p), fim_(fim) {}
  bool acabou() const { return p_ == fim_; }

  // The end, or a well-formed code point of U+0000–U+00FF.
  bool seguinteEmLatin1() const {
    if (p_ == fim_ || *p_ < 0x80) return true;
    return (*p_ == 0xC2 || *p_ == 0xC3) && p_ + 1 != fim_ && (p_[1] & 0xC0) == 0x80;
  }

  // Reads a code point of U+0000–U+00FF; anything else stays unread.
  bool lerLatin1(char32_t& c) {
    if (p_ == fim_) return false;
    if (*p_ < 0x80) {
      c = *p_++;
      return true;
    }
    if (!seguinteEmLatin1()) return false;
    c = char32_t(*p_ & 0x1F) << 6 | (p_[1] & 0x3F);
    p_ += 2;
    return true;
  }

  char32_t proximo() {
    const unsigned b0 = *p_;
    const std::ptrdiff_t resta = fim_ - p_;
    auto continua = [&](int k) { return k < resta && (p_[k] & 0xC0) == 0x80; };
    auto bits = [&](int k) { return char32_t(p_[k] & 0x3F); };
    if (b0 < 0x80) {
      ++p_;
      return b0;
    }
    if (b0 >= 0xC2 && b0 <= 0xDF && continua(1)) {
      const char32_t c = (b0 & 0x1F) << 6 | bits(1);
      p_ += 2;
      return c;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF && continua(1) && continua(2)) {
      const char32_t c = (b0 & 0x0F) << 12 | bits(1) << 6 | bits(2);
      if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) {
        p_ += 3;
        return c;
      }
    }
    if (b0 >= 0xF0 && b0 <= 0xF4 && continua(1) && continua(2) && continua(3)) {
      const char32_t c = (b0 & 0x07) << 18 | bits(1) << 12 | bits(2) << 6 | bits(3);
      if (c >= 0x10000 && c <= 0x10FFFF) {
        p_ += 4;
        return c;
      }
    }
    ++p_;
    return BaseByteInvalido + b0;
  }

 private:
  const Unidade* p_;
  const Unidade* fim_;
};

class FonteUtf16 {
 public:
  using Unidade = char16_t;
  FonteUtf16(const Unidade* p, const Unidade* fim) : p_(p), fim_(fim) {}
  bool acabou() const { return p_ == fim_; }
  bool seguinteEmLatin1() const { return p_ == fim_ || *p_ < 0x100; }
  bool lerLatin1(char32_t& c) {
    if (p_ == fim_ || *p_ >= 0x100) return false;
    c = *p_++;
    return true;
  }
  // A lone surrogate reads as itself.
  char32_t proximo() {
    const char16_t u = *p_++;
    const bool alto = (u & 0xFC00) == 0xD800;
    if (alto && p_ != fim_ && (*p_ & 0xFC00) == 0xDC00)
      return 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(*p_++) - 0xDC00);
    return u;
  }

 private:
  const Unidade* p_;
  const Unidade* fim_;
};

struct Elemento {
  std::int32_t base = 0;
  std::u32string_view marcas;
};

bool ehMarca(char32_t c) { return unicode::classeCombinatoria(c) != 0; }

// The elements of one text: through the table while it stays in U+0000–U+00FF, then through
// the decomposition of the rest. The switch happens one code point early, at a Latin-1 one,
// because a mark after it belongs to its element (and decomposition never reorders across it).
template <class Fonte>
class Elementos {
 public:
  explicit Elementos(Fonte fonte) : fonte_(fonte) {}

  bool proximo(Elemento& e) {
    if (!lento_) {
      if (fonte_.acabou()) return false;
      const Fonte antes = fonte_;
      char32_t c;
      if (fonte_.lerLatin1(c) && fonte_.seguinteEmLatin1()) {
        const Decomposto d = Latin1[c];
        e.base = d.base;
        marca_ = d.marca;
        e.marcas = std::u32string_view(&marca_, d.marca ? 1 : 0);
        return true;
      }
      fonte_ = antes;
      decompor();
    }
    if (pos_ == chave_.size()) return false;
    e.base = ehMarca(chave_[pos_]) ? SemBase : std::int32_t(chave_[pos_++]);
    const std::size_t inicio = pos_;
    while (pos_ < chave_.size() && ehMarca(chave_[pos_])) ++pos_;
    e.marcas = std::u32string_view(chave_).substr(inicio, pos_ - inicio);
    return true;
  }

 private:
  void decompor() {
    std::u32string resto;
    while (!fonte_.acabou()) resto += fonte_.proximo();
    chave_ = unicode::chaveDeOrdem(resto);
    lento_ = true;
  }

  Fonte fonte_;
  bool lento_ = false;
  char32_t marca_ = 0;
  std::u32string chave_;
  std::size_t pos_ = 0;
};

// marcas: the order of the first differing marks already passed, 0 if none.
template <class Fonte>
int compararElementos(Elementos<Fonte>& a, Elementos<Fonte>& b, int marcas) {
  Elemento ea, eb;
  for (;;) {
    const bool temA = a.proximo(ea), temB = b.proximo(eb);
    if (!temA || !temB) return temA ? 1 : temB ? -1 : marcas;
    if (ea.base != eb.base) return ea.base < eb.base ? -1 : 1;
    if (marcas == 0 && ea.marcas != eb.marcas) marcas = ea.marcas < eb.marcas ? -1 : 1;
  }
}

template <class Fonte>
int comparar(const typename Fonte::Unidade* a, int na, const typename Fonte::Unidade* b, int nb) {
  // Common ASCII prefix: one element per unit, without marks.
  const int n = std::min(na, nb);
  int i = 0;
  for (; i < n; ++i) {
    const char32_t ca = a[i], cb = b[i];
    if ((ca | cb) >= 0x80) break;
    if (ca != cb) {
      const char32_t la = minuscula(ca), lb = minuscula(cb);
      if (la != lb) return la < lb ? -1 : 1;
    }
  }
  // Whatever follows an equal prefix adds elements or marks, never nothing.
  if (i == n) return sinal(na - nb);
  // Both in Latin-1: one table look-up per code point. A base that differs decides at once;
  // the marks of the last element are open until the next code point is read, so the general
  // way resumes at that element (decomposition never reorders across a Latin-1 code point).
  const int k = i > 0 ? i - 1 : 0;
  Fonte antesA(a + k, a + na), antesB(b + k, b + nb);
  Fonte fa(a + i, a + na), fb(b + i, b + nb);
  int marcas = 0, marcasAntes = 0;
  for (;;) {
    if (fa.acabou() && fb.acabou()) return marcas;
    // The longer text has another element, unless what follows is marks of its last one.
    if (fa.acabou() && fb.seguinteEmLatin1()) return -1;
    if (fb.acabou() && fa.seguinteEmLatin1()) return 1;
    const Fonte inicioA = fa, inicioB = fb;
    char32_t ca, cb;
    if (!fa.lerLatin1(ca) || !fb.lerLatin1(cb)) {
      fa = antesA;
      fb = antesB;
      marcas = marcasAntes;
      break;
    }
    const Decomposto da = Latin1[ca], db = Latin1[cb];
    if (da.base != db.base) return da.base < db.base ? -1 : 1;
    antesA = inicioA;
    antesB = inicioB;
    marcasAntes = marcas;
    if (marcas == 0 && da.marca != db.marca) marcas = da.marca < db.marca ? -1 : 1;
  }
  Elementos<Fonte> ea(fa), eb(fb);
  return compararElementos(ea, eb, marcas);
}

}  // namespace

int compararTextoJet(const char* a, int na, const char* b, int nb) {
  return comparar<FonteUtf8>(reinterpret_cast<const unsigned char*>(a), na,
                             reinterpret_cast<const unsigned char*>(b), nb);
}

int compararTextoJet(const char16_t* a, int na, const char16_t* b, int nb) {
  return comparar<FonteUtf16>(a, na, b, nb);
}

int colacaoJet(void*, int na, const void* a, int nb, const void* b) {
  return compararTextoJet(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

}  // namespace jet
