#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A file's version record: a PE file's version resource (the strings of the first language
// and code page its translation table lists), or, for a component of ours, the ELF section
// ".vavad_versao" (see RegistroVersao.h), or, for an installer script, the same lines in the
// comments under its "#!" line. A file without one is not Available and has empty fields.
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

 private:
  void lerRecursoDeVersao(const QByteArray& recurso);
  // "Name=value" lines of our own record.
  void lerLinhas(const QList<QByteArray>& linhas);
};
