/*
 * Copies an Access file into a new engine database. importar checks the destination and the source
 * password, opens the source with LeitorMdb and creates a partial file beside the destination.
 * Into it go every table (its fields and indexes, then its rows in one transaction), the linked
 * tables as links, the queries the engine can open and the list of relationships. Only then is the
 * partial file renamed to the destination. Any failure deletes the partial file and raises a Falha
 * whose text the user reads. textoDoRelatorio turns the resulting report into tab-separated text.
 */
#include "tools/importar/Importador.h"

#include "core/db/Camada_BaseDados.h"
#include "core/db/TransacaoDao.h"
#include "core/db/jet/ErrosJet.h"
#include "core/db/odbc/ConnectOdbc.h"
#include "core/platform/Falha.h"
#include "tools/importar/LeitorMdb.h"
#include "tools/importar/SenhaJet.h"

#include <QFile>
#include <QFileInfo>

#include <mdbtools.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace importar {
namespace {

// The Falha numbers importar documents for an existing destination, an unwritable one, a missing
// source and a file that is not a database.
constexpr long ArquivoJaExiste = 58;
constexpr long ErroDeAcesso = 75;
constexpr long ArquivoNaoEncontrado = 3024;
constexpr long NaoEBancoDeDados = 3343;
// Progress is reported every 5000 rows, for example at rows 5000 and 10000.
constexpr qint64 LinhasPorAviso = 5000;

// The engine's field for a column of the file; nothing for a kind it does not keep.
std::optional<dao::Campo> campoDaColuna(const ColunaMdb& coluna, bool jet3, QString& porque) {
  dao::Campo campo;
  campo.Name = coluna.nome;
  campo.Required = coluna.requerido;
  campo.DefaultValue = coluna.valorPadrao;
  switch (coluna.tipoMdb) {
    case MDB_BOOL: campo.Type = dao::dbBoolean; break;
    case MDB_BYTE: campo.Type = dao::dbByte; break;
    case MDB_INT: campo.Type = dao::dbInteger; break;
    case MDB_LONGINT:
      campo.Type = dao::dbLong;
      // Autonumbering is carried over only for long integer columns.
      if (coluna.autoNumeracao) campo.Attributes = dao::dbAutoIncrField;
      break;
    case MDB_MONEY: campo.Type = dao::dbCurrency; break;
    case MDB_FLOAT: campo.Type = dao::dbSingle; break;
    case MDB_DOUBLE: campo.Type = dao::dbDouble; break;
    case MDB_DATETIME: campo.Type = dao::dbDate; break;
    case MDB_BINARY:
      campo.Type = dao::dbBinary;
      campo.Size = coluna.tamanho;
      break;
    case MDB_TEXT:
      // Jet 4 and ACE declare text sizes in bytes of UCS-2.
      campo.Type = dao::dbText;
      // A Jet 4 text column of 100 bytes becomes a 50-character field. Jet 3 sizes are kept as
      // they are.
      campo.Size = jet3 ? coluna.tamanho : coluna.tamanho / 2;
      break;
    case MDB_OLE: campo.Type = dao::dbLongBinary; break;
    case MDB_MEMO: campo.Type = dao::dbMemo; break;
    case MDB_REPID:
      campo.Type = dao::dbText;
      campo.Size = 38;
      break;
    case MDB_NUMERIC:
      // A decimal that currency holds whole stays exact; a finer one becomes a double.
      campo.Type = coluna.escala <= 4 ? dao::dbCurrency : dao::dbDouble;
      break;
    default:
      porque = "campo " + coluna.nome + ": anexo ou campo de vários valores, não importado";
      return std::nullopt;
  }
  return campo;
}

// Jet opens a file with a database password only with that password.
void verificarSenha(const QString& origem, const QString& senha) {
  // A file that cannot be opened is passed over here. LeitorMdb raises the failure next. When no
  // stored password is found in the first 4096 bytes, nothing is checked.
  QFile arquivo(origem);
  if (!arquivo.open(QIODevice::ReadOnly)) return;  // the reader says why
  const std::optional<QString> guardada = senhaDoArquivo(arquivo.read(4096));
  if (guardada && *guardada != senha) throw jet::erro::falha(jet::erro::SenhaInvalida);
}

// Every table and field name in the generated SQL is bracketed, whatever characters it holds.
QString nomeJet(const QString& nome) { return "[" + nome + "]"; }

// Uses a single prepared INSERT for the whole table. For two kept columns A and B, the text is
// "PARAMETERS p0 VALUE, p1 VALUE; INSERT INTO [T] ([A], [B]) VALUES (p0, p1)".
void gravarLinhas(dao::BancoDados& banco, const LeitorMdb& leitor, const TabelaMdb& tabela,
                  const QList<int>& colunasGravadas, const Opcoes& opcoes,
                  RelatorioTabela& relatorio) {
  QStringList parametros, nomes, marcadores;
  for (int i = 0; i < colunasGravadas.size(); ++i) {
    parametros << QString("p%1 VALUE").arg(i);
    nomes << nomeJet(tabela.colunas[colunasGravadas[i]].nome);
    marcadores << QString("p%1").arg(i);
  }
  const QString sql = "PARAMETERS " + parametros.join(", ") + "; INSERT INTO " +
                      nomeJet(tabela.nome) + " (" + nomes.join(", ") + ") VALUES (" +
                      marcadores.join(", ") + ")";
  // The parameter list is built once and only its values are overwritten for each row. Position i
  // always matches parameter pi.
  dao::ValoresParametros valores;
  for (int i = 0; i < colunasGravadas.size(); ++i)
    valores << std::pair{QString("p%1").arg(i), dao::Valor()};
  const std::unique_ptr<dao::ComandoPreparado> inserir = banco.CreateQueryDef(sql);
  leitor.lerLinhas(tabela, [&](const QList<dao::Valor>& linha) {
    // colunasGravadas maps each parameter position to its source column, skipping the columns that
    // got no field.
    for (int i = 0; i < colunasGravadas.size(); ++i) valores[i].second = linha[colunasGravadas[i]];
    try {
      inserir->Execute(valores);
    } catch (const Falha& falha) {
      // relatorio.linhas counts the rows already written, so the row named in the message is
      // 1-based: a failure on the first row says row 1.
      throw Falha(falha.numero(), QString("Tabela %1, linha %2: %3")
                                      .arg(tabela.nome)
                                      .arg(relatorio.linhas + 1)
                                      .arg(falha.descricao()));
    }
    ++relatorio.linhas;
    if (opcoes.progresso && relatorio.linhas % LinhasPorAviso == 0)
      opcoes.progresso(tabela.nome, relatorio.linhas, tabela.linhas);
    // Returning true tells the reader to go on to the next row.
    return true;
  });
}

// The table's indexes as the engine takes them; one over a field left out is listed instead.
QList<dao::Indice> indicesDaTabela(const TabelaMdb& tabela, const dao::DefinicaoTabela& definicao,
                                   QStringList& ignorados) {
  // Field names are compared with case. An index is dropped, with a note, as soon as one of its
  // columns is not among the kept fields.
  QStringList campos;
  for (const dao::Campo& campo : definicao.Fields) campos << campo.Name;
  QList<dao::Indice> indices;
  for (const IndiceMdb& i : tabela.indices) {
    const auto fora = std::find_if(i.colunas.begin(), i.colunas.end(),
                                   [&](const QString& coluna) { return !campos.contains(coluna); });
    if (fora != i.colunas.end()) {
      ignorados << "índice " + i.nome + ": usa o campo " + *fora + ", não importado";
      continue;
    }
    dao::Indice indice;
    indice.Name = i.nome;
    indice.Primary = i.primario;
    indice.Unique = i.unico;
    indice.IgnoreNulls = i.ignoraNulos;
    indice.Required = i.requerido;
    indice.Fields = i.colunas;
    indices << indice;
  }
  return indices;
}

}  // namespace

RelatorioTabela importarTabela(dao::BancoDados& banco, const LeitorMdb& leitor, const QString& nome,
                               const Opcoes& opcoes) {
  // Only the text sizes in campoDaColuna depend on this.
  const bool jet3 = leitor.versao() == "JET3";
  const TabelaMdb tabela = leitor.tabela(nome);
  // The first progress call reports 0 rows done, before any structure is created.
  if (opcoes.progresso) opcoes.progresso(tabela.nome, 0, tabela.linhas);
  RelatorioTabela feito;
  feito.nome = tabela.nome;
  dao::DefinicaoTabela definicao;
  definicao.Name = tabela.nome;
  QList<int> gravadas;
  for (int i = 0; i < tabela.colunas.size(); ++i) {
    QString porque;
    if (auto campo = campoDaColuna(tabela.colunas[i], jet3, porque)) {
      definicao.Fields << *campo;
      gravadas << i;
    } else {
      feito.ignorados << porque;
    }
  }
  // Validation rules, of the fields and of the table, are listed in the report but never applied
  // to the destination.
  for (const ColunaMdb& coluna : tabela.colunas)
    if (!coluna.regraValidacao.isEmpty())
      feito.ignorados << "regra de validação do campo " + coluna.nome + " (" +
                             coluna.regraValidacao + "), não imposta";
  if (!tabela.regraValidacao.isEmpty())
    feito.ignorados << "regra de validação da tabela (" + tabela.regraValidacao + "), não imposta";
  // With the table, in one change of the file's structure: each change costs about as much
  // as writing a hundred rows, while keeping the indexes as rows arrive adds little to each.
  definicao.Indexes = indicesDaTabela(tabela, definicao, feito.ignorados);
  // The table and its rows in one transaction: one write of the file.
  TransacaoDao transacao(DBEngine());
  // The transaction is confirmed only after the table and all of its rows are written. A Falha
  // thrown before that point leaves it unconfirmed.
  try {
    banco.criarTabela(definicao);
  } catch (const Falha& falha) {
    // The Falha number is kept and only the table's name is prefixed to its text.
    throw Falha(falha.numero(), "Tabela " + tabela.nome + ": " + falha.descricao());
  }
  // A table whose columns were all left out is created with no rows.
  if (!gravadas.isEmpty()) gravarLinhas(banco, leitor, tabela, gravadas, opcoes, feito);
  transacao.confirmar();
  // Counts only the indexes actually created, not the ones dropped.
  feito.indices = int(definicao.Indexes.size());
  return feito;
}

namespace {

// A linked table stays a link, to the same place. Its rows are not read: the report names
// where they are (without a password the connect text may keep).
RelatorioTabela vincular(dao::BancoDados& banco, const VinculoMdb& vinculo) {
  dao::DefinicaoTabela definicao;
  definicao.Name = vinculo.nome;
  definicao.Connect = vinculo.connect;
  definicao.SourceTableName = vinculo.tabelaOrigem;
  try {
    banco.criarTabela(definicao);
  } catch (const Falha& falha) {
    throw Falha(falha.numero(), "Tabela vinculada " + vinculo.nome + ": " + falha.descricao());
  }
  // A link reports 0 rows and 0 indexes. The connect text in its note goes through odbc::semSenha.
  return {vinculo.nome,
          0,
          0,
          {"vínculo a " + vinculo.tabelaOrigem + " em " + odbc::semSenha(vinculo.connect)}};
}

// A query (a select query: no other is rebuilt) is kept when the engine runs its SQL on the
// imported tables (a query that only lacks its parameters' values runs too).
QString motivoParaNaoImportar(dao::BancoDados& banco, const QString& sql) {
  try {
    // Opening a snapshot and closing it at once is enough to test the SQL. Only a lack of
    // parameter values is accepted as success.
    banco.OpenRecordset(sql, dao::dbOpenSnapshot, 0)->Close();
  } catch (const Falha& falha) {
    if (falha.numero() != jet::erro::ParametrosInsuficientes)
      return QString("%1 - %2").arg(falha.numero()).arg(falha.descricao());
  }
  return {};
}

void importarConsultas(dao::BancoDados& banco, const LeitorMdb& leitor, Relatorio& relatorio) {
  for (const ConsultaMdb& lida : leitor.consultas()) {
    RelatorioConsulta consulta{lida.nome, {}};
    // Checks run in order: names starting with '~' are skipped first, then queries without rebuilt
    // SQL (keeping the reader's reason), and only then is the engine test tried.
    if (lida.nome.startsWith('~'))
      consulta.naoImportada = "consulta interna de um formulário ou relatório do Access";
    else if (lida.sql.isEmpty())
      consulta.naoImportada = lida.porQueNao;
    else
      consulta.naoImportada = motivoParaNaoImportar(banco, lida.sql);
    if (consulta.naoImportada.isEmpty()) {
      dao::DefinicaoConsulta definicao;
      definicao.Name = lida.nome;
      definicao.SQL = lida.sql;
      banco.criarConsulta(definicao);
    }
    relatorio.consultas << consulta;
  }
}

}  // namespace

Relatorio importar(const QString& origem, const QString& destino, const Opcoes& opcoes) {
  // Checked before the source is touched, so a refused run reads and writes nothing.
  if (QFileInfo::exists(destino) && !opcoes.substituir)
    throw Falha(ArquivoJaExiste,
                "O arquivo " + destino + " já existe (use --substituir para substituí-lo).");
  // The password is checked before LeitorMdb opens the file, so a wrong one fails with its own
  // number.
  verificarSenha(origem, opcoes.senhaOrigem);
  std::optional<LeitorMdb> leitor;
  try {
    leitor.emplace(origem);
  } catch (const FalhaLeitura& falha) {
    // A path that exists as a file but cannot be read gives 3343. Any other path gives 3024.
    throw Falha(QFileInfo(origem).isFile() ? NaoEBancoDeDados : ArquivoNaoEncontrado, falha.texto);
  }
  // A file whose catalogue lies in pages that are gone shows no tables at all.
  const QStringList tabelas = leitor->tabelas();
  // An empty table list is a failure, even when the file opened.
  if (tabelas.isEmpty())
    throw Falha(NaoEBancoDeDados,
                "O arquivo " + origem + " não tem tabelas para importar ou está danificado.");
  Relatorio relatorio;
  relatorio.versao = leitor->versao();
  // For example, the destination "Novo.mdb" is first written as "Novo.mdb.importando".
  const QString parcial = destino + ".importando";
  const QString senha = opcoes.senhaDestino.isEmpty() ? QString() : ";pwd=" + opcoes.senhaDestino;
  // Nothing half-written stays beside the destination (nor from a run that was cut short).
  const auto descartar = [&parcial] {
    try {
      DBEngine().excluirBanco(parcial);
    } catch (...) {
    }
  };
  // Clears anything left at the partial path by an earlier run that stopped midway.
  descartar();
  try {
    // Tables come before queries, because each query is kept only if it opens against the imported
    // tables.
    auto banco = DBEngine().CreateDatabase(parcial, senha);
    for (const QString& nome : tabelas)
      relatorio.tabelas << importarTabela(*banco, *leitor, nome, opcoes);
    for (const VinculoMdb& vinculo : leitor->vinculos())
      relatorio.tabelas << vincular(*banco, vinculo);
    importarConsultas(*banco, *leitor, relatorio);
    relatorio.relacoes = leitor->relacoes();
    // Closed before the rename, so the file is complete on disk when it takes the final name.
    banco->Close();
  } catch (const FalhaLeitura& falha) {
    descartar();
    throw Falha(NaoEBancoDeDados, falha.texto);
  } catch (const Falha& falha) {
    descartar();
    throw Falha(falha.numero(), "Não foi possível gravar " + destino + ". " + falha.descricao());
  } catch (...) {
    descartar();
    throw;
  }
  // An existing destination is deleted only after the new file is complete. Reaching here without
  // substituir means it did not exist.
  if (QFileInfo::exists(destino)) DBEngine().excluirBanco(destino);
  if (!QFile::rename(parcial, destino))
    throw Falha(ErroDeAcesso, "Não foi possível gravar " + destino + ".");
  return relatorio;
}

// One tab-separated section per kind. The query and relationship sections appear only when they
// have entries.
QString textoDoRelatorio(const Relatorio& relatorio) {
  QString texto = "tabela\tlinhas\tíndices\tobservação\n";
  for (const RelatorioTabela& t : relatorio.tabelas)
    texto += QString("%1\t%2\t%3\t%4\n")
                 .arg(t.nome)
                 .arg(t.linhas)
                 .arg(t.indices)
                 .arg(t.ignorados.join("; "));
  if (!relatorio.consultas.isEmpty()) {
    texto += "\nconsulta\tresultado\n";
    for (const RelatorioConsulta& c : relatorio.consultas)
      texto +=
          c.nome + "\t" +
          (c.naoImportada.isEmpty() ? QString("importada") : "não importada: " + c.naoImportada) +
          "\n";
  }
  if (!relatorio.relacoes.isEmpty()) {
    texto += "\nrelação\tde\tpara\tobservação\n";
    for (const RelacaoMdb& r : relatorio.relacoes)
      texto += QString("%1\t%2 (%3)\t%4 (%5)\t%6, não imposta\n")
                   .arg(r.nome, r.tabela, r.colunas.join(", "), r.tabelaReferida,
                        r.colunasReferidas.join(", "),
                        r.imposta ? "com integridade referencial no Access"
                                  : "sem integridade referencial");
  }
  return texto;
}

}  // namespace importar
