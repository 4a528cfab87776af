#include "tools/lote/AcompanhamentoLote.h"

#include <QLocale>

#include <csignal>
#include <cstdio>

#include <unistd.h>

namespace ferramentas {
namespace {

volatile std::sig_atomic_t interrompido = 0;

extern "C" void pedirParada(int) { interrompido = 1; }

void escrever(std::FILE* destino, const QString& texto) {
  const QByteArray bytes = texto.toUtf8();
  std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), destino);
  std::fflush(destino);
}

}  // namespace

QString fLinhaDeProgresso(std::int64_t feitos, std::int64_t total, const char* unidade,
                          double segundos) {
  const QLocale local(QLocale::Portuguese, QLocale::Brazil);
  QString linha =
      local.toString(qlonglong(feitos)) + " de " + local.toString(qlonglong(total)) + " " + unidade;
  if (feitos > 0 && segundos > 0) {
    const double ritmo = feitos / segundos;
    const auto restam = qlonglong((total - feitos) / ritmo + 0.5);
    linha += QString(", %1/s, faltam %2:%3")
                 .arg(local.toString(qlonglong(ritmo + 0.5)))
                 .arg(restam / 60)
                 .arg(restam % 60, 2, 10, QChar('0'));
  }
  return linha;
}

AcompanhamentoLote::AcompanhamentoLote(bool previaPedida, bool sincronizacao)
    : unidade_(sincronizacao ? "produtos" : "arquivos"), terminal_(::isatty(STDERR_FILENO)) {
  previa = previaPedida;
  desdeOInicio_.start();
  std::signal(SIGINT, pedirParada);
  std::signal(SIGTERM, pedirParada);
}

AcompanhamentoLote::~AcompanhamentoLote() {
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}

bool AcompanhamentoLote::continuar(std::int64_t feitos, std::int64_t total, const QString&) {
  if (terminal_ && (!desdeAUltimaVez_.isValid() || desdeAUltimaVez_.elapsed() >= 200)) {
    desdeAUltimaVez_.start();
    escrever(stderr, "\r\033[K" + fLinhaDeProgresso(feitos, total, unidade_,
                                                    desdeOInicio_.elapsed() / 1000.0));
    linhaDeProgresso_ = true;
  }
  return !interrompido;
}

void AcompanhamentoLote::alterado(const armazem::Alteracao& a) {
  if (!previa) return;
  terminar();
  escrever(stdout, armazem::fNomeAcao(a.acao) + "\tproduto\t" + a.codigo + "\t" + a.arquivo + "\n");
}

void AcompanhamentoLote::terminar() {
  if (!linhaDeProgresso_) return;
  escrever(stderr, "\r\033[K");
  linhaDeProgresso_ = false;
}

}  // namespace ferramentas
