#pragma once

#include <QString>

#include <optional>

// The paper trays of a CUPS printer, as its PPD file lists them (the choices of "InputSlot").
namespace bandejas {

// The slot for the print dialog's tray (1 upper, 2 lower, 3 middle, 4 manual feed): the
// choice whose keyword names that tray ("Upper", "Tray1" ...), looked for by the exact name
// first and then within the keyword; nothing when the printer has no such tray or the file
// cannot be read.
std::optional<QString> fSlotDaBandeja(const QString& arquivoPpd, int indice);

// The slot of the CUPS queue `impressora` for that tray; nothing without CUPS, without a PPD or
// without the tray.
std::optional<QString> fSlotDaImpressora(const QString& impressora, int indice);

}  // namespace bandejas
