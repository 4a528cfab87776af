/*
 * Lists a folder's entries one at a time, with an implementation chosen at compile time. On
 * Windows it uses a QDirIterator. Elsewhere it uses opendir and readdir, with stat when an entry
 * does not tell its kind. fNomeJpg and fNomeSimples are the name checks ArquivosSemCaixa relies
 * on.
 */
#include "core/files/LeituraPasta.h"

#include "core/platform/ErrosSistema.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <QDirIterator>
#else
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#endif

namespace mod_Arquivos {

#ifdef Q_OS_WIN

struct LeituraPasta::Estado {
  QDirIterator iterador;
};

LeituraPasta::LeituraPasta(const QString& pasta) {
  // QDirIterator reports no error of its own, so a missing path or one that is not a folder
  // becomes ENOENT up front.
  if (!QFileInfo(pasta).isDir()) throw erros::falhaDoSistema(ENOENT, pasta + "/");
  estado_ = std::make_unique<Estado>(Estado{
      QDirIterator(pasta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)});
}

LeituraPasta::~LeituraPasta() = default;

std::optional<LeituraPasta::Entrada> LeituraPasta::proxima() {
  if (!estado_->iterador.hasNext()) return std::nullopt;
  estado_->iterador.next();
  return Entrada{estado_->iterador.fileName(), estado_->iterador.fileInfo().isDir()};
}

#else

struct LeituraPasta::Estado {
  DIR* pasta = nullptr;
  QByteArray caminho;
};

LeituraPasta::LeituraPasta(const QString& pasta) : estado_(std::make_unique<Estado>()) {
  estado_->caminho = QFile::encodeName(pasta);
  estado_->pasta = ::opendir(estado_->caminho.constData());
  // The folder itself is what is missing, never a file in it.
  if (!estado_->pasta) throw erros::falhaDoSistema(errno, pasta + "/");
}

// The constructor throws on a null DIR*, and no destructor runs then, so closedir here gets an
// open stream.
LeituraPasta::~LeituraPasta() { ::closedir(estado_->pasta); }

std::optional<LeituraPasta::Entrada> LeituraPasta::proxima() {
  while (const dirent* entrada = ::readdir(estado_->pasta)) {
    const char* nome = entrada->d_name;
    if (nome[0] == '.' && (nome[1] == '\0' || (nome[1] == '.' && nome[2] == '\0'))) continue;
    bool pasta = entrada->d_type == DT_DIR;
    // Some file systems do not tell the kind in the entry.
    if (entrada->d_type == DT_UNKNOWN || entrada->d_type == DT_LNK) {
      struct stat dados {};
      // stat follows a link, so a link to a folder counts as a folder and a broken link does not.
      pasta = ::stat((estado_->caminho + '/' + nome).constData(), &dados) == 0 &&
              S_ISDIR(dados.st_mode);
    }
    return Entrada{QFile::decodeName(nome), pasta};
  }
  return std::nullopt;
}

#endif

bool fNomeJpg(const QString& nome) {
  return nome.size() >= 4 && nome.endsWith(QLatin1String(".JPG"), Qt::CaseInsensitive);
}

bool fNomeSimples(const QString& nome) {
  // A NUL character would cut the native path short, so it is refused too.
  return !nome.isEmpty() && nome != "." && nome != ".." && !nome.contains('/') &&
         !nome.contains('\\') && !nome.contains(QChar(0));
}

}  // namespace mod_Arquivos
