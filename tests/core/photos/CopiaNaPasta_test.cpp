/*
 * Tests armazem::fNomeNaPasta, which returns the name a chosen file has in the photo folder. A
 * file already in the folder keeps its name and is not copied. A file from elsewhere is copied
 * under its own name, or an identical file already there is reused, or it goes to "name (n).ext"
 * with the first n that is free or holds the same bytes. A missing or empty folder path throws
 * Falha 76 and creates nothing.
 */
#include "core/photos/CopiaNaPasta.h"

#include "core/platform/Falha.h"
#include "tests/support/PlataformaRoteirizada.h"

#include <QDir>
#include <QFile>

namespace {

// A photo folder "Fotos" and a folder "Outra" the user chooses from.
class CopiaNaPastaTeste : public TesteComPlataforma {
 protected:
  void SetUp() override {
    TesteComPlataforma::SetUp();
    QDir().mkpath(caminho("Fotos"));
    QDir().mkpath(caminho("Outra"));
    pasta = caminho("Fotos");
  }
  void escrever(const QString& relativo, const QByteArray& conteudo) {
    QFile arquivo(caminho(relativo));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(conteudo);
  }
  QByteArray conteudo(const QString& relativo) {
    QFile arquivo(caminho(relativo));
    // "(nenhum)" stands in for a missing file, so a file that should exist fails the comparison
    // instead of matching empty content.
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("(nenhum)");
  }
  QStringList naPasta() const { return QDir(pasta).entryList(QDir::Files, QDir::Name); }

  QString pasta;
};

TEST_F(CopiaNaPastaTeste, ArquivoJaNaPastaNaoECopiado) {
  escrever("Fotos/foto.jpg", "A");
  EXPECT_EQ(armazem::fNomeNaPasta(caminho("Fotos/foto.jpg"), pasta), "foto.jpg");
  EXPECT_EQ(naPasta(), QStringList{"foto.jpg"});
}

TEST_F(CopiaNaPastaTeste, DeForaCopiaSemNuncaSobrescrever) {
  struct Caso {
    const char* caso;
    QList<std::pair<QString, QByteArray>> jaNaPasta;
    QString escolhido;
    QString nome;
    QStringList depois;
  };
  // "Identical" means the same bytes: every chosen file holds "novo", so only a file with that
  // content is reused.
  const Caso casos[] = {
      {"no such name there: copied as it is", {}, "foto.jpg", "foto.jpg", {"foto.jpg"}},
      {"an identical file of that name: reused",
       {{"foto.jpg", "novo"}},
       "foto.jpg",
       "foto.jpg",
       {"foto.jpg"}},
      {"another photo of that name: the next free name",
       {{"foto.jpg", "outro"}},
       "foto.jpg",
       "foto (2).jpg",
       {"foto (2).jpg", "foto.jpg"}},
      {"the copy of an earlier load: reused",
       {{"foto.jpg", "outro"}, {"foto (2).jpg", "novo"}},
       "foto.jpg",
       "foto (2).jpg",
       {"foto (2).jpg", "foto.jpg"}},
      {"two others before it",
       {{"foto.jpg", "outro"}, {"foto (2).jpg", "mais um"}},
       "foto.jpg",
       "foto (3).jpg",
       {"foto (2).jpg", "foto (3).jpg", "foto.jpg"}},
      {"no extension", {{"foto", "outro"}}, "foto", "foto (2)", {"foto", "foto (2)"}},
      {"two dots and an apostrophe",
       {{"d'água.x.png", "outro"}},
       "d'água.x.png",
       "d'água.x (2).png",
       {"d'água.x (2).png", "d'água.x.png"}},
  };
  for (const Caso& c : casos) {
    // The folder is rebuilt for each case so that copies from earlier cases do not change which
    // name is free.
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    for (const auto& [nome, dados] : c.jaNaPasta) escrever("Fotos/" + nome, dados);
    escrever("Outra/" + c.escolhido, "novo");

    EXPECT_EQ(armazem::fNomeNaPasta(caminho("Outra/" + c.escolhido), pasta), c.nome) << c.caso;
    EXPECT_EQ(naPasta(), c.depois) << c.caso;
    EXPECT_EQ(conteudo("Fotos/" + c.nome), "novo") << c.caso;
    for (const auto& [nome, dados] : c.jaNaPasta)
      EXPECT_EQ(conteudo("Fotos/" + nome), dados) << c.caso << ": " << nome.toStdString();
    EXPECT_EQ(conteudo("Outra/" + c.escolhido), "novo") << "the chosen file stays";
  }
}

TEST_F(CopiaNaPastaTeste, SemPastaDasFotosNadaECriado) {
  escrever("Outra/foto.jpg", "novo");
  // An empty path is treated as a missing folder, and the message then holds empty quotes.
  for (const QString& semPasta : {caminho("Sumiu"), QString()}) {
    try {
      armazem::fNomeNaPasta(caminho("Outra/foto.jpg"), semPasta);
      ADD_FAILURE() << "no failure for " << semPasta.toStdString();
    } catch (const Falha& falha) {
      EXPECT_EQ(falha.numero(), 76);
      EXPECT_EQ(falha.descricao(),
                "A pasta das fotografias \"" + semPasta + "\" não foi encontrada.");
    }
  }
  // The failure creates neither the missing folder nor a copy in the parent folder.
  EXPECT_FALSE(QDir(caminho("Sumiu")).exists());
  EXPECT_FALSE(QFile::exists(caminho("foto.jpg")));
}

}  // namespace
