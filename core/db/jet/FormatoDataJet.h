#pragma once

#include <QString>
#include <QStringView>

// The date patterns of Format (FormatoJet.h), with the Brazilian names of months and weekdays.
namespace jet {

// Whether a section holds a date token: the first section decides that a pattern is a date one.
bool ehPadraoData(QStringView secao);

// An OLE serial through one section of a date pattern. Throws FalhaFuncao for a date outside
// the years 100–9999.
QString formatarData(double serial, QStringView secao);

}  // namespace jet
