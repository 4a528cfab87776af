#include "core/output/PlanilhaXls.h"

#include "core/output/CompostoOle.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace saida {

namespace {

// Record types of the workbook stream.
namespace reg {
constexpr quint16 Bof = 0x0809, Eof = 0x000A, InterfaceHdr = 0x00E1, Mms = 0x00C1,
                  InterfaceEnd = 0x00E2, WriteAccess = 0x005C, CodePage = 0x0042, Dsf = 0x0161,
                  RrTabId = 0x013D, WinProtect = 0x0019, Protect = 0x0012, Password = 0x0013,
                  Prot4Rev = 0x01AF, Prot4RevPass = 0x01BC, Window1 = 0x003D, Backup = 0x0040,
                  HideObj = 0x008D, DateMode = 0x0022, Precision = 0x000E, RefreshAll = 0x01B7,
                  BookBool = 0x00DA, Font = 0x0031, Format = 0x041E, Xf = 0x00E0, Style = 0x0293,
                  UsesElfs = 0x0160, BoundSheet = 0x0085, Country = 0x008C, Sst = 0x00FC,
                  Continue = 0x003C, ExtSst = 0x00FF, DefColWidth = 0x0055, ColInfo = 0x007D,
                  Dimensions = 0x0200, LabelSst = 0x00FD, Number = 0x0203, Rk = 0x027E,
                  Blank = 0x0201, MulBlank = 0x00BE, Window2 = 0x023E;
}  // namespace reg

constexpr qsizetype MaxDados = 8224;  // a record's data; longer data goes on in CONTINUE records
constexpr quint16 XfPadrao = 15;      // the first cell format, after the 15 style formats
constexpr quint16 PrimeiroFormatoProprio = 164;
constexpr quint16 FonteNegrito = 5;  // the fifth FONT record: font index 4 does not exist
constexpr quint16 CorAutomatica = 0x40;

// Built-in number formats that read the same in every language of Excel.
constexpr std::pair<quint16, const char*> FormatosEmbutidos[] = {
    {0, "General"}, {1, "0"},      {2, "0.00"},      {3, "#,##0"}, {4, "#,##0.00"},
    {9, "0%"},      {10, "0.00%"}, {11, "0.00E+00"}, {49, "@"},
};

void gravar16(char* p, quint16 valor) {
  p[0] = char(valor & 0xFF);
  p[1] = char(valor >> 8);
}

void gravar32(char* p, quint32 valor) {
  for (int i = 0; i < 4; ++i) p[i] = char((valor >> (8 * i)) & 0xFF);
}

quint16 ler16(const char* p) { return quint16(quint8(p[0]) | (quint8(p[1]) << 8)); }

// Little-endian record data.
class Dados {
 public:
  Dados& u8(quint8 valor) {
    b_.append(char(valor));
    return *this;
  }
  Dados& u16(quint16 valor) { return u8(valor & 0xFF).u8(valor >> 8); }
  Dados& u32(quint32 valor) { return u16(valor & 0xFFFF).u16(valor >> 16); }
  QByteArray& bytes() { return b_; }

 private:
  QByteArray b_;
};

bool precisaDeDoisBytes(QStringView texto) {
  return std::any_of(texto.begin(), texto.end(), [](QChar c) { return c.unicode() > 0xFF; });
}

// The characters one byte each (the low byte of characters up to U+00FF) or in UTF-16LE.
void anexarCaracteres(QByteArray& saida, QStringView texto, bool largo) {
  const qsizetype inicio = saida.size();
  saida.resize(inicio + texto.size() * (largo ? 2 : 1));
  char* p = saida.data() + inicio;
  for (QChar c : texto) {
    if (largo) {
      gravar16(p, c.unicode());
      p += 2;
    } else {
      *p++ = char(c.unicode());
    }
  }
}

// A string with a length of 8 bits (names) or 16 bits, then its width flag and characters.
void anexarTexto(Dados& dados, QStringView texto, bool comprimentoCurto) {
  const bool largo = precisaDeDoisBytes(texto);
  if (comprimentoCurto)
    dados.u8(quint8(texto.size()));
  else
    dados.u16(quint16(texto.size()));
  dados.u8(largo ? 1 : 0);
  anexarCaracteres(dados.bytes(), texto, largo);
}

void registro(QByteArray& fluxo, quint16 tipo, const QByteArray& dados = {}) {
  Q_ASSERT(dados.size() <= MaxDados);
  char cabecalho[4];
  gravar16(cabecalho, tipo);
  gravar16(cabecalho + 2, quint16(dados.size()));
  fluxo.append(cabecalho, 4).append(dados);
}

void registro16(QByteArray& fluxo, quint16 tipo, quint16 valor) {
  registro(fluxo, tipo, Dados().u16(valor).bytes());
}

void bof(QByteArray& fluxo, quint16 substream) {
  // BIFF8, build and year of Excel 97, no history flags, read by BIFF8 on (coded 6).
  registro(fluxo, reg::Bof,
           Dados().u16(0x0600).u16(substream).u16(0x0DBB).u16(0x07CC).u32(0).u32(6).bytes());
}

void registroFonte(QByteArray& fluxo, bool negrito) {
  Dados dados;
  dados
      .u16(200)                   // 10 points, in twips
      .u16(negrito ? 0x0001 : 0)  // the old bold bit, still read by some readers
      .u16(0x7FFF)                // automatic colour
      .u16(negrito ? 700 : 400)
      .u16(0)  // no super/subscript
      .u8(0)   // no underline
      .u8(2)   // family: Swiss
      .u8(0)   // ANSI character set
      .u8(0);
  anexarTexto(dados, u"Arial", true);
  registro(fluxo, reg::Font, dados.bytes());
}

// An XF record: font, number format, the parent and kind, alignment bottom, which attributes
// differ from the parent, thin borders in the automatic colour, no fill.
void registroXf(QByteArray& fluxo, quint16 fonte, quint16 formato, quint16 tipoEPai,
                quint8 atributos, bool borda) {
  Dados dados;
  dados.u16(fonte).u16(formato).u16(tipoEPai).u8(0x20).u8(0).u8(0).u8(atributos);
  if (borda)
    dados.u32(0x1111 | (quint32(CorAutomatica) << 16) | (quint32(CorAutomatica) << 23))
        .u32(CorAutomatica | (quint32(CorAutomatica) << 7));
  else
    dados.u32(0).u32(0);
  dados.u16(0x20C0);  // pattern colours: default foreground 0x40, default background 0x41
  registro(fluxo, reg::Xf, dados.bytes());
}

// Excel's RK form of a number, when it holds the number exactly: a double whose lowest 34
// bits are zero, or an integer of 30 bits.
std::optional<quint32> rk(double valor) {
  quint64 bits;
  std::memcpy(&bits, &valor, sizeof bits);
  if ((bits & ((quint64(1) << 34) - 1)) == 0) return quint32(bits >> 32);
  if (valor >= -536870912.0 && valor <= 536870911.0 && valor == std::trunc(valor))
    return (quint32(qint32(valor)) << 2) | 0x2;
  return std::nullopt;
}

// The shared strings: SST with its CONTINUE records, then EXTSST. A string's header never
// splits; its characters go on in the next record after a byte with the string's width flag,
// and neither a UTF-16 unit nor a surrogate pair is split (readers decode each part alone).
void gravarSst(QByteArray& fluxo, const std::vector<QString>& textos, quint32 referencias) {
  qsizetype inicioRegistro = 0;
  auto abrir = [&](quint16 tipo) {
    inicioRegistro = fluxo.size();
    char cabecalho[4];
    gravar16(cabecalho, tipo);
    gravar16(cabecalho + 2, 0);
    fluxo.append(cabecalho, 4);
  };
  auto fechar = [&] {
    gravar16(fluxo.data() + inicioRegistro + 2, quint16(fluxo.size() - inicioRegistro - 4));
  };
  auto espaco = [&] { return MaxDados - (fluxo.size() - inicioRegistro - 4); };

  // EXTSST points at every n-th string, n chosen so that it has at most 128 entries.
  const qsizetype porGrupo = std::max<qsizetype>(8, (qsizetype(textos.size()) + 127) / 128);
  Dados indice;
  indice.u16(quint16(porGrupo));

  abrir(reg::Sst);
  Dados contagens;
  contagens.u32(referencias).u32(quint32(textos.size()));
  fluxo.append(contagens.bytes());
  for (qsizetype i = 0; i < qsizetype(textos.size()); ++i) {
    const QString& texto = textos[std::size_t(i)];
    const bool largo = precisaDeDoisBytes(texto);
    const qsizetype bytesPorCaractere = largo ? 2 : 1;
    // The header and the first character (a whole surrogate pair) start in the same record.
    if (espaco() < 3 + (largo ? 4 : 1)) {
      fechar();
      abrir(reg::Continue);
    }
    if (i % porGrupo == 0)
      indice.u32(quint32(fluxo.size())).u16(quint16(fluxo.size() - inicioRegistro)).u16(0);
    Dados cabecalho;
    cabecalho.u16(quint16(texto.size())).u8(largo ? 1 : 0);
    fluxo.append(cabecalho.bytes());
    qsizetype feitos = 0;
    for (;;) {
      const qsizetype faltam = texto.size() - feitos;
      qsizetype parte = std::min(faltam, espaco() / bytesPorCaractere);
      if (parte > 0 && parte < faltam && texto.at(feitos + parte - 1).isHighSurrogate()) --parte;
      anexarCaracteres(fluxo, QStringView(texto).mid(feitos, parte), largo);
      feitos += parte;
      if (feitos == texto.size()) break;
      fechar();
      abrir(reg::Continue);
      fluxo.append(char(largo ? 1 : 0));
    }
  }
  fechar();
  registro(fluxo, reg::ExtSst, indice.bytes());
}

// Excel's ColumnWidth counts digits of the default font (Arial 10: 7 pixels each); COLINFO
// counts 1/256 of a digit and includes the cell's padding of 5 pixels.
quint16 larguraColInfo(double caracteres) {
  if (caracteres == 0) return 0;
  const double pixels = std::round(caracteres * 7) + 5;
  return quint16(pixels * 256 / 7);
}

}  // namespace

PlanilhaXls::PlanilhaXls(QString nomeAba) : nomeAba_(std::move(nomeAba)) {
  const bool proibido = std::any_of(nomeAba_.begin(), nomeAba_.end(),
                                    [](QChar c) { return QStringView(u":\\/?*[]").contains(c); });
  if (nomeAba_.isEmpty() || nomeAba_.size() > 31 || proibido || nomeAba_.startsWith('\'') ||
      nomeAba_.endsWith('\''))
    throw std::invalid_argument("not a valid sheet name");
}

void PlanilhaXls::definirColuna(int coluna, double largura, const EstiloXls& estilo) {
  if (coluna < 0 || coluna >= MaxColunas) throw std::out_of_range("column outside the sheet");
  if (!(largura >= 0 && largura <= 255))
    throw std::invalid_argument("column widths go from 0 to 255 characters");
  colunas_[coluna] = Coluna{larguraColInfo(largura), xfDe(estilo)};
}

void PlanilhaXls::texto(int linha, int coluna, const QString& valor, const EstiloXls& estilo) {
  verificarPosicao(linha, coluna);
  const quint16 xf = xfDe(estilo);
  QString cortado = valor;
  if (cortado.size() > MaxCaracteres)
    cortado.truncate(cortado.at(MaxCaracteres - 1).isHighSurrogate() ? MaxCaracteres - 1
                                                                     : MaxCaracteres);
  if (cortado.isEmpty()) {
    celulaVazia(linha, coluna, xf);
    return;
  }
  auto achado = indiceTextos_.constFind(cortado);
  if (achado == indiceTextos_.constEnd()) {
    achado = indiceTextos_.insert(cortado, quint32(textos_.size()));
    textos_.push_back(cortado);
  }
  ++referenciasTextos_;
  char r[14];
  gravar16(r, reg::LabelSst);
  gravar16(r + 2, 10);
  gravar16(r + 4, quint16(linha));
  gravar16(r + 6, quint16(coluna));
  gravar16(r + 8, xf);
  gravar32(r + 10, achado.value());
  celulas_.append(r, 14);
  ocupar(linha, coluna, false);
}

void PlanilhaXls::numero(int linha, int coluna, double valor, const EstiloXls& estilo) {
  verificarPosicao(linha, coluna);
  if (!std::isfinite(valor)) throw std::invalid_argument("Excel holds finite numbers only");
  const quint16 xf = xfDe(estilo);
  char r[18];
  gravar16(r + 4, quint16(linha));
  gravar16(r + 6, quint16(coluna));
  gravar16(r + 8, xf);
  if (const auto forma = rk(valor)) {
    gravar16(r, reg::Rk);
    gravar16(r + 2, 10);
    gravar32(r + 10, *forma);
    celulas_.append(r, 14);
  } else {
    quint64 bits;
    std::memcpy(&bits, &valor, sizeof bits);
    gravar16(r, reg::Number);
    gravar16(r + 2, 14);
    gravar32(r + 10, quint32(bits));
    gravar32(r + 14, quint32(bits >> 32));
    celulas_.append(r, 18);
  }
  ocupar(linha, coluna, false);
}

void PlanilhaXls::vazia(int linha, int coluna, const EstiloXls& estilo) {
  verificarPosicao(linha, coluna);
  celulaVazia(linha, coluna, xfDe(estilo));
}

void PlanilhaXls::celulaVazia(int linha, int coluna, quint16 xf) {
  // The empty cell right after another on the same row joins it in one MULBLANK record.
  if (ultimoVazio_ >= 0 && linha == ultimaLinha_ && coluna == ultimaColuna_ + 1) {
    char* const anterior = celulas_.data() + ultimoVazio_;
    if (ler16(anterior) == reg::Blank) {
      const quint16 xfAnterior = ler16(anterior + 8);
      celulas_.truncate(ultimoVazio_);
      char r[14];
      gravar16(r, reg::MulBlank);
      gravar16(r + 2, 10);
      gravar16(r + 4, quint16(linha));
      gravar16(r + 6, quint16(coluna - 1));
      gravar16(r + 8, xfAnterior);
      gravar16(r + 10, xf);
      gravar16(r + 12, quint16(coluna));
      celulas_.append(r, 14);
    } else {
      gravar16(anterior + 2, quint16(ler16(anterior + 2) + 2));
      celulas_.chop(2);  // the last column comes after the new cell's format
      char r[4];
      gravar16(r, xf);
      gravar16(r + 2, quint16(coluna));
      celulas_.append(r, 4);
    }
    ocupar(linha, coluna, true);
    return;
  }
  const qsizetype inicio = celulas_.size();
  char r[10];
  gravar16(r, reg::Blank);
  gravar16(r + 2, 6);
  gravar16(r + 4, quint16(linha));
  gravar16(r + 6, quint16(coluna));
  gravar16(r + 8, xf);
  celulas_.append(r, 10);
  ocupar(linha, coluna, true);
  ultimoVazio_ = inicio;
}

void PlanilhaXls::verificarPosicao(int linha, int coluna) const {
  if (linha < 0 || linha >= MaxLinhas || coluna < 0 || coluna >= MaxColunas)
    throw std::out_of_range("cell outside the sheet");
  if (linha < ultimaLinha_ || (linha == ultimaLinha_ && coluna <= ultimaColuna_))
    throw std::invalid_argument("cells come row by row, left to right, each once");
}

void PlanilhaXls::ocupar(int linha, int coluna, bool vazia) {
  if (primeiraLinha_ < 0) primeiraLinha_ = linha;
  ultimaLinha_ = linha;
  ultimaColuna_ = coluna;
  menorColuna_ = std::min(menorColuna_, coluna);
  maiorColuna_ = std::max(maiorColuna_, coluna);
  if (!vazia) ultimoVazio_ = -1;
}

quint16 PlanilhaXls::formatoDe(const QString& codigo) {
  if (codigo.isEmpty()) return 0;
  for (const auto& [indice, embutido] : FormatosEmbutidos)
    if (codigo == QLatin1String(embutido)) return indice;
  if (codigo.size() > 255) throw std::invalid_argument("number format codes have 255 characters");
  const auto indice = std::find(formatos_.begin(), formatos_.end(), codigo) - formatos_.begin();
  if (indice == qsizetype(formatos_.size())) formatos_.push_back(codigo);
  return quint16(PrimeiroFormatoProprio + indice);
}

quint16 PlanilhaXls::xfDe(const EstiloXls& estilo) {
  for (const auto& [visto, xf] : estilosVistos_)
    if (visto == estilo) return xf;
  const Xf chave{formatoDe(estilo.formato), estilo.borda, estilo.negrito};
  quint16 xf = XfPadrao;
  if (!(chave == Xf{0, false, false})) {
    const auto indice = std::find(xfs_.begin(), xfs_.end(), chave) - xfs_.begin();
    if (indice == qsizetype(xfs_.size())) {
      // The default cell format counts as one.
      if (xfs_.size() + 1 >= std::size_t(MaxEstilos))
        throw std::length_error("too many distinct cell styles for one workbook");
      xfs_.push_back(chave);
    }
    xf = quint16(XfPadrao + 1 + indice);
  }
  estilosVistos_.emplace_back(estilo, xf);
  return xf;
}

void PlanilhaXls::gravarGlobais(QByteArray& fluxo, qsizetype* posicaoAba) const {
  bof(fluxo, 0x0005);
  registro16(fluxo, reg::InterfaceHdr, 1200);
  registro16(fluxo, reg::Mms, 0);
  registro(fluxo, reg::InterfaceEnd);
  Dados usuario;
  anexarTexto(usuario, u"Vavad", false);
  usuario.bytes().append(112 - usuario.bytes().size(), ' ');
  registro(fluxo, reg::WriteAccess, usuario.bytes());
  registro16(fluxo, reg::CodePage, 1200);  // UTF-16
  registro16(fluxo, reg::Dsf, 0);
  registro16(fluxo, reg::RrTabId, 1);
  for (const quint16 tipo :
       {reg::WinProtect, reg::Protect, reg::Password, reg::Prot4Rev, reg::Prot4RevPass})
    registro16(fluxo, tipo, 0);
  // Window position and size in twips, horizontal and vertical scroll bars and sheet tabs,
  // the first sheet active and selected, tab bar ratio 60%.
  registro(fluxo, reg::Window1,
           Dados()
               .u16(0x0168)
               .u16(0x010E)
               .u16(0x3A5C)
               .u16(0x23BE)
               .u16(0x0038)
               .u16(0)
               .u16(0)
               .u16(1)
               .u16(600)
               .bytes());
  registro16(fluxo, reg::Backup, 0);
  registro16(fluxo, reg::HideObj, 0);
  registro16(fluxo, reg::DateMode, 0);   // dates count from 1900
  registro16(fluxo, reg::Precision, 1);  // full precision, not as displayed
  registro16(fluxo, reg::RefreshAll, 0);
  registro16(fluxo, reg::BookBool, 0);

  for (int i = 0; i < 4; ++i) registroFonte(fluxo, false);
  registroFonte(fluxo, true);
  for (std::size_t i = 0; i < formatos_.size(); ++i) {
    Dados dados;
    dados.u16(quint16(PrimeiroFormatoProprio + i));
    anexarTexto(dados, formatos_[i], false);
    registro(fluxo, reg::Format, dados.bytes());
  }
  // The 15 style formats Excel expects (Normal, then the outline levels), the default cell
  // format, then one per style in use.
  registroXf(fluxo, 0, 0, 0xFFF5, 0x00, false);
  for (const quint16 fonteEstilo : {1, 1, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
    registroXf(fluxo, fonteEstilo, 0, 0xFFF5, 0xF4, false);
  registroXf(fluxo, 0, 0, 0x0001, 0x00, false);
  for (const Xf& formato : xfs_)
    registroXf(fluxo, formato.negrito ? FonteNegrito : 0, formato.formato, 0x0001,
               quint8((formato.formato ? 0x04 : 0) | (formato.negrito ? 0x08 : 0) |
                      (formato.borda ? 0x20 : 0)),
               formato.borda);
  registro(fluxo, reg::Style, Dados().u16(0x8000).u8(0).u8(0xFF).bytes());  // Normal, built in
  registro16(fluxo, reg::UsesElfs, 0);

  Dados aba;
  aba.u32(0).u8(0).u8(0);  // the sheet's offset comes later; visible worksheet
  anexarTexto(aba, nomeAba_, true);
  *posicaoAba = fluxo.size() + 4;
  registro(fluxo, reg::BoundSheet, aba.bytes());
  registro(fluxo, reg::Country, Dados().u16(1).u16(1).bytes());
  gravarSst(fluxo, textos_, referenciasTextos_);
  registro(fluxo, reg::Eof);
}

void PlanilhaXls::gravarAba(QByteArray& fluxo) const {
  bof(fluxo, 0x0010);
  registro16(fluxo, reg::DefColWidth, 8);
  // Neighbouring columns alike share one record.
  for (auto i = colunas_.begin(); i != colunas_.end();) {
    auto fim = std::next(i);
    int ultima = i->first;
    while (fim != colunas_.end() && fim->first == ultima + 1 &&
           fim->second.largura == i->second.largura && fim->second.xf == i->second.xf) {
      ultima = fim->first;
      ++fim;
    }
    const quint16 oculta = i->second.largura == 0 ? 0x0001 : 0;
    registro(fluxo, reg::ColInfo,
             Dados()
                 .u16(quint16(i->first))
                 .u16(quint16(ultima))
                 .u16(i->second.largura)
                 .u16(i->second.xf)
                 .u16(oculta | 0x0002)  // width set by the user
                 .u16(0)
                 .bytes());
    i = fim;
  }
  const bool temCelulas = primeiraLinha_ >= 0;
  registro(fluxo, reg::Dimensions,
           Dados()
               .u32(temCelulas ? quint32(primeiraLinha_) : 0)
               .u32(temCelulas ? quint32(ultimaLinha_ + 1) : 0)
               .u16(temCelulas ? quint16(menorColuna_) : 0)
               .u16(temCelulas ? quint16(maiorColuna_ + 1) : 0)
               .u16(0)
               .bytes());
  fluxo.append(celulas_);
  // Grid lines, headers, zeros shown, automatic grid colour, the sheet selected and active.
  registro(
      fluxo, reg::Window2,
      Dados().u16(0x06B6).u16(0).u16(0).u16(CorAutomatica).u16(0).u16(0).u16(0).u32(0).bytes());
  registro(fluxo, reg::Eof);
}

QByteArray PlanilhaXls::gravar() const {
  QByteArray fluxo;
  qsizetype tamanhoTextos = 0;
  for (const QString& texto : textos_) tamanhoTextos += 3 + 2 * texto.size();
  fluxo.reserve(4096 + 200 * qsizetype(xfs_.size() + formatos_.size()) + tamanhoTextos +
                tamanhoTextos / MaxDados * 5 + celulas_.size() + 16 * qsizetype(colunas_.size()));
  qsizetype posicaoAba = 0;
  gravarGlobais(fluxo, &posicaoAba);
  gravar32(fluxo.data() + posicaoAba, quint32(fluxo.size()));
  gravarAba(fluxo);
  return fCompostoOle(QStringLiteral("Workbook"), fluxo);
}

}  // namespace saida
