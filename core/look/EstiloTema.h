#pragma once

#include <QByteArray>
#include <QPalette>
#include <QString>

#include <optional>

// A theme's look as its library holds it: a style file of colours and a style sheet model.
// The style file has two sections: [Paleta], with Qt's colour roles (Window=#dfe9f5 …), and
// [Folha], with the colours the model names between @ signs (@BarraInicio@ …).
namespace mod_Formulario_Menu {

struct EstiloTema {
  QPalette paleta;
  QString folha;  // empty: the style's own drawing
};

// The look of a style file over the base palette; the model is used only when the file has a
// [Folha] section. Nothing when the file is damaged: a line that is not "name=value", an
// unknown role, a colour that is not one, or a name of the model the file leaves without a
// colour.
std::optional<EstiloTema> fLerEstiloTema(const QByteArray& estilo, const QString& modelo,
                                         const QPalette& base);

}  // namespace mod_Formulario_Menu
