#pragma once

#include <QString>

// A pending operation of the database layer: a schema change, or one field/value pair of
// the next INSERT or UPDATE (comCampo, comValor).
struct Camada_BaseDados_Estrutura {
  long TipoOperacao = 0;
  QString Tabela;
  QString Campo;
  QString Indice;
  QString TabelaDestino;
  QString CampoDestino;
  QString IndiceDestino;
  QString ValorPadrao;
  bool CampoTexto = false;
  bool Criado = false;
  bool Unico = false;
  bool Primario = false;
  QString CamposSeparadosPorVirgula;
  bool IgnorarErro = false;
  QString comCampo;
  QString comValor;
};
