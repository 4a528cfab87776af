/*
 * Brings a file's catalogue up to the current format version. atualizarFormato renews each local
 * table's checks and writes the version property inside one immediate transaction, rolling back
 * and rethrowing on any failure. After the commit it runs SQLite's integrity check and logs any
 * result other than "ok". It then walks the local tables with recusadosDaTabela to log stored rows
 * the new checks would refuse, up to a shared cap, without changing them. marcarFormatoAtual and
 * formatoAtual write and compare the same "formato" property.
 */
#include "core/db/jet/FormatoArquivo.h"

#include "core/db/jet/ErrosJet.h"
#include "core/db/jet/VerificacoesJet.h"
#include "core/errors/mod_TratamentoErro.h"

namespace jet {
namespace {

const char* const PropriedadeFormato = "formato";
const char* const RotuloLog = "MotorJet.atualizarFormato";
// Enough to act on; a file with more has a problem the first ones already show.
constexpr int LimiteListados = 1000;

// Renders one column for the log: NULL as "Nulo", a blob only by its size, text quoted with inner
// quotes doubled (O'Brien becomes 'O''Brien'), and any number as SQLite's text conversion of it.
QString descrever(sqlite3_stmt* comando, int coluna) {
  switch (sqlite3_column_type(comando, coluna)) {
    case SQLITE_NULL: return "Nulo";
    case SQLITE_BLOB: return QString("(%1 bytes)").arg(sqlite3_column_bytes(comando, coluna));
    case SQLITE_TEXT: {
      QString texto =
          QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(comando, coluna)),
                            sqlite3_column_bytes(comando, coluna));
      return "'" + texto.replace('\'', "''") + "'";
    }
    default:
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(comando, coluna)));
  }
}

// "Tabela_Pro, chave Codigo = '10', campo Preco, valor 'abc': 3464 ..." for each value the
// checks would refuse.
QStringList recusadosDaTabela(Conexao& conexao, Catalogo& catalogo, const QString& tabela,
                              int limite) {
  QStringList linhas;
  QStringList chave = chavePrimaria(catalogo, tabela);
  // A table with no primary key has its rows identified by rowid.
  if (chave.isEmpty()) chave << "rowid";
  QStringList colunasChave;
  for (const QString& c : chave) colunasChave << identificador(c);
  for (const dao::Campo& campo : catalogo.campos(tabela)) {
    const bool naChave = chave.contains(campo.Name, Qt::CaseInsensitive);
    // A value is listed once, with the first check it fails, as the trigger would refuse it.
    QString antes;
    for (const Recusada& r : recusasDoCampo(tabela, campo, naChave, identificador(campo.Name))) {
      // LIMIT shrinks by the lines already collected, so the list never grows past limite.
      auto comando =
          conexao.preparar(("SELECT " + identificador(campo.Name) + ", " + colunasChave.join(", ") +
                            " FROM " + identificador(tabela) + " WHERE (" + r.condicao + ")" +
                            antes + " LIMIT " + QString::number(limite - linhas.size()))
                               .toUtf8());
      // Each later check's query excludes rows an earlier check already matched: with conditions A
      // then B, the second query reads WHERE (B) AND NOT coalesce(A, 0). The coalesce makes a NULL
      // result of A count as not failed, so such a row can still be reported under B.
      antes += " AND NOT coalesce(" + r.condicao + ", 0)";
      while (comando.passo()) {
        QStringList partes;
        for (int k = 0; k < chave.size(); ++k)
          partes << chave[k] + " = " + descrever(comando.get(), k + 1);
        linhas << QString("%1, chave %2, campo %3, valor %4: %5")
                      .arg(tabela, partes.join(" e "), campo.Name, descrever(comando.get(), 0),
                           erro::mensagemNumerada(r.falha));
      }
      if (linhas.size() >= limite) return linhas;
    }
  }
  return linhas;
}

}  // namespace

void marcarFormatoAtual(Catalogo& catalogo) {
  catalogo.gravarPropriedade(PropriedadeFormato, QString::number(FormatoAtual));
}

bool formatoAtual(Catalogo& catalogo) {
  return catalogo.propriedade(PropriedadeFormato) == QString::number(FormatoAtual);
}

void atualizarFormato(Conexao& conexao, Catalogo& catalogo) {
  // IMMEDIATE takes SQLite's write lock when the transaction begins rather than at the first
  // write.
  conexao.executar("BEGIN IMMEDIATE");
  try {
    for (const QString& tabela : catalogo.tabelasLocais())
      renovarVerificacoes(conexao, catalogo, tabela);
    marcarFormatoAtual(catalogo);
    conexao.executar("COMMIT");
  } catch (...) {
    // A failing ROLLBACK is swallowed, so the exception that is rethrown is always the original
    // one.
    try {
      conexao.executar("ROLLBACK");
    } catch (...) {
    }
    throw;
  }
  // Runs only after a successful commit; a bad result is logged and nothing is undone.
  const QString integridade = conexao.consultarTexto("PRAGMA integrity_check");
  if (integridade != "ok")
    mod_TratamentoErro::Sub_GravaLogErro(
        "Verificação de integridade de " + conexao.caminho() + ": " + integridade, RotuloLog);
  QStringList recusados;
  for (const QString& tabela : catalogo.tabelasLocais()) {
    // Each table is given only the room still left under LimiteListados.
    recusados += recusadosDaTabela(conexao, catalogo, tabela, LimiteListados - recusados.size());
    if (recusados.size() >= LimiteListados) break;
  }
  if (!recusados.isEmpty())
    mod_TratamentoErro::Sub_GravaLogErro(
        "Registros de " + conexao.caminho() +
            " que as verificações de agora recusariam (mantidos como estão):\n" +
            recusados.join('\n'),
        RotuloLog);
}

}  // namespace jet
