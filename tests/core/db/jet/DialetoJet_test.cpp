#include "tests/core/db/jet/MotorJetTeste.h"

#include "core/db/jet/ErrosJet.h"

namespace {

// A statement and what Jet answers: the rows read afterwards with `leitura` ("a|b" each), or
// the failure's number.
struct Caso {
  const char* sql;
  QStringList linhas;
  long erro = 0;
  const char* leitura = "SELECT Aluno, Nota FROM Notas ORDER BY Id";
};

}  // namespace

// Jet SQL beyond the program's own statements, on a real file: five students' marks in two
// classes, the marks 9, 8, 8, 7, 5 so that TOP meets a tie.
class DialetoJetTeste : public MotorJetTeste {
 protected:
  void SetUp() override {
    MotorJetTeste::SetUp();
    banco_ = motor_.CreateDatabase(caminho("Dialeto.mdb"), {});
    preencher();
  }

  void preencher() {
    for (const char* tabela : {"Notas", "Turmas"})
      if (banco_->nomesTabelas().contains(tabela)) banco_->Execute(QString("DROP TABLE ") + tabela);
    banco_->Execute(
        "CREATE TABLE Notas (Id COUNTER PRIMARY KEY, Aluno TEXT(20), Nota LONG, Turma TEXT(5))");
    banco_->Execute("CREATE TABLE Turmas (Sigla TEXT(5), Bonus LONG, Ativa YESNO)");
    for (const char* linha :
         {"'Ana', 9, 'A'", "'Bia', 8, 'A'", "'Caio', 8, 'B'", "'Davi', 7, 'B'", "'Eva', 5, 'B'"})
      banco_->Execute(QString("INSERT INTO Notas (Aluno, Nota, Turma) VALUES (%1)").arg(linha));
    banco_->Execute("INSERT INTO Turmas VALUES ('A', 1, True)");
    banco_->Execute("INSERT INTO Turmas VALUES ('B', 2, False)");
  }

  QStringList ler(const QString& sql) {
    auto rs = banco_->OpenRecordset(sql, dao::dbOpenSnapshot);
    QStringList linhas;
    for (; !rs->Eof(); rs->MoveNext()) {
      QStringList valores;
      for (int i = 0; i < rs->FieldCount(); ++i)
        valores << (rs->valor(i).isNull() ? "Nulo" : rs->valor(i).toString());
      linhas << valores.join('|');
    }
    return linhas;
  }

  // Runs each case on the fixture as it was first filled.
  void conferir(std::initializer_list<Caso> casos) {
    for (const Caso& c : casos) {
      preencher();
      const QString sql = QString::fromUtf8(c.sql);
      const bool selecao = sql.startsWith("SELECT") || sql.startsWith("TRANSFORM");
      const long erro = numeroDaFalha([&] {
        if (selecao)
          EXPECT_EQ(ler(sql), c.linhas) << c.sql;
        else
          banco_->Execute(sql, dao::dbFailOnError);
      });
      EXPECT_EQ(erro, c.erro) << c.sql;
      if (!selecao) EXPECT_EQ(ler(c.leitura), c.linhas) << c.sql;
    }
  }

  std::unique_ptr<dao::BancoDados> banco_;
};

const QStringList Iniciais{"Ana|9", "Bia|8", "Caio|8", "Davi|7", "Eva|5"};

TEST_F(DialetoJetTeste, TopIncluiOsEmpatesEAPorcentagemArredondaParaCima) {
  conferir({
      {"SELECT TOP 2 Aluno, Nota FROM Notas ORDER BY Nota DESC, Turma", {"Ana|9", "Bia|8"}},
      {"SELECT TOP 2 Aluno, Nota FROM Notas ORDER BY Nota DESC", {"Ana|9", "Bia|8", "Caio|8"}},
      {"SELECT TOP 2 Aluno, Nota FROM Notas ORDER BY 2 DESC", {"Ana|9", "Bia|8", "Caio|8"}},
      {"SELECT TOP 3 Aluno FROM Notas ORDER BY Nota DESC", {"Ana", "Bia", "Caio"}},
      {"SELECT TOP 2 Aluno FROM Notas", {"Ana", "Bia"}},
      {"SELECT TOP 40 PERCENT Aluno FROM Notas ORDER BY Nota", {"Eva", "Davi"}},
      {"SELECT TOP 50 PERCENT Aluno FROM Notas ORDER BY Nota", {"Eva", "Davi", "Bia", "Caio"}},
      {"SELECT TOP 50 PERCENT Aluno FROM Notas", {"Ana", "Bia", "Caio"}},
      {"SELECT TOP 1 Turma, COUNT(*) FROM Notas GROUP BY Turma ORDER BY COUNT(*) DESC", {"B|3"}},
      {"SELECT TOP 1 PERCENT Aluno FROM Notas WHERE Nota > 100", {}},
      {"SELECT Aluno FROM Notas WHERE Nota IN (SELECT TOP 1 Nota FROM Notas WHERE Nota < 9 "
       "ORDER BY Nota DESC) ORDER BY Id",
       {"Bia", "Caio"}},
      {"SELECT TOP Aluno FROM Notas", {}, 3075},
  });
}

TEST_F(DialetoJetTeste, UpdateEDeleteSobreJuncoes) {
  conferir({
      {"UPDATE Notas INNER JOIN Turmas ON Notas.Turma = Turmas.Sigla SET Notas.Nota = Notas.Nota "
       "+ Turmas.Bonus WHERE Turmas.Ativa = True",
       {"Ana|10", "Bia|9", "Caio|8", "Davi|7", "Eva|5"}},
      {"UPDATE DISTINCTROW Notas AS n LEFT JOIN Turmas AS t ON n.Turma = t.Sigla "
       "SET n.Nota = IIF(t.Sigla IS NULL, 0, n.Nota * 10) WHERE n.Nota < 8",
       {"Ana|9", "Bia|8", "Caio|8", "Davi|70", "Eva|50"}},
      // Fields of both tables at once, and a value the field refuses: nothing changes.
      {"UPDATE Notas INNER JOIN Turmas ON Notas.Turma = Turmas.Sigla SET Notas.Nota = 1, "
       "Turmas.Bonus = 3",
       Iniciais, 3073},
      {"UPDATE Notas INNER JOIN Turmas ON Notas.Turma = Turmas.Sigla SET Notas.Nota = 'x'",
       Iniciais, 3464},
      {"DELETE Notas.* FROM Notas INNER JOIN Turmas ON Notas.Turma = Turmas.Sigla WHERE "
       "Turmas.Ativa = False",
       {"Ana|9", "Bia|8"}},
      {"DELETE * FROM Notas INNER JOIN Turmas ON Notas.Turma = Turmas.Sigla", Iniciais, 3128},
      {"DELETE DISTINCTROW Turmas.* FROM Turmas INNER JOIN Notas ON Notas.Turma = Turmas.Sigla "
       "WHERE Notas.Nota = 9",
       {"B|2"},
       0,
       "SELECT Sigla, Bonus FROM Turmas"},
  });
}
