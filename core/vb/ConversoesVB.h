#pragma once

#include "core/platform/Falha.h"
#include "core/vb/Moeda.h"

#include <QString>
#include <QVariant>

#include <cstdint>

// Values converted as the business system's code converts them (CInt, CLng, CCur, CBool)
// under Brazilian settings: a text is read with the decimal comma, "." grouping thousands,
// blanks around; whole numbers are rounded half to even. Failures are thrown as Falha:
// 13 for a text that is no number, 6 for a value out of range, 94 for null.
namespace conversao {

std::int16_t cInt(const QVariant& valor);
std::int32_t cLng(const QVariant& valor);
Moeda cCur(const QVariant& valor);
bool cBool(const QVariant& valor);
// CStr: null fails; numbers as CStr writes them.
QString cStr(const QVariant& valor);

}  // namespace conversao
