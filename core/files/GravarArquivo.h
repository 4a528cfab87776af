#pragma once

#include <QByteArray>
#include <QString>

namespace mod_Arquivos {

// Writes the whole file beside its final name and renames it into place only once it is
// complete on disk: a file of that name stays whole when writing fails (full disk, no
// permission). Throws Falha with the system's reason (61 disk full, 70 permission denied, 76
// path not found ...).
void pGravarArquivoInteiro(const QString& caminho, const QByteArray& conteudo);

}  // namespace mod_Arquivos
