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
  Marcas marcas;
  const qsizetype inicio = lista.indexOf(abre);
  if (inicio < 0) return marcas;
  marcas.inicioValor = inicio + abre.size();
  // The closing tag after the opening one: one before it closes nothing.
  marcas.fimValor = lista.indexOf("</" + nome + ">", marcas.inicioValor);
  return marcas;
}

QString entrada(const QString& nome, const QString& valor) {
  return "<" + nome + ">" + valor + "</" + nome + ">\r\n";
}

}  // namespace

QString configBASE::fCFGbuscar(const QString& Propriedade, const QString& vPadrao) {
  try {
    const Marcas marcas = procurar(cfgValores_, Propriedade);
    if (!marcas.achadas()) {
      pCFGeditar(Propriedade, vPadrao);
      return vPadrao;
    }
    const QString valor = cfgValores_.mid(marcas.inicioValor, marcas.fimValor - marcas.inicioValor);
    if (valor.trimmed().isEmpty() && !vPadrao.trimmed().isEmpty()) {
      pCFGeditar(Propriedade, vPadrao);
      return vPadrao;
    }
    return valor;
  } catch (const Falha& falha) {
    mod_TratamentoErro::Sub_GravaLogErro(mod_TratamentoErro::fTextoErro(falha),
                                         "configBASE.fCFGbuscar");
    return {};
  }
}

void configBASE::pCFGeditar(const QString& Propriedade, const QString& ValorNovo) {
  const Marcas marcas = procurar(cfgValores_, Propriedade);
  if (!marcas.achadas()) {
    cfgValores_ += entrada(Propriedade, ValorNovo);
    return;
  }
  const QString antigo = cfgValores_.mid(marcas.inicioValor, marcas.fimValor - marcas.inicioValor);
  cfgValores_.replace(entrada(Propriedade, antigo), entrada(Propriedade, ValorNovo));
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
