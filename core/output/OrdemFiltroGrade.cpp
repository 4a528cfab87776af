/*
 * Sorts and filters a list by setting Sort or Filter on the recordset it shows, opening a new
 * recordset from that one, handing it to the grid and then restoring the shown recordset's own
 * Filter and Sort. fCondicaoFiltro turns the selected rows' values of one field into a condition.
 * pFiltrarGrid joins one such condition per column with "and" and marks the caption.
 */
#include "core/output/OrdemFiltroGrade.h"

#include "core/db/Camada_BaseDados.h"
#include "core/db/jet/TiposJet.h"

#include <QLocale>

namespace saida {
namespace {

// Error 3700 is cleared and the step tried once more; the second time the new recordset is
// asked as a dynaset.
constexpr long ErroRepetido = 3700;

// A new recordset from the list's own with `ajustar` applied to it; the list then shows it.
template <typename Ajuste>
bool reabrir(GradeRecordset& grade, Ajuste ajustar) {
  dao::Recordset* atual = grade.recordset();
  if (!atual) return false;
  // Saved so that the shown recordset gets its settings back whether or not the new one opens.
  const QString filtro = atual->Filter(), ordem = atual->Sort();
  for (int tentativa = 0; tentativa < 2; ++tentativa) {
    try {
      ajustar(*atual);
      const int tipo = tentativa == 0 ? atual->Type() : int(dao::dbOpenDynaset);
      std::unique_ptr<dao::Recordset> novo = atual->OpenRecordset(tipo);
      atual->setFilter(filtro);
      atual->setSort(ordem);
      grade.mostrar(std::move(novo));
      return true;
    } catch (const Falha& falha) {
      atual->setFilter(filtro);
      atual->setSort(ordem);
      // Any other failure returns false at once, and a second 3700 leaves the loop and also
      // returns false.
      if (falha.numero() != ErroRepetido) return false;
    }
  }
  return false;
}

QString numeroSql(double valor) {
  // The C locale keeps a dot decimal with no grouping, and the shortest form reads back as the
  // same number: 1234.5 gives "1234.5".
  return QLocale::c().toString(valor, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

bool pOrdenarGrid(GradeRecordset& grade, int coluna, bool vCrescente) {
  if (coluna < 0 || coluna >= grade.Cols()) return false;
  const QString ordem =
      "[" + grade.nomeCampo(coluna) + "]" + (vCrescente ? QString(" ASC") : QString(" DESC"));
  return reabrir(grade, [&ordem](dao::Recordset& rs) { rs.setSort(ordem); });
}

QString fCondicaoFiltro(const QString& campo, int tipo, const QList<dao::Valor>& valores) {
  QStringList lista;
  bool nulos = false;
  for (const dao::Valor& valor : valores) {
    // Invalid, null and empty-text values give no literal and only add the isnull test.
    if (!valor.isValid() || valor.isNull() ||
        (valor.metaType().id() == QMetaType::QString && valor.toString().isEmpty())) {
      nulos = true;
      continue;
    }
    QString literal;
    // The field's type is checked first, so in a text or memo field every value is quoted, numbers
    // too.
    if (tipo == dao::dbText || tipo == dao::dbMemo)
      literal = Camada_BaseDados::entreApostrofos(valor.toString());
    else if (valor.metaType().id() == QMetaType::QDateTime)
      literal = numeroSql(jet::paraSerialOle(valor.toDateTime()));
    else if (valor.metaType().id() == QMetaType::Bool)
      literal = valor.toBool() ? "-1" : "0";
    else if (valor.metaType().id() == QMetaType::QString)
      literal = valor.toString();
    else
      literal = numeroSql(valor.toDouble());
    if (!lista.contains(literal)) lista.append(literal);
  }
  const QString nulo = "isnull([" + campo + "])";
  // Example: values 1, null and 2 on the numeric field Qtd give "[Qtd] in(1,2) or isnull([Qtd])",
  // and nulls alone give just the isnull test.
  if (lista.isEmpty()) return nulos ? nulo : QString();
  QString condicao = "[" + campo + "] in(" + lista.join(',') + ")";
  if (nulos) condicao += " or " + nulo;
  return condicao;
}

bool pFiltrarGrid(GradeRecordset& grade, const QList<long>& linhas, const QList<int>& colunas) {
  if (linhas.isEmpty() || !grade.recordset()) return false;
  QString filtro;
  for (const int coluna : colunas) {
    QList<dao::Valor> valores;
    for (const long linha : linhas) valores.append(grade.CellValue(coluna, linha));
    const QString condicao =
        fCondicaoFiltro(grade.nomeCampo(coluna), grade.tipoCampo(coluna), valores);
    if (condicao.isEmpty()) continue;
    // Three conditions a, b and c nest as "((a) and (b)) and (c)".
    filtro = filtro.isEmpty() ? condicao : "(" + filtro + ") and (" + condicao + ")";
  }
  if (!reabrir(grade, [&filtro](dao::Recordset& rs) { rs.setFilter(filtro); })) return false;
  QString caption = grade.Caption().trimmed();
  if (!caption.endsWith(MarcaFiltrado)) caption += QString(" ") + MarcaFiltrado;
  grade.setCaption(caption);
  return true;
}

}  // namespace saida
