#pragma once

#include "core/bridge/EventosHost.h"

#include <QObject>
#include <QString>

#include <functional>

struct VavadPonte;

// A host control of the component bridge, a child of the window it was added to: it loads
// one component class from a library file and passes calls to it. Deleting it unloads the
// component. Failures are thrown as Falha with the component's number and description.
class HostContainer : public QObject {
  Q_OBJECT

 public:
  // Throws Falha when the bridge is missing or is no bridge of this program.
  HostContainer(QObject& janela, const QString& nome);
  ~HostContainer() override;

  // The path of the component's file in the program's Dlls folder.
  QString Dlls;

  // True when the class was loaded; false when the file or the class is missing.
  bool LoadControl(const QString& classe, const QString& arquivo);
  void Inicializar();
  QString Executar(const QString& comando);
  void definirPropriedade(const QString& nome, const QString& valor);
  void SetTemaAtual(int tema);
  void Registrar(const QString& id, const QString& valor);
  void Deletar(const QString& id);

  // Receives the component's events, each copied into an ExEventInfo.
  std::function<void(const ExEventInfo&)> aoEvento;

 private:
  const VavadPonte& ponte_;
  void* host_;
};
