/*
 * Tests for bandejas::fSlotDaBandeja, which reads a tray number's InputSlot keyword from a PPD
 * file, run on files written into a temporary folder so no CUPS server is needed;
 * fSlotDaImpressora is checked only for a queue that does not exist.
 */
#include "gui/output/BandejasCups.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A printer's trays from its PPD file, without a CUPS server.
namespace {

// Writes the usual PPD header lines, then the caller's tray section, which may be empty. The file
// is closed when f goes out of scope on return.
QString gravarPpd(const QTemporaryDir& pasta, const QString& nome, const QByteArray& bandejas) {
  const QString arquivo = pasta.filePath(nome);
  QFile f(arquivo);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(
      "*PPD-Adobe: \"4.3\"\n"
      "*FormatVersion: \"4.3\"\n"
      "*FileVersion: \"1.0\"\n"
      "*LanguageVersion: English\n"
      "*LanguageEncoding: ISOLatin1\n"
      "*PCFileName: \"TESTE.PPD\"\n"
      "*Manufacturer: \"Vavad\"\n"
      "*Product: \"(Teste)\"\n"
      "*ModelName: \"Teste Bandejas\"\n"
      "*ShortNickName: \"Teste Bandejas\"\n"
      "*NickName: \"Teste Bandejas\"\n"
      "*PSVersion: \"(3010.000) 0\"\n");
  f.write(bandejas);
  return arquivo;
}

}  // namespace

// Five slots: Auto, Tray1, Lower and MPTray_Manual. Tray 1 gives Tray1 and tray 2 gives Lower;
// trays 3, 0 and 5 give nothing.
TEST(BandejasCups, SlotDeCadaBandejaPeloNome) {
  QTemporaryDir pasta;
  const QString ppd = gravarPpd(pasta, "varias.ppd",
                                "*OpenUI *InputSlot/Media Source: PickOne\n"
                                "*DefaultInputSlot: Auto\n"
                                "*InputSlot Auto/Automatico: \"\"\n"
                                "*InputSlot Tray1/Bandeja 1: \"\"\n"
                                "*InputSlot Lower/Inferior: \"\"\n"
                                "*InputSlot MPTray_Manual/Manual: \"\"\n"
                                "*CloseUI: *InputSlot\n");
  EXPECT_EQ(bandejas::fSlotDaBandeja(ppd, 1), QString("Tray1"));
  EXPECT_EQ(bandejas::fSlotDaBandeja(ppd, 2), QString("Lower"));
  EXPECT_EQ(bandejas::fSlotDaBandeja(ppd, 3), std::nullopt);
  // Found within the keyword when no slot is named exactly.
  EXPECT_EQ(bandejas::fSlotDaBandeja(ppd, 4), QString("MPTray_Manual"));
  EXPECT_EQ(bandejas::fSlotDaBandeja(ppd, 0), std::nullopt);
  EXPECT_EQ(bandejas::fSlotDaBandeja(ppd, 5), std::nullopt);
}

// With no InputSlot section, or with no file at all, every tray from 1 to 4 gives nothing.
TEST(BandejasCups, SemBandejasOuSemArquivo) {
  QTemporaryDir pasta;
  const QString semBandejas = gravarPpd(pasta, "simples.ppd", "");
  for (int indice = 1; indice <= 4; ++indice) {
    EXPECT_EQ(bandejas::fSlotDaBandeja(semBandejas, indice), std::nullopt);
    EXPECT_EQ(bandejas::fSlotDaBandeja(pasta.filePath("ausente.ppd"), indice), std::nullopt);
  }
  // A queue CUPS does not know (or no CUPS at all).
  EXPECT_EQ(bandejas::fSlotDaImpressora("Vavad_fila_inexistente", 1), std::nullopt);
}
