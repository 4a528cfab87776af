#pragma once

#include <QString>

#include <functional>

// Replacing a component's file by the server's copy: the current file waits under its "_BKP"
// name until the new one has passed its tests, the versions decide which one stays, and the
// previous version goes to the program's "Backup" folder. Components with an installer are
// installed after the program has ended.
namespace Rotinas_Fotos {

// Replaces one component. Messages are shown in a box when the three flags are false and
// handed back in `mensagem` otherwise (the no-connection message is always shown).
bool Func_Atualizar_Modulos(const QString& titulo, const QString& caminhoLocal,
                            const QString& endereco, QString& mensagem, bool origemLocal,
                            bool semVerificacao, bool silencioso, const QString& dependencias);

// After a download: keeps the new file `novo` or brings `backup` back, by their versions.
bool Func_Verifica_Versoes_e_Atualiza(const QString& novo, const QString& backup,
                                      QString& mensagem);

// Downloads each of the comma-separated files from the address's folder into the local
// path's folder.
void pDownloadDependencias(const QString& caminhoLocal, const QString& endereco,
                           const QString& dependencias);

// The user's temporary folder, "Temp" under the user profile, made when missing.
QString fPastaTemporaria();

// Downloads the component's installer to the user's temporary folder and, when the user
// agrees to close the program, starts it once the program has ended. Declined, it answers
// false with "Atualização cancelada!".
bool fInstalarComponente(const QString& titulo, const QString& caminhoLocal,
                         const QString& endereco, QString& mensagem, const QString& versaoMinima,
                         bool carregado);

// Starts the installer (with "/SILENT") as soon as the process `processo` is gone, without
// waiting for it; false when it cannot be started.
bool iniciarInstaladorAoTerminar(const QString& instalador, qint64 processo);

// What starts a downloaded installer after the program; tests record it instead. Returns the
// previous one.
using LancadorInstalador = std::function<bool(const QString& instalador)>;
LancadorInstalador definirLancadorInstalador(LancadorInstalador lancador);

}  // namespace Rotinas_Fotos
