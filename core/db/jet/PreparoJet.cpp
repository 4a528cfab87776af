#include "core/db/jet/PreparoJet.h"

#include "core/db/jet/ErrosJet.h"
#include "core/db/jet/Valores.h"

#include <QSet>

namespace jet {
namespace {

// Fields of a table of the file; none for a table it does not have.
QList<dao::Campo> camposDe(Catalogo& catalogo, const QString& tabela) {
  try {
    return catalogo.campos(tabela);
  } catch (const Falha&) {
    return {};
  }
}

void ligarRegras(Conexao::Comando& comando, Catalogo& catalogo, const SqlPronto& pronto) {
  if (pronto.camposAlvo.isEmpty()) return;
  const QList<dao::Campo> campos = camposDe(catalogo, pronto.tabelaAlvo);
  for (int k = 0; k < pronto.camposAlvo.size(); ++k) {
    const CampoAlvo& alvo = pronto.camposAlvo[k];
    const dao::Campo* achado = nullptr;
    if (alvo.posicao >= 0 && alvo.posicao < campos.size()) achado = &campos[alvo.posicao];
    for (const dao::Campo& campo : campos)
      if (!alvo.nome.isEmpty() && campo.Name.compare(alvo.nome, Qt::CaseInsensitive) == 0)
        achado = &campo;
    if (achado)
      sqlite3_bind_int64(comando.get(), pronto.primeiroParametroCampo + k,
                         regraDoCampo(achado->Type, achado->Size));
  }
}

}  // namespace

int parametrosEsperados(Catalogo& catalogo, const SqlPronto& pronto) {
  QSet<QString> conhecidos;
  for (const QString& apelido : pronto.apelidos) conhecidos.insert(apelido.toLower());
  for (const QString& tabela : pronto.tabelas)
    for (const dao::Campo& campo : camposDe(catalogo, tabela))
      conhecidos.insert(campo.Name.toLower());
  QSet<QString> desconhecidos;
  for (const QString& nome : pronto.nomesUsados)
    if (!conhecidos.contains(nome.toLower())) desconhecidos.insert(nome.toLower());
  return std::max(1, int(desconhecidos.size()));
}

Conexao::Comando prepararPronto(Conexao& conexao, Catalogo& catalogo, const SqlPronto& pronto,
                                const QByteArray& sql) {
  std::optional<Conexao::Comando> comando;
  try {
    comando.emplace(conexao.preparar(sql, pronto.textoJet));
  } catch (const Falha& falha) {
    if (falha.numero() != erro::ParametrosInsuficientes) throw;
    throw erro::falha(erro::ParametrosInsuficientes,
                      {QString::number(parametrosEsperados(catalogo, pronto))});
  }
  for (int i = 0; i < pronto.parametros.size(); ++i)
    ligarValor(comando->get(), i + 1, pronto.parametros[i], TipoComoArmazenado);
  ligarRegras(*comando, catalogo, pronto);
  return std::move(*comando);
}

}  // namespace jet
