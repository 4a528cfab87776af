#include "components/pdf/ImpressoraPdf.h"

#include "core/platform/ErrosSistema.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPageSize>
#include <QSaveFile>

#include <array>
#include <cerrno>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// 100 device units to the point: every font size with two decimals gets a whole number of
// pixels to the em, so FreeType measures with the font's own widths, unrounded.
constexpr int Resolucao = 7200;
constexpr double PorPonto = Resolucao / 72.0;
constexpr double Margem = 18;
// A4 as it is, not Qt's whole points: the program lays its reports out on these.
constexpr double LarguraA4 = 210 / 25.4 * 72;
constexpr double AlturaA4 = 297 / 25.4 * 72;
constexpr double RaioCanto = 3;
constexpr double PontosPorPixel = 0.75;  // a picture's pixels at 96 dpi
constexpr long ImagemInvalida = 481;
const QString Criador = u"Zenfa Vavad"_s;

[[noreturn]] void falhar(long numero) { throw erros::falha(numero); }

bool igual(QStringView a, QLatin1StringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

double numero(QStringView texto) {
  bool ok = false;
  const double valor = texto.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(valor)) falhar(erros::TipoIncompativel);
  return valor;
}

// Whole numbers as VB's Long takes them: rounded, and overflowing past its range.
qint64 comoLong(double valor) {
  valor = std::nearbyint(valor);
  if (valor < -2147483648.0 || valor > 2147483647.0) falhar(erros::Estouro);
  return qint64(valor);
}

qint64 inteiro(QStringView texto) { return comoLong(numero(texto)); }

bool logico(QStringView texto) {
  texto = texto.trimmed();
  if (igual(texto, "True"_L1) || igual(texto, "Verdadeiro"_L1) || texto == u"-1" || texto == u"1")
    return true;
  if (igual(texto, "False"_L1) || igual(texto, "Falso"_L1) || texto == u"0") return false;
  falhar(erros::TipoIncompativel);
}

QByteArray texto(bool valor) { return valor ? "True"_ba : "False"_ba; }

// Two decimals at most, without trailing zeros, always with a point.
QByteArray texto(double valor) {
  QByteArray t = QByteArray::number(valor, 'f', 2);
  while (t.endsWith('0')) t.chop(1);
  if (t.endsWith('.')) t.chop(1);
  return t == "-0" ? "0"_ba : t;
}

// Exactly N numbers separated by commas.
template <std::size_t N>
std::array<double, N> numeros(QStringView argumentos) {
  std::array<double, N> valores;
  for (std::size_t i = 0; i + 1 < N; ++i) {
    const qsizetype virgula = argumentos.indexOf(u',');
    if (virgula < 0) falhar(erros::TipoIncompativel);
    valores[i] = numero(argumentos.left(virgula));
    argumentos = argumentos.mid(virgula + 1);
  }
  valores[N - 1] = numero(argumentos);
  return valores;
}

// VB's colours are &H00BBGGRR.
QColor cor(double valor) {
  const qint64 v = comoLong(valor);
  return QColor(int(v & 0xff), int((v >> 8) & 0xff), int((v >> 16) & 0xff));
}

QRectF retangulo(double x, double y, double largura, double altura) {
  return QRectF(x * PorPonto, y * PorPonto, largura * PorPonto, altura * PorPonto);
}

QList<QStringView> linhas(QStringView texto) {
  QList<QStringView> lista;
  for (QStringView linha : texto.tokenize(u'\n'))
    lista << (linha.endsWith(u'\r') ? linha.chopped(1) : linha);
  return lista;
}

bool pareceSenha(const QString& nome) {
  for (QLatin1StringView parte : {"senha"_L1, "pwd"_L1, "passw"_L1})
    if (nome.contains(parte, Qt::CaseInsensitive)) return true;
  return false;
}

// The author goes in the document's XMP, the only place QPdfWriter lets us name one.
QByteArray metadados(const QString& autor) {
  return "<?xpacket begin='\xef\xbb\xbf' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
         "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
         "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
         "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'"
         " xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
         "<dc:creator><rdf:Seq><rdf:li>"_ba +
         autor.toHtmlEscaped().toUtf8() +
         "</rdf:li></rdf:Seq></dc:creator>\n"
         "<xmp:CreatorTool>"_ba +
         Criador.toUtf8() +
         "</xmp:CreatorTool>\n"
         "</rdf:Description>\n"
         "</rdf:RDF>\n"
         "</x:xmpmeta>\n"
         "<?xpacket end='w'?>"_ba;
}

// Written beside and renamed into place, so a failure leaves an earlier file whole.
void gravar(const QString& caminho, const QByteArray& bytes) {
  // A missing folder would come back as a failure to open like any other.
  if (!QFileInfo(caminho).absoluteDir().exists()) falhar(erros::CaminhoNaoEncontrado);
  QSaveFile arquivo(caminho);
  errno = 0;
  // Unbuffered: through Qt's buffer a write cut short by a full disk goes unreported and the
  // cut file would be committed over the old one.
  const bool gravado = arquivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                       arquivo.write(bytes) == bytes.size() && arquivo.commit();
  if (!gravado) {
    const int codigo = errno;
    arquivo.cancelWriting();
    throw erros::falhaDoSistema(codigo, caminho);
  }
}

// Latin, Greek, Cyrillic and the general punctuation and currency signs: no marks joined to
// a letter, no pairs of surrogates, nothing shaped.
bool avancoProprio(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 0x20 && u < 0x300) || (u >= 0x370 && u < 0x483) || (u >= 0x48A && u < 0x530) ||
         (u >= 0x2000 && u < 0x20D0);
}

}  // namespace

ImpressoraPdf::ImpressoraPdf() = default;
ImpressoraPdf::~ImpressoraPdf() = default;

QByteArray ImpressoraPdf::executar(QStringView comando) {
  const qsizetype doisPontos = comando.indexOf(u':');
  if (doisPontos < 0) {
    if (comando.endsWith(u".Get", Qt::CaseInsensitive)) return ler(comando.chopped(4));
    if (!igual(comando, "Clear"_L1)) falhar(erros::ChamadaInvalida);
    limpar();
    return {};
  }
  const QStringView nome = comando.left(doisPontos);
  const QStringView argumentos = comando.mid(doisPontos + 1);
  if (argumentos.startsWith(u'=')) {
    definir(nome, argumentos.mid(1));
    return {};
  }

  if (igual(nome, "DrawText"_L1)) {
    const qsizetype virgula = argumentos.indexOf(u',');
    if (virgula < 0) falhar(erros::TipoIncompativel);
    desenharTexto(logico(argumentos.left(virgula)), argumentos.mid(virgula + 1));
  } else if (igual(nome, "DrawLine"_L1)) {
    const auto [x1, y1, x2, y2] = numeros<4>(argumentos);
    QPainter& p = pagina();
    p.setPen(caneta(Qt::black));
    p.drawLine(QPointF(x1 * PorPonto, y1 * PorPonto), QPointF(x2 * PorPonto, y2 * PorPonto));
  } else if (igual(nome, "DrawRectangle"_L1) || igual(nome, "DrawRoundedRectangle"_L1)) {
    const bool arredondado = igual(nome, "DrawRoundedRectangle"_L1);
    QRectF r;
    QColor linha = Qt::black;
    if (arredondado) {
      const auto [x, y, largura, altura] = numeros<4>(argumentos);
      r = retangulo(x, y, largura, altura);
    } else {
      const auto [x, y, largura, altura, c] = numeros<5>(argumentos);
      r = retangulo(x, y, largura, altura);
      linha = cor(c);
    }
    // VB's inside solid keeps a thick line within the box.
    if (estiloLinha_ == 6) {
      const double metade = larguraLinha_ * PorPonto / 2;
      r.adjust(metade, metade, -metade, -metade);
    }
    QPainter& p = pagina();
    p.setPen(caneta(linha));
    p.setBrush(Qt::NoBrush);
    if (arredondado)
      p.drawRoundedRect(r, RaioCanto * PorPonto, RaioCanto * PorPonto);
    else
      p.drawRect(r);
  } else if (igual(nome, "FillRectangle"_L1)) {
    const auto [x, y, largura, altura, c] = numeros<5>(argumentos);
    pagina().fillRect(retangulo(x, y, largura, altura), cor(c));
  } else if (igual(nome, "DrawImage"_L1)) {
    desenharImagem(argumentos);
  } else if (igual(nome, "TextWidth"_L1)) {
    double maior = 0;
    for (QStringView linha : linhas(argumentos)) maior = std::max(maior, largura(linha.toString()));
    return texto(maior / PorPonto);
  } else if (igual(nome, "TextHeight"_L1)) {
    return texto(metricas().lineSpacing() / PorPonto * double(argumentos.count(u'\n') + 1));
  } else if (igual(nome, "NewPage"_L1)) {
    // The break waits for the next drawing: the page after it takes the orientation set until
    // then, and a break just before saving leaves no blank page.
    pagina();
    quebraPendente_ = true;
    x_ = y_ = 0;
  } else if (igual(nome, "Salvar"_L1)) {
    if (argumentos.isEmpty()) falhar(erros::TipoIncompativel);
    salvar(argumentos.toString());
  } else if (igual(nome, "Clear"_L1)) {
    limpar();
  } else {
    falhar(erros::ChamadaInvalida);
  }
  return {};
}

QByteArray ImpressoraPdf::ler(QStringView nome) const {
  const bool deitada = orientacao_ == 2;
  if (igual(nome, "CurrentX"_L1)) return texto(x_);
  if (igual(nome, "CurrentY"_L1)) return texto(y_);
  if (igual(nome, "ScaleWidth"_L1)) return texto((deitada ? AlturaA4 : LarguraA4) - 2 * Margem);
  if (igual(nome, "ScaleHeight"_L1)) return texto((deitada ? LarguraA4 : AlturaA4) - 2 * Margem);
  if (igual(nome, "DrawWidth"_L1)) return texto(larguraLinha_);
  if (igual(nome, "DrawStyle"_L1)) return QByteArray::number(estiloLinha_);
  if (igual(nome, "FillColor"_L1)) return QByteArray::number(corPreenchimento_);
  if (igual(nome, "ForeColor"_L1)) return "0"_ba;
  if (igual(nome, "FontName"_L1)) return nomeFonte_.toUtf8();
  if (igual(nome, "FontSize"_L1)) return texto(tamanhoFonte_);
  if (igual(nome, "FontBold"_L1)) return texto(negrito_);
  if (igual(nome, "FontItalic"_L1)) return texto(italico_);
  if (igual(nome, "FontStrikethru"_L1)) return texto(riscado_);
  if (igual(nome, "FontUnderline"_L1)) return texto(sublinhado_);
  if (igual(nome, "Orientation"_L1)) return QByteArray::number(orientacao_);
  falhar(erros::ChamadaInvalida);
}

void ImpressoraPdf::definir(QStringView nome, QStringView valor) {
  const auto marcar = [&](bool& campo) {
    const bool novo = logico(valor);
    if (novo != campo) {
      campo = novo;
      fonteMudou();
    }
  };
  if (igual(nome, "CurrentX"_L1)) {
    x_ = numero(valor);
  } else if (igual(nome, "CurrentY"_L1)) {
    y_ = numero(valor);
  } else if (igual(nome, "FontBold"_L1)) {
    marcar(negrito_);
  } else if (igual(nome, "FontItalic"_L1)) {
    marcar(italico_);
  } else if (igual(nome, "FontUnderline"_L1)) {
    marcar(sublinhado_);
  } else if (igual(nome, "FontStrikethru"_L1)) {
    marcar(riscado_);
  } else if (igual(nome, "FontSize"_L1)) {
    const double tamanho = numero(valor);
    if (tamanho <= 0 || tamanho > 2048) falhar(erros::ChamadaInvalida);
    if (tamanho != tamanhoFonte_) {
      tamanhoFonte_ = tamanho;
      fonteMudou();
    }
  } else if (igual(nome, "FontName"_L1)) {
    const QStringView fonte = valor.trimmed();
    if (fonte.isEmpty()) falhar(erros::ChamadaInvalida);
    if (fonte != nomeFonte_) {
      nomeFonte_ = fonte.toString();
      fonteMudou();
    }
  } else if (igual(nome, "DrawWidth"_L1)) {
    const double largura = numero(valor);
    if (largura < 0) falhar(erros::ChamadaInvalida);
    larguraLinha_ = largura;
  } else if (igual(nome, "DrawStyle"_L1)) {
    const qint64 estilo = inteiro(valor);
    if (estilo < 0 || estilo > 6) falhar(erros::ChamadaInvalida);
    estiloLinha_ = int(estilo);
  } else if (igual(nome, "FillColor"_L1)) {
    corPreenchimento_ = inteiro(valor);
  } else if (igual(nome, "ForeColor"_L1)) {
    inteiro(valor);  // the document is drawn in black
  } else if (igual(nome, "Orientation"_L1)) {
    // Taken by the next page to be started, which is the current one while nothing is on it.
    const qint64 orientacao = inteiro(valor);
    if (orientacao != 1 && orientacao != 2) falhar(erros::ChamadaInvalida);
    orientacao_ = int(orientacao);
  } else {
    falhar(erros::ChamadaInvalida);
  }
}

void ImpressoraPdf::desenharTexto(bool novaLinha, QStringView texto) {
  const QFontMetricsF& m = metricas();
  const double altura = m.lineSpacing() / PorPonto;
  const QList<QStringView> partes = linhas(texto);
  for (qsizetype i = 0; i < partes.size(); ++i) {
    const QString linha = partes[i].toString();
    if (!linha.isEmpty()) {
      QPainter& p = pagina();
      if (!fonteNoPintor_) {
        p.setFont(fonte());
        fonteNoPintor_ = true;
      }
      p.setPen(Qt::black);
      // CurrentY is the top of the line, as in VB's Print.
      p.drawText(QPointF(x_ * PorPonto, y_ * PorPonto + m.ascent()), linha);
    }
    if (novaLinha || i + 1 < partes.size()) {
      x_ = 0;
      y_ += altura;
    } else {
      x_ += largura(linha) / PorPonto;
    }
  }
}

void ImpressoraPdf::desenharImagem(QStringView argumentos) {
  // The four numbers from the right: the file's path may have commas.
  std::array<double, 4> n;
  for (int i = 3; i >= 0; --i) {
    const qsizetype virgula = argumentos.lastIndexOf(u',');
    if (virgula < 0) falhar(erros::TipoIncompativel);
    n[i] = numero(argumentos.mid(virgula + 1));
    argumentos = argumentos.left(virgula);
  }
  // A copy: starting the document empties the cache of pictures.
  const ImagemLida lida = imagem(argumentos.toString());
  const QImage& figura = lida.imagem;
  if (figura.isNull()) throw Falha(ImagemInvalida, u"Invalid picture"_s);
  const double largura = n[2] == 0 ? figura.width() * PontosPorPixel : n[2];
  const double altura = n[3] == 0 ? figura.height() * PontosPorPixel : n[3];
  QPainter& p = pagina();
  // Drawings and logos stay sharp; photos keep JPEG's size.
  p.setRenderHint(QPainter::LosslessImageRendering, lida.semPerdas);
  p.drawImage(retangulo(n[0], n[1], largura, altura), figura);
}

void ImpressoraPdf::salvar(const QString& caminho) {
  if (!concluido_) {
    terminarDocumento();
    x_ = y_ = 0;
  }
  gravar(caminho, *concluido_);
  if (aoSalvar) aoSalvar(caminho);
}

void ImpressoraPdf::limpar() {
  if (pintor_) pintor_->end();
  pintor_.reset();
  escritor_.reset();
  saida_.reset();
  concluido_.reset();
  imagens_.clear();
  quebraPendente_ = false;
  x_ = y_ = 0;
}

void ImpressoraPdf::definirPropriedade(const QString& nome, const QString& valor) {
  if (nome.isEmpty() || pareceSenha(nome)) falhar(erros::ChamadaInvalida);
  propriedades_.insert(nome.toLower(), valor);
}

void ImpressoraPdf::registrar(const QString& id, const QString& valor) {
  if (id.isEmpty() || pareceSenha(id)) falhar(erros::ChamadaInvalida);
  registros_.insert(id.toLower(), valor);
}

void ImpressoraPdf::deletar(const QString& id) { registros_.remove(id.toLower()); }

QPainter& ImpressoraPdf::pagina() {
  if (!pintor_) {
    comecarDocumento();
  } else if (quebraPendente_) {
    escritor_->setPageLayout(layout());
    escritor_->newPage();
    quebraPendente_ = false;
  }
  return *pintor_;
}

void ImpressoraPdf::comecarDocumento() {
  concluido_.reset();
  imagens_.clear();
  saida_ = std::make_unique<QBuffer>();
  saida_->open(QIODevice::WriteOnly);
  escritor_ = std::make_unique<QPdfWriter>(saida_.get());
  escritor_->setResolution(Resolucao);
  escritor_->setCreator(Criador);
  // The header is written when painting begins: the author must be known by then.
  if (const QString empresa = propriedades_.value(u"empresa"_s); !empresa.isEmpty())
    escritor_->setDocumentXmpMetadata(metadados(empresa));
  escritor_->setPageLayout(layout());
  pintor_ = std::make_unique<QPainter>();
  quebraPendente_ = false;
  fonteNoPintor_ = false;
  if (!pintor_->begin(escritor_.get())) {
    limpar();
    falhar(erros::ErroInterno);
  }
}

void ImpressoraPdf::terminarDocumento() {
  if (!pintor_) comecarDocumento();
  pintor_->end();
  concluido_ = saida_->data();
  pintor_.reset();
  escritor_.reset();
  saida_.reset();
  quebraPendente_ = false;
}

QPageLayout ImpressoraPdf::layout() const {
  return QPageLayout(QPageSize(QPageSize::A4),
                     orientacao_ == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(Margem, Margem, Margem, Margem), QPageLayout::Point);
}

QPen ImpressoraPdf::caneta(const QColor& cor) const {
  static constexpr Qt::PenStyle Estilos[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                             Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen,
                                             Qt::SolidLine};
  const Qt::PenStyle estilo = Estilos[estiloLinha_];
  // Square ends close the corners where solid lines meet; dashes keep their own length.
  return QPen(cor, larguraLinha_ * PorPonto, estilo,
              estilo == Qt::SolidLine ? Qt::SquareCap : Qt::FlatCap, Qt::MiterJoin);
}

const QFont& ImpressoraPdf::fonte() {
  if (!fonte_) {
    QFont f(nomeFonte_);
    f.setPointSizeF(tamanhoFonte_);
    f.setBold(negrito_);
    f.setItalic(italico_);
    f.setStrikeOut(riscado_);
    f.setUnderline(sublinhado_);
    // As the printer's own text output: no kerning and no shaping where the script needs none,
    // so a line is as wide as its characters.
    f.setKerning(false);
    f.setStyleStrategy(QFont::PreferNoShaping);
    fonte_ = f;
  }
  return *fonte_;
}

const QFontMetricsF& ImpressoraPdf::metricas() {
  if (!metricas_) {
    if (!medidor_) {
      medidor_ = std::make_unique<QPdfWriter>(&semSaida_);
      medidor_->setResolution(Resolucao);
    }
    metricas_.emplace(fonte(), medidor_.get());
  }
  return *metricas_;
}

double ImpressoraPdf::largura(const QString& linha) {
  // Measuring a whole line loads every glyph again at this resolution; the advance of each
  // character is kept for the font instead, wherever the script draws characters one by one.
  double soma = 0;
  for (const QChar c : linha) {
    if (!avancoProprio(c)) return metricas().horizontalAdvance(linha);
    auto guardado = avancos_.constFind(c.unicode());
    if (guardado == avancos_.cend())
      guardado = avancos_.insert(c.unicode(), metricas().horizontalAdvance(c));
    soma += *guardado;
  }
  return soma;
}

void ImpressoraPdf::fonteMudou() {
  fonte_.reset();
  metricas_.reset();
  avancos_.clear();
  fonteNoPintor_ = false;
}

const ImpressoraPdf::ImagemLida& ImpressoraPdf::imagem(const QString& arquivo) {
  static const ImagemLida Nenhuma{};
  const QFileInfo info(arquivo);
  if (!info.isFile()) return Nenhuma;
  // The same picture on every page goes into the document once.
  auto lida = imagens_.find(arquivo);
  if (lida == imagens_.end() || lida->alterada != info.lastModified() ||
      lida->tamanho != info.size()) {
    QImageReader leitor(arquivo);
    const bool jpeg = leitor.format() == "jpeg";
    const QImage figura = leitor.read();
    if (figura.isNull()) return Nenhuma;
    lida = imagens_.insert(arquivo, {info.lastModified(), info.size(), figura, !jpeg});
  }
  return *lida;
}
