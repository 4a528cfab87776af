/*
 * Implements the parts of Plataforma that plain Qt and the C++ library can answer. Windows folders
 * come from WINDIR and USERPROFILE when set; otherwise folders under the XDG locations or home are
 * used, created as needed.
 */
#include "core/platform/PlataformaBase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdlib>

namespace plataforma {

void PlataformaBase::processarEventos() {
  // Without a QCoreApplication there is no event loop, so the call does nothing.
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

QDateTime PlataformaBase::agora() { return QDateTime::currentDateTime(); }

std::chrono::milliseconds PlataformaBase::relogioMonotonico() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

double PlataformaBase::aleatorio() { return QRandomGenerator::global()->generateDouble(); }

QString PlataformaBase::nomeExecutavel() {
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString PlataformaBase::pastaAtual() { return QDir::toNativeSeparators(QDir::currentPath()); }

bool PlataformaBase::definirPastaAtual(const QString& pasta) { return QDir::setCurrent(pasta); }

QString PlataformaBase::pastaPerfilUsuario() {
  // USERPROFILE wins whenever it is set, even when empty; only otherwise is the home folder used.
  if (auto perfil = variavelAmbiente("USERPROFILE")) return *perfil;
  return QDir::toNativeSeparators(QDir::homePath());
}

QString PlataformaBase::pastaXdg(const char* variavel, const QString& padraoSobHome) {
  auto base = variavelAmbiente(variavel);
  // An unset or empty variable falls back to a folder under home: with XDG_DATA_HOME unset, the
  // base is home + "/.local/share".
  if (!base || base->isEmpty()) base = QDir::homePath() + "/" + padraoSobHome;
  return *base;
}

QString PlataformaBase::pastaWindows() {
  if (auto windir = variavelAmbiente("WINDIR"); windir && !windir->isEmpty())
    return QDir::toNativeSeparators(*windir);
  const QString pasta = pastaXdg("XDG_DATA_HOME", ".local/share") + "/Zenfa/Windows";
  // The folder is created here, so files placed in it by name alone can be written at once.
  QDir().mkpath(pasta);
  return QDir::toNativeSeparators(pasta);
}

QString PlataformaBase::pastaIni() {
  const QString windows = pastaWindows();
  // A Windows folder with a drive letter gives the Temp folder of that drive, so "C:\Windows"
  // gives "C:\Temp\".
  if (windows.size() >= 3 && windows.at(0).isLetter() && windows.at(1) == ':')
    return windows.left(3) + "Temp" + windows.at(2);
  const QString pasta = pastaXdg("XDG_CONFIG_HOME", ".config") + "/Zenfa";
  QDir().mkpath(pasta);
  return comBarraFinal(pasta);
}

QString PlataformaBase::pastaTemporaria() { return QDir::toNativeSeparators(QDir::tempPath()); }

std::optional<QString> PlataformaBase::variavelAmbiente(const QString& nome) {
  const QByteArray chave = nome.toLocal8Bit();
  // Unset and empty differ here: an unset variable gives nothing, while an empty one gives "".
  if (!qEnvironmentVariableIsSet(chave.constData())) return std::nullopt;
  return qEnvironmentVariable(chave.constData());
}

void PlataformaBase::sair(int codigo) { std::exit(codigo); }

}  // namespace plataforma
