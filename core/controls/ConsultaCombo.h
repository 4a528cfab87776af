#pragma once

#include "core/platform/Falha.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class Camada_BaseDados;

// What pCarregarCombo reads for a combo of records, without the combo: the statement, the
// row texts and the rows themselves.
namespace consulta_combo {

// The displayed field. A supplier's name ("NOME" or "NOME AS FORNOME" of a table named
// TABELA_FOR...) is shown as its trade name where the company asks for trade names and the
// supplier has one; `mostrarFantasia` is asked only then.
QString fCampoExibido(const Camada_BaseDados& base, const QString& vTabela, const QString& vCampo1,
                      const std::function<bool()>& mostrarFantasia);

// "SELECT " + displayed field + (", " + vCampo2) + " FROM " + vTabela.
QString fSqlCarregarCombo(const Camada_BaseDados& base, const QString& vTabela,
                          const QString& vCampo1, const QString& vCampo2,
                          const std::function<bool()>& mostrarFantasia);

// A statement that orders its rows itself: the combo must not sort them again.
bool fTemOrderBy(const QString& sql);

// A record's text: trimmed, empty for null, "0.00" (with the decimal comma) for a number
// when asked.
QString fTextoLinha(const QVariant& valor, bool vFormatarStandart);

// The extra first row: " (" + text + ")", or the bare text.
QString fTextoPrimeiraLinha(const QString& vPadrao, bool vFormatarStandart,
                            bool vPrimeiraSemParenteses);

struct LinhasCombo {
  // The statement ran: the combo's rows are replaced by these. A statement that fails
  // leaves the combo as it was.
  bool lida = false;
  QList<QString> textos;
  QList<QVariant> codigos;  // null in a list without a code column
  bool comPrimeiraLinha = false;
  bool semOrdenacao = false;
  // The record text with the most characters, kept while the Zenfa database is open: the
  // drop-down is widened to it when the font changes.
  QString maisLongo;
  // The rows read before a failure stay.
  std::optional<Falha> falha;
};

// The rows of the combo: the first row (code -1 with a code column), then one per record.
// Nothing is read when vTabela is empty.
LinhasCombo fLerLinhasCombo(Camada_BaseDados& base, const QString& vTabela, const QString& vCampo1,
                            const QString& vCampo2, const QString& vPadrao, bool vFormatarStandart,
                            bool vPrimeiraSemParenteses);

}  // namespace consulta_combo
