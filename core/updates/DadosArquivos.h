#pragma once

#include <QString>

// A file's version record. A component of ours keeps it in the ELF section ".vavad_versao"
// (see RegistroVersao.h); a file without one is not Available and has empty fields.
struct DadosArquivos {
  QString FullPathName;
  bool Available = false;
  QString CompanyName;
  QString FileDescription;
  QString ProductName;
  QString ProductVersion;
  QString FileVersion;

  // Sets FullPathName to the file's full path and reads its record at once. A damaged,
  // truncated or unreadable file has none.
  void definirCaminho(const QString& caminho);
};
