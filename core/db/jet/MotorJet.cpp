/*
 * Opens and creates Jet databases as SQLite files and runs engine-wide transactions over the
 * registered sessions. abrir takes the lock file first, then opens the SQLite connection with the
 * engine's VFS and registers the text collation and Jet functions. It then checks the file and
 * password, sets journal and lock modes, and brings the catalogue's collation version and format
 * up to date before handing everything to a BancoJet. registrar and retirar keep sessoes_, and
 * BeginTrans, CommitTrans and Rollback move every session with a connection through one nesting
 * level at a time. That nesting is tracked by profundidade_ and by each session's
 * profundidadeTransacao. Options stored by SetOption feed later opens, for example the lock wait.
 */
#include "core/db/jet/MotorJet.h"

#include "core/db/jet/ArquivosBanco.h"
#include "core/db/jet/BancoJet.h"
#include "core/db/jet/ColacaoJet.h"
#include "core/db/jet/FormatoArquivo.h"
#include "core/db/jet/FuncoesJet.h"
#include "core/db/jet/SistemaArquivos.h"

#include <QFileInfo>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace jet {
namespace {

// With these defaults the lock wait is 20 × 100 = 2000 ms.
constexpr int LockRetryPadrao = 20;
constexpr int LockDelayPadrao = 100;  // milliseconds

}  // namespace

// The text is split on ; and each part is trimmed, so "ODBC; PWD=abc" gives abc. The first pwd=
// part wins, and a text with no such part gives an empty string.
QString senhaDoConnect(const QString& connect) {
  for (const QString& parte : connect.split(';')) {
    const QString item = parte.trimmed();
    if (item.startsWith("pwd=", Qt::CaseInsensitive)) return item.mid(4);
  }
  return {};
}

MotorJet::MotorJet() {
#ifdef __GLIBC__
  // A recordset's rows live in blocks of a few hundred kilobytes. glibc would hand each
  // block back to the system when the recordset closes and fault the pages in again at the
  // next open, which costs more than reading the rows; keep such memory in the process.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  // 32 << 20 and 128 << 20 are 32 MiB and 128 MiB.
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
}
MotorJet::~MotorJet() = default;

void MotorJet::SetOption(int opcao, const dao::Valor& valor) { opcoes_.insert(opcao, valor); }

dao::Valor MotorJet::opcao(int opcao) const { return opcoes_.value(opcao); }

int MotorJet::esperaBloqueioMs() const {
  // Unset options fall back to the defaults, and negative values count as 0, so the wait is never
  // negative.
  const int tentativas = opcoes_.value(dbLockRetry, LockRetryPadrao).toInt();
  const int intervalo = opcoes_.value(dbLockDelay, LockDelayPadrao).toInt();
  return std::max(0, tentativas) * std::max(0, intervalo);
}

std::unique_ptr<dao::BancoDados> MotorJet::OpenDatabase(const QString& caminho, bool exclusivo,
                                                        bool somenteLeitura,
                                                        const QString& connect) {
  // Failures thrown by abrir pass through registrarFalhas with erros_.
  return registrarFalhas(erros_,
                         [&] { return abrir(caminho, exclusivo, somenteLeitura, connect, false); });
}

std::unique_ptr<dao::BancoDados> MotorJet::CreateDatabase(const QString& caminho,
                                                          const QString& connect) {
  return registrarFalhas(erros_, [&] {
    // An existing path fails before any lock file or connection is made.
    if (QFileInfo::exists(caminho)) throw erro::falha(erro::BancoJaExiste);
    return abrir(caminho, dao::Compartilhado, dao::LeituraEscrita, connect, true);
  });
}

std::unique_ptr<dao::BancoDados> MotorJet::abrir(const QString& caminho, bool exclusivo,
                                                 bool somenteLeitura, const QString& connect,
                                                 bool criar) {
  const QFileInfo info(caminho);
  // Opening needs an existing path that is not a folder, and otherwise fails naming the path.
  if (!criar && (!info.exists() || info.isDir()))
    throw erro::falha(erro::ArquivoNaoEncontrado, {caminho});

  // The lock file is taken before SQLite opens the file, so a file held exclusively elsewhere or
  // in use fails without being opened.
  AberturaLdb ldb = ArquivoLdb::abrir(caminho, exclusivo);
  switch (ldb.situacao) {
    case ArquivoLdb::Situacao::Travado: break;
    case ArquivoLdb::Situacao::ExclusivoEmOutroLugar: throw erro::falha(erro::AbertoExclusivamente);
    case ArquivoLdb::Situacao::EmUso: throw erro::falha(erro::ArquivoEmUso, {caminho});
    case ArquivoLdb::Situacao::SemArquivo:
      // A read-only folder: only a read-only open goes on without a lock file.
      if (!somenteLeitura) throw erro::falha(erro::SomenteLeitura);
      break;
  }

  // One thread uses a connection: SQLite's lock around every call would only cost time.
  int flags = (somenteLeitura ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
  // Only a create may make the file.
  if (criar) flags |= SQLITE_OPEN_CREATE;
  sqlite3* bruta = nullptr;
  const QByteArray nome = caminho.toUtf8();
  const int resultado =
      sqlite3_open_v2(nome.constData(), &bruta, flags, vfs_.isEmpty() ? nullptr : vfs_.constData());
  auto sessao = std::make_shared<Sessao>();
  sessao->motor = this;
  // Conexao is built even when the open failed, since falhar reports through it.
  sessao->conexao = std::make_unique<Conexao>(bruta, caminho);
  if (resultado != SQLITE_OK) sessao->conexao->falhar(resultado, caminho);
  sessao->catalogo = std::make_unique<Catalogo>(*sessao->conexao);
  Conexao& conexao = *sessao->conexao;

  // The collation and functions must be in place before any statement runs, including the schema
  // read and a REINDEX below.
  if (registrarColacao(bruta) != SQLITE_OK || registrarFuncoesJet(bruta) != SQLITE_OK)
    sessao->conexao->falhar(sqlite3_errcode(bruta), caminho);
  // A name that is no column is an error, never the text of the name.
  sqlite3_db_config(bruta, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(bruta, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  // The lock wait from the options becomes SQLite's busy timeout for this connection.
  sqlite3_busy_timeout(bruta, esperaBloqueioMs());
  sqlite3_extended_result_codes(bruta, 1);
  // Reading the schema is what tells a database from any other file.
  conexao.consultarTexto("SELECT count(*) FROM sqlite_schema");

  // A connection can be read-only because of the flags or because SQLite found the file
  // unwritable; in either case the writes below are skipped.
  const bool gravavel = !sqlite3_db_readonly(bruta, "main");
  // The password is checked against the catalogue before anything is written to the file.
  if (!BancoJet::senhaConfere(*sessao->catalogo, senhaDoConnect(connect)))
    throw erro::falha(erro::SenhaInvalida);

  if (gravavel) {
    // WAL needs shared memory, which a network file system cannot give. A switch that
    // another open connection prevents is left for a later open.
    try {
      // Failures are swallowed, so the connection keeps whatever journal mode it had.
      conexao.executar(emSistemaDeRede(caminho)
                           ? "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL"
                           : "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
    } catch (const Falha&) {
    }
  }
  // In exclusive locking mode SQLite keeps its file lock once taken, for as long as the connection
  // is open.
  if (exclusivo) conexao.executar("PRAGMA locking_mode = EXCLUSIVE");

  Catalogo& catalogo = *sessao->catalogo;
  if (criar) {
    // A new file gets its catalogue, collation version, current format mark and password, in that
    // order.
    catalogo.garantir();
    catalogo.gravarPropriedade(PropriedadeVersaoColacao, QString::number(VersaoColacao));
    marcarFormatoAtual(catalogo);
    BancoJet::gravarSenha(catalogo, senhaDoConnect(connect));
  } else if (gravavel && catalogo.existe()) {
    // Only a writable file that has a catalogue is upgraded; a read-only open uses the file as it
    // stands.
    if (catalogo.propriedade(PropriedadeVersaoColacao) != QString::number(VersaoColacao)) {
      // Indexes ordered by another version of the text order are rebuilt before use.
      conexao.executar((QString("REINDEX ") + NomeColacao).toUtf8().constData());
      catalogo.gravarPropriedade(PropriedadeVersaoColacao, QString::number(VersaoColacao));
    }
    if (!formatoAtual(catalogo)) atualizarFormato(conexao, catalogo);
  }
  std::optional<ArquivoLdb> arquivoLdb;
  // The lock file, if one was taken, moves into the BancoJet together with the session.
  if (ldb.arquivo) arquivoLdb.emplace(std::move(*ldb.arquivo));
  return std::make_unique<BancoJet>(std::move(sessao), caminho, std::move(arquivoLdb));
}

void MotorJet::copiarBanco(const QString& origem, const QString& destino) {
  registrarFalhas(erros_, [&] { jet::copiarBanco(origem, destino); });
}

void MotorJet::excluirBanco(const QString& caminho) {
  registrarFalhas(erros_, [&] { jet::excluirBanco(caminho); });
}

void MotorJet::emCadaSessao(const std::function<void(Sessao&)>& passo) {
  // Sessions without a connection are skipped.
  for (Sessao* sessao : sessoes_)
    if (sessao->conexao) passo(*sessao);
}

void MotorJet::BeginTrans() {
  registrarFalhas(erros_, [&] {
    // The outermost level takes the write lock at once with BEGIN IMMEDIATE. Inner levels are
    // savepoints numbered by depth, so the second BeginTrans makes vavad_transacao_1.
    const QByteArray sql = profundidade_ == 0
                               ? QByteArray("BEGIN IMMEDIATE")
                               : "SAVEPOINT vavad_transacao_" + QByteArray::number(profundidade_);
    emCadaSessao([&](Sessao& sessao) {
      const bool somenteLeitura = sqlite3_db_readonly(sessao.conexao->bruta(), "main") == 1;
      // A read-only connection starts a plain BEGIN at the outer level, since it takes no write
      // lock.
      sessao.conexao->executar(somenteLeitura && profundidade_ == 0 ? "BEGIN" : sql.constData());
      sessao.profundidadeTransacao = profundidade_ + 1;
    });
    // The depth rises only after every session has begun the level.
    ++profundidade_;
  });
}

void MotorJet::CommitTrans() {
  registrarFalhas(erros_, [&] {
    if (profundidade_ == 0) throw erro::falha(erro::OperacaoInvalida);
    // The depth drops first, so its new value names the savepoint to release. From depth 2 this
    // releases vavad_transacao_1; from depth 1 it runs COMMIT.
    --profundidade_;
    const QByteArray sql = profundidade_ == 0
                               ? QByteArray("COMMIT")
                               : "RELEASE vavad_transacao_" + QByteArray::number(profundidade_);
    emCadaSessao([&](Sessao& sessao) {
      // A session whose recorded depth is not above the new depth has no part in this level and is
      // left alone.
      if (sessao.profundidadeTransacao <= profundidade_) return;
      sessao.conexao->executar(sql.constData());
      sessao.profundidadeTransacao = profundidade_;
    });
  });
}

void MotorJet::Rollback() {
  registrarFalhas(erros_, [&] {
    if (profundidade_ == 0) throw erro::falha(erro::OperacaoInvalida);
    --profundidade_;
    const QByteArray nivel = QByteArray::number(profundidade_);
    // ROLLBACK TO undoes the level but keeps the savepoint on the stack, so a RELEASE follows to
    // drop it.
    const QByteArray sql = profundidade_ == 0 ? QByteArray("ROLLBACK")
                                              : "ROLLBACK TO vavad_transacao_" + nivel +
                                                    "; RELEASE vavad_transacao_" + nivel;
    emCadaSessao([&](Sessao& sessao) {
      if (sessao.profundidadeTransacao <= profundidade_) return;
      sessao.conexao->executar(sql.constData());
      sessao.profundidadeTransacao = profundidade_;
    });
  });
}

}  // namespace jet
