#pragma once

#include <QStringList>

// The closing lines an export or a report appends after the list: filled by the list's
// window before, reset to one empty entry after. One entry means none.
inline QStringList Finalizacoes{QString()};

namespace saida {
inline bool temFinalizacoes() { return Finalizacoes.size() > 1; }
inline void pExcluirFinalizacoes() { Finalizacoes = QStringList{QString()}; }
}  // namespace saida
