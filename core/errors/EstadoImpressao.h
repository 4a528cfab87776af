#pragma once

// Set by the cancel button of the progress window; the printing loop reads and clears it.
inline bool ImpressaoCancelada = false;
