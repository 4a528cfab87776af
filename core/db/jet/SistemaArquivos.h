#pragma once

#include <QString>

namespace jet {

// Whether the file lies on a network file system (NFS, SMB, CIFS, SMB2), where SQLite's
// shared memory, and so WAL, cannot be trusted. False on any failure and off Linux.
bool emSistemaDeRede(const QString& caminho);

}  // namespace jet
