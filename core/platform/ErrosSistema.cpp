/*
 * Turns the program's runtime error numbers into Falha values with their standard texts, and maps
 * operating-system errno codes onto those numbers. File failures then surface with the same
 * numbers and texts as the other runtime errors.
 */
#include "core/platform/ErrosSistema.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace erros {

Falha falha(long numero) {
  switch (numero) {
    case ChamadaInvalida: return {numero, "Invalid procedure call or argument"};
    case Estouro: return {numero, "Overflow"};
    // The text VB gives under Brazilian settings, as the configuration and editing report it.
    case TipoIncompativel: return {numero, "Tipos incompatíveis"};
    case ErroInterno: return {numero, "Internal error"};
    case ArquivoNaoEncontrado: return {numero, "File not found"};
    case ArquivoJaExiste: return {numero, "File already exists"};
    case DiscoCheio: return {numero, "Disk full"};
    case PermissaoNegada: return {numero, "Permission denied"};
    case RenomearEntreUnidades: return {numero, "Can't rename with different drive"};
    case AcessoCaminhoArquivo: return {numero, "Path/File access error"};
    case CaminhoNaoEncontrado: return {numero, "Path not found"};
    case UsoInvalidoDeNulo: return {numero, "Invalid use of Null"};
    case ErroDeImpressora: return {numero, "Printer error"};
    // An unlisted number keeps its own value and gets only the generic text.
    default: return {numero, "Application-defined or object-defined error"};
  }
}

Falha falhaDoSistema(int codigo, const QString& caminho) {
  switch (codigo) {
    case ENOENT:
    case ENOTDIR:
      // ENOENT and ENOTDIR alone do not say what is missing. If the folder holding the path
      // exists, the file is missing (53); otherwise the folder is (76). For example, "/tmp/x.txt"
      // with /tmp present gives 53.
      return falha(QFileInfo(caminho).absoluteDir().exists() ? ArquivoNaoEncontrado
                                                             : CaminhoNaoEncontrado);
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case ETXTBSY: return falha(PermissaoNegada);
    case EEXIST: return falha(ArquivoJaExiste);
    case EXDEV: return falha(RenomearEntreUnidades);
    case ENOSPC:
    case EDQUOT: return falha(DiscoCheio);
    // Any other code becomes the generic path/file access error, 75.
    default: return falha(AcessoCaminhoArquivo);
  }
}

}  // namespace erros
