/*
 * Turns Jet SQL text into ready SQLite statements and remembers, for each statement shape, what a
 * parse produced, so later statements that differ only in literal values skip the parser. The
 * shape key comes from the lexemes, with literals reduced to their kind. A hit is reused only
 * while the literals the model depends on keep their text and the file still reports the same
 * field types; its parameter list is then refilled from the new literals. The cache is
 * process-wide and emptied whole at its limit, and DDL is never stored.
 */
#include "core/db/jet/TraducaoSql.h"

#include "core/db/jet/AnalisadorJet.h"
#include "core/db/jet/ErrosJet.h"

#include <QHash>

#include <algorithm>

namespace jet {
namespace {

using sql::Lexema;
using sql::Token;

// What one parse of a statement's shape leaves for the next statements of that shape.
struct Modelo {
  SqlPronto pronto;
  std::vector<sql::Parametro> parametros;
  // Ordinals, in the literais() list, of literals whose exact text the model depends on;
  // textosEmbutidos holds their text at parse time, in the same order.
  std::vector<int> embutidos;
  QStringList textosEmbutidos;
  // The field-type answers the parse relied on, checked again by valeAinda before each reuse.
  std::vector<TipoConsultado> consultados;
};

// A model serves a file that answers every question its parse asked as it was answered then
// (another file, or the same one after its fields changed, may not).
bool valeAinda(const Modelo& modelo, CamposConhecidos* campos) {
  // Any single changed answer rejects the model, including a field that now exists where it did
  // not, or the reverse, since the optional is then present on one side only.
  for (const TipoConsultado& c : modelo.consultados)
    if (campos->tipoDoCampo(c.tabela, c.campo) != c.tipo) return false;
  return true;
}

constexpr int LimiteModelos = 512;

QHash<QString, Modelo>& modelos() {
  // A function-local static, built on first use and shared by every call in the process.
  static QHash<QString, Modelo> cache;
  return cache;
}

// The statement with its literals blanked out: statements that differ only in literals
// have one shape.
QString forma(const std::vector<Lexema>& lexemas) {
  QString chave;
  chave.reserve(lexemas.size() * 8);
  for (const Lexema& l : lexemas) {
    // The token kind goes in as one character, so a number and a text in the same place give
    // different keys: "a = 1" and "a = 'x'" differ, while "a = 1" and "a = 2" match.
    chave.append(QChar(u'0' + int(l.tipo)));
    if (l.tipo == Token::Nome || l.tipo == Token::Simbolo) {
      // The mark keeps a bracketed name apart from the same name written bare.
      if (l.entreColchetes) chave.append(u'[');
      chave.append(l.texto);
    }
    // A separator closes each lexeme so that adjacent texts cannot run together into another
    // sequence's key.
    chave.append(QChar(u'\x1f'));
  }
  return chave;
}

// The literals in source order; a literal's position here is the ordinal that Parametro::literal
// and embutidos refer to. The pointers point into lexemas and are valid only while it lives.
std::vector<const Lexema*> literais(const std::vector<Lexema>& lexemas) {
  std::vector<const Lexema*> lista;
  for (const Lexema& l : lexemas)
    if (l.tipo == Token::Numero || l.tipo == Token::Texto || l.tipo == Token::Data)
      lista.push_back(&l);
  return lista;
}

dao::Valor valorDe(const Lexema& l, sql::TipoLiteral tipo) {
  switch (tipo) {
    case sql::TipoLiteral::Texto: return l.texto;
    case sql::TipoLiteral::Data: return *sql::serialDeLiteralData(l.texto);
    case sql::TipoLiteral::Numero: {
      bool inteiro = false;
      // Integer text that fits a 64-bit integer binds as one; "1.5", or a number too large for 64
      // bits, falls back to double.
      const qlonglong n = l.texto.toLongLong(&inteiro);
      return inteiro ? dao::Valor(n) : dao::Valor(l.texto.toDouble());
    }
  }
  return {};
}

SqlPronto comValores(const Modelo& modelo, const std::vector<const Lexema*>& lista) {
  // The model's statement is copied and its parameter values appended in the model's parameter
  // order, each read from the literal at the ordinal the parse recorded.
  SqlPronto pronto = modelo.pronto;
  pronto.parametros.reserve(qsizetype(modelo.parametros.size()));
  for (const sql::Parametro& p : modelo.parametros)
    pronto.parametros.append(valorDe(*lista[std::size_t(p.literal)], p.tipo));
  return pronto;
}

bool eRepassado(const QString& sqlJet) {
  // The engine's own maintenance statements (PRAGMA integrity_check ...) are SQLite's.
  return sqlJet.trimmed().startsWith("PRAGMA", Qt::CaseInsensitive);
}

}  // namespace

SqlPronto traduzir(const QString& sqlJet, CamposConhecidos* campos) {
  if (eRepassado(sqlJet)) {
    SqlPronto pronto;
    pronto.tipo = SqlPronto::Tipo::Selecao;
    pronto.sql = sqlJet.trimmed().toUtf8();
    return pronto;
  }
  const std::vector<Lexema> lexemas = sql::lerLexemas(sqlJet);
  const std::vector<const Lexema*> lista = literais(lexemas);
  // Without the file's fields every field is a Variante: a translation of its own.
  const QString chave = forma(lexemas) + (campos ? u'c' : u'n');
  auto& cache = modelos();
  // A hit is used only if every depended-on literal still has its parse-time text and the fields
  // still answer the same; otherwise the statement is parsed again and its model replaces the
  // entry under the same key.
  if (auto achado = cache.constFind(chave); achado != cache.constEnd()) {
    bool igual = true;
    for (std::size_t i = 0; i < achado->embutidos.size() && igual; ++i)
      igual =
          lista[std::size_t(achado->embutidos[i])]->texto == achado->textosEmbutidos[qsizetype(i)];
    if (igual && valeAinda(*achado, campos)) {
      SqlPronto pronto = comValores(*achado, lista);
      // textoJet is set for each call, since the cached model holds the text of whichever
      // statement made it.
      pronto.textoJet = sqlJet;
      return pronto;
    }
  }
  sql::Analisador analisador(sqlJet, lexemas, true, campos);
  Modelo modelo;
  modelo.pronto = analisador.instrucao();
  modelo.parametros = analisador.parametros();
  modelo.embutidos = analisador.embutidos();
  modelo.consultados = analisador.consultados();
  // Records the current text of each depended-on literal, for later hits to compare against.
  for (int ordinal : modelo.embutidos) modelo.textosEmbutidos << lista[std::size_t(ordinal)]->texto;
  SqlPronto pronto = comValores(modelo, lista);
  pronto.textoJet = sqlJet;
  // DDL results are returned but never cached, so every DDL statement goes through a full parse.
  if (modelo.pronto.tipo != SqlPronto::Tipo::Ddl) {
    // At LimiteModelos entries the whole cache is dropped, not a single entry, so every shape is
    // parsed once more afterwards.
    if (cache.size() >= LimiteModelos) cache.clear();
    cache.insert(chave, std::move(modelo));
  }
  return pronto;
}

void atribuirParametros(SqlPronto& pronto, const dao::ValoresParametros& valores) {
  // Earlier values are discarded, so a second call does not append to the first call's values.
  pronto.valoresConsulta.clear();
  int faltam = 0;
  const auto mesmoNome = [](const auto& valor, const dao::Campo& parametro) {
    return valor.first.compare(parametro.Name, Qt::CaseInsensitive) == 0;
  };
  for (qsizetype i = 0; i < pronto.parametrosConsulta.size(); ++i) {
    const dao::Campo& parametro = pronto.parametrosConsulta[i];
    // Values mostly come in the declared order: looked for only when not in place.
    auto dado = valores.begin() + std::min(i, valores.size());
    if (dado == valores.end() || !mesmoNome(*dado, parametro))
      dado = std::find_if(valores.begin(), valores.end(),
                          [&](const auto& valor) { return mesmoNome(valor, parametro); });
    if (dado == valores.end()) ++faltam;
    // A missing parameter still takes a null slot so positions stay aligned; the failure comes
    // only after all are counted, and it gives how many lack a value.
    pronto.valoresConsulta << (dado == valores.end() ? dao::Valor() : dado->second);
  }
  if (faltam) throw erro::falha(erro::ParametrosInsuficientes, {QString::number(faltam)});
}

QString traduzirExpressao(const QString& expressaoJet, bool ordenacao, CamposConhecidos* campos,
                          const QString& tabela) {
  const std::vector<Lexema> lexemas = sql::lerLexemas(expressaoJet);
  // Expressions are parsed afresh on each call; the cache serves whole statements only.
  sql::Analisador analisador(expressaoJet, lexemas, false, campos);
  return analisador.expressaoSolta(ordenacao, tabela);
}

}  // namespace jet
