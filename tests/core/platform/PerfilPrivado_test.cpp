/*
 * Tests perfil's INI reading and writing through lerTexto, lerValor, lerInteiro and gravarTexto.
 * Section and key names are matched trimmed and without regard to case, and only the first section
 * of a name and the first key in it count. Values are trimmed, and one matching pair of quotes is
 * removed. A write changes as little of the file as it can, keeps its line ends, its encoding and
 * its permissions, and refuses input that would read back as something else, leaving the file as
 * it was.
 */
#include "core/platform/PerfilPrivado.h"
#include "core/platform/TextoPlataforma.h"
#include "tests/support/PlataformaRoteirizada.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace perfil;

class PerfilPrivadoTeste : public TesteComPlataforma {
 protected:
  void escrever(const QString& arquivo, const QByteArray& bytes) {
    QFile saida(arquivo);
    ASSERT_TRUE(saida.open(QIODevice::WriteOnly));
    ASSERT_EQ(saida.write(bytes), bytes.size());
  }

  static QByteArray conteudo(const QString& arquivo) {
    QFile entrada(arquivo);
    return entrada.open(QIODevice::ReadOnly) ? entrada.readAll() : QByteArray();
  }

  // Unwraps the encoder's result; every text passed here is one that Windows-1252 can hold.
  static QByteArray emWindows1252(const QString& texto) {
    return plataforma::paraWindows1252(texto).value();
  }

  const QString ini = caminho("Teste.ini");
};

// Among the rows: "Vazia" is present and empty, so it gives "" and not the default. Lines without
// "=" and lines starting with ";" are no keys. A duplicate key gives its first value. Tamanho
// counts a terminator, so 4 keeps 3 characters ("SIM"), while 1 and 0 give "". The second [geral]
// section is never read. A key before any section cannot be reached with the section "". Trailing
// spaces are cut from the default, but its tab and leading spaces stay.
TEST_F(PerfilPrivadoTeste, LerTextoComoOWindows) {
  escrever(ini,
           "; Configuração da loja\n"
           "Solta=antes de qualquer seção\n"
           "[Geral]\n"
           "  Empresa  =  Casa Azul  \n"
           "Aspas=\"  com espaços  \"\n"
           "Simples='x'\n"
           "Desiguais=\"abc'\n"
           "SoUmaAspa=\"\n"
           "Vazia=\n"
           "SemIgual\n"
           ";Comentada=sim\n"
           "Confirma=SIMX\n"
           "Confirma=repetida\n"
           "[ Outra ]\n"
           "Empresa=Outra empresa\n"
           "[geral]\n"
           "Repetida=segunda seção de mesmo nome\n");
  struct Caso {
    const char* secao;
    const char* chave;
    const char* padrao;
    int tamanho;
    const char* esperado;
  };
  const Caso casos[] = {
      {"Geral", "Empresa", "", 255, "Casa Azul"},
      {"GERAL", "empresa", "", 255, "Casa Azul"},
      {" Geral ", " Empresa ", "", 255, "Casa Azul"},
      {"Geral", "Aspas", "", 255, "  com espaços  "},
      {"Geral", "Simples", "", 255, "x"},
      {"Geral", "Desiguais", "", 255, "\"abc'"},
      {"Geral", "SoUmaAspa", "", 255, "\""},
      // Present but empty is not missing.
      {"Geral", "Vazia", "padrão", 255, ""},
      {"Geral", "SemIgual", "padrão", 255, "padrão"},
      {"Geral", "Comentada", "padrão", 255, "padrão"},
      {"Geral", ";Comentada", "padrão", 255, "padrão"},
      {"Geral", "Confirma", "", 255, "SIMX"},
      {"Geral", "Confirma", "", 4, "SIM"},
      {"Geral", "Confirma", "", 1, ""},
      {"Geral", "Confirma", "", 0, ""},
      {"Outra", "Empresa", "", 255, "Outra empresa"},
      {"Geral", "Repetida", "padrão", 255, "padrão"},
      {"", "Solta", "padrão", 255, "padrão"},
      {"Faltando", "Empresa", "padrão  ", 255, "padrão"},
      {"Geral", "Faltando", "  padrão \t ", 255, "  padrão \t"},
      {"Geral", "Faltando", "padrão", 4, "pad"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(
        QString("[%1] %2 tamanho %3").arg(caso.secao, caso.chave).arg(caso.tamanho).toStdString());
    EXPECT_EQ(lerTexto(caso.secao, caso.chave, caso.padrao, caso.tamanho, ini), caso.esperado);
  }
  // lerValor tells an empty value ("") apart from a missing key (nullopt).
  EXPECT_EQ(lerValor("Geral", "Vazia", ini), QString(""));
  EXPECT_EQ(lerValor("Geral", "Faltando", ini), std::nullopt);
}

TEST_F(PerfilPrivadoTeste, ArquivoQueFaltaDaOPadrao) {
  const QString faltando = caminho("Faltando.ini");
  EXPECT_EQ(lerTexto("Geral", "Empresa", "padrão  ", 255, faltando), "padrão");
  EXPECT_EQ(lerInteiro("Geral", "Numero", 7, faltando), 7);
  EXPECT_EQ(lerValor("Geral", "Empresa", faltando), std::nullopt);
  // Reading a missing file gives defaults and does not create it.
  EXPECT_FALSE(QFileInfo::exists(faltando));
}

// The rows show: a leading "+" or "-" is taken, digits stop at the first other character ("12abc"
// gives 12), a key that is present but empty gives the default like a missing one, hex needs "0x"
// ("1F" gives 1), "0o" and "0b" prefixes read octal and binary, quotes are removed, and
// "4294967295" wraps to -1.
TEST_F(PerfilPrivadoTeste, LerInteiroComoOWindows) {
  struct Caso {
    const char* valor;  // nullptr: no key at all
    int esperado;
  };
  const Caso casos[] = {
      {" 42 ", 42},   {"-7", -7},         {"+8", 8},      {"12abc", 12}, {"abc", 0}, {"", 99},
      {nullptr, 99},  {"0x1F", 31},       {"-0x10", -16}, {"0x", 0},     {"1F", 1},  {"- 5", 0},
      {"\"15\"", 15}, {"4294967295", -1}, {"0o17", 15},   {"0b101", 5},
  };
  QByteArray bytes = "[Numeros]\n";
  for (qsizetype i = 0; i < std::ssize(casos); ++i)
    if (casos[i].valor) bytes += "Chave" + QByteArray::number(i) + "=" + casos[i].valor + "\n";
  escrever(ini, bytes);
  for (qsizetype i = 0; i < std::ssize(casos); ++i) {
    SCOPED_TRACE(casos[i].valor ? casos[i].valor : "(sem chave)");
    // The lowercase "numeros" checks that the section name matches regardless of case.
    EXPECT_EQ(lerInteiro("numeros", "Chave" + QString::number(i), 99, ini), casos[i].esperado);
  }
}

// Rows show that an existing key is rewritten as key=value in its old spelling, without spaces. A
// new key goes after the section's last key, ahead of comments and blank lines, or right after the
// header of an empty section. A new section is added at the end, with a line end first if the file
// lacked one. CR LF files stay CR LF, only the first matching section and key change, and a
// leading UTF-8 mark is kept.
TEST_F(PerfilPrivadoTeste, GravarMudaSoOQuePrecisa) {
  struct Caso {
    const char* nome;
    const char* antes;
    const char* secao;
    const char* chave;
    const char* valor;
    const char* depois;
  };
  const Caso casos[] = {
      {"troca o valor e mantém a grafia da chave",
       "; Configuração\n[Geral]\n  empresa = Antiga \nOutra=1\n\n[Banco]\nCaminho=C:\\x\n", "GERAL",
       "EMPRESA", "Nova",
       "; Configuração\n[Geral]\nempresa=Nova\nOutra=1\n\n[Banco]\nCaminho=C:\\x\n"},
      {"chave nova depois da última chave da seção",
       "[Geral]\nA=1\n; fim de Geral\n\n[Banco]\nB=2\n", "Geral", "C", "3",
       "[Geral]\nA=1\nC=3\n; fim de Geral\n\n[Banco]\nB=2\n"},
      {"seção sem chaves", "[Vazia]\n\n[Outra]\nX=1\n", "vazia", "K", "v",
       "[Vazia]\nK=v\n\n[Outra]\nX=1\n"},
      {"seção nova no fim", "[Geral]\nA=1\n\n", "Nova", "K", "v", "[Geral]\nA=1\n\n[Nova]\nK=v\n"},
      {"chave nova em arquivo sem fim de linha no fim", "[Geral]\nA=1", "Geral", "B", "2",
       "[Geral]\nA=1\nB=2\n"},
      {"seção nova em arquivo sem fim de linha no fim", "[Geral]\nA=1", "Nova", "K", "v",
       "[Geral]\nA=1\n[Nova]\nK=v\n"},
      {"arquivo CR LF continua CR LF", "[Geral]\r\nA=1\r\n\r\n[Banco]\r\nB=2\r\n", "Geral", "C",
       "3", "[Geral]\r\nA=1\r\nC=3\r\n\r\n[Banco]\r\nB=2\r\n"},
      {"seção nova em arquivo CR LF", "[Geral]\r\nA=1\r\n", "Nova", "K", "v",
       "[Geral]\r\nA=1\r\n[Nova]\r\nK=v\r\n"},
      {"só a primeira chave e a primeira seção do nome",
       "Chave=fora\n[Geral]\nChave=1\nChave=2\n[Geral]\nChave=3\n", "Geral", "Chave", "x",
       "Chave=fora\n[Geral]\nChave=x\nChave=2\n[Geral]\nChave=3\n"},
      {"comentário e linha sem igual não são a chave", "[Geral]\n;Chave=0\nChave\n", "Geral",
       "Chave", "1", "[Geral]\nChave=1\n;Chave=0\nChave\n"},
      {"marca de UTF-8 no início fica", "\xEF\xBB\xBF[Geral]\nA=1\n", "Geral", "A", "ação",
       "\xEF\xBB\xBF[Geral]\nA=ação\n"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    escrever(ini, caso.antes);
    ASSERT_TRUE(gravarTexto(caso.secao, caso.chave, caso.valor, ini));
    EXPECT_EQ(conteudo(ini), QByteArray(caso.depois));
  }
}

// A new file takes the platform's line end and text encoding.
TEST_F(PerfilPrivadoTeste, ArquivoNovoNaCodificacaoEFimDeLinhaDaPlataforma) {
  ASSERT_TRUE(gravarTexto("Operação", "Usuário", "Zé", ini));
  const QString fim = QString::fromLatin1(plataforma::FimDeLinha);
  EXPECT_EQ(conteudo(ini), plataforma::codificarTexto("[Operação]" + fim + "Usuário=Zé" + fim));
  EXPECT_EQ(lerTexto("OPERAÇÃO", "usuário", "", 255, ini), "Zé");
}

TEST_F(PerfilPrivadoTeste, ArquivoDoWindowsContinuaWindows1252) {
  escrever(ini, emWindows1252("[Operação]\r\nUsuário=José\r\n"));
  EXPECT_EQ(lerTexto("Operação", "Usuário", "", 255, ini), "José");

  // A Windows-1252 file whose new text fits that encoding stays Windows-1252 with CR LF.
  ASSERT_TRUE(gravarTexto("OPERAÇÃO", "Preço", "€ 5,00", ini));
  EXPECT_EQ(conteudo(ini), emWindows1252("[Operação]\r\nUsuário=José\r\nPreço=€ 5,00\r\n"));
}

TEST_F(PerfilPrivadoTeste, TextoForaDoWindows1252PassaOArquivoParaUtf8) {
  escrever(ini, emWindows1252("[Operação]\r\nUsuário=José\r\n"));
  // "→" does not fit Windows-1252, so the whole file is rewritten as UTF-8, and the older values
  // still read back.
  ASSERT_TRUE(gravarTexto("Operação", "Seta", "→ Œ", ini));
  EXPECT_EQ(conteudo(ini), QString("[Operação]\r\nUsuário=José\r\nSeta=→ Œ\r\n").toUtf8());
  EXPECT_EQ(lerTexto("Operação", "Usuário", "", 255, ini), "José");
  EXPECT_EQ(lerTexto("Operação", "Seta", "", 255, ini), "→ Œ");
}

TEST_F(PerfilPrivadoTeste, NomeSemPastaFicaNaPastaDoWindows) {
  // A name without a folder is placed in pastaWindows() and not beside the other test files.
  ASSERT_TRUE(gravarTexto("Geral", "A", "1", "Zenfa.ini"));
  EXPECT_TRUE(QFileInfo::exists(plataforma_->pastaWindows() + QDir::separator() + "Zenfa.ini"));
  EXPECT_FALSE(QFileInfo::exists(caminho("Zenfa.ini")));
  EXPECT_EQ(lerTexto("Geral", "A", "", 255, "Zenfa.ini"), "1");
}

TEST_F(PerfilPrivadoTeste, GravarQueNaoPodeNaoMexeEmNada) {
  // Fails without creating the missing folder.
  EXPECT_FALSE(gravarTexto("Geral", "A", "1", caminho("naoexiste/Teste.ini")));
  EXPECT_FALSE(QFileInfo::exists(caminho("naoexiste")));

  const QByteArray antes = "[Geral]\nA=1\n";
  escrever(ini, antes);
  // A line break in the value or section, a CR in the key, or an empty file name is refused, and
  // the file keeps its bytes.
  EXPECT_FALSE(gravarTexto("Geral", "A", "1\n[Outra]", ini));
  EXPECT_FALSE(gravarTexto("Geral", "B\r", "1", ini));
  EXPECT_FALSE(gravarTexto("Geral]\n[X", "B", "1", ini));
  EXPECT_FALSE(gravarTexto("Geral", "A", "2", ""));
  EXPECT_EQ(conteudo(ini), antes);
}

TEST_F(PerfilPrivadoTeste, GravarMantemAsPermissoesDoArquivo) {
  escrever(ini, "[Geral]\nA=1\n");
  const auto permissoes = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
  ASSERT_TRUE(QFile::setPermissions(ini, permissoes));
  ASSERT_TRUE(gravarTexto("Geral", "A", "2", ini));
  const auto todas = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                     QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                     QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  // Masking with todas keeps only the owner, group and other bits, so any other flags QFileInfo
  // reports cannot break the comparison.
  EXPECT_EQ(QFileInfo(ini).permissions() & todas, permissoes);
}
