#include "core/db/jet/ErrosJet.h"
#include "core/db/jet/MotorJet.h"
#include "tools/sql/FormatoSaida.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

// Runs statements read from standard input, one per line, on a database of the embedded
// engine, and writes each result as soon as it is known, so that another program can drive
// it through pipes. The password comes from VAVAD_SENHA, never from the command line.
namespace {

constexpr char Uso[] =
    "uso: vavad-sql [--criar | --exclusivo] [--parametro NOME=VALOR ...] ARQUIVO\n"
    "  Executa os comandos SQL da entrada padrão, um por linha, no banco ARQUIVO.\n"
    "  --criar      cria o banco (falha se o arquivo existir)\n"
    "  --exclusivo  abre o banco de forma exclusiva\n"
    "  --parametro  dá VALOR ao parâmetro NOME das consultas (PARAMETERS)\n"
    "  A senha do banco vem da variável de ambiente VAVAD_SENHA.\n";

enum class Abertura { Normal, Criar, Exclusiva };

void escrever(std::FILE* destino, const QString& texto) {
  const QByteArray bytes = texto.toUtf8();
  std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), destino);
  std::fflush(destino);
}

void relatar(const Falha& falha) {
  escrever(stderr, QString("Erro %1: %2\n").arg(falha.numero()).arg(falha.descricao()));
}

QString listar(dao::Recordset& registros) {
  // A statement with no columns (a PRAGMA that sets something) has nothing to list.
  if (registros.FieldCount() == 0) return "ok\n";
  QStringList campos;
  for (int i = 0; i < registros.FieldCount(); ++i)
    campos << ferramentas::textoEscapado(registros.Field(i).Name);
  QString saida = campos.join('\t') + '\n';
  for (; !registros.Eof(); registros.MoveNext()) {
    campos.clear();
    for (int i = 0; i < registros.FieldCount(); ++i)
      campos << ferramentas::textoDoValor(registros.valor(i));
    saida += campos.join('\t') + '\n';
  }
  return saida;
}

// The whole output of one statement, so that a failure halfway writes none of it.
QString executar(jet::MotorJet& motor, dao::BancoDados& banco, const QString& comando,
                 const dao::ValoresParametros& parametros) {
  const QString palavra = comando.trimmed().toUpper();
  if (palavra == "BEGIN") {
    motor.BeginTrans();
    return "ok\n";
  }
  if (palavra == "COMMIT") {
    motor.CommitTrans();
    return "ok\n";
  }
  if (palavra == "ROLLBACK") {
    motor.Rollback();
    return "ok\n";
  }
  try {
    banco.Execute(comando, dao::dbFailOnError, parametros);
  } catch (const Falha& falha) {
    // A query that returns rows (SELECT ... INTO does not: it runs).
    if (falha.numero() != jet::erro::NaoExecutaSelecao) throw;
    return listar(*banco.OpenRecordset(comando, dao::dbOpenSnapshot, 0, parametros));
  }
  return QString("afetados: %1\n").arg(banco.RecordsAffected());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication aplicacao(argc, argv);
  Abertura abertura = Abertura::Normal;
  QStringList arquivos;
  dao::ValoresParametros parametros;
  bool usoValido = true;
  const QStringList argumentos = aplicacao.arguments().mid(1);
  for (qsizetype i = 0; i < argumentos.size(); ++i) {
    const QString& argumento = argumentos[i];
    if (argumento == "--help") {
      escrever(stdout, Uso);
      return 0;
    }
    if (argumento == "--criar" || argumento == "--exclusivo") {
      usoValido = usoValido && abertura == Abertura::Normal;
      abertura = argumento == "--criar" ? Abertura::Criar : Abertura::Exclusiva;
    } else if (argumento == "--parametro") {
      // NOME=VALOR: the value is text, converted to the declared type as DAO converts it.
      const QString item = argumentos.value(++i);
      const qsizetype igual = item.indexOf('=');
      usoValido = usoValido && igual > 0;
      parametros.append({item.left(igual), item.mid(igual + 1)});
    } else if (argumento.startsWith('-')) {
      usoValido = false;
    } else {
      arquivos << argumento;
    }
  }
  if (!usoValido || arquivos.size() != 1) {
    escrever(stderr, Uso);
    return 2;
  }

  const QString connect = qEnvironmentVariableIsSet("VAVAD_SENHA")
                              ? ";pwd=" + qEnvironmentVariable("VAVAD_SENHA")
                              : QString();
  jet::MotorJet motor;
  std::unique_ptr<dao::BancoDados> banco;
  try {
    banco = abertura == Abertura::Criar
                ? motor.CreateDatabase(arquivos[0], connect)
                : motor.OpenDatabase(arquivos[0], abertura == Abertura::Exclusiva,
                                     dao::LeituraEscrita, connect);
  } catch (const Falha& falha) {
    relatar(falha);
    return 1;
  }

  int situacao = 0;
  std::string linha;
  while (std::getline(std::cin, linha)) {
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    const QString comando = QString::fromUtf8(linha.data(), qsizetype(linha.size()));
    const QString aparado = comando.trimmed();
    if (aparado.isEmpty() || aparado.startsWith("--")) continue;
    try {
      escrever(stdout, executar(motor, *banco, comando, parametros));
    } catch (const Falha& falha) {
      relatar(falha);
      situacao = 1;
    }
  }
  return situacao;
}
