/*
 * Resolves the program's own settings and writes them into Vavad.ini. A read tries the VAVAD_
 * environment variable, then the file, then the built-in default. A write first makes the file
 * owner-only when the setting is secret or the file already holds a secret one.
 */
#include "core/platform/ConfiguracaoPrograma.h"

#include "core/platform/EstadoPrograma.h"
#include "core/platform/PerfilPrivado.h"
#include "core/platform/Plataforma.h"

#include <QFile>
#include <QFileInfo>

namespace configuracao {
namespace {

constexpr QFileDevice::Permissions SoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// True when any secret setting already has a key in the file, even an empty one, so writing a
// non-secret setting still keeps such a file owner-only.
bool guardaSegredo(const QString& arquivo) {
  for (const Definicao& d : Definicoes)
    if (d.secreto && perfil::lerValor(Secao, d.nome, arquivo)) return true;
  return false;
}

}  // namespace

QString caminhoArquivo() {
  // Before start-up sets CaminhoAplicativo, the current directory stands in for the program
  // folder.
  const QString pasta =
      CaminhoAplicativo.isEmpty() ? plataforma::atual().pastaAtual() : CaminhoAplicativo;
  return plataforma::comBarraFinal(pasta) + "Vavad.ini";
}

std::optional<QString> ler(Ajuste ajuste) {
  const Definicao& d = definicao(ajuste);
  if (auto valor = plataforma::atual().variavelAmbiente(QString("VAVAD_") + d.nome)) return valor;
  if (auto valor = perfil::lerValor(Secao, d.nome, caminhoArquivo())) return valor;
  if (d.padrao) return QString::fromUtf8(d.padrao);
  return std::nullopt;
}

bool ligado(Ajuste ajuste) {
  const auto valor = ler(ajuste);
  return valor && valor->trimmed().compare("SIM", Qt::CaseInsensitive) == 0;
}

bool gravar(Ajuste ajuste, const QString& valor) {
  const QString arquivo = caminhoArquivo();
  const bool existia = QFileInfo::exists(arquivo);
  const bool secreto = definicao(ajuste).secreto || (existia && guardaSegredo(arquivo));
  if (secreto) {
    // Tightened before the secret goes in; the atomic write keeps the permissions it finds.
    if (existia) {
      if (!QFile::setPermissions(arquivo, SoDono)) return false;
    } else if (QFile novo(arquivo); !novo.open(QIODevice::WriteOnly, SoDono)) {
      return false;
    }
  }
  if (perfil::gravarTexto(Secao, definicao(ajuste).nome, valor, arquivo)) return true;
  // Removes the empty owner-only file made above, so a failed first write leaves no file behind.
  if (secreto && !existia) QFile::remove(arquivo);
  return false;
}

}  // namespace configuracao
