#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <functional>

// A small HTTP server on 127.0.0.1 for download tests: each path answers with a status and a
// body, a redirect, or a body cut off half-way (the connection closes before the length it
// announced). It runs on the test's own thread, served while the download waits; `aoPedir`
// runs when a request has come and before it is answered, as the user's doings while a
// download waits for its server.
class ServidorHttpTeste : public QObject {
 public:
  struct Resposta {
    int status = 200;
    QByteArray corpo;
    QByteArray destino;  // a "Location" for 3xx answers
    bool cortada = false;
  };

  ServidorHttpTeste();
  // "http://127.0.0.1:<port>/"
  QString base() const;
  void servir(const QString& caminho, const Resposta& resposta);
  void servir(const QString& caminho, const QByteArray& corpo) {
    Resposta resposta;
    resposta.corpo = corpo;
    servir(caminho, resposta);
  }
  void retirar(const QString& caminho) { respostas_.remove(caminho); }
  // How many times the path was asked for.
  int pedidos(const QString& caminho) const { return pedidos_.value(caminho); }
  void fechar() { servidor_.close(); }

  std::function<void(const QString& caminho)> aoPedir;

 private:
  void atender(class QTcpSocket* conexao);

  QTcpServer servidor_;
  QHash<QString, Resposta> respostas_;
  QHash<QString, int> pedidos_;
};
