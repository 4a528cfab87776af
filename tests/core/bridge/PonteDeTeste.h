/*
 * Test fixture that gives each bridge test a program folder with "Dlls/" and its own Windows
 * folder, points the recording component's log at "gravados.txt" through GRAVADOR_REGISTRO, and
 * clears the window providers before and after each test. Helpers copy the bridge into the Windows
 * folder, copy components into the program folder, and read the log back as lines.
 */
#pragma once

#include "core/bridge/DisponibilidadePonte.h"
#include "core/platform/EstadoPrograma.h"
#include "core/updates/ClassAtualizacoes.h"
#include "tests/support/PlataformaRoteirizada.h"

#include <QDir>
#include <QFile>
#include <QStringList>

// A program folder with "Dlls/" and a Windows folder of its own; the recording component
// writes what it is told to "gravados.txt".
class TesteComPonte : public TesteComPlataforma {
 protected:
  void SetUp() override {
    TesteComPlataforma::SetUp();
    CaminhoAplicativo = caminho("");
    QDir().mkpath(caminho("Dlls"));
    QDir().mkpath(plataforma_->pastaWindows());
    qputenv("GRAVADOR_REGISTRO", QFile::encodeName(caminho("gravados.txt")));
    // An empty provider pair finds no window, so each test starts without one unless it installs
    // its own.
    ponte::definirJanelas({});
  }
  void TearDown() override {
    qunsetenv("GRAVADOR_REGISTRO");
    qunsetenv("GRAVADOR_FALHA_INICIAR");
    qunsetenv("GRAVADOR_ALTURA_TEXTO");
    ponte::definirJanelas({});
    CaminhoAplicativo.clear();
    TesteComPlataforma::TearDown();
  }
  QString caminhoPonte() const {
    return QDir(plataforma_->pastaWindows()).filePath("DaRidurire.dll");
  }
  void instalarPonte(const QString& origem) { ASSERT_TRUE(QFile::copy(origem, caminhoPonte())); }
  QString instalarComponente(const QString& origem, const QString& relativo) {
    // Removing first lets a test install over a file already there, since QFile::copy does not
    // overwrite.
    QFile::remove(caminho(relativo));
    EXPECT_TRUE(QFile::copy(origem, caminho(relativo)));
    return caminho(relativo);
  }
  QStringList registro() const {
    QFile f(caminho("gravados.txt"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }
};
