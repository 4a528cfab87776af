#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>

#include <cstdint>
#include <memory>

class BotaoAtualizar;
class Camada_BaseDados;
class ComboDuasColunas;
class QLabel;

// A combo of records of the Zenfa database with a refresh button. It reads "SELECT Campo1,
// Campo2 FROM Tabela" through a connection of its own to "Zenfa.mdb" in the current folder,
// when the window reads it (CarregarAoInciar) or on first use, and again on refresh.
class AtualizaCombo : public QWidget {
  Q_OBJECT
  // Kept with the window.
  Q_PROPERTY(QString Tabela READ Tabela WRITE setTabela)
  Q_PROPERTY(QString Campo1 READ Campo1 WRITE setCampo1)
  Q_PROPERTY(QString Campo2 READ Campo2 WRITE setCampo2)
  Q_PROPERTY(QString Mensagem READ Mensagem WRITE setMensagem)
  Q_PROPERTY(QString PrimeiraLinha READ PrimeiraLinha WRITE setPrimeiraLinha)
  Q_PROPERTY(bool PrimeiraLinhaRecebidaSemParenteses READ PrimeiraLinhaRecebidaSemParenteses WRITE
                 setPrimeiraLinhaRecebidaSemParenteses)
  Q_PROPERTY(bool BotaoEsquerda READ BotaoEsquerda WRITE setBotaoEsquerda)
  Q_PROPERTY(bool CarregarAoInciar READ CarregarAoInciar WRITE setCarregarAoInciar)
  Q_PROPERTY(bool CarregarNoGotFocus READ CarregarNoGotFocus WRITE setCarregarNoGotFocus)
  Q_PROPERTY(bool MostrarBotao READ MostrarBotao WRITE setMostrarBotao)
  Q_PROPERTY(bool ZerarAoAtualizar READ ZerarAoAtualizar WRITE setZerarAoAtualizar)
  Q_PROPERTY(bool FormatarStandart READ FormatarStandart WRITE setFormatarStandart)
  Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
  Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
  Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
  Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
  Q_PROPERTY(short FontSize READ FontSize WRITE setFontSize)
  // At run time.
  Q_PROPERTY(int Codigo READ Codigo WRITE setCodigo)
  Q_PROPERTY(QVariant value READ value WRITE setValue)
  Q_PROPERTY(QString Text READ Text WRITE setText)
  Q_PROPERTY(int ListIndex READ ListIndex WRITE setListIndex)
  Q_PROPERTY(int ListCount READ ListCount)
  Q_PROPERTY(bool DataChanged READ DataChanged WRITE setDataChanged)
  Q_PROPERTY(uint BackColorImage READ BackColorImage WRITE setBackColorImage)

 public:
  explicit AtualizaCombo(QWidget* pai = nullptr);
  ~AtualizaCombo() override;

  ComboDuasColunas* cboAtualiza;
  BotaoAtualizar* botAtualiza;
  QLabel* lblTamanhoLetra;  // hidden: measures texts in the combo's font

  // What the window reads into the control once its properties are set: the theme's
  // background, then the rows (or only the first row when the control is not to load yet).
  // The first show does it for a window that did not.
  void ReadProperties();
  // Reads the rows from the database.
  void pCarregar();
  // Fills a combo of records through this control's connection while it loads, through the
  // program's Zenfa database otherwise.
  void pCarregarCombo(ComboDuasColunas& vObjeto, const QString& vTabela, const QString& vCampo1,
                      const QString& vCampo2, const QString& vMensagem, const QString& vPadrao,
                      bool vFormatarStandart, bool vPrimeiraSemParenteses);
  // The refresh button: reads the rows again and keeps the chosen code.
  void Atualizar();
  bool carregado() const { return carregado_; }

  const QString& Tabela() const { return Tabela_; }
  void setTabela(const QString& v) { Tabela_ = v; }
  const QString& Campo1() const { return Campo1_; }
  void setCampo1(const QString& v) { Campo1_ = v; }
  const QString& Campo2() const { return Campo2_; }
  void setCampo2(const QString& v) { Campo2_ = v; }
  const QString& Mensagem() const { return Mensagem_; }
  void setMensagem(const QString& v);
  const QString& PrimeiraLinha() const { return PrimeiraLinha_; }
  void setPrimeiraLinha(const QString& v) { PrimeiraLinha_ = v; }
  bool PrimeiraLinhaRecebidaSemParenteses() const { return PrimeiraLinhaSemParenteses_; }
  void setPrimeiraLinhaRecebidaSemParenteses(bool v) { PrimeiraLinhaSemParenteses_ = v; }
  bool BotaoEsquerda() const { return BotaoEsquerda_; }
  void setBotaoEsquerda(bool v);
  bool CarregarAoInciar() const { return CarregarAoInciar_; }
  void setCarregarAoInciar(bool v) { CarregarAoInciar_ = v; }
  bool CarregarNoGotFocus() const { return CarregarNoGotFocus_; }
  void setCarregarNoGotFocus(bool v) { CarregarNoGotFocus_ = v; }
  bool MostrarBotao() const { return MostrarBotao_; }
  void setMostrarBotao(bool v);
  bool ZerarAoAtualizar() const { return ZerarAoAtualizar_; }
  void setZerarAoAtualizar(bool v) { ZerarAoAtualizar_ = v; }
  bool FormatarStandart() const { return FormatarStandart_; }
  void setFormatarStandart(bool v) { FormatarStandart_ = v; }
  const QString& DataField() const { return DataField_; }
  void setDataField(const QString& v) { DataField_ = v; }
  // The combo's background in the program's colours.
  uint BackColor() const { return BackColor_; }
  void setBackColor(uint cor);
  const QString& FontName() const { return FontName_; }
  void setFontName(const QString& nome);
  short FontSize() const { return FontSize_; }
  void setFontSize(short tamanho);

  // -1 when no row is chosen (or its code is no number).
  int Codigo() const;
  void setCodigo(int codigo);
  // The chosen row's code as text, -1 when none is chosen; setting it raises Click.
  QVariant value() const;
  void setValue(const QVariant& codigo);
  QString Text() const;
  // Chooses the row with that text (case aside); none when no row has it.
  void setText(const QString& texto);
  int ListIndex() const;
  void setListIndex(int linha);
  int ListCount() const;
  bool DataChanged() const { return DataChanged_; }
  void setDataChanged(bool v) { DataChanged_ = v; }
  // The refresh button's background.
  uint BackColorImage() const;
  void setBackColorImage(uint cor);

 Q_SIGNALS:
  void Click();
  // The combo's keys: the Windows key code and Shift (1), Ctrl (2), Alt (4).
  void KeyDown(int KeyCode, int Shift);
  void KeyUp(int KeyCode, int Shift);

 protected:
  void resizeEvent(QResizeEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void posicionar();
  void aplicarFonte();
  void carregarSeFaltar();

  QString Tabela_, Campo1_, Campo2_, Mensagem_, PrimeiraLinha_, DataField_;
  bool PrimeiraLinhaSemParenteses_ = false;
  bool BotaoEsquerda_ = false;
  bool CarregarAoInciar_ = true;
  bool CarregarNoGotFocus_ = true;
  bool MostrarBotao_ = true;
  bool ZerarAoAtualizar_ = false;
  bool FormatarStandart_ = false;
  bool DataChanged_ = false;
  uint BackColor_ = 0xFFFFFF;
  QString FontName_ = "MS Sans Serif";
  short FontSize_ = 8;

  bool lido_ = false;
  bool carregado_ = false;
  // The longest text of the last load, for widening the drop-down to it.
  QString maisLongo_;
  // The control's own connection, open only while it loads.
  std::unique_ptr<Camada_BaseDados> base_;
};
