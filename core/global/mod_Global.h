#pragma once

#include <QString>

#include <optional>

namespace mod_Global {

// When the old file exists, puts it in the new one's place (replacing it). Throws Falha
// when the rename fails, leaving both files as they were.
void pRenomearArquivo(const QString& antigo, const QString& novo);

// True when another program has the file in use, so it cannot be written now. Failures
// other than that are reported and give false.
bool Func_Arq_Em_Uso(const QString& caminho);

// The text read as a date and written "dd/mm/yyyy"; nothing when it is no date.
std::optional<QString> fFormatarData(const QString& texto);

// True when the text is a date already written as "dd/mm/yyyy".
bool fDataValida(const QString& texto);

// The digits of the text, in order.
QString fSomenteNumeros(const QString& texto);

}  // namespace mod_Global
