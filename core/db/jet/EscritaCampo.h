#pragma once

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <optional>

// A value written into a field, converted as Jet converts it for the field's type, or
// refused as Jet refuses it. A statement and a recordset's field assignment report the
// refusals under different numbers.
namespace jet {

// A value as SQLite stores it.
struct Armazenavel {
  int tipo = SQLITE_NULL;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or NULL
  qint64 inteiro = 0;
  double real = 0;
  QByteArray bytes;  // text in UTF-8, or a blob
};

enum class Recusa { Nenhuma, Incompativel, Estouro, GrandeDemais };

// Converts the value in place into what a field of the DAO type and size holds: whole
// numbers rounded half to even, currency to 4 decimals, text read as VBA reads it under
// Brazilian settings (numbers, dates, yes/no words).
Recusa converterParaCampo(Armazenavel& valor, int tipoDao, int tamanho);

// The values a numeric or date field holds; nothing for the other types.
struct Faixa {
  double minimo;
  double maximo;
};
std::optional<Faixa> faixaDoTipo(int tipoDao);

// Yes/no as text: the words of either language, or a number (nonzero is yes).
std::optional<bool> lerSimNao(const QString& texto);

}  // namespace jet
