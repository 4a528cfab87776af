#pragma once

#include "core/db/jet/FormatoJet.h"
#include "core/vb/ConversoesJet.h"
#include "core/vb/DatasJet.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QString>

#include <exception>
#include <new>
#include <span>

// What the Jet functions share: SQLite's arguments read as VBA converts them under Brazilian
// settings, results written back, and the table each group of functions is registered from.
namespace jet::funcoes {

using Argumentos = sqlite3_value**;
using Corpo = void (*)(sqlite3_context*, int, Argumentos);

[[noreturn]] void falhar(const char* mensagem);

bool nulo(sqlite3_value* v);
bool ehNumero(sqlite3_value* v);  // INTEGER or REAL
bool ehTexto(sqlite3_value* v);

// Text or blob bytes as stored.
QByteArray bytes(sqlite3_value* v);
// The value as CStr makes it (NULL gives ""), in UTF-8 and as a QString.
QByteArray utf8(sqlite3_value* v);
QString texto(sqlite3_value* v);
ValorJet valorJet(sqlite3_value* v);

// A number; text read with the Brazilian settings. NULL fails as VBA's "invalid use of Null",
// other text as a type mismatch.
double numero(sqlite3_value* v);
// A whole number passed to a Long: rounded half to even.
qint64 inteiro(sqlite3_value* v);
// The same passed to an Integer: beyond -32768 to 32767 it overflows.
qint64 inteiroCurto(sqlite3_value* v);
// A length or count (0 or more) and a position (1 or more).
qint64 quantidade(sqlite3_value* v);
qint64 posicao(sqlite3_value* v);
// A date: a serial, or text read as CVDate reads it.
double serial(sqlite3_value* v);
Instante instante(sqlite3_value* v);
// CDbl's reading: a number, number text, or date text as its serial.
double conversao(sqlite3_value* v);

// The 7 significant digits a Single holds, kept as the Double they print as.
double simples(double v);

void resultado(sqlite3_context* c, const QByteArray& texto);
void resultado(sqlite3_context* c, const QString& texto);
void booleano(sqlite3_context* c, bool sim);

// SQLite calls in C: a failure becomes the statement's error, never an exception through it.
template <Corpo corpo>
void protegido(sqlite3_context* c, int n, Argumentos a) {
  try {
    corpo(c, n, a);
  } catch (const FalhaFuncao& falha) {
    sqlite3_result_error(c, falha.mensagem, -1);
  } catch (const std::bad_alloc&) {
    sqlite3_result_error_nomem(c);
  } catch (const std::exception& e) {
    sqlite3_result_error(c, e.what(), -1);
  }
}

struct Registro {
  const char* nome;
  int argumentos;  // -1: any number
  Corpo corpo;
  bool deterministica = true;
};

// An aggregate: one step for each row of the group, then the result.
struct Agregacao {
  const char* nome;
  Corpo passo;
  void (*fim)(sqlite3_context*);
};

std::span<const Registro> funcoesAritmeticas();
std::span<const Registro> funcoesDeValor();
std::span<const Registro> funcoesNumericas();
std::span<const Registro> funcoesDeTexto();
std::span<const Registro> funcoesDeData();
std::span<const Agregacao> funcoesAgregadas();

}  // namespace jet::funcoes
