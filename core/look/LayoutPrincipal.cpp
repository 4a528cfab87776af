#include "core/look/LayoutPrincipal.h"

#include "core/platform/Versao.h"

QString tituloPrincipal(int major, int minor, int revisao) {
  return QStringLiteral("Zenfa Vavad - Versão %1.%2.%3")
      .arg(major)
      .arg(minor, 2, 10, QLatin1Char('0'))
      .arg(revisao, 3, 10, QLatin1Char('0'));
}

QString tituloPrincipal() { return tituloPrincipal(versao::Major, versao::Minor, versao::Revisao); }

const GeometriaPrincipal& geometriaProjetoPrincipal() {
  // Laid out for the design size; the sizes are what the controls need at 96 dpi.
  static const GeometriaPrincipal projeto{
      .SSTab1 = {-30, 600, 7020, 4455},
      .Picture2 = {4755, 60, 2100, 480},
      .Label1_0 = {105, 240, 1500, 225},
      .txArquivo = {105, 480, 6315, 330},
      .imgAbrir = {6525, 495, 300, 300},
      .Command6 = {5595, 3630, 1215, 375},
      .TxCodigo = {105, 105, 1500, 330},
      .ComboPro = {1710, 105, 5160, 330},
      .ComboCli = {105, 105, 6765, 330},
      .ComboFunc = {105, 105, 6765, 330},
      .ComboForn = {105, 105, 6765, 330},
      .Imagem = {105, 540, 4935, 3450},
      .Frame = {0, 930, 6960, 4095},
      .Picture1 = {5165, 1365, 1710, 3555},
      .botSincronizar = {5270, 1560, 1500, 375},
      .botLimpar = {5270, 2040, 1500, 375},
      .btnWebCam = {5270, 2520, 1500, 375},
      .Command1 = {5270, 3000, 1500, 375},
      .Command2 = {5270, 3480, 1500, 375},
      .Command5 = {5270, 3960, 1500, 375},
      .botSemRegistros = {5270, 4440, 1500, 375},
  };
  return projeto;
}

LayoutPrincipal calcularLayoutPrincipal(QSize interior, const GeometriaPrincipal& atual,
                                        const QMargins& paginaSSTab1) {
  constexpr int m = 15;
  constexpr int M = 105;
  const int largura = interior.width();
  const int altura = interior.height();
  LayoutPrincipal r{atual, {}};
  GeometriaPrincipal& g = r.controles;

  // The tab control overhangs the left, right and bottom edges, hiding its own border there.
  const int topoAbas = atual.SSTab1.top();
  g.SSTab1 = {-30, topoAbas, largura + 4 * m, altura - topoAbas + 2 * m};
  const QRect cliente = g.SSTab1.marginsRemoved(paginaSSTab1);

  g.Picture2.moveLeft(largura - g.Picture2.width() - M);

  // Page 0 measures from the whole tab control, not from its page.
  g.Label1_0.moveLeft(M);
  g.txArquivo.moveLeft(M);
  g.txArquivo.setWidth(g.SSTab1.width() - 3 * M - g.imgAbrir.width() - 90);
  g.imgAbrir.moveTo(g.txArquivo.left() + g.txArquivo.width() + M, g.txArquivo.top() + 15);
  g.Command6.moveTo(g.SSTab1.width() - g.Command6.width() - 210,
                    g.SSTab1.height() - g.Command6.height() - 450);

  g.TxCodigo.moveTo(M, M);
  g.ComboPro = {g.TxCodigo.width() + 2 * M, M, cliente.width() - g.TxCodigo.width() - 3 * M + 15,
                g.ComboPro.height()};
  for (QRect* combo : {&g.ComboCli, &g.ComboFunc, &g.ComboForn})
    *combo = {M, M, cliente.width() - 2 * M + 15, combo->height()};

  // The photo box is the image area itself: its size comes from the window alone, never from
  // where the last fitted photo left Imagem(0), so minimising and restoring cannot shrink it.
  const int topoFoto = g.TxCodigo.height() + 2 * M;
  const int larguraFoto = cliente.width() - g.Picture1.width() - 3 * M;
  g.Imagem = {M, topoFoto, larguraFoto, cliente.height() - topoFoto - M};
  r.caixaFoto = g.Imagem;

  g.Picture1 = {cliente.width() - g.Picture1.width() - M + 20,
                cliente.top() + g.ComboFunc.top() + g.ComboFunc.height(), g.Picture1.width(),
                cliente.height() - g.Imagem.top()};

  g.Frame = cliente;

  // The button column is stacked from the bottom of Picture1 upwards.
  int base = g.Picture1.top() + g.Picture1.height() - M;
  for (QRect* botao : {&g.botSemRegistros, &g.Command5, &g.Command2, &g.Command1, &g.btnWebCam,
                       &g.botLimpar, &g.botSincronizar}) {
    *botao = {g.Picture1.left() + M, base - botao->height(), g.Picture1.width() - 2 * M,
              botao->height()};
    base = botao->top() - M;
  }
  return r;
}
