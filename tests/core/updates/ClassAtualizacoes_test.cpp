/*
 * Tests the component registry in ClassAtualizacoes. It registers components and looks them up by
 * file name in any letter case. It compares their versions against minimums and decides which ones
 * stay controlled or mandatory. The registry gets each file's version through the function passed
 * to its constructor. This fixture answers that function from a hash filled by gravar, so no real
 * version resources are read. The last test checks fFabricanteAceito against the default list of
 * accepted makers and against one given in the environment.
 */
#include "core/updates/ClassAtualizacoes.h"
#include "core/updates/Fabricantes.h"

#include "core/platform/EstadoPrograma.h"
#include "tests/support/PlataformaRoteirizada.h"

#include <QDir>
#include <QFile>
#include <QHash>

// The registry on a program folder with "Dlls/" and the test's Windows folder; each file's
// ProductVersion is what the test says it is.
class ClassAtualizacoesTeste : public TesteComPlataforma {
 protected:
  void SetUp() override {
    TesteComPlataforma::SetUp();
    plataforma_->ambiente.insert("VAVAD_SERVIDOR_ATUALIZACOES", "https://servidor.exemplo/");
    CaminhoAplicativo = caminho("");
    QDir().mkpath(caminho("Dlls"));
    QDir().mkpath(plataforma_->pastaWindows());
    // The bridge library is expected in the test's Windows folder, not under the program folder.
    ponte = QDir(plataforma_->pastaWindows()).filePath("DaRidurire.dll");
    pdf = caminho("Dlls/ZenfaPDF.dll");
  }
  void TearDown() override {
    CaminhoAplicativo.clear();
    TesteComPlataforma::TearDown();
  }
  // A component file whose version record says `versao` (empty: none).
  void gravar(const QString& arquivo, const QString& versao, const QByteArray& bytes = "MZ") {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // The version is keyed by the absolute path, so a lookup by a relative or an absolute form of
    // the same path finds it.
    versoes.insert(QFileInfo(arquivo).absoluteFilePath(), versao);
  }
  ClassAtualizacoes novo() {
    // Paths never written by gravar get an empty version, which the registry treats as having no
    // version record.
    return ClassAtualizacoes([this](const QString& caminho) {
      return versoes.value(QFileInfo(caminho).absoluteFilePath());
    });
  }
  // Looks an entry up by its stored upper-case file name. A miss records a failure and returns the
  // first entry, so the calling test can go on.
  const Componente& de(const ClassAtualizacoes& r, const QString& arquivo) {
    for (const Componente& c : r.componentes())
      if (c.Arquivo == arquivo) return c;
    ADD_FAILURE() << "no " << arquivo.toStdString();
    return r.componentes().first();
  }

  QHash<QString, QString> versoes;
  QString ponte, pdf;
};

TEST_F(ClassAtualizacoesTeste, OsDoisBasicos) {
  gravar(pdf, "10.1.2.0");
  ClassAtualizacoes r = novo();
  EXPECT_TRUE(r.Registrar_Basicos());
  ASSERT_EQ(r.componentes().size(), 2);
  const Componente& c = r.componentes()[0];
  EXPECT_EQ(c.ID, 1);
  EXPECT_EQ(c.Titulo, "EX Controls");
  // File names are stored upper-cased, whatever case was registered.
  EXPECT_EQ(c.Arquivo, "DARIDURIRE.DLL");
  EXPECT_EQ(c.CaminhoLocal, ponte);
  EXPECT_EQ(c.CaminhoSite,
            "https://servidor.exemplo/download/zenfa11/customizacoes/DaRidurire.exe");
  EXPECT_EQ(c.VersaoMinima, "10.1.3.0");
  EXPECT_EQ(c.VersaoAtual, "") << "no file";
  EXPECT_TRUE(c.Controlar && c.Obrigatoria && c.Instalacao);
  EXPECT_FALSE(c.Fixa || c.Carregado || c.Forcar);
  const Componente& p = r.componentes()[1];
  EXPECT_EQ(p.ID, 2);
  EXPECT_EQ(p.Titulo, "EX Zenfa PDF");
  EXPECT_EQ(p.Arquivo, "ZENFAPDF.DLL");
  EXPECT_EQ(p.CaminhoLocal, "Dlls/ZenfaPDF.dll");
  EXPECT_EQ(p.CaminhoSite, "https://servidor.exemplo/download/zenfa11/customizacoes/ZenfaPDF.dll");
  EXPECT_EQ(p.VersaoAtual, "10.01.002");
  EXPECT_FALSE(p.Instalacao);

  // Registering again keeps the entry and its ID.
  r.pIncluirComponente(false, "PDF", "Dlls/zenfapdf.DLL", "x", "", true, false, "a.dll,b.dll");
  ASSERT_EQ(r.componentes().size(), 2);
  EXPECT_EQ(de(r, "ZENFAPDF.DLL").ID, 2);
  EXPECT_EQ(de(r, "ZENFAPDF.DLL").Titulo, "PDF");
  r.pIncluirComponente(false, "Outro", "Outro.exe", "y", "", false, false, {});
  // A new component takes the next ID after the highest, here 3.
  EXPECT_EQ(de(r, "OUTRO.EXE").ID, 3);
}

TEST_F(ClassAtualizacoesTeste, PendenteEDesatualizado) {
  ClassAtualizacoes r = novo();
  // A file never registered counts as pending but not as outdated.
  EXPECT_TRUE(r.Pendente("Nunca.dll")) << "never registered";
  EXPECT_FALSE(r.Desatualizado("Nunca.dll", "1.0"));
  gravar(ponte, "10.1.3.0");
  gravar(pdf, "10.1.1.9");
  r.Registrar_Basicos();
  // 10.1.3.0 and 10.01.003 are the same version.
  EXPECT_FALSE(r.Pendente("c:\\windows\\daridurire.dll"));
  EXPECT_FALSE(r.Desatualizado("DaRidurire.dll"));
  EXPECT_TRUE(r.Desatualizado("DaRidurire.dll", "10.1.3.1"));
  EXPECT_TRUE(r.Pendente("ZenfaPDF.dll"));
  EXPECT_TRUE(r.Desatualizado("ZenfaPDF.dll"));
  EXPECT_FALSE(r.Desatualizado("ZenfaPDF.dll", "10.1"));
  EXPECT_TRUE(r.existe("ZenfaPDF.dll"));
  EXPECT_FALSE(r.existe("Nenhum.dll"));
  gravar(caminho("Dlls/Solto.dll"), "");
  EXPECT_TRUE(r.existe("Solto.dll")) << "an unregistered library is looked for in Dlls";
  // A file without a version record is not pending (nothing to compare).
  QFile::remove(pdf);
  EXPECT_TRUE(r.Pendente("ZenfaPDF.dll")) << "missing";
}

TEST_F(ClassAtualizacoesTeste, ControlarInformacoesEListas) {
  ClassAtualizacoes r = novo();
  r.Registrar_Basicos();
  // Controlling an unregistered file returns false.
  EXPECT_FALSE(r.Controlar("Nenhum.dll", true, true, true, true));
  EXPECT_FALSE(r.Controlar("ZenfaPDF.dll", false, true, false, false));
  // The bridge becomes controlled, loaded and mandatory, without being forced.
  EXPECT_TRUE(r.ControlarDaRidurire());
  const Componente& c = de(r, "DARIDURIRE.DLL");
  EXPECT_TRUE(c.Controlar && c.Carregado && c.Obrigatoria && !c.Forcar);
  EXPECT_EQ(r.Obrigatorias(), 1);
  // Pending mandatory titles are joined with ", " in registration order.
  EXPECT_EQ(r.ListaOrigatoriosPendentes(), "EX Controls");
  r.Controlar("ZenfaPDF.dll", true, false, false, true);
  EXPECT_EQ(r.ListaOrigatoriosPendentes(), "EX Controls, EX Zenfa PDF");
  EXPECT_EQ(r.FiltraItensControlados().size(), 2);
  r.Controlar("DaRidurire.dll", false, false, false, true);
  ASSERT_EQ(r.FiltraItensControlados().size(), 1);
  EXPECT_EQ(r.FiltraItensControlados()[0].Arquivo, "ZENFAPDF.DLL");
  // Taking the bridge out of control leaves the mandatory count unchanged.
  EXPECT_EQ(r.Obrigatorias(), 1);

  QString arquivo, local, site, titulo, minima, dependencias;
  EXPECT_TRUE(r.Informacoes(2, arquivo, local, site, titulo, minima, dependencias));
  EXPECT_EQ(arquivo, "ZENFAPDF.DLL");
  EXPECT_EQ(titulo, "EX Zenfa PDF");
  EXPECT_EQ(minima, "10.1.2.0");
  arquivo = "daridurire.dll";
  // ID 0 falls back to the file name already in arquivo, matched in any case and written back in
  // its stored upper-case form.
  EXPECT_TRUE(r.Informacoes(0, arquivo, local, site, titulo, minima, dependencias));
  EXPECT_EQ(arquivo, "DARIDURIRE.DLL");
  EXPECT_EQ(local, ponte);
  // An unknown ID with no matching name returns false and clears every output.
  EXPECT_FALSE(r.Informacoes(9, arquivo, local, site, titulo, minima, dependencias));
  EXPECT_TRUE((arquivo + local + site + titulo + minima + dependencias).isEmpty());

  r.pIncluirComponente(false, "Fixo", "Fixo.dll", "", "", true, false, {});
  EXPECT_TRUE(r.Fixa("Fixo"));
  // Fixa compares the exact title, so a different letter case does not match.
  EXPECT_FALSE(r.Fixa("fixo")) << "the exact title";
  EXPECT_FALSE(r.Fixa("EX Controls"));
}

TEST_F(ClassAtualizacoesTeste, ObrigatoriasNoInicio) {
  const struct {
    const char* caso;
    QString versao;  // empty: no file; "vazio": a file of length 0
    bool fixa, forcar;
    bool controlar, obrigatoria;
    bool arquivoFica;
  } casos[] = {
      {"no file: stays controlled", "", false, false, true, true, false},
      {"an empty file is deleted and stays controlled", "vazio", false, false, true, true, false},
      {"below the minimum", "10.1.2.9", false, false, true, true, true},
      {"below, but fixed", "10.1.2.9", true, false, false, true, true},
      {"below, but forced", "10.1.2.9", false, true, false, true, true},
      {"the minimum", "10.1.3.0", false, false, true, false, true},
      {"above", "11.0", false, false, true, false, true},
  };
  // Each case rebuilds the bridge file and a fresh registry. The first argument of
  // pIncluirComponente and the sixth, fixed, vary with the case. The rules are: no file or an
  // empty file stays controlled and mandatory, and the empty file is deleted. Below the minimum it
  // stays controlled and mandatory unless fixed or forced, which only drops control. At or above
  // the minimum it stays controlled but is no longer mandatory.
  for (const auto& c : casos) {
    QFile::remove(ponte);
    if (c.versao == "vazio")
      gravar(ponte, "", "");
    else if (!c.versao.isEmpty())
      gravar(ponte, c.versao);
    ClassAtualizacoes r = novo();
    r.pIncluirComponente(true, "EX Controls", ponte, "", "10.1.3.0", c.fixa, true, {});
    r.Controlar("DaRidurire.dll", true, false, c.forcar, true);
    r.VerificarAtualizacoesObrigatorias();
    const Componente& e = de(r, "DARIDURIRE.DLL");
    EXPECT_EQ(e.Controlar, c.controlar) << c.caso;
    EXPECT_EQ(e.Obrigatoria, c.obrigatoria) << c.caso;
    EXPECT_EQ(QFile::exists(ponte), c.arquivoFica) << c.caso;
  }
  // Without a minimum version a present file is no longer controlled unless fixed or forced.
  gravar(caminho("Dlls/Livre.dll"), "1.0");
  ClassAtualizacoes r = novo();
  r.pIncluirComponente(true, "Livre", "Dlls/Livre.dll", "", "", false, false, {});
  r.pIncluirComponente(true, "Preso", "Dlls/Livre2.dll", "", "", true, false, {});
  r.VerificarAtualizacoesObrigatorias();
  EXPECT_FALSE(de(r, "LIVRE.DLL").Controlar);
  EXPECT_TRUE(de(r, "LIVRE2.DLL").Controlar);
}

TEST_F(ClassAtualizacoesTeste, ReavaliacaoDosControlados) {
  const struct {
    const char* caso;
    QString versao;
    bool controlados, ponte;
    bool controlar, obrigatoria;
  } casos[] = {
      {"missing, controlled", "", true, false, true, true},
      {"missing, the bridge answers", "", true, true, true, false},
      {"missing, not asked for the controlled", "", false, false, true, false},
      {"below", "10.1.2.0", true, false, true, true},
      {"equal: the bridge is no longer controlled", "10.1.3.0", true, false, false, false},
      {"above", "10.2", true, false, true, false},
  };
  for (const auto& c : casos) {
    QFile::remove(ponte);
    if (!c.versao.isEmpty()) gravar(ponte, c.versao);
    ClassAtualizacoes r = novo();
    r.Registrar_Basicos();
    // The cases show that a missing bridge stays controlled, and mandatory only when asked for the
    // controlled ones without the bridge answering. A version below the minimum stays mandatory.
    // An equal version drops both flags, and a higher one drops only the mandatory flag.
    r.VerificarAtualizacoes(c.controlados, c.ponte);
    const Componente& e = de(r, "DARIDURIRE.DLL");
    EXPECT_EQ(e.Controlar, c.controlar) << c.caso;
    EXPECT_EQ(e.Obrigatoria, c.obrigatoria) << c.caso;
  }
}

TEST_F(ClassAtualizacoesTeste, FabricantesAceitos) {
  const struct {
    const char* ajuste;  // nullptr: the default
    const char* empresa;
    bool semNomeAceito;
    bool aceito;
  } casos[] = {
      {nullptr, "VAVAD", false, true},
      {nullptr, "  vavad ", false, true},
      {nullptr, "Zenfa", false, true},
      {nullptr, "Zenfa Sistemas", false, false},
      {nullptr, "", true, true},
      {nullptr, "  ", false, false},
      {"Acme Ltda; OUTRA", "acme ltda", false, true},
      {"Acme Ltda; OUTRA", "VAVAD", false, false},
      {";", "", false, false},
  };
  // With no list in the environment, the default accepts its two names, trimmed and in any case,
  // but only as whole names. An empty name passes only when semNomeAceito allows it, and a name of
  // spaces never passes. A list in the environment replaces the default, and one made only of
  // separators accepts nothing here.
  for (const auto& c : casos) {
    if (c.ajuste)
      plataforma_->ambiente.insert("VAVAD_FABRICANTES_ACEITOS", c.ajuste);
    else
      plataforma_->ambiente.remove("VAVAD_FABRICANTES_ACEITOS");
    EXPECT_EQ(fFabricanteAceito(c.empresa, c.semNomeAceito), c.aceito)
        << c.empresa << " / " << (c.ajuste ? c.ajuste : "padrão");
  }
}
