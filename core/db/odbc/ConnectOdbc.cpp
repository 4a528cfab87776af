#include "core/db/odbc/ConnectOdbc.h"

#include <QRegularExpression>

namespace odbc {

QString cadeiaConexao(const QString& connect) {
  static const QString Prefixo = QStringLiteral("ODBC;");
  if (connect.startsWith(Prefixo, Qt::CaseInsensitive)) return connect.mid(Prefixo.size());
  return connect;
}

namespace {

// Where a value that starts at `inicio` ends: a braced value at its closing brace ("}}"
// stands for one brace inside it), any other at the next ";".
qsizetype fimDoValor(const QString& texto, qsizetype inicio) {
  if (inicio < texto.size() && texto.at(inicio) == u'{') {
    for (qsizetype i = inicio + 1; i < texto.size(); ++i) {
      if (texto.at(i) != u'}') continue;
      if (i + 1 < texto.size() && texto.at(i + 1) == u'}') {
        ++i;
        continue;
      }
      return i + 1;
    }
    return texto.size();
  }
  const qsizetype pontoEVirgula = texto.indexOf(u';', inicio);
  return pontoEVirgula < 0 ? texto.size() : pontoEVirgula;
}

}  // namespace

QString semSenha(const QString& texto) {
  static const QRegularExpression Chave(
      QStringLiteral(R"((?:^|(?<=[;\s'"\[(]))(?:PWD|PASSWORD)\s*=\s*)"),
      QRegularExpression::CaseInsensitiveOption);
  QString resultado;
  qsizetype posicao = 0;
  QRegularExpressionMatchIterator achados = Chave.globalMatch(texto);
  while (achados.hasNext()) {
    const QRegularExpressionMatch achado = achados.next();
    if (achado.capturedStart() < posicao) continue;  // inside a value already removed
    resultado += QStringView(texto).mid(posicao, achado.capturedEnd() - posicao);
    posicao = fimDoValor(texto, achado.capturedEnd());
  }
  resultado += QStringView(texto).mid(posicao);
  return resultado;
}

}  // namespace odbc
