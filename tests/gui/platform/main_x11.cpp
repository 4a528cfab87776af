// The stacking of windows is the window manager's business: these tests run on an X display
// of their own (Xvfb) managed by openbox, and stop both when they end.
#include "gui/look/FonteInterface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/prctl.h>

#include <csignal>
#include <cstdio>

namespace {

// Children die with the test program, even when it crashes.
void comOPai(QProcess& processo) {
  processo.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

void parar(QProcess& processo) {
  if (processo.state() == QProcess::NotRunning) return;
  processo.terminate();
  if (!processo.waitForFinished(5000)) {
    processo.kill();
    processo.waitForFinished(5000);
  }
}

bool gerenciadorPronto(const QString& tela) {
  QProcess xprop;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert("DISPLAY", tela);
  xprop.setProcessEnvironment(ambiente);
  xprop.start("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
  return xprop.waitForFinished(5000) && xprop.readAllStandardOutput().contains("window id");
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);

  QProcess servidor;
  comOPai(servidor);
  // Xvfb picks a free display and writes its number when it accepts clients.
  servidor.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
  QByteArray numero;
  while (servidor.waitForReadyRead(10000)) {
    numero += servidor.readAllStandardOutput();
    if (numero.contains('\n')) break;
  }
  numero = numero.trimmed();
  if (numero.isEmpty()) {
    std::fprintf(stderr, "Xvfb não iniciou: %s\n", servidor.readAllStandardError().constData());
    parar(servidor);
    return 1;
  }
  const QString tela = ":" + QString::fromLatin1(numero);

  QProcess gerenciador;
  comOPai(gerenciador);
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert("DISPLAY", tela);
  gerenciador.setProcessEnvironment(ambiente);
  // On a loaded machine openbox may take seconds, or end before it takes the screen (seen
  // once in a full run): it is started again, and what it said is shown if it never does.
  // One that runs without ever taking the screen (seen under a full run, with no word from
  // it) is stopped and started again after a while.
  gerenciador.setProcessChannelMode(QProcess::MergedChannels);
  QByteArray queixas;
  bool pronto = false;
  QElapsedTimer desdeOInicio;
  for (int tentativa = 0; tentativa < 1200 && !pronto; ++tentativa) {
    // A start still unconfirmed is only confirmed by waiting: no event loop runs here yet.
    if (gerenciador.state() == QProcess::Starting) gerenciador.waitForStarted(1000);
    if (gerenciador.state() == QProcess::Running && desdeOInicio.hasExpired(15000)) {
      queixas += gerenciador.readAll() + "(reiniciado após 15 s sem assumir a tela)\n";
      parar(gerenciador);
    }
    if (gerenciador.state() == QProcess::NotRunning) {
      desdeOInicio.start();
      if (gerenciador.isOpen()) queixas += gerenciador.readAll();
      gerenciador.start("openbox", {"--sm-disable"});
      // Why it did not start is kept too (seen once: no word from openbox at all).
      if (!gerenciador.waitForStarted(5000) &&
          !queixas.contains(gerenciador.errorString().toLocal8Bit()))
        queixas += gerenciador.errorString().toLocal8Bit() + "\n";
    }
    pronto = gerenciadorPronto(tela);
    if (!pronto) QThread::msleep(50);
  }
  int resultado = 1;
  if (!pronto) {
    if (gerenciador.isOpen()) queixas += gerenciador.readAll();
    std::fprintf(stderr, "openbox não assumiu a tela %s: %s\n", qPrintable(tela),
                 queixas.constData());
  } else {
    qputenv("DISPLAY", tela.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication aplicacao(argc, argv);
    pMapearFonteInterface();
    resultado = RUN_ALL_TESTS();
  }
  parar(gerenciador);
  parar(servidor);
  return resultado;
}
