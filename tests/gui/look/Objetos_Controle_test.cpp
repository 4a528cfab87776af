#include "core/access/mod_Cust_Modulo.h"
#include "gui/controls/ControleChange.h"
#include "gui/look/Aparencia.h"
#include "gui/look/CorFundo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

// Fields a user edits are marked in pale yellow until the window's Change control clears them.
namespace {

constexpr std::uint32_t FaceBotao = 0x8000000F;

QString fundo(const QWidget& campo) {
  return campo.palette()
      .color(qobject_cast<const QCheckBox*>(&campo) ? QPalette::Window : QPalette::Base)
      .name();
}

struct Formulario {
  QWidget janela;
  QLineEdit* nome = new QLineEdit(&janela);
  QLineEdit* codigo = new QLineEdit(&janela);  // on button face: never marked
  QComboBox* cidade = new QComboBox(&janela);
  QCheckBox* ativo = new QCheckBox("Ativo", &janela);
  ControleChange* troca = new ControleChange(&janela);

  explicit Formulario(bool mostrarEditaveis) {
    corfundo::pDefinirCorFundo(*codigo, FaceBotao);
    cidade->addItems({"Recife", "Olinda"});
    aparencia().Inicializar(janela, mostrarEditaveis, false, false, false, false);
  }
};

TEST(Objetos_Controle, CamposEditadosMarcadosELimpos) {
  UsuarioAtual.Tema = 2902;
  Formulario f(true);
  const QString faceBotao = f.codigo->palette().color(QPalette::Base).name();
  QTest::keyClicks(f.nome, "Ana");
  QTest::keyClicks(f.codigo, "12");
  f.cidade->activated(1);
  f.ativo->click();
  EXPECT_EQ(fundo(*f.nome), "#ffffc0");  // &HC0FFFF
  EXPECT_EQ(fundo(*f.cidade), "#ffffc0");
  EXPECT_EQ(fundo(*f.ativo), "#ffffc0");
  EXPECT_EQ(fundo(*f.codigo), faceBotao);

  f.troca->setCaption("limpar");
  EXPECT_EQ(fundo(*f.nome), "#ffffff");
  EXPECT_EQ(fundo(*f.cidade), "#ffffff");
  EXPECT_EQ(fundo(*f.codigo), faceBotao);
  // Check boxes go back to the theme background: button face outside the white theme.
  EXPECT_EQ(corfundo::fCorFundo(*f.ativo), FaceBotao);
  UsuarioAtual = {};
}

TEST(Objetos_Controle, SemMostrarEditaveisNadaEMarcado) {
  Formulario f(false);
  QTest::keyClicks(f.nome, "Ana");
  f.ativo->click();
  EXPECT_EQ(fundo(*f.nome), "#ffffff");
  EXPECT_NE(corfundo::fCorFundo(*f.ativo), 0xC0FFFFu);
}

// Text set by the program is not an edit.
TEST(Objetos_Controle, TextoPostoPeloProgramaNaoMarca) {
  Formulario f(true);
  f.nome->setText("Carlos");
  EXPECT_EQ(fundo(*f.nome), "#ffffff");
}

}  // namespace
