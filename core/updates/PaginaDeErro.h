#pragma once

#include <QString>

namespace paginas {

// "Página não encontrada" when a line of the downloaded file, in upper case, holds
// "PÁGINA NÃO ENCONTRADA" (the server's not-found page); else an empty text.
QString FUNC_MSG_Erro_Download(const QString& arquivo);

}  // namespace paginas
