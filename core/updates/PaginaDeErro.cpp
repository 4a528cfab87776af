/*
 * Finds whether a downloaded page holds the not-found notice and returns the fixed text for it, or
 * an empty text.
 */
#include "core/updates/PaginaDeErro.h"

#include "core/errors/mod_TratamentoErro.h"
#include "core/platform/ErrosSistema.h"

#include <QFile>
#include <QStringDecoder>

namespace paginas {

QString FUNC_MSG_Erro_Download(const QString& arquivo) {
  QString achado;
  mod_TratamentoErro::tratado("mod_Rotinas_Zenfa_PDV.FUNC_MSG_Erro_Download", [&] {
    QFile pagina(arquivo);
    // An unopenable file throws inside the tratado wrapper before anything is found.
    if (!pagina.open(QIODevice::ReadOnly)) throw erros::falha(erros::ArquivoNaoEncontrado);
    const QByteArray bytes = pagina.readAll();
    // Servers write their pages in UTF-8 or in Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8.decode(bytes);
    // Bytes that are invalid UTF-8 are decoded again as Latin-1 from the start.
    if (utf8.hasError()) texto = QString::fromLatin1(bytes);
    // Lines are upper-cased first, so the notice matches in any case.
    for (const QString& linha : texto.split('\n'))
      if (linha.toUpper().contains(u"PÁGINA NÃO ENCONTRADA")) achado = "Página não encontrada";
  });
  return achado;
}

}  // namespace paginas
