#include "gui/look/VisualTema.h"

#include "core/look/EstiloTema.h"
#include "core/look/TemasVisuais.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProxyStyle>
#include <QResource>
#include <QStyle>
#include <QStyleFactory>

namespace visual {
namespace {

constexpr char RaizBiblioteca[] = "/tema-ativo";

// The library whose resources are registered now; one at a time.
QString& bibliotecaRegistrada() {
  static QString caminho;
  return caminho;
}

bool fRegistrarBiblioteca(const QString& caminho) {
  QString& registrada = bibliotecaRegistrada();
  if (registrada == caminho) return true;
  if (!registrada.isEmpty()) QResource::unregisterResource(registrada, RaizBiblioteca);
  registrada.clear();
  if (!QResource::registerResource(caminho, RaizBiblioteca)) return false;
  registrada = caminho;
  return true;
}

std::optional<QByteArray> fLer(const QString& recurso) {
  QFile arquivo(recurso);
  if (!arquivo.open(QIODevice::ReadOnly)) return std::nullopt;
  return arquivo.readAll();
}

// Fusion with tighter tabs than its own: the main window's five captions fit its design width
// without scroll buttons, and its lower tab bar leaves Command6 its margin. The themes' style
// sheets draw over it.
class EstiloPrograma : public QProxyStyle {
 public:
  EstiloPrograma() : QProxyStyle(QStyleFactory::create("Fusion")) {}

  int pixelMetric(PixelMetric metrica, const QStyleOption* opcao,
                  const QWidget* widget) const override {
    const int valor = QProxyStyle::pixelMetric(metrica, opcao, widget);
    const bool espaco = metrica == PM_TabBarTabHSpace || metrica == PM_TabBarTabVSpace;
    return espaco ? valor * 2 / 3 : valor;
  }
};

}  // namespace

void pInstalarEstiloPrograma() {
  // Fonts and palettes given to a window reach its controls under a style sheet too.
  QApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles);
  QApplication::setStyle(new EstiloPrograma);
}

bool fCarregarVisual(std::int32_t tema) {
  const mod_Formulario_Menu::Tema& linha = mod_Formulario_Menu::fTema(tema);
  QString pasta;
  QString estilo;
  if (linha.biblioteca) {
    if (!fRegistrarBiblioteca(QDir::current().absoluteFilePath(linha.biblioteca))) return false;
    pasta = QString(":") + RaizBiblioteca;
    estilo = linha.estilo;
  } else {
    pasta = ":/temas-simples";
    estilo = QString("Visual%1.ini").arg(linha.valorVisual);
  }
  const auto arquivoEstilo = fLer(pasta + "/" + estilo);
  const auto modelo = fLer(pasta + "/Tema.qss");
  if (!arquivoEstilo || !modelo) return false;
  const auto visual = mod_Formulario_Menu::fLerEstiloTema(
      *arquivoEstilo, QString::fromUtf8(*modelo), QApplication::style()->standardPalette());
  if (!visual) return false;
  // The sheet first: changing it polishes every widget again, and the palette then reaches them.
  if (qApp->styleSheet() != visual->folha) qApp->setStyleSheet(visual->folha);
  QApplication::setPalette(visual->paleta);
  return true;
}

}  // namespace visual
