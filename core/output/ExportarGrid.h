#pragma once

#include "core/output/Grade.h"
#include "core/platform/Falha.h"

#include <functional>

// Exporting a list to a web page or to an Excel 97-2003 workbook: the save dialog, the
// question before replacing a file, the file written whole or not at all, the closing lines
// of Finalizacoes, and the offer to open the result.
namespace saida {

enum class FormatoExportacao { Html, Excel };

// What the export writes at the top of a file: the company branch, the system's version and
// the moment, and the title of the list's window.
struct CabecalhoExportacao {
  QString cabecalho;  // the template's heading line (fLinhaCabecalho)
  QString tituloJanela;
};
// The heading of an export made now by this program.
CabecalhoExportacao fCabecalhoAtual(const QString& tituloJanela);

// Writes the list to `caminho` in the format given, with the closing lines `finalizacoes`
// (more than one entry), whole or not at all. Throws Falha.
void pGravarExportacao(FormatoExportacao formato, const QString& caminho, const Grade& grade,
                       const CabecalhoExportacao& cabecalho, const QStringList& finalizacoes);

// "Ocorreu o erro N - ... e a exportação não foi feita com sucesso!" (or, for a workbook,
// "... e a geração do Excel não foi feita com sucesso!").
QString fMensagemFalhaExportacao(FormatoExportacao formato, const Falha& falha);

// ExportarGrid: `vModo` "Excel" or "Html" in any case. Asks for the file (unless `vSilencioso`,
// which writes Html/ + the suggested name in the program folder without any message), writes
// it, and offers to open it. `repintar(ocupado)` repaints the export window. True when the
// file was written.
bool ExportarGrid(QString vModo, const QString& vNomeArquivoSugerido, const Grade& grade,
                  const QString& tituloJanela, bool vSilencioso,
                  const std::function<void(bool ocupado)>& repintar = {});

// Opens the file with the desktop's program for its kind, with the hourglass meanwhile.
bool AbrirArquivo(const QString& caminho);

}  // namespace saida
