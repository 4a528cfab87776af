#pragma once

#include "core/errors/mod_TratamentoErro.h"
#include "core/photos/CarregarFoto.h"
#include "core/photos/FotoSolta.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

class ComboDuasColunas;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class AbasPrincipal;
class frm_Msg_Carregando;
struct GeometriaPrincipal;

// The main window: the tab control chooses what it shows, the frames over its page area hold
// the record lists and photo areas of the four kinds, and a button column beside them.
class Principal : public QWidget {
  Q_OBJECT

 public:
  explicit Principal(QWidget* pai = nullptr);

  // Where a photo is fitted, in twips, in the frame of its kind; set by the layout.
  QRect caixaFoto() const { return caixaFoto_; }

  // Places the controls for the window's size; runs when it is shown or restored.
  void aplicarLayout();

  // Start-up: opens the Zenfa database, loads the configuration, logs the user in, fills the
  // lists and shows the window. Every failure ends the program with its message.
  void Form_Load(const QString& vLinhaComando);
  void AbrirBanco();
  void CarregaCaminhoFotos();
  void CarregarCombos();
  // Fits the picture into the photo box, keeping its proportions and centring it; an empty
  // picture clears the image and gives it the whole box.
  void DimensionarImageProporcional(QLabel* vImage, const QImage& vImagem);

  // The record lists and photo areas of the four kinds (0 products ... 3 suppliers).
  ComboDuasColunas* combo(int tipo) const;
  QLabel* imagem(int tipo) const { return Imagem_[tipo]; }

 public Q_SLOTS:
  // Selection change of SSTab1: shows the frame of the tab and the buttons that apply to it.
  void SSTab1_SelectedChanged(int indice);
  // Selection change of a record list: shows the record's photo.
  void mostrarFoto(int tipo);
  void Command1_Click();
  void btnWebCam_Click();
  void Command2_Click();
  void Command5_Click();
  void Command6_Click();
  void imgAbrir_Click();
  void botSincronizar_Click();
  void botLimpar_Click();
  void botSemRegistros_Click();
  // Chooses the record of kind `tipo` with code `codigo` in its tab's list (a double click in
  // a list of records without photos).
  void escolherRegistro(int tipo, const QVariant& codigo);
  // Tests the component bridge (again with `Refazer`) and asks for its update when due; the
  // updates window runs it again after updating the bridge.
  static void DaRidurireInicializar(bool Refazer);

 protected:
  void showEvent(QShowEvent* evento) override;
  void changeEvent(QEvent* evento) override;
  bool event(QEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  void criarPagina0(QWidget* pagina);
  void criarQuadros();
  void criarBotoes();
  void posicionar(const GeometriaPrincipal& g, double dpi);
  void ligarEventos();
  void pAplicarTemaUsuario();
  void Registra_Componentes_Externos();
  void TxCodigo_Enter();
  // The kind of the selected tab (its index minus one).
  int tipoSelecionado() const;
  // Whether the kind's list has a record chosen; says so when none is.
  bool registroEscolhido(int tipo) const;
  // Puts a chosen photo file into the photo folder and links it, as "C&arregar Foto" does.
  void carregarArquivo(int tipo, const QString& arquivo);
  // Whether the code can name a photo file; says so when it cannot.
  bool codigoServeDeNome(const QString& codigo) const;
  // A photo dropped on or pasted into the photo area of the kind.
  void receberFoto(int tipo, const std::optional<soltura::FotoSolta>& foto, const char* rotulo);
  // Reads a photo for the photo box; says so when the file is not a readable picture.
  FotoCarregada lerFoto(const QString& caminho) const;
  void mostrarImagem(int tipo, const QString& caminho, const FotoCarregada& foto);
  // Runs "&Sincronizar" or "&Limpar" with its progress window and tells how it ended.
  void executarEmLote(bool sincronizacao);

  AbasPrincipal* SSTab1_ = nullptr;
  QWidget* TabControlPage0_ = nullptr;
  QLabel* Label1_0_ = nullptr;
  QLineEdit* txArquivo_ = nullptr;
  QLabel* imgAbrir_ = nullptr;
  QPushButton* Command6_ = nullptr;
  std::array<QFrame*, 5> Frame_{};
  QLineEdit* TxCodigo_ = nullptr;
  ComboDuasColunas* ComboPro_ = nullptr;
  ComboDuasColunas* ComboCli_ = nullptr;
  ComboDuasColunas* ComboFunc_ = nullptr;
  ComboDuasColunas* ComboForn_ = nullptr;
  std::array<QLabel*, 4> Imagem_{};
  std::array<QLabel*, 4> Borda_{};
  QGroupBox* Picture1_ = nullptr;
  QPushButton* botSincronizar_ = nullptr;
  QPushButton* botLimpar_ = nullptr;
  QPushButton* btnWebCam_ = nullptr;
  QPushButton* Command1_ = nullptr;
  QPushButton* Command2_ = nullptr;
  QPushButton* Command5_ = nullptr;
  QPushButton* botSemRegistros_ = nullptr;
  QLabel* Picture2_ = nullptr;
  QLabel* PictureSalvar_ = nullptr;

  QRect caixaFoto_;
  frm_Msg_Carregando* carregando_ = nullptr;
  // The file of the photo each kind shows, for "Fo&to Original"; empty when none.
  std::array<QString, 4> arquivoMostrado_{};
};

// Shown when a photo file exists but cannot be read as a picture.
inline const QString MensagemFotoIlegivel =
    "A fotografia escolhida não pôde ser aberta: o arquivo não é uma imagem ou está danificado.";
