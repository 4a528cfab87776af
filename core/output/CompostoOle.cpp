#include "core/output/CompostoOle.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace saida {

namespace {

constexpr qsizetype TamanhoSetor = 512;
constexpr qsizetype EntradasPorSetor = TamanhoSetor / 4;
constexpr qsizetype EntradasNoCabecalho = 109;  // FAT sectors listed in the header itself
constexpr qsizetype MinimoFluxoNormal = 4096;   // shorter streams would belong in the mini stream

constexpr quint32 SetorDifat = 0xFFFFFFFC;
constexpr quint32 SetorFat = 0xFFFFFFFD;
constexpr quint32 FimDaCadeia = 0xFFFFFFFE;
constexpr quint32 SetorLivre = 0xFFFFFFFF;
constexpr quint32 SemEntrada = 0xFFFFFFFF;

void gravar16(char* p, quint16 valor) {
  p[0] = char(valor & 0xFF);
  p[1] = char(valor >> 8);
}

void gravar32(char* p, quint32 valor) {
  for (int i = 0; i < 4; ++i) p[i] = char((valor >> (8 * i)) & 0xFF);
}

qsizetype arredondarAcima(qsizetype valor, qsizetype divisor) {
  return (valor + divisor - 1) / divisor;
}

// One directory entry of 128 bytes; the siblings and child are "none" unless given.
void gravarEntrada(char* p, const QString& nome, quint8 tipo, quint32 filho, quint32 inicio,
                   quint32 tamanho, const char* clsid) {
  for (qsizetype i = 0; i < nome.size(); ++i) gravar16(p + 2 * i, nome.at(i).unicode());
  gravar16(p + 64, quint16(nome.isEmpty() ? 0 : 2 * (nome.size() + 1)));
  p[66] = char(tipo);
  p[67] = nome.isEmpty() ? 0 : 1;  // black: a tree of one node is valid red-black
  gravar32(p + 68, SemEntrada);
  gravar32(p + 72, SemEntrada);
  gravar32(p + 76, filho);
  if (clsid) std::memcpy(p + 80, clsid, 16);
  gravar32(p + 116, inicio);
  gravar32(p + 120, tamanho);
}

}  // namespace

QByteArray fCompostoOle(const QString& nomeFluxo, const QByteArray& fluxo) {
  if (nomeFluxo.isEmpty() || nomeFluxo.size() > 31)
    throw std::invalid_argument("compound file stream names have 1 to 31 characters");
  const qsizetype tamanhoFluxo = std::max(fluxo.size(), MinimoFluxoNormal);
  if (tamanhoFluxo > qsizetype(0x7FFFFFFF))
    throw std::length_error("stream too large for a compound file of version 3");

  // Sectors in file order: the stream, one directory sector, the FAT, the DIFAT. The FAT must
  // also map its own sectors and the DIFAT's, so their counts are found by iterating.
  const qsizetype setoresFluxo = arredondarAcima(tamanhoFluxo, TamanhoSetor);
  const qsizetype setorDiretorio = setoresFluxo;
  qsizetype setoresFat = 0, setoresDifat = 0;
  for (;;) {
    const qsizetype total = setoresFluxo + 1 + setoresFat + setoresDifat;
    const qsizetype fat = arredondarAcima(total, EntradasPorSetor);
    const qsizetype difat = fat > EntradasNoCabecalho
                                ? arredondarAcima(fat - EntradasNoCabecalho, EntradasPorSetor - 1)
                                : 0;
    if (fat == setoresFat && difat == setoresDifat) break;
    setoresFat = fat;
    setoresDifat = difat;
  }
  const qsizetype primeiroFat = setorDiretorio + 1;
  const qsizetype primeiroDifat = primeiroFat + setoresFat;
  const qsizetype setores = primeiroDifat + setoresDifat;

  QByteArray arquivo(TamanhoSetor * (1 + setores), '\0');
  char* const base = arquivo.data();
  auto setor = [base](qsizetype n) { return base + TamanhoSetor * (1 + n); };

  char* const cabecalho = base;
  std::memcpy(cabecalho, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  gravar16(cabecalho + 24, 0x003E);  // minor version
  gravar16(cabecalho + 26, 0x0003);  // major version: sectors of 512 bytes
  gravar16(cabecalho + 28, 0xFFFE);  // little-endian
  gravar16(cabecalho + 30, 9);       // sector size 2^9
  gravar16(cabecalho + 32, 6);       // mini sector size 2^6
  gravar32(cabecalho + 44, quint32(setoresFat));
  gravar32(cabecalho + 48, quint32(setorDiretorio));
  gravar32(cabecalho + 56, quint32(MinimoFluxoNormal));
  gravar32(cabecalho + 60, FimDaCadeia);  // no mini FAT
  gravar32(cabecalho + 68, setoresDifat ? quint32(primeiroDifat) : FimDaCadeia);
  gravar32(cabecalho + 72, quint32(setoresDifat));
  for (qsizetype i = 0; i < EntradasNoCabecalho; ++i)
    gravar32(cabecalho + 76 + 4 * i, i < setoresFat ? quint32(primeiroFat + i) : SetorLivre);

  std::memcpy(setor(0), fluxo.constData(), std::size_t(fluxo.size()));

  // Excel's class id on the root storage, as Excel's own files carry it.
  static const char clsidExcel[16] = {'\x20', '\x08', '\x02', '\x00', '\x00', '\x00',
                                      '\x00', '\x00', '\xC0', '\x00', '\x00', '\x00',
                                      '\x00', '\x00', '\x00', '\x46'};
  char* const diretorio = setor(setorDiretorio);
  gravarEntrada(diretorio, QStringLiteral("Root Entry"), 5, 1, FimDaCadeia, 0, clsidExcel);
  gravarEntrada(diretorio + 128, nomeFluxo, 2, SemEntrada, 0, quint32(tamanhoFluxo), nullptr);
  for (int i = 2; i < 4; ++i)
    gravarEntrada(diretorio + 128 * i, QString(), 0, SemEntrada, 0, 0, nullptr);

  auto entradaFat = [&](qsizetype n, quint32 valor) {
    gravar32(setor(primeiroFat + n / EntradasPorSetor) + 4 * (n % EntradasPorSetor), valor);
  };
  for (qsizetype n = 0; n < setoresFluxo; ++n)
    entradaFat(n, n + 1 < setoresFluxo ? quint32(n + 1) : FimDaCadeia);
  entradaFat(setorDiretorio, FimDaCadeia);
  for (qsizetype n = primeiroFat; n < primeiroDifat; ++n) entradaFat(n, SetorFat);
  for (qsizetype n = primeiroDifat; n < setores; ++n) entradaFat(n, SetorDifat);
  for (qsizetype n = setores; n < setoresFat * EntradasPorSetor; ++n) entradaFat(n, SetorLivre);

  // Each DIFAT sector lists 127 more FAT sectors and ends with the next DIFAT sector.
  for (qsizetype d = 0; d < setoresDifat; ++d) {
    char* const p = setor(primeiroDifat + d);
    for (qsizetype i = 0; i < EntradasPorSetor - 1; ++i) {
      const qsizetype fat = EntradasNoCabecalho + d * (EntradasPorSetor - 1) + i;
      gravar32(p + 4 * i, fat < setoresFat ? quint32(primeiroFat + fat) : SetorLivre);
    }
    gravar32(p + TamanhoSetor - 4,
             d + 1 < setoresDifat ? quint32(primeiroDifat + d + 1) : FimDaCadeia);
  }
  return arquivo;
}

}  // namespace saida
