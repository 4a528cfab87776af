/*
 * Turns SQLite failures into DAO-numbered failures that carry Jet's Portuguese texts. deSqlite
 * chooses by the primary result code, and for constraint and generic errors it also looks at the
 * extended code or at SQLite's message, which porMensagem matches against known phrasings. The
 * number then goes to falha, which fills the text's "|" slots from textos(). A message of the form
 * "NNNN text", which mensagemNumerada writes for checks raised inside functions or triggers, is
 * read back as that number with that text unchanged, so a failure makes the round trip intact.
 */
#include "core/db/jet/ErrosJet.h"

#include "core/db/jet/FuncoesJet.h"

#include <QHash>
#include <QRegularExpression>

#include <sqlite3.h>

namespace jet::erro {
namespace {

// The texts are built once, on first use. Each "|" marks a place where falha inserts an item,
// taken in order. A number missing from this table gets the generic "Erro N." text.
const QHash<long, QString>& textos() {
  static const QHash<long, QString> t = {
      {ReservadoSemMensagem, "Erro reservado (|); não há mensagem para este erro."},
      {TabelaJaExiste, "A tabela '|' já existe."},
      {ObjetoJaExiste, "O objeto '|' já existe."},
      {ObjetoNaoEncontrado,
       "O mecanismo de banco de dados não pôde encontrar o objeto '|'. Verifique se o objeto "
       "existe e se o nome e o caminho estão escritos corretamente."},
      {ConexaoOdbcFalhou, "ODBC--falha na conexão com '|'."},
      {ChavePrimariaJaExiste, "A chave primária já existe."},
      {CampoEmIndice,
       "Não é possível excluir um campo que faz parte de um índice ou que é necessário ao "
       "sistema."},
      {FuncaoIndefinida, "Função '|' indefinida na expressão."},
      {3128, "Especifique a tabela que contém os registros que você deseja excluir."},
      {3129,
       "Instrução SQL inválida; esperava-se 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT' ou "
       "'UPDATE'."},
      {3134, "Erro de sintaxe na instrução INSERT INTO."},
      {3144, "Erro de sintaxe na instrução UPDATE."},
      {3290, "Erro de sintaxe na instrução CREATE TABLE."},
      {3291, "Erro de sintaxe na instrução CREATE INDEX."},
      {3292, "Erro de sintaxe na definição de campo."},
      {3293, "Erro de sintaxe na instrução ALTER TABLE."},
      {3295, "Erro de sintaxe na instrução DROP TABLE ou DROP INDEX."},
      {UpdateSemEdit, "Update ou CancelUpdate sem AddNew ou Edit."},
      {SemIndiceAtual, "Operação inválida sem um índice atual."},
      {NaoHaRegistroAtual, "Nenhum registro atual."},
      {Duplicado,
       "As alterações solicitadas para a tabela não tiveram êxito porque criariam valores "
       "duplicados no índice, chave primária ou relação."},
      {CampoNaoAtualizavel, "O campo não pode ser atualizado."},
      {RegistroExcluido, "O registro foi excluído."},
      {NaoEIndice, "'|' não é um índice nesta tabela."},
      {ArquivoNaoEncontrado, "Não foi possível encontrar o arquivo '|'."},
      {SemEspacoEmDisco, "Não há espaço suficiente em disco."},
      {SomenteLeitura, "Não é possível atualizar. O banco de dados ou o objeto é somente leitura."},
      {SenhaInvalida, "Senha inválida."},
      {RecursosExcedidos, "Recursos do sistema excedidos."},
      {ErroDeDisco, "Erro de disco ou de rede."},
      {ArquivoEmUso, "Não foi possível usar '|'; o arquivo já está em uso."},
      {BancoDanificado,
       "Não foi possível abrir o banco de dados '|'. Ele pode não ser um banco de dados "
       "reconhecido pelo seu aplicativo ou o arquivo pode estar danificado."},
      {ParametrosInsuficientes, "Parâmetros insuficientes. Eram esperados |."},
      {NaoExecutaSelecao, "Não é possível executar uma consulta seleção."},
      {ConsultaNaoAtualizavel, "A operação deve usar uma consulta atualizável."},
      {SintaxeExpressao, "Erro de sintaxe na expressão de consulta '|'."},
      {TabelaNaoEncontrada,
       "O mecanismo de banco de dados não pôde encontrar a tabela ou consulta de entrada '|'. "
       "Verifique se ela existe e se o nome está escrito corretamente."},
      {SintaxeFrom, "Erro de sintaxe na cláusula FROM."},
      {CampoPequenoDemais,
       "O campo é pequeno demais para aceitar a quantidade de dados que você tentou adicionar."},
      {FalhaOdbc, "ODBC--falha na chamada."},
      {BancoJaExiste, "O banco de dados já existe."},
      {Bloqueado, "Não foi possível atualizar; bloqueado no momento."},
      {OperacaoInvalida, "Operação inválida."},
      {NaoSuportada, "A operação não é suportada para este tipo de objeto."},
      {BloqueadoPorOutro,
       "Não foi possível atualizar; bloqueado no momento por outra sessão nesta máquina."},
      {ItemNaoEncontrado, "Item não encontrado nesta coleção."},
      {CampoNaoAceitaNulo, "O campo '|' não pode conter um valor nulo."},
      {NuloNaChave, "O índice ou a chave primária não pode conter um valor nulo."},
      {CampoDesconhecido,
       "A instrução INSERT INTO contém o seguinte nome de campo desconhecido: '|'. Verifique se "
       "você digitou o nome corretamente e tente novamente a operação."},
      {ValoresECamposDiferentes,
       "O número de valores de consulta e de campos de destino não é o mesmo."},
      {EstouroDeCampo, "Estouro de campo numérico."},
      {ErroDeConversao, "Erro de conversão do tipo de dados."},
      {NaoAtualizavel, "Este Recordset não é atualizável."},
      {FormatoNaoReconhecido, "Formato de banco de dados '|' não reconhecido."},
      {AbertoExclusivamente,
       "Você tentou abrir um banco de dados que já está aberto exclusivamente por outro "
       "usuário. Tente novamente quando o banco de dados estiver disponível."},
      {IndiceJaExiste, "A tabela '|' já tem um índice chamado '|'."},
      {IndiceJaDefinido, "O índice já existe."},
      {CampoDefinidoDuasVezes, "Não é possível definir o campo mais de uma vez."},
      {CampoJaExiste, "O campo '|' já existe na tabela '|'."},
      {ObjetoInvalido, "Objeto inválido ou não mais definido."},
      {TipoIncompativel, "Tipo de dados incompatível na expressão de critério."},
  };
  return t;
}

// "no such table: main.tabela" -> "tabela"
QString objetoDaMensagem(const QString& mensagem) {
  // Returns everything after the first ": ", or an empty string if the message has none. Only the
  // "main." schema is stripped; any other schema prefix stays in the name.
  QString nome = mensagem.section(": ", 1);
  if (nome.startsWith("main.")) nome.remove(0, 5);
  return nome;
}

// "3349 Estouro de campo numérico.": a check of the engine's, in a function or a trigger.
std::optional<Falha> numerada(const QString& mensagem) {
  // Exactly four digits, a blank, then the rest, which may span lines because of
  // DotMatchesEverythingOption. "3349 Estouro de campo numérico." gives 3349 and the text; "123 x"
  // and "12345 x" do not match.
  static const QRegularExpression forma(R"(^(\d{4}) (.+)$)",
                                        QRegularExpression::DotMatchesEverythingOption);
  const auto achado = forma.match(mensagem);
  if (!achado.hasMatch()) return std::nullopt;
  // The text is kept exactly as it arrived instead of being rebuilt from textos(), so items
  // already filled into it survive.
  return Falha(achado.captured(1).toLong(), achado.captured(2));
}

Falha porMensagem(const QString& mensagem, const QString& alvo) {
  // The numbered form is tested first, so a text raised by a trigger or a function is never
  // mistaken for one of SQLite's phrasings below. After that the first matching test wins.
  if (auto falha = numerada(mensagem)) return *falha;
  if (mensagem.startsWith("no such table"))
    return falha(TabelaNaoEncontrada, {objetoDaMensagem(mensagem)});
  // An unknown column becomes the too-few-parameters failure with the count 1.
  if (mensagem.startsWith("no such column")) return falha(ParametrosInsuficientes, {"1"});
  if (mensagem.contains(" has no column named "))
    return falha(CampoDesconhecido, {mensagem.section(" has no column named ", 1)});
  if (mensagem.contains(" values for ") || mensagem.contains(" values were supplied"))
    return falha(ValoresECamposDiferentes);
  if (mensagem.startsWith("table ") && mensagem.endsWith("already exists")) {
    // The table is the second word: "table clientes already exists" gives clientes.
    const QString t = mensagem.section(' ', 1, 1);
    return falha(TabelaJaExiste, {t});
  }
  if (mensagem.startsWith("index ") && mensagem.endsWith("already exists"))
    return falha(IndiceJaExiste, {alvo, mensagem.section(' ', 1, 1)});
  if (mensagem.startsWith("duplicate column name"))
    return falha(CampoJaExiste, {objetoDaMensagem(mensagem), alvo});
  if (mensagem.contains("syntax error") || mensagem.startsWith("incomplete input") ||
      mensagem.startsWith("unrecognized token"))
    return falha(SintaxeExpressao, {alvo});
  if (mensagem.startsWith("no such function"))
    return falha(FuncaoIndefinida, {objetoDaMensagem(mensagem)});
  // A wrong argument count is reported like a parse error, as a syntax error in the expression
  // that alvo names.
  if (mensagem.contains("wrong number of arguments")) return falha(SintaxeExpressao, {alvo});
  if (mensagem.startsWith("error in index") && mensagem.contains("drop column"))
    return falha(CampoEmIndice);
  if (mensagem.startsWith("no such index")) return falha(ItemNaoEncontrado);
  if (mensagem.startsWith("Tipo de dados incompat")) return falha(TipoIncompativel);
  // Errors the Jet functions raise carry their runtime numbers.
  static const QHash<QString, long> deFuncoes = {{MensagemUsoInvalidoDeNulo, 94},
                                                 {MensagemDivisaoPorZero, 11},
                                                 {MensagemArgumentoInvalido, 5},
                                                 {MensagemEstouro, 6},
                                                 {MensagemPadraoInvalido, 93}};
  // The lookup needs the message to match exactly. On a match the message itself becomes the text,
  // with the function error's own number and no text from textos().
  if (auto numero = deFuncoes.constFind(mensagem); numero != deFuncoes.constEnd())
    return Falha(*numero, mensagem);
  if (mensagem.startsWith("cannot ATTACH database within transaction"))
    return falha(OperacaoInvalida);
  if (mensagem.startsWith("no such collation")) return falha(OperacaoInvalida);
  // Anything still unrecognized becomes the reserved-error text, with SQLite's message put in
  // place of "|".
  return Falha(ReservadoSemMensagem, textos().value(ReservadoSemMensagem).replace("|", mensagem));
}

}  // namespace

// Each item replaces the first "|" still left in the text. Extra items are ignored, and slots with
// no item keep their "|". For example, IndiceJaExiste with {"CLI", "IX1"} gives "A tabela 'CLI' já
// tem um índice chamado 'IX1'."
Falha falha(long numero, const QStringList& itens) {
  QString texto = textos().value(numero);
  // A number absent from the table still yields a readable text: 9999 gives "Erro 9999.".
  if (texto.isEmpty()) texto = QString("Erro %1.").arg(numero);
  for (const QString& item : itens) {
    const int i = texto.indexOf('|');
    if (i < 0) break;
    texto.replace(i, 1, item);
  }
  return Falha(numero, texto);
}

QString mensagemNumerada(const Falha& falha) {
  // This is the reverse of numerada: Falha(3349, "Estouro de campo numérico.") gives "3349 Estouro
  // de campo numérico.", which porMensagem reads back when SQLite reports it. Only four-digit
  // numbers match that pattern.
  return QString::number(falha.numero()) + " " + falha.descricao();
}

Falha deSqlite(sqlite3* conexao, int resultado, const QString& alvo) {
  // With no connection the message is empty, and the message-based branches below match against
  // that empty text.
  const QString mensagem = conexao ? QString::fromUtf8(sqlite3_errmsg(conexao)) : QString();
  // Masking with 0xff keeps the primary code, so extended codes such as SQLITE_CONSTRAINT_NOTNULL
  // land in the SQLITE_CONSTRAINT case, while the comparisons inside it use the full value.
  switch (resultado & 0xff) {
    case SQLITE_CONSTRAINT:
      // A trigger's RAISE carries its own message; it goes through porMensagem, so a numbered text
      // from mensagemNumerada keeps its number.
      if (resultado == SQLITE_CONSTRAINT_TRIGGER) return porMensagem(mensagem, alvo);
      if (resultado == SQLITE_CONSTRAINT_NOTNULL)
        return falha(CampoNaoAceitaNulo, {mensagem.section('.', -1)});
      if (resultado == SQLITE_CONSTRAINT_UNIQUE || resultado == SQLITE_CONSTRAINT_PRIMARYKEY)
        return falha(Duplicado);
      // Every other constraint kind is also reported as a duplicate.
      return falha(Duplicado);
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return falha(Bloqueado);
    case SQLITE_READONLY: return falha(SomenteLeitura);
    case SQLITE_CANTOPEN: return falha(ArquivoNaoEncontrado, {alvo});
    case SQLITE_NOTADB: return falha(FormatoNaoReconhecido, {alvo});
    case SQLITE_CORRUPT: return falha(BancoDanificado, {alvo});
    case SQLITE_FULL: return falha(SemEspacoEmDisco);
    case SQLITE_IOERR: return falha(ErroDeDisco);
    case SQLITE_NOMEM:
    case SQLITE_TOOBIG: return falha(RecursosExcedidos);
    case SQLITE_MISMATCH: return falha(TipoIncompativel);
    case SQLITE_PERM:
    case SQLITE_AUTH: return falha(SomenteLeitura);
    // A bind index out of range is read as a missing parameter, with the count 1.
    case SQLITE_RANGE: return falha(ParametrosInsuficientes, {"1"});
    // The generic code says nothing by itself, so the message decides the failure.
    case SQLITE_ERROR: return porMensagem(mensagem, alvo);
    default:
      return Falha(ReservadoSemMensagem,
                   textos().value(ReservadoSemMensagem).replace("|", mensagem));
  }
}

}  // namespace jet::erro
