#include "core/config/configBASE.h"
#include "core/db/BasesDoPrograma.h"
#include "core/permissions/mod_Cust_Modulo_Permissoes.h"
#include "core/vb/ConversoesVB.h"

#include <variant>

// The settings are walked from the same two lists when they are read and when they are
// written back, so that both always agree.

namespace {

// What stands for the value read when it is missing.
enum class Regra {
  SeNulo,      // null
  SeVazio,     // null or an empty text
  SeEmBranco,  // null or blanks only; also written back in place of blanks
  SeZero,      // null or zero
  Direto,      // nothing: a null fails to convert
};

bool usaPadrao(Regra regra, const QVariant& valor) {
  if (valor.isNull()) return regra != Regra::Direto;
  switch (regra) {
    case Regra::SeVazio: return valor.toString().isEmpty();
    case Regra::SeEmBranco: return valor.toString().trimmed().isEmpty();
    case Regra::SeZero: return valor.toDouble() == 0;
    default: return false;
  }
}

}  // namespace

struct configBASE::Habilita {
  std::int32_t codigo;
  bool configBASE::*propriedade;
  bool (*padrao)(const configBASE&);
};

const configBASE::Habilita configBASE::Habilitas[] = {
#define CONFIG_HABILITA(codigo, nome, padrao) \
  {codigo, &configBASE::nome, []([[maybe_unused]] const configBASE& c) { return bool(padrao); }},
#define CONFIG_HABILITA_PRIVADO CONFIG_HABILITA
#include "core/config/configBASE_Habilita.inc"
#undef CONFIG_HABILITA
#undef CONFIG_HABILITA_PRIVADO
};

struct configBASE::CampoConfig {
  QString campo;
  std::variant<Long configBASE::*, Integer configBASE::*, Texto configBASE::*,
               Dinheiro configBASE::*, Data configBASE::*>
      propriedade;
  Regra regra;
  QVariant padrao;
  int corte;  // the longest text written back; 0 for any
};

const configBASE::CampoConfig configBASE::Campos[] = {
#define CONFIG_CAMPO(campo, nome, tipo, regra, padrao, corte) \
  {#campo, &configBASE::nome, Regra::regra, QVariant(padrao), corte},
#define CONFIG_CAMPO_PRIVADO CONFIG_CAMPO
#include "core/config/configBASE_Campos.inc"
#undef CONFIG_CAMPO
#undef CONFIG_CAMPO_PRIVADO
};

void configBASE::carregarHabilitas() {
  for (const Habilita& h : Habilitas) {
    try {
      this->*h.propriedade =
          mod_Cust_Modulo::fPermissao(h.codigo, 0, mod_Cust_Modulo::LerPermissao, h.padrao(*this));
    } catch (const Falha&) {
      // The setting keeps its value; the next one is read.
    }
  }
}

void configBASE::gravarHabilitas() {
  for (const Habilita& h : Habilitas)
    mod_Cust_Modulo::fPermissao(h.codigo, 0, mod_Cust_Modulo::GravarPermissao,
                                this->*h.propriedade);
}

void configBASE::carregarCampos(const dao::Recordset& rs) {
  for (const CampoConfig& c : Campos) {
    try {
      QVariant valor = rs.valor(c.campo);
      if (usaPadrao(c.regra, valor)) valor = c.padrao;
      std::visit(
          [&](auto membro) {
            auto& propriedade = this->*membro;
            using Tipo = std::decay_t<decltype(propriedade)>;
            if constexpr (std::is_same_v<Tipo, Long>)
              propriedade = conversao::cLng(valor);
            else if constexpr (std::is_same_v<Tipo, Integer>)
              propriedade = conversao::cInt(valor);
            else if constexpr (std::is_same_v<Tipo, Texto>)
              propriedade = conversao::cStr(valor);
            else if constexpr (std::is_same_v<Tipo, Dinheiro>)
              propriedade = conversao::cCur(valor);
            else
              propriedade = valor;
          },
          c.propriedade);
    } catch (const Falha&) {
      // The property keeps its value; the next field is read.
    }
  }
}

void configBASE::gravarCampos(dao::Recordset& rs, const QStringList& campos) const {
  for (const CampoConfig& c : Campos) {
    if (!campos.contains(c.campo, Qt::CaseInsensitive)) continue;
    const QVariant valor = std::visit(
        [&](auto membro) -> QVariant {
          const auto& propriedade = this->*membro;
          using Tipo = std::decay_t<decltype(propriedade)>;
          if constexpr (std::is_same_v<Tipo, Dinheiro>) {
            return propriedade.emDecimal();
          } else if constexpr (std::is_same_v<Tipo, Texto>) {
            if (c.regra == Regra::SeEmBranco && usaPadrao(c.regra, propriedade)) return c.padrao;
            return c.corte > 0 ? propriedade.trimmed().left(c.corte) : propriedade;
          } else if constexpr (std::is_same_v<Tipo, Data>) {
            return propriedade;
          } else {
            return int(propriedade);
          }
        },
        c.propriedade);
    rs.definirValor(c.campo, valor);
  }
}

void configBASE::gravarTodosCampos(dao::Recordset& rs) const {
  QStringList todos;
  for (const CampoConfig& c : Campos) todos << c.campo;
  gravarCampos(rs, todos);
}
