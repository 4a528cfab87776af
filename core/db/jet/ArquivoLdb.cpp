#include "core/db/jet/ArquivoLdb.h"

#include <QFile>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jet {

namespace {

// Each retry answers a holder that deleted the file between our open and our lock; more
// than a few in a row means something keeps replacing it.
constexpr int maximoTentativas = 5;

bool mesmoArquivo(int descritor, const char* caminho) {
  struct stat aberto {
  }, noCaminho{};
  if (::fstat(descritor, &aberto) != 0 || ::stat(caminho, &noCaminho) != 0) return false;
  return aberto.st_dev == noCaminho.st_dev && aberto.st_ino == noCaminho.st_ino;
}

// flock needs no write access, so a lock file that cannot be written is opened for reading.
int abrirOuCriar(const char* caminho) {
  int descritor = ::open(caminho, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (descritor >= 0 || (errno != EACCES && errno != EROFS && errno != EPERM)) return descritor;
  const int erroCriar = errno;
  descritor = ::open(caminho, O_RDONLY | O_CLOEXEC);
  if (descritor < 0) errno = erroCriar;
  return descritor;
}

}  // namespace

QString ArquivoLdb::caminhoLdb(const QString& caminhoBanco) {
  const qsizetype barra = caminhoBanco.lastIndexOf(u'/');
  const qsizetype ponto = caminhoBanco.lastIndexOf(u'.');
  // A dot that begins the name starts no extension.
  if (ponto <= barra + 1) return caminhoBanco + QStringLiteral(".ldb");
  if (caminhoBanco.mid(ponto + 1).compare(QLatin1String("ldb"), Qt::CaseInsensitive) == 0)
    return caminhoBanco + QStringLiteral(".ldb");
  return caminhoBanco.left(ponto) + QStringLiteral(".ldb");
}

AberturaLdb ArquivoLdb::abrir(const QString& caminhoBanco, bool exclusivo) {
  const QByteArray nome = QFile::encodeName(caminhoLdb(caminhoBanco));
  AberturaLdb resultado;
  for (int tentativa = 0; tentativa < maximoTentativas; ++tentativa) {
    const int descritor = abrirOuCriar(nome.constData());
    if (descritor < 0) {
      resultado.erro = errno;
      return resultado;
    }
    if (::flock(descritor, (exclusivo ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) {
      // The last holder may have deleted the file after our open: then we hold a lock on
      // a file no one else will find.
      if (mesmoArquivo(descritor, nome.constData())) {
        resultado.situacao = Situacao::Travado;
        resultado.arquivo.emplace(ArquivoLdb(descritor, nome, exclusivo));
        return resultado;
      }
      ::close(descritor);
      continue;
    }
    const int erroTrava = errno;
    if (erroTrava != EWOULDBLOCK) {
      ::close(descritor);
      resultado.erro = erroTrava;
      return resultado;
    }
    // A file no longer at the path was being deleted by its last holder.
    if (!mesmoArquivo(descritor, nome.constData())) {
      ::close(descritor);
      continue;
    }
    // A last holder between its lock and its unlink also lands here; that window is a few
    // system calls wide and only refuses an open that may be tried again.
    // An exclusive open refused only by shared holders could still share.
    const bool soCompartilhadas = exclusivo && ::flock(descritor, LOCK_SH | LOCK_NB) == 0;
    ::close(descritor);
    resultado.situacao = soCompartilhadas ? Situacao::EmUso : Situacao::ExclusivoEmOutroLugar;
    return resultado;
  }
  resultado.erro = EAGAIN;
  return resultado;
}

ArquivoLdb::ArquivoLdb(int descritor, QByteArray caminho, bool exclusivo)
    : descritor_(descritor), caminho_(std::move(caminho)), exclusivo_(exclusivo) {}

ArquivoLdb::~ArquivoLdb() { fechar(); }

ArquivoLdb::ArquivoLdb(ArquivoLdb&& outro) noexcept
    : descritor_(std::exchange(outro.descritor_, -1)),
      caminho_(std::move(outro.caminho_)),
      exclusivo_(outro.exclusivo_) {}

ArquivoLdb& ArquivoLdb::operator=(ArquivoLdb&& outro) noexcept {
  if (this != &outro) {
    fechar();
    descritor_ = std::exchange(outro.descritor_, -1);
    caminho_ = std::move(outro.caminho_);
    exclusivo_ = outro.exclusivo_;
  }
  return *this;
}

QString ArquivoLdb::caminho() const { return QFile::decodeName(caminho_); }

void ArquivoLdb::fechar() noexcept {
  if (descritor_ < 0) return;
  // Only a holder that can take the lock alone is the last one; the file must be deleted
  // while that lock is held, and only if it is still ours (not a successor at the path).
  if (::flock(descritor_, LOCK_EX | LOCK_NB) == 0 && mesmoArquivo(descritor_, caminho_.constData()))
    ::unlink(caminho_.constData());
  ::close(descritor_);
  descritor_ = -1;
}

}  // namespace jet
