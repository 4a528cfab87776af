#include "core/platform/Plataforma.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

struct Caso {
  const char* filtroComum;
  QStringList esperados;
};

const Caso Casos[] = {
    // The photo command's filter: the description keeps its own patterns, Qt's follow it.
    {"Imagens (*.jpg;*.bmp;*.gif;*.pcx)|*.jpg;*.bmp;*.gif;*.pcx|Todos Arquivos (*.*)|*.*",
     {"Imagens (*.jpg;*.bmp;*.gif;*.pcx) (*.jpg *.bmp *.gif *.pcx)", "Todos Arquivos (*.*) (*)"}},
    {"Imagens|*.bmp;*.jpg|Todos|*.*", {"Imagens (*.bmp *.jpg)", "Todos (*)"}},
    {"", {}},
    // Blanks around the parts, empty patterns and a trailing bar are the common dialog's noise.
    {" Planilhas | *.xls ; ;*.XLS |", {"Planilhas (*.xls *.XLS)"}},
    // A description without patterns after it is no entry.
    {"Texto|*.txt|Sem padrões", {"Texto (*.txt)"}},
    // An entry whose patterns are all blank lists every file.
    {"Qualquer|;", {"Qualquer (*)"}},
    // Only the whole "*.*" means every file; "*.*x" and "a*.*" keep their meaning.
    {"Vários|a*.*;*.*x", {"Vários (a*.* *.*x)"}},
};

TEST(FiltroDoDialogo, ViraFiltrosDoQt) {
  for (const Caso& caso : Casos)
    EXPECT_EQ(plataforma::filtrosQt(caso.filtroComum), caso.esperados) << caso.filtroComum;
}

}  // namespace
