/*
 * Tests password encoding and checking, the master password, a name-or-nickname SQL expression,
 * the wait helper and the list of business units a user may work in. The encoding runs against the
 * test platform alone; the rest use a seeded database through SenhaTeste. Password checks look at
 * three things: the returned result, the module-wide ResultadoSenha, and what the call leaves in
 * the typed text, which it takes by reference.
 */
#include "core/access/mod_Cust_Modulo.h"
#include "core/db/BasesDoPrograma.h"
#include "core/platform/Falha.h"
#include "tests/support/BaseZenfaDeTeste.h"
#include "tools/builders/FabricaBancos.h"

#include <QDate>

#include <optional>

using namespace mod_Cust_Modulo;

// The encoding works on Windows-1252 codes, as VB's Asc and Chr: each expected text below
// is worked out by hand from the code page (odd positions + 7, even + 3).
TEST_F(TesteComPlataforma, CodificarSenhaNosCodigosWindows1252) {
  const struct {
    QString senha;
    QString codificada;
  } casos[] = {
      {"abc", "HEJ"},                                // A 65+7 H, B 66+3 E, C 67+7 J
      {" AB", "'DI"},                                // blank 32+7 is an apostrophe
      {"~", QString(QChar(0x2026))},                 // 126+7 = 133, "…" in Windows-1252
      {"~~", QString(QChar(0x2026)) + QChar(0x81)},  // 126+3 = 129, a hole of the code page
      {"ação", "HÊÊR"},                              // Ç 199+3 Ê, Ã 195+7 Ê
      {"é", "Ð"},                                    // É 201+7 = 208
      {"ß", "æ"},                     // no single capital: 223+7 = 230, one character
      {"€", QString(QChar(0x2021))},  // 128+7 = 135, "‡"
      {"ł", "F"},                     // outside the code page: "?" 63+7 = 70
      {"", ""},
  };
  for (const auto& c : casos)
    EXPECT_EQ(fCodificarSenha(c.senha), c.codificada) << c.senha.toStdString();
}

// The settings replace both shifts: with odd 1 and even 2, "abc" becomes B (65+1), D (66+2), D
// (67+1).
TEST_F(TesteComPlataforma, CodificarSenhaComConstantesDasConfiguracoes) {
  plataforma_->ambiente["VAVAD_CODIFICACAO_SENHA_IMPAR"] = "1";
  plataforma_->ambiente["VAVAD_CODIFICACAO_SENHA_PAR"] = "2";
  EXPECT_EQ(fCodificarSenha("abc"), "BDD");

  // A value that is no code shift is logged, and the encoding keeps its default.
  plataforma_->ambiente["VAVAD_CODIFICACAO_SENHA_IMPAR"] = "sete";
  // Only the odd shift falls back to 7, while the even one stays 2: A 65+7 H, B 66+2 D, C 67+7 J.
  EXPECT_EQ(fCodificarSenha("abc"), "HDJ");

  // A moved code past 255 has no character: VB's Chr fails with 5.
  plataforma_->ambiente["VAVAD_CODIFICACAO_SENHA_IMPAR"] = "200";
  try {
    fCodificarSenha("A");
    ADD_FAILURE() << "no failure";
  } catch (const Falha& falha) {
    EXPECT_EQ(falha.numero(), 5);
  }
}

class SenhaTeste : public TesteComBaseZenfa {
 protected:
  // Stores the encoded master password, doubling apostrophes so the encoded text stays one SQL
  // literal.
  void definirSenhaMestre(const QString& senha) {
    executar("UPDATE TABELA_CONFIG SET Senha = '" +
             QString(fCodificarSenha(senha)).replace("'", "''") + "'");
  }
};

TEST_F(SenhaTeste, VerificarSenha) {
  // Employee 4 is a manager whose stored password holds an apostrophe (" AB" encodes so).
  executar("UPDATE Tabela_Fun SET SENHA = '" + fCodificarSenha(" AB").replace("'", "''") +
           "', GERENTE = True WHERE Codigo = 4");
  const QString s1 = fabrica::senhaFuncionario(1);  // even length
  const QString s2 = fabrica::senhaFuncionario(2);  // odd length
  const QString a1 = fabrica::senhaAuxiliarFuncionario(1);
  const QString a2 = fabrica::senhaAuxiliarFuncionario(2);
  // From the cases: letter case does not matter, and a password may be followed by the auxiliary
  // password. Trailing dashes are cut from the typed text, code 0 searches every employee by
  // password, and employee 3 is refused for being neither manager nor administrative.
  const struct {
    int codigo;
    QString digitada;
    int encontrado;  // 0: not found
    QString comparada;
  } casos[] = {
      {1, s1, 1, s1},
      {1, s1.toLower(), 1, s1.toLower()},
      {1, s1 + a1, 1, s1 + a1},
      {2, s2, 2, s2},
      {2, s2 + a2, 2, s2 + a2},
      {2, s2.toLower() + a2.toLower(), 2, s2.toLower() + a2.toLower()},
      {1, s1 + "--", 1, s1},
      {2, s2 + a2 + "-", 2, s2 + a2},
      {0, s2, 2, s2},
      {4, " AB", 4, " AB"},
      {1, s2, 0, s2},
      {1, a1, 0, a1},
      {1, a1 + s1, 0, a1 + s1},
      {1, s1.left(3), 0, s1.left(3)},
      {1, s1 + a1 + "x", 0, s1 + a1 + "x"},
      {1, "-", 0, ""},
      {3, fabrica::senhaFuncionario(3), 0,
       fabrica::senhaFuncionario(3)},  // neither manager nor administrative
      {1, "' OR ''='", 0, "' OR ''='"},
  };
  for (const auto& c : casos) {
    // Copied because fVerificarSenha rewrites its argument; comparada is what must be left in it.
    QString senha = c.digitada;
    const Resultado_Senha r = fVerificarSenha(c.codigo, senha);
    const std::string rotulo = QString("%1 %2").arg(c.codigo).arg(c.digitada).toStdString();
    EXPECT_EQ(r.Encontrado, c.encontrado != 0) << rotulo;
    EXPECT_EQ(r.Codigo, c.encontrado) << rotulo;
    EXPECT_EQ(r.Nome, c.encontrado ? fabrica::nomeFuncionario(c.encontrado) : QString()) << rotulo;
    // The module-wide ResultadoSenha must carry the same code as the returned result.
    EXPECT_EQ(ResultadoSenha.Codigo, r.Codigo) << rotulo;
    EXPECT_EQ(senha, c.comparada) << rotulo;
  }
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
}

TEST_F(SenhaTeste, SenhaMestre) {
  // The scripted day counted from 30/12/1899, as a VB date serial. It is accepted only when
  // VAVAD_CODIGO_DIARIO is SIM.
  const QString codigoDoDia = QString::number(QDate(1899, 12, 30).daysTo(QDate(2026, 3, 5)));
  // From the cases: the stored master is compared without letter case, blanks are refused, and the
  // daily code works even when no master is stored.
  const struct {
    std::optional<QString> armazenada;
    bool codigoDiario;
    QString digitada;
    bool aceita;
  } casos[] = {
      {"Mestre1", false, "mestre1", true},
      {"Mestre1", false, "Mestre2", false},
      {"Mestre1", false, "  ", false},
      {"Mestre1", false, codigoDoDia, false},
      {"Mestre1", true, codigoDoDia, true},
      {"Mestre1", true, QString::number(codigoDoDia.toInt() + 1), false},
      {std::nullopt, false, "qualquer", false},
      {std::nullopt, true, codigoDoDia, true},
  };
  for (const auto& c : casos) {
    if (c.armazenada)
      definirSenhaMestre(*c.armazenada);
    else
      executar("UPDATE TABELA_CONFIG SET Senha = NULL");
    plataforma_->ambiente["VAVAD_CODIGO_DIARIO"] = c.codigoDiario ? "SIM" : "NAO";
    QString senha = c.digitada;
    EXPECT_EQ(fSenhaMestre(senha), c.aceita) << c.digitada.toStdString() << " " << c.codigoDiario;
    senha = c.digitada;
    // The same text goes through fVerificarSenha with CodigoMestre. When accepted it answers code
    // -1 and the name MESTRE; otherwise 0 and an empty name.
    const Resultado_Senha r = fVerificarSenha(CodigoMestre, senha);
    EXPECT_EQ(r.Encontrado, c.aceita);
    EXPECT_EQ(r.Codigo, c.aceita ? -1 : 0);
    EXPECT_EQ(r.Nome, c.aceita ? "MESTRE" : "");
  }
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());

  // Without the configuration row, the stored password reads as empty and one critical box is
  // shown.
  executar("DELETE FROM TABELA_CONFIG");
  EXPECT_EQ(fSenhaConfiguracao(), "");
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_EQ(plataforma_->mensagens[0].texto, "Não encontrado o registro de configuração.");
  EXPECT_EQ(plataforma_->mensagens[0].icone, plataforma::Icone::Critico);
}

TEST_F(SenhaTeste, NomeOuApelido) {
  // Three rows: a nickname, a blank nickname, and neither nickname nor name. The expression must
  // give the nickname, fall back to the name when the nickname is blank, and give "" or the
  // supplied fallback when both are missing.
  executar("UPDATE Tabela_Fun SET Apelido = 'Zé' WHERE Codigo = 1");
  executar("UPDATE Tabela_Fun SET Apelido = '  ' WHERE Codigo = 2");
  executar("UPDATE Tabela_Fun SET Apelido = NULL, Nome = NULL WHERE Codigo = 3");
  // Runs the expression as a column of a real query, ordered by code so the list lines up with
  // employees 1 to 3.
  const auto nomes = [this](const QString& expressao) {
    QStringList lidos;
    auto rs = BaseZenfa->BancoDados->OpenRecordset(
        "SELECT " + expressao + " AS Quem FROM Tabela_Fun WHERE Codigo <= 3 ORDER BY Codigo", 4, 0);
    for (; !rs->Eof(); rs->MoveNext()) lidos << rs->valor(0).toString();
    return lidos;
  };
  EXPECT_EQ(nomes(Func_Nome_Apelido_Func(*BaseZenfa)),
            (QStringList{"Zé", fabrica::nomeFuncionario(2), ""}));
  EXPECT_EQ(nomes(Func_Nome_Apelido_Func(*BaseZenfa, "Tabela_Fun", "(sem nome)")),
            (QStringList{"Zé", fabrica::nomeFuncionario(2), "(sem nome)"}));
}

TEST_F(SenhaTeste, EsperarDeixaOsEventosCorrerenNoRelogioMonotonico) {
  const auto inicio = plataforma_->monotonico;
  const int eventos = plataforma_->eventosProcessados;
  // Half a second must advance the monotonic clock by at least 500 ms and run exactly 50 event
  // passes.
  Esperar(0.5);
  EXPECT_GE(plataforma_->monotonico - inicio, std::chrono::milliseconds(500));
  EXPECT_EQ(plataforma_->eventosProcessados - eventos, 50);
}

TEST_F(SenhaTeste, UnidadesPermitidasPorTipo) {
  executar("INSERT INTO TABELA_UNIDADE_NEGOCIO (CODIGO, DESCRICAO) VALUES (2, 'Loja 2')");
  executar("INSERT INTO TABELA_UNIDADE_NEGOCIO (CODIGO, DESCRICAO) VALUES (3, 'Loja 3')");
  // Employee 4: kind 3 in units 1 and 3 (7030001, 7030003), kind 4 in unit 2 (7040002).
  for (const char* codigo : {"7030001", "7030003", "7040002"})
    executar(QString("INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES (%1, 4, "
                     "True)")
                 .arg(codigo));
  // Kind 3 in unit 2 is present but not enabled, so it must stay out of kind 3's list.
  executar(
      "INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES (7030002, 4, "
      "False)");
  // The lists are checked for employee 4 as the current user; UsuarioAtual is cleared after the
  // cases.
  UsuarioAtual.Codigo = 4;
  const struct {
    int k;
    const char* lista;
    int quantidade;
  } casos[] = {{3, "1,3", 2}, {4, "2", 1}, {5, "", 0}};
  for (const auto& caso : casos) {
    const auto permitidas = mod_Cust_Modulo::pListarUNsPermitidas(caso.k);
    EXPECT_EQ(permitidas.lista, caso.lista) << caso.k;
    EXPECT_EQ(permitidas.quantidade, caso.quantidade) << caso.k;
  }
  UsuarioAtual = {};
}
