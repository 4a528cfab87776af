#include "core/photos/ArmazemFotos.h"

#include "core/db/BasesDoPrograma.h"
#include "core/platform/Plataforma.h"

namespace armazem {

const Cadastro& cadastro(int tipo) {
  static const Cadastro cadastros[] = {
      {"tabela_pro_fotos", "Tabela_pro_fotos", true, "PRODUTO"},
      {"tabela_cli_fotos", "Tabela_cli_fotos", false, "CLIENTE"},
      {"tabela_fun_fotos", "Tabela_fun_fotos", false, "FUNCIONÁRIO"},
      {"tabela_for_fotos", "Tabela_for_fotos", false, "FORNECEDOR"},
  };
  return cadastros[tipo];
}

QString condicaoCodigo(int tipo, const QString& codigo) {
  if (cadastro(tipo).codigoTexto) return "codigo = '" + QString(codigo).replace("'", "''") + "'";
  return "codigo = " + codigo;
}

void pGravarDataWeb(const QString& codigo) {
  Camada_BaseDados& base = baseZenfa();
  QString sql = "UPDATE Tabela_Pro SET Data_Web = " +
                base.Con_DataHora(plataforma::atual().agora().date(), false, true, true, false) +
                " WHERE Codigo = " + base.Con_Texto(codigo);
  base.COMANDO_Executar(sql, true, false, true, 270);
}

}  // namespace armazem
