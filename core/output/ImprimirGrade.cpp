/*
 * Prints a Grade as a paged text report through the program's printer object. fTabelaColunas turns
 * the visible column widths into percentages of the page. fTextoImpresso picks each cell's printed
 * text by alignment, format and column title. The internal Relatorio lays out the header, rows,
 * separators and closing lines page by page. ImprimirGrade guards against reentry and unusable
 * devices, runs the report under the hourglass with an optional progress window, and then ends,
 * discards or saves the document, with the globals ImpressaoEmAndamento and ImpressaoCancelada
 * holding the state.
 */
#include "core/output/ImprimirGrade.h"

#include "core/config/configBASE.h"
#include "core/db/jet/FormatoJet.h"
#include "core/errors/EstadoImpressao.h"
#include "core/errors/mod_TratamentoErro.h"
#include "core/output/ClassPrinter.h"
#include "core/output/Finalizacoes.h"
#include "core/output/Grade.h"
#include "core/output/RotinasImpressao.h"
#include "core/platform/Falha.h"
#include "core/platform/Plataforma.h"
#include "core/vb/ConversoesJet.h"
#include "core/vb/ConversoesVB.h"
#include "core/vb/DatasJet.h"

#include <QDateTime>
#include <QFileInfo>

#include <cmath>

namespace saida {
namespace {

// Columns this narrow or narrower do not print; a column's text starts this far right of
// its edge.
constexpr double LarguraMinima = 180;
constexpr double Recuo = 180;
// A font whose "M" measures less than this height is treated as not sized by the device.
constexpr double AlturaMinimaFonte = 80;

// The factory for the progress window; while it is empty, printing runs without one.
std::function<std::unique_ptr<ProgressoImpressao>()> abrirProgresso_;

bool imprime(const Grade& grade, int coluna) {
  // The same test decides whether a column prints and whether its width counts in the page shares.
  return grade.Visible(coluna) && grade.Width(coluna) > LarguraMinima;
}

double larguraVisivel(const Grade& grade) {
  double soma = 0;
  for (int c = 0; c < grade.Cols(); ++c)
    if (imprime(grade, c)) soma += grade.Width(c);
  return soma;
}

// A value as VBA's Format takes it: numbers and dates as numbers, the rest as text.
jet::ValorJet valorJet(const QVariant& valor) {
  // Null gives the empty alternative, and a date that Jet cannot represent also becomes empty
  // rather than a number.
  if (valor.isNull()) return std::monostate{};
  switch (valor.typeId()) {
    case QMetaType::QDateTime: {
      const QDateTime data = valor.toDateTime();
      const auto instante = jet::instanteDe(data.date().year(), data.date().month(),
                                            data.date().day(), data.time().msecsSinceStartOfDay());
      return instante ? jet::ValorJet(jet::serialDe(*instante)) : jet::ValorJet(std::monostate{});
    }
    case QMetaType::QString: return valor.toString();
    case QMetaType::Bool: return valor.toBool() ? -1.0 : 0.0;
    default: return valor.toDouble();
  }
}

std::optional<double> numeroDe(const QVariant& valor) {
  // Dates never count as numbers here, so they reach the date handling in textoDireita.
  if (valor.isNull() || valor.typeId() == QMetaType::QDateTime) return std::nullopt;
  // Text counts as a number only when jet::lerNumero reads one from it.
  if (valor.typeId() == QMetaType::QString) return jet::lerNumero(valor.toString());
  return valor.toDouble();
}

QString formatado(const jet::ValorJet& valor, const QString& padrao) {
  return jet::formatar(valor, padrao).value_or(QString());
}

QString dataDoTexto(const QString& texto) {
  const auto serial = jet::lerData(texto);
  return serial ? formatado(*serial, "dd/mm/yyyy") : QString();
}

bool falsoOuZero(const QVariant& valor, const QString& texto) {
  // Covers a boolean false and the texts CStr gives for zero or False.
  return (valor.typeId() == QMetaType::Bool && !valor.toBool()) || texto == "0" || texto == "False";
}

QString textoDireita(const Grade& grade, int coluna, long linha, const QVariant& valor,
                     const QString& texto) {
  const QString formato = grade.NumberFormat(coluna).trimmed().toUpper();
  // Columns whose title starts with "CONS" print the CStr text unchanged, before any format is
  // looked at.
  if (grade.ColumnCaption(coluna).toUpper().startsWith("CONS")) return texto;
  if (formato == "STANDARD" || formato == "CURRENCY") return formatado(valorJet(valor), "Standard");
  // These two patterns print with the company's price mask instead of the grid's own format.
  if (formato == "###,###,##0.0000" || formato == "###,###,##0.00")
    return formatado(valorJet(valor), configuracaoEmpresa().Mascara_Preco);
  if (formato.endsWith('%')) return formatado(valorJet(valor), "0.00%");
  // Without a recognised format, any numeric value prints as a quantity.
  if (const auto numero = numeroDe(valor)) return FormatarQuantidade(*numero);
  const QString celula = grade.CellText(coluna, linha);
  const bool data = valor.typeId() == QMetaType::QDateTime ||
                    (valor.typeId() == QMetaType::QString && jet::lerData(texto));
  // Date values, and texts no longer than a bare date, are reprinted as dd/mm/yyyy; longer texts
  // keep the grid's own text.
  if (data && texto.size() <= 10) return dataDoTexto(celula);
  return celula;
}

QString textoEsquerda(const Grade& grade, int coluna, long linha, const QVariant& valor,
                      const QString& texto) {
  const QString titulo = grade.ColumnCaption(coluna).toUpper();
  const QString celula = grade.CellText(coluna, linha);
  // A blank payment form prints as "à vista".
  if (titulo == "FORMA PGTO" && celula.trimmed().isEmpty()) return "à vista";
  const QString aparado = texto.trimmed();
  // Texts shaped like "dd/mm/yy hh:mm" (':' at index 11) or "dd/mm/yyyy hh:mm" (':' at index 13)
  // print trimmed, before any yes/no mapping.
  if (aparado.size() > 11 && aparado.at(2) == '/' &&
      (aparado.at(11) == ':' || (aparado.size() > 13 && aparado.at(13) == ':')))
    return aparado;
  if (titulo == "CONSIGNADO") return falsoOuZero(valor, texto) ? "Não" : "Sim";
  if (titulo == "COMPENSADO" || titulo == "DEVOLVIDO" || titulo == "CONCILIADO") {
    const bool sim = (valor.typeId() == QMetaType::Bool && valor.toBool()) ||
                     texto.toUpper() == "TRUE" || texto.toUpper() == "SIM";
    return sim ? "Sim" : "Não";
  }
  static const QStringList dias = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SAB"};
  // Weekday columns print S or N, and any value that is neither false nor zero counts as S.
  if (dias.contains(titulo)) return falsoOuZero(valor, texto) ? "N" : "S";
  return texto;
}

}  // namespace

void definirProgressoImpressao(std::function<std::unique_ptr<ProgressoImpressao>()> abrir) {
  abrirProgresso_ = std::move(abrir);
}

QList<ColunaRelatorio> fTabelaColunas(const Grade& grade) {
  const double visivel = larguraVisivel(grade);
  // The table is indexed by display position, so the report walks the columns in the order the
  // window shows them; positions outside 0..Cols()-1 are dropped.
  QList<ColunaRelatorio> tabela(grade.Cols(), ColunaRelatorio{0, 0});
  for (int c = 0; c < grade.Cols(); ++c) {
    const int posicao = grade.ColPosition(c);
    if (posicao < 0 || posicao >= tabela.size()) continue;
    // Each printing column gets its share of the page in percent with two decimals: widths 3000
    // and 1000 give 10000*3000/4000 = 7500, which rounded and divided by 100 is 75.00, and the
    // other column gets 25.00.
    const double parcela =
        imprime(grade, c) && visivel > 0 ? std::round(10000 * grade.Width(c) / visivel) / 100 : 0;
    tabela[posicao] = {c, parcela};
  }
  return tabela;
}

QString fTextoImpresso(const Grade& grade, int coluna, long linha) {
  const QVariant valor = grade.CellValue(coluna, linha);
  QString texto;
  try {
    // A failed conversion leaves the text empty, and printing goes on.
    texto = valor.isNull() ? QString() : conversao::cStr(valor);
  } catch (const Falha&) {
  }
  if (grade.Alignment(coluna) == AlinharDireita) {
    try {
      return textoDireita(grade, coluna, linha, valor, texto);
    } catch (const Falha&) {
      return texto;
    }
  }
  // Left-aligned dd/mm/yyyy columns reparse the displayed text, so any time part is dropped.
  if (grade.NumberFormat(coluna).trimmed().toUpper() == "DD/MM/YYYY")
    return dataDoTexto(grade.CellText(coluna, linha));
  return textoEsquerda(grade, coluna, linha, valor, texto);
}

namespace {

class Relatorio {
 public:
  Relatorio(const Grade& grade, const QString& tituloJanela, double tamanhoFonte)
      : grade_(grade),
        p_(ImpressoraDoPrograma()),
        tamanhoFonte_(tamanhoFonte < 4 ? 10 : tamanhoFonte) {
    titulo_ = tituloJanela;
    if (!grade.Caption().isEmpty()) titulo_ += " [" + grade.Caption() + "]";
    totalLinhas_ = grade.Rows();
  }

  void corpo(ProgressoImpressao* progresso);

 private:
  // A failing step is skipped and the report goes on.
  template <typename Passo>
  void passo(Passo&& executar) {
    try {
      executar();
    } catch (const Falha&) {
    }
  }
  void cabecalho();
  void titulosColunas();
  void linha(long linha);
  void fimDaLinha(long linha);
  void finalizacoes();
  // The column's left edge and its text width, in twips.
  std::pair<double, double> bordaELargura(int coluna, double& parcela) const;
  void imprimirNaColuna(int coluna, QString texto);
  // A line across the page at height `y`; the print position stays where it was.
  void linhaAtravessada(double y);

  const Grade& grade_;
  ClassPrinter& p_;
  // This is initialised from grade_, which must stay declared before it.
  QList<ColunaRelatorio> tabela_ = fTabelaColunas(grade_);
  ProgressoImpressao* progresso_ = nullptr;
  QString titulo_;
  double tamanhoFonte_;
  double larguraPagina_ = 0;
  double alturaPagina_ = 0;
  double alturaM_ = 0;
  long totalLinhas_ = 0;
  long paginas_ = 0;
  long linhasPorPagina_ = 0;
  long linhasImpressas_ = 0;
  int linhasNaPagina_ = 0;
  int pagina_ = 1;
  int desdeSeparador_ = 0;
  double posicaoSeparador_ = 0;
};

std::pair<double, double> Relatorio::bordaELargura(int coluna, double& parcela) const {
  double antes = 0;
  parcela = 0;
  for (const ColunaRelatorio& entrada : tabela_) {
    // A column that is not in the table, or not printing, gets parcela 0 and an edge past all the
    // columns.
    if (entrada.indice == coluna && entrada.parcela > 0) {
      parcela = entrada.parcela;
      break;
    }
    antes += entrada.parcela;
  }
  // Shares 75 and 25 on a page 10000 wide put the second column's edge at 7500, with a text width
  // of (25-1)*100 = 2400; one percentage point of each share stays unused as spacing.
  return {antes * larguraPagina_ / 100, std::max(0.0, (parcela - 1) * larguraPagina_ / 100)};
}

void Relatorio::imprimirNaColuna(int coluna, QString texto) {
  double parcela = 0;
  const auto [borda, largura] = bordaELargura(coluna, parcela);
  if (grade_.Alignment(coluna) == AlinharDireita) {
    // Measured once when it fits, as it mostly does.
    double medida = p_.TextWidth(texto);
    if (medida > largura) {
      AjustarTextoLargura(texto, largura);
      medida = p_.TextWidth(texto);
    }
    // Right-aligned text ends exactly at the column's right edge, parcela percent of the page
    // beyond its left edge.
    p_.setCurrentX(borda + parcela * larguraPagina_ / 100 - medida);
  } else {
    // Every column but the one at edge 0 starts Recuo to the right of its edge.
    p_.setCurrentX(borda > 0 ? borda + Recuo : borda);
    AjustarTextoLargura(texto, largura);
  }
  p_.Imprimir(texto, false);
}

void Relatorio::cabecalho() {
  posicaoSeparador_ = 0;
  try {
    ImprimirTopoPagina(p_, titulo_, pagina_, paginas_, false);
  } catch (const Falha& falha) {
    QString mensagem = mod_TratamentoErro::fTextoErro(falha);
    mod_TratamentoErro::Sub_MsgErr_GravaLog(mensagem, "mod_Impressao.ImprimirCabecalho");
  }
  // The rows print in the header's font.
  try {
    alturaM_ = p_.TextHeight("M");
  } catch (const Falha&) {
  }
  try {
    titulosColunas();
  } catch (const Falha& falha) {
    QString mensagem = mod_TratamentoErro::fTextoErro(falha);
    mod_TratamentoErro::Sub_MsgErr_GravaLog(mensagem, "mod_Impressao.ImprimirRelatorioCabecalho");
  }
}

void Relatorio::titulosColunas() {
  p_.setFontBold(false);
  bool algumGrupo = false;
  for (int g = 0; g < grade_.Groups(); ++g) {
    const GrupoColunas grupo = grade_.Group(g);
    double borda = 0, parcelas = 0, larguraTexto = 0;
    bool achouInicio = false;
    for (const ColunaRelatorio& entrada : tabela_) {
      const bool doGrupo = grupo.colunas.contains(entrada.indice) && entrada.parcela > 0;
      if (doGrupo) {
        achouInicio = true;
        parcelas += entrada.parcela;
        larguraTexto += std::max(0.0, (entrada.parcela - 1) * larguraPagina_ / 100);
      } else if (!achouInicio) {
        borda += entrada.parcela;
      }
    }
    // Groups whose printing columns together are no wider than LarguraMinima are skipped; the edge
    // sums only the shares before the group's first printing column.
    if (parcelas * larguraPagina_ / 100 <= LarguraMinima) continue;
    QString texto = grupo.Caption;
    AjustarTextoLargura(texto, larguraTexto);
    const double esquerda = borda * larguraPagina_ / 100;
    const double largura = parcelas * larguraPagina_ / 100;
    // Centred over its columns.
    p_.setCurrentX(esquerda + (largura - p_.TextWidth(texto)) / 2);
    p_.Imprimir(texto, false);
    algumGrupo = true;
  }
  // A blank line goes under the group headings, only when at least one printed.
  if (algumGrupo) p_.Imprimir(" ");
  for (int c = 0; c < grade_.Cols(); ++c)
    if (imprime(grade_, c)) imprimirNaColuna(c, grade_.ColumnCaption(c));
  p_.Imprimir(" ");
  // The column titles are followed by a blank print and an empty line before the rows.
  p_.Imprimir();
}

void Relatorio::corpo(ProgressoImpressao* progresso) {
  progresso_ = progresso;
  if (totalLinhas_ == 0) {
    plataforma::mensagem("Não existem dados para impressão do relatório.",
                         plataforma::Icone::Critico);
    return;
  }
  passo([&] {
    p_.setFontBold(false);
    p_.setFontSize(tamanhoFonte_);
    p_.setFontName("Times New Roman");
    p_.setOrientation(OrientacaoImpressao);
  });
  passo([&] {
    // The size is set to 1 and back, up to 100 times, until "M" measures at least
    // AlturaMinimaFonte.
    for (int tentativa = 0; tentativa < 100 && p_.TextHeight("M") < AlturaMinimaFonte;
         ++tentativa) {
      p_.setFontSize(1);
      p_.setFontSize(tamanhoFonte_);
    }
    if (p_.TextHeight("M") < AlturaMinimaFonte) {
      plataforma::mensagem(
          "Ocorreu um erro no dimensionamento da fonte de Impressão do "
          "Relatório., Esta impressão será cancelada. ",
          plataforma::Icone::Exclamacao);
      // The flag stops the row loop and makes finalizacoes discard the document.
      ImpressaoCancelada = true;
    }
  });
  passo([&] {
    larguraPagina_ = p_.ScaleWidth();
    alturaPagina_ = p_.ScaleHeight();
    // A font that could not be sized has no height to divide by: the report is cancelled.
    const double alturaM = p_.TextHeight("M");
    // 1440 of the height is kept for the page header: a page 16000 high with "M" at 240 gives
    // (16000-1440)/240 = 60 lines.
    linhasPorPagina_ = alturaM >= AlturaMinimaFonte ? long((alturaPagina_ - 1440) / alturaM) : 0;
    // 130 rows at 60 per page give 130/60 + 1 = 3 pages for the page count in the header.
    paginas_ = linhasPorPagina_ > 0 ? totalLinhas_ / linhasPorPagina_ + 1 : 1;
  });
  passo([&] {
    cabecalho();
    if (progresso_) progresso_->atualizar(0, "Imprimindo");
  });
  for (long l = 0; l < totalLinhas_; ++l) {
    linha(l);
    // Events are processed between rows, and ImpressaoCancelada, if it was set meanwhile, stops
    // the loop.
    plataforma::atual().processarEventos();
    if (ImpressaoCancelada) break;
  }
  passo([&] { finalizacoes(); });
}

void Relatorio::linha(long linha) {
  bool saldo = false;
  for (int c = 0; c < grade_.Cols(); ++c) {
    if (!imprime(grade_, c)) continue;
    passo([&] {
      const QString texto = fTextoImpresso(grade_, c, linha);
      // A cheque column that reads SALDO or SALDO TEF marks the row for a line across the page.
      if (grade_.ColumnCaption(c).toUpper().startsWith("CHEQUE") &&
          (texto == "SALDO" || texto == "SALDO TEF"))
        saldo = true;
      imprimirNaColuna(c, texto);
    });
  }
  passo([&] { fimDaLinha(linha); });
  // The line is drawn at the print position after fimDaLinha: below the row, or below the new
  // header if a page was started.
  if (saldo) passo([&] { linhaAtravessada(p_.CurrentY()); });
}

void Relatorio::linhaAtravessada(double y) {
  const double x = p_.CurrentX(), atual = p_.CurrentY();
  p_.Linha(0, y, larguraPagina_, y);
  p_.setCurrentX(x);
  p_.setCurrentY(atual);
}

void Relatorio::fimDaLinha(long linha) {
  p_.Imprimir(" ");
  ++linhasNaPagina_;
  ++linhasImpressas_;
  ++desdeSeparador_;
  // With a separator interval, the position after every IntervaloLinhaSeparadora-th row is
  // remembered, and the line is drawn only when the next row on the same page prints, so no
  // separator ends a page or the report.
  if (IntervaloLinhaSeparadora > 0) {
    if (desdeSeparador_ == 1 && linhasNaPagina_ > 1 && posicaoSeparador_ > 0)
      linhaAtravessada(posicaoSeparador_);
    const bool ultima = linha == totalLinhas_ - 1;
    if (desdeSeparador_ == IntervaloLinhaSeparadora && !ultima &&
        linhasNaPagina_ < linhasPorPagina_ && linhasNaPagina_ != 0) {
      posicaoSeparador_ = p_.CurrentY();
      desdeSeparador_ = 0;
    }
  }
  if (progresso_) {
    const double valor =
        std::min(100.0, std::round(10000.0 * linhasImpressas_ / totalLinhas_) / 100);
    progresso_->atualizar(valor, QString("Imprimindo %1/%2").arg(pagina_).arg(paginas_));
  }
  // A page break comes after the page's row count is reached, or when another line would pass the
  // bottom, but never after the last row.
  if (linha < totalLinhas_ - 1 &&
      (linhasNaPagina_ == linhasPorPagina_ || p_.CurrentY() + alturaM_ > alturaPagina_)) {
    p_.NewPage();
    linhasNaPagina_ = 0;
    desdeSeparador_ = 0;
    ++pagina_;
    cabecalho();
  }
}

void Relatorio::finalizacoes() {
  if (ImpressaoCancelada) {
    p_.KillDoc();
    return;
  }
  if (Finalizacoes.isEmpty() || Finalizacoes.first().isEmpty()) return;
  const long limite = long(Finalizacoes.size()) - 1;
  // A new page starts when the page cannot hold the closing lines plus two: 60 lines per page and
  // 4 entries give limite 3, so the break comes once more than 55 lines are used.
  if (linhasPorPagina_ - limite - 2 < linhasNaPagina_) {
    p_.NewPage();
    ++pagina_;
    linhasNaPagina_ = 0;
    cabecalho();
  }
  p_.Imprimir();
  // Every entry is printed, the first included, after one empty line.
  for (const QString& final : Finalizacoes) p_.Imprimir(final);
}

}  // namespace

void ImprimirGrade(const Grade& grade, const QString& tituloJanela, short /*preview*/,
                   double tamanhoFonte, short /*tipoRelatorio*/, const QString& arquivoPdf) {
  // A call made while another print runs returns at once.
  if (ImpressaoEmAndamento) return;
  // A device that cannot draw would take every command and give nothing back.
  if (const QString falha = ImpressoraDoPrograma().FalhaDoDispositivo(); !falha.isEmpty()) {
    plataforma::mensagem(falha, plataforma::Icone::Critico);
    return;
  }
  if (larguraVisivel(grade) == 0) {
    plataforma::mensagem("Nenhuma Coluna está Visível para Impressão",
                         plataforma::Icone::Exclamacao);
    return;
  }
  // Set only after the checks, and cleared at the end whatever happened.
  ImpressaoEmAndamento = true;
  std::unique_ptr<ProgressoImpressao> progresso;
  auto fecharProgresso = [&] {
    progresso.reset();
    plataforma::atual().definirPonteiro(plataforma::Ponteiro::Normal);
    plataforma::pVoltarDiretorio();
  };
  // Marks whether a Relatorio exists, so that KillDoc is only attempted once the document may have
  // started.
  bool iniciada = false;
  try {
    plataforma::atual().definirPonteiro(plataforma::Ponteiro::Ampulheta);
    if (abrirProgresso_) progresso = abrirProgresso_();
    ImpressaoCancelada = false;
    Relatorio relatorio(grade, tituloJanela, tamanhoFonte);
    iniciada = true;
    relatorio.corpo(progresso.get());
    fecharProgresso();
    if (ImpressaoCancelada) {
      // Abandoned by the body: nothing to save or send, and an earlier file stays as it was.
      plataforma::mensagem("A impressão foi cancelada.", plataforma::Icone::Informacao);
    } else if (arquivoPdf.isEmpty()) {
      QString nome;
      // Without a PDF name, EndDoc is called with an empty folder and the flag set; with one, it
      // gets the file's absolute folder and name with the flag cleared.
      ImpressoraDoPrograma().EndDoc("", nome, true);
    } else {
      QString nome = QFileInfo(arquivoPdf).fileName();
      ImpressoraDoPrograma().EndDoc(QFileInfo(arquivoPdf).absolutePath(), nome, false);
    }
  } catch (const Falha& falha) {
    plataforma::mensagem(
        "Ocorreu o erro " + QString::number(falha.numero()) + " durante a impressão.",
        plataforma::Icone::Critico);
    fecharProgresso();
    if (iniciada) {
      try {
        ImpressoraDoPrograma().KillDoc();
      } catch (const Falha&) {
      }
    }
  }
  // The closing lines are cleared after every print attempt, success or failure.
  pExcluirFinalizacoes();
  ImpressaoEmAndamento = false;
}

}  // namespace saida
