/*
 * Serves canned HTTP answers from a loopback QTcpServer on a port the system picks. Each accepted
 * socket gets a readyRead handler that gathers the request and finds its path in the table servir
 * fills. The handler counts the request, calls aoPedir, writes one answer and closes. Requests and
 * the test share respostas_ and pedidos_, so servir or retirar called from aoPedir already shape
 * the answer to that same request.
 */
#include "tests/support/ServidorHttpTeste.h"

#include <QHostAddress>
#include <QTcpSocket>

ServidorHttpTeste::ServidorHttpTeste() {
  // Port 0 lets the system choose a free port; base() reads it back with serverPort().
  servidor_.listen(QHostAddress::LocalHost, 0);
  connect(&servidor_, &QTcpServer::newConnection, this, [this] {
    // Loops because one newConnection signal may cover several pending sockets.
    while (QTcpSocket* conexao = servidor_.nextPendingConnection()) {
      // Each socket deletes itself once it disconnects, so the server never has to free it.
      connect(conexao, &QTcpSocket::disconnected, conexao, &QObject::deleteLater);
      connect(conexao, &QTcpSocket::readyRead, this, [this, conexao] { atender(conexao); });
    }
  });
}

QString ServidorHttpTeste::base() const {
  return QString("http://127.0.0.1:%1/").arg(servidor_.serverPort());
}

void ServidorHttpTeste::servir(const QString& caminho, const Resposta& resposta) {
  respostas_.insert(caminho, resposta);
}

void ServidorHttpTeste::atender(QTcpSocket* conexao) {
  // Request bytes may come over several readyRead calls, so they pile up in a property on the
  // socket until the blank line ending the headers arrives; any body is never read.
  QByteArray pedido = conexao->property("pedido").toByteArray() + conexao->readAll();
  conexao->setProperty("pedido", pedido);
  if (!pedido.contains("\r\n\r\n")) return;
  // The path is the request line's second word: "GET /a.zip HTTP/1.1" gives "/a.zip"; a line with
  // no space gives an empty path.
  const QList<QByteArray> linha = pedido.left(pedido.indexOf("\r\n")).split(' ');
  const QString caminho = linha.size() > 1 ? QString::fromLatin1(linha[1]) : QString();
  ++pedidos_[caminho];
  if (aoPedir) aoPedir(caminho);
  const auto achada = respostas_.constFind(caminho);
  const Resposta r = achada != respostas_.cend()
                         ? *achada
                         : Resposta{404, "<html><body>Not Found</body></html>", {}, false};
  // Content-Length always announces the whole body, even for a cut answer.
  QByteArray cabecalho = "HTTP/1.1 " + QByteArray::number(r.status) + " X\r\n" +
                         "Content-Length: " + QByteArray::number(r.corpo.size()) + "\r\n" +
                         "Connection: close\r\n";
  if (!r.destino.isEmpty()) cabecalho += "Location: " + r.destino + "\r\n";
  conexao->write(cabecalho + "\r\n");
  // A cut answer sends half: a 20-byte body sends 10 bytes after announcing 20, then closes.
  conexao->write(r.cortada ? r.corpo.left(r.corpo.size() / 2) : r.corpo);
  conexao->flush();
  conexao->disconnectFromHost();
}
