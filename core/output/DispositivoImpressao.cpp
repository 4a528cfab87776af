/*
 * Holds the system-printer supplier given to definirImpressoraDoSistema, and names each
 * Propriedade.
 */
#include "core/output/DispositivoImpressao.h"

namespace {

FornecedorImpressora fornecedor_;

}  // namespace

QString nomePropriedade(Propriedade propriedade) {
  // These names follow the enum's order and are indexed by its value, so a new member needs its
  // name at the same position.
  static const char* const nomes[] = {
      "CurrentX",   "CurrentY",       "ScaleWidth",    "ScaleHeight", "ScaleMode", "DrawStyle",
      "DrawWidth",  "ForeColor",      "FillColor",     "FontName",    "FontSize",  "FontBold",
      "FontItalic", "FontStrikethru", "FontUnderline", "Orientation", "Width",     "Height",
  };
  return nomes[int(propriedade)];
}

void definirImpressoraDoSistema(FornecedorImpressora fornecedor) {
  fornecedor_ = std::move(fornecedor);
}

// Null when no supplier is set; otherwise the supplier is asked on every call.
std::shared_ptr<SuperficieDesenho> Printer() { return fornecedor_ ? fornecedor_() : nullptr; }
