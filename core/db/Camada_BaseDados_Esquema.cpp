/*
 * Each Est_ call appends one operation record, with its operation code, to the table, field or
 * index queue, and ESTRUTURA_Executar works through the queues in that order. executarEstrutura
 * turns one record into a list of steps and runs them. It skips failures that the record allows or
 * that say the change already exists, offers a retry while the database is busy, and stops the
 * whole run on any other failure. A queue is cleared only when every record in it went through.
 * After all three, the front end's links to server tables are refreshed and completed.
 */
#include "core/db/Camada_BaseDados.h"

#include "core/db/jet/ErrosJet.h"
#include "core/platform/Plataforma.h"
#include "core/vb/ConversoesVB.h"

#include <QSet>

// Schema changes: queued by the Est_ methods, run by ESTRUTURA_Executar as Jet DDL (or a
// change of the table definitions) on Access and as T-SQL on SQL Server.
namespace {

const QString CRLF = QStringLiteral("\r\n");

// Positions in the queue array of ESTRUTURA_Executar and the first index of the tables in pulados.
enum Fila { Tabelas = 0, Campos = 1, Indices = 2 };

constexpr long TabelaEmUso = 3211;
constexpr long BancoEmUso = 3262;
constexpr long LinkPerdido = 3011;

// The description of an operation: its first line, then each detail on a line of its own
// after a tab.
QString descrever(const QString& titulo, const QStringList& detalhes) {
  QString texto = titulo;
  for (const QString& d : detalhes) texto += CRLF + "\t" + d;
  return texto;
}

QString simNao(bool valor) { return valor ? "Sim" : "Não"; }

// The failures that say the operation was already made, by queue and operation code.
const QSet<long>& pulados(int fila, long tipo, bool servidor) {
  static const QSet<long> nenhum;
  // Rows are the queue and columns the operation code 0 to 4. On Access the columns for codes 3
  // and 4 are empty, so there a default-value or size change never counts as already made.
  static const QSet<long> access[3][5] = {
      {{3010}, {3376, 3265}, {3010, 3265}, {}, {}},
      {{3380, 3265}, {3381, 3265, 3371}, {3191, 3265}, {}, {}},
      {{3375, 3283}, {3372, 3265, 3371}, {3284, 3265}, {}, {}},
  };
  static const QSet<long> sqlServer[3][5] = {
      {{2714}, {3701}, {15335, 15225}, {}, {}},
      {{2705}, {4924, 4902, 3728}, {15335, 15248}, {3728}, {3728}},
      {{1913, 1902}, {3701}, {15335, 15248}, {}, {}},
  };
  // An operation code outside 0 to 4 skips nothing. The queue index is not checked, and
  // ESTRUTURA_Executar passes only 0 to 2.
  if (tipo < 0 || tipo > 4) return nenhum;
  return servidor ? sqlServer[fila][tipo] : access[fila][tipo];
}

}  // namespace

// One step of an operation: a statement, or a change of the table definitions.
struct PassoEstrutura {
  QString sql;
  // Called instead of running a statement when sql is empty.
  std::function<void()> mudanca;
  // Only when no earlier step of the operation failed (the link of a new server table).
  bool soSemFalha = false;
};

// The Est_ methods only queue. Operation code 0 creates, 1 deletes and 2 renames; on fields, 3
// sets a default and 4 a text size. Nothing reaches the database until ESTRUTURA_Executar.
void Camada_BaseDados::Est_Tabela_Criar(const QString& vTabela,
                                        const QString& vCamposSeparadosPorVirgula,
                                        bool vIgnorarErro) {
  Camada_BaseDados_Estrutura e;
  e.AddTabela(0, vTabela, vCamposSeparadosPorVirgula, {}, vIgnorarErro);
  EstruturaTabela << e;
}

void Camada_BaseDados::Est_Tabela_Deletar(const QString& vTabela, bool vIgnorarErro) {
  Camada_BaseDados_Estrutura e;
  e.AddTabela(1, vTabela, {}, {}, vIgnorarErro);
  EstruturaTabela << e;
}

void Camada_BaseDados::Est_Tabela_AlterarNome(const QString& vTabela, const QString& vTabelaDestino,
                                              bool vIgnorarErro) {
  Camada_BaseDados_Estrutura e;
  e.AddTabela(2, vTabela, {}, vTabelaDestino, vIgnorarErro);
  EstruturaTabela << e;
}

void Camada_BaseDados::Est_Campo_Criar(const QString& vTabela, const QString& vCampo,
                                       bool vIgnorarErro) {
  Camada_BaseDados_Estrutura e;
  e.AddCampo(0, vTabela, vCampo, {}, {}, false, vIgnorarErro);
  EstruturaCampo << e;
}

void Camada_BaseDados::Est_Campo_Deletar(const QString& vTabela, const QString& vCampo,
                                         bool vIgnorarErro) {
  Camada_BaseDados_Estrutura e;
  e.AddCampo(1, vTabela, vCampo, {}, {}, false, vIgnorarErro);
  EstruturaCampo << e;
}

void Camada_BaseDados::Est_Campo_AlterarNome(const QString& vTabela, const QString& vCampoOrigem,
                                             const QString& vCampoDestino, bool vIgnorarErro) {
  Camada_BaseDados_Estrutura e;
  e.AddCampo(2, vTabela, vCampoOrigem, vCampoDestino, {}, false, vIgnorarErro);
  EstruturaCampo << e;
}

void Camada_BaseDados::Est_Campo_AlterarValorPadrao(const QString& vTabela, const QString& vCampo,
                                                    const QString& vValorPadrao, bool vCampoTexto,
                                                    bool vIgnorarErro) {
  Camada_BaseDados_Estrutura e;
  // When vCampoTexto is set, the default is quoted when it is written into SQL.
  e.AddCampo(3, vTabela, vCampo, {}, vValorPadrao, vCampoTexto, vIgnorarErro);
  EstruturaCampo << e;
}

void Camada_BaseDados::Est_Campo_AlterarTamanho(const QString& vTabela, const QString& vCampo,
                                                short vTamanho, bool vIgnorarErro) {
  Camada_BaseDados_Estrutura e;
  // The size travels in the destination-name slot as (n), so 50 is later written as TEXT(50).
  e.AddCampo(4, vTabela, vCampo, "(" + QString::number(vTamanho) + ")", {}, true, vIgnorarErro);
  EstruturaCampo << e;
}

void Camada_BaseDados::Est_Indice_Criar(const QString& vTabela,
                                        const QString& vCamposSeparadosPorVirgula,
                                        const QString& vIndice, bool vUnico, bool vPrimario,
                                        bool vIgnorarErro) {
  Camada_BaseDados_Estrutura e;
  e.AddIndice(0, vTabela, vIndice, vCamposSeparadosPorVirgula, vUnico, vPrimario, {}, vIgnorarErro);
  EstruturaIndice << e;
}

void Camada_BaseDados::Est_Indice_Deletar(const QString& vTabela, const QString& vIndice,
                                          bool vIgnorarErro) {
  Camada_BaseDados_Estrutura e;
  e.AddIndice(1, vTabela, vIndice, {}, false, false, {}, vIgnorarErro);
  EstruturaIndice << e;
}

void Camada_BaseDados::Est_Indice_AlterarNome(const QString& vTabela, const QString& vIndiceOrigem,
                                              const QString& vIndiceDestino, bool vIgnorarErro) {
  Camada_BaseDados_Estrutura e;
  e.AddIndice(2, vTabela, vIndiceOrigem, {}, false, false, vIndiceDestino, vIgnorarErro);
  EstruturaIndice << e;
}

// Maps a NAME TYPE definition from Jet to T-SQL, keeping the name and the blank in front. Example:
// NOME TEXT(60) leaves the type TEXT(60) with its ')' at 7, so the size is the two characters from
// position 5, 60, and the result is NOME NVARCHAR(60). Without a blank the whole string is the
// type and the result has no name. Any type not listed becomes BIT.
QString Camada_BaseDados::Est_TrocarTipoCampo(const QString& vCampo) {
  const qsizetype branco = vCampo.indexOf(' ');
  QString tipo = (branco < 0 ? vCampo : vCampo.mid(branco + 1)).toUpper();
  QString tamanho;
  if (tipo.startsWith("TEXT")) {
    const qsizetype fecha = tipo.indexOf(')');
    // A TEXT without its size is Jet's default text of 255 characters.
    tamanho = fecha < 5 ? "255" : tipo.mid(5, fecha - 5);
    tipo = "TEXT";
  }
  tipo = tipo.trimmed();
  QString servidor;
  if (tipo == "TEXT")
    servidor = "NVARCHAR(" + tamanho + ")";
  else if (tipo == "MEMO")
    servidor = "NVARCHAR(MAX)";
  else if (tipo == "BYTE")
    servidor = "TINYINT";
  else if (tipo == "INTEGER")
    servidor = "SMALLINT";
  else if (tipo == "LONG")
    servidor = "INT";
  else if (tipo == "SINGLE")
    servidor = "REAL";
  else if (tipo == "DOUBLE")
    servidor = "FLOAT";
  else if (tipo == "DATE" || tipo == "DATETIME")
    servidor = "DATETIME";
  else if (tipo == "CURRENCY")
    servidor = "MONEY";
  else if (tipo == "COUNTER")
    servidor = "INT IDENTITY(1,1) NOT NULL";
  else
    servidor = "BIT";
  return (branco < 0 ? QString() : vCampo.left(branco + 1)) + servidor;
}

// Reports the Criado flag of the first queued field operation with exactly that code, table and
// field, or false when none is queued. A finished run clears the queue, so afterwards it gives
// false.
bool Camada_BaseDados::Est_Campo_Criado(long vTipoOperacao, const QString& vTabela,
                                        const QString& vCampo) const {
  for (const Camada_BaseDados_Estrutura& e : EstruturaCampo)
    if (e.TipoOperacao == vTipoOperacao && e.Tabela == vTabela && e.Campo == vCampo)
      return e.Criado;
  return false;
}

// Same lookup as Est_Campo_Criado, over the index queue.
bool Camada_BaseDados::Est_Indice_Criado(long vTipoOperacao, const QString& vTabela,
                                         const QString& vIndice) const {
  for (const Camada_BaseDados_Estrutura& e : EstruturaIndice)
    if (e.TipoOperacao == vTipoOperacao && e.Tabela == vTabela && e.Indice == vIndice)
      return e.Criado;
  return false;
}

// Does nothing when the database is not open. A queue is cleared and left behind only once all its
// records return Feita. Parar returns at once, leaving the current and later queues untouched and
// the links not refreshed.
void Camada_BaseDados::ESTRUTURA_Executar(bool vMostrarErro) {
  if (!aberto()) return;
  QList<Camada_BaseDados_Estrutura>* filas[] = {&EstruturaTabela, &EstruturaCampo,
                                                &EstruturaIndice};
  for (int fila = Tabelas; fila <= Indices;) {
    bool repetir = false;
    // Repetir starts the same queue over from its first record, so records already done in it run
    // again.
    for (qsizetype i = 0; i < filas[fila]->size() && !repetir; ++i) {
      switch (executarEstrutura(fila, (*filas[fila])[i], vMostrarErro)) {
        case FimOperacao::Feita: break;
        // The queues emptied so far stay empty: the run starts again with this one.
        case FimOperacao::Repetir: repetir = true; break;
        case FimOperacao::Parar: return;
      }
    }
    if (repetir) continue;
    filas[fila]->clear();
    ++fila;
  }
  // Reached only after all three queues went through.
  Est_Tabela_AtualizarVinculos();
}

// Builds the steps for one record, then runs them in order. Returns Feita and sets Criado when
// every step ran or its failure was skipped. Returns Repetir when the user asks to retry a busy
// database, and Parar after reporting any other failure.
Camada_BaseDados::FimOperacao Camada_BaseDados::executarEstrutura(int fila,
                                                                  Camada_BaseDados_Estrutura& op,
                                                                  bool vMostrarErro) {
  const bool servidor = TipoBancoDados == camada::BaseSqlServer;
  const QString& T = op.Tabela;
  const QString& F = op.Campo;
  const QString& I = op.Indice;
  // A text default is quoted, so ABC becomes 'ABC'.
  const QString V = op.CampoTexto ? "'" + op.ValorPadrao + "'" : op.ValorPadrao;
  // Server default constraints get this name, e.g. [VP_TABELA_X_VALOR], so deleting the field or
  // changing its default can drop the one made by an earlier default change.
  const QString restricao = "[VP_" + T + "_" + F + "]";
  QList<PassoEstrutura> passos;
  QString descricao;
  // Steps are only collected here; the loop below runs them.
  const auto sql = [&](const QString& texto) { passos << PassoEstrutura{texto, {}, false}; };
  const auto dao = [&](std::function<void()> mudanca) {
    passos << PassoEstrutura{{}, std::move(mudanca), false};
  };

  if (fila == Tabelas) {
    switch (op.TipoOperacao) {
      case 0: {
        descricao = descrever("Criando Tabela",
                              {"Tabela: " + T, "Campos: " + op.CamposSeparadosPorVirgula});
        if (!servidor) {
          sql("CREATE TABLE " + T + "(" + op.CamposSeparadosPorVirgula + ")");
          break;
        }
        QStringList definicoes;
        // Each comma-separated definition is mapped on its own to a T-SQL type.
        for (const QString& d : op.CamposSeparadosPorVirgula.split(','))
          definicoes << Est_TrocarTipoCampo(d.trimmed());
        sql("CREATE TABLE " + T + "(" + definicoes.join(',') + ")");
        // After the table, a linked table is made in the front end, but only if the CREATE did not
        // fail.
        passos << PassoEstrutura{{}, [this, T] { Est_Tabela_Vincular(T); }, true};
        break;
      }
      case 1:
        descricao = descrever("Deletando Tabela", {"Tabela: " + T});
        sql("DROP TABLE " + T);
        break;
      case 2:
        descricao = descrever("Alterando Nome de Tabela",
                              {"Tabela: " + T, "Nova Tabela: " + op.TabelaDestino});
        if (servidor)
          sql("EXEC SP_RENAME '" + T + "', '" + op.TabelaDestino + "'");
        else
          dao([&] { BancoDados->renomearTabela(T, op.TabelaDestino); });
        break;
      default: break;
    }
  } else if (fila == Campos) {
    switch (op.TipoOperacao) {
      case 0:
        descricao = descrever("Criando Campo", {"Tabela: " + T, "Campo: " + F});
        sql("ALTER TABLE " + T +
            (servidor ? " ADD " + Est_TrocarTipoCampo(F) : " ADD COLUMN " + F));
        break;
      case 1:
        descricao = descrever("Deletando Campo", {"Tabela: " + T, "Campo: " + F});
        // SQL Server will not drop a column that still has a default constraint, so the constraint
        // goes first. If this step fails and the failure is skipped, the DROP COLUMN still runs.
        if (servidor) sql("ALTER TABLE " + T + " DROP CONSTRAINT " + restricao);
        sql("ALTER TABLE " + T + " DROP COLUMN " + F);
        break;
      case 2:
        descricao = descrever("Alterando Nome de Campo",
                              {"Tabela: " + T, "Campo: " + F, "Novo Campo: " + op.CampoDestino});
        if (servidor)
          sql("EXEC SP_RENAME '" + T + ".[" + F + "]', '" + op.CampoDestino + "', 'COLUMN'");
        else
          dao([&] { BancoDados->renomearCampo(T, F, op.CampoDestino); });
        break;
      case 3:
        descricao = descrever("Alterando Valor Padrão de Campo",
                              {"Tabela: " + T, "Campo: " + F, "Valor Padrão: " + op.ValorPadrao,
                               "Campo Texto: " + simNao(op.CampoTexto)});
        if (servidor) {
          // The old constraint is replaced, then existing NULLs get the new default, since a
          // default only fills rows inserted later.
          sql("ALTER TABLE " + T + " DROP CONSTRAINT " + restricao);
          sql("ALTER TABLE " + T + " ADD CONSTRAINT " + restricao + " DEFAULT " + V + " FOR " + F);
          sql("UPDATE " + T + " SET " + F + " = " + V + " WHERE " + F + " IS NULL");
        } else {
          dao([&] { BancoDados->definirValorPadrao(T, F, op.ValorPadrao); });
          // Jet spells the null test with ISNULL().
          sql("UPDATE " + T + " SET " + F + " = " + V + " WHERE ISNULL(" + F + ")");
        }
        break;
      case 4:
        descricao = descrever(
            "Alterando Tamanho do Campo",
            {"Tabela: " + T, "Campo: " + F, "Tamanho: " + op.CampoDestino, "Campo Texto: Sim"});
        // On the server TEXT(n) is rewritten as NVARCHAR(n).
        sql("ALTER TABLE " + T + " ALTER COLUMN " + F + " " +
            (servidor ? Est_TrocarTipoCampo("TEXT" + op.CampoDestino) : "TEXT" + op.CampoDestino));
        break;
      default: break;
    }
  } else {
    switch (op.TipoOperacao) {
      case 0:
        descricao = descrever(
            "Criando Índice",
            {"Tabela: " + T, "Índice: " + I, "Campos: " + op.CamposSeparadosPorVirgula,
             "Índice Único: " + simNao(op.Unico), "Índice Primário: " + simNao(op.Primario)});
        if (servidor)
          sql(QString("CREATE ") + (op.Unico ? " UNIQUE " : "") +
              (op.Primario ? " CLUSTERED " : "") + " INDEX " + I + " ON " + T + " (" +
              op.CamposSeparadosPorVirgula + ")" + (op.Primario ? " ON [PRIMARY]" : ""));
        else
          sql(QString("CREATE ") + (op.Unico ? "UNIQUE" : "") + " INDEX " + I + " ON " + T + " (" +
              op.CamposSeparadosPorVirgula + ")" + (op.Primario ? " WITH PRIMARY" : ""));
        break;
      case 1:
        descricao = descrever("Deletando Índice", {"Tabela: " + T, "Índice: " + I});
        sql("DROP INDEX " + I + " ON " + T);
        break;
      case 2:
        descricao = descrever("Alterando Nome de Índice",
                              {"Tabela: " + T, "Índice: " + I, "Novo Índice: " + op.IndiceDestino});
        if (servidor)
          sql("EXEC SP_RENAME '" + T + ".[" + I + "]', '" + op.IndiceDestino + "', 'INDEX'");
        else
          dao([&] { BancoDados->renomearIndice(T, I, op.IndiceDestino); });
        break;
      default: break;
    }
  }

  // Set by a skipped failure. It only holds back soSemFalha steps; later plain steps still run.
  bool falhou = false;
  for (const PassoEstrutura& passo : passos) {
    if (passo.soSemFalha && falhou) continue;
    // The primary key dropped to make room for the new one; it comes back if the new one
    // cannot be made, so that the table is never left without a key.
    std::optional<std::pair<QString, dao::Indice>> primarioRemovido;
    // A step runs at most twice, the second time only after an existing primary key was dropped
    // for it.
    for (;;) {
      try {
        if (passo.sql.isEmpty()) {
          passo.mudanca();
        } else {
          QString texto = passo.sql;
          COMANDO_Executar(texto, camada::ChamadorTrataErro, camada::NoServidor, camada::SemIdioma,
                           camada::TempoLimite);
        }
        break;
      } catch (const Falha& falha) {
        long numero = falha.numero();
        QString texto = falha.descricao();
        const dao::Erros& erros = DBEngine().Errors();
        // On SQL Server the driver's first error carries the server's number and text, which are
        // what the skip table lists.
        if (servidor && erros.Count() > 0) {
          numero = erros.Item(0).numero;
          texto = erros.Item(0).descricao;
        }
        // If the retry also failed, the dropped key is restored and any failure of that is
        // ignored. This step's failure is then handled like any other.
        if (primarioRemovido) {
          try {
            BancoDados->criarIndice(primarioRemovido->first, primarioRemovido->second);
          } catch (const Falha&) {
          }
        } else if (numero == jet::erro::ChavePrimariaJaExiste && !passo.sql.isEmpty() &&
                   (primarioRemovido = removerChavePrimaria(passo.sql))) {
          continue;
        }
        // Table-in-use counts as busy only on Access; database-in-use and a lock count on both.
        const bool ocupado = (numero == TabelaEmUso && !servidor) || numero == BancoEmUso ||
                             numero == jet::erro::Bloqueado;
        if (ocupado) {
          // Cancel falls through to the error report below and stops the run.
          if (plataforma::mensagem(
                  "As modificações na base de dados não puderam ser efetuadas "
                  "pois a base de dados está ocupada!" +
                      CRLF + CRLF + "Gostaria de tentar fazer a operação novamente?",
                  plataforma::Icone::Critico,
                  plataforma::Botoes::RepetirCancelar) == plataforma::Resposta::Repetir)
            return FimOperacao::Repetir;
        } else if (op.IgnorarErro || pulados(fila, op.TipoOperacao, servidor).contains(numero)) {
          falhou = true;
          break;
        }
        // Any other failure is recorded in the error fields, reported with the record's
        // description, and stops the whole run.
        ErroNumero = numero;
        ErroDescricao = texto;
        Erro_Tratar(vMostrarErro, "Camada_BaseDados.ESTRUTURA_Executar", descricao,
                    tratar_erro::NaAtualizacao, tratar_erro::SemLinkDuplicado,
                    tratar_erro::MsgMovimentacao, {});
        return FimOperacao::Parar;
      }
    }
  }
  op.Criado = true;
  return FimOperacao::Feita;
}

// Drops the primary key without keeping its definition, so this caller cannot put it back.
bool Camada_BaseDados::Remover_Indice_Primario(const QString& vSQL) {
  return removerChavePrimaria(vSQL).has_value();
}

// Takes the table name as the word after the first ON in the statement: CREATE UNIQUE INDEX PK ON
// TABELA_X (A) WITH PRIMARY gives TABELA_X. Drops the first primary index found there and returns
// the table with that index's definition so it can be recreated. Without an ON, without a primary
// index or on any failure, nothing is returned.
std::optional<std::pair<QString, dao::Indice>> Camada_BaseDados::removerChavePrimaria(
    const QString& vSQL) {
  const qsizetype on = vSQL.indexOf(" ON ");
  if (on < 0) return std::nullopt;
  const QString resto = vSQL.mid(on + 4);
  const qsizetype branco = resto.indexOf(' ');
  const QString tabela = branco < 0 ? resto : resto.left(branco);
  try {
    for (const dao::Indice& indice : BancoDados->TableDef(tabela).Indexes) {
      if (!indice.Primary) continue;
      BancoDados->Execute("DROP INDEX " + indice.Name + " ON " + tabela, dao::dbFailOnError);
      return std::pair{tabela, indice};
    }
  } catch (const Falha&) {
  }
  return std::nullopt;
}

// SQL Server only. Creates a front-end link of the same name, saving the password and copying the
// connection of the TABELA_CONFIG link, which must already exist. The flag makes
// Est_Tabela_AtualizarVinculos send the front end back to the shared file.
void Camada_BaseDados::Est_Tabela_Vincular(const QString& vTabela) {
  if (TipoBancoDados != camada::BaseSqlServer) return;
  dao::DefinicaoTabela vinculo;
  vinculo.Name = vTabela;
  vinculo.Attributes = dao::dbAttachSavePWD;
  vinculo.SourceTableName = vTabela;
  vinculo.Connect = BancoDados->TableDef("TABELA_CONFIG").Connect;
  BancoDados->criarTabela(vinculo);
  vinculosSoNaCopia_ = true;
}

// Works in two passes. First every TABELA_ link is refreshed and those whose server table is gone
// are dropped; then every user table of the server without a link gets one. tratando names the
// table at hand for the error report.
void Camada_BaseDados::Est_Tabela_AtualizarVinculos() {
  if (TipoBancoDados != camada::BaseSqlServer || !aberto()) return;
  QString tratando;
  try {
    // Links whose server table is gone are dropped; the pass starts again after each.
    for (bool recomecar = true; recomecar;) {
      recomecar = false;
      for (const QString& nome : BancoDados->nomesTabelas()) {
        if (!nome.toUpper().startsWith("TABELA_")) continue;
        tratando = nome;
        try {
          BancoDados->RefreshLink(nome);
        } catch (const Falha& falha) {
          // Other failures leave both passes and reach the report at the end.
          if (falha.numero() != LinkPerdido && falha.numero() != jet::erro::OperacaoInvalida) throw;
          BancoDados->excluirTabela(nome);
          recomecar = true;
          // The table list changed, so the loop over it cannot go on.
          break;
        }
      }
    }
    bool vinculou = false;
    for (bool recomecar = true; recomecar;) {
      recomecar = false;
      // Reloaded on every restart, and existentes is reread too, so a table just linked is seen as
      // linked.
      auto tabelas =
          CONSULTA_Carregar("SELECT * FROM sysobjects WHERE xtype='U' ORDER BY NAME",
                            camada::SoLeitura, camada::ChamadorTrataErro, camada::TempoLimite);
      const QStringList existentes = BancoDados->nomesTabelas();
      for (; tabelas && !tabelas->Eof(); tabelas->MoveNext()) {
        tratando = tabelas->valor("Name").toString();
        // Front-end names are compared without regard to case.
        if (existentes.contains(tratando, Qt::CaseInsensitive)) continue;
        Est_Tabela_Vincular(tratando);
        vinculou = recomecar = true;
        break;
      }
    }
    // Every workstation receives the new links with the shared front end: those made here
    // and those the tables just created made. Opened on the shared file itself, there is no
    // copy to send back.
    const bool naCopiaLocal = !vBancoLocal.isEmpty() &&
                              BancoDados_Local.compare(vBancoLocal, Qt::CaseInsensitive) == 0 &&
                              vBancoLocal.compare(vBancoOriginal_Local, Qt::CaseInsensitive) != 0;
    if ((vinculou || vinculosSoNaCopia_) && naCopiaLocal) {
      tratando.clear();
      // The open file is closed before it is copied over the shared one, then reopened through
      // BASE_Definir.
      BancoDados->Close();
      DBEngine().copiarBanco(vBancoLocal, vBancoOriginal_Local);
      QString local = vBancoLocal;
      BASE_Definir(local, BancoDados_Senha, camada::ChamadorTrataErro, abertura::CopiarParaTemp,
                   abertura::TenhoDadosOriginais, abertura::ManterSenha,
                   abertura::ExcluirTemporario, abertura::SemForcarCopiaLocal);
    }
  } catch (const Falha& falha) {
    // Failures from either pass or from the copy end here, reported with the table being handled,
    // if any.
    Erro_Carregar(falha);
    Erro_Tratar(tratar_erro::MostrarErro, "Camada_BaseDados.Est_Tabela_AtualizarVinculos", tratando,
                tratar_erro::ForaDaAtualizacao, tratar_erro::SemLinkDuplicado,
                tratar_erro::SemMsgMovimentacao, {});
  }
}

// Returns true when the table has no index of that name or the one it has matches all three flags.
// On the first mismatch it appends, e.g., Unique: existing <> wanted to vTexto and returns false.
// A failure reported as ItemNaoEncontrado counts as true; any other failure shows a message and
// returns false.
bool Camada_BaseDados::Func_Tabela_tem_este_Indice(const QString& vTabela, const QString& vIndice,
                                                   QString& vTexto, bool vPrimario, bool vUnico,
                                                   bool vIgnoreNulls) {
  const auto diferenca = [&](const char* nome, bool existente, bool desejado) {
    vTexto +=
        QString(nome) + ": " + conversao::cStr(existente) + " <> " + conversao::cStr(desejado);
    return false;
  };
  try {
    for (const dao::Indice& indice : BancoDados->TableDef(vTabela).Indexes) {
      if (indice.Name.compare(vIndice, Qt::CaseInsensitive) != 0) continue;
      if (indice.Primary != vPrimario) return diferenca("Primary", indice.Primary, vPrimario);
      if (indice.Unique != vUnico) return diferenca("Unique", indice.Unique, vUnico);
      if (indice.IgnoreNulls != vIgnoreNulls)
        return diferenca("IgnoreNulls", indice.IgnoreNulls, vIgnoreNulls);
      return true;
    }
    return true;
  } catch (const Falha& falha) {
    if (falha.numero() == jet::erro::ItemNaoEncontrado) return true;
    plataforma::mensagem("Ocorreu o erro " + QString::number(falha.numero()) + " - " +
                         falha.descricao() + CRLF + "Camada_BaseDados.Func_Tabela_tem_este_Indice");
    return false;
  }
}

// For each queued index creation whose index already exists with other flags, deletes that index
// right away so the later creation makes it as wanted. vTexto keeps only the description of the
// last index deleted.
void Camada_BaseDados::Sub_Verifica_Se_Indice_do_DB_E_o_mesmo_que_estou_tentando_criar(
    QString& vTexto) {
  try {
    for (qsizetype i = 0; i < EstruturaIndice.size(); ++i) {
      // Copied, since the queue is swapped out below.
      const Camada_BaseDados_Estrutura op = EstruturaIndice[i];
      if (op.TipoOperacao != 0) continue;
      QString diferenca;
      if (Func_Tabela_tem_este_Indice(op.Tabela, op.Indice, diferenca, op.Primario, op.Unico,
                                      false))
        continue;
      // The index that does not conform goes first, alone; the queued creations wait and
      // stay queued, so that the next run makes the index as it is wanted.
      const QList<Camada_BaseDados_Estrutura> esperando = std::exchange(EstruturaIndice, {});
      Est_Indice_Deletar(op.Tabela, op.Indice, true);
      // This run also executes any queued table and field operations and refreshes the links.
      ESTRUTURA_Executar(false);
      // After a finished run the index queue is empty; after a stop it still holds the deletion,
      // ahead of the waiting creations.
      EstruturaIndice += esperando;
      vTexto = "Deletar Índice não conforme. (" + op.Tabela + "." + op.Indice +
               ") - {Unique: " + conversao::cStr(op.Unico) +
               "; Primario: " + conversao::cStr(op.Primario) +
               "; IgnoreNulls: " + conversao::cStr(false) + "} => " + diferenca;
      // Keeps i on the same creation. After a stop the list has one extra record in front, so i
      // moves by 1; after a finished run it moves by 0.
      i += EstruturaIndice.size() - esperando.size();
    }
  } catch (const Falha& falha) {
    // Any failure thrown during the pass ends it with a message.
    plataforma::mensagem(
        "Ocorreu o erro " + QString::number(falha.numero()) + " - " + falha.descricao() + CRLF +
        "Camada_BaseDados.Sub_Verifica_Se_Indice_do_DB_E_o_mesmo_que_estou_tentando_criar");
  }
}
