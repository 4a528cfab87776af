/*
 * Runs Jet and DAO style database work on an SQLite connection. Execute and OpenRecordset resolve
 * a bare name against the catalog's local tables, links and saved queries. They hand ODBC links
 * and queries to the session's server engine, and otherwise translate the SQL with traduzir. For
 * the span of one statement, Anexos attaches the databases it names and VinculosLocais copies the
 * ODBC-linked tables it reads into temp tables. Schema changes write both SQLite and the catalog
 * inside numaMudanca's savepoint, and passwords are kept as salted SHA-256 text in the catalog's
 * "senha" property.
 */
#include "db/jet/BancoJet.h"

#include "db/jet/MotorJet.h"
#include "db/jet/RecordsetJet.h"
#include "db/jet/TiposJet.h"
#include "db/jet/Valores.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QFileInfo>

namespace jet {
namespace {

// A table's or query's name alone, not a statement.
bool eNomeSimples(const QString& fonte) {
  // An empty source is no name, so Execute and OpenRecordset send it on to traduzir.
  if (fonte.isEmpty()) return false;
  // Whitespace, ';', '(' or a single quote marks SQL text: "[Clientes]" counts as a name, while
  // "SELECT * FROM Clientes" or "[Itens Pedido]" do not.
  for (QChar c : fonte)
    if (c.isSpace() || c == ';' || c == '(' || c == '\'') return false;
  return true;
}

QString semColchetes(QString nome) {
  nome = nome.trimmed();
  // Removes one enclosing bracket pair after trimming: " [Clientes] " becomes "Clientes"; an
  // unbracketed name comes back trimmed.
  if (nome.startsWith('[') && nome.endsWith(']')) nome = nome.mid(1, nome.size() - 2);
  return nome;
}

bool eOdbc(const QString& connect) {
  // Only Connect strings starting with "ODBC;", in any case, go to the server engine; other links
  // are refused by OpenRecordset and skipped by VinculosLocais and RefreshLink.
  return connect.trimmed().startsWith("ODBC;", Qt::CaseInsensitive);
}

// A Jet default value as an SQLite DEFAULT clause; empty when it has no SQLite form.
QString padraoSqlite(const QString& padrao, int tipoDao) {
  // An empty or blank default gives no clause.
  const QString p = padrao.trimmed();
  if (p.isEmpty()) return {};
  const QString maiusculo = p.toUpper();
  // Boolean words and digits map to -1 for true and 0 for false; an unknown word falls through to
  // the later tests and usually gets no clause.
  if (tipoDao == dao::dbBoolean) {
    if (maiusculo == "YES" || maiusculo == "TRUE" || maiusculo == "SIM" || maiusculo == "-1" ||
        maiusculo == "1")
      return "DEFAULT -1";
    if (maiusculo == "NO" || maiusculo == "FALSE" || maiusculo == "NAO" || maiusculo == "0")
      return "DEFAULT 0";
  }
  // DATE() and NOW(), with or without a leading "=", become julianday expressions shifted by the
  // same offset, so both store real day counts; DATE() takes the local start of the day.
  if (maiusculo == "DATE()" || maiusculo == "=DATE()")
    return "DEFAULT (CAST(julianday('now', 'localtime', 'start of day') - 2415018.5 AS REAL))";
  if (maiusculo == "NOW()" || maiusculo == "=NOW()")
    return "DEFAULT (julianday('now', 'localtime') - 2415018.5)";
  bool numero = false;
  p.toDouble(&numero);
  if (numero) return "DEFAULT " + p;
  // Quoted text becomes an SQL string with inner single quotes doubled: "D'Ávila" in double quotes
  // gives DEFAULT 'D''Ávila'.
  if ((p.startsWith('"') && p.endsWith('"')) || (p.startsWith('\'') && p.endsWith('\''))) {
    QString texto = p.mid(1, p.size() - 2);
    return "DEFAULT '" + texto.replace('\'', "''") + "'";
  }
  // Any other expression gets no SQLite default.
  return {};
}

QString declaracaoColuna(const dao::Campo& campo) {
  // TipoJet carries type, size and the counter flag taken from dbAutoIncrField into
  // declaracaoSqlite.
  TipoJet tipo{campo.Type, campo.Size, (campo.Attributes & dao::dbAutoIncrField) != 0};
  QString declaracao = identificador(campo.Name) + " " + declaracaoSqlite(tipo);
  const QString padrao = padraoSqlite(campo.DefaultValue, campo.Type);
  // A counter column never gets a DEFAULT clause, even when the field carries one.
  if (!padrao.isEmpty() && !tipo.contador) declaracao += " " + padrao;
  return declaracao;
}

dao::Campo normalizado(dao::Campo campo) {
  // A text field of size 0 gets 255; a field of another type takes tamanhoPadrao's size when that
  // is nonzero; a text field with its own size, say 40, keeps it.
  if (campo.Size == 0 || campo.Type != dao::dbText) {
    const int padrao = tamanhoPadrao(campo.Type);
    if (campo.Type == dao::dbText) campo.Size = 255;
    else if (padrao) campo.Size = padrao;
  }
  return campo;
}

QString nomeIndiceSqlite(const QString& tabela, const QString& indice) {
  // The table in the prefix keeps apart two tables' indexes of the same name, since criarIndice
  // checks names per table only: index "PrimaryKey" on "Clientes" becomes
  // vavad_ix_Clientes_PrimaryKey.
  return "vavad_ix_" + tabela + "_" + indice;
}

QString textoHash(const QByteArray& sal, const QString& senha) {
  // Hashes the raw salt bytes followed by the password's UTF-8 bytes and returns lowercase hex, 64
  // characters for SHA-256.
  return QString::fromLatin1(
      QCryptographicHash::hash(sal + senha.toUtf8(), QCryptographicHash::Sha256).toHex());
}

}  // namespace

BancoJet::BancoJet(std::shared_ptr<Sessao> sessao, QString caminho, std::optional<ArquivoLdb> ldb)
    : sessao_(std::move(sessao)), caminho_(std::move(caminho)), ldb_(std::move(ldb)) {
  // Close withdraws this same session from the engine.
  sessao_->motor->registrar(sessao_.get());
}

BancoJet::~BancoJet() {
  // Close can throw, and an exception leaving a destructor would end the program, so any failure
  // is swallowed here.
  try {
    Close();
  } catch (...) {
  }
}

dao::Erros& BancoJet::erros() const { return sessao_->motor->Errors(); }

void BancoJet::Close() {
  // A reset connection marks a closed database, so a second Close, including the destructor's,
  // does nothing.
  if (!sessao_->conexao) return;
  sessao_->motor->retirar(sessao_.get());
  sessao_->catalogo.reset();
  sessao_->conexao.reset();
  ldb_.reset();
}

void BancoJet::Execute(const QString& sql, int) {
  // The int argument is ignored.
  registrarFalhas(erros(), [&] {
    const QString texto = sql.trimmed();
    if (eNomeSimples(texto)) {
      // A bare name that is no saved query falls through to traduzir like any other text.
      if (auto consulta = catalogo().consulta(semColchetes(texto))) {
        if (eOdbc(consulta->Connect)) {
          // An ODBC query runs on the server with its own SQL and timeout, asking for no records,
          // and the server's count of affected rows is kept.
          afetados_ = noServidor(consulta->Connect, consulta->SQL, consulta->ODBCTimeout, false)
                          .registrosAfetados;
          return;
        }
        // A local query's SQL goes through Execute again, so a query whose SQL is only another
        // query's name is followed to it.
        return Execute(consulta->SQL, 0);
      }
    }
    const SqlPronto pronto = traduzir(texto);
    // Execute refuses row-returning statements; they belong to OpenRecordset.
    if (pronto.tipo == SqlPronto::Tipo::Selecao) throw erro::falha(erro::NaoExecutaSelecao);
    if (pronto.tipo == SqlPronto::Tipo::Ddl) {
      // DDL goes to the same schema methods the program calls directly, each with its own checks
      // and savepoint, and reports no affected rows.
      executarDdl(*pronto.ddl);
      afetados_ = 0;
      return;
    }
    // Destroyed in reverse order when the lambda ends, finished or thrown, so temp copies are
    // dropped before the attachments are detached.
    const Anexos anexos(conexao(), pronto.anexos);
    const VinculosLocais vinculos(*this, pronto);
    auto comando = conexao().preparar(pronto.sql);
    // Parameters bind in order from index 1, as SQLite numbers them.
    for (int i = 0; i < pronto.parametros.size(); ++i)
      ligarValor(comando.get(), i + 1, pronto.parametros[i], 0);
    // sqlite3_changes64 can still hold an earlier statement's count, say 5 from a DELETE; when
    // total_changes did not move, this statement changed nothing and 0 is reported instead.
    const int antes = sqlite3_total_changes(conexao().bruta());
    // Steps until the statement is done; any result rows are discarded.
    while (comando.passo()) {
    }
    afetados_ = sqlite3_total_changes(conexao().bruta()) == antes
                    ? 0
                    : long(sqlite3_changes64(conexao().bruta()));
  });
}

std::unique_ptr<dao::Recordset> BancoJet::OpenRecordset(const QString& fonte, int tipo, int) {
  // The last int argument is ignored. Names resolve in order: local table, link, saved query, and
  // only then is the text treated as SQL.
  return registrarFalhas(erros(), [&]()
                                                                -> std::unique_ptr<dao::Recordset> {
    const QString texto = fonte.trimmed();
    if (eNomeSimples(texto)) {
      const QString nome = semColchetes(texto);
      if (catalogo().existeTabelaLocal(nome)) {
        // Type 0 or dbOpenTable opens the table directly; dynaset and snapshot wrap "SELECT * FROM
        // [name]", editable unless snapshot.
        if (tipo == 0 || tipo == dao::dbOpenTable) return RecordsetJet::abrirTabela(sessao_, nome);
        return RecordsetJet::abrir(sessao_, nome, tipo, traduzir("SELECT * FROM [" + nome + "]"),
                                   tipo != dao::dbOpenSnapshot);
      }
      if (auto vinculo = catalogo().vinculo(nome)) {
        // Non-ODBC links cannot be opened.
        if (!eOdbc(vinculo->Connect)) throw erro::falha(erro::NaoSuportada);
        // A linked table opens as a dynaset, editable on the server.
        if (tipo != dao::dbOpenSnapshot)
          return abrirSelecao(nome, dao::dbOpenDynaset, "SELECT * FROM [" + nome + "]");
        // A snapshot of a link reads every row of the server's source table straight into the
        // recordset, with a timeout of 60.
        return RecordsetJet::deServidor(
            sessao_, nome,
            noServidor(vinculo->Connect, "SELECT * FROM " + vinculo->SourceTableName, 60, true));
      }
      if (auto consulta = catalogo().consulta(nome)) {
        // An ODBC query's result comes from the server using the query's own timeout and
        // ReturnsRecords flag.
        if (eOdbc(consulta->Connect))
          return RecordsetJet::deServidor(
              sessao_, nome,
              noServidor(consulta->Connect, consulta->SQL, consulta->ODBCTimeout,
                         consulta->ReturnsRecords));
        // A local query opens under its own name with the type asked for.
        return abrirSelecao(nome, tipo, consulta->SQL);
      }
    }
    // dbOpenTable only fits a local table; SQL text or an unknown name with that type is an
    // invalid operation.
    if (tipo == dao::dbOpenTable) throw erro::falha(erro::OperacaoInvalida);
    // Raw SQL uses its own text as the recordset's name.
    return abrirSelecao(texto, tipo, texto);
  });
}

std::unique_ptr<dao::Recordset> BancoJet::abrirSelecao(const QString& nome, int tipo,
                                                      const QString& sql) {
  // The SQL must translate to a SELECT, so a saved action query opened as a recordset fails here.
  const SqlPronto pronto = traduzir(sql);
  if (pronto.tipo != SqlPronto::Tipo::Selecao) throw erro::falha(erro::OperacaoInvalida);
  const Anexos anexos(conexao(), pronto.anexos);
  const VinculosLocais vinculos(*this, pronto);
  const bool editar = tipo != dao::dbOpenSnapshot;
  // Rows of one linked table can be edited on the server through its primary key; rows
  // read from copies in any other way cannot (an edit would only reach the copy).
  const auto vinculo = vinculos.copia(pronto.tabelaBase);
  // Type 0 opens a dynaset. Non-snapshots are editable when no link was copied, or when the base
  // table is itself a copied link; a join based on local Pedidos with linked Clientes opens
  // read-only.
  auto recordset = RecordsetJet::abrir(sessao_, nome, tipo == 0 ? dao::dbOpenDynaset : tipo,
                                       pronto, editar && (!vinculos.copiou() || vinculo));
  if (editar && vinculo) {
    DestinoServidor destino{vinculo->Connect, vinculo->SourceTableName, {}};
    // The first column of each row sqlChavePrimaria returns names a server key column, which the
    // recordset uses to find the source row when it sends edits there.
    const dao::ResultadoServidor chaves =
        noServidor(vinculo->Connect, sqlChavePrimaria(vinculo->SourceTableName), 60, true);
    for (const auto& linha : chaves.linhas) destino.chaves << linha.value(0).toString();
    recordset->enviarEdicoesPara(destino);
  }
  return recordset;
}

BancoJet::VinculosLocais::VinculosLocais(BancoJet& banco, const SqlPronto& pronto)
    : conexao_(banco.conexao()) {
  // With no tables referenced or no links in the catalog, nothing is copied.
  if (pronto.tabelas.isEmpty() || !banco.catalogo().temVinculos()) return;
  try {
    // copiou() and copia() later report on what this loop copied.
    for (const QString& nome : pronto.tabelas) {
      const auto vinculo = banco.catalogo().vinculo(nome);
      // Non-ODBC links are left to the translated SQL as they are.
      if (!vinculo || !eOdbc(vinculo->Connect)) continue;
      // A change made to the copy would be lost: changes to a server table go to the server.
      if (nome.compare(pronto.tabelaAlvo, Qt::CaseInsensitive) == 0)
        throw erro::falha(erro::NaoSuportada);
      // Every row of the source table is read, so the whole server table is copied for each
      // statement.
      const dao::ResultadoServidor linhas = banco.noServidor(
          vinculo->Connect, "SELECT * FROM " + vinculo->SourceTableName, 60, true);
      // A result with no columns is taken to mean the source table is missing.
      if (linhas.colunas.isEmpty()) throw erro::falha(erro::ObjetoNaoEncontrado, {vinculo->SourceTableName});
      QStringList colunas, marcadores;
      for (const dao::Campo& campo : linhas.colunas) {
        colunas << declaracaoColuna(normalizado(campo));
        marcadores << "?";
      }
      // SQLite looks up an unqualified name in temp before main, so the translated statement reads
      // this copy under the link's name.
      const QString tabela = "temp." + identificador(vinculo->Name);
      conexao_.executar(("CREATE TEMP TABLE " + identificador(vinculo->Name) + " (" +
                         colunas.join(", ") + ")")
                            .toUtf8()
                            .constData());
      // Recorded right after CREATE, so a failure while inserting rows still drops this table.
      copiadas_ << vinculo->Name;
      vinculos_ << *vinculo;
      auto inserir = conexao_.preparar(
          ("INSERT INTO " + tabela + " VALUES (" + marcadores.join(", ") + ")").toUtf8());
      for (const auto& linha : linhas.linhas) {
        // Each column binds by the server's field type, and every column is rebound on every row.
        for (int c = 0; c < linhas.colunas.size(); ++c)
          ligarValor(inserir.get(), c + 1, linha.value(c), linhas.colunas[c].Type);
        inserir.passo();
        // Resetting lets the same prepared INSERT run again for the next row.
        sqlite3_reset(inserir.get());
      }
    }
  } catch (...) {
    // A constructor that throws gets no destructor call, so the copies made so far are dropped
    // here before rethrowing.
    descartar();
    throw;
  }
}

BancoJet::VinculosLocais::~VinculosLocais() { descartar(); }

std::optional<dao::DefinicaoTabela> BancoJet::VinculosLocais::copia(const QString& nome) const {
  // Case-insensitive: "clientes" finds the copy of link "Clientes".
  for (const dao::DefinicaoTabela& vinculo : vinculos_)
    if (vinculo.Name.compare(nome, Qt::CaseInsensitive) == 0) return vinculo;
  return std::nullopt;
}

void BancoJet::VinculosLocais::descartar() {
  // Each DROP is tried separately and its failure ignored, so one failing copy does not keep the
  // others.
  for (const QString& nome : copiadas_) {
    try {
      conexao_.executar(("DROP TABLE temp." + identificador(nome)).toUtf8().constData());
    } catch (...) {
    }
  }
  // Clearing makes a second call harmless.
  copiadas_.clear();
}

BancoJet::Anexos::Anexos(Conexao& conexao, const std::vector<Anexo>& anexos) : conexao_(conexao) {
  try {
    for (const Anexo& anexo : anexos) {
      // Each file must exist before it is attached.
      if (!QFileInfo(anexo.caminho).isFile())
        throw erro::falha(erro::ArquivoNaoEncontrado, {anexo.caminho});
      // The path is bound as parameter ?1, while the schema name goes through identificador.
      auto anexar = conexao.preparar("ATTACH DATABASE ?1 AS " + identificador(anexo.esquema).toUtf8());
      anexar.ligarTexto(1, anexo.caminho);
      anexar.passo();
      // Recorded right after the ATTACH, so a failed password check below still detaches it.
      esquemas_ << anexo.esquema;
      std::optional<QString> guardada;
      // A file without a vavad_propriedades table leaves guardada empty, which senhaConfere
      // accepts for any password.
      if (conexao.consultarTexto(("SELECT count(*) FROM " + identificador(anexo.esquema) +
                                  ".sqlite_schema WHERE name = 'vavad_propriedades'")
                                     .toUtf8()
                                     .constData()) == "1")
        guardada = conexao.consultarTexto(
            ("SELECT valor FROM " + identificador(anexo.esquema) +
             ".vavad_propriedades WHERE chave = 'senha'")
                .toUtf8()
                .constData());
      // A wrong password fails the whole statement once every database attached so far is
      // detached.
      if (!senhaConfere(guardada, anexo.senha)) throw erro::falha(erro::SenhaInvalida);
    }
  } catch (...) {
    // As in VinculosLocais, the destructor does not run for a constructor that throws, so cleanup
    // happens here.
    desanexar();
    throw;
  }
}

BancoJet::Anexos::~Anexos() { desanexar(); }

void BancoJet::Anexos::desanexar() {
  // Each DETACH is tried separately and failures ignored.
  for (const QString& esquema : esquemas_) {
    try {
      conexao_.executar(("DETACH DATABASE " + identificador(esquema)).toUtf8().constData());
    } catch (...) {
    }
  }
  esquemas_.clear();
}

dao::ResultadoServidor BancoJet::noServidor(const QString& connect, const QString& sql,
                                            int timeout, bool retornaRegistros) {
  // Without a server engine, every ODBC request fails with the connect string in the message.
  dao::MotorServidor* servidor = sessao_->motor->motorServidor();
  if (!servidor) throw erro::falha(erro::ConexaoOdbcFalhou, {connect});
  // Server failures arrive as dao::FalhaServidor, which RefreshLink turns into
  // ObjetoNaoEncontrado.
  return servidor->executar(connect, sql, timeout, retornaRegistros);
}

QStringList BancoJet::nomesTabelas() {
  return registrarFalhas(erros(), [&] {
    // Local tables come first, then links; saved queries are listed by nomesConsultas.
    return catalogo().tabelasLocais() + catalogo().vinculos();
  });
}

dao::DefinicaoTabela BancoJet::TableDef(const QString& nome) {
  return registrarFalhas(erros(), [&] {
    // A link is returned as the catalog stored it; nothing is asked of the server.
    if (auto vinculo = catalogo().vinculo(nome)) return *vinculo;
    if (!catalogo().existeTabelaLocal(nome)) throw erro::falha(erro::ItemNaoEncontrado);
    dao::DefinicaoTabela definicao;
    auto comando = conexao().preparar(
        "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
    comando.ligarTexto(1, nome);
    // Takes SQLite's own spelling, e.g. "clientes" becomes "Clientes", for the catalog's field and
    // index lookups; with no match the given name is kept.
    definicao.Name = comando.passo() ? comando.texto(0) : nome;
    definicao.Fields = catalogo().campos(definicao.Name);
    definicao.Indexes = catalogo().indices(definicao.Name);
    return definicao;
  });
}

bool BancoJet::existeObjeto(const QString& nome) {
  // Tables, links and queries share one namespace: a query cannot be named like a table.
  return catalogo().existeTabelaLocal(nome) || catalogo().vinculo(nome) ||
         catalogo().consulta(nome);
}

void BancoJet::exigirTabelaLocal(const QString& tabela) {
  if (!catalogo().existeTabelaLocal(tabela)) throw erro::falha(erro::ItemNaoEncontrado);
}

void BancoJet::numaMudanca(const std::function<void()>& passos) {
  // A failure rolls back what the connection did in passos. Calls nest, as in renomearIndice:
  // SQLite's ROLLBACK TO and RELEASE act on the most recent savepoint of this name.
  conexao().executar("SAVEPOINT vavad_mudanca");
  try {
    passos();
  } catch (...) {
    try {
      // A failed rollback is ignored so the original exception is the one rethrown.
      conexao().executar("ROLLBACK TO vavad_mudanca; RELEASE vavad_mudanca");
    } catch (...) {
    }
    throw;
  }
  conexao().executar("RELEASE vavad_mudanca");
}

void BancoJet::criarTabela(const dao::DefinicaoTabela& definicao) {
  registrarFalhas(erros(), [&] {
    // Any object of that name, table, link or query, blocks creation.
    if (existeObjeto(definicao.Name)) throw erro::falha(erro::TabelaJaExiste, {definicao.Name});
    // A definition with a Connect string is only recorded as a link; no SQLite table is made.
    if (!definicao.Connect.trimmed().isEmpty()) {
      catalogo().gravarVinculo(definicao);
      return;
    }
    if (definicao.Fields.isEmpty()) throw erro::falha(erro::OperacaoInvalida);
    numaMudanca([&] {
      QStringList colunas;
      // Each field is normalized once, and that version goes into both the column declaration and
      // the catalog.
      for (const dao::Campo& original : definicao.Fields) {
        const dao::Campo campo = normalizado(original);
        colunas << declaracaoColuna(campo);
        catalogo().gravarCampo(definicao.Name, campo);
      }
      conexao().executar(
          ("CREATE TABLE " + identificador(definicao.Name) + " (" + colunas.join(", ") + ")")
              .toUtf8()
              .constData());
      // Indexes are built after the table and inside the same savepoint, so a failing index undoes
      // the table too.
      for (const dao::Indice& indice : definicao.Indexes) criarIndice(definicao.Name, indice);
    });
  });
}

void BancoJet::excluirTabela(const QString& nome) {
  registrarFalhas(erros(), [&] {
    // Dropping a link removes only its catalog entry; the server table is untouched.
    if (catalogo().vinculo(nome)) {
      catalogo().excluirVinculo(nome);
      return;
    }
    exigirTabelaLocal(nome);
    numaMudanca([&] {
      conexao().executar(("DROP TABLE " + identificador(nome)).toUtf8().constData());
      catalogo().excluirCampos(nome);
    });
  });
}

void BancoJet::renomearTabela(const QString& nome, const QString& novoNome) {
  registrarFalhas(erros(), [&] {
    // A name held by another object blocks the rename, but a change of case alone is allowed:
    // "clientes" to "Clientes".
    if (existeObjeto(novoNome) && nome.compare(novoNome, Qt::CaseInsensitive) != 0)
      throw erro::falha(erro::TabelaJaExiste, {novoNome});
    if (auto vinculo = catalogo().vinculo(nome)) {
      // A link is renamed by deleting its entry and storing it again under the new name, in one
      // savepoint.
      numaMudanca([&] {
        catalogo().excluirVinculo(nome);
        vinculo->Name = novoNome;
        catalogo().gravarVinculo(*vinculo);
      });
      return;
    }
    exigirTabelaLocal(nome);
    numaMudanca([&] {
      conexao().executar(("ALTER TABLE " + identificador(nome) + " RENAME TO " +
                          identificador(novoNome))
                             .toUtf8()
                             .constData());
      catalogo().renomearTabela(nome, novoNome);
    });
  });
}

void BancoJet::definirConnect(const QString& tabela, const QString& connect) {
  registrarFalhas(erros(), [&] {
    auto vinculo = catalogo().vinculo(tabela);
    if (!vinculo) {
      // Only a link's Connect can change; a local table cannot be turned into a link this way.
      if (catalogo().existeTabelaLocal(tabela)) throw erro::falha(erro::OperacaoInvalida);
      throw erro::falha(erro::ItemNaoEncontrado);
    }
    vinculo->Connect = connect;
    catalogo().gravarVinculo(*vinculo);
  });
}

void BancoJet::RefreshLink(const QString& tabela) {
  registrarFalhas(erros(), [&] {
    auto vinculo = catalogo().vinculo(tabela);
    if (!vinculo) throw erro::falha(erro::ItemNaoEncontrado);
    // Non-ODBC links are accepted without any check.
    if (!eOdbc(vinculo->Connect)) return;
    try {
      // WHERE 1 = 0 returns no rows, but the server still has to find the source table.
      noServidor(vinculo->Connect, "SELECT * FROM " + vinculo->SourceTableName + " WHERE 1 = 0",
                 60, true);
    } catch (const dao::FalhaServidor&) {
      // Only server errors become ObjetoNaoEncontrado; a missing server engine still fails with
      // ConexaoOdbcFalhou.
      throw erro::falha(erro::ObjetoNaoEncontrado, {vinculo->SourceTableName});
    }
  });
}

void BancoJet::criarCampo(const QString& tabela, const dao::Campo& original) {
  registrarFalhas(erros(), [&] {
    exigirTabelaLocal(tabela);
    const dao::Campo campo = normalizado(original);
    // Field names compare case-insensitively, so "nome" clashes with "Nome".
    for (const dao::Campo& existente : catalogo().campos(tabela))
      if (existente.Name.compare(campo.Name, Qt::CaseInsensitive) == 0)
        throw erro::falha(erro::CampoJaExiste, {campo.Name, tabela});
    numaMudanca([&] {
      // The catalog is written first because reconstruirTabela builds the new table from the
      // catalog's fields.
      catalogo().gravarCampo(tabela, campo);
      if (campo.Attributes & dao::dbAutoIncrField) {
        // SQLite adds no key column to a table: the table is built again with it.
        reconstruirTabela(tabela);
        return;
      }
      // Other fields are added in place with ALTER TABLE ADD COLUMN.
      conexao().executar(("ALTER TABLE " + identificador(tabela) + " ADD COLUMN " +
                          declaracaoColuna(campo))
                             .toUtf8()
                             .constData());
    });
  });
}

std::optional<dao::Campo> BancoJet::campoExistente(const QString& tabela, const QString& campo) {
  // Throws ItemNaoEncontrado for a missing local table; returns the catalog's copy of the field,
  // with its stored spelling, or nothing.
  exigirTabelaLocal(tabela);
  for (const dao::Campo& existente : catalogo().campos(tabela))
    if (existente.Name.compare(campo, Qt::CaseInsensitive) == 0) return existente;
  return std::nullopt;
}

void BancoJet::excluirCampo(const QString& tabela, const QString& campo) {
  registrarFalhas(erros(), [&] {
    const auto achado = campoExistente(tabela, campo);
    if (!achado) throw erro::falha(erro::ItemNaoEncontrado);
    // Index entries may carry a direction, so only the first word is compared: "Nome DESC" blocks
    // dropping Nome.
    for (const dao::Indice& indice : catalogo().indices(tabela))
      for (const QString& indexado : indice.Fields)
        if (indexado.section(' ', 0, 0).compare(achado->Name, Qt::CaseInsensitive) == 0)
          throw erro::falha(erro::CampoEmIndice);
    numaMudanca([&] {
      conexao().executar(("ALTER TABLE " + identificador(tabela) + " DROP COLUMN " +
                          identificador(achado->Name))
                             .toUtf8()
                             .constData());
      catalogo().excluirCampo(tabela, achado->Name);
    });
  });
}

void BancoJet::alterarCampo(const QString& tabela, const dao::Campo& novo) {
  registrarFalhas(erros(), [&] {
    const auto achado = campoExistente(tabela, novo.Name);
    if (!achado) throw erro::falha(erro::ItemNaoEncontrado);
    dao::Campo campo = normalizado(novo);
    // Only type, size and attributes come from novo; the stored spelling, default and description
    // are kept.
    campo.Name = achado->Name;
    campo.DefaultValue = achado->DefaultValue;
    campo.Description = achado->Description;
    if (campo.Type == dao::dbText) {
      // Shrinking a text field never cuts what it already holds.
      auto maior = conexao().preparar(("SELECT max(length(" + identificador(campo.Name) +
                                       ")) FROM " + identificador(tabela))
                                          .toUtf8());
      // SQLite's length() counts characters; an empty table yields NULL, read as 0, so any size
      // passes. Longest value 40 with new Size 30 fails.
      if (maior.passo() && sqlite3_column_int(maior.get(), 0) > campo.Size)
        throw erro::falha(erro::CampoPequenoDemais);
    }
    // The table is rebuilt only when the SQLite declaration changes; a change the declaration does
    // not show lives in the catalog alone.
    const TipoJet antes{achado->Type, achado->Size, (achado->Attributes & dao::dbAutoIncrField) != 0};
    const TipoJet depois{campo.Type, campo.Size, (campo.Attributes & dao::dbAutoIncrField) != 0};
    numaMudanca([&] {
      // Catalog first, since reconstruirTabela reads the new definition from it.
      catalogo().gravarCampo(tabela, campo);
      if (declaracaoSqlite(antes) != declaracaoSqlite(depois)) reconstruirTabela(tabela);
    });
  });
}

void BancoJet::executarDdl(const ComandoDdl& comando) {
  using Operacao = ComandoDdl::Operacao;
  const QString& tabela = comando.tabela.Name;
  // Each branch calls the public method, which keeps its own checks, failure recording and
  // savepoint.
  switch (comando.operacao) {
    case Operacao::CriarTabela: return criarTabela(comando.tabela);
    case Operacao::ExcluirTabela: return excluirTabela(tabela);
    case Operacao::CriarCampo: return criarCampo(tabela, comando.campo);
    case Operacao::ExcluirCampo: return excluirCampo(tabela, comando.campo.Name);
    case Operacao::AlterarCampo: return alterarCampo(tabela, comando.campo);
    case Operacao::CriarIndice: return criarIndice(tabela, comando.indice);
    case Operacao::ExcluirIndice: return excluirIndice(tabela, comando.indice.Name);
  }
}

void BancoJet::renomearCampo(const QString& tabela, const QString& campo, const QString& novoNome) {
  registrarFalhas(erros(), [&] {
    exigirTabelaLocal(tabela);
    std::optional<dao::Campo> achado;
    // One pass finds the field and rejects a new name held by another field; the else skips the
    // matching field, so a case-only rename, "nome" to "Nome", goes through.
    for (const dao::Campo& existente : catalogo().campos(tabela)) {
      if (existente.Name.compare(campo, Qt::CaseInsensitive) == 0) achado = existente;
      else if (existente.Name.compare(novoNome, Qt::CaseInsensitive) == 0)
        throw erro::falha(erro::CampoJaExiste, {novoNome, tabela});
    }
    if (!achado) throw erro::falha(erro::ItemNaoEncontrado);
    numaMudanca([&] {
      conexao().executar(("ALTER TABLE " + identificador(tabela) + " RENAME COLUMN " +
                          identificador(achado->Name) + " TO " + identificador(novoNome))
                             .toUtf8()
                             .constData());
      // The catalog entry is replaced whole, so every other property of the field carries over
      // under the new name.
      catalogo().excluirCampo(tabela, achado->Name);
      dao::Campo renomeado = *achado;
      renomeado.Name = novoNome;
      catalogo().gravarCampo(tabela, renomeado);
    });
  });
}

void BancoJet::definirValorPadrao(const QString& tabela, const QString& campo,
                                  const QString& valorPadrao) {
  registrarFalhas(erros(), [&] {
    auto achado = campoExistente(tabela, campo);
    if (!achado) throw erro::falha(erro::ItemNaoEncontrado);
    // padraoSqlite turns the value into the rebuilt column's DEFAULT; a value it cannot express is
    // kept in the catalog only.
    achado->DefaultValue = valorPadrao;
    numaMudanca([&] {
      catalogo().gravarCampo(tabela, *achado);
      // SQLite keeps a column's default in the table's definition.
      reconstruirTabela(tabela);
    });
  });
}

void BancoJet::definirDescricao(const QString& tabela, const QString& campo,
                                const QString& descricao) {
  registrarFalhas(erros(), [&] {
    auto achado = campoExistente(tabela, campo);
    if (!achado) throw erro::falha(erro::ItemNaoEncontrado);
    achado->Description = descricao;
    // A description lives only in the catalog, so no savepoint or rebuild is needed.
    catalogo().gravarCampo(tabela, *achado);
  });
}

// Callers run this inside numaMudanca with the catalog already holding the new field list; the
// table is recreated from it under a scratch name, filled, dropped and renamed.
void BancoJet::reconstruirTabela(const QString& tabela) {
  const QList<dao::Campo> campos = catalogo().campos(tabela);
  QStringList colunas, nomes;
  for (const dao::Campo& campo : campos) {
    colunas << declaracaoColuna(campo);
    nomes << identificador(campo.Name);
  }
  QStringList indices;
  {
    // Index SQL is saved before the drop, which removes the table's indexes; SQLite's automatic
    // indexes have NULL sql and are left out.
    auto comando = conexao().preparar(
        "SELECT sql FROM sqlite_schema WHERE type = 'index' AND tbl_name = ?1 AND sql IS NOT NULL");
    comando.ligarTexto(1, tabela);
    while (comando.passo()) indices << comando.texto(0);
  }
  // The scratch name must be free, or CREATE fails and the savepoint undoes the change.
  const QString nova = identificador("vavad_reconstrucao");
  const QString antiga = identificador(tabela);
  const QString lista = nomes.join(", ");
  // Rows are copied by naming the catalog's columns in both lists, so column order in the old
  // table does not matter.
  for (const QString& sql :
       {"CREATE TABLE " + nova + " (" + colunas.join(", ") + ")",
        "INSERT INTO " + nova + " (" + lista + ") SELECT " + lista + " FROM " + antiga,
        "DROP TABLE " + antiga, "ALTER TABLE " + nova + " RENAME TO " + antiga})
    conexao().executar(sql.toUtf8().constData());
  // The saved CREATE INDEX texts run after the rename, when the table again has its old name.
  for (const QString& sql : indices) conexao().executar(sql.toUtf8().constData());
}

void BancoJet::criarIndice(const QString& tabela, const dao::Indice& indice) {
  registrarFalhas(erros(), [&] {
    exigirTabelaLocal(tabela);
    // An index needs at least one field, a name unused on this table, and at most one primary
    // index per table.
    if (indice.Fields.isEmpty()) throw erro::falha(erro::OperacaoInvalida);
    const QList<dao::Indice> existentes = catalogo().indices(tabela);
    for (const dao::Indice& existente : existentes) {
      if (existente.Name.compare(indice.Name, Qt::CaseInsensitive) == 0)
        throw erro::falha(erro::IndiceJaExiste, {tabela, indice.Name});
      if (indice.Primary && existente.Primary) throw erro::falha(erro::ChavePrimariaJaExiste);
    }
    QStringList colunas, naoNulos;
    for (const QString& campo : indice.Fields) {
      QString nome = campo.trimmed();
      QString direcao;
      // A trailing " ASC" or " DESC" becomes the column's direction: "[Nome] DESC" gives column
      // Nome, direction DESC.
      if (nome.endsWith(" DESC", Qt::CaseInsensitive) || nome.endsWith(" ASC", Qt::CaseInsensitive)) {
        // section(' ', -1) takes the last word, section(' ', 0, -2) everything before it.
        direcao = nome.section(' ', -1).toUpper();
        nome = nome.section(' ', 0, -2).trimmed();
      }
      colunas << identificador(semColchetes(nome)) + (direcao.isEmpty() ? "" : " " + direcao);
      naoNulos << identificador(semColchetes(nome)) + " IS NOT NULL";
    }
    const QString nomeSqlite = nomeIndiceSqlite(tabela, indice.Name);
    QString sql = QString("CREATE ") + (indice.Unique || indice.Primary ? "UNIQUE " : "") +
                  "INDEX " + identificador(nomeSqlite) + " ON " + identificador(tabela) + " (" +
                  colunas.join(", ") + ")";
    // With IgnoreNulls, rows with a NULL in any indexed column stay out of the index.
    if (indice.IgnoreNulls) sql += " WHERE " + naoNulos.join(" AND ");
    dao::Indice guardado = indice;
    // A primary index is stored as unique too, matching the UNIQUE in its SQL.
    guardado.Unique = indice.Unique || indice.Primary;
    numaMudanca([&] {
      conexao().executar(sql.toUtf8().constData());
      // The catalog maps the index's name to nomeSqlite, which excluirIndice later looks up.
      catalogo().gravarIndice(tabela, guardado, nomeSqlite);
    });
  });
}

void BancoJet::excluirIndice(const QString& tabela, const QString& indice) {
  registrarFalhas(erros(), [&] {
    exigirTabelaLocal(tabela);
    // An empty SQLite name means the catalog has no such index on this table.
    const QString nomeSqlite = catalogo().nomeIndiceSqlite(tabela, indice);
    if (nomeSqlite.isEmpty()) throw erro::falha(erro::ItemNaoEncontrado);
    numaMudanca([&] {
      conexao().executar(("DROP INDEX " + identificador(nomeSqlite)).toUtf8().constData());
      catalogo().excluirIndice(tabela, indice);
    });
  });
}

void BancoJet::renomearIndice(const QString& tabela, const QString& indice, const QString& novoNome) {
  registrarFalhas(erros(), [&] {
    exigirTabelaLocal(tabela);
    std::optional<dao::Indice> achado;
    for (const dao::Indice& existente : catalogo().indices(tabela))
      if (existente.Name.compare(indice, Qt::CaseInsensitive) == 0) achado = existente;
    if (!achado) throw erro::falha(erro::ItemNaoEncontrado);
    // Dropping first lets a primary index pass criarIndice's one-primary check; the nested
    // savepoints mean a failing recreate, such as a name already taken, restores the dropped
    // index.
    numaMudanca([&] {
      excluirIndice(tabela, indice);
      achado->Name = novoNome;
      criarIndice(tabela, *achado);
    });
  });
}

QStringList BancoJet::nomesConsultas() {
  return registrarFalhas(erros(), [&] { return catalogo().consultas(); });
}

dao::DefinicaoConsulta BancoJet::QueryDef(const QString& nome) {
  return registrarFalhas(erros(), [&] {
    auto consulta = catalogo().consulta(nome);
    if (!consulta) throw erro::falha(erro::ItemNaoEncontrado);
    return *consulta;
  });
}

void BancoJet::criarConsulta(const dao::DefinicaoConsulta& consulta) {
  registrarFalhas(erros(), [&] {
    // A query name must be free among tables and links as well as queries.
    if (existeObjeto(consulta.Name)) throw erro::falha(erro::ObjetoJaExiste, {consulta.Name});
    catalogo().gravarConsulta(consulta);
  });
}

void BancoJet::alterarConsulta(const dao::DefinicaoConsulta& consulta) {
  registrarFalhas(erros(), [&] {
    if (!catalogo().consulta(consulta.Name)) throw erro::falha(erro::ItemNaoEncontrado);
    // The same gravarConsulta call as creation writes the definition once the name is known to
    // exist.
    catalogo().gravarConsulta(consulta);
  });
}

void BancoJet::excluirConsulta(const QString& nome) {
  registrarFalhas(erros(), [&] {
    if (!catalogo().consulta(nome)) throw erro::falha(erro::ItemNaoEncontrado);
    catalogo().excluirConsulta(nome);
  });
}

bool BancoJet::senhaConfere(Catalogo& catalogo, const QString& senha) {
  return senhaConfere(catalogo.propriedade("senha"), senha);
}

bool BancoJet::senhaConfere(const std::optional<QString>& guardada, const QString& senha) {
  // With no stored value, or an empty one, every password matches, the empty one included.
  if (!guardada || guardada->isEmpty()) return true;
  // The part before '$' is the salt in hex; the part after must equal textoHash of that salt and
  // senha.
  const QByteArray sal = QByteArray::fromHex(guardada->section('$', 0, 0).toLatin1());
  return textoHash(sal, senha) == guardada->section('$', 1, 1);
}

void BancoJet::gravarSenha(Catalogo& catalogo, const QString& senha) {
  // An empty new password clears the property, after which any password is accepted.
  if (senha.isEmpty()) {
    catalogo.gravarPropriedade("senha", {});
    return;
  }
  // A fresh 16-byte salt from the system random generator, so equal passwords store different
  // texts.
  QByteArray sal(16, Qt::Uninitialized);
  for (char& c : sal) c = char(QRandomGenerator::system()->bounded(256));
  catalogo.gravarPropriedade("senha", QString::fromLatin1(sal.toHex()) + "$" + textoHash(sal, senha));
}

void BancoJet::NewPassword(const QString& senhaAntiga, const QString& senhaNova) {
  registrarFalhas(erros(), [&] {
    // The old password must match the current one, or nothing changes.
    if (!senhaConfere(catalogo(), senhaAntiga)) throw erro::falha(erro::SenhaInvalida);
    gravarSenha(catalogo(), senhaNova);
  });
}

}  // namespace jet
