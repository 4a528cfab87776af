#pragma once

#include <QString>

#include <cstdint>

// Program-wide state that even the lowest layers read.

// The program folder with the separator at its end: the current directory at start-up.
// Empty until start-up sets it.
inline QString CaminhoAplicativo;

// The code of this program among the business system's customization modules: the right
// to use it is the permission with this code.
inline std::int32_t CodigoModulo = 9999011;
