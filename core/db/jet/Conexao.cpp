/*
 * Wraps one SQLite connection. Statements are prepared once per exact SQL text and lent out
 * through Comando, whose destructor either resets a cached statement for its next user or
 * finalizes one of its own. While a cached statement is lent, a second request for the same text
 * gets a fresh statement that is not cached. Every failure ends in falhar, which throws with
 * either the statement or the file's path.
 */
#include "core/db/jet/Conexao.h"

#include "core/db/jet/ErrosJet.h"

namespace jet {
namespace {

// Enough for the statements a program repeats; past this the cache starts again.
constexpr std::size_t LimiteCache = 256;

}  // namespace

QString identificador(const QString& nome) {
  QString citado = nome;
  // a"b becomes "a""b".
  return '"' + citado.replace('"', "\"\"") + '"';
}

QString textoSql(const QString& texto) {
  QString citado = texto;
  return '\'' + citado.replace('\'', "''") + '\'';
}

Conexao::Comando::Comando(Conexao& conexao, sqlite3_stmt* comando, bool* emUso,
                          std::shared_ptr<void>* anexo)
    : conexao_(&conexao), comando_(comando), emUso_(emUso), anexo_(anexo) {}

Conexao::Comando::Comando(Comando&& outro) noexcept
    : conexao_(outro.conexao_),
      comando_(outro.comando_),
      emUso_(outro.emUso_),
      anexo_(outro.anexo_) {
  // The moved-from object keeps no statement, so its destructor does nothing and the statement is
  // reset or finalized only once.
  outro.comando_ = nullptr;
}

Conexao::Comando::~Comando() {
  if (!comando_) return;
  if (!emUso_) {
    sqlite3_finalize(comando_);
    return;
  }
  // Resetting ends the statement's read, so no transaction stays open. Clearing the bindings keeps
  // this use's values from reaching the next borrower.
  sqlite3_reset(comando_);
  sqlite3_clear_bindings(comando_);
  *emUso_ = false;
}

bool Conexao::Comando::passo() {
  const int resultado = sqlite3_step(comando_);
  if (resultado == SQLITE_ROW) return true;
  if (resultado == SQLITE_DONE) return false;
  conexao_->falhar(resultado);
}

void Conexao::Comando::ligarTexto(int indice, const QString& texto) {
  const QByteArray utf8 = texto.toUtf8();
  // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is destroyed when this returns.
  sqlite3_bind_text(comando_, indice, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void Conexao::Comando::ligarInteiro(int indice, sqlite3_int64 valor) {
  sqlite3_bind_int64(comando_, indice, valor);
}

void Conexao::Comando::ligarNulo(int indice) { sqlite3_bind_null(comando_, indice); }

QString Conexao::Comando::texto(int coluna) const {
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(comando_, coluna));
  // A NULL column gives a null QString. The byte count is used rather than a terminator.
  return bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(comando_, coluna)) : QString();
}

Conexao::Conexao(sqlite3* bruta, QString caminho) : bruta_(bruta), caminho_(std::move(caminho)) {}

Conexao::~Conexao() {
  for (auto& [texto, guardado] : cache_) sqlite3_finalize(guardado.comando);
  sqlite3_close_v2(bruta_);
}

Conexao::Comando Conexao::preparar(const QByteArray& sql, const QString& textoDoChamador) {
  const std::string chave(sql.constData(), sql.size());
  auto achado = cache_.find(chave);
  // Only a free cached statement is lent. The key is the exact bytes, so texts that differ only in
  // spacing or case are cached apart.
  if (achado != cache_.end() && !achado->second.emUso) {
    achado->second.emUso = true;
    return Comando(*this, achado->second.comando, &achado->second.emUso, &achado->second.anexo);
  }
  sqlite3_stmt* comando = nullptr;
  const char* resto = nullptr;
  const int resultado =
      sqlite3_prepare_v2(bruta_, sql.constData(), int(sql.size()), &comando, &resto);
  const QString texto = textoDoChamador.isEmpty() ? QString::fromUtf8(sql) : textoDoChamador;
  if (resultado != SQLITE_OK) {
    sqlite3_finalize(comando);
    falhar(resultado, texto);
  }
  // A second statement after the first is not one statement.
  while (resto && *resto && (*resto == ';' || isspace(static_cast<unsigned char>(*resto)))) ++resto;
  if (resto && *resto) {
    sqlite3_finalize(comando);
    throw erro::falha(erro::SintaxeExpressao, {texto});
  }
  // A text holding only whitespace or comments prepares to a null statement.
  if (!comando) throw erro::falha(erro::SintaxeExpressao, {texto});
  if (achado != cache_.end()) return Comando(*this, comando, nullptr);  // the cached one is busy
  // At the limit, every free statement is finalized and dropped. Lent ones stay, because their
  // borrowers hold pointers into their entries, and an unordered_map keeps those valid while other
  // entries are erased or added.
  if (cache_.size() >= LimiteCache) {
    for (auto it = cache_.begin(); it != cache_.end();) {
      if (it->second.emUso) {
        ++it;
      } else {
        sqlite3_finalize(it->second.comando);
        it = cache_.erase(it);
      }
    }
  }
  auto novo = cache_.emplace(chave, Guardado{comando, true, {}}).first;
  return Comando(*this, comando, &novo->second.emUso, &novo->second.anexo);
}

void Conexao::executar(const char* sql) {
  const int resultado = sqlite3_exec(bruta_, sql, nullptr, nullptr, nullptr);
  if (resultado != SQLITE_OK) falhar(resultado);
}

QString Conexao::consultarTexto(const char* sql) {
  Comando comando = preparar(sql);
  return comando.passo() ? comando.texto(0) : QString();
}

void Conexao::falhar(int resultado, const QString& alvo) const {
  // A damaged file or one that is no database is named by its path, not by the statement.
  const bool arquivo = (resultado & 0xff) == SQLITE_NOTADB || (resultado & 0xff) == SQLITE_CORRUPT;
  throw erro::deSqlite(bruta_, resultado, alvo.isEmpty() || arquivo ? caminho_ : alvo);
}

}  // namespace jet
