#pragma once

#include <QByteArray>
#include <QString>

// Windows PE files written for tests, as the suite's libraries and programs are made.
namespace arquivo_pe {

// A version resource whose translation table lists Portuguese (Brazil), Unicode, and whose
// strings are also given, with other values, for US English first.
QByteArray recursoDeVersao(const QString& empresa, const QString& versao);

// A 32-bit PE file with one section, .rsrc, holding that resource under type 16, id 1,
// language 0x416.
QByteArray arquivoPe(const QByteArray& versao);

}  // namespace arquivo_pe
