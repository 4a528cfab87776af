#include "core/platform/Falha.h"
#include "core/platform/PlataformaSemJanelas.h"
#include "tools/importar/Importador.h"

#include <QCoreApplication>

#include <unistd.h>
#include <cstdio>
#include <memory>

// Brings an Access file (Jet 3, Jet 4, ACE) into the engine, for moving an existing
// installation to this program.
namespace {

constexpr char Uso[] =
    "uso: vavad-importar ORIGEM DESTINO.mdb [--substituir]\n"
    "  Importa as tabelas do arquivo do Access ORIGEM (Jet 3, Jet 4 ou .accdb), com os tipos,\n"
    "  tamanhos, valores padrão, campos obrigatórios, índices e todas as linhas, para o novo\n"
    "  banco DESTINO.mdb, gravado ao lado e renomeado só quando completo. O destino recebe a\n"
    "  senha de VAVAD_SENHA; a senha de ORIGEM, quando tiver, vem de VAVAD_SENHA_ORIGEM.\n"
    "  Um DESTINO que já existe só é substituído com --substituir.\n"
    "  Ao fim lista, por tabela, as linhas e os índices importados e o que ficou de fora.\n";

void escrever(std::FILE* destino, const QString& texto) {
  const QByteArray bytes = texto.toUtf8();
  std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), destino);
  std::fflush(destino);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication aplicacao(argc, argv);
  QStringList argumentos = aplicacao.arguments().mid(1);
  importar::Opcoes opcoes;
  opcoes.substituir = argumentos.removeAll("--substituir") > 0;
  if (argumentos.contains("--help")) {
    escrever(stdout, Uso);
    return 0;
  }
  if (argumentos.size() != 2 || argumentos[0].startsWith("--") || argumentos[1].startsWith("--")) {
    escrever(stderr, Uso);
    return 2;
  }
  plataforma::instalar(std::make_unique<PlataformaSemJanelas>());
  opcoes.senhaOrigem = qEnvironmentVariable("VAVAD_SENHA_ORIGEM");
  opcoes.senhaDestino = qEnvironmentVariable("VAVAD_SENHA");
  // Progress only for a person watching.
  if (isatty(fileno(stderr)))
    opcoes.progresso = [](const QString& tabela, qint64 feitas, qint64 total) {
      escrever(stderr, QString("\r%1: %2 de %3 linhas\x1b[K").arg(tabela).arg(feitas).arg(total));
    };
  try {
    const importar::Relatorio relatorio = importar::importar(argumentos[0], argumentos[1], opcoes);
    if (opcoes.progresso) escrever(stderr, "\r\x1b[K");
    escrever(stdout, importar::textoDoRelatorio(relatorio));
  } catch (const Falha& falha) {
    if (opcoes.progresso) escrever(stderr, "\n");
    escrever(stderr, QString("vavad-importar: %1\n").arg(falha.descricao()));
    return 1;
  }
  return 0;
}
