/*
 * Carries out the list commands of the batch tool. fLerPedidoLista turns the options after the
 * command into a PedidoLista. pExecutarLista queries a ListaSemFotos and writes its grid in one of
 * three ways: as tab-separated text to standard output or a file, as an HTML or Excel export, or
 * as a PDF through the printing path. A Falha from the query or the export is caught, logged under
 * the window's label, told on standard error, and gives exit status 1. The PDF path fills the
 * shared printing state (the program's printer, IntervaloLinhaSeparadora, Finalizacoes) before it
 * draws.
 */
#include "tools/lote/ListasLote.h"

#include "core/bridge/DisponibilidadePonte.h"
#include "core/errors/EstadoImpressao.h"
#include "core/errors/mod_TratamentoErro.h"
#include "core/files/GravarArquivo.h"
#include "core/output/ClassDllPDF.h"
#include "core/output/ClassPrinter.h"
#include "core/output/ExportarGrid.h"
#include "core/output/Finalizacoes.h"
#include "core/output/ImprimirGrade.h"
#include "core/updates/ClassAtualizacoes.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>

namespace ferramentas {
namespace {

// Flushing after every write sends the bytes out at once, so text on standard output and on
// standard error comes out in the order it was written.
void escrever(std::FILE* destino, const QByteArray& bytes) {
  std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), destino);
  std::fflush(destino);
}

void dizer(const QString& texto) { escrever(stderr, (texto + '\n').toUtf8()); }

// Each tab, CR or LF becomes one blank, so a cell can never split a line or a column: "a\tb\nc"
// gives "a b c".
QString celulaTsv(QString texto) {
  static const QRegularExpression separadores("[\t\r\n]");
  return texto.replace(separadores, " ");
}

// The report of the window's "&Imprimir" through the PDF component, without a window: no
// separator lines, the closing lines at the end. The components are the installation's.
int imprimirPdf(const PedidoLista& pedido, sem_fotos::ListaSemFotos& lista) {
  // The QObject is static, so it outlives the call. The window lookup returns it for
  // "frm_Deposito_Menu" and nullptr for any other name.
  static QObject menu;
  ponte::definirJanelas({{}, [](const QString& nome) -> QObject* {
                           return nome == "frm_Deposito_Menu" ? &menu : nullptr;
                         }});
  Atualizacoes().Registrar_Basicos();
  const auto pdf = fNovoDispositivoPdf();
  if (!pdf) return 1;
  ClassPrinter& impressora = ImpressoraDoPrograma();
  impressora.Inicializar(pdf);
  impressora.Nome = QFileInfo(pedido.saida).completeBaseName();
  // The window's report settings go into the shared printing state before ImprimirGrade runs: no
  // separator lines, and the list's closing lines.
  IntervaloLinhaSeparadora = 0;
  Finalizacoes = lista.finalizacoes();
  // Success is judged only by the file, which must exist and be dated no earlier than one second
  // before drawing began. If drawing begins at 10:00:05, a file dated 10:00:04 or later gives 0,
  // and an older file left in place gives 1. A missing PDF device also gives 1.
  const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
  saida::ImprimirGrade(lista.grade(), sem_fotos::fTituloLista(pedido.tipo, pedido.lista), 0, 0, 0,
                       QFileInfo(pedido.saida).absoluteFilePath());
  const QFileInfo feito(pedido.saida);
  return feito.exists() && feito.lastModified() >= antes ? 0 : 1;
}

}  // namespace

// Options come in name-value pairs, except --substituir. A repeated option keeps its last value.
// tipo is the value's index in Tipos, so clientes gives 1. formato is the index in Formatos, whose
// order matches FormatoLista.
std::optional<PedidoLista> fLerPedidoLista(sem_fotos::Lista lista, const QStringList& opcoes) {
  static const QStringList Tipos = {"produtos", "clientes", "funcionarios", "fornecedores"};
  static const QStringList Formatos = {"tsv", "html", "xls", "pdf"};
  PedidoLista pedido;
  pedido.lista = lista;
  bool comTipo = false;
  for (qsizetype i = 0; i < opcoes.size(); ++i) {
    const QString& opcao = opcoes[i];
    if (opcao == "--substituir") {
      pedido.substituir = true;
      continue;
    }
    // An option that needs a value but comes last, as in a lone "--tipo", makes the usage wrong.
    // So does an unknown name or a value outside the lists.
    if (i + 1 >= opcoes.size()) return std::nullopt;
    const QString& valor = opcoes[++i];
    if (opcao == "--tipo" && Tipos.contains(valor)) {
      pedido.tipo = int(Tipos.indexOf(valor));
      comTipo = true;
    } else if (opcao == "--formato" && Formatos.contains(valor)) {
      pedido.formato = FormatoLista(Formatos.indexOf(valor));
    } else if (opcao == "--saida" && !valor.isEmpty()) {
      pedido.saida = valor;
    } else {
      return std::nullopt;
    }
  }
  // A page, a workbook or a document goes to a file, never to the terminal.
  if (!comTipo || (pedido.formato != FormatoLista::Tsv && pedido.saida.isEmpty()))
    return std::nullopt;
  return pedido;
}

// The heading and every row use the same columns from fColunasVisiveis, in the same order, so
// every line has the same number of fields. An empty grid gives the heading line alone.
QByteArray fListaTsv(const saida::Grade& grade) {
  const QList<int> colunas = saida::fColunasVisiveis(grade);
  QStringList linha;
  for (int c : colunas) linha << celulaTsv(grade.ColumnCaption(c));
  QByteArray tsv = (linha.join('\t') + '\n').toUtf8();
  for (long r = 0; r < grade.Rows(); ++r) {
    linha.clear();
    for (int c : colunas) linha << celulaTsv(grade.CellText(c, r));
    tsv += (linha.join('\t') + '\n').toUtf8();
  }
  return tsv;
}

int pExecutarLista(const PedidoLista& pedido) {
  // The overwrite check runs before the query, so a refused file costs no database work. Without
  // --saida nothing is checked.
  if (!pedido.saida.isEmpty() && !pedido.substituir && QFileInfo::exists(pedido.saida)) {
    dizer(pedido.saida + " já existe.\nDeseja substituí-lo? Use --substituir.");
    return 1;
  }
  sem_fotos::ListaSemFotos lista(pedido.tipo, pedido.lista);
  try {
    lista.consultar();
  } catch (const Falha& falha) {
    QString mensagem = mod_TratamentoErro::fTextoErro(falha);
    mod_TratamentoErro::Sub_GravaLogErro(mensagem, "frm_Con_SemRegistros.Consulta");
    dizer(mensagem);
    return 1;
  }
  // An empty list is told on standard error but is still written, so the output still gets its
  // headings.
  if (lista.grade().Rows() == 0) dizer(sem_fotos::fMensagemListaVazia(pedido.lista));
  // A PDF takes its exit status from imprimirPdf, never from the export below.
  if (pedido.formato == FormatoLista::Pdf) return imprimirPdf(pedido, lista);
  try {
    switch (pedido.formato) {
      case FormatoLista::Tsv:
        if (pedido.saida.isEmpty())
          escrever(stdout, fListaTsv(lista.grade()));
        else
          mod_Arquivos::pGravarArquivoInteiro(pedido.saida, fListaTsv(lista.grade()));
        break;
      case FormatoLista::Pdf:
      case FormatoLista::Html:
      case FormatoLista::Xls:
        saida::pGravarExportacao(
            pedido.formato == FormatoLista::Html ? saida::FormatoExportacao::Html
                                                 : saida::FormatoExportacao::Excel,
            pedido.saida, lista.grade(),
            saida::fCabecalhoAtual(sem_fotos::fTituloLista(pedido.tipo, pedido.lista)),
            lista.finalizacoes());
        break;
    }
  } catch (const Falha& falha) {
    const QString mensagem = saida::fMensagemFalhaExportacao(pedido.formato == FormatoLista::Xls
                                                                 ? saida::FormatoExportacao::Excel
                                                                 : saida::FormatoExportacao::Html,
                                                             falha);
    mod_TratamentoErro::Sub_GravaLogErro(mensagem, "frm_Ope_Exportar_ExcelHtml.Botao_OK_Click");
    dizer(mensagem);
    return 1;
  }
  return 0;
}

}  // namespace ferramentas
