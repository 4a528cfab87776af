#pragma once

#include "core/updates/ClassAtualizacoes.h"

#include <QDialog>
#include <QList>

#include <functional>

class QPushButton;
class TrabalhoEmAndamento;
class QTreeWidget;

// The components the registry controls, ticked when their update is required; "Atualizar"
// updates the ticked ones in turn and shows each outcome in its "Situação" cell.
class frm_Atualizacoes : public QDialog {
  Q_OBJECT
 public:
  explicit frm_Atualizacoes(QWidget* dono = nullptr);

  QTreeWidget* ListView;
  QPushButton* Botao_Atualizar;

  void Botao_Atualizar_Click();

 protected:
  void showEvent(QShowEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  void Form_Load();
  Componente* doItem(int id);
  // Updates the ticked items in turn until the work is cancelled.
  void atualizarMarcados(const TrabalhoEmAndamento& trabalho);

  // The window's own copy of the controlled entries, by title.
  QList<Componente> copia_;
};

// Shows the updates window over the window in front and waits until it closes.
void mostrarJanelaAtualizacoes();

// What the window asks of the main window once it has updated the component bridge: to test
// the bridge again. The program sets it at start-up.
void definirReinicioDaPonte(std::function<void()> reiniciar);
