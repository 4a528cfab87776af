/*
 * Turns a table's fields and indexes into SQL conditions that describe the values a field refuses,
 * and writes them into the file as two BEFORE triggers, one on INSERT and one on UPDATE. Each
 * trigger is a single SELECT CASE that raises ABORT with the numbered message of the first
 * condition that holds. recusasDoCampo gives one field's conditions, and criarVerificacoes gathers
 * them into WHEN branches. removerVerificacoes finds the triggers by their name prefix in
 * sqlite_schema and drops them, and renovarVerificacoes runs removal before creation because a
 * CREATE TRIGGER with a name that already exists fails.
 */
#include "core/db/jet/VerificacoesJet.h"

#include "core/db/jet/ColunasJet.h"
#include "core/db/jet/ErrosJet.h"
#include "core/db/jet/EscritaCampo.h"

namespace jet {
namespace {

// Seventeen significant digits let every double come back exactly from the SQL text; for example
// 0.1 is written as 0.10000000000000001.
QString numeroSql(double n) { return QString::number(n, 'g', 17); }

QString nomeDoCampo(const QString& tabela, const dao::Campo& campo) {
  return tabela + "." + campo.Name;
}

// A CASE with no ELSE gives NULL when no branch holds, so the row passes. Branches are tried in
// order, so the order of `casos` decides which failure is reported when several hold.
QString criarGatilho(const QString& nome, const QString& evento, const QString& tabela,
                     const QStringList& casos) {
  return "CREATE TRIGGER " + identificador(nome) + " BEFORE " + evento + " ON " +
         identificador(tabela) + " FOR EACH ROW BEGIN SELECT CASE " + casos.join(" ") + " END; END";
}

}  // namespace

// The conditions come in a fixed order: null, then kind, then length, then range. Only the IS NULL
// conditions can hold for a null, because each of the others yields NULL or false on a null and so
// never raises.
QList<Recusada> recusasDoCampo(const QString& tabela, const dao::Campo& campo, bool naChave,
                               const QString& valor) {
  QList<Recusada> recusas;
  // Such a field gets no condition at all, not even a null check, even when it is part of the key.
  if (campo.Attributes & dao::dbAutoIncrField) return recusas;  // SQLite's own row number
  // A key field gets only the key failure, even when it is also Required.
  if (naChave)
    recusas << Recusada{valor + " IS NULL", erro::falha(erro::NuloNaChave)};
  else if (campo.Required)
    recusas << Recusada{valor + " IS NULL",
                        erro::falha(erro::CampoNaoAceitaNulo, {nomeDoCampo(tabela, campo)})};
  const Falha incompativel = erro::falha(erro::TipoIncompativel);
  // No IN lists: inside a trigger SQLite builds one anew for every row (measured: 0.8 us
  // per list and row).
  auto soEste = [&](const char* tipo) {
    // This is true only for a non-null value of another stored kind; for example, the text 'abc'
    // in a blob field gives 'text' <> 'blob' and is refused.
    return "typeof(" + valor + ") <> '" + tipo + "' AND " + valor + " IS NOT NULL";
  };
  switch (campo.Type) {
    // Text accepts any stored kind. A Size of 0 or less sets no length limit; with Size 50, a
    // value of length 51 is refused.
    case dao::dbText:
      if (campo.Size > 0)
        recusas << Recusada{"length(" + valor + ") > " + QString::number(campo.Size),
                            erro::falha(erro::CampoPequenoDemais)};
      break;
    case dao::dbBinary:
      recusas << Recusada{soEste("blob"), incompativel};
      if (campo.Size > 0)
        recusas << Recusada{"length(" + valor + ") > " + QString::number(campo.Size),
                            erro::falha(erro::CampoPequenoDemais)};
      break;
    case dao::dbLongBinary: recusas << Recusada{soEste("blob"), incompativel}; break;
    // Any value other than -1 and 0 is refused; for example, 1 fails.
    case dao::dbBoolean:
      recusas << Recusada{valor + " <> -1 AND " + valor + " <> 0", incompativel};
      break;
    case dao::dbByte:
    case dao::dbInteger:
    case dao::dbLong: recusas << Recusada{soEste("integer"), incompativel}; break;
    case dao::dbSingle:
    case dao::dbDouble:
    case dao::dbCurrency:
    case dao::dbDate:
      // Integers and reals both pass here, and only their range is checked below.
      recusas << Recusada{"typeof(" + valor + ") = 'text' OR typeof(" + valor + ") = 'blob'",
                          incompativel};
      break;
    default: break;
  }
  // Types without a range add nothing. BETWEEN includes both ends, so the minimum and maximum
  // themselves are accepted.
  if (const auto faixa = faixaDoTipo(campo.Type))
    recusas << Recusada{
        valor + " NOT BETWEEN " + numeroSql(faixa->minimo) + " AND " + numeroSql(faixa->maximo),
        erro::falha(erro::EstouroDeCampo)};
  return recusas;
}

// This takes the first index marked Primary and gives an empty list when there is none.
QStringList chavePrimaria(Catalogo& catalogo, const QString& tabela) {
  for (const dao::Indice& indice : catalogo.indices(tabela))
    if (indice.Primary) {
      QStringList campos;
      for (const QString& campo : indice.Fields) campos << campoDoIndice(campo).nome;
      return campos;
    }
  return {};
}

// The names are read inside the block, so the schema query's statement is finished before any DROP
// changes the schema it reads.
void removerVerificacoes(Conexao& conexao, const QString& tabela) {
  QStringList gatilhos;
  {
    auto comando = conexao.preparar(
        "SELECT name FROM sqlite_schema WHERE type = 'trigger' AND tbl_name = ?1 COLLATE NOCASE "
        "AND name LIKE 'vavad\\_%' ESCAPE '\\'");
    comando.ligarTexto(1, tabela);
    while (comando.passo()) gatilhos << comando.texto(0);
  }
  for (const QString& gatilho : gatilhos)
    conexao.executar(("DROP TRIGGER " + identificador(gatilho)).toUtf8().constData());
}

void renovarVerificacoes(Conexao& conexao, Catalogo& catalogo, const QString& tabela) {
  removerVerificacoes(conexao, tabela);
  criarVerificacoes(conexao, catalogo, tabela);
}

void criarVerificacoes(Conexao& conexao, Catalogo& catalogo, const QString& tabela) {
  criarVerificacoes(conexao, tabela, catalogo.campos(tabela), catalogo.indices(tabela));
}

void criarVerificacoes(Conexao& conexao, const QString& tabela, const QList<dao::Campo>& campos,
                       const QList<dao::Indice>& indices) {
  // The fields no null may enter: those of the primary key and of the indexes that disallow
  // nulls.
  QStringList semNulo;
  // campoDoIndice gives the field's name from the index entry, and only its `.nome` is used here.
  for (const dao::Indice& indice : indices)
    if (indice.Primary || indice.Required)
      for (const QString& campo : indice.Fields) semNulo << campoDoIndice(campo).nome;
  QStringList inclusao, alteracao;
  for (const dao::Campo& campo : campos) {
    // The match ignores case, so the field "Id" is found when the key holds "ID".
    const bool naChave = semNulo.contains(campo.Name, Qt::CaseInsensitive);
    const QString novo = "NEW." + identificador(campo.Name);
    // IS NOT treats null as a value: NULL to NULL is no change, while NULL to 5 is a change.
    // BINARY makes 'a' to 'A' count as a change.
    const QString mudou = novo + " IS NOT OLD." + identificador(campo.Name) + " COLLATE BINARY";
    for (const Recusada& r : recusasDoCampo(tabela, campo, naChave, novo)) {
      const QString levantar =
          " THEN RAISE(ABORT, " + textoSql(erro::mensagemNumerada(r.falha)) + ")";
      inclusao << "WHEN " + r.condicao + levantar;
      // A value already stored stays as it is while the row changes in other fields.
      alteracao << "WHEN " + mudou + " AND (" + r.condicao + ")" + levantar;
    }
  }
  // Both lists grow together, so an empty insert list means the update list is empty too, and the
  // table gets no trigger.
  if (inclusao.isEmpty()) return;
  for (const QString& sql :
       {criarGatilho("vavad_inclusao_" + tabela, "INSERT", tabela, inclusao),
        criarGatilho("vavad_alteracao_" + tabela, "UPDATE", tabela, alteracao)})
    conexao.executar(sql.toUtf8().constData());
}

}  // namespace jet
