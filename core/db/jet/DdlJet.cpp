/*
 * Parses CREATE TABLE, CREATE INDEX, ALTER TABLE and DROP from the token list lexemas_, moving
 * pos_ forward, and wraps the result through ddl() in an SqlPronto of the Ddl kind. Each entry
 * point sets erroSintaxe_ to its own number before reading. definicaoCampo swaps in the field's
 * number for its span and puts the caller's back. Constraints written on a column come out as
 * indexes beside the field.
 */
#include "core/db/jet/AnalisadorJet.h"

#include "core/db/jet/ErrosJet.h"
#include "core/db/jet/TiposJet.h"

// Jet's structure statements, read into the operations the engine carries out on the file
// and its catalogue.
namespace jet::sql {
namespace {

constexpr long SintaxeCreateTable = 3290;
constexpr long SintaxeCreateIndex = 3291;
constexpr long SintaxeDefinicaoCampo = 3292;
constexpr long SintaxeAlterTable = 3293;
constexpr long SintaxeDrop = 3295;

SqlPronto ddl(ComandoDdl comando) {
  SqlPronto pronto;
  pronto.tipo = SqlPronto::Tipo::Ddl;
  pronto.ddl = std::move(comando);
  return pronto;
}

}  // namespace

// "(a, b DESC)" reads as "a" and "b DESC", the form campoDoIndice splits again. ASC leaves the
// name bare, the same as no direction. Only plain names are accepted.
QStringList Analisador::listaNomesEntreParenteses(bool comDirecao) {
  esperarSimbolo("(");
  QStringList nomes;
  do {
    if (atual().tipo != Token::Nome) falhar();
    QString nomeCampo = lexemas_[pos_++].texto;
    if (comDirecao) {
      if (aceitarPalavra("DESC"))
        nomeCampo += " DESC";
      else
        aceitarPalavra("ASC");
    }
    nomes << nomeCampo;
  } while (aceitarSimbolo(","));
  esperarSimbolo(")");
  return nomes;
}

dao::Campo Analisador::definicaoCampo(QList<dao::Indice>& indices, const QString& tabela) {
  // The caller's error number comes back only on a normal return.
  const long antes = erroSintaxe_;
  erroSintaxe_ = SintaxeDefinicaoCampo;
  if (atual().tipo != Token::Nome) falhar();
  dao::Campo campo;
  campo.Name = lexemas_[pos_++].texto;
  if (atual().tipo != Token::Nome) falhar();
  QString tipoTexto = lexemas_[pos_++].texto;
  // A size such as TEXT (50) is rebuilt as "TEXT(50)" for interpretarTipo, and a type it does not
  // recognise fails.
  if (aceitarSimbolo("(")) {
    if (atual().tipo != Token::Numero) falhar();
    embutidos_.push_back(ordinal());
    tipoTexto += "(" + lexemas_[pos_++].texto + ")";
    esperarSimbolo(")");
  }
  const auto tipo = interpretarTipo(tipoTexto);
  if (!tipo) falhar();
  campo.Type = tipo->tipoDao;
  campo.Size = tipo->tamanho;
  if (tipo->contador) campo.Attributes |= dao::dbAutoIncrField;
  // Options may come in any order and may repeat. NULL alone is accepted and changes nothing. The
  // first other token, such as a comma or the closing parenthesis, ends the field.
  for (;;) {
    if (aceitarPalavra("NOT")) {
      esperarPalavra("NULL");
      campo.Required = true;
    } else if (aceitarPalavra("NULL")) {
    } else if (aceitarPalavra("DEFAULT")) {
      const Lexema& l = atual();
      // A text default is stored in double quotes, the quoted form that padraoSqlite turns back
      // into an SQLite literal.
      if (l.tipo == Token::Texto)
        campo.DefaultValue = "\"" + l.texto + "\"";
      else if (l.tipo == Token::Numero || l.tipo == Token::Nome)
        campo.DefaultValue = l.texto;
      else if (eSimbolo("-") && adiante(1).tipo == Token::Numero)
        campo.DefaultValue = "-" + adiante(1).texto, ++pos_;
      else
        falhar();
      if (ordinal() >= 0) embutidos_.push_back(ordinal());
      ++pos_;
    } else if (ePalavra("CONSTRAINT") || ePalavra("PRIMARY") || ePalavra("UNIQUE")) {
      dao::Indice indice;
      // A constraint without a name is named after the field. An unnamed primary key is called
      // "PrimaryKey", and so is one whose CONSTRAINT name equals the field's.
      indice.Name = aceitarPalavra("CONSTRAINT") ? lexemas_[pos_++].texto : campo.Name;
      if (aceitarPalavra("PRIMARY")) {
        esperarPalavra("KEY");
        indice.Primary = indice.Unique = true;
        if (indice.Name == campo.Name) indice.Name = "PrimaryKey";
      } else {
        esperarPalavra("UNIQUE");
        indice.Unique = true;
      }
      indice.Fields = {campo.Name};
      indices << indice;
    } else {
      break;
    }
  }
  Q_UNUSED(tabela);
  erroSintaxe_ = antes;
  return campo;
}

SqlPronto Analisador::criacao() {
  esperarPalavra("CREATE");
  if (aceitarPalavra("TABLE")) {
    erroSintaxe_ = SintaxeCreateTable;
    ComandoDdl comando;
    comando.operacao = ComandoDdl::Operacao::CriarTabela;
    if (atual().tipo != Token::Nome) falhar();
    comando.tabela.Name = lexemas_[pos_++].texto;
    esperarSimbolo("(");
    // Field definitions and table-level CONSTRAINT clauses may be mixed in any order, separated by
    // commas. A table-level constraint lists its fields with no direction.
    do {
      if (aceitarPalavra("CONSTRAINT")) {
        dao::Indice indice;
        if (atual().tipo != Token::Nome) falhar();
        indice.Name = lexemas_[pos_++].texto;
        if (aceitarPalavra("PRIMARY")) {
          esperarPalavra("KEY");
          indice.Primary = indice.Unique = true;
        } else {
          esperarPalavra("UNIQUE");
          indice.Unique = true;
        }
        indice.Fields = listaNomesEntreParenteses(false);
        comando.tabela.Indexes << indice;
      } else {
        comando.tabela.Fields << definicaoCampo(comando.tabela.Indexes, comando.tabela.Name);
      }
    } while (aceitarSimbolo(","));
    esperarSimbolo(")");
    return ddl(comando);
  }
  erroSintaxe_ = SintaxeCreateIndex;
  ComandoDdl comando;
  comando.operacao = ComandoDdl::Operacao::CriarIndice;
  comando.indice.Unique = aceitarPalavra("UNIQUE");
  esperarPalavra("INDEX");
  if (atual().tipo != Token::Nome) falhar();
  comando.indice.Name = lexemas_[pos_++].texto;
  esperarPalavra("ON");
  if (atual().tipo != Token::Nome) falhar();
  comando.tabela.Name = lexemas_[pos_++].texto;
  comando.indice.Fields = listaNomesEntreParenteses(true);
  // WITH options follow one another without commas until the statement ends or reaches a
  // semicolon. PRIMARY also makes the index unique.
  if (aceitarPalavra("WITH")) {
    do {
      if (aceitarPalavra("PRIMARY")) {
        comando.indice.Primary = comando.indice.Unique = true;
      } else if (aceitarPalavra("DISALLOW")) {
        esperarPalavra("NULL");
        comando.indice.Required = true;
      } else if (aceitarPalavra("IGNORE")) {
        esperarPalavra("NULL");
        comando.indice.IgnoreNulls = true;
      } else {
        falhar();
      }
    } while (!noFim() && !eSimbolo(";"));
  }
  return ddl(comando);
}

SqlPronto Analisador::alteracao() {
  erroSintaxe_ = SintaxeAlterTable;
  esperarPalavra("ALTER");
  esperarPalavra("TABLE");
  ComandoDdl comando;
  if (atual().tipo != Token::Nome) falhar();
  comando.tabela.Name = lexemas_[pos_++].texto;
  QList<dao::Indice> indices;
  if (aceitarPalavra("ADD")) {
    aceitarPalavra("COLUMN");
    comando.operacao = ComandoDdl::Operacao::CriarCampo;
    comando.campo = definicaoCampo(indices, comando.tabela.Name);
  } else if (aceitarPalavra("DROP")) {
    aceitarPalavra("COLUMN");
    comando.operacao = ComandoDdl::Operacao::ExcluirCampo;
    if (atual().tipo != Token::Nome) falhar();
    comando.campo.Name = lexemas_[pos_++].texto;
  } else if (aceitarPalavra("ALTER")) {
    aceitarPalavra("COLUMN");
    comando.operacao = ComandoDdl::Operacao::AlterarCampo;
    comando.campo = definicaoCampo(indices, comando.tabela.Name);
  } else {
    falhar();
  }
  // Column constraints are refused in ALTER TABLE. The indexes collected in indices are never
  // passed on, so any of them fails the statement.
  if (!indices.isEmpty()) falhar();
  return ddl(comando);
}

SqlPronto Analisador::remocao() {
  erroSintaxe_ = SintaxeDrop;
  esperarPalavra("DROP");
  ComandoDdl comando;
  // DROP TABLE names only the table. DROP INDEX also needs ON and the table, as the catalogue's
  // index calls take both names.
  if (aceitarPalavra("TABLE")) {
    comando.operacao = ComandoDdl::Operacao::ExcluirTabela;
    if (atual().tipo != Token::Nome) falhar();
    comando.tabela.Name = lexemas_[pos_++].texto;
  } else {
    esperarPalavra("INDEX");
    comando.operacao = ComandoDdl::Operacao::ExcluirIndice;
    if (atual().tipo != Token::Nome) falhar();
    comando.indice.Name = lexemas_[pos_++].texto;
    esperarPalavra("ON");
    if (atual().tipo != Token::Nome) falhar();
    comando.tabela.Name = lexemas_[pos_++].texto;
  }
  return ddl(comando);
}

}  // namespace jet::sql
