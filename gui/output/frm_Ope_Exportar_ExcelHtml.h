#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QToolBar;
namespace saida {
class Grade;
}

// Asks whether a list goes to Excel or to a web page, then exports it: one export per
// window, shown modally over the list's window.
class frm_Ope_Exportar_ExcelHtml : public QDialog {
  Q_OBJECT
 public:
  static constexpr int CmdExcel = 84;
  static constexpr int CmdHtml = 83;

  frm_Ope_Exportar_ExcelHtml(const saida::Grade& grade, const QString& nomeSugerido,
                             QWidget* pai = nullptr);

  // Sets the window up for the list `GridConsulta` of `janela`, shows it modally and returns
  // when it closes.
  static void Montar_Form_Consulta(QWidget& janela, const saida::Grade& GridConsulta,
                                   const QString& NomeArquivoSugerido);

  void Criar_Menu_Consulta();
  void Executar_Comando(int Qual);
  // Shows the mode's pictures and text; busy says that the file is being written.
  void Imprimir_Form(bool Imprimindo);
  void Botao_ok_Click();
  bool modoExcel() const;

  QToolBar* CommandBars;
  QPushButton* Botao_ok;
  QLabel* IcoExcel;
  QLabel* IcoExplorer;
  QLabel* Imagem_Excel;
  QLabel* Imagem_Html;
  QLabel* lblStatus;

 protected:
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  QAction* botao(int id) const;

  const saida::Grade& grade_;
  QString nomeSugerido_;
};
