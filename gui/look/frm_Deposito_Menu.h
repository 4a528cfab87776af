#pragma once

#include <QHash>
#include <QIcon>
#include <QWidget>

// The program's icons by the ids the toolbars give their buttons, drawn once.
class GerenciadorImagens {
 public:
  // Ids of the icons.
  static constexpr int Imprimir = 74;
  static constexpr int Exportar = 77;
  static constexpr int Filtrar = 78;
  static constexpr int FotosAusentes = 79;
  static constexpr int Html = 83;
  static constexpr int Excel = 84;
  static constexpr int ImpressoraPadrao = 88;
  static constexpr int ImpressoraPdf = 504;
  static constexpr int ImpressoraPdfPadrao = 505;
  static constexpr int ComponentePdfAusente = 506;
  static constexpr int ComponentePdfDesatualizado = 507;

  GerenciadorImagens();
  // The icon of `id`; a null icon for an id without one.
  QIcon Icons(int id) const { return icones_.value(id); }

 private:
  QHash<int, QIcon> icones_;
};

// The hidden window that holds the image manager every toolbar takes its icons from.
class frm_Deposito_Menu : public QWidget {
 public:
  static frm_Deposito_Menu& instancia();
  const GerenciadorImagens ImageManager;

 private:
  frm_Deposito_Menu();
};

// The windows the component bridge hosts its controls on: the hidden menu window by name, and
// the program's first window.
void instalarJanelasDaPonte();
