/*
 * Prepares a translated statement on a connection and binds its values in three groups: the
 * statement's own parameters, the rules of the fields it writes, and the caller's query
 * parameters. Field rules come from the catalogue's fields of the target table. They are cached on
 * the prepared statement's attachment and rebuilt when SQLite re-prepares the statement or the
 * catalogue's generation moves. When SQLite reports too few parameters, the error is raised again
 * with a count of the used names that match no alias or field.
 */
#include "core/db/jet/PreparoJet.h"

#include "core/db/jet/ErrosJet.h"
#include "core/db/jet/Valores.h"

#include <QSet>

namespace jet {
namespace {

// Fields of a table of the file; none for a table it does not have.
QList<dao::Campo> camposDe(Catalogo& catalogo, const QString& tabela) {
  try {
    // Any Falha, such as one for an unknown table, yields an empty list instead of an error.
    return catalogo.campos(tabela);
  } catch (const Falha&) {
    return {};
  }
}

void ligarRegrasDe(Conexao::Comando& comando, const SqlPronto& pronto,
                   const std::vector<std::optional<qint64>>& regras) {
  // Only found fields are bound; a missing rule leaves its parameter unbound, which SQLite reads
  // as NULL.
  for (std::size_t k = 0; k < regras.size(); ++k)
    if (regras[k])
      sqlite3_bind_int64(comando.get(), pronto.primeiroParametroCampo + int(k), *regras[k]);
}

// The rules of the fields a statement writes, kept beside its prepared statement while it
// was not prepared anew and this connection did not change the catalogue.
struct RegrasGuardadas {
  // Starts at -1, which no real re-prepare count equals.
  int repreparos = -1;
  quint64 geracaoCatalogo = 0;
  std::vector<std::optional<qint64>> regras;
};

std::vector<std::optional<qint64>> regrasDosCampos(Catalogo& catalogo, const SqlPronto& pronto) {
  const QList<dao::Campo> campos = camposDe(catalogo, pronto.tabelaAlvo);
  std::vector<std::optional<qint64>> regras;
  for (const CampoAlvo& alvo : pronto.camposAlvo) {
    const dao::Campo* achado = nullptr;
    // A target is matched by position first and then by name, ignoring case. A name match
    // overrides the position match, and among duplicate names the last one wins.
    if (alvo.posicao >= 0 && alvo.posicao < campos.size()) achado = &campos[alvo.posicao];
    for (const dao::Campo& campo : campos)
      if (!alvo.nome.isEmpty() && campo.Name.compare(alvo.nome, Qt::CaseInsensitive) == 0)
        achado = &campo;
    regras.push_back(achado ? std::optional(regraDoCampo(achado->Type, achado->Size))
                            : std::nullopt);
  }
  return regras;
}

void ligarRegras(Conexao::Comando& comando, Catalogo& catalogo, const SqlPronto& pronto) {
  if (pronto.camposAlvo.isEmpty()) return;
  // SQLite's re-prepare count changes whenever a schema change makes it recompile the statement,
  // which can move the fields the rules were built for.
  const int repreparos = sqlite3_stmt_status(comando.get(), SQLITE_STMTSTATUS_REPREPARE, 0);
  std::shared_ptr<void>* anexo = comando.anexo();
  auto* guardadas = anexo ? static_cast<RegrasGuardadas*>(anexo->get()) : nullptr;
  std::shared_ptr<RegrasGuardadas> novas;
  if (!guardadas || guardadas->repreparos != repreparos ||
      guardadas->geracaoCatalogo != catalogo.geracao()) {
    novas = std::make_shared<RegrasGuardadas>(
        RegrasGuardadas{repreparos, catalogo.geracao(), regrasDosCampos(catalogo, pronto)});
    guardadas = novas.get();
    // Without an attachment, the rules are rebuilt on every call and are held by novas only for
    // that call.
    if (anexo) *anexo = novas;
  }
  ligarRegrasDe(comando, pronto, guardadas->regras);
}

}  // namespace

int parametrosEsperados(Catalogo& catalogo, const SqlPronto& pronto) {
  QSet<QString> conhecidos;
  // Names are compared in lower case and duplicates count once, so Preco and preco make one
  // unknown name.
  for (const QString& apelido : pronto.apelidos) conhecidos.insert(apelido.toLower());
  for (const QString& tabela : pronto.tabelas)
    for (const dao::Campo& campo : camposDe(catalogo, tabela))
      conhecidos.insert(campo.Name.toLower());
  QSet<QString> desconhecidos;
  for (const QString& nome : pronto.nomesUsados)
    if (!conhecidos.contains(nome.toLower())) desconhecidos.insert(nome.toLower());
  // The count is at least 1, since this runs only after SQLite found a parameter missing.
  return std::max(1, int(desconhecidos.size()));
}

Conexao::Comando prepararPronto(Conexao& conexao, Catalogo& catalogo, const SqlPronto& pronto,
                                const QByteArray& sql) {
  std::optional<Conexao::Comando> comando;
  try {
    comando.emplace(conexao.preparar(sql, pronto.textoJet));
  } catch (const Falha& falha) {
    // Other failures pass through unchanged.
    if (falha.numero() != erro::ParametrosInsuficientes) throw;
    throw erro::falha(erro::ParametrosInsuficientes,
                      {QString::number(parametrosEsperados(catalogo, pronto))});
  }
  for (int i = 0; i < pronto.parametros.size(); ++i)
    ligarValor(comando->get(), i + 1, pronto.parametros[i], TipoComoArmazenado);
  ligarRegras(*comando, catalogo, pronto);
  for (int j = 0; j < pronto.valoresConsulta.size(); ++j) {
    // Each query value is bound with its declared type and size.
    const dao::Campo& parametro = pronto.parametrosConsulta[j];
    ligarValor(comando->get(), pronto.primeiroParametroConsulta + j, pronto.valoresConsulta[j],
               parametro.Type, parametro.Size);
  }
  return std::move(*comando);
}

}  // namespace jet
