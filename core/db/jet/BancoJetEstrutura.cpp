/*
 * Applies structure changes to a database: tables, fields, indexes and linked tables. Each
 * operation first checks the request against the catalogue, then changes the SQLite schema and the
 * catalogue together inside numaMudanca. numaMudanca wraps the work in a savepoint, drops and
 * rebuilds the table's checks around it, and on failure rolls both back and clears the catalogue's
 * field cache. Linked tables have no SQLite table, so their operations touch only the catalogue.
 * The public operations run their work through registrarFalhas(erros(), ...).
 */
#include "core/db/jet/BancoJet.h"

#include "core/db/jet/ColunasJet.h"
#include "core/db/jet/TiposJet.h"
#include "core/db/jet/Valores.h"
#include "core/db/jet/VerificacoesJet.h"

// Structure changes of a database: tables, fields and indexes, kept with the catalogue.
namespace jet {
namespace {

// Builds the SQLite name under which an index is created and stored: table "T" with index "PK"
// gives "vavad_ix_T_PK".
QString nomeIndiceSqlite(const QString& tabela, const QString& indice) {
  return "vavad_ix_" + tabela + "_" + indice;
}

// An index as SQLite makes it and as the catalogue keeps it.
struct IndiceSqlite {
  // The complete CREATE INDEX statement, run by criarTabela or criarIndice.
  QString sql;
  // The SQLite name from nomeIndiceSqlite, stored in the catalogue so the index can later be
  // dropped by name.
  QString nome;
  // The definition written to the catalogue; it differs from the input only in that Unique is
  // forced on for a primary key.
  dao::Indice guardado;
  // Used twice: joined into the WHERE clause of a partial index, and by criarIndice to look for
  // rows with a null in a key field.
  QStringList naoNulos;  // a condition for each of its fields
};

// Each field is split by campoDoIndice into a name and an optional direction, which follows the
// quoted name after a space. For a primary index "PK" with one field Id on table T, the result is
// CREATE UNIQUE INDEX on the quoted "vavad_ix_T_PK" ON T (Id).
IndiceSqlite indiceSqlite(const QString& tabela, const dao::Indice& indice) {
  IndiceSqlite novo;
  QStringList colunas;
  for (const QString& definido : indice.Fields) {
    const CampoDoIndice campo = campoDoIndice(definido);
    colunas << identificador(campo.nome) + (campo.direcao.isEmpty() ? "" : " " + campo.direcao);
    novo.naoNulos << identificador(campo.nome) + " IS NOT NULL";
  }
  novo.nome = nomeIndiceSqlite(tabela, indice.Name);
  novo.sql = QString("CREATE ") + (indice.Unique || indice.Primary ? "UNIQUE " : "") + "INDEX " +
             identificador(novo.nome) + " ON " + identificador(tabela) + " (" + colunas.join(", ") +
             ")";
  // IgnoreNulls makes the index partial: a row with a null in any key field is left out of the
  // index and is not held to its uniqueness.
  if (indice.IgnoreNulls) novo.sql += " WHERE " + novo.naoNulos.join(" AND ");
  novo.guardado = indice;
  // A primary key is stored as unique too, so readers of the catalogue need not test both flags.
  novo.guardado.Unique = indice.Unique || indice.Primary;
  return novo;
}

// As Jet: an index needs fields, a name the table's other indexes do not have, and a table
// has one primary key.
void recusarIndice(const QString& tabela, const dao::Indice& indice,
                   const QList<dao::Indice>& existentes) {
  // An index with no fields is refused before its name is compared.
  if (indice.Fields.isEmpty()) throw erro::falha(erro::OperacaoInvalida);
  for (const dao::Indice& existente : existentes) {
    // Names are compared without case, and the name test runs before the primary-key test for each
    // existing index. In criarTabela the list holds only the definition's earlier indexes; in
    // criarIndice it holds the catalogue's indexes.
    if (existente.Name.compare(indice.Name, Qt::CaseInsensitive) == 0)
      throw erro::falha(erro::IndiceJaExiste, {tabela, indice.Name});
    if (indice.Primary && existente.Primary) throw erro::falha(erro::ChavePrimariaJaExiste);
  }
}

}  // namespace

// Every change opens a savepoint with the same name. When changes nest, as in renomearIndice,
// ROLLBACK TO and RELEASE act on the most recent savepoint of that name, so an inner failure
// undoes only the inner steps.
void BancoJet::numaMudanca(const QString& tabela, const std::function<void()>& passos) {
  conexao().executar("SAVEPOINT vavad_mudanca");
  // A failing rollback is ignored so the original exception is the one rethrown. The field cache
  // is cleared because catalogue rows written by the steps may have been undone.
  const auto desfazer = [this] {
    try {
      conexao().executar("ROLLBACK TO vavad_mudanca; RELEASE vavad_mudanca");
    } catch (...) {
    }
    catalogo().esquecerCampos();
  };
  // The checks name the table's columns: they go first and come back as the table is now,
  // once, by the outermost change.
  const bool renovar = !tabela.isEmpty() && mudancasAbertas_ == 0;
  ++mudancasAbertas_;
  try {
    if (renovar) removerVerificacoes(conexao(), tabela);
    passos();
    // The checks are rebuilt only if the table still exists locally after the steps; for a rename
    // this tests the new name.
    if (renovar && catalogo().existeTabelaLocal(tabela))
      criarVerificacoes(conexao(), catalogo(), tabela);
  } catch (...) {
    // The counter is lowered before the rollback so that a later change starts again as the
    // outermost one.
    --mudancasAbertas_;
    desfazer();
    throw;
  }
  --mudancasAbertas_;
  try {
    conexao().executar("RELEASE vavad_mudanca");
  } catch (...) {
    // Releasing the outermost change writes it; one that cannot be written (a full disk)
    // would stay open.
    desfazer();
    throw;
  }
}

// A definition with a Connect string creates a link: only a catalogue row, with no SQLite table.
void BancoJet::criarTabela(const dao::DefinicaoTabela& definicao) {
  registrarFalhas(erros(), [&] {
    if (existeObjeto(definicao.Name)) throw erro::falha(erro::TabelaJaExiste, {definicao.Name});
    if (!definicao.Connect.trimmed().isEmpty()) {
      catalogo().gravarVinculo(definicao);
      // The fields are those the server gives now; a server table that is not there yet
      // gets them when the link is refreshed.
      if (eOdbc(definicao.Connect)) {
        // The server's column description is read with a query that returns no rows. Any server or
        // engine failure is swallowed, so creating the link never fails on the server's account.
        try {
          guardarCamposDoVinculo(definicao.Name,
                                 lerVinculoSemLinhas(*catalogo().vinculo(definicao.Name)));
        } catch (const dao::FalhaServidor&) {
        } catch (const Falha&) {
          // No server engine, or no connection: the link stands, without fields yet.
        }
      }
      return;
    }
    // A local table must declare at least one field.
    if (definicao.Fields.isEmpty()) throw erro::falha(erro::OperacaoInvalida);
    QList<IndiceSqlite> indices;
    // Each index is checked only against those before it, so a duplicate in the definition is
    // reported at its second occurrence.
    for (qsizetype i = 0; i < definicao.Indexes.size(); ++i) {
      recusarIndice(definicao.Name, definicao.Indexes[i], definicao.Indexes.mid(0, i));
      indices << indiceSqlite(definicao.Name, definicao.Indexes[i]);
    }
    // The catalogue first, then the file's structure: a change of structure has every
    // statement used after it prepared again. A new table has no checks to drop first, and
    // no row an index could refuse; its checks are written from the definition, as the
    // catalogue keeps it (measured: reading it back cost a tenth of importing a small table).
    numaMudanca({}, [&] {
      QStringList colunas;
      QList<dao::Campo> campos;
      for (const dao::Campo& original : definicao.Fields) {
        // The catalogue keeps the normalized field, and the column is declared from that same
        // normalized value.
        const dao::Campo campo = normalizado(original);
        colunas << declaracaoColuna(campo);
        catalogo().gravarCampo(definicao.Name, campo);
        campos << campo;
      }
      for (const IndiceSqlite& indice : indices)
        catalogo().gravarIndice(definicao.Name, indice.guardado, indice.nome);
      conexao().executar(
          ("CREATE TABLE " + identificador(definicao.Name) + " (" + colunas.join(", ") + ")")
              .toUtf8()
              .constData());
      for (const IndiceSqlite& indice : indices)
        conexao().executar(indice.sql.toUtf8().constData());
      // The checks get the normalized fields but the definition's indexes as given, not their
      // stored copies.
      criarVerificacoes(conexao(), definicao.Name, campos, definicao.Indexes);
    });
  });
}

// A name registered as a link only loses its catalogue row. Otherwise the table must exist
// locally, and dropping it in SQLite also drops its indexes.
void BancoJet::excluirTabela(const QString& nome) {
  registrarFalhas(erros(), [&] {
    if (catalogo().vinculo(nome)) {
      catalogo().excluirVinculo(nome);
      return;
    }
    exigirTabelaLocal(nome);
    numaMudanca({}, [&] {
      conexao().executar(("DROP TABLE " + identificador(nome)).toUtf8().constData());
      // Removes both the field rows and the index rows stored for the table.
      catalogo().excluirCampos(nome);
    });
  });
}

void BancoJet::renomearTabela(const QString& nome, const QString& novoNome) {
  registrarFalhas(erros(), [&] {
    // As DAO: the table is looked up first, then its new name.
    if (!catalogo().vinculo(nome)) exigirTabelaLocal(nome);
    // The case-insensitive comparison allows a rename that only changes letter case, such as
    // "clientes" to "Clientes", even though existeObjeto finds the same object.
    if (existeObjeto(novoNome) && nome.compare(novoNome, Qt::CaseInsensitive) != 0)
      throw erro::falha(erro::TabelaJaExiste, {novoNome});
    // A link is renamed by deleting its row and writing a copy under the new name, inside one
    // savepoint so that neither step stands alone.
    if (auto vinculo = catalogo().vinculo(nome)) {
      numaMudanca({}, [&] {
        catalogo().excluirVinculo(nome);
        vinculo->Name = novoNome;
        catalogo().gravarVinculo(*vinculo);
      });
      return;
    }
    // The table's checks are rebuilt under its new name once the rename is done.
    numaMudanca(novoNome, [&] {
      conexao().executar(
          ("ALTER TABLE " + identificador(nome) + " RENAME TO " + identificador(novoNome))
              .toUtf8()
              .constData());
      // The SQLite index names keep the old table name inside them. They stay reachable because
      // lookups go through the stored nome_sqlite.
      catalogo().renomearTabela(nome, novoNome);
    });
  });
}

// Only a link can take a Connect string: a local table gives OperacaoInvalida, and an unknown name
// gives ItemNaoEncontrado. The link's stored fields are not read again here.
void BancoJet::definirConnect(const QString& tabela, const QString& connect) {
  registrarFalhas(erros(), [&] {
    auto vinculo = catalogo().vinculo(tabela);
    if (!vinculo) {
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
    // A link that is not ODBC has nothing to read and is left as it is.
    if (!eOdbc(vinculo->Connect)) return;
    try {
      guardarCamposDoVinculo(vinculo->Name, lerVinculoSemLinhas(*vinculo));
    } catch (const dao::FalhaServidor&) {
      // Unlike criarTabela, a server failure here is reported, naming the source table on the
      // server.
      throw erro::falha(erro::ObjetoNaoEncontrado, {vinculo->SourceTableName});
    }
  });
}

dao::ResultadoServidor BancoJet::lerVinculoSemLinhas(const dao::DefinicaoTabela& vinculo) {
  // The WHERE 1 = 0 clause returns no rows, only the column description of the result.
  return noServidor(vinculo.Connect, "SELECT * FROM " + vinculo.SourceTableName + " WHERE 1 = 0",
                    dao::TempoOdbcPadrao, dao::RetornaRegistros);
}

void BancoJet::guardarCamposDoVinculo(const QString& vinculo,
                                      const dao::ResultadoServidor& descricao) {
  QList<dao::Campo> campos;
  for (const dao::Campo& campo : descricao.colunas) campos << normalizado(campo);
  // Replaces every field stored for the link with the normalized columns, in the server's order.
  catalogo().gravarCamposDoVinculo(vinculo, campos);
}

void BancoJet::criarCampo(const QString& tabela, const dao::Campo& original) {
  registrarFalhas(erros(), [&] {
    exigirTabelaLocal(tabela);
    const dao::Campo campo = normalizado(original);
    // A duplicate name is refused without case, before any savepoint opens.
    for (const dao::Campo& existente : catalogo().campos(tabela))
      if (existente.Name.compare(campo.Name, Qt::CaseInsensitive) == 0)
        throw erro::falha(erro::CampoJaExiste, {campo.Name, tabela});
    numaMudanca(tabela, [&] {
      // The catalogue is written first because reconstruirTabela builds the table from the
      // catalogue's field list, which must already include the new field.
      catalogo().gravarCampo(tabela, campo);
      if (campo.Attributes & dao::dbAutoIncrField) {
        // SQLite adds no key column to a table: the table is built again with it.
        reconstruirTabela(tabela);
        return;
      }
      conexao().executar(
          ("ALTER TABLE " + identificador(tabela) + " ADD COLUMN " + declaracaoColuna(campo))
              .toUtf8()
              .constData());
    });
  });
}

// Throws if the table is not local. The field returned carries the name as stored, which may
// differ in case from the one asked for.
std::optional<dao::Campo> BancoJet::campoExistente(const QString& tabela, const QString& campo) {
  exigirTabelaLocal(tabela);
  for (const dao::Campo& existente : catalogo().campos(tabela))
    if (existente.Name.compare(campo, Qt::CaseInsensitive) == 0) return existente;
  return std::nullopt;
}

void BancoJet::excluirCampo(const QString& tabela, const QString& campo) {
  registrarFalhas(erros(), [&] {
    const auto achado = campoExistente(tabela, campo);
    if (!achado) throw erro::falha(erro::ItemNaoEncontrado);
    // The field name is compared after campoDoIndice strips any direction, so "Nome DESC" protects
    // the field Nome.
    for (const dao::Indice& indice : catalogo().indices(tabela))
      for (const QString& indexado : indice.Fields)
        if (campoDoIndice(indexado).nome.compare(achado->Name, Qt::CaseInsensitive) == 0)
          throw erro::falha(erro::CampoEmIndice);
    numaMudanca(tabela, [&] {
      conexao().executar(
          ("ALTER TABLE " + identificador(tabela) + " DROP COLUMN " + identificador(achado->Name))
              .toUtf8()
              .constData());
      catalogo().excluirCampo(tabela, achado->Name);
    });
  });
}

// Only the type, size, attributes and required flag come from the new definition. The name keeps
// the stored case, and the default and description stay as they were.
void BancoJet::alterarCampo(const QString& tabela, const dao::Campo& novo) {
  registrarFalhas(erros(), [&] {
    const auto achado = campoExistente(tabela, novo.Name);
    if (!achado) throw erro::falha(erro::ItemNaoEncontrado);
    dao::Campo campo = normalizado(novo);
    campo.Name = achado->Name;
    campo.DefaultValue = achado->DefaultValue;
    campo.Description = achado->Description;
    const TipoJet antes{achado->Type, achado->Size,
                        (achado->Attributes & dao::dbAutoIncrField) != 0};
    const TipoJet depois{campo.Type, campo.Size, (campo.Attributes & dao::dbAutoIncrField) != 0};
    numaMudanca(tabela, [&] {
      catalogo().gravarCampo(tabela, campo);
      // The table is rebuilt only when the SQLite declaration changes. The catalogue row is
      // already written, so the rebuilt table uses the new declaration.
      if (declaracaoSqlite(antes) != declaracaoSqlite(depois)) reconstruirTabela(tabela);
      // Nothing is cut or dropped on the way: a value the field cannot hold stops the change.
      if (antes.tipoDao != depois.tipoDao || antes.tamanho != depois.tamanho)
        converterColuna(tabela, campo, achado->Type);
    });
  });
}

void BancoJet::executarDdl(const ComandoDdl& comando) {
  using Operacao = ComandoDdl::Operacao;
  const QString& tabela = comando.tabela.Name;
  // An operation without a case here returns without doing anything.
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
    bool novoExiste = false;
    // A single pass finds both names. Because the second test is an else-if, renaming "Nome" to
    // "NOME" matches only the first branch and is not counted as a clash.
    for (const dao::Campo& existente : catalogo().campos(tabela)) {
      if (existente.Name.compare(campo, Qt::CaseInsensitive) == 0)
        achado = existente;
      else if (existente.Name.compare(novoNome, Qt::CaseInsensitive) == 0)
        novoExiste = true;
    }
    // As DAO: the field is looked up first, then its new name.
    if (!achado) throw erro::falha(erro::ItemNaoEncontrado);
    if (novoExiste) throw erro::falha(erro::CampoDefinidoDuasVezes);
    numaMudanca(tabela, [&] {
      conexao().executar(("ALTER TABLE " + identificador(tabela) + " RENAME COLUMN " +
                          identificador(achado->Name) + " TO " + identificador(novoNome))
                             .toUtf8()
                             .constData());
      // The catalogue's key holds the field name, so the old row is deleted and a copy is written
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
    achado->DefaultValue = valorPadrao;
    numaMudanca(tabela, [&] {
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
    // A description exists only in the catalogue: no savepoint, and no SQLite change.
    catalogo().gravarCampo(tabela, *achado);
  });
}

// Rebuilds the table from the catalogue's fields, so callers must write the catalogue first and
// call this inside numaMudanca so that a failure is rolled back. Columns not in the catalogue's
// list are not copied.
void BancoJet::reconstruirTabela(const QString& tabela) {
  const QList<dao::Campo> campos = catalogo().campos(tabela);
  QStringList colunas, nomes;
  for (const dao::Campo& campo : campos) {
    colunas << declaracaoColuna(campo);
    nomes << identificador(campo.Name);
  }
  QStringList indices;
  {
    auto comando = conexao().preparar(
        "SELECT sql FROM sqlite_schema WHERE type = 'index' AND tbl_name = ?1 AND sql IS NOT NULL");
    comando.ligarTexto(1, tabela);
    while (comando.passo()) indices << comando.texto(0);
  }
  // The vavad_ prefix keeps the temporary table out of tabelasLocais and existeTabelaLocal while
  // it exists.
  const QString nova = identificador("vavad_reconstrucao");
  const QString antiga = identificador(tabela);
  const QString lista = nomes.join(", ");
  // Columns are copied by name, so a reordered or retyped declaration still receives the old
  // values.
  for (const QString& sql :
       {"CREATE TABLE " + nova + " (" + colunas.join(", ") + ")",
        "INSERT INTO " + nova + " (" + lista + ") SELECT " + lista + " FROM " + antiga,
        "DROP TABLE " + antiga, "ALTER TABLE " + nova + " RENAME TO " + antiga})
    conexao().executar(sql.toUtf8().constData());
  // The saved index statements name the table, so they can only run after the rename back.
  for (const QString& sql : indices) conexao().executar(sql.toUtf8().constData());
}

// Only non-null values are rewritten, each matched by rowid. Nulls stay null.
void BancoJet::converterColuna(const QString& tabela, const dao::Campo& campo, int tipoAnterior) {
  const QString coluna = identificador(campo.Name);
  auto leitura = conexao().preparar(("SELECT rowid, " + coluna + " FROM " + identificador(tabela) +
                                     " WHERE " + coluna + " IS NOT NULL")
                                        .toUtf8());
  auto escrita = conexao().preparar(
      ("UPDATE " + identificador(tabela) + " SET " + coluna + " = ?1 WHERE rowid = ?2").toUtf8());
  while (leitura.passo()) {
    // Each value is read as the old type and bound as the new type and size, so a value the new
    // type cannot hold fails here and rolls the change back.
    ligarValor(escrita.get(), 1, lerValor(leitura.get(), 1, tipoAnterior), campo.Type, campo.Size);
    escrita.ligarInteiro(2, sqlite3_column_int64(leitura.get(), 0));
    escrita.passo();
    // Resets the update so it can be reused; both parameters are bound again for each row.
    sqlite3_reset(escrita.get());
  }
}

void BancoJet::criarIndice(const QString& tabela, const dao::Indice& indice) {
  registrarFalhas(erros(), [&] {
    exigirTabelaLocal(tabela);
    recusarIndice(tabela, indice, catalogo().indices(tabela));
    const IndiceSqlite novo = indiceSqlite(tabela, indice);
    // The probe finds any row with a null in any key field. With fields A and B, the row (1, NULL)
    // makes NOT (A IS NOT NULL AND B IS NOT NULL) true, so the index is refused. Duplicate values
    // are refused by SQLite itself when CREATE UNIQUE INDEX runs.
    if (indice.Primary || indice.Required) {
      // A primary key, or an index that disallows nulls, holds no null: the rows that have
      // one stop it.
      auto nulo = conexao().preparar(("SELECT 1 FROM " + identificador(tabela) + " WHERE NOT (" +
                                      novo.naoNulos.join(" AND ") + ") LIMIT 1")
                                         .toUtf8());
      if (nulo.passo()) throw erro::falha(erro::NuloNaChave);
    }
    numaMudanca(tabela, [&] {
      conexao().executar(novo.sql.toUtf8().constData());
      catalogo().gravarIndice(tabela, novo.guardado, novo.nome);
    });
  });
}

void BancoJet::excluirIndice(const QString& tabela, const QString& indice) {
  registrarFalhas(erros(), [&] {
    exigirTabelaLocal(tabela);
    // The SQLite name comes from the catalogue; an empty result means the catalogue has no such
    // index.
    const QString nomeSqlite = catalogo().nomeIndiceSqlite(tabela, indice);
    if (nomeSqlite.isEmpty()) throw erro::falha(erro::ItemNaoEncontrado);
    numaMudanca(tabela, [&] {
      conexao().executar(("DROP INDEX " + identificador(nomeSqlite)).toUtf8().constData());
      catalogo().excluirIndice(tabela, indice);
    });
  });
}

void BancoJet::renomearIndice(const QString& tabela, const QString& indice,
                              const QString& novoNome) {
  registrarFalhas(erros(), [&] {
    exigirTabelaLocal(tabela);
    std::optional<dao::Indice> achado;
    bool novoExiste = false;
    for (const dao::Indice& existente : catalogo().indices(tabela)) {
      if (existente.Name.compare(indice, Qt::CaseInsensitive) == 0)
        achado = existente;
      else if (existente.Name.compare(novoNome, Qt::CaseInsensitive) == 0)
        novoExiste = true;
    }
    if (!achado) throw erro::falha(erro::ItemNaoEncontrado);
    // A target name used by another index is refused; a change only in letter case is not a clash.
    if (novoExiste) throw erro::falha(erro::IndiceJaDefinido);
    numaMudanca(tabela, [&] {
      // The rename is a drop followed by a create, nested in this savepoint. The nested changes do
      // not rebuild the checks; the outer one does, once. criarIndice validates again against the
      // catalogue, runs the null probe again, and derives the SQLite name from the new index name.
      excluirIndice(tabela, indice);
      achado->Name = novoNome;
      criarIndice(tabela, *achado);
    });
  });
}
}  // namespace jet
