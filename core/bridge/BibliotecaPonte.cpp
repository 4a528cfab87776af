#include "core/bridge/BibliotecaPonte.h"

#include "core/files/ArquivosSemCaixa.h"
#include "core/files/mod_Arquivos.h"
#include "core/platform/Falha.h"

#include <QFileInfo>
#include <QLibrary>

namespace ponte {

QString fCaminhoPonte() {
  return mod_Arquivos::fArquivoSemCaixa(mod_Arquivos::fDiretorioWindows(), "DaRidurire.dll");
}

const VavadPonte& biblioteca() {
  // One library per path: a program keeps the first for its run; tests move the Windows
  // directory between bridges.
  static QString caminhoCarregado;
  static const VavadPonte* carregada = nullptr;
  const QString caminho = fCaminhoPonte();
  if (!QFileInfo(caminho).isFile())
    throw Falha(PonteAusente, "ActiveX component can't create object");
  if (carregada && caminho == caminhoCarregado) return *carregada;
  QLibrary arquivo(caminho);
  // Never unloaded: host controls of the run keep pointers into it.
  arquivo.setLoadHints(QLibrary::PreventUnloadHint);
  const auto entrada = reinterpret_cast<VavadEntradaPonte>(arquivo.resolve(VAVAD_ENTRADA_PONTE));
  const VavadPonte* ponte = entrada ? entrada() : nullptr;
  if (!ponte || ponte->abi != VAVAD_PONTE_ABI)
    throw Falha(PonteInvalida, "Invalid class string. Looking for: DaRidurire.HostContainer");
  caminhoCarregado = caminho;
  carregada = ponte;
  return *carregada;
}

}  // namespace ponte
