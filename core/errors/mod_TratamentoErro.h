#pragma once

#include "core/platform/Falha.h"
#include "core/platform/Plataforma.h"

#include <QString>

#include <functional>

// The one way failures reach the user: a critical message box and an entry in the error
// log LOGs/Log_Err.txt of the program folder.

// Timestamp of the report being written ("yyyy/mm/dd hh:mm:ss"); empty between reports.
inline QString DataHoraLog;
// Set the first time in a run that an existing log is opened: the size check runs once.
inline bool LogVerificado = false;

namespace mod_TratamentoErro {

// Logs at or above this many megabytes are deleted at the first report of a run.
inline constexpr double TamanhoMaximoLogMB = 75.0;

// "Ocorreu o erro " + number + " - " + description.
QString fTextoErro(const Falha& falha);
// The same followed by a line break, "Linha: " and the line (or step) number.
QString fTextoErroComLinha(const Falha& falha, int linha);

// Shows the message with the label and logs it. The message comes back with the database
// details appended. Never throws. A few reports are warnings rather than failures and show
// another icon.
void Sub_MsgErr_GravaLog(QString& mensagem, const QString& rotulo,
                         plataforma::Icone icone = plataforma::Icone::Critico);

// Runs an event handler's body: a failure is reported with the label and goes no further,
// never across the event loop.
template <typename Corpo>
void tratado(const QString& rotulo, Corpo corpo) {
  try {
    corpo();
  } catch (const Falha& falha) {
    QString mensagem = fTextoErro(falha);
    Sub_MsgErr_GravaLog(mensagem, rotulo);
  }
}

// Logs the report as Sub_MsgErr_GravaLog does, without showing it: for failures that the
// routine absorbs and that the user need not see. Never throws.
void Sub_GravaLogErro(const QString& mensagem, const QString& rotulo);

// sub_Grava_Log's flags: whether the entry starts with the run's date and time, and whether
// that date and time is taken anew.
inline constexpr bool ComDataHora = true;
inline constexpr bool SemDataHora = false;
inline constexpr bool NovaDataHora = true;
inline constexpr bool MesmaDataHora = false;

// Appends one entry to the log LOGs/Log_<nome>.txt. Never throws.
void sub_Grava_Log(const QString& nome, const QString& texto, bool comDataHora, bool novaDataHora);

// Removes every ";pwd=" fragment (any case) with its value, up to the next ";" or the end of
// the text, so no password is shown or logged.
QString fSemSenhas(const QString& texto);

// Where the details of the database engine's pending errors come from (empty when the
// database has none to tell). The database layer installs its own; returns the previous.
using FonteDetalhesBanco = std::function<QString()>;
FonteDetalhesBanco definirDetalhesBanco(FonteDetalhesBanco fonte);

}  // namespace mod_TratamentoErro
