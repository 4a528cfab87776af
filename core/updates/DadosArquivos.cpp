#include "core/updates/DadosArquivos.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

constexpr qint64 TamanhoMaximo = qint64(512) << 20;  // no component of ours is larger
const QByteArray NomeSecao = ".vavad_versao";

// Little- or big-endian reads that never pass the end of the bytes.
class LeitorElf {
 public:
  LeitorElf(const QByteArray& bytes, bool grandeFim) : b_(bytes), grandeFim_(grandeFim) {}
  std::optional<quint64> ler(quint64 posicao, int tamanho) const {
    if (posicao > quint64(b_.size()) || quint64(b_.size()) - posicao < quint64(tamanho))
      return std::nullopt;
    quint64 valor = 0;
    for (int i = 0; i < tamanho; ++i) {
      const quint64 byte = quint8(b_[qsizetype(posicao) + (grandeFim_ ? i : tamanho - 1 - i)]);
      valor = (valor << 8) | byte;
    }
    return valor;
  }

 private:
  const QByteArray& b_;
  bool grandeFim_;
};

// The bytes of the named section, or nothing.
std::optional<QByteArray> secaoElf(const QByteArray& b, const QByteArray& nome) {
  if (b.size() < 52 || !b.startsWith("\x7f"
                                     "ELF"))
    return std::nullopt;
  const bool de64 = b[4] == 2;
  if (!de64 && b[4] != 1) return std::nullopt;
  if (b[5] != 1 && b[5] != 2) return std::nullopt;
  const LeitorElf l(b, b[5] == 2);
  const int palavra = de64 ? 8 : 4;
  const auto inicio = l.ler(de64 ? 0x28 : 0x20, palavra);
  const auto tamanhoEntrada = l.ler(de64 ? 0x3A : 0x2E, 2);
  const auto quantas = l.ler(de64 ? 0x3C : 0x30, 2);
  const auto indiceNomes = l.ler(de64 ? 0x3E : 0x32, 2);
  if (!inicio || !tamanhoEntrada || !quantas || !indiceNomes) return std::nullopt;
  if (*tamanhoEntrada < quint64(de64 ? 64 : 40) || *indiceNomes >= *quantas) return std::nullopt;
  // Offset and size of section i.
  const auto secao = [&](quint64 i) -> std::optional<std::pair<quint64, quint64>> {
    const quint64 entrada = *inicio + i * *tamanhoEntrada;
    const auto deslocamento = l.ler(entrada + (de64 ? 24 : 16), palavra);
    const auto tamanho = l.ler(entrada + (de64 ? 32 : 20), palavra);
    if (!deslocamento || !tamanho || *deslocamento > quint64(b.size()) ||
        quint64(b.size()) - *deslocamento < *tamanho)
      return std::nullopt;
    return std::pair{*deslocamento, *tamanho};
  };
  const auto nomes = secao(*indiceNomes);
  if (!nomes) return std::nullopt;
  for (quint64 i = 0; i < *quantas; ++i) {
    const auto posicaoNome = l.ler(*inicio + i * *tamanhoEntrada, 4);
    if (!posicaoNome || *posicaoNome >= nomes->second) continue;
    const qsizetype de = qsizetype(nomes->first + *posicaoNome);
    const qsizetype fim = b.indexOf('\0', de);
    if (fim < 0 || quint64(fim) > nomes->first + nomes->second) continue;
    if (b.mid(de, fim - de) != nome) continue;
    const auto dados = secao(i);
    if (!dados) return std::nullopt;
    return b.mid(qsizetype(dados->first), qsizetype(dados->second));
  }
  return std::nullopt;
}

}  // namespace

void DadosArquivos::definirCaminho(const QString& caminho) {
  *this = {};
  FullPathName = QFileInfo(caminho).absoluteFilePath();
  QFile arquivo(FullPathName);
  if (arquivo.size() > TamanhoMaximo || !arquivo.open(QIODevice::ReadOnly)) return;
  const auto secao = secaoElf(arquivo.readAll(), NomeSecao);
  if (!secao) return;
  Available = true;
  for (const QByteArray& linha : secao->split('\n')) {
    const qsizetype igual = linha.indexOf('=');
    if (igual <= 0) continue;
    const QByteArray chave = linha.left(igual);
    const QString valor = QString::fromUtf8(linha.mid(igual + 1)).remove(QChar(0)).trimmed();
    if (chave == "CompanyName") CompanyName = valor;
    if (chave == "FileDescription") FileDescription = valor;
    if (chave == "ProductName") ProductName = valor;
    if (chave == "ProductVersion") ProductVersion = valor;
    if (chave == "FileVersion") FileVersion = valor;
  }
}
