#include "core/output/SemFotos.h"

#include "core/db/BasesDoPrograma.h"
#include "core/db/Camada_BaseDados.h"
#include "core/platform/EstadoPrograma.h"

namespace sem_fotos {
namespace {

struct Tipo {
  const char* nome;
  const char* linhaTotal;
};

constexpr Tipo Tipos[] = {
    {"Produtos", "Produtos na seleção: "},
    {"Clientes", "Clientes na seleção: "},
    {"Funcionários", "Funcionários na seleção: "},
    {"Fornecedores", "Fornecedores na seleção: "},
};

const Tipo& tipoDe(int tipo) { return Tipos[tipo >= 0 && tipo < 4 ? tipo : 0]; }

struct Coluna {
  const char* caption;  // null: hidden
  int largura;
};

// Columns 0 to 2 of each kind; an employee's list has two.
constexpr Coluna Layouts[4][3] = {
    {{"Código", 2000}, {"Descrição", 4500}, {"Categoria", 2200}},
    {{nullptr, 0}, {"Nome", 5200}, {"Categoria", 3500}},
    {{nullptr, 0}, {"Nome", 8700}, {nullptr, 0}},
    {{nullptr, 0}, {"Nome", 5200}, {"Categoria", 3500}},
};

}  // namespace

QString fNomeCadastro(int tipo) { return QString::fromUtf8(tipoDe(tipo).nome); }

QString fCaptionSemFotos(int tipo) { return fNomeCadastro(tipo) + " sem fotos"; }

QString fLinhaTotal(int tipo, long quantidade) {
  return QString::fromUtf8(tipoDe(tipo).linhaTotal) + QString::number(quantidade);
}

QString fConsultaSemFotos(const Camada_BaseDados& base, int tipo, const QString& vavad) {
  const QString externa = "LEFT JOIN [MS Access;DATABASE=" + vavad + "].";
  switch (tipo) {
    case 1:
      return "SELECT Tabela_Cli.Codigo, Tabela_Cli.Nome, Tabela_Categ.Nome AS Categoria FROM "
             "(Tabela_Cli LEFT JOIN Tabela_Categ ON Tabela_Categ.Codigo = Tabela_Cli.Categoria) " +
             externa +
             "Tabela_Cli_Fotos AS Vavad ON Tabela_Cli.Codigo = Vavad.Codigo WHERE Vavad.Codigo "
             "IS NULL AND Tabela_Cli.Inativo = " +
             base.Con_Boolean(false) + " ORDER BY Tabela_Cli.Nome ASC";
    case 2:
      return "SELECT Tabela_Fun.Codigo, Tabela_Fun.Nome FROM Tabela_Fun " + externa +
             "Tabela_Fun_Fotos AS Vavad ON Tabela_Fun.Codigo = Vavad.Codigo WHERE " +
             base.Con_IsNull("Vavad.Codigo", false) +
             "AND Tabela_Fun.Inativo = " + base.Con_Boolean(false) +
             " ORDER BY Tabela_Fun.Nome ASC";
    case 3:
      return "SELECT Tabela_For.Codigo, Tabela_For.Nome, Tabela_Categ.Nome AS Categoria FROM "
             "(Tabela_For LEFT JOIN Tabela_Categ ON Tabela_Categ.Codigo = Tabela_For.Categoria) " +
             externa +
             "Tabela_For_Fotos AS Vavad ON Tabela_For.Codigo = Vavad.Codigo WHERE Vavad.Codigo "
             "IS NULL  ORDER BY Tabela_For.Nome ASC";
    default:
      return "SELECT Tabela_Pro.Codigo, Tabela_Pro.Descricao, Tabela_Categ.Nome FROM "
             "(Tabela_Pro LEFT JOIN Tabela_Categ ON Tabela_Categ.Codigo = Tabela_Pro.Categoria) " +
             externa +
             "Tabela_Pro_Fotos AS Vavad ON Tabela_Pro.Codigo = Vavad.Codigo WHERE Vavad.Codigo "
             "IS NULL AND Tabela_Pro.Situacao = " +
             base.Con_Boolean(true) + " ORDER BY Tabela_Pro.Descricao ASC";
  }
}

void pColunasSemFotos(saida::GradeRecordset& grade, int tipo) {
  const auto& layout = Layouts[tipo >= 0 && tipo < 4 ? tipo : 0];
  const int proprias = tipo == 2 ? 2 : 3;
  for (int c = 0; c < grade.Cols(); ++c) {
    saida::ColunaGrade& coluna = grade.coluna(c);
    if (c >= proprias) {
      coluna.Caption = "Arquivo";
      coluna.Width = 3000;
      coluna.Visible = true;
    } else if (layout[c].caption) {
      coluna.Caption = QString::fromUtf8(layout[c].caption);
      coluna.Width = layout[c].largura;
      coluna.Visible = true;
    } else {
      coluna.Visible = false;
    }
  }
}

std::unique_ptr<dao::Recordset> fConsultarLista(const QString& sql) {
  Camada_BaseDados& base = baseZenfa();
  const bool editavel = base.TipoBancoDados == camada::BaseSqlServer;
  return base.CONSULTA_Carregar(sql, editavel ? camada::ParaEdicao : camada::SoLeitura,
                                camada::ChamadorTrataErro, camada::TempoLimite);
}

std::unique_ptr<dao::Recordset> fConsultarSemFotos(int tipo) {
  return fConsultarLista(fConsultaSemFotos(baseZenfa(), tipo, CaminhoAplicativo + "Vavad.mdb"));
}

}  // namespace sem_fotos
