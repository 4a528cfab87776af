/*
 * Keeps, in vavad_ tables inside the same SQLite file, the Jet metadata SQLite does not hold:
 * field types, sizes, defaults, descriptions and attributes; indexes with their SQLite names;
 * links and their fields; queries; and properties. The tables are created on the first write
 * through garantir. Reads give empty results or nullopt while existe() is false. Field lists are
 * cached per lowercased table name; the cache is cleared by the writes that call esquecerCampos
 * and whenever SQLite's schema version changes. comRequerido_ and temVinculos_ hold flags computed
 * once.
 */
#include "core/db/jet/Catalogo.h"

#include "core/db/jet/ErrosJet.h"
#include "core/db/jet/TiposJet.h"

#include <algorithm>

namespace jet {
namespace {

// All names are keys without case (COLLATE NOCASE), in line with the case-insensitive comparisons
// in BancoJet. vavad_propriedades comes last, and existe() tests only that table.
// vavad_campos_vinculos is not here; it is created on its first use.
const char* const CriarCatalogo =
    "CREATE TABLE IF NOT EXISTS vavad_campos (tabela TEXT NOT NULL COLLATE NOCASE, "
    "campo TEXT NOT NULL COLLATE NOCASE, tipo INTEGER NOT NULL, tamanho INTEGER NOT NULL, "
    "padrao TEXT, descricao TEXT, atributos INTEGER NOT NULL DEFAULT 0, "
    "obrigatorio INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (tabela, campo)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS vavad_indices (tabela TEXT NOT NULL COLLATE NOCASE, "
    "indice TEXT NOT NULL COLLATE NOCASE, nome_sqlite TEXT NOT NULL, primario INTEGER NOT NULL, "
    "unico INTEGER NOT NULL, ignora_nulos INTEGER NOT NULL, campos TEXT NOT NULL, "
    "requerido INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (tabela, indice)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS vavad_vinculos (nome TEXT PRIMARY KEY COLLATE NOCASE, "
    "connect TEXT NOT NULL, origem TEXT NOT NULL, atributos INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS vavad_consultas (nome TEXT PRIMARY KEY COLLATE NOCASE, "
    "sql TEXT NOT NULL, connect TEXT NOT NULL, timeout INTEGER NOT NULL, "
    "retorna INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS vavad_propriedades (chave TEXT PRIMARY KEY COLLATE NOCASE, "
    "valor TEXT) WITHOUT ROWID;";

// Collects the first column of every remaining row of the statement.
QStringList lista(Conexao::Comando& comando) {
  QStringList nomes;
  while (comando.passo()) nomes << comando.texto(0);
  return nomes;
}

}  // namespace

// The prefix test ignores case, so "VAVAD_x" and "Sqlite_y" are internal too.
bool Catalogo::eTabelaInterna(const QString& nome) {
  return nome.startsWith("vavad_", Qt::CaseInsensitive) ||
         nome.startsWith("sqlite_", Qt::CaseInsensitive);
}

// Tests only vavad_propriedades, the last table CriarCatalogo creates.
bool Catalogo::existe() {
  auto comando = conexao_.preparar(
      "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'vavad_propriedades'");
  return comando.passo();
}

void Catalogo::garantir() {
  if (!existe()) conexao_.executar(CriarCatalogo);
}

QStringList Catalogo::tabelasLocais() {
  auto comando = conexao_.preparar(
      "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
      "ESCAPE '\\' AND name NOT LIKE 'vavad\\_%' ESCAPE '\\' ORDER BY name");
  return lista(comando);
}

bool Catalogo::existeTabelaLocal(const QString& nome) {
  // An internal name gives false even when the table exists.
  if (eTabelaInterna(nome)) return false;
  auto comando = conexao_.preparar(
      "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
  comando.ligarTexto(1, nome);
  return comando.passo();
}

std::optional<int> Catalogo::tipoDoCampo(const QString& tabela, const QString& campo) {
  if (eTabelaInterna(tabela)) return std::nullopt;
  // Failures from campos, such as ItemNaoEncontrado for an unknown table, become nullopt.
  try {
    for (const dao::Campo& c : campos(tabela))
      if (c.Name.compare(campo, Qt::CaseInsensitive) == 0) return c.Type;
  } catch (const Falha&) {
  }
  return std::nullopt;
}

QList<dao::Campo> Catalogo::campos(const QString& tabela) {
  // The schema's version is read only when the file changed since it was last read: the
  // translator asks for fields at every name of a statement.
  unsigned int versaoDados = 0;
  sqlite3_file_control(conexao_.bruta(), "main", SQLITE_FCNTL_DATA_VERSION, &versaoDados);
  // A negative versaoEsquema_ means the schema version was never read; the file-control counter
  // changes whenever the file's content changes.
  if (versaoEsquema_ < 0 || versaoDados != versaoDados_) {
    auto versao = conexao_.preparar("PRAGMA schema_version");
    const qint64 atual = versao.passo() ? sqlite3_column_int64(versao.get(), 0) : -1;
    if (atual != versaoEsquema_) {
      esquecerCampos();
      versaoEsquema_ = atual;
    }
    versaoDados_ = versaoDados;
  }
  // Lowercasing makes "Clientes" and "CLIENTES" share one cache entry.
  const QString chave = tabela.toLower();
  if (auto achado = campos_.constFind(chave); achado != campos_.constEnd()) return *achado;
  QList<dao::Campo> lidos = lerCampos(tabela);
  // Nothing is cached when lerCampos throws, so the next call reads again.
  campos_.insert(chave, lidos);
  return lidos;
}

QList<dao::Campo> Catalogo::lerCampos(const QString& tabela) {
  const bool comCatalogo = existe();
  auto colunas = conexao_.preparar(
      "SELECT name, type, dflt_value, \"notnull\", pk FROM pragma_table_info(?1)");
  colunas.ligarTexto(1, tabela);
  QList<dao::Campo> resultado;
  while (colunas.passo()) {
    dao::Campo campo;
    campo.Name = colunas.texto(0);
    // Without a catalogue row, type and size come from the column's SQLite declaration.
    const TipoJet tipo = tipoDeDeclaracaoSqlite(colunas.texto(1));
    campo.Type = tipo.tipoDao;
    campo.Size = tipo.tamanho;
    campo.DefaultValue = colunas.texto(2);
    campo.Required = sqlite3_column_int(colunas.get(), 3) != 0;
    resultado << campo;
  }
  // No columns means no such table.
  if (resultado.isEmpty()) throw erro::falha(erro::ItemNaoEncontrado);
  if (!comCatalogo) return resultado;
  auto guardados = conexao_.preparar(
      "SELECT campo, tipo, tamanho, padrao, descricao, atributos, obrigatorio FROM vavad_campos "
      "WHERE tabela = ?1");
  guardados.ligarTexto(1, tabela);
  while (guardados.passo()) {
    const QString nome = guardados.texto(0);
    // Catalogue rows override the declared values for a matching column. A row without a matching
    // column is ignored, and a column without a row keeps its declared values and default
    // attributes.
    for (dao::Campo& campo : resultado) {
      if (campo.Name.compare(nome, Qt::CaseInsensitive) != 0) continue;
      campo.Type = sqlite3_column_int(guardados.get(), 1);
      campo.Size = sqlite3_column_int(guardados.get(), 2);
      campo.DefaultValue = guardados.texto(3);
      campo.Description = guardados.texto(4);
      campo.Attributes = sqlite3_column_int(guardados.get(), 5);
      campo.Required = sqlite3_column_int(guardados.get(), 6) != 0;
    }
  }
  return resultado;
}

QList<dao::Indice> Catalogo::indices(const QString& tabela) {
  QList<dao::Indice> resultado;
  if (!existe()) return resultado;
  // A catalogue written before indexes could refuse nulls has no such column: none does.
  auto comando =
      conexao_.preparar(QByteArray("SELECT indice, primario, unico, ignora_nulos, campos, ") +
                        (indicesComRequerido() ? "requerido" : "0") +
                        " FROM vavad_indices WHERE tabela = ?1 ORDER BY indice");
  comando.ligarTexto(1, tabela);
  while (comando.passo()) {
    dao::Indice indice;
    indice.Name = comando.texto(0);
    indice.Primary = sqlite3_column_int(comando.get(), 1) != 0;
    indice.Unique = sqlite3_column_int(comando.get(), 2) != 0;
    indice.IgnoreNulls = sqlite3_column_int(comando.get(), 3) != 0;
    // Fields are stored joined by ";" in gravarIndice and split back here; empty parts are
    // dropped.
    indice.Fields = comando.texto(4).split(';', Qt::SkipEmptyParts);
    indice.Required = sqlite3_column_int(comando.get(), 5) != 0;
    resultado << indice;
  }
  return resultado;
}

QString Catalogo::nomeIndiceSqlite(const QString& tabela, const QString& indice) {
  // An empty result is how BancoJet::excluirIndice recognises an unknown index.
  if (!existe()) return {};
  auto comando =
      conexao_.preparar("SELECT nome_sqlite FROM vavad_indices WHERE tabela = ?1 AND indice = ?2");
  comando.ligarTexto(1, tabela);
  comando.ligarTexto(2, indice);
  return comando.passo() ? comando.texto(0) : QString();
}

void Catalogo::gravarCampo(const QString& tabela, const dao::Campo& campo) {
  // The cache is cleared before the write, so the next campos call reads the new row.
  esquecerCampos();
  garantir();
  // The key is (tabela, campo) without case, so writing a field that already exists replaces its
  // row.
  auto comando = conexao_.preparar(
      "INSERT OR REPLACE INTO vavad_campos (tabela, campo, tipo, tamanho, padrao, descricao, "
      "atributos, obrigatorio) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  comando.ligarTexto(1, tabela);
  comando.ligarTexto(2, campo.Name);
  comando.ligarInteiro(3, campo.Type);
  comando.ligarInteiro(4, campo.Size);
  comando.ligarTexto(5, campo.DefaultValue);
  comando.ligarTexto(6, campo.Description);
  comando.ligarInteiro(7, campo.Attributes);
  comando.ligarInteiro(8, campo.Required ? 1 : 0);
  comando.passo();
}

void Catalogo::excluirCampos(const QString& tabela) {
  // Clears the field rows and the index rows of the table together.
  esquecerCampos();
  if (!existe()) return;
  for (const char* sql : {"DELETE FROM vavad_campos WHERE tabela = ?1",
                          "DELETE FROM vavad_indices WHERE tabela = ?1"}) {
    auto comando = conexao_.preparar(sql);
    comando.ligarTexto(1, tabela);
    comando.passo();
  }
}

void Catalogo::excluirCampo(const QString& tabela, const QString& campo) {
  esquecerCampos();
  if (!existe()) return;
  auto comando = conexao_.preparar("DELETE FROM vavad_campos WHERE tabela = ?1 AND campo = ?2");
  comando.ligarTexto(1, tabela);
  comando.ligarTexto(2, campo);
  comando.passo();
}

void Catalogo::gravarIndice(const QString& tabela, const dao::Indice& indice,
                            const QString& nomeSqlite) {
  garantir();
  // A catalogue without the requerido column gets it on its first index write; existing rows take
  // 0.
  if (!indicesComRequerido()) {
    conexao_.executar("ALTER TABLE vavad_indices ADD COLUMN requerido INTEGER NOT NULL DEFAULT 0");
    comRequerido_ = true;
  }
  auto comando = conexao_.preparar(
      "INSERT OR REPLACE INTO vavad_indices (tabela, indice, nome_sqlite, primario, unico, "
      "ignora_nulos, campos, requerido) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  comando.ligarTexto(1, tabela);
  comando.ligarTexto(2, indice.Name);
  comando.ligarTexto(3, nomeSqlite);
  comando.ligarInteiro(4, indice.Primary);
  comando.ligarInteiro(5, indice.Unique);
  comando.ligarInteiro(6, indice.IgnoreNulls);
  comando.ligarTexto(7, indice.Fields.join(';'));
  comando.ligarInteiro(8, indice.Required);
  comando.passo();
}

bool Catalogo::indicesComRequerido() {
  // The probe runs at most until the flag is set, and gravarIndice sets it to true after adding
  // the column.
  if (!comRequerido_) {
    auto comando = conexao_.preparar(
        "SELECT 1 FROM pragma_table_info('vavad_indices') WHERE name = 'requerido'");
    comRequerido_ = comando.passo();
  }
  return *comRequerido_;
}

void Catalogo::excluirIndice(const QString& tabela, const QString& indice) {
  if (!existe()) return;
  auto comando = conexao_.preparar("DELETE FROM vavad_indices WHERE tabela = ?1 AND indice = ?2");
  comando.ligarTexto(1, tabela);
  comando.ligarTexto(2, indice);
  comando.passo();
}

void Catalogo::renomearTabela(const QString& nome, const QString& novoNome) {
  esquecerCampos();
  if (!existe()) return;
  // Moves the table's field rows and index rows to the new name; the nome_sqlite values are left
  // as they were.
  for (const char* sql : {"UPDATE vavad_campos SET tabela = ?2 WHERE tabela = ?1",
                          "UPDATE vavad_indices SET tabela = ?2 WHERE tabela = ?1"}) {
    auto comando = conexao_.preparar(sql);
    comando.ligarTexto(1, nome);
    comando.ligarTexto(2, novoNome);
    comando.passo();
  }
}

std::optional<dao::DefinicaoTabela> Catalogo::vinculo(const QString& nome) {
  if (!existe()) return std::nullopt;
  // The lookup is without case, and the result carries the name as stored.
  auto comando = conexao_.preparar(
      "SELECT nome, connect, origem, atributos FROM vavad_vinculos WHERE nome = ?1");
  comando.ligarTexto(1, nome);
  if (!comando.passo()) return std::nullopt;
  dao::DefinicaoTabela definicao;
  definicao.Name = comando.texto(0);
  definicao.Connect = comando.texto(1);
  definicao.SourceTableName = comando.texto(2);
  definicao.Attributes = sqlite3_column_int(comando.get(), 3);
  return definicao;
}

bool Catalogo::temVinculos() {
  // Computed from vinculos() on the first call and kept afterwards.
  if (!temVinculos_) temVinculos_ = !vinculos().isEmpty();
  return *temVinculos_;
}

QStringList Catalogo::vinculos() {
  if (!existe()) return {};
  auto comando = conexao_.preparar("SELECT nome FROM vavad_vinculos ORDER BY nome");
  return lista(comando);
}

void Catalogo::gravarVinculo(const dao::DefinicaoTabela& vinculo) {
  esquecerCampos();
  garantir();
  auto comando = conexao_.preparar(
      "INSERT OR REPLACE INTO vavad_vinculos (nome, connect, origem, atributos) "
      "VALUES (?1, ?2, ?3, ?4)");
  comando.ligarTexto(1, vinculo.Name);
  comando.ligarTexto(2, vinculo.Connect);
  // An empty source name is stored as the link's own name, so "Pedidos" with no source reads
  // "Pedidos" on the server.
  comando.ligarTexto(3, vinculo.SourceTableName.isEmpty() ? vinculo.Name : vinculo.SourceTableName);
  comando.ligarInteiro(4, vinculo.Attributes);
  comando.passo();
}

void Catalogo::excluirVinculo(const QString& nome) {
  esquecerCampos();
  if (!existe()) return;
  auto comando = conexao_.preparar("DELETE FROM vavad_vinculos WHERE nome = ?1");
  comando.ligarTexto(1, nome);
  comando.passo();
  // The link's stored fields are cleared too, but only if their table exists.
  if (temCamposDeVinculos()) gravarCamposDoVinculo(nome, {});
}

// A file whose links were never described has no table of their fields.
bool Catalogo::temCamposDeVinculos() {
  // consultarTexto returns empty text when the query gives no row.
  return existe() &&
         !conexao_
              .consultarTexto("SELECT 1 FROM sqlite_schema WHERE name = 'vavad_campos_vinculos'")
              .isEmpty();
}

QList<dao::Campo> Catalogo::camposDoVinculo(const QString& nome) {
  QList<dao::Campo> campos;
  if (!temCamposDeVinculos()) return campos;
  auto comando = conexao_.preparar(
      "SELECT campo, tipo, tamanho, obrigatorio FROM vavad_campos_vinculos WHERE vinculo = ?1 "
      "ORDER BY ordem");
  comando.ligarTexto(1, nome);
  while (comando.passo()) {
    dao::Campo campo;
    campo.Name = comando.texto(0);
    campo.Type = sqlite3_column_int(comando.get(), 1);
    campo.Size = sqlite3_column_int(comando.get(), 2);
    campo.Required = sqlite3_column_int(comando.get(), 3) != 0;
    campos << campo;
  }
  return campos;
}

// Replaces the link's rows: a delete followed by one insert per field, with ordem set to its
// index. An empty list only clears the rows.
void Catalogo::gravarCamposDoVinculo(const QString& nome, const QList<dao::Campo>& campos) {
  garantir();
  conexao_.executar(
      "CREATE TABLE IF NOT EXISTS vavad_campos_vinculos (vinculo TEXT NOT NULL COLLATE NOCASE, "
      "ordem INTEGER NOT NULL, campo TEXT NOT NULL, tipo INTEGER NOT NULL, "
      "tamanho INTEGER NOT NULL, obrigatorio INTEGER NOT NULL, PRIMARY KEY (vinculo, ordem)) "
      "WITHOUT ROWID");
  auto excluir = conexao_.preparar("DELETE FROM vavad_campos_vinculos WHERE vinculo = ?1");
  excluir.ligarTexto(1, nome);
  excluir.passo();
  for (qsizetype i = 0; i < campos.size(); ++i) {
    auto inserir = conexao_.preparar(
        "INSERT INTO vavad_campos_vinculos (vinculo, ordem, campo, tipo, tamanho, obrigatorio) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    inserir.ligarTexto(1, nome);
    inserir.ligarInteiro(2, static_cast<int>(i));
    inserir.ligarTexto(3, campos[i].Name);
    inserir.ligarInteiro(4, campos[i].Type);
    inserir.ligarInteiro(5, campos[i].Size);
    inserir.ligarInteiro(6, campos[i].Required ? 1 : 0);
    inserir.passo();
  }
}

std::optional<dao::DefinicaoConsulta> Catalogo::consulta(const QString& nome) {
  if (!existe()) return std::nullopt;
  auto comando = conexao_.preparar(
      "SELECT nome, sql, connect, timeout, retorna FROM vavad_consultas WHERE nome = ?1");
  comando.ligarTexto(1, nome);
  // nullopt when no query has that name, compared without case.
  if (!comando.passo()) return std::nullopt;
  dao::DefinicaoConsulta consulta;
  consulta.Name = comando.texto(0);
  consulta.SQL = comando.texto(1);
  consulta.Connect = comando.texto(2);
  consulta.ODBCTimeout = sqlite3_column_int(comando.get(), 3);
  consulta.ReturnsRecords = sqlite3_column_int(comando.get(), 4) != 0;
  return consulta;
}

QStringList Catalogo::consultas() {
  if (!existe()) return {};
  auto comando = conexao_.preparar("SELECT nome FROM vavad_consultas ORDER BY nome");
  return lista(comando);
}

void Catalogo::gravarConsulta(const dao::DefinicaoConsulta& consulta) {
  garantir();
  // INSERT OR REPLACE on the name key overwrites a query saved earlier under the same name.
  auto comando = conexao_.preparar(
      "INSERT OR REPLACE INTO vavad_consultas (nome, sql, connect, timeout, retorna) "
      "VALUES (?1, ?2, ?3, ?4, ?5)");
  comando.ligarTexto(1, consulta.Name);
  comando.ligarTexto(2, consulta.SQL);
  comando.ligarTexto(3, consulta.Connect);
  comando.ligarInteiro(4, consulta.ODBCTimeout);
  comando.ligarInteiro(5, consulta.ReturnsRecords);
  comando.passo();
}

void Catalogo::excluirConsulta(const QString& nome) {
  if (!existe()) return;
  auto comando = conexao_.preparar("DELETE FROM vavad_consultas WHERE nome = ?1");
  comando.ligarTexto(1, nome);
  comando.passo();
}

std::optional<QString> Catalogo::propriedade(const QString& chave) {
  if (!existe()) return std::nullopt;
  auto comando = conexao_.preparar("SELECT valor FROM vavad_propriedades WHERE chave = ?1");
  comando.ligarTexto(1, chave);
  // nullopt when the key is absent, and also when no catalogue exists.
  if (!comando.passo()) return std::nullopt;
  return comando.texto(0);
}

void Catalogo::gravarPropriedade(const QString& chave, const QString& valor) {
  garantir();
  auto comando =
      conexao_.preparar("INSERT OR REPLACE INTO vavad_propriedades (chave, valor) VALUES (?1, ?2)");
  comando.ligarTexto(1, chave);
  comando.ligarTexto(2, valor);
  comando.passo();
}

bool Catalogo::temContador(const QString& tabela) {
  // An empty name gives false. An unknown table makes campos throw ItemNaoEncontrado, which is
  // passed to the caller.
  if (tabela.isEmpty()) return false;
  const QList<dao::Campo> lista = campos(tabela);
  return std::any_of(lista.begin(), lista.end(), [](const dao::Campo& campo) {
    return (campo.Attributes & dao::dbAutoIncrField) != 0;
  });
}

}  // namespace jet
