#pragma once

#include <cstdint>

// Set by the cancel button of the progress window; the printing loop reads and clears it.
inline bool ImpressaoCancelada = false;
// A report is being printed: a second one asked for meanwhile is not started.
inline bool ImpressaoEmAndamento = false;
// Left by the print dialog for the report: 1 portrait, 2 landscape (0 until the dialog was
// confirmed once), and the rows between two separator lines (0 for none).
inline std::int16_t OrientacaoImpressao = 0;
inline std::int16_t IntervaloLinhaSeparadora = 0;
