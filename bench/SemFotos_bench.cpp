// The records without photos among 100,000 products, half of them linked. Side by side in one
// run: the list's statement through the database layer against the same join run directly on
// SQLite; the list exported to an Excel 97-2003 workbook, with its time and the process's peak
// memory in a process of its own; and the window showing its first rows. Run by hand,
// offscreen: QT_QPA_PLATFORM=offscreen bench_sem_fotos
#include "core/db/BasesDoPrograma.h"
#include "core/db/TransacaoDao.h"
#include "core/db/jet/FuncoesJet.h"
#include "core/output/ExportarGrid.h"
#include "core/output/ListaSemFotos.h"
#include "core/output/PlanilhaDaGrade.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/PlataformaSemJanelas.h"
#include "gui/output/frm_Con_SemRegistros.h"
#include "tools/builders/FabricaBancos.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

constexpr int Produtos = 100000;

double ms(const QElapsedTimer& relogio) { return relogio.nsecsElapsed() / 1e6; }

long statusKb(const char* campo) {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& linha : status.readAll().split('\n'))
    if (linha.startsWith(campo))
      return linha.mid(int(std::strlen(campo)) + 1).trimmed().split(' ')[0].toLong();
  return -1;
}

void abrirZenfa(const QString& pasta) {
  QString local = pasta + "/Zenfa.mdb";
  baseZenfa().BASE_Definir(local, fabrica::OpcoesFabrica{}.senha, camada::ChamadorTrataErro,
                           abertura::CopiarParaTemp, abertura::SemDadosOriginais,
                           abertura::ManterSenha, abertura::ExcluirTemporario,
                           abertura::SemForcarCopiaLocal);
  CaminhoAplicativo = pasta + "/";
  LocalFotos = pasta + "/Vavad.mdb";
}

// The statement through the layer, every row's three cells read.
double consultaPelaCamada(long* linhas) {
  QElapsedTimer relogio;
  relogio.start();
  sem_fotos::ListaSemFotos lista(0, sem_fotos::Lista::SemFotos);
  lista.consultar();
  const saida::Grade& grade = lista.grade();
  for (long r = 0; r < grade.Rows(); ++r)
    for (int c = 0; c < 3; ++c) grade.CellValue(c, r);
  *linhas = grade.Rows();
  return ms(relogio);
}

// The same join on SQLite itself, prepared once, every row's three cells read.
double consultaDireta(const QString& pasta, long* linhas) {
  QElapsedTimer relogio;
  relogio.start();
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((pasta + "/Zenfa.mdb").toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                      nullptr) != SQLITE_OK)
    throw std::runtime_error("não abriu Zenfa.mdb");
  jet::registrarColacao(db);
  jet::registrarFuncoesJet(db);
  sqlite3_exec(db, ("ATTACH DATABASE '" + pasta + "/Vavad.mdb' AS v").toUtf8().constData(), nullptr,
               nullptr, nullptr);
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db,
                         "SELECT p.Codigo, p.Descricao, c.Nome FROM Tabela_Pro p LEFT JOIN "
                         "Tabela_Categ c ON c.Codigo = p.Categoria LEFT JOIN v.tabela_pro_fotos f "
                         "ON p.Codigo = f.codigo WHERE f.codigo IS NULL AND p.Situacao <> 0 "
                         "ORDER BY p.Descricao",
                         -1, &s, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db));
  *linhas = 0;
  while (sqlite3_step(s) == SQLITE_ROW) {
    for (int c = 0; c < 3; ++c) sqlite3_column_text(s, c);
    ++*linhas;
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return ms(relogio);
}

// In a process of its own: the list exported as a workbook, and the peak memory it took.
int exportarEmProcessoProprio(const QString& pasta) {
  abrirZenfa(pasta);
  sem_fotos::ListaSemFotos lista(0, sem_fotos::Lista::SemFotos);
  lista.consultar();
  const long antes = statusKb("VmRSS:");
  QElapsedTimer relogio;
  relogio.start();
  const QString destino = pasta + "/lista.xls";
  saida::pGravarPlanilhaDaGrade(destino, lista.grade(),
                                saida::fCabecalhoAtual("Produtos sem fotos"), lista.finalizacoes());
  std::printf(
      "exportar %ld linhas x 3 colunas para .xls: %.0f ms, %lld bytes; residente antes %.1f MB, "
      "pico do processo %.1f MB\n",
      lista.grade().Rows(), ms(relogio), static_cast<long long>(QFile(destino).size()),
      antes / 1024.0, statusKb("VmHWM:") / 1024.0);
  std::fflush(stdout);
  BaseZenfa.reset();
  return 0;
}

// The window from the button's call until its first rows are painted.
double primeirasLinhasNaJanela(long* linhas) {
  QElapsedTimer relogio;
  relogio.start();
  frm_Con_SemRegistros* janela =
      frm_Con_SemRegistros::mostrar(0, sem_fotos::Lista::SemFotos, nullptr);
  while (janela->Grid->model()->rowCount() == 0 && relogio.elapsed() < 60000)
    QApplication::processEvents();
  janela->grab();
  const double tempo = ms(relogio);
  *linhas = janela->Grid->model()->rowCount();
  delete janela;
  return tempo;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication aplicacao(argc, argv);
  plataforma::instalar(std::make_unique<PlataformaSemJanelas>());
  ligarBaseZenfaAoPrograma();
  if (argc == 3 && std::strcmp(argv[1], "--exportar") == 0)
    return exportarEmProcessoProprio(QString::fromLocal8Bit(argv[2]));

  QTemporaryDir temporaria;
  const QString pasta = temporaria.path();
  try {
    fabrica::OpcoesFabrica opcoes;
    opcoes.produtos = Produtos;
    fabrica::criarZenfa(pasta + "/Zenfa.mdb", opcoes);
    fabrica::criarVavad(pasta + "/Vavad.mdb");
    {
      auto banco = DBEngine().OpenDatabase(pasta + "/Vavad.mdb", dao::Compartilhado,
                                           dao::LeituraEscrita, {});
      TransacaoDao transacao(DBEngine());
      for (int i = 2; i <= Produtos; i += 2)
        banco->Execute("INSERT INTO tabela_pro_fotos (codigo, arquivo) VALUES ('" +
                           fabrica::codigoProduto(i) + "', 'x.jpg')",
                       dao::dbFailOnError);
      transacao.confirmar();
      banco->Close();
    }
    abrirZenfa(pasta);
    long linhasCamada = 0, linhasDiretas = 0;
    // One warm-up of each, then the measured runs side by side.
    consultaPelaCamada(&linhasCamada);
    consultaDireta(pasta, &linhasDiretas);
    double camada = 0, direta = 0;
    for (int vez = 0; vez < 3; ++vez) {
      camada += consultaPelaCamada(&linhasCamada);
      direta += consultaDireta(pasta, &linhasDiretas);
    }
    std::printf(
        "%d produtos, metade com foto: consulta sem fotos pela camada %.0f ms (%ld linhas), "
        "direta no SQLite %.0f ms (%ld linhas); razão %.2f\n",
        Produtos, camada / 3, linhasCamada, direta / 3, linhasDiretas, camada / direta);
    long linhasJanela = 0;
    const double janela = primeirasLinhasNaJanela(&linhasJanela);
    std::printf("janela: primeiras linhas de %ld em %.0f ms\n", linhasJanela, janela);
    std::fflush(stdout);
    BaseZenfa.reset();
  } catch (const std::exception& falha) {
    std::fprintf(stderr, "falhou: %s\n", falha.what());
    return 1;
  }
  QProcess filho;
  filho.setProcessChannelMode(QProcess::ForwardedChannels);
  filho.start(QCoreApplication::applicationFilePath(), {"--exportar", pasta});
  filho.waitForFinished(-1);
  return 0;
}
