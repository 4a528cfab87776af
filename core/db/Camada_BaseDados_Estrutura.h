/*
 * Holds one pending operation of the database layer as plain public fields that the Add methods
 * fill. Each Add method sets only its own subset of fields and leaves the rest as they were, so an
 * object that is reused keeps values from earlier calls unless they are overwritten. Every Add
 * method resets Criado to false.
 */
#pragma once

#include <QString>

// A pending operation of the database layer: a schema change, or one field/value pair of
// the next INSERT or UPDATE (comCampo, comValor). TipoOperacao: 0 create, 1 delete, 2 rename,
// and for fields 3 default value, 4 text size.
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
  // Field list shared by AddTabela and AddIndice, so whichever of the two ran last decides its
  // value.
  QString CamposSeparadosPorVirgula;
  bool IgnorarErro = false;
  QString comCampo;
  QString comValor;

  // Sets no Campo or Indice, so values left from an earlier AddCampo or AddIndice stay in place.
  void AddTabela(long newTipoOperacao, const QString& newTabela,
                 const QString& newCamposSeparadosPorVirgula, const QString& newTabelaDestino,
                 bool newIgnorarErro) {
    TipoOperacao = newTipoOperacao;
    Tabela = newTabela;
    CamposSeparadosPorVirgula = newCamposSeparadosPorVirgula;
    TabelaDestino = newTabelaDestino;
    IgnorarErro = newIgnorarErro;
    Criado = false;
  }
  void AddCampo(long newTipoOperacao, const QString& newTabela, const QString& newCampo,
                const QString& newCampoDestino, const QString& newValorPadrao, bool newCampoTexto,
                bool newIgnorarErro) {
    TipoOperacao = newTipoOperacao;
    Tabela = newTabela;
    Campo = newCampo;
    CampoDestino = newCampoDestino;
    ValorPadrao = newValorPadrao;
    CampoTexto = newCampoTexto;
    IgnorarErro = newIgnorarErro;
    Criado = false;
  }
  void AddIndice(long newTipoOperacao, const QString& newTabela, const QString& newIndice,
                 const QString& newCamposSeparadosPorVirgula, bool newUnico, bool newPrimario,
                 const QString& newIndiceDestino, bool newIgnorarErro) {
    TipoOperacao = newTipoOperacao;
    Tabela = newTabela;
    Indice = newIndice;
    CamposSeparadosPorVirgula = newCamposSeparadosPorVirgula;
    Unico = newUnico;
    Primario = newPrimario;
    IndiceDestino = newIndiceDestino;
    IgnorarErro = newIgnorarErro;
    Criado = false;
  }
  // Leaves TipoOperacao and the schema fields untouched, so one pair can be queued on top of any
  // earlier operation.
  void AddCampoValor(const QString& newCampo, const QString& newValor) {
    comCampo = newCampo;
    comValor = newValor;
    Criado = false;
  }
};
