#include "core/db/jet/BancoJet.h"
#include "core/db/jet/PreparoJet.h"

// TRANSFORM ... PIVOT: the pivot's values are read first; each becomes a column whose
// aggregates count only the rows of that value.
namespace jet {
namespace {

struct Coluna {
  QString condicao;
  QString nome;
};

// The pivot's value as a column: Jet names the column of a null value "<>".
Coluna colunaDoValor(sqlite3_stmt* s, const QString& pivo) {
  switch (sqlite3_column_type(s, 0)) {
    case SQLITE_NULL: return {pivo + " IS NULL", "<>"};
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
      const QString numero = QString::number(sqlite3_column_double(s, 0), 'g', 17);
      return {pivo + " = " + numero, numero};
    }
    default: {
      const QString texto = QString::fromUtf8(
          reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), sqlite3_column_bytes(s, 0));
      return {pivo + " = " + textoSql(texto), texto};
    }
  }
}

}  // namespace

void BancoJet::montarCruzada(SqlPronto& pronto) {
  const Cruzada& cruzada = *pronto.cruzada;
  QList<Coluna> colunas;
  if (!cruzada.fixos.isEmpty()) {
    for (qsizetype i = 0; i < cruzada.fixos.size(); ++i)
      colunas << Coluna{cruzada.pivo + " = " + cruzada.fixos[i], cruzada.nomesFixos[i]};
  } else {
    auto valores = prepararPronto(conexao(), catalogo(), pronto, cruzada.valoresPivo.toUtf8());
    while (valores.passo()) colunas << colunaDoValor(valores.get(), cruzada.pivo);
  }
  QString sql = cruzada.inicio;
  for (const Coluna& coluna : colunas) {
    const QString filtro = " FILTER (WHERE " + coluna.condicao + ")";
    QString valor = cruzada.valor;
    // A cell without rows is empty, whatever its aggregate gives for none (COUNT's 0).
    sql += ", CASE WHEN count(*)" + filtro + " = 0 THEN NULL ELSE " +
           valor.replace(MarcaFiltroPivo, filtro) + " END AS " + identificador(coluna.nome);
  }
  pronto.sql = (sql + cruzada.fim).toUtf8();
  pronto.sqlComRowid.clear();
}

}  // namespace jet
