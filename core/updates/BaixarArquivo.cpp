#include "core/updates/BaixarArquivo.h"

#include "core/platform/ConfiguracaoPrograma.h"
#include "core/updates/AssinaturaMinisign.h"
#include "core/updates/PaginaDeErro.h"

#include <QBuffer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QUrl>

#include <filesystem>
#include <system_error>
#include <utility>

namespace atualizacao {
namespace {

std::function<std::unique_ptr<ProgressoDownload>(const QString&)>& abrirProgresso() {
  static std::function<std::unique_ptr<ProgressoDownload>(const QString&)> abrir;
  return abrir;
}

// A signature file is a few hundred bytes; anything much larger is not one.
constexpr qint64 MaximoAssinatura = 4096;

struct Transferencia {
  bool completa = false;  // a 2xx answer received whole and written whole
  bool cancelada = false;
  int status = 0;
};

// Stops the file's transfer in progress; empty while none runs.
std::function<void()>& cancelarEmCurso() {
  static std::function<void()> cancelar;
  return cancelar;
}

QNetworkAccessManager& gerente() {
  // One manager for the whole process, created on first use after the proxy setting is made and
  // never deleted.
  static QNetworkAccessManager* unico = [] {
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    return new QNetworkAccessManager;
  }();
  return *unico;
}

// Writes the answer to `destino` as it arrives. Runs the event loop until it ends; a
// `cancelavel` one stops at once on cancelarDownload.
Transferencia transferir(const QString& endereco, QIODevice& destino, qint64 limite,
                         ProgressoDownload* progresso, bool cancelavel) {
  QNetworkRequest pedido{QUrl(endereco)};
  // Redirects are followed, except from https to http.
  pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                      QNetworkRequest::NoLessSafeRedirectPolicy);
  // Always the server's copy, never one kept on the way.
  pedido.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  pedido.setRawHeader("Cache-Control", "no-cache");
  pedido.setTransferTimeout(TempoLimiteMs);

  Transferencia t;
  bool escritaFalhou = false;
  qint64 recebidos = 0;
  QNetworkReply* resposta = gerente().get(pedido);
  QEventLoop laco;
  QObject::connect(resposta, &QNetworkReply::readyRead, &laco, [&] {
    const QByteArray parte = resposta->readAll();
    recebidos += parte.size();
    // Bytes are counted before they are written, so an answer over the limit is aborted
    // mid-stream; a signature answer over 4096 bytes is rejected this way.
    if (recebidos > limite || destino.write(parte) != parte.size()) {
      escritaFalhou = true;
      resposta->abort();
    }
  });
  QObject::connect(resposta, &QNetworkReply::downloadProgress, &laco,
                   [&](qint64 chegou, qint64 total) {
                     if (!progresso) return;
                     // Qt reports -1 when the total size is unknown, and it is passed on as 0.
                     progresso->atualizar(chegou, std::max<qint64>(total, 0));
                     if (progresso->cancelado()) {
                       t.cancelada = true;
                       resposta->abort();
                     }
                   });
  QObject::connect(resposta, &QNetworkReply::finished, &laco, &QEventLoop::quit);
  std::function<void()> anterior;
  if (cancelavel)
    anterior = std::exchange(cancelarEmCurso(), [&] {
      t.cancelada = true;
      resposta->abort();
    });
  // The reply may already be finished, and its finished signal would then never reach the loop.
  if (!resposta->isFinished()) laco.exec();
  if (cancelavel) cancelarEmCurso() = std::move(anterior);
  t.status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (!escritaFalhou && !t.cancelada) {
    // Writes data still buffered in the reply when it finished.
    const QByteArray resto = resposta->readAll();
    escritaFalhou = destino.write(resto) != resto.size();
  }
  // A cancel that came with the last bytes still cancels.
  t.completa = !t.cancelada && resposta->error() == QNetworkReply::NoError && !escritaFalhou &&
               t.status >= 200 && t.status < 300;
  // The reply is released the next time the event loop runs.
  resposta->deleteLater();
  return t;
}

bool porNoLugar(const QString& temporario, const QString& arquivo) {
  std::error_code erro;
  // Replaces any existing file at the target path.
  std::filesystem::rename(QFile::encodeName(temporario).toStdString(),
                          QFile::encodeName(arquivo).toStdString(), erro);
  return !erro;
}

}  // namespace

void definirProgressoDownload(
    std::function<std::unique_ptr<ProgressoDownload>(const QString& arquivo)> abrir) {
  abrirProgresso() = std::move(abrir);
}

void cancelarDownload() {
  if (cancelarEmCurso()) cancelarEmCurso()();
}

QString mensagemNaoAutentico(const QString& arquivo) {
  return "O arquivo baixado não é autêntico: a assinatura não confere.\r\n" + arquivo;
}

ResultadoDownload fBaixarArquivo(const QString& endereco, const QString& arquivo) {
  const QString nome = QUrl(endereco).fileName();
  // The target itself is never written directly, so a failed or unsigned download leaves the old
  // file as it was.
  const QString temporario = arquivo + ".baixando";
  ResultadoDownload r;
  {
    QFile saida(temporario);
    if (!saida.open(QIODevice::WriteOnly)) return r;
    // A progress window opens only when a factory is set, and it closes at the end of this block.
    const auto progresso = abrirProgresso() ? abrirProgresso()(nome) : nullptr;
    const Transferencia t =
        transferir(endereco, saida, std::numeric_limits<qint64>::max(), progresso.get(), true);
    saida.close();
    // A cancelled transfer is never complete, so it also goes through the removal below.
    if (t.cancelada) r.situacao = Download::Cancelado;
    if (!t.completa) {
      // For HTTP errors of 400 and above, the saved error page is read for its message before the
      // file is deleted.
      if (t.status >= 400) r.paginaDeErro = paginas::FUNC_MSG_Erro_Download(temporario);
      QFile::remove(temporario);
      return r;
    }
  }
  QBuffer assinatura;
  assinatura.open(QIODevice::WriteOnly);
  const Transferencia t =
      transferir(endereco + ".minisig", assinatura, MaximoAssinatura, nullptr, false);
  const auto chave = configuracao::ler(configuracao::ChaveAtualizacoes);
  // A failed signature fetch, a missing key or a signature that does not match all delete the
  // file. The name passed in is the URL's file name, so the signature must name the file as
  // served.
  if (!t.completa || !chave || !assinatura::confere(temporario, assinatura.data(), *chave, nome)) {
    QFile::remove(temporario);
    r.situacao = Download::NaoAutentico;
    return r;
  }
  // If the rename fails, the result keeps its default value instead of Baixado.
  if (!porNoLugar(temporario, arquivo)) {
    QFile::remove(temporario);
    return r;
  }
  r.situacao = Download::Baixado;
  return r;
}

bool fConectado(const QString& endereco) {
  const QUrl url(endereco);
  // Without a host, no connection is tried.
  if (url.host().isEmpty()) return false;
  gerente();  // the system's proxy settings
  QTcpSocket soquete;
  // An explicit port in the address wins; otherwise it is 443 for https and 80 for anything else.
  soquete.connectToHost(url.host(), quint16(url.port(url.scheme() == "https" ? 443 : 80)));
  // Waits a third of the transfer timeout.
  return soquete.waitForConnected(TempoLimiteMs / 3);
}

}  // namespace atualizacao
