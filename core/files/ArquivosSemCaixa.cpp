/*
 * Resolves file names in one folder without regard to case. The constructor walks the folder once
 * with LeituraPasta and keeps only the JPG names that are not all capitals. nomeReal then tries
 * the name as written, then its capitals, then that map, and confirms each candidate with stat as
 * a regular file. fArquivoSemCaixa instead lists the whole folder on each call.
 */
#include "core/files/ArquivosSemCaixa.h"

#include "core/files/LeituraPasta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace mod_Arquivos {
ArquivosSemCaixa::ArquivosSemCaixa(const QString& pasta) : pasta_(pasta) {
  LeituraPasta leitura(pasta);
  while (const auto entrada = leitura.proxima()) {
    if (entrada->pasta || !fNomeJpg(entrada->nome) || entrada->nome == entrada->nome.toUpper())
      continue;
    // Of two names that differ only in case, the same one wins whatever the folder's order.
    QString& real = minusculas_[entrada->nome.toCaseFolded()];
    // QString's < compares UTF-16 code units, so of "A.jpg" and "a.jpg" the entry keeps "A.jpg".
    if (real.isEmpty() || entrada->nome < real) real = entrada->nome;
  }
}

bool ArquivosSemCaixa::arquivoComum(const QString& nome) const {
  struct stat dados {};
  return ::stat(QFile::encodeName(pasta_ + '/' + nome).constData(), &dados) == 0 &&
         S_ISREG(dados.st_mode);
}

std::optional<QString> ArquivosSemCaixa::nomeReal(const QString& nome) const {
  if (!fNomeSimples(nome)) return std::nullopt;
  if (arquivoComum(nome)) return nome;
  const QString maiusculas = nome.toUpper();
  if (maiusculas != nome && maiusculas.toCaseFolded() == nome.toCaseFolded() &&
      arquivoComum(maiusculas))
    return maiusculas;
  const auto achado = minusculas_.constFind(nome.toCaseFolded());
  // The map was filled at construction and the file may have gone since, hence the new check.
  if (achado != minusculas_.cend() && arquivoComum(*achado)) return *achado;
  return std::nullopt;
}

QString fArquivoSemCaixa(const QString& pasta, const QString& nome) {
  const QDir dir(pasta);
  if (QFileInfo(dir.filePath(nome)).isFile()) return dir.filePath(nome);
  QStringList nomes = dir.entryList(QDir::Files, QDir::Name);
  for (const QString& real : nomes)
    if (real.compare(nome, Qt::CaseInsensitive) == 0) return dir.filePath(real);
  return dir.filePath(nome);
}

}  // namespace mod_Arquivos
