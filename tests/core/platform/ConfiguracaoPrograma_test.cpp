/*
 * Tests how configuracao resolves a setting: an environment variable named VAVAD_ plus the
 * setting's name wins, then that name's key in the [Vavad] section of Vavad.ini, then a built-in
 * default, which some settings lack. CODIGO_DIARIO counts as on only for the word SIM. Writing a
 * secret, or writing anything to a file that already holds one in [Vavad], leaves the file
 * readable and writable by its owner alone. The file's folder comes from CaminhoAplicativo, which
 * the fixture empties for each test, so ler and gravar then use the file at ini.
 */
#include "core/platform/ConfiguracaoPrograma.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/Plataforma.h"
#include "tests/support/PlataformaRoteirizada.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace configuracao;

namespace {

// Any group bit here or in Outros makes soDoDono false.
constexpr auto Grupo = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup;
constexpr auto Outros = QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

}  // namespace

class ConfiguracaoProgramaTeste : public TesteComPlataforma {
 protected:
  // Runs the base SetUp first, then empties CaminhoAplicativo with std::exchange, keeping its old
  // value for TearDown to put back.
  void SetUp() override {
    TesteComPlataforma::SetUp();
    caminhoAnterior_ = std::exchange(CaminhoAplicativo, QString());
  }
  void TearDown() override {
    // Puts the global back before the base teardown, so a test that points it elsewhere cannot
    // leak into later tests.
    CaminhoAplicativo = caminhoAnterior_;
    TesteComPlataforma::TearDown();
  }

  void escrever(const QByteArray& bytes) {
    QFile saida(ini);
    // Truncate matters in the looped tests: a shorter file written after a longer one must not
    // keep the old tail.
    ASSERT_TRUE(saida.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(saida.write(bytes), bytes.size());
  }

  QByteArray conteudo() const {
    QFile entrada(ini);
    // A missing or unreadable file reads as empty bytes.
    return entrada.open(QIODevice::ReadOnly) ? entrada.readAll() : QByteArray();
  }

  // True only when the owner can both read and write and no group or other bit is set; the owner's
  // execute bit is ignored.
  bool soDoDono() const {
    const auto permissoes = QFileInfo(ini).permissions();
    return permissoes.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
           !(permissoes & (Grupo | Outros));
  }

  const QString ini = caminho("Vavad.ini");

 private:
  QString caminhoAnterior_;
};

// The rows show that an environment value wins even when it is empty, an empty file value beats
// the default, and SenhaMestre has no default, so it reads as nullopt when nothing is set.
TEST_F(ConfiguracaoProgramaTeste, AmbienteAntesDoArquivoAntesDoPadrao) {
  struct Caso {
    Ajuste ajuste;
    std::optional<QString> ambiente;
    std::optional<QString> arquivo;
    std::optional<QString> esperado;
  };
  const Caso casos[] = {
      {SenhaZenfa, "do ambiente", "do arquivo", "do ambiente"},
      {SenhaZenfa, "", "do arquivo", ""},
      {SenhaZenfa, {}, "do arquivo", "do arquivo"},
      {SenhaZenfa, {}, "", ""},
      {SenhaZenfa, {}, {}, "vintebox"},
      {SenhaZenfaAnterior1, {}, {}, "sivadung"},
      {SenhaZenfaAnterior2, {}, {}, "pelugrix"},
      {CodigoDiario, {}, {}, "NAO"},
      {CodigoDiario, {}, "SIM", "SIM"},
      {SenhaMestre, {}, {}, std::nullopt},
      {SenhaMestre, {}, "do arquivo", "do arquivo"},
      {SenhaMestre, "", {}, ""},
  };
  for (const Caso& caso : casos) {
    const QString nome = definicao(caso.ajuste).nome;
    SCOPED_TRACE(nome.toStdString() + " ambiente " +
                 caso.ambiente.value_or("(nada)").toStdString() + " arquivo " +
                 caso.arquivo.value_or("(nada)").toStdString());
    plataforma_->ambiente.clear();
    if (caso.ambiente) plataforma_->ambiente.insert("VAVAD_" + nome, *caso.ambiente);
    // The same name in another section must not count.
    QByteArray bytes = "[Outra]\n" + nome.toUtf8() + "=de outra seção\n[Vavad]\nOUTRO=1\n";
    // Appended after OUTRO=1, so the key falls inside [Vavad] and not in [Outra].
    if (caso.arquivo) bytes += nome.toUtf8() + "=" + caso.arquivo->toUtf8() + "\n";
    escrever(bytes);
    EXPECT_EQ(ler(caso.ajuste), caso.esperado);
  }
}

// " sim " is on, so the value is trimmed and its case ignored; "S", empty and NAO are all off.
TEST_F(ConfiguracaoProgramaTeste, CodigoDiarioSoLigaComSim) {
  struct Caso {
    std::optional<QString> valor;
    bool esperado;
  };
  const Caso casos[] = {{{}, false},  {"SIM", true}, {" sim ", true},
                        {"S", false}, {"", false},   {"NAO", false}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.valor.value_or("(nada)").toStdString());
    plataforma_->ambiente.clear();
    if (caso.valor) plataforma_->ambiente.insert("VAVAD_CODIGO_DIARIO", *caso.valor);
    EXPECT_EQ(ligado(CodigoDiario), caso.esperado);
  }
}

TEST_F(ConfiguracaoProgramaTeste, SegredoNovoFicaSoParaODono) {
  ASSERT_TRUE(gravar(SenhaMestre, "mestre"));
  EXPECT_TRUE(soDoDono());
  EXPECT_EQ(ler(SenhaMestre), "mestre");
}

// A group- and world-readable file loses those bits. Its comment, the blank line and [Outra] are
// kept, and the new key goes right after the last key of [Vavad].
TEST_F(ConfiguracaoProgramaTeste, SegredoFechaOArquivoEMantemORestante) {
  escrever("; ajustes locais\n[Vavad]\nCODIGO_DIARIO=SIM\n\n[Outra]\nX=1\n");
  ASSERT_TRUE(QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ReadGroup | QFileDevice::ReadOther));
  ASSERT_TRUE(gravar(SenhaZenfa, "nova"));
  EXPECT_TRUE(soDoDono());
  EXPECT_EQ(conteudo(),
            "; ajustes locais\n[Vavad]\nCODIGO_DIARIO=SIM\nSENHA_ZENFA=nova\n\n"
            "[Outra]\nX=1\n");
}

// Only SENHA_MESTRE inside [Vavad] closes the file when CODIGO_DIARIO is written; the same key
// under [Outra] does not.
TEST_F(ConfiguracaoProgramaTeste, ArquivoComSegredoFechaMesmoAoGravarOutroAjuste) {
  struct Caso {
    const char* antes;
    bool fechado;
  };
  const Caso casos[] = {{"[Vavad]\nSENHA_MESTRE=m\n", true},
                        {"[Vavad]\nOUTRO=1\n", false},
                        {"[Outra]\nSENHA_MESTRE=m\n", false}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.antes);
    escrever(caso.antes);
    ASSERT_TRUE(QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_TRUE(gravar(CodigoDiario, "SIM"));
    EXPECT_EQ(soDoDono(), caso.fechado);
    EXPECT_EQ(ler(CodigoDiario), "SIM");
  }
}

TEST_F(ConfiguracaoProgramaTeste, ArquivoNaPastaDoPrograma) {
  ASSERT_TRUE(QDir().mkpath(caminho("instalacao")));
  // comBarraFinal adds the trailing separator, so the file name is appended straight onto the
  // folder.
  CaminhoAplicativo = plataforma::comBarraFinal(caminho("instalacao"));
  EXPECT_EQ(caminhoArquivo(), caminho("instalacao/Vavad.ini"));
  ASSERT_TRUE(gravar(CodigoDiario, "SIM"));
  EXPECT_TRUE(QFileInfo::exists(caminho("instalacao/Vavad.ini")));
  EXPECT_FALSE(QFileInfo::exists(ini));
}

// Writing fails when the program's folder is missing, and the folder is not created.
TEST_F(ConfiguracaoProgramaTeste, SemPastaDoProgramaNaoGravaNemDeixaArquivo) {
  CaminhoAplicativo = plataforma::comBarraFinal(caminho("naoexiste"));
  EXPECT_FALSE(gravar(SenhaZenfa, "x"));
  EXPECT_FALSE(QFileInfo::exists(caminho("naoexiste")));
}
