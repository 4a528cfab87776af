#pragma once

#include <QString>

// Program-wide state that even the lowest layers read.

// The program folder with the separator at its end: the current directory at start-up.
// Empty until start-up sets it.
inline QString CaminhoAplicativo;
