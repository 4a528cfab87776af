#pragma once

#include <QString>

#include <functional>
#include <memory>

// Downloads from the update server over HTTP(S): redirects followed, the system's proxy, a
// time-out when no data comes. A file is written beside its final name, its signature is
// fetched from the same address + ".minisig" and checked against the publisher's key, and
// only then is it put in place; otherwise the place is left as it was.
namespace atualizacao {

// The progress of one download, in the message window; "Cancelar" stops it.
class ProgressoDownload {
 public:
  virtual ~ProgressoDownload() = default;
  // Bytes received and expected (0 while unknown).
  virtual void atualizar(qint64 recebidos, qint64 total) = 0;
  virtual bool cancelado() const = 0;
};
// Opens the progress window for the download of the named file; the window library provides
// it. Without one, downloads run without a window.
void definirProgressoDownload(
    std::function<std::unique_ptr<ProgressoDownload>(const QString& arquivo)> abrir);

enum class Download {
  Baixado,
  Falhou,        // no answer, an error page, a broken connection, a file that cannot be written
  NaoAutentico,  // the signature is missing, malformed, by another key or of another file
  Cancelado,
};

struct ResultadoDownload {
  Download situacao = Download::Falhou;
  // For an error page: what FUNC_MSG_Erro_Download found in it ("Página não encontrada").
  QString paginaDeErro;
};

// Downloads `endereco` into the file `arquivo` (replacing it only when the download and its
// signature are good).
ResultadoDownload fBaixarArquivo(const QString& endereco, const QString& arquivo);

// Stops the file download in progress, if any, as its "Cancelar" does: it ends as cancelled
// and leaves the place as it was.
void cancelarDownload();

// Whether the server of the address answers a connection.
bool fConectado(const QString& endereco);

// "O arquivo baixado não é autêntico: a assinatura não confere." and the file's name.
QString mensagemNaoAutentico(const QString& arquivo);

// How long a download may go without receiving data, and a connection test may wait.
inline constexpr int TempoLimiteMs = 30000;

}  // namespace atualizacao
