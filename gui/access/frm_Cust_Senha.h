#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

#include <array>

class ComboDuasColunas;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The login of this customization: an entitled manager or administrative employee chooses
// his name and types his password, or puts a finger on the reader. Only a successful login
// lets the window go; cancelling or closing it ends the program.
class frm_Cust_Senha : public QDialog {
  Q_OBJECT

 public:
  // vLinhaComando: the program's command line, for "BIOMETRIA" and "LOGIN:USUARIO=...".
  explicit frm_Cust_Senha(const QString& vLinhaComando, QWidget* pai = nullptr);
  ~frm_Cust_Senha() override;

  // Fills the list, chooses the user to propose and prepares the reader. A "Usuario" of
  // Zenfa.ini that is not a number fails here, for the caller to handle.
  void Form_Load();

  bool loginEfetuado() const { return sucesso_; }
  bool leitorPronto() const { return LeitorPronto; }

  QLabel* LbCaption;
  std::array<QLabel*, 3> Label1{};
  ComboDuasColunas* CBFuncionario;
  QLineEdit* TXSenha;
  QPushButton* Botao_Ok;
  QPushButton* Botao_cancela;
  QPushButton* botao_Permissoes;
  QLabel* lblLeitor;
  QPlainTextEdit* txtHistorico;
  QLabel* picDigital;
  QLabel* imgInformacao;
  std::array<QPixmap, 3> imgDedo;

 public Q_SLOTS:
  void Botao_Ok_Click();
  void Botao_cancela_Click();
  void botao_Permissoes_Click();
  // F2 and the command line's "BIOMETRIA": a login by fingerprint.
  void pLerDigital();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  void paintEvent(QPaintEvent* evento) override;
  void reject() override;

 private:
  void Form_Activate();
  void CBFuncionario_Change();
  void atualizarOk();
  void habilitarControles(bool habilitados);
  void concluirLogin(std::int32_t codigo, const QString& nome);
  void mostrarHistorico();

  QString linhaComando_;
  bool sucesso_ = false;
  bool ativado_ = false;
  bool LeitorPronto = false;
  int qualidade_ = 0;
  bool CapturaBoa = false;
  bool MensagemDada = false;
  QString historico_;
};

// Start-up's login: shows frm_Cust_Senha modally and returns only when an entitled user
// has logged in (UsuarioAtual is then filled); otherwise the program ends.
void pLoginCustomizacao(const QString& vLinhaComando, QWidget* dono = nullptr);
