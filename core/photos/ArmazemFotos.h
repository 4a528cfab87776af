#pragma once

#include <QString>

// The photo store of "Vavad.mdb": one link table per kind of record (0 products,
// 1 customers, 2 employees, 3 suppliers), each row a code and the photo's file name in the
// photo folder.
namespace armazem {

struct Cadastro {
  const char* tabela;         // the link table
  const char* tabelaRemocao;  // the same, as the removal names it
  bool codigoTexto;           // products: the code is a text; the others are numbers
  const char* nomeSelecione;  // as "Selecione um ... para escolher uma fotografia." names it
};
const Cadastro& cadastro(int tipo);

// "codigo = '...'" for products, "codigo = n" for the others. A code is data: an apostrophe
// in it is doubled inside the quotes the condition has always had.
QString condicaoCodigo(int tipo, const QString& codigo);

// The product's web date becomes today in the Zenfa database: its photo changed.
void pGravarDataWeb(const QString& codigo);

}  // namespace armazem
