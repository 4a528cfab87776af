// The database layer against the engine it runs on: 100,000 small commands and reads
// through COMANDO_Executar and CONSULTA_Carregar, and the same through the engine's own
// Execute and OpenRecordset, side by side in one run.
#include "core/db/Camada_BaseDados.h"
#include "core/db/TransacaoDao.h"
#include "core/platform/PlataformaSemJanelas.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Calls per timed loop; microssegundos divides the whole elapsed time by it to give the mean cost
// of one call.
constexpr int Quantidade = 100000;

// Zero-padded eight-digit key, e.g. 42 gives "00000042", so each index from 0 to 99,999 names its
// own row.
QString codigo(int i) { return QString("%1").arg(i, 8, 10, QChar('0')); }

template <typename Corpo>
double microssegundos(Corpo corpo) {
  QElapsedTimer relogio;
  relogio.start();
  for (int i = 0; i < Quantidade; ++i) corpo(i);
  // Nanoseconds over 1000 give microseconds, over the call count the mean: 250,000,000 ns over
  // 100,000 calls is 2.5 us.
  return relogio.nsecsElapsed() / 1000.0 / Quantidade;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication aplicacao(argc, argv);
  plataforma::instalar(std::make_unique<PlataformaSemJanelas>());
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath("Vavad.mdb");
  {
    // The file is created and filled inside this scope, so this handle and its transaction end
    // before the layer opens the same file below.
    auto banco = DBEngine().CreateDatabase(arquivo, {});
    banco->Execute(
        "CREATE TABLE tabela_pro_fotos (codigo TEXT(20) CONSTRAINT PrimaryKey PRIMARY KEY, "
        "arquivo TEXT(255))",
        0);
    // All 100,000 inserts are confirmed together by confirmar, not row by row.
    TransacaoDao transacao(DBEngine());
    for (int i = 0; i < Quantidade; ++i)
      banco->Execute("INSERT INTO tabela_pro_fotos VALUES ('" + codigo(i) + "', 'a.jpg')", 0);
    transacao.confirmar();
  }
  Camada_BaseDados camada;
  QString local = arquivo;
  camada.BASE_Definir(local, {}, camada::CamadaTrataErro, abertura::CopiarParaTemp,
                      abertura::SemDadosOriginais, abertura::ManterSenha,
                      abertura::ExcluirTemporario, abertura::SemForcarCopiaLocal);
  // The engine's handle is taken from the layer itself, so both halves of each round work on the
  // same open file.
  dao::BancoDados& banco = *camada.BancoDados;

  for (int rodada = 1; rodada <= 2; ++rodada) {
    // Commands inside one transaction, so the disk does not decide the figures.
    TransacaoDao transacao(DBEngine());
    const double motorExecuta = microssegundos([&](int i) {
      banco.Execute(
          "UPDATE tabela_pro_fotos SET arquivo = 'b.jpg' WHERE codigo = '" + codigo(i) + "'",
          dao::dbFailOnError);
    });
    // The layer writes 'c.jpg' where the engine wrote 'b.jpg', so in both loops and both rounds
    // every row gets a value it did not hold.
    const double camadaExecuta = microssegundos([&](int i) {
      QString sql =
          "UPDATE tabela_pro_fotos SET arquivo = 'c.jpg' WHERE codigo = '" + codigo(i) + "'";
      camada.COMANDO_Executar(sql, camada::CamadaTrataErro, camada::NoServidor,
                              camada::DefinirIdioma, camada::TempoLimite);
    });
    // Confirmed before the reads start, so the two read loops run outside the transaction.
    transacao.confirmar();
    const double motorLe = microssegundos([&](int i) {
      auto rs =
          banco.OpenRecordset("SELECT * FROM tabela_pro_fotos WHERE codigo = '" + codigo(i) + "'",
                              dao::dbOpenSnapshot, 0);
    });
    const double camadaLe = microssegundos([&](int i) {
      auto rs = camada.CONSULTA_Carregar(
          "SELECT * FROM tabela_pro_fotos WHERE codigo = '" + codigo(i) + "'", camada::SoLeitura,
          camada::CamadaTrataErro, camada::TempoLimite);
    });
    // Overhead as (layer / engine − 1) × 100: 3.0 us against 2.5 us prints +20%.
    std::printf(
        "rodada %d: comando %.2f us (motor %.2f, +%.0f%%); leitura %.2f us (motor %.2f, +%.0f%%)\n",
        rodada, camadaExecuta, motorExecuta, (camadaExecuta / motorExecuta - 1) * 100, camadaLe,
        motorLe, (camadaLe / motorLe - 1) * 100);
  }
  return 0;
}
