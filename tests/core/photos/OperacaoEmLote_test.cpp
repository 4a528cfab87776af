/*
 * Tests armazem::pSincronizar and armazem::pLimpar against a real photo folder and the test
 * databases. A Registro is handed to each run: it records every progress step and every reported
 * change, can stop the run at a chosen count, and can ask for a preview. rastrear captures the
 * exact statements sent, tagged with the database name. The tests then check those statements, the
 * link tables, the web dates, the folder, the ResultadoLote counters and the texts from
 * fMensagemFalha and fMensagemInterrompida. The failure cases check that no photo file is lost and
 * that work done before a failure stays.
 */
#include "core/photos/OperacaoEmLote.h"
#include "core/db/BasesDoPrograma.h"
#include "tests/support/BaseVavadDeTeste.h"
#include "tests/support/SemPoderSobrePermissoes.h"
#include "tests/support/SistemaArquivosPequeno.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>

// "&Sincronizar" and "&Limpar" on a real photo folder and real databases: what each leaves
// in the link tables, the web dates and the folder, the statements it sends, its preview,
// its stop, and that no photo is ever lost when something fails.
namespace {

// Records the steps and changes, and stops when told.
class Registro : public armazem::Acompanhamento {
 public:
  // Records "done/total current" and stops once feitos reaches pararEm. With pararEm 2 the calls
  // for 0 and 1 continue and the call for 2 returns false, so three steps are logged.
  bool continuar(std::int64_t feitos, std::int64_t total, const QString& atual) override {
    passos << QString("%1/%2 %3").arg(feitos).arg(total).arg(atual);
    return !pararEm || feitos < *pararEm;
  }
  // One tab-separated line per change: the action's name, the code and the file. The code is empty
  // for moves, which concern a file and no record.
  void alterado(const armazem::Alteracao& a) override {
    alteracoes << armazem::fNomeAcao(a.acao) + "\t" + a.codigo + "\t" + a.arquivo;
  }
  QStringList passos;
  QStringList alteracoes;
  // When unset, the run is never stopped.
  std::optional<std::int64_t> pararEm;
};

}  // namespace

class OperacaoEmLoteTeste : public TesteComVavad {
 protected:
  // Emptying the products first makes totals and the first SELECT's result depend only on what
  // each test inserts.
  void SetUp() override {
    TesteComVavad::SetUp();
    // Only the products each test names.
    executar("DELETE * FROM Tabela_Pro");
    pasta = caminho("Fotos");
  }

  // The code goes through entreApostrofos, so an apostrophe in it is doubled; ativo false stores
  // Situacao as False.
  void produto(const QString& codigo, bool ativo = true) {
    executar(QString("INSERT INTO Tabela_Pro (Codigo, Descricao, Situacao, Categoria) "
                     "VALUES (%1, 'Produto', %2, 1)")
                 .arg(Camada_BaseDados::entreApostrofos(codigo), ativo ? "True" : "False"));
  }
  // Only the file name is quoted here. The caller passes the code already quoted for text codes
  // ('456') and bare for numeric ones (7). The insert goes to the link database, not the program
  // one.
  void vinculo(const char* tabela, const QString& codigo, const QString& arquivo) {
    vavad(QString("INSERT INTO %1 (codigo, arquivo) VALUES (%2, %3)")
              .arg(tabela, codigo, Camada_BaseDados::entreApostrofos(arquivo)));
  }
  // Creates missing parent folders, so paths such as "Arquivados/x.jpg/dentro.txt" can be
  // prepared. The default content is "foto".
  void foto(const QString& relativo, const QByteArray& conteudo = "foto") {
    QDir().mkpath(QFileInfo(pasta + "/" + relativo).absolutePath());
    QFile arquivo(pasta + "/" + relativo);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(conteudo);
  }
  // Returns an empty array when the file cannot be opened, so a missing file and an empty file
  // compare alike.
  QByteArray conteudo(const QString& relativo) {
    QFile arquivo(pasta + "/" + relativo);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
  }
  // Null QVariant when the product has no link row.
  QVariant arquivoDe(const QString& codigo) {
    return lerVavad("SELECT arquivo FROM tabela_pro_fotos WHERE codigo = " +
                    Camada_BaseDados::entreApostrofos(codigo));
  }
  QVariant dataWeb(const QString& codigo) {
    return ler("SELECT Data_Web FROM Tabela_Pro WHERE Codigo = " +
               Camada_BaseDados::entreApostrofos(codigo));
  }
  // Lists folders too, so Arquivados shows up, sorted by name.
  QStringList nomes(const QString& relativo = {}) {
    return QDir(pasta + "/" + relativo)
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
  }

  QString pasta;
  Registro registro;
};

TEST_F(OperacaoEmLoteTeste, SincronizarLigaCadaProdutoAoArquivoDoSeuCodigo) {
  produto("123");
  produto("456");
  produto("789");
  produto("O'1", false);  // inactive products too; an apostrophe is data
  vinculo("tabela_pro_fotos", "'456'", "velha.jpg");
  vinculo("tabela_pro_fotos", "'789'", "outra.jpg");
  foto("123.JPG");
  foto("456.JPG");
  foto("velha.jpg");
  foto("O'1.JPG");

  armazem::ResultadoLote resultado;
  // Only products with a file get a link lookup, so 789 sends none. 123 and O'1 are inserted and
  // get a web date update; 456 only has its link rewritten.
  const QStringList textos = rastrear([&] { resultado = armazem::pSincronizar(pasta, registro); });
  EXPECT_EQ(textos,
            (QStringList{
                "zenfa: SELECT codigo FROM tabela_pro",
                "fotos: SELECT * FROM tabela_pro_fotos WHERE codigo = '123'",
                "fotos: INSERT INTO tabela_pro_fotos (codigo, arquivo) VALUES ( '123' ,  "
                "'123.JPG' )",
                "zenfa: UPDATE Tabela_Pro SET Data_Web =  CDBL(CVDATE('05/03/2026'))  WHERE "
                "Codigo =  '123' ",
                "fotos: SELECT * FROM tabela_pro_fotos WHERE codigo = '456'",
                "fotos: UPDATE tabela_pro_fotos SET arquivo =  '456.JPG'  WHERE codigo = '456'",
                "fotos: SELECT * FROM tabela_pro_fotos WHERE codigo = 'O''1'",
                "fotos: INSERT INTO tabela_pro_fotos (codigo, arquivo) VALUES ( 'O''1' ,  "
                "'O''1.JPG' )",
                "zenfa: UPDATE Tabela_Pro SET Data_Web =  CDBL(CVDATE('05/03/2026'))  WHERE "
                "Codigo =  'O''1' ",
            }));
  EXPECT_EQ(arquivoDe("123"), QVariant("123.JPG"));
  EXPECT_EQ(arquivoDe("456"), QVariant("456.JPG")) << "pointed to the code-named file";
  EXPECT_EQ(arquivoDe("789"), QVariant("outra.jpg")) << "no file: the link stays";
  EXPECT_EQ(arquivoDe("O'1"), QVariant("O'1.JPG"));
  EXPECT_EQ(dataWeb("123").toDateTime().date(), QDate(2026, 3, 5));
  EXPECT_TRUE(dataWeb("456").isNull()) << "an updated link leaves the web date";
  EXPECT_TRUE(dataWeb("789").isNull());
  // Synchronising never moves or deletes files, so the file of the replaced link stays.
  EXPECT_EQ(nomes(), (QStringList{"123.JPG", "456.JPG", "O'1.JPG", "velha.jpg"}));
  // All four products count as checked, including 789, which has no file.
  EXPECT_EQ(resultado.verificados, 4);
  EXPECT_EQ(resultado.total, 4);
  EXPECT_FALSE(resultado.interrompido);
  EXPECT_EQ(resultado.inseridos, 2);
  EXPECT_EQ(resultado.atualizados, 1);
  EXPECT_EQ(registro.alteracoes, (QStringList{"inserir\t123\t123.JPG", "atualizar\t456\t456.JPG",
                                              "inserir\tO'1\tO'1.JPG"}));

  // Again: every link already names its file, so nothing is written.
  EXPECT_EQ(rastrear([&] { resultado = armazem::pSincronizar(pasta, registro); }).filter("fotos: "),
            (QStringList{"fotos: SELECT * FROM tabela_pro_fotos WHERE codigo = '123'",
                         "fotos: SELECT * FROM tabela_pro_fotos WHERE codigo = '456'",
                         "fotos: SELECT * FROM tabela_pro_fotos WHERE codigo = 'O''1'"}));
  // The second run still reports through registro but finds nothing to insert or update.
  EXPECT_EQ(resultado.inseridos + resultado.atualizados, 0);
}

TEST_F(OperacaoEmLoteTeste, SincronizarAchaONomeEmQualquerCaixaEGuardaONomeReal) {
  for (const char* codigo : {"ab", "CD", "A/B", "semfoto"}) produto(codigo);
  foto("AB.jpg");
  foto("cd.JPG");
  // Writing "A/B.JPG" creates folder A holding B.JPG, which the code "A/B" must not match.
  foto("A/B.JPG");  // a code with a separator names no file of the folder
  // A folder with a photo-like name, which must not be linked.
  QDir().mkpath(pasta + "/semfoto.JPG");
  rastrear([&] { armazem::pSincronizar(pasta, registro); });
  EXPECT_EQ(arquivoDe("ab"), QVariant("AB.jpg"));
  EXPECT_EQ(arquivoDe("CD"), QVariant("cd.JPG"));
  EXPECT_TRUE(arquivoDe("A/B").isNull());
  EXPECT_TRUE(arquivoDe("semfoto").isNull()) << "a folder is not a photo";
}

TEST_F(OperacaoEmLoteTeste, SincronizarPreviaNaoMudaNada) {
  produto("123");
  produto("456");
  vinculo("tabela_pro_fotos", "'456'", "velha.jpg");
  foto("123.JPG");
  foto("456.JPG");
  registro.previa = true;
  const QStringList textos = rastrear([&] { armazem::pSincronizar(pasta, registro); });
  // No write statement is sent, yet registro still receives every change a real run would make.
  EXPECT_EQ(textos.filter(QRegularExpression("INSERT|UPDATE")), QStringList{});
  EXPECT_EQ(registro.alteracoes, (QStringList{"inserir\t123\t123.JPG", "atualizar\t456\t456.JPG"}));
  EXPECT_TRUE(arquivoDe("123").isNull());
  EXPECT_EQ(arquivoDe("456"), QVariant("velha.jpg"));
  EXPECT_TRUE(dataWeb("123").isNull());
}

TEST_F(OperacaoEmLoteTeste, SincronizarInterrompidaGuardaOQueFez) {
  for (const char* codigo : {"1", "2", "3", "4"}) {
    produto(codigo);
    foto(QString(codigo) + ".JPG");
  }
  // Stops after two products; the two links already written stay, as the count below shows.
  registro.pararEm = 2;
  armazem::ResultadoLote resultado;
  rastrear([&] { resultado = armazem::pSincronizar(pasta, registro); });
  EXPECT_TRUE(resultado.interrompido);
  EXPECT_EQ(resultado.verificados, 2);
  EXPECT_EQ(resultado.total, 4);
  EXPECT_EQ(registro.passos, (QStringList{"0/4 1", "1/4 2", "2/4 3"}));
  EXPECT_EQ(lerVavad("SELECT COUNT(*) FROM tabela_pro_fotos").toInt(), 2);
  EXPECT_EQ(armazem::fMensagemInterrompida(true, resultado),
            "A sincronização foi interrompida: 2 de 4 produtos verificados.");
}

TEST_F(OperacaoEmLoteTeste, SincronizarFalhaGuardaOsVinculosAnteriores) {
  produto("1");
  produto("22222");
  foto("1.JPG");
  foto("22222.JPG");
  // The second name does not fit the link table's field.
  vavad("DROP TABLE tabela_pro_fotos");
  vavad("CREATE TABLE tabela_pro_fotos (codigo TEXT(20), arquivo TEXT(6))");
  try {
    rastrear([&] { armazem::pSincronizar(pasta, registro); });
    ADD_FAILURE() << "the second product fails";
  } catch (const Falha& falha) {
    EXPECT_EQ(
        armazem::fMensagemFalha(true, falha),
        "Ocorreu o erro 3163 - " + falha.descricao() + "\nA sincronização não pôde ser concluída.");
  }
  // After the failure the global BaseFotos is left null.
  EXPECT_EQ(BaseFotos, nullptr);
  EXPECT_EQ(arquivoDe("1"), QVariant("1.JPG")) << "what was written before stays";
  EXPECT_TRUE(arquivoDe("22222").isNull());
}

TEST_F(OperacaoEmLoteTeste, SincronizarSemAPastaFalhaSemMudarNada) {
  produto("1");
  try {
    rastrear([&] { armazem::pSincronizar(caminho("nao_ha"), registro); });
    ADD_FAILURE() << "a missing folder cannot be synchronised";
  } catch (const Falha& falha) {
    EXPECT_EQ(armazem::fMensagemFalha(true, falha),
              "Ocorreu o erro 76 - Path not found\nA sincronização não pôde ser concluída.");
  }
  // The missing folder is reported as error 76 before any link is written.
  EXPECT_EQ(lerVavad("SELECT COUNT(*) FROM tabela_pro_fotos").toInt(), 0);
}

TEST_F(OperacaoEmLoteTeste, LimparArquivaOrfaosEArquivosSemVinculo) {
  produto("123");
  // Setup for Limpar: ZZ and Y'Y have links but no product. comum.jpg is still used by a customer.
  // FUNC.JPG is linked in another case than its file func.jpg. x.jpg and d'água.JPG are linked
  // nowhere. captura.BMP and nota.txt are not JPG files.
  vinculo("tabela_pro_fotos", "'123'", "123.JPG");
  vinculo("tabela_pro_fotos", "'ZZ'", "ZZ.JPG");       // its product is gone
  vinculo("tabela_pro_fotos", "'Y''Y'", "comum.jpg");  // gone, but a customer uses its file
  vinculo("tabela_cli_fotos", "7", "comum.jpg");
  vinculo("tabela_for_fotos", "3", "foto.jpg");
  vinculo("tabela_fun_fotos", "2", "FUNC.JPG");
  for (const char* nome : {"123.JPG", "ZZ.JPG", "comum.jpg", "foto.jpg", "func.jpg", "x.jpg",
                           "d'água.JPG", "captura.BMP", "nota.txt"})
    foto(nome, QByteArray("nova ") + nome);
  foto("Arquivados/x.jpg", "antiga");

  armazem::ResultadoLote resultado;
  const QStringList textos = rastrear([&] { resultado = armazem::pLimpar(pasta, registro); });
  // Only unlinked JPG files are moved; the case-insensitive match keeps func.jpg, and other
  // extensions are never considered.
  EXPECT_EQ(nomes(), (QStringList{"123.JPG", "Arquivados", "captura.BMP", "comum.jpg", "foto.jpg",
                                  "func.jpg", "nota.txt"}));
  EXPECT_EQ(nomes("Arquivados"), (QStringList{"ZZ.JPG", "d'água.JPG", "x.jpg"}));
  EXPECT_EQ(conteudo("Arquivados/x.jpg"), "nova x.jpg") << "the archived file is replaced";
  EXPECT_EQ(conteudo("Arquivados/d'água.JPG"), "nova d'água.JPG");
  EXPECT_EQ(lerVavad("SELECT COUNT(*) FROM tabela_pro_fotos").toInt(), 1);
  EXPECT_EQ(arquivoDe("123"), QVariant("123.JPG"));
  EXPECT_EQ(lerVavad("SELECT COUNT(*) FROM tabela_cli_fotos").toInt(), 1)
      << "only product links are deleted";

  // The statements of one orphan and one unused file, as they are sent.
  EXPECT_TRUE(textos.contains("zenfa: SELECT codigo FROM tabela_pro where CODIGO = 'ZZ'"));
  // Orphan links are deleted by code, with the apostrophe doubled.
  EXPECT_TRUE(textos.contains("fotos: DELETE * FROM tabela_pro_fotos WHERE CODIGO = 'Y''Y'"));
  // For an orphan's file, the product link table excludes the orphan's own code, so the link being
  // deleted does not keep comum.jpg in place; the other three tables are searched in full.
  EXPECT_TRUE(textos.contains(
      "fotos: SELECT * FROM tabela_pro_fotos WHERE arquivo = 'comum.jpg' AND codigo <> 'Y''Y' "
      "union SELECT * FROM tabela_FOR_fotos WHERE arquivo = 'comum.jpg' union SELECT * FROM "
      "tabela_CLI_fotos WHERE arquivo = 'comum.jpg' union SELECT * FROM tabela_FUN_fotos WHERE "
      "arquivo = 'comum.jpg'"));
  EXPECT_TRUE(textos.contains(
      "fotos: SELECT * FROM tabela_pro_fotos WHERE arquivo = 'd''água.JPG' union SELECT * FROM "
      "tabela_FOR_fotos WHERE arquivo = 'd''água.JPG' union SELECT * FROM tabela_CLI_fotos WHERE "
      "arquivo = 'd''água.JPG' union SELECT * FROM tabela_FUN_fotos WHERE arquivo = "
      "'d''água.JPG'"));

  EXPECT_EQ(resultado.total, 7) << "the *.JPG files of the folder";
  EXPECT_EQ(resultado.verificados, 6) << "the files still there after the orphans went";
  EXPECT_EQ(resultado.excluidos, 2);
  EXPECT_EQ(resultado.movidos, 3);
  // Sorted so that the check does not depend on the order in which files and links are visited.
  QStringList alteracoes = registro.alteracoes;
  alteracoes.sort();
  EXPECT_EQ(alteracoes, (QStringList{"excluir\tY'Y\tcomum.jpg", "excluir\tZZ\tZZ.JPG",
                                     "mover\t\tZZ.JPG", "mover\t\td'água.JPG", "mover\t\tx.jpg"}));
}

TEST_F(OperacaoEmLoteTeste, LimparCriaArquivadosMesmoSemNadaAMover) {
  // A file made before the link tables were indexed by file name gets the index it lacks.
  vavad("DROP INDEX arquivo ON tabela_cli_fotos");
  armazem::ResultadoLote resultado;
  const QStringList textos = rastrear([&] { resultado = armazem::pLimpar(pasta, registro); });
  EXPECT_EQ(nomes(), QStringList{"Arquivados"});
  EXPECT_TRUE(QFileInfo(pasta + "/Arquivados").isDir());
  EXPECT_EQ(resultado.movidos + resultado.excluidos, 0);
  // The missing file-name index is recreated and is the only CREATE sent.
  EXPECT_EQ(textos.filter("CREATE"),
            QStringList{"fotos: CREATE INDEX arquivo ON tabela_cli_fotos (arquivo)"});
  // Reopens the link database through DAO to read the index definitions directly.
  auto banco =
      DBEngine().OpenDatabase(caminho("Vavad.mdb"), dao::Compartilhado, dao::LeituraEscrita, {});
  QStringList indices;
  for (const dao::Indice& indice : banco->TableDef("tabela_cli_fotos").Indexes)
    indices << indice.Name + ":" + indice.Fields.join(',');
  banco->Close();
  indices.sort();
  EXPECT_EQ(indices, (QStringList{"arquivo:arquivo", "codigo:codigo"}));
}

TEST_F(OperacaoEmLoteTeste, LimparPreviaNaoMudaNada) {
  vinculo("tabela_pro_fotos", "'ZZ'", "ZZ.JPG");
  foto("ZZ.JPG");
  foto("x.jpg");
  registro.previa = true;
  const QStringList textos = rastrear([&] { armazem::pLimpar(pasta, registro); });
  EXPECT_EQ(textos.filter("DELETE"), QStringList{});
  // In a preview the orphan's file move is reported before its link deletion, and neither happens.
  EXPECT_EQ(registro.alteracoes,
            (QStringList{"mover\t\tZZ.JPG", "excluir\tZZ\tZZ.JPG", "mover\t\tx.jpg"}));
  EXPECT_EQ(nomes(), (QStringList{"ZZ.JPG", "x.jpg"})) << "not even Arquivados is made";
  EXPECT_EQ(arquivoDe("ZZ"), QVariant("ZZ.JPG"));
}

TEST_F(OperacaoEmLoteTeste, LimparInterrompidaDizAteOndeFoi) {
  for (const char* nome : {"a.JPG", "b.JPG", "c.JPG"}) foto(nome);
  // Stops after the first file, leaving one archived and two in place.
  registro.pararEm = 1;
  armazem::ResultadoLote resultado;
  rastrear([&] { resultado = armazem::pLimpar(pasta, registro); });
  EXPECT_TRUE(resultado.interrompido);
  EXPECT_EQ(nomes("Arquivados").size(), 1);
  EXPECT_EQ(nomes().size(), 3) << "two photos and Arquivados";
  EXPECT_EQ(armazem::fMensagemInterrompida(false, resultado),
            "A limpeza foi interrompida: 1 de 3 arquivos verificados.");
}

TEST_F(OperacaoEmLoteTeste, LimparQueFalhaNaoPerdeFoto) {
  foto("x.jpg", "nova");
  // A folder already named x.jpg inside Arquivados makes the move of x.jpg fail with error 75.
  foto("Arquivados/x.jpg/dentro.txt", "antiga");  // a folder cannot be replaced by a file
  vinculo("tabela_pro_fotos", "'ZZ'", "zz.jpg");
  const struct {
    const char* caso;
    QString pasta;
    QString mensagem;
  } casos[] = {
      {"a missing folder", caminho("nao_ha"),
       "Ocorreu o erro 76 - Path not found\nA limpeza não pôde ser concluída."},
      {"an archived folder in the way", pasta,
       "Ocorreu o erro 75 - Path/File access error\nA limpeza não pôde ser concluída."},
  };
  // The missing folder fails with 76 first; the second run deletes the ZZ orphan before the move
  // fails, and that deletion is kept.
  for (const auto& caso : casos) {
    try {
      rastrear([&] { armazem::pLimpar(caso.pasta, registro); });
      ADD_FAILURE() << caso.caso;
    } catch (const Falha& falha) {
      EXPECT_EQ(armazem::fMensagemFalha(false, falha), caso.mensagem) << caso.caso;
    }
  }
  EXPECT_EQ(conteudo("x.jpg"), "nova");
  EXPECT_EQ(conteudo("Arquivados/x.jpg/dentro.txt"), "antiga");
  EXPECT_TRUE(arquivoDe("ZZ").isNull()) << "the orphan went before the failure, and stays gone";
}

TEST_F(OperacaoEmLoteTeste, LimparPastaSomenteLeitura) {
  // Mounts a small file system on the photo folder so it can be made read-only; this needs root,
  // hence the skip.
  SistemaArquivosPequeno fotos(pasta, "1m");
  if (!fotos.ok()) GTEST_SKIP() << "only root can mount a file system for this test";
  foto("x.jpg", "nova");
  ASSERT_TRUE(fotos.somenteLeitura());
  try {
    rastrear([&] { armazem::pLimpar(pasta, registro); });
    ADD_FAILURE() << "Arquivados cannot be made";
  } catch (const Falha& falha) {
    EXPECT_EQ(armazem::fMensagemFalha(false, falha),
              "Ocorreu o erro 75 - Path/File access error\nA limpeza não pôde ser concluída.");
  }
  EXPECT_EQ(conteudo("x.jpg"), "nova");
}

TEST_F(OperacaoEmLoteTeste, LimparParaOutroSistemaCheio) {
  // Arquivados sits on its own 64 KiB file system, so a move must copy across file systems; a 300
  // KiB file runs out of space with error 61.
  SistemaArquivosPequeno arquivados(pasta + "/Arquivados", "64k");
  if (!arquivados.ok()) GTEST_SKIP() << "only root can mount a file system for this test";
  foto("grande.jpg", QByteArray(300 * 1024, 'g'));
  try {
    rastrear([&] { armazem::pLimpar(pasta, registro); });
    ADD_FAILURE() << "the archive is full";
  } catch (const Falha& falha) {
    EXPECT_EQ(armazem::fMensagemFalha(false, falha),
              "Ocorreu o erro 61 - Disk full\nA limpeza não pôde ser concluída.");
  }
  EXPECT_EQ(conteudo("grande.jpg"), QByteArray(300 * 1024, 'g'));
  EXPECT_EQ(nomes("Arquivados"), QStringList{}) << "no part-copy is left behind";

  // A photo that fits crosses over whole.
  QFile::remove(pasta + "/grande.jpg");
  // 1000 bytes fit, so the copy completes and the source file is removed.
  foto("pequena.jpg", QByteArray(1000, 'p'));
  rastrear([&] { armazem::pLimpar(pasta, registro); });
  EXPECT_EQ(conteudo("Arquivados/pequena.jpg"), QByteArray(1000, 'p'));
  EXPECT_FALSE(QFileInfo::exists(pasta + "/pequena.jpg"));
}
