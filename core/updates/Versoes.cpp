/*
 * Reads each dot-separated part of a version by its leading digits and rebuilds the three- or
 * four-part forms with fixed digit widths, while compararVersoes compares the same part numbers.
 * partes pads the list with empty parts so the first three or four can always be indexed; parts
 * beyond those are dropped.
 */
#include "core/updates/Versoes.h"

#include <QStringList>

#include <algorithm>

namespace versoes {
namespace {

// A part's number as Val reads it: its leading digits, 0 when there are none.
qulonglong numero(const QString& parte) {
  const QString texto = parte.trimmed();
  qsizetype fim = 0;
  while (fim < texto.size() && texto.at(fim).isDigit()) ++fim;
  return texto.left(fim).toULongLong();
}

QString comDigitos(const QString& parte, int digitos) {
  // A wider number is not cut: 100 in a two-digit slot stays "100".
  return QString::number(numero(parte)).rightJustified(digitos, '0');
}

QStringList partes(const QString& versao, int quantas) {
  QStringList lista = versao.split('.');
  while (lista.size() < quantas) lista << QString();
  return lista;
}

}  // namespace

QString fVersaoDoProduto(const QString& versaoProduto) {
  if (versaoProduto.trimmed().isEmpty()) return {};
  const QStringList p = partes(versaoProduto, 3);
  return QString::number(numero(p[0])) + "." + comDigitos(p[1], 2) + "." + comDigitos(p[2], 3);
}

QString fNormalizarVersao(const QString& versao) {
  const QStringList p = partes(versao, 4);
  return comDigitos(p[0], 2) + "." + comDigitos(p[1], 2) + "." + comDigitos(p[2], 3) + "." +
         comDigitos(p[3], 3);
}

QString fFormatarVersao(const QString& versao) {
  const QStringList p = partes(versao, 3);
  return QString::number(numero(p[0])) + "." + comDigitos(p[1], 2) + "." + comDigitos(p[2], 3);
}

int compararVersoes(const QString& a, const QString& b) {
  const bool semA = a.trimmed().isEmpty(), semB = b.trimmed().isEmpty();
  // Both empty give 0, only `a` empty gives -1, only `b` empty gives 1.
  if (semA || semB) return int(semB) - int(semA);
  const QStringList pa = partes(a, 4), pb = partes(b, 4);
  for (int i = 0; i < 4; ++i) {
    const qulonglong x = numero(pa[i]), y = numero(pb[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace versoes
