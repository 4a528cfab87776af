/*
 * Lists the visible columns of a grid in display order; stable_sort keeps index order among
 * columns that share a position.
 */
#include "core/output/Grade.h"

#include <algorithm>

namespace saida {

QList<int> fColunasVisiveis(const Grade& grade) {
  QList<int> visiveis;
  for (int c = 0; c < grade.Cols(); ++c)
    if (grade.Visible(c)) visiveis.append(c);
  std::stable_sort(visiveis.begin(), visiveis.end(),
                   [&grade](int a, int b) { return grade.ColPosition(a) < grade.ColPosition(b); });
  return visiveis;
}

}  // namespace saida
