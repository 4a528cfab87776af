#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace mod_Arquivos {

// Finds the "*.JPG" files of one folder by name without regard to case, as the file systems
// of Windows do, and gives each one's real name. A name is looked for as it is written, then
// in capitals, then among the folder's names that are not all capitals ("123.jpg", which
// were read once when the search began): a folder named as the program names its files
// ("123.JPG") thus costs no memory however large it grows.
class ArquivosSemCaixa {
 public:
  // Throws Falha when the folder cannot be read.
  explicit ArquivosSemCaixa(const QString& pasta);

  // The real name of the folder's file called `nome` in any case, or nothing: no such
  // file, or `nome` is not a plain file name (a separator in it would reach another folder).
  std::optional<QString> nomeReal(const QString& nome) const;

 private:
  bool arquivoComum(const QString& nome) const;

  QString pasta_;
  // Case-folded name -> real name, for the names that are not all capitals.
  QHash<QString, QString> minusculas_;
};

// The path of the file `nome` in the folder `pasta`, found without regard to case (component
// files keep their catalogue names, whatever case an installation gave them): the name as
// written when that file exists, else the folder's first file of that name in any case, else
// the name as written.
QString fArquivoSemCaixa(const QString& pasta, const QString& nome);

}  // namespace mod_Arquivos
