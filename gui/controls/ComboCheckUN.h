#pragma once

#include "core/controls/EscolhaUnidades.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>

class QFrame;
class QLabel;
class QListWidget;
class QToolButton;

// A drop-down check list of the business units the current user may use. The box picCombo
// shows the choice; its list opens over it (or under it with ListaParaBaixo) as a check list
// for several choices or a plain list for one. The open list lies on the window, so that it
// is never cut by the control's edges.
class ComboCheckUN : public QWidget {
  Q_OBJECT
  // Kept with the window.
  Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
  Q_PROPERTY(bool Nao_Mostrar_Concentradora READ Nao_Mostrar_Concentradora WRITE
                 setNao_Mostrar_Concentradora)
  Q_PROPERTY(bool MultiplaSelecao READ MultiplaSelecao WRITE setMultiplaSelecao)
  Q_PROPERTY(int ItensNaLista READ ItensNaLista WRITE setItensNaLista)
  Q_PROPERTY(bool ListaParaBaixo READ ListaParaBaixo WRITE setListaParaBaixo)
  Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
  Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
  Q_PROPERTY(short FontSize READ FontSize WRITE setFontSize)
  // At run time.
  Q_PROPERTY(QString UNsMarcadas READ UNsMarcadas WRITE setUNsMarcadas)
  Q_PROPERTY(bool TodasMarcadas READ TodasMarcadas WRITE setTodasMarcadas)
  Q_PROPERTY(int QuantasMarcadas READ QuantasMarcadas)
  Q_PROPERTY(int value READ value WRITE setValue)
  Q_PROPERTY(QString Text READ Text)

 public:
  explicit ComboCheckUN(QWidget* pai = nullptr);
  ~ComboCheckUN() override;

  QFrame* picCombo;
  QLabel* lblMarcadas;
  QToolButton* Seta;
  QPointer<QListWidget> lstMarcadas;      // several choices: check boxes
  QPointer<QListWidget> lstSelecionadas;  // one choice

  // Fills the list with the units of permission kind vTipoPermissao (2: every unit; 3 to 5:
  // those the current user may use), then makes the initial choice: vSemTodas (s) offers no
  // "all" choice, vMinhaUN (m) chooses my unit first. An empty list disables the control.
  void pCarregaCboUnidadeNegocio(std::int32_t vTipoPermissao, bool vSemTodas, bool vMinhaUN);
  void MarcarUNInicial();
  // Hides the list when true, opens it when false.
  void pFecharLista(bool vFechar);
  bool listaAberta() const;
  // The list of the mode: lstMarcadas or lstSelecionadas.
  QListWidget* listaAtiva() const;

  bool Nao_Mostrar_Concentradora() const { return NaoMostrarConcentradora_; }
  void setNao_Mostrar_Concentradora(bool v) { NaoMostrarConcentradora_ = v; }
  bool MultiplaSelecao() const { return MultiplaSelecao_; }
  void setMultiplaSelecao(bool v);
  int ItensNaLista() const { return ItensNaLista_; }
  void setItensNaLista(int v) { ItensNaLista_ = v; }
  bool ListaParaBaixo() const { return ListaParaBaixo_; }
  void setListaParaBaixo(bool v);
  // The box's background in the program's colours.
  uint BackColor() const { return BackColor_; }
  void setBackColor(uint cor);
  const QString& FontName() const { return FontName_; }
  void setFontName(const QString& nome);
  short FontSize() const { return FontSize_; }
  void setFontSize(short tamanho);

  // The chosen codes separated by commas, "-1" when none.
  QString UNsMarcadas() const { return escolha_.UNsMarcadas(); }
  void setUNsMarcadas(const QString& codigos);
  bool TodasMarcadas() const { return escolha_.TodasMarcadas(); }
  void setTodasMarcadas(bool todas);
  int QuantasMarcadas() const { return escolha_.QuantasMarcadas(); }
  // -1 when every unit is chosen in several-choice mode, else the first code chosen.
  int value() const { return escolha_.value(); }
  void setValue(int codigo);
  QString Text() const;

 Q_SIGNALS:
  void Change();

 protected:
  void resizeEvent(QResizeEvent* evento) override;
  void changeEvent(QEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  QListWidget* novaLista(const char* nome);
  void posicionar();
  void aplicarFonte();
  void pintarRotulo();
  void alternarLista();
  void aoMudarMarca(int linha, bool marcada);
  void aoEscolher(int linha);
  // Shows the choice in the lists and the label; raises Change when it was rebuilt.
  void mostrarEscolha();
  void preencherLista();

  bool NaoMostrarConcentradora_ = false;
  bool MultiplaSelecao_ = true;
  int ItensNaLista_ = 8;
  bool ListaParaBaixo_ = false;
  uint BackColor_ = 0xFFFFFF;
  QString FontName_ = "MS Sans Serif";
  short FontSize_ = 8;

  EscolhaUnidades escolha_;
  int atualizacoesMostradas_ = 0;
  // Keeps the marks put into the lists from being taken as the user's.
  bool mostrando_ = false;
};
