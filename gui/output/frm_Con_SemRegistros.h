#pragma once

#include "core/output/ListaSemFotos.h"

#include <QWidget>

#include <functional>

class ModeloGrade;
class QAction;
class QLabel;
class QTableView;
class QToolBar;

// The records of one kind without a photo ("Produtos sem fotos"), or, as the second list,
// those whose photo is missing from the photo folder: sorted by a click on a heading,
// narrowed to the selected rows' codes, printed and exported. A double click on a row chooses
// that record in the main window. Each list has one window at a time; asking for it again
// brings it to the front.
class frm_Con_SemRegistros : public QWidget {
  Q_OBJECT
 public:
  using Lista = sem_fotos::Lista;

  // Ids of the toolbar's commands.
  static constexpr int CmdImprimir = 74;
  static constexpr int CmdExportar = 77;
  static constexpr int CmdFiltrar = 78;
  static constexpr int CmdAusentes = 79;

  frm_Con_SemRegistros(int tipo, Lista lista, QWidget* pai = nullptr);
  ~frm_Con_SemRegistros() override;

  // Shows the list's window for the kind `tipo`, or brings the open one to the front. The
  // windows belong to `dono` (the main window), and close with it.
  static frm_Con_SemRegistros* mostrar(int tipo, Lista lista, QWidget* dono);

  // What a double click on a row does: the record of kind `tipo` with code `codigo` is
  // chosen in the main window.
  using Escolha = std::function<void(int tipo, const QVariant& codigo)>;
  static void definirEscolha(Escolha escolha);

  void Criar_Menu();
  void Executar_Comando(int Meu_Qual);
  void Gerar_Totais();
  void ExcluirFinalizacoes();
  // Reads the list again (the first activation does it).
  void Consulta();

  const saida::GradeRecordset& grade() const { return lista_.grade(); }

  QToolBar* CommandBars;
  QLabel* Legenda;
  QTableView* Grid;

 protected:
  bool event(QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void configurarColunas();
  void ordenarPor(int coluna);
  void filtrarSelecao();
  void exportar();
  void imprimir();
  QList<long> linhasSelecionadas() const;
  QAction* comando(int id) const;
  QString rotulo(const char* rotina) const;

  bool primeiraAtivacao_ = true;
  bool crescente_ = false;
  int ultimaOrdenada_ = 0;
  sem_fotos::ListaSemFotos lista_;
  ModeloGrade* modelo_;
};
