#include "core/config/configBASE.h"
#include "core/errors/mod_TratamentoErro.h"
#include "core/vb/ConversoesVB.h"

// The memo cfgValores holds "<name>value</name>" entries, each followed by CR LF.

namespace {

struct Marcas {
  qsizetype inicioValor = -1;  // just after the opening tag
  qsizetype fimValor = -1;     // where the closing tag starts
  bool achadas() const { return inicioValor >= 0 && fimValor >= 0; }
};

Marcas procurar(const QString& lista, const QString& nome) {
  const QString abre = "<" + nome + ">";
  const qsizetype inicio = lista.indexOf(abre);
  if (inicio < 0) return {};
  // The closing tag after the opening one: one before it closes nothing.
  const qsizetype fim = lista.indexOf("</" + nome + ">", inicio + abre.size());
  if (fim < 0) return {};
  // An opening tag left unclosed before the entry is not part of its value.
  return {lista.lastIndexOf(abre, fim - abre.size()) + abre.size(), fim};
}

QString entrada(const QString& nome, const QString& valor) {
  return "<" + nome + ">" + valor + "</" + nome + ">\r\n";
}

}  // namespace

std::optional<QString> configBASE::valorCfg(const QString& lista, const QString& nome) {
  const Marcas marcas = procurar(lista, nome);
  if (!marcas.achadas()) return std::nullopt;
  return lista.mid(marcas.inicioValor, marcas.fimValor - marcas.inicioValor);
}

QString configBASE::comValorCfg(const QString& lista, const QString& nome, const QString& valor) {
  const Marcas marcas = procurar(lista, nome);
  if (!marcas.achadas()) return lista + entrada(nome, valor);
  // The value between the tags the reading found, whatever follows the closing tag.
  QString nova = lista;
  return nova.replace(marcas.inicioValor, marcas.fimValor - marcas.inicioValor, valor);
}

QString configBASE::fCFGbuscar(const QString& Propriedade, const QString& vPadrao) {
  try {
    const std::optional<QString> valor = valorCfg(cfgValores_, Propriedade);
    if (!valor || (valor->trimmed().isEmpty() && !vPadrao.trimmed().isEmpty())) {
      pCFGeditar(Propriedade, vPadrao);
      return vPadrao;
    }
    return *valor;
  } catch (const Falha& falha) {
    mod_TratamentoErro::Sub_GravaLogErro(mod_TratamentoErro::fTextoErro(falha),
                                         "configBASE.fCFGbuscar");
    return {};
  }
}

void configBASE::pCFGeditar(const QString& Propriedade, const QString& ValorNovo) {
  cfgValores_ = comValorCfg(cfgValores_, Propriedade, ValorNovo);
}

void configBASE::Sub_Tbl_Config_cfgValores(int vOperacao) {
  const struct {
    const char* nome;
    Moeda configBASE::*propriedade;
    const char* padrao;
  } valores[] = {
      {"ImpostoIRPJ", &configBASE::ImpostoIRPJ, "0,00"},
      {"ImpostoCSLL", &configBASE::ImpostoCSLL, "0,00"},
      {"VlrPercDesc", &configBASE::PercentualDescontoDinheiro, "0,00"},
      {"PercToleAjusDesc", &configBASE::PercentualToleranciaDescontoDinheiro, "0,00"},
      {"MarkupPadraoEmbalagem", &configBASE::MarkupPadraoEmbalagem, "60,00"},
  };
  for (const auto& v : valores) {
    // One value that cannot be read does not keep the others from being read.
    try {
      if (vOperacao == 1)
        pCFGeditar(v.nome, (this->*v.propriedade).formatado());
      else if (vOperacao == 2)
        this->*v.propriedade = conversao::cCur(fCFGbuscar(v.nome, v.padrao));
    } catch (const Falha& falha) {
      mod_TratamentoErro::Sub_GravaLogErro(mod_TratamentoErro::fTextoErro(falha),
                                           "configBASE.Sub_Tbl_Config_cfgValores");
    }
  }
}
