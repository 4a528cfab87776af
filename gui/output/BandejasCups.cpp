#include "gui/output/BandejasCups.h"

#include <QFile>
#include <QStringList>

#include <cups/cups.h>
#include <cups/ppd.h>

#include <unistd.h>

// CUPS marks its PPD functions as deprecated in favour of IPP attributes, but a queue's PPD is
// still where its driver names the trays.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace bandejas {
namespace {

// The names printers give each tray, in the order they are tried.
const QStringList NomesDaBandeja[] = {
    {"Upper", "Top", "Tray1"},
    {"Lower", "Bottom", "Tray2"},
    {"Middle", "Center", "Tray3"},
    {"ManualFeed", "Manual", "Bypass"},
};

}  // namespace

std::optional<QString> fSlotDaBandeja(const QString& arquivoPpd, int indice) {
  if (indice < 1 || indice > 4) return std::nullopt;
  ppd_file_t* ppd = ppdOpenFile(QFile::encodeName(arquivoPpd).constData());
  if (!ppd) return std::nullopt;
  QStringList slots;
  if (const ppd_option_t* opcao = ppdFindOption(ppd, "InputSlot"))
    for (int i = 0; i < opcao->num_choices; ++i)
      slots << QString::fromUtf8(opcao->choices[i].choice);
  ppdClose(ppd);
  const QStringList& nomes = NomesDaBandeja[indice - 1];
  for (const QString& nome : nomes)
    for (const QString& slot : slots)
      if (slot.compare(nome, Qt::CaseInsensitive) == 0) return slot;
  for (const QString& nome : nomes)
    for (const QString& slot : slots)
      if (slot.contains(nome, Qt::CaseInsensitive)) return slot;
  return std::nullopt;
}

std::optional<QString> fSlotDaImpressora(const QString& impressora, int indice) {
  // A temporary copy of the queue's PPD, removed once read.
  const char* arquivo = cupsGetPPD(impressora.toUtf8().constData());
  if (!arquivo) return std::nullopt;
  const QString ppd = QFile::decodeName(arquivo);
  const auto slot = fSlotDaBandeja(ppd, indice);
  ::unlink(QFile::encodeName(ppd).constData());
  return slot;
}

}  // namespace bandejas
