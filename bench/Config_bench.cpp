// Loading the company configuration: the first time on a new database, when every setting
// row is missing and inserted, and again in a new run, when one query answers them all.
#include "core/access/mod_Cust_Modulo.h"
#include "core/config/configBASE.h"
#include "core/db/BasesDoPrograma.h"
#include "core/platform/PlataformaSemJanelas.h"
#include "tools/builders/EsquemaZenfa.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The figures of one load: elapsed milliseconds, the number of settings queries and the number of
// inserts sent.
struct Medida {
  double ms = 0;
  int consultas = 0;
  int insercoes = 0;
};

Medida carregar() {
  // Both program-wide objects are emptied first, so each call loads from the database again.
  ConfigBASE_Programa.reset();
  Permissoes_Programa.reset();
  Medida medida;
  // The hook sees each statement sent through BaseZenfa and counts those that start with the
  // settings query or with INSERT.
  BaseZenfa->AoEnviarSql = [&medida](const QString& sql) {
    if (sql.startsWith("SELECT Codigo, Habilitado")) ++medida.consultas;
    if (sql.startsWith("INSERT")) ++medida.insercoes;
  };
  QElapsedTimer relogio;
  relogio.start();
  configuracaoEmpresa();
  // Nanoseconds over 1e6 give milliseconds.
  medida.ms = relogio.nsecsElapsed() / 1e6;
  return medida;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication aplicacao(argc, argv);
  plataforma::instalar(std::make_unique<PlataformaSemJanelas>());
  QTemporaryDir pasta;
  for (int rodada = 1; rodada <= 3; ++rodada) {
    // A new file in each round, so every round's first load finds no setting rows.
    const QString arquivo = pasta.filePath(QString("Zenfa%1.mdb").arg(rodada));
    DBEngine().CreateDatabase(arquivo, {})->Close();
    BaseZenfa = std::make_unique<Camada_BaseDados>();
    QString local = arquivo;
    BaseZenfa->BASE_Definir(local, {}, camada::ChamadorTrataErro, abertura::CopiarParaTemp,
                            abertura::SemDadosOriginais, abertura::ManterSenha,
                            abertura::ExcluirTemporario, abertura::SemForcarCopiaLocal);
    // Builds the schema from esquema::ddlZenfa, one statement at a time.
    for (QString sql : esquema::ddlZenfa())
      BaseZenfa->COMANDO_Executar(sql, camada::ChamadorTrataErro, camada::NoServidor,
                                  camada::DefinirIdioma, camada::TempoLimite);
    // The single TABELA_CONFIG row, inserted before the first load.
    QString linha = "INSERT INTO TABELA_CONFIG (MINHA_UN, Versao) VALUES (1, '11.1.1')";
    BaseZenfa->COMANDO_Executar(linha, camada::ChamadorTrataErro, camada::NoServidor,
                                camada::DefinirIdioma, camada::TempoLimite);

    const Medida primeira = carregar();
    // Runs on the same database, now holding the rows the first load inserted.
    const Medida segunda = carregar();
    std::printf(
        "rodada %d: primeira carga %.1f ms (%d consulta, %d inserções); "
        "segunda %.1f ms (%d consulta, %d inserções)\n",
        rodada, primeira.ms, primeira.consultas, primeira.insercoes, segunda.ms, segunda.consultas,
        segunda.insercoes);
    // Released at the end of the round, before the next round's file and layer are made.
    ConfigBASE_Programa.reset();
    Permissoes_Programa.reset();
    BaseZenfa.reset();
  }
  return 0;
}
