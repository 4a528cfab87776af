/*
 * Runs the vavad-importar program as a child process on Access fixture files, some of them edited
 * or damaged first. Each test checks the exit code, the tab-separated report on standard output,
 * the messages on standard error and the .mdb file written. Stored values are compared with what
 * mdb-export prints for the same source table, read back from the written file through DBEngine.
 * rodar starts any program with the two password variables reset, lerCsv parses mdb-export's
 * output, and comoMdbExport prints each imported value the way mdb-export does.
 * datasForaDoMdbExport gathers, across calls to compararComMdbExport, the dates mdb-export cannot
 * print, for the first test to check afterwards.
 */
#include "core/db/Camada_BaseDados.h"
#include "tests/support/PlataformaRoteirizada.h"
#include "tools/builders/EscritaMdb.h"
#include "tools/importar/SenhaJet.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>

// vavad-importar on real Access files, each value checked against what mdb-export (Debian's
// mdbtools, an independent reader) prints for the same table.
namespace {

using escrita_mdb::acrescentarLinha;
using escrita_mdb::memoEmPaginas;
using escrita_mdb::Valores;

// Only a guard against a hung tool; nothing is timed.
constexpr int LimiteEspera = 120000;
// Given to mdb-export for both -D and -T, and written in the same layout as the "yyyy-MM-dd
// HH:mm:ss" used by comoMdbExport. This way dates from both sides compare as plain text.
const QString FormatoData = "%Y-%m-%d %H:%M:%S";

// The exit code starts at -1, so a Resultado that was never filled in never reads as a success.
struct Resultado {
  int codigo = -1;
  QString saida, erros;
};

// Both password variables are removed from the inherited environment before either is set. A value
// in the test runner's own environment therefore never reaches the child. An empty argument leaves
// its variable unset rather than set to empty.
Resultado rodar(const QString& programa, const QStringList& argumentos, const QString& senha = {},
                const QString& senhaOrigem = {}) {
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.remove("VAVAD_SENHA");
  ambiente.remove("VAVAD_SENHA_ORIGEM");
  if (!senha.isEmpty()) ambiente.insert("VAVAD_SENHA", senha);
  if (!senhaOrigem.isEmpty()) ambiente.insert("VAVAD_SENHA_ORIGEM", senhaOrigem);
  QProcess processo;
  processo.setProcessEnvironment(ambiente);
  processo.start(programa, argumentos);
  // A timeout fails this expectation but does not stop the test. The caller still gets back a
  // Resultado.
  EXPECT_TRUE(processo.waitForFinished(LimiteEspera)) << programa.toStdString();
  return {processo.exitCode(), QString::fromUtf8(processo.readAllStandardOutput()),
          QString::fromUtf8(processo.readAllStandardError())};
}

// mdb-export's CSV: quoted fields may hold quotes (doubled) and line breaks.
QList<QStringList> lerCsv(const QString& texto) {
  QList<QStringList> linhas;
  QStringList linha;
  QString campo;
  bool aspas = false;
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto[i];
    if (aspas) {
      // Inside quotes, a doubled quote stands for one quote character and both are consumed. A
      // lone quote ends the quoted part, so "a""b" reads as a"b.
      if (c == '"' && i + 1 < texto.size() && texto[i + 1] == '"') {
        campo += '"';
        ++i;
      } else if (c == '"') {
        aspas = false;
      } else {
        campo += c;
      }
    } else if (c == '"') {
      aspas = true;
    } else if (c == ',') {
      linha << campo;
      campo.clear();
    } else if (c == '\n') {
      linha << campo;
      linhas << linha;
      linha.clear();
      campo.clear();
    } else {
      campo += c;
    }
  }
  // Rows are closed only on '\n', so any text after the last newline is not returned.
  return linhas;
}

// An imported value written as mdb-export writes it.
QString comoMdbExport(const dao::Valor& valor, int tipo) {
  // NULL and invalid values both print as nothing, as mdb-export prints NULL. An empty text
  // therefore looks the same as NULL here, and TextoVazioNaoEhNulo tells the two apart by SQL
  // instead.
  if (valor.isNull() || !valor.isValid()) return {};
  switch (tipo) {
    case dao::dbDate: return valor.toDateTime().toString("yyyy-MM-dd HH:mm:ss");
    // Currency gets four decimals, so a cost of 16332 prints as 16332.0000.
    case dao::dbCurrency: return QString::number(valor.toDouble(), 'f', 4);
    // Booleans print as 1 and 0, not as Jet's -1 for true.
    case dao::dbBoolean: return valor.toBool() ? "1" : "0";
    default: return valor.toString();
  }
}

class VavadImportar : public TesteComPlataforma {
 protected:
  static QString fixture(const char* nome) { return QString(VAVAD_FIXTURES_MDB) + "/" + nome; }

  // Every value of every row of the table, imported and exported.
  void compararComMdbExport(const QString& origem, const QString& importado,
                            const QString& tabela) {
    // Row 0 of the CSV is the header and must match the recordset's field names in order. Each
    // later CSV row is compared field by field with the recordset row at the same position, so
    // both sides must list rows in the same order. The ASSERT_GT needs at least one data row.
    const Resultado exportado =
        rodar("mdb-export", {"-D", FormatoData, "-T", FormatoData, origem, tabela});
    ASSERT_EQ(exportado.codigo, 0) << exportado.erros.toStdString();
    const QList<QStringList> esperadas = lerCsv(exportado.saida);
    ASSERT_GT(esperadas.size(), 1);
    auto banco = DBEngine().OpenDatabase(importado, false, true, {});
    auto rs = banco->OpenRecordset("SELECT * FROM [" + tabela + "]", dao::dbOpenSnapshot, 0);
    QStringList nomes;
    for (int c = 0; c < rs->FieldCount(); ++c) nomes << rs->Field(c).Name;
    EXPECT_EQ(nomes, esperadas[0]);
    qsizetype linha = 1;
    // linha starts at 1 to skip the header. The assert inside the loop fails an import with more
    // rows than the source, and the check after the loop fails one with fewer.
    for (; !rs->Eof(); rs->MoveNext(), ++linha) {
      ASSERT_LT(linha, esperadas.size()) << "more rows than the source";
      for (int c = 0; c < rs->FieldCount(); ++c) {
        // value(c) gives an empty string when the CSV row has fewer fields than the recordset, so
        // a missing field compares like NULL.
        const QString esperado = esperadas[linha].value(c);
        const QString lido = comoMdbExport(rs->valor(c), rs->Field(c).Type);
        // mdb-export 1.0 cannot write a date outside its range: it prints day 0 of 1900.
        if (esperado.startsWith("1900-01-00")) {
          // Such cells are set aside rather than compared. ArquivosDoAccessChegamComCadaValor
          // checks the collected values once all its files are done.
          datasForaDoMdbExport << lido;
          continue;
        }
        EXPECT_EQ(lido, esperado) << tabela.toStdString() << " row " << linha << " column "
                                  << nomes[c].toStdString();
      }
    }
    EXPECT_EQ(linha, esperadas.size()) << "as many rows as the source";
    rs->Close();
    banco->Close();
  }

  // Filled by compararComMdbExport in the order the cells are met: row by row, then column by
  // column.
  QStringList datasForaDoMdbExport;
};

// Each file is imported into a fresh destination and its whole report compared. The report has a
// header, one line per table with its row and index counts, and for the .accdb a query section. In
// that section, queries named with ~sq_ are listed as not imported.
TEST_F(VavadImportar, ArquivosDoAccessChegamComCadaValor) {
  const struct {
    const char* arquivo;
    const char* tabela;
    const char* relatorio;
  } casos[] = {
      {"DateTestDatabase.mdb", "DateTest",
       "tabela\tlinhas\tíndices\tobservação\nDateTest\t6\t0\t\n"},
      {"ASampleDatabase.accdb", "Asset Items",
       "tabela\tlinhas\tíndices\tobservação\nAsset Items\t65\t1\t\n"
       "\nconsulta\tresultado\n"
       "~sq_rrptAssetsGroupedByOwners\tnão importada: consulta interna de um formulário ou "
       "relatório do Access\n"
       "qryComputerHardwareInOwnerOrder\timportada\n"
       "qryCostsSummedByOwner\timportada\n"
       "qryGSTCalculations\timportada\n"
       "~sq_rrptAssetListingInNumberOrder\tnão importada: consulta interna de um formulário ou "
       "relatório do Access\n"
       "~sq_ffrmAssetInventory\tnão importada: consulta interna de um formulário ou relatório "
       "do Access\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.arquivo);
    const QString destino = caminho(QString(c.arquivo) + ".importado.mdb");
    const Resultado r = rodar(VAVAD_IMPORTAR, {fixture(c.arquivo), destino});
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    EXPECT_EQ(r.saida, c.relatorio);
    // No work file named after the destination plus ".importando" may remain after a successful
    // run.
    EXPECT_FALSE(QFileInfo::exists(destino + ".importando"));
    compararComMdbExport(fixture(c.arquivo), destino, c.tabela);
  }
  // The dates mdb-export cannot write are those of the rows "Year 9999", "Pre-1900 years"
  // and "Pre-1000 years", in DateTimeCol, DateCol and TimeCol (one of them it writes).
  ASSERT_EQ(datasForaDoMdbExport.size(), 8) << datasForaDoMdbExport.join(' ').toStdString();
  // There are eight, in the order they were met: three values in year 9999, then two before 1900,
  // then the last three before 1000.
  for (const QString& data : datasForaDoMdbExport.mid(0, 3))
    EXPECT_TRUE(data.startsWith("9999-")) << data.toStdString();
  for (const QString& data : datasForaDoMdbExport.mid(3, 2))
    EXPECT_LT(data.left(4).toInt(), 1900) << data.toStdString();
  for (const QString& data : datasForaDoMdbExport.mid(5))
    EXPECT_LT(data.left(4).toInt(), 1000) << data.toStdString();
}

TEST_F(VavadImportar, ConsultasChegamComoOAccessAsGuarda) {
  // Their grouping and their columns' names come too: without them, the sums by owner would
  // be one sum of everything, under a name Access never gave.
  const QString destino = caminho("consultas.mdb");
  // The stored SQL is compared as text, so the parentheses around WHERE and the unbracketed column
  // names in qryGSTCalculations must come through unchanged.
  const Resultado r = rodar(VAVAD_IMPORTAR, {fixture("ASampleDatabase.accdb"), destino});
  ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
  auto banco = DBEngine().OpenDatabase(destino, false, true, {});
  const struct {
    const char* nome;
    const char* sql;
  } consultas[] = {
      {"qryComputerHardwareInOwnerOrder",
       "SELECT [Asset Items].[Asset No], [Asset Items].[Owner], [Asset Items].[Asset Category], "
       "[Asset Items].[Make], [Asset Items].[Model], [Asset Items].[Cost] FROM [Asset Items] "
       "WHERE ((([Asset Items].[Asset Category])=\"Computer Hardware\")) ORDER BY "
       "[Asset Items].[Owner]"},
      {"qryCostsSummedByOwner",
       "SELECT [Asset Items].[Owner], [Asset Items].[Asset Category], Sum([Asset Items].[Cost]) "
       "AS SumOfCost FROM [Asset Items] GROUP BY [Asset Items].[Owner], "
       "[Asset Items].[Asset Category]"},
      {"qryGSTCalculations",
       "SELECT [Asset Items].[Asset No], [Asset Items].Make, [Asset Items].Model, "
       "[Asset Items].Acquired, [Asset Items].Cost, [Cost]/1.22 AS [Ex Tax], "
       "[Cost]-([Cost]/1.22) AS GST FROM [Asset Items]"},
  };
  for (const auto& c : consultas) EXPECT_EQ(banco->QueryDef(c.nome).SQL, c.sql) << c.nome;

  // Running the query shows that the grouping survived: 14 rows, one for each owner and category
  // pair, with the pair checked below summing to 16332.
  auto somas = banco->OpenRecordset("qryCostsSummedByOwner", dao::dbOpenSnapshot, 0);
  ASSERT_EQ(somas->FieldCount(), 3);
  EXPECT_EQ(somas->Field(2).Name, "SumOfCost");
  int grupos = 0;
  for (; !somas->Eof(); somas->MoveNext()) {
    if (somas->valor("Owner").toString() == "Admin & Accounts" &&
        somas->valor("Asset Category").toString() == "Computer Hardware")
      EXPECT_DOUBLE_EQ(somas->valor("SumOfCost").toDouble(), 16332.0);
    ++grupos;
  }
  EXPECT_EQ(grupos, 14) << "one row for each owner and category";
  somas->Close();
  auto imposto = banco->OpenRecordset("qryGSTCalculations", dao::dbOpenSnapshot, 0);
  // Columns 5 and 6 are the computed ones, named by AS in the stored SQL.
  EXPECT_EQ(imposto->Field(5).Name, "Ex Tax");
  EXPECT_EQ(imposto->Field(6).Name, "GST");
  imposto->Close();
  banco->Close();
}

TEST_F(VavadImportar, NulosDosCamposDeTamanhoFixo) {
  // Dates, currency and integers are read from the row itself: an empty one must stay NULL.
  const struct {
    const char* arquivo;
    const char* tabela;
    Valores valores;
  } casos[] = {
      {"DateTestDatabase.mdb",
       "DateTest",
       {{"IDCol", 7}, {"DateTimeCol", {}}, {"DateCol", {}}, {"TimeCol", {}}}},
      {"ASampleDatabase.accdb",
       "Asset Items",
       {{"Asset No", "Z9999"}, {"Acquired", {}}, {"Cost", {}}, {"Warranty", {}}, {"Make", {}}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.arquivo);
    const QString origem = caminho(QString("nulos_") + c.arquivo);
    // The fixture is copied and made writable by its owner, so that rows can be appended to the
    // copy while the fixture itself stays untouched.
    ASSERT_TRUE(QFile::copy(fixture(c.arquivo), origem));
    ASSERT_TRUE(QFile::setPermissions(origem, QFile::ReadOwner | QFile::WriteOwner));
    // Appends one row that gives only the key a value. Every other listed column is given no
    // value.
    ASSERT_TRUE(acrescentarLinha(origem, c.tabela, c.valores));
    const QString destino = origem + ".importado.mdb";
    const Resultado r = rodar(VAVAD_IMPORTAR, {origem, destino});
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    compararComMdbExport(origem, destino, c.tabela);
    auto banco = DBEngine().OpenDatabase(destino, false, true, {});
    QString condicao;
    // mid(1) skips the key column. The count then needs every other listed column to be NULL at
    // once, and exactly one row, the appended one, must match.
    for (const auto& [coluna, valor] : c.valores.mid(1))
      condicao += " AND [" + coluna + "] IS NULL";
    auto rs = banco->OpenRecordset(
        QString("SELECT COUNT(*) FROM [%1] WHERE 1 = 1").arg(c.tabela) + condicao,
        dao::dbOpenSnapshot, 0);
    EXPECT_EQ(rs->valor(0).toInt(), 1);
    rs->Close();
    banco->Close();
  }
}

TEST_F(VavadImportar, TextoVazioNaoEhNulo) {
  // Jet tells an empty text from NULL; mdb-export prints both as nothing.
  const QString origem = caminho("vazio.mdb");
  ASSERT_TRUE(QFile::copy(fixture("DateTestDatabase.mdb"), origem));
  ASSERT_TRUE(QFile::setPermissions(origem, QFile::ReadOwner | QFile::WriteOwner));
  // Rows 7 and 8 differ only in ShortTextCol: an empty string in one, no value in the other.
  ASSERT_TRUE(acrescentarLinha(origem, "DateTest", {{"IDCol", 7}, {"ShortTextCol", ""}}));
  ASSERT_TRUE(acrescentarLinha(origem, "DateTest", {{"IDCol", 8}, {"ShortTextCol", {}}}));
  const QString destino = caminho("vazio_importado.mdb");
  const Resultado r = rodar(VAVAD_IMPORTAR, {origem, destino});
  ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
  auto banco = DBEngine().OpenDatabase(destino, false, true, {});
  auto rs = banco->OpenRecordset(
      "SELECT IDCol, ShortTextCol IS NULL, ShortTextCol = '' FROM DateTest WHERE IDCol >= 6 "
      "ORDER BY IDCol",
      dao::dbOpenSnapshot, 0);
  QStringList linhas;
  for (; !rs->Eof(); rs->MoveNext())
    linhas << QString("%1|%2|%3")
                  .arg(rs->valor(0).toInt())
                  .arg(rs->valor(1).toInt())
                  .arg(rs->valor(2).isNull() ? "nulo" : QString::number(rs->valor(2).toInt()));
  // Each line reads id|IS NULL|= ''. Jet gives true as -1, and comparing NULL with '' gives NULL.
  // So row 7 reads 7|0|-1 and row 8 reads 8|-1|nulo.
  EXPECT_EQ(linhas, (QStringList{"6|0|0", "7|0|-1", "8|-1|nulo"}));
  rs->Close();
  banco->Close();
}

TEST_F(VavadImportar, MemoLongoChegaInteiro) {
  // Far beyond libmdb's 16 KB bound buffer, across several pages, with accented letters.
  QString longo;
  for (int i = 1; i <= 2000; ++i)
    longo += QString("Linha %1: ação e paixão\r\n").arg(i, 5, 10, QChar('0'));
  ASSERT_EQ(longo.size(), 2000 * 28);
  const QString origem = caminho("memo.mdb");
  ASSERT_TRUE(QFile::copy(fixture("DateTestDatabase.mdb"), origem));
  ASSERT_TRUE(QFile::setPermissions(origem, QFile::ReadOwner | QFile::WriteOwner));
  // The text goes into the memo of the row read first in IDCol order, as the read below expects.
  ASSERT_TRUE(memoEmPaginas(origem, 1, longo));
  const QString destino = caminho("memo_importado.mdb");
  const Resultado r = rodar(VAVAD_IMPORTAR, {origem, destino});
  ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
  auto banco = DBEngine().OpenDatabase(destino, false, true, {});
  auto rs = banco->OpenRecordset("SELECT LongTextCol FROM DateTest ORDER BY IDCol",
                                 dao::dbOpenSnapshot, 0);
  const QString lido = rs->valor(0).toString();
  EXPECT_EQ(lido.size(), longo.size());
  // Compared with == rather than EXPECT_EQ, so that a failure prints only 80 characters from each
  // end instead of the whole text.
  EXPECT_TRUE(lido == longo) << lido.left(80).toStdString() << " ... "
                             << lido.right(80).toStdString();
  rs->MoveNext();
  // The row after the long memo must be unchanged, so the long value has not spilled into its
  // neighbour.
  EXPECT_EQ(rs->valor(0).toString(), "Year 9999") << "the next row is as it was";
  rs->Close();
  banco->Close();
}

TEST_F(VavadImportar, LinhaIlegivelENomeada) {
  // The third row's memo continues on pages past the end of the file; the rows before it read
  // well. libmdb says nothing of a page that would start at the end (and hands on the page it
  // read before), and complains of one beyond it.
  const QString texto = QString("texto que passa de uma página ").repeated(300);
  const struct {
    qint64 cortados;  // bytes cut off the end
    QString erro;
  } casos[] = {
      {4096,
       "A tabela DateTest, linha 3, não pôde ser lida: o arquivo está danificado (o campo "
       "LongTextCol tem 20396 bytes onde a linha declara 18000).\n"},
      {5 * 4096 + 1,
       "A tabela DateTest, linha 3, não pôde ser lida: o arquivo está danificado (offset 274432 "
       "is beyond EOF).\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cortados);
    const QString origem = caminho("memo_cortado.mdb");
    QFile::remove(origem);
    ASSERT_TRUE(QFile::copy(fixture("DateTestDatabase.mdb"), origem));
    ASSERT_TRUE(QFile::setPermissions(origem, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(memoEmPaginas(origem, 3, texto));
    QFile cortado(origem);
    // The file must have the size this test is built on, so that the offsets in the expected
    // messages hold.
    ASSERT_EQ(cortado.size(), 274432 + 5 * 4096);
    // Cutting one page leaves a page that would start exactly at the end of the file, and the
    // error then reports the memo's short length. Cutting five pages and one byte leaves a page
    // referenced past the end, and libmdb's own offset message is passed on.
    ASSERT_TRUE(cortado.resize(cortado.size() - c.cortados));
    const QString destino = caminho("destino.mdb");
    const Resultado r = rodar(VAVAD_IMPORTAR, {origem, destino});
    // A row that cannot be read exits with code 1, names the table and the row, and leaves neither
    // the destination nor its work file.
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.erros, "vavad-importar: " + c.erro);
    EXPECT_FALSE(QFileInfo::exists(destino));
    EXPECT_FALSE(QFileInfo::exists(destino + ".importando"));
  }
}

TEST_F(VavadImportar, TabelasVinculadasViramVinculos) {
  // A table linked through ODBC (its password saved, as Access may) and one in another Access
  // file, written into the catalogue as Access writes them.
  const QString origem = caminho("vinculos.mdb");
  ASSERT_TRUE(QFile::copy(fixture("DateTestDatabase.mdb"), origem));
  ASSERT_TRUE(QFile::setPermissions(origem, QFile::ReadOwner | QFile::WriteOwner));
  // Builds an MSysObjects row with the given type, database path, connect string and foreign name.
  // After import, the Type 6 row with a Database path gets Connect ";DATABASE=" followed by that
  // path, while the Type 4 row keeps its own Connect.
  const auto vinculo = [](int id, const char* nome, int tipo, const char* banco,
                          const char* connect, const char* origem) {
    return Valores{
        {"Id", id},   {"ParentId", 251658241}, {"Name", nome},       {"Type", tipo},
        {"Flags", 0}, {"Database", banco},     {"Connect", connect}, {"ForeignName", origem}};
  };
  ASSERT_TRUE(acrescentarLinha(origem, "MSysObjects",
                               vinculo(9001, "Produtos", 4, "",
                                       "ODBC;DRIVER=SQL Server;SERVER=SRV1;UID=zenfa;PWD=segredo;"
                                       "DATABASE=Zenfa",
                                       "dbo.TABELA_PRO")));
  ASSERT_TRUE(
      acrescentarLinha(origem, "MSysObjects",
                       vinculo(9002, "Clientes", 6, "C:\\Zenfa\\Dados.mdb", "", "Tabela_Cli")));
  const QString destino = caminho("vinculos_importado.mdb");
  const Resultado r = rodar(VAVAD_IMPORTAR, {origem, destino});
  ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
  // The report names where the rows are, never the password.
  EXPECT_EQ(r.saida,
            "tabela\tlinhas\tíndices\tobservação\n"
            "DateTest\t6\t0\t\n"
            "Produtos\t0\t0\tvínculo a dbo.TABELA_PRO em ODBC;DRIVER=SQL Server;SERVER=SRV1;"
            "UID=zenfa;PWD=;DATABASE=Zenfa\n"
            "Clientes\t0\t0\tvínculo a Tabela_Cli em ;DATABASE=C:\\Zenfa\\Dados.mdb\n");
  // The links reach the same places as in Access.
  auto banco = DBEngine().OpenDatabase(destino, false, true, {});
  // The stored Connect keeps the password, while the report above blanks only the value after
  // PWD=.
  const dao::DefinicaoTabela produtos = banco->TableDef("Produtos");
  EXPECT_EQ(produtos.Connect,
            "ODBC;DRIVER=SQL Server;SERVER=SRV1;UID=zenfa;PWD=segredo;DATABASE=Zenfa");
  EXPECT_EQ(produtos.SourceTableName, "dbo.TABELA_PRO");
  const dao::DefinicaoTabela clientes = banco->TableDef("Clientes");
  EXPECT_EQ(clientes.Connect, ";DATABASE=C:\\Zenfa\\Dados.mdb");
  EXPECT_EQ(clientes.SourceTableName, "Tabela_Cli");
  banco->Close();
}

TEST_F(VavadImportar, DestinoQueNaoSeGravaNaoFicaPelaMetade) {
  // A full disk, met at different points (the new file, a table, the end): the process may
  // write files only up to the limit, as on a disk with that much room.
  for (const rlim_t limite : {20 * 1024, 80 * 1024, 100 * 1024}) {
    SCOPED_TRACE(limite);
    const QString destino = caminho("cheio.mdb");
    QProcess processo;
    // Runs in the child before the program starts. SIGXFSZ is ignored, so a write past the limit
    // fails with an error instead of killing the process. RLIMIT_FSIZE caps the size of every file
    // the process writes.
    processo.setChildProcessModifier([limite] {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit tamanho{limite, limite};
      setrlimit(RLIMIT_FSIZE, &tamanho);
    });
    processo.start(VAVAD_IMPORTAR, {fixture("ASampleDatabase.accdb"), destino});
    ASSERT_TRUE(processo.waitForFinished(LimiteEspera));
    const QString erros = QString::fromUtf8(processo.readAllStandardError());
    // Each limit, whether met on creating the file, on a table or at the end, must give exit code
    // 1 and a message that names the destination and a disk or network error.
    EXPECT_EQ(processo.exitCode(), 1) << erros.toStdString();
    EXPECT_TRUE(erros.startsWith("vavad-importar: Não foi possível gravar " + destino + ". "))
        << erros.toStdString();
    EXPECT_TRUE(erros.endsWith("Erro de disco ou de rede.\n")) << erros.toStdString();
    // No file whose name starts with cheio may remain: neither a partial destination nor a work
    // file.
    EXPECT_EQ(QDir(caminho(".")).entryList({"cheio*"}), QStringList());
  }
  // A missing parent folder is reported with the same opening as a full disk.
  const Resultado semPasta =
      rodar(VAVAD_IMPORTAR, {fixture("DateTestDatabase.mdb"), caminho("nao_ha/destino.mdb")});
  EXPECT_EQ(semPasta.codigo, 1);
  EXPECT_TRUE(semPasta.erros.startsWith("vavad-importar: Não foi possível gravar " +
                                        caminho("nao_ha/destino.mdb") + ". "))
      << semPasta.erros.toStdString();
}

TEST_F(VavadImportar, RelacoesSaoListadasNoRelatorio) {
  // Two relationships between user tables, as Access keeps them: one over two fields (written
  // in reverse order of their position), with referential integrity; one without it.
  const QString origem = caminho("relacoes.accdb");
  ASSERT_TRUE(QFile::copy(fixture("ASampleDatabase.accdb"), origem));
  ASSERT_TRUE(QFile::setPermissions(origem, QFile::ReadOwner | QFile::WriteOwner));
  const auto campo = [](const char* nome, int posicao, const char* de, const char* para, int grbit,
                        int campos) {
    return Valores{{"szRelationship", nome},
                   {"szObject", "Asset Items"},
                   {"szReferencedObject", "Asset Items"},
                   {"icolumn", posicao},
                   {"szColumn", de},
                   {"szReferencedColumn", para},
                   {"grbit", grbit},
                   {"ccolumn", campos}};
  };
  // The MesmoModelo rows are appended with icolumn 1 before icolumn 0, yet the report must list
  // Make before Model, so the fields are ordered by icolumn and not by row order. grbit 0 is
  // reported as having referential integrity and grbit 2 as not.
  for (const Valores& linha : {campo("MesmoModelo", 1, "Model", "Make", 0, 2),
                               campo("MesmoModelo", 0, "Make", "Model", 0, 2),
                               campo("Fornecedor", 0, "Supplier No", "Asset No", 2, 1)})
    ASSERT_TRUE(acrescentarLinha(origem, "MSysRelationships", linha));
  const Resultado r = rodar(VAVAD_IMPORTAR, {origem, caminho("relacoes.mdb")});
  ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
  EXPECT_TRUE(r.saida.endsWith(
      "\nrelação\tde\tpara\tobservação\n"
      "MesmoModelo\tAsset Items (Make, Model)\tAsset Items (Model, Make)\tcom integridade "
      "referencial no Access, não imposta\n"
      "Fornecedor\tAsset Items (Supplier No)\tAsset Items (Asset No)\tsem integridade "
      "referencial, não imposta\n"))
      << r.saida.toStdString();
}

TEST_F(VavadImportar, ConsultaSalvaRodaNoMotor) {
  const QString destino = caminho("consultas.mdb");
  ASSERT_EQ(rodar(VAVAD_IMPORTAR, {fixture("ASampleDatabase.accdb"), destino}).codigo, 0);
  // What the query selects, counted in mdb-export's rows of the table.
  const Resultado exportado =
      rodar("mdb-export", {fixture("ASampleDatabase.accdb"), "Asset Items"});
  QStringList donos;
  // mid(1) skips the header. Column 1 is Asset Category and column 5 is Owner, in the field order
  // checked by EstruturaESenhaDoDestino.
  for (const QStringList& linha : lerCsv(exportado.saida).mid(1))
    if (linha.value(1) == "Computer Hardware") donos << linha.value(5);
  std::sort(donos.begin(), donos.end());
  ASSERT_FALSE(donos.isEmpty());

  auto banco = DBEngine().OpenDatabase(destino, false, true, {});
  auto rs = banco->OpenRecordset("qryComputerHardwareInOwnerOrder", dao::dbOpenSnapshot, 0);
  QStringList lidos;
  for (; !rs->Eof(); rs->MoveNext()) {
    EXPECT_EQ(rs->valor("Asset Category").toString(), "Computer Hardware");
    lidos << rs->valor("Owner").toString();
  }
  // The same owners in the same order, which checks both the WHERE and the ORDER BY of the stored
  // query.
  EXPECT_EQ(lidos, donos) << "every computer, in its owner's order";
  rs->Close();
  banco->Close();
}

TEST_F(VavadImportar, EstruturaESenhaDoDestino) {
  const QString destino = caminho("amostra.mdb");
  // The third argument sets VAVAD_SENHA, the password given to the destination.
  ASSERT_EQ(rodar(VAVAD_IMPORTAR, {fixture("ASampleDatabase.accdb"), destino}, "s3nh@").codigo, 0);
  auto banco = DBEngine().OpenDatabase(destino, false, true, ";pwd=s3nh@");
  const dao::DefinicaoTabela tabela = banco->TableDef("Asset Items");
  QStringList campos;
  for (const dao::Campo& c : tabela.Fields)
    campos << QString("%1 %2 %3").arg(c.Name).arg(c.Type).arg(c.Size);
  // Each entry is a field's name, its type code and its size, as dao reports them.
  EXPECT_EQ(campos, QStringList({"Asset No 10 5", "Asset Category 10 20", "Make 10 25",
                                 "Model 10 25", "Description 10 40", "Owner 10 20",
                                 "Serial No 10 15", "Acquired 8 8", "Cost 5 8", "Warranty 4 4",
                                 "Tax Scale 10 1", "Supplier No 10 5", "Comments 12 0"}));
  // As mdb-prop shows the file's column properties.
  QStringList padroes;
  for (const dao::Campo& c : tabela.Fields)
    if (!c.DefaultValue.isEmpty()) padroes << c.Name + " = " + c.DefaultValue;
  EXPECT_EQ(padroes, QStringList({"Cost = 0", "Warranty = 0"}));
  ASSERT_EQ(tabela.Indexes.size(), 1);
  EXPECT_TRUE(tabela.Indexes[0].Primary);
  EXPECT_EQ(tabela.Indexes[0].Fields, QStringList{"Asset No"});
  banco->Close();
  // Opening without the password must throw, which shows the destination is protected.
  EXPECT_THROW(DBEngine().OpenDatabase(destino, false, true, {}), Falha) << "the password";
}

TEST_F(VavadImportar, SenhaDaOrigemComoOJetAConfere) {
  // The fixture has no password: its first page keeps 20 empty characters.
  QFile fixtureJet4(fixture("DateTestDatabase.mdb"));
  ASSERT_TRUE(fixtureJet4.open(QIODevice::ReadOnly));
  const QByteArray original = fixtureJet4.readAll();
  // Only the first page is needed to read the source's password.
  EXPECT_EQ(importar::senhaDoArquivo(original.left(4096)), QString());

  // A copy protected as Jet protects it. Jet hides the page under one key stream and the
  // password under the creation date as well, so the written bytes differ from the empty
  // password's exactly by the password's UCS-2 bytes.
  const QByteArray protegida = importar::comSenha(original.left(4096), "s3nh@");
  const QByteArray senhaUcs2(
      "s\0"
      "3\0"
      "n\0"
      "h\0"
      "@\0",
      10);
  for (int i = 0; i < 4096; ++i) {
    // Only the ten bytes starting at offset 0x42 may differ. Each of them must equal the original
    // byte XOR the matching byte of the password's UCS-2 form, and every other byte of the page
    // must be unchanged.
    const bool naSenha = i >= 0x42 && i < 0x42 + senhaUcs2.size();
    const char esperado = naSenha ? char(original[i] ^ senhaUcs2[i - 0x42]) : original[i];
    ASSERT_EQ(protegida[i], esperado) << "byte " << i;
  }
  const QString copia = caminho("protegida.mdb");
  QFile escrita(copia);
  ASSERT_TRUE(escrita.open(QIODevice::WriteOnly));
  // The protected first page is joined to the rest of the original file, untouched.
  escrita.write(protegida + original.mid(4096));
  escrita.close();

  const struct {
    const char* senha;
    int codigo;
  } casos[] = {{"", 1}, {"S3NH@", 1}, {"s3nh", 1}, {"s3nh@", 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.senha);
    const QString destino = caminho("da_protegida.mdb");
    // The fourth argument sets VAVAD_SENHA_ORIGEM, the password used to open the source.
    const Resultado r = rodar(VAVAD_IMPORTAR, {copia, destino}, {}, c.senha);
    EXPECT_EQ(r.codigo, c.codigo) << r.erros.toStdString();
    EXPECT_EQ(QFileInfo::exists(destino), c.codigo == 0);
    if (c.codigo) EXPECT_EQ(r.erros, "vavad-importar: Senha inválida.\n");
  }
  compararComMdbExport(copia, caminho("da_protegida.mdb"), "DateTest");
  QFile lida(copia);
  ASSERT_TRUE(lida.open(QIODevice::ReadOnly));
  // After every attempt, the source must hold exactly the bytes written above.
  EXPECT_EQ(lida.readAll(), protegida + original.mid(4096)) << "the source is never written";
}

TEST_F(VavadImportar, EntradaRuimNaoDeixaNadaPelaMetade) {
  QFile texto(caminho("texto.mdb"));
  ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
  // A file that is not empty but has no Access header.
  texto.write(QByteArray("isto não é um banco de dados do Access\n").repeated(200));
  texto.close();
  // Cut where the catalogue is gone, and where it is read but some of its pages are not.
  QFile inteiro(fixture("DateTestDatabase.mdb"));
  ASSERT_TRUE(inteiro.open(QIODevice::ReadOnly));
  const QByteArray bytes = inteiro.readAll();
  // Copies of 3, 6 and 20 pages of 4096 bytes each. The expected messages differ by where the cut
  // falls relative to the catalogue.
  for (int paginas : {3, 6, 20}) {
    QFile truncado(caminho(QString("truncado%1.mdb").arg(paginas)));
    ASSERT_TRUE(truncado.open(QIODevice::WriteOnly));
    truncado.write(bytes.left(4096 * paginas));
  }

  // An .accdb with a password: Access encrypts every page after the first.
  QFile ace(fixture("ASampleDatabase.accdb"));
  ASSERT_TRUE(ace.open(QIODevice::ReadOnly));
  QByteArray cifrado = ace.readAll();
  // Every byte after the first 4096 is XORed with one constant. This scrambles those pages while
  // the first page stays readable.
  for (qsizetype i = 4096; i < cifrado.size(); ++i) cifrado[i] = char(cifrado[i] ^ 0x5a);
  QFile escrito(caminho("cifrado.accdb"));
  ASSERT_TRUE(escrito.open(QIODevice::WriteOnly));
  escrito.write(cifrado);
  escrito.close();

  const struct {
    QString origem;
    const char* erro;
  } casos[] = {
      {caminho("cifrado.accdb"), "Se for um .accdb com senha, o Access o cifra por inteiro"},
      {caminho("nao_ha.mdb"), "não foi encontrado"},
      {caminho("texto.mdb"), "não é um banco de dados do Access"},
      {caminho("truncado3.mdb"), "está danificado. (offset 24576 is beyond EOF"},
      {caminho("truncado6.mdb"), "não tem tabelas para importar ou está danificado."},
      {caminho("truncado20.mdb"), "está danificado. (offset"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.origem.toStdString());
    const QString destino = caminho("destino.mdb");
    const Resultado r = rodar(VAVAD_IMPORTAR, {c.origem, destino});
    EXPECT_EQ(r.codigo, 1) << r.saida.toStdString();
    EXPECT_TRUE(r.erros.startsWith("vavad-importar: ")) << r.erros.toStdString();
    EXPECT_TRUE(r.erros.contains(c.erro)) << r.erros.toStdString();
    // Every kind of bad input exits with code 1 and leaves neither the destination nor its work
    // file.
    EXPECT_FALSE(QFileInfo::exists(destino));
    EXPECT_FALSE(QFileInfo::exists(destino + ".importando"));
  }

  // An existing destination is replaced only when asked.
  const QString existente = caminho("existente.mdb");
  // Creates an empty file. The refusal below must leave it at size 0.
  QFile(existente).open(QIODevice::WriteOnly);
  const Resultado recusa = rodar(VAVAD_IMPORTAR, {fixture("DateTestDatabase.mdb"), existente});
  EXPECT_EQ(recusa.codigo, 1);
  EXPECT_EQ(recusa.erros, "vavad-importar: O arquivo " + existente +
                              " já existe (use --substituir para substituí-lo).\n");
  EXPECT_EQ(QFileInfo(existente).size(), 0);
  EXPECT_EQ(
      rodar(VAVAD_IMPORTAR, {fixture("DateTestDatabase.mdb"), existente, "--substituir"}).codigo,
      0);
  EXPECT_GT(QFileInfo(existente).size(), 0);
  // A run with no arguments exits with code 2, distinct from the 1 returned by a failed import.
  EXPECT_EQ(rodar(VAVAD_IMPORTAR, {}).codigo, 2);
}

}  // namespace
