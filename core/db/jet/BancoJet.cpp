/*
 * Serves one open database through a shared Sessao that holds the connection and the catalogue,
 * registering that session with the engine at construction and withdrawing it on Close. A bare
 * name is resolved through the catalogue in order: local table, linked table, saved query. Any
 * other text is translated with traduzir into a SqlPronto. Before a translated statement runs,
 * Anexos attaches the other files it reaches, and VinculosLocais copies the ODBC-linked tables it
 * reads into TEMP tables. Both live only as long as the statement or recordset needs them. ODBC
 * pass-through queries and snapshots of links go to the server engine through noServidor instead.
 * The password is kept as a catalogue property holding a salt and a SHA-256 hash.
 */
#include "core/db/jet/BancoJet.h"

#include "core/db/jet/ColunasJet.h"
#include "core/db/jet/MotorJet.h"
#include "core/db/jet/PreparoJet.h"
#include "core/db/jet/RecordsetJet.h"
#include "core/db/jet/TiposJet.h"
#include "core/db/jet/Valores.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRandomGenerator>

namespace jet {
namespace {

// A table's or query's name alone, not a statement.
bool eNomeSimples(const QString& fonte) {
  // Empty text is not a name, so it takes the SQL path.
  if (fonte.isEmpty()) return false;
  // A space, semicolon, parenthesis or quote marks a statement: "Clientes" and "[Clientes]" are
  // names, "SELECT * FROM x" is not.
  for (QChar c : fonte)
    if (c.isSpace() || c == ';' || c == '(' || c == '\'') return false;
  return true;
}

// SHA-256 of the salt bytes followed by the UTF-8 password, as lowercase hex text.
QString textoHash(const QByteArray& sal, const QString& senha) {
  return QString::fromLatin1(
      QCryptographicHash::hash(sal + senha.toUtf8(), QCryptographicHash::Sha256).toHex());
}

}  // namespace

BancoJet::BancoJet(std::shared_ptr<Sessao> sessao, QString caminho, std::optional<ArquivoLdb> ldb)
    : sessao_(std::move(sessao)), caminho_(std::move(caminho)), ldb_(std::move(ldb)) {
  // The matching retirar is in Close, which the destructor also calls.
  sessao_->motor->registrar(sessao_.get());
}

BancoJet::~BancoJet() {
  // Close may throw, and an exception leaving a destructor would terminate the program, so
  // failures here are dropped.
  try {
    Close();
  } catch (...) {
  }
}

dao::Erros& BancoJet::erros() const { return sessao_->motor->Errors(); }

void BancoJet::Close() {
  // A closed database has no connection, so a second Close returns at once.
  if (!sessao_->conexao) return;
  // Order: withdraw from the engine, drop the catalogue and then the connection, and release the
  // lock file last, so the .ldb outlives the open connection.
  sessao_->motor->retirar(sessao_.get());
  sessao_->catalogo.reset();
  sessao_->conexao.reset();
  ldb_.reset();
}

void BancoJet::Execute(const QString& sql, int, const dao::ValoresParametros& parametros) {
  registrarFalhas(erros(), [&] {
    const QString texto = sql.trimmed();
    // A bare name of a saved query runs that query's SQL, with brackets removed from the name
    // first.
    if (eNomeSimples(texto)) {
      if (auto consulta = catalogo().consulta(semColchetes(texto))) {
        // A pass-through query runs on its server, and the affected count is the server's.
        if (eOdbc(consulta->Connect)) {
          afetados_ =
              noServidor(consulta->Connect, consulta->SQL, consulta->ODBCTimeout, dao::SemRegistros)
                  .registrosAfetados;
          return;
        }
        // The stored SQL goes through Execute again, so a query whose text is itself another
        // query's name runs that one.
        return Execute(consulta->SQL, 0, parametros);
      }
    }
    SqlPronto pronto = traduzir(texto, &catalogo());
    // A row-returning statement has no place in Execute and is refused.
    if (pronto.tipo == SqlPronto::Tipo::Selecao) throw erro::falha(erro::NaoExecutaSelecao);
    atribuirParametros(pronto, parametros);
    executarPronto(pronto);
  });
}

void BancoJet::executarPronto(const SqlPronto& pronto) {
  // SELECT ... INTO builds its table elsewhere.
  if (!pronto.tabelaNova.isEmpty()) return criarTabelaPorSelecao(pronto);
  if (pronto.tipo == SqlPronto::Tipo::Ddl) {
    executarDdl(*pronto.ddl);
    // DDL changes no rows, so its count is zero.
    afetados_ = 0;
    return;
  }
  // The attachments and the linked-table copies stay in place until this returns, so every step of
  // the statement sees them; they are undone in reverse order.
  const Anexos anexos(conexao(), pronto.anexos);
  const VinculosLocais vinculos(*this, pronto);
  auto comando = prepararPronto(conexao(), catalogo(), pronto, pronto.sql);
  sqlite3* bruta = conexao().bruta();
  // sqlite3_changes64 keeps the count of the last statement that changed rows. Comparing
  // total_changes tells whether this one changed any: after a DELETE of 5 rows, an UPDATE matching
  // none leaves the total unchanged, so 0 is reported, not 5.
  const int antes = sqlite3_total_changes(bruta);
  const sqlite3_int64 identidade = sqlite3_last_insert_rowid(bruta);
  // Steps until the statement is done, so every row it touches is handled.
  while (comando.passo()) {
  }
  afetados_ = sqlite3_total_changes(bruta) == antes ? 0 : long(sqlite3_changes64(bruta));
  // @@IDENTITY is the last counter value given: a row of a table without one gives none.
  if (!catalogo().temContador(pronto.tabelaAlvo)) sqlite3_set_last_insert_rowid(bruta, identidade);
}

// Translates once and then sets new parameter values on each Execute; it holds a reference to its
// database, which must outlive it.
class BancoJet::ComandoJet : public dao::ComandoPreparado {
 public:
  ComandoJet(BancoJet& banco, SqlPronto pronto) : banco_(banco), pronto_(std::move(pronto)) {}
  void Execute(const dao::ValoresParametros& parametros) override {
    registrarFalhas(banco_.erros(), [&] {
      atribuirParametros(pronto_, parametros);
      banco_.executarPronto(pronto_);
    });
  }

 private:
  BancoJet& banco_;
  SqlPronto pronto_;
};

std::unique_ptr<dao::ComandoPreparado> BancoJet::CreateQueryDef(const QString& sql) {
  return registrarFalhas(erros(), [&] {
    SqlPronto pronto = traduzir(sql.trimmed(), &catalogo());
    // Like Execute, a SELECT cannot become a command.
    if (pronto.tipo == SqlPronto::Tipo::Selecao) throw erro::falha(erro::NaoExecutaSelecao);
    return std::make_unique<ComandoJet>(*this, std::move(pronto));
  });
}

// Resolution order: local table, then linked table, then saved query, then plain SQL text. The
// options argument is not used.
std::unique_ptr<dao::Recordset> BancoJet::OpenRecordset(const QString& fonte, int tipo, int,
                                                        const dao::ValoresParametros& parametros) {
  return registrarFalhas(erros(), [&]() -> std::unique_ptr<dao::Recordset> {
    const QString texto = fonte.trimmed();
    if (eNomeSimples(texto)) {
      const QString nome = semColchetes(texto);
      if (catalogo().existeTabelaLocal(nome)) {
        // Type 0 or dbOpenTable opens the table directly; any other type reads it through SELECT
        // *, editable unless it is a snapshot.
        if (tipo == 0 || tipo == dao::dbOpenTable) return RecordsetJet::abrirTabela(sessao_, nome);
        return RecordsetJet::abrir(sessao_, nome, tipo,
                                   traduzir("SELECT * FROM [" + nome + "]", &catalogo()),
                                   tipo != dao::dbOpenSnapshot);
      }
      if (auto vinculo = catalogo().vinculo(nome)) {
        // Only ODBC links can be opened; a link of any other kind is refused.
        if (!eOdbc(vinculo->Connect)) throw erro::falha(erro::NaoSuportada);
        // A linked table opens as a dynaset, editable on the server.
        if (tipo != dao::dbOpenSnapshot)
          return abrirSelecao(nome, dao::dbOpenDynaset, "SELECT * FROM [" + nome + "]");
        // A snapshot of a link reads its rows straight from the server, with no local copy.
        return RecordsetJet::deServidor(
            sessao_, nome,
            noServidor(vinculo->Connect, "SELECT * FROM " + vinculo->SourceTableName,
                       dao::TempoOdbcPadrao, dao::RetornaRegistros));
      }
      if (auto consulta = catalogo().consulta(nome)) {
        if (eOdbc(consulta->Connect))
          return RecordsetJet::deServidor(
              sessao_, nome,
              noServidor(consulta->Connect, consulta->SQL, consulta->ODBCTimeout,
                         consulta->ReturnsRecords));
        // A local saved query opens with the caller's parameter values.
        return abrirSelecao(nome, tipo, consulta->SQL, parametros);
      }
    }
    // A table-type recordset needs a local table name.
    if (tipo == dao::dbOpenTable) throw erro::falha(erro::OperacaoInvalida);
    return abrirSelecao(texto, tipo, texto, parametros);
  });
}

std::unique_ptr<dao::Recordset> BancoJet::abrirSelecao(const QString& nome, int tipo,
                                                       const QString& sql,
                                                       const dao::ValoresParametros& parametros) {
  SqlPronto pronto = traduzir(sql, &catalogo());
  // Only a SELECT can become a recordset.
  if (pronto.tipo != SqlPronto::Tipo::Selecao) throw erro::falha(erro::OperacaoInvalida);
  atribuirParametros(pronto, parametros);
  const Anexos anexos(conexao(), pronto.anexos);
  const VinculosLocais vinculos(*this, pronto);
  // The crosstab is built only after the attachments and copies exist, because building it reads
  // the pivot's values.
  if (pronto.cruzada) montarCruzada(pronto);
  const bool editar = tipo != dao::dbOpenSnapshot;
  // Rows of one linked table can be edited on the server through its primary key; rows
  // read from copies in any other way cannot (an edit would only reach the copy).
  const auto vinculo = vinculos.copia(pronto.tabelaBase);
  // Type 0 opens as a dynaset.
  auto recordset = RecordsetJet::abrir(sessao_, nome, tipo == 0 ? dao::dbOpenDynaset : tipo, pronto,
                                       editar && (!vinculos.copiou() || vinculo));
  if (editar && vinculo) {
    DestinoServidor destino{vinculo->Connect, vinculo->SourceTableName, {}};
    // The first column of each row names a primary key column, so edits can address rows on the
    // server.
    const dao::ResultadoServidor chaves =
        noServidor(vinculo->Connect, sqlChavePrimaria(vinculo->SourceTableName),
                   dao::TempoOdbcPadrao, dao::RetornaRegistros);
    for (const auto& linha : chaves.linhas) destino.chaves << linha.value(0).toString();
    recordset->enviarEdicoesPara(destino);
  }
  return recordset;
}

BancoJet::VinculosLocais::VinculosLocais(BancoJet& banco, const SqlPronto& pronto)
    : conexao_(banco.conexao()) {
  // With no tables read, or no links in the catalogue, there is nothing to copy.
  if (pronto.tabelas.isEmpty() || !banco.catalogo().temVinculos()) return;
  try {
    for (const QString& nome : pronto.tabelas) {
      const auto vinculo = banco.catalogo().vinculo(nome);
      // Local tables and non-ODBC links stay as they are.
      if (!vinculo || !eOdbc(vinculo->Connect)) continue;
      // A change made to the copy would be lost: changes to a server table go to the server.
      if (nome.compare(pronto.tabelaAlvo, Qt::CaseInsensitive) == 0)
        throw erro::falha(erro::NaoSuportada);
      const dao::ResultadoServidor linhas =
          banco.noServidor(vinculo->Connect, "SELECT * FROM " + vinculo->SourceTableName,
                           dao::TempoOdbcPadrao, dao::RetornaRegistros);
      // A source that returns no columns is reported as not found, under the server table's name.
      if (linhas.colunas.isEmpty())
        throw erro::falha(erro::ObjetoNaoEncontrado, {vinculo->SourceTableName});
      QStringList colunas, marcadores;
      for (const dao::Campo& campo : linhas.colunas) {
        colunas << declaracaoColuna(normalizado(campo));
        marcadores << "?";
      }
      // The insert names the temp schema, so it reaches only the copy.
      const QString tabela = "temp." + identificador(vinculo->Name);
      conexao_.executar(
          ("CREATE TEMP TABLE " + identificador(vinculo->Name) + " (" + colunas.join(", ") + ")")
              .toUtf8()
              .constData());
      // The copy is recorded before it is filled, so a failed insert still leads descartar to drop
      // it.
      copiadas_ << vinculo->Name;
      vinculos_ << *vinculo;
      auto inserir = conexao_.preparar(
          ("INSERT INTO " + tabela + " VALUES (" + marcadores.join(", ") + ")").toUtf8());
      for (const auto& linha : linhas.linhas) {
        for (int c = 0; c < linhas.colunas.size(); ++c) {
          const dao::Valor& valor = linha.value(c);
          // A server's bit is 1 when set: a condition written for the server ("= 1", as
          // the SQL Server literals give it) holds on the copy as Jet sends it there.
          if (linhas.colunas[c].Type == dao::dbBoolean && !valor.isNull())
            sqlite3_bind_int(inserir.get(), c + 1, valor.toBool() ? 1 : 0);
          else
            ligarValor(inserir.get(), c + 1, valor, linhas.colunas[c].Type);
        }
        inserir.passo();
        // Resets the statement so it can be reused for the next row.
        sqlite3_reset(inserir.get());
      }
    }
  } catch (...) {
    // A failed constructor never runs the destructor, so the copies made so far are dropped here
    // before rethrowing.
    descartar();
    throw;
  }
}

BancoJet::VinculosLocais::~VinculosLocais() { descartar(); }

std::optional<dao::DefinicaoTabela> BancoJet::VinculosLocais::copia(const QString& nome) const {
  // Matched by link name, ignoring case.
  for (const dao::DefinicaoTabela& vinculo : vinculos_)
    if (vinculo.Name.compare(nome, Qt::CaseInsensitive) == 0) return vinculo;
  return std::nullopt;
}

void BancoJet::VinculosLocais::descartar() {
  for (const QString& nome : copiadas_) {
    // Each drop is attempted on its own, so one failure still lets the rest be dropped, and the
    // destructor never throws.
    try {
      conexao_.executar(("DROP TABLE temp." + identificador(nome)).toUtf8().constData());
    } catch (...) {
    }
  }
  copiadas_.clear();
}

BancoJet::Anexos::Anexos(Conexao& conexao, const std::vector<Anexo>& anexos) : conexao_(conexao) {
  try {
    for (const Anexo& anexo : anexos) {
      // A missing file is refused before ATTACH could create an empty one.
      if (!QFileInfo(anexo.caminho).isFile())
        throw erro::falha(erro::ArquivoNaoEncontrado, {anexo.caminho});
      auto anexar =
          conexao.preparar("ATTACH DATABASE ?1 AS " + identificador(anexo.esquema).toUtf8());
      anexar.ligarTexto(1, anexo.caminho);
      anexar.passo();
      // Recorded right after the attach, so a failed password check below still detaches it.
      esquemas_ << anexo.esquema;
      std::optional<QString> guardada;
      // The password is read only when the attached file has a vavad_propriedades table; without
      // one the file counts as having no password.
      if (conexao.consultarTexto(("SELECT count(*) FROM " + identificador(anexo.esquema) +
                                  ".sqlite_schema WHERE name = 'vavad_propriedades'")
                                     .toUtf8()
                                     .constData()) == "1")
        guardada = conexao.consultarTexto(("SELECT valor FROM " + identificador(anexo.esquema) +
                                           ".vavad_propriedades WHERE chave = 'senha'")
                                              .toUtf8()
                                              .constData());
      if (!senhaConfere(guardada, anexo.senha)) throw erro::falha(erro::SenhaInvalida);
    }
  } catch (...) {
    desanexar();
    throw;
  }
}

BancoJet::Anexos::~Anexos() { desanexar(); }

void BancoJet::Anexos::desanexar() {
  for (const QString& esquema : esquemas_) {
    try {
      conexao_.executar(("DETACH DATABASE " + identificador(esquema)).toUtf8().constData());
    } catch (...) {
    }
  }
  esquemas_.clear();
}

dao::ResultadoServidor BancoJet::noServidor(const QString& connect, const QString& sql, int timeout,
                                            bool retornaRegistros) {
  dao::MotorServidor* servidor = sessao_->motor->motorServidor();
  // Without a server engine, every ODBC request fails with the connect string named.
  if (!servidor) throw erro::falha(erro::ConexaoOdbcFalhou, {connect});
  return servidor->executar(connect, sql, timeout, retornaRegistros);
}

QStringList BancoJet::nomesTabelas() {
  // Local table names first, then link names.
  return registrarFalhas(erros(),
                         [&] { return catalogo().tabelasLocais() + catalogo().vinculos(); });
}

dao::DefinicaoTabela BancoJet::TableDef(const QString& nome) {
  return registrarFalhas(erros(), [&] {
    // A link comes first, and its fields are the ones the catalogue stored for it.
    if (auto vinculo = catalogo().vinculo(nome)) {
      vinculo->Fields = catalogo().camposDoVinculo(vinculo->Name);
      return *vinculo;
    }
    if (!catalogo().existeTabelaLocal(nome)) throw erro::falha(erro::ItemNaoEncontrado);
    dao::DefinicaoTabela definicao;
    auto comando = conexao().preparar(
        "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
    comando.ligarTexto(1, nome);
    definicao.Name = comando.passo() ? comando.texto(0) : nome;
    definicao.Fields = catalogo().campos(definicao.Name);
    definicao.Indexes = catalogo().indices(definicao.Name);
    return definicao;
  });
}

bool BancoJet::existeObjeto(const QString& nome) {
  return catalogo().existeTabelaLocal(nome) || catalogo().vinculo(nome) ||
         catalogo().consulta(nome);
}

void BancoJet::exigirTabelaLocal(const QString& tabela) {
  if (!catalogo().existeTabelaLocal(tabela)) throw erro::falha(erro::ItemNaoEncontrado);
}

QStringList BancoJet::nomesConsultas() {
  return registrarFalhas(erros(), [&] { return catalogo().consultas(); });
}

dao::DefinicaoConsulta BancoJet::QueryDef(const QString& nome) {
  return registrarFalhas(erros(), [&] {
    auto consulta = catalogo().consulta(nome);
    if (!consulta) throw erro::falha(erro::ItemNaoEncontrado);
    // Its parameters as its SQL declares them; a text that does not parse declares none.
    if (!eOdbc(consulta->Connect)) {
      try {
        consulta->Parameters = traduzir(consulta->SQL, &catalogo()).parametrosConsulta;
      } catch (const Falha&) {
      }
    }
    return *consulta;
  });
}

void BancoJet::criarConsulta(const dao::DefinicaoConsulta& consulta) {
  registrarFalhas(erros(), [&] {
    // A new query's name must not be taken by any table, link or query.
    if (existeObjeto(consulta.Name)) throw erro::falha(erro::ObjetoJaExiste, {consulta.Name});
    catalogo().gravarConsulta(consulta);
  });
}

void BancoJet::alterarConsulta(const dao::DefinicaoConsulta& consulta) {
  registrarFalhas(erros(), [&] {
    if (!catalogo().consulta(consulta.Name)) throw erro::falha(erro::ItemNaoEncontrado);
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
  // With no stored password, or an empty one, any password matches.
  if (!guardada || guardada->isEmpty()) return true;
  // The stored form is "salt$hash" in hex: section 0 is decoded back to salt bytes, and section 1
  // is compared with the hash of the given password.
  const QByteArray sal = QByteArray::fromHex(guardada->section('$', 0, 0).toLatin1());
  return textoHash(sal, senha) == guardada->section('$', 1, 1);
}

void BancoJet::gravarSenha(Catalogo& catalogo, const QString& senha) {
  if (senha.isEmpty()) {
    // An empty new password clears the property, so later checks accept anything.
    catalogo.gravarPropriedade("senha", {});
    return;
  }
  // A fresh 16-byte salt from the system generator on each change.
  QByteArray sal(16, Qt::Uninitialized);
  for (char& c : sal) c = char(QRandomGenerator::system()->bounded(256));
  catalogo.gravarPropriedade("senha",
                             QString::fromLatin1(sal.toHex()) + "$" + textoHash(sal, senha));
}

void BancoJet::NewPassword(const QString& senhaAntiga, const QString& senhaNova) {
  registrarFalhas(erros(), [&] {
    // The old password must match before the new one is stored.
    if (!senhaConfere(catalogo(), senhaAntiga)) throw erro::falha(erro::SenhaInvalida);
    gravarSenha(catalogo(), senhaNova);
  });
}

}  // namespace jet
