/*
 * Applies the current theme's look to a window and to every control gathered by fControles. That
 * covers the background colour, the interface font, grid rows, the progress bar colour and the
 * widths of check boxes. pFormatarJanela stores the options it was given on the window itself. On
 * a theme change, pFormatarJanelasAbertas reads those options back and formats each window again
 * with them, so only windows that went through pFormatarJanela are reformatted.
 */
#include "gui/look/FormatarFormulario.h"

#include "core/access/mod_Cust_Modulo.h"
#include "core/bridge/HostContainer.h"
#include "core/look/TemasVisuais.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/Twips.h"
#include "gui/look/CorFundo.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>

namespace formatacao {
namespace {

using namespace mod_Formulario_Menu;

// Where a window keeps the options it was formatted with, for a later change of theme.
constexpr char PropriedadeOpcoes[] = "vavadFormatacao";

constexpr std::uint32_t CorBarraProgresso = 13603685;  // &HCF9365
constexpr double AlturaLinhaGrade = 269.8583;          // twips
constexpr int FolgaCaixaMarcacao = 450;                // twips beside a check box's caption

// The theme is read anew on each call, so a reformat after a theme change picks up the new
// background.
std::uint32_t fundoTema() { return fCorFundoTema(UsuarioAtual.Tema); }

// Twips are rounded to the nearest whole number before conversion: 269.8583 plus 0.5 truncates to
// 270. The rounding assumes a non-negative value.
int pixels(double valorTwips) {
  return twips::paraPixels(static_cast<int>(valorTwips + 0.5), twips::dpiTela());
}

// Containers whose children are controls of the window; the parts a control is made of
// (a combo's editor, a view's scroll bars, a user control's inner widgets) are not.
bool fRecipiente(const QWidget& controle) {
  // Plain QWidget and QFrame are compared exactly, so their subclasses are not entered: a QLabel,
  // for example, is a QFrame. The other containers match by cast, subclasses included.
  const QMetaObject* classe = controle.metaObject();
  return classe == &QWidget::staticMetaObject || classe == &QFrame::staticMetaObject ||
         qobject_cast<const QGroupBox*>(&controle) || qobject_cast<const QTabWidget*>(&controle) ||
         qobject_cast<const QStackedWidget*>(&controle) ||
         qobject_cast<const QSplitter*>(&controle);
}

// Depth first, in children() order, so a container comes right before its contents. A child that
// is a window is skipped along with everything under it.
void pColetarControles(const QWidget& pai, QList<QWidget*>& controles) {
  for (QObject* filho : pai.children()) {
    auto* controle = qobject_cast<QWidget*>(filho);
    if (!controle || controle->isWindow()) continue;
    controles << controle;
    if (fRecipiente(*controle)) pColetarControles(*controle, controles);
    // A scroll area's content widget is a child of its viewport, not of the scroll area, so it is
    // added and searched explicitly.
    if (auto* rolagem = qobject_cast<QScrollArea*>(controle); rolagem && rolagem->widget()) {
      controles << rolagem->widget();
      pColetarControles(*rolagem->widget(), controles);
    }
  }
}

// The family always becomes FonteInterface, while the size changes only when manterTamanho is
// false. Bold, italic and the other attributes of the given font are kept.
QFont fFonteInterface(QFont fonte, bool manterTamanho) {
  pPadroesFonteInterface();
  fonte.setFamily(FonteInterface);
  if (!manterTamanho) fonte.setPointSize(TamanhoFonteInterface);
  return fonte;
}

// Removes accelerator marks the way they are drawn. For example, "Sal&var && sair" becomes "Salvar
// \x01 sair" and then "Salvar & sair".
QString fSemAtalho(QString texto) {
  texto.replace(QLatin1String("&&"), QLatin1String("\x01"));
  texto.remove('&');
  return texto.replace('\x01', '&');
}

void pFormatarGrade(QTableView& grade, const Opcoes& opcoes) {
  QPalette paleta = grade.palette();
  // Alternate rows are painted in CorLinhaImpar.
  paleta.setColor(QPalette::AlternateBase, corfundo::fCorQt(CorLinhaImpar));
  grade.setPalette(paleta);
  grade.setAlternatingRowColors(true);
  grade.setShowGrid(true);
  grade.setDragEnabled(false);
  grade.setSelectionBehavior(QAbstractItemView::SelectRows);
  // The header's minimum drops to 1 pixel so that it cannot hold rows above the default height set
  // next.
  grade.verticalHeader()->setMinimumSectionSize(1);
  grade.verticalHeader()->setDefaultSectionSize(pixels(AlturaLinhaGrade));
  if (BancoAberto)
    grade.horizontalHeader()->setFont(
        fFonteInterface(grade.horizontalHeader()->font(), opcoes.manterTamanhos));
}

void pFormatarControle(QWidget& controle, const Opcoes& opcoes) {
  if (BancoAberto) {
    controle.setFont(fFonteInterface(controle.font(), opcoes.manterTamanhos));
    // User controls that keep their font in properties of their own.
    if (controle.property("FontName").isValid()) {
      controle.setProperty("FontName", FonteInterface);
      if (!opcoes.manterTamanhos) controle.setProperty("FontSize", TamanhoFonteInterface);
    }
  }

  // Group boxes, radio buttons, check boxes and plain QFrames take the theme background. Other
  // frames and fields keep theirs.
  if (qobject_cast<QGroupBox*>(&controle) || qobject_cast<QRadioButton*>(&controle) ||
      qobject_cast<QCheckBox*>(&controle) || controle.metaObject() == &QFrame::staticMetaObject)
    corfundo::pDefinirCorFundo(controle, fundoTema());
  // User controls that take the background on a part of their own.
  for (const char* propriedade : {"BackColorImage", "CorFundo"})
    if (controle.property(propriedade).isValid())
      controle.setProperty(propriedade, QVariant::fromValue(fundoTema()));

  // A label showing a picture gets the theme background and no frame. A text label stops filling
  // its background, so whatever is behind it shows through.
  if (auto* rotulo = qobject_cast<QLabel*>(&controle)) {
    if (!rotulo->pixmap().isNull()) {
      rotulo->setFrameShape(QFrame::NoFrame);
      corfundo::pDefinirCorFundo(*rotulo, fundoTema());
    } else {
      rotulo->setAutoFillBackground(false);
    }
  } else if (auto* barra = qobject_cast<QProgressBar*>(&controle)) {
    QPalette paleta = barra->palette();
    paleta.setColor(QPalette::Highlight, corfundo::fCorQt(CorBarraProgresso));
    barra->setPalette(paleta);
  } else if (auto* grade = qobject_cast<QTableView*>(&controle)) {
    if (!opcoes.manterGrades) pFormatarGrade(*grade, opcoes);
  } else if (auto* caixa = qobject_cast<QCheckBox*>(&controle)) {
    // The width becomes the caption's drawn width without its & marks, plus 450 twips for the box
    // and the gap. The height stays as it was.
    if (BancoAberto)
      caixa->resize(caixa->fontMetrics().horizontalAdvance(fSemAtalho(caixa->text())) +
                        pixels(FolgaCaixaMarcacao),
                    caixa->height());
  } else if (auto* arvore = qobject_cast<QTreeView*>(&controle)) {
    arvore->setRootIsDecorated(true);
  }
}

}  // namespace

void pFormatarJanela(QWidget& janela, const Opcoes& opcoes) {
  // Four booleans in the order of Opcoes. pFormatarJanelasAbertas reads them back in that same
  // order.
  janela.setProperty(PropriedadeOpcoes, QVariantList{opcoes.manterFundoEFonte, opcoes.manterGrades,
                                                     opcoes.semMoldura, opcoes.manterTamanhos});
  // frm_Favoritos never gets the theme background or the interface font, and neither does any
  // window formatted with manterFundoEFonte.
  if (janela.objectName() != QLatin1String("frm_Favoritos") && !opcoes.manterFundoEFonte) {
    corfundo::pDefinirCorFundo(janela, fundoTema());
    if (BancoAberto) janela.setFont(fFonteInterface(janela.font(), opcoes.manterTamanhos));
  }
  // The window's frame is the window manager's: it follows the desktop, not the theme.
  for (QWidget* controle : fControles(janela)) pFormatarControle(*controle, opcoes);
  // A component hosted for the bridge draws its own look in the user's theme.
  for (HostContainer* host : janela.findChildren<HostContainer*>())
    host->SetTemaAtual(UsuarioAtual.Tema);
  // A window named FRM_DLL_ (in any case) that declares a TrocarTema() method is told to redraw
  // itself. indexOfMethod needs the normalized signature, brackets included.
  if (janela.objectName().startsWith(QLatin1String("FRM_DLL_"), Qt::CaseInsensitive) &&
      janela.metaObject()->indexOfMethod("TrocarTema()") >= 0)
    QMetaObject::invokeMethod(&janela, "TrocarTema");
}

QList<QWidget*> fControles(const QWidget& janela) {
  QList<QWidget*> controles;
  pColetarControles(janela, controles);
  return controles;
}

// A top-level widget without the four stored options, such as one never formatted, is skipped.
void pFormatarJanelasAbertas() {
  for (QWidget* janela : QApplication::topLevelWidgets()) {
    const QVariantList dadas = janela->property(PropriedadeOpcoes).toList();
    if (dadas.size() != 4) continue;
    pFormatarJanela(*janela,
                    {dadas[0].toBool(), dadas[1].toBool(), dadas[2].toBool(), dadas[3].toBool()});
  }
}

}  // namespace formatacao
