#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace ponte {

// The windows the availability test may host its trial control on; the window library
// provides them.
struct JanelasDoPrograma {
  // The first loaded window, or null.
  std::function<QObject*()> primeiraCarregada;
  // Loads the program's window of that name; null when the program has none.
  std::function<QObject*(const QString& nome)> carregar;
};
void definirJanelas(JanelasDoPrograma janelas);
// The program's window of that name, loaded when needed; null when there is none.
QObject* janela(const QString& nome);

// Whether the component bridge works: a host control is added to `janela` (else to the first
// loaded window, else to the first of the usual hidden windows that loads) and removed again.
// Tested once per run unless `refazer`. A bridge file that exists but is no bridge is deleted
// when it is one of ours, so that the next update fetches it again.
bool DaRidurireDisponivel(QObject* janela = nullptr, bool refazer = false);

// The run's two flags.
bool PonteTestada();
bool PonteDisponivel();

}  // namespace ponte
