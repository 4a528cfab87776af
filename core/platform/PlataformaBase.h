#pragma once

#include "core/platform/Plataforma.h"

namespace plataforma {

// What the seam does the same way for the program, the tools and the scripted tests:
// clocks, paths, environment and events, through Qt Core alone, so that a tool loads no
// graphics library. Messages, dialogs, the pointer and the desktop need windows and are left
// to the subclasses.
//
// Folders come as the system gives them, without a separator at the end, except pastaIni,
// which is built of parts and ends with one.
class PlataformaBase : public Plataforma {
 public:
  void processarEventos() override;
  QDateTime agora() override;
  std::chrono::milliseconds relogioMonotonico() override;
  double aleatorio() override;
  QString nomeExecutavel() override;
  QString pastaAtual() override;
  bool definirPastaAtual(const QString& pasta) override;
  QString pastaPerfilUsuario() override;
  // WINDIR when set; elsewhere a per-user folder that stands in for it.
  QString pastaWindows() override;
  // The drive root + "Temp" when the Windows directory has a drive letter, else the
  // per-user configuration folder.
  QString pastaIni() override;
  QString pastaTemporaria() override;
  std::optional<QString> variavelAmbiente(const QString& nome) override;
  [[noreturn]] void sair(int codigo) override;

 private:
  QString pastaXdg(const char* variavel, const QString& padraoSobHome);
};

}  // namespace plataforma
