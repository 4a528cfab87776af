#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

// "Zenfa Vavad - Versão 11.01.001": minor as two digits, revision as three.
QString tituloPrincipal(int major, int minor, int revisao);
// The caption of this build.
QString tituloPrincipal();

// Geometry of the main window's controls in twips. The controls of page 0 are placed on that
// tab page, the contents of a frame in the frame, everything else on the window.
struct GeometriaPrincipal {
  QRect SSTab1;
  QRect Picture2;
  QRect Label1_0, txArquivo, imgAbrir, Command6;
  QRect TxCodigo, ComboPro, ComboCli, ComboFunc, ComboForn;
  QRect Imagem;  // every element of Imagem and of Borda, each in its own frame
  QRect Frame;   // Frame(1) to Frame(4)
  QRect Picture1;
  QRect botSincronizar, botLimpar, btnWebCam, Command1, Command2, Command5, botSemRegistros;
};

// The window's inner size and its controls as designed.
inline constexpr QSize TamanhoProjetoPrincipal{6960, 5025};
const GeometriaPrincipal& geometriaProjetoPrincipal();

struct LayoutPrincipal {
  GeometriaPrincipal controles;
  QRect caixaFoto;  // where a photo is fitted, in the frame of its kind
};

// Places the controls for a window of the given inner size. `atual` holds the sizes and tops
// the rules keep; `paginaSSTab1` is how far the page area of SSTab1 lies inside its edges
// (tab bar and frame), which only the widget knows.
LayoutPrincipal calcularLayoutPrincipal(QSize interior, const GeometriaPrincipal& atual,
                                        const QMargins& paginaSSTab1);
