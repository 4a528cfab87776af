/*
 * Builds, for one of four record kinds, the SQL that lists records with no photo link or whose
 * photo file is missing, and sets up the grid columns that show them. Each kind's labels, column
 * layout and statement pieces sit in tables indexed by kind, and each table lookup maps an index
 * outside 0..3 to products. The statements join the kind's own tables to a table of another Access
 * database named by its path. fConsultarLista runs them on the program's base.
 */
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

// An out-of-range kind falls back to products instead of reading past the table.
const Tipo& tipoDe(int tipo) { return Tipos[tipo >= 0 && tipo < 4 ? tipo : 0]; }

struct Coluna {
  const char* caption;  // null: hidden
  int largura;
};

// The missing photo's file name, after the kind's columns.
constexpr int LarguraArquivo = 3000;

// Columns 0 to 2 of each kind; an employee's list has two.
constexpr Coluna Layouts[4][3] = {
    {{"Código", 2000}, {"Descrição", 4500}, {"Categoria", 2200}},
    {{nullptr, 0}, {"Nome", 5200}, {"Categoria", 3500}},
    {{nullptr, 0}, {"Nome", 8700}, {nullptr, 0}},
    {{nullptr, 0}, {"Nome", 5200}, {"Categoria", 3500}},
};

// The pieces of each kind's statements.
struct Consulta {
  const char* colunas;
  const char* origem;
  const char* tabelaFotos;
  // The kind's key, matched against Codigo of the external table.
  const char* chave;
  const char* campoAtivo;  // null: every record, active or not
  // The value campoAtivo must equal for a record to count. Products keep a flag that must be true,
  // while customers and employees keep an inactive flag that must be false.
  bool valorAtivo;
  const char* ordem;
};

// Same order as Tipos and Layouts: products, customers, employees, suppliers.
constexpr Consulta Consultas[] = {
    {"Tabela_Pro.Codigo, Tabela_Pro.Descricao, Tabela_Categ.Nome",
     "(Tabela_Pro LEFT JOIN Tabela_Categ ON Tabela_Categ.Codigo = Tabela_Pro.Categoria) ",
     "Tabela_Pro_Fotos", "Tabela_Pro.Codigo", "Tabela_Pro.Situacao", true, "Tabela_Pro.Descricao"},
    {"Tabela_Cli.Codigo, Tabela_Cli.Nome, Tabela_Categ.Nome AS Categoria",
     "(Tabela_Cli LEFT JOIN Tabela_Categ ON Tabela_Categ.Codigo = Tabela_Cli.Categoria) ",
     "Tabela_Cli_Fotos", "Tabela_Cli.Codigo", "Tabela_Cli.Inativo", false, "Tabela_Cli.Nome"},
    {"Tabela_Fun.Codigo, Tabela_Fun.Nome", "Tabela_Fun ", "Tabela_Fun_Fotos", "Tabela_Fun.Codigo",
     "Tabela_Fun.Inativo", false, "Tabela_Fun.Nome"},
    {"Tabela_For.Codigo, Tabela_For.Nome, Tabela_Categ.Nome AS Categoria",
     "(Tabela_For LEFT JOIN Tabela_Categ ON Tabela_Categ.Codigo = Tabela_For.Categoria) ",
     "Tabela_For_Fotos", "Tabela_For.Codigo", nullptr, false, "Tabela_For.Nome"},
};

const Consulta& consultaDe(int tipo) { return Consultas[tipo >= 0 && tipo < 4 ? tipo : 0]; }

}  // namespace

QString fNomeCadastro(int tipo) { return QString::fromUtf8(tipoDe(tipo).nome); }

QString fCaptionSemFotos(int tipo) { return fNomeCadastro(tipo) + " sem fotos"; }

QString fLinhaTotal(int tipo, long quantidade) {
  return QString::fromUtf8(tipoDe(tipo).linhaTotal) + QString::number(quantidade);
}

QString fConsultaSemFotos(const Camada_BaseDados& base, int tipo, const QString& vavad) {
  const Consulta& c = consultaDe(tipo);
  // origem ends in a space before LEFT JOIN. Employees get the engine's own null test from
  // Con_IsNull, and the other kinds get a plain IS NULL. Suppliers have no campoAtivo, so their
  // WHERE holds only the missing-link test.
  return "SELECT " + QString(c.colunas) + " FROM " + c.origem +
         "LEFT JOIN [MS Access;DATABASE=" + vavad + "]." + c.tabelaFotos + " AS Vavad ON " +
         c.chave + " = Vavad.Codigo WHERE " +
         (tipo == 2 ? base.Con_IsNull("Vavad.Codigo", false) : QString("Vavad.Codigo IS NULL ")) +
         (c.campoAtivo ? "AND " + QString(c.campoAtivo) + " = " + base.Con_Boolean(c.valorAtivo)
                       : QString()) +
         " ORDER BY " + c.ordem + " ASC";
}

QString fConsultaFotosAusentes(const Camada_BaseDados& base, int tipo, const QString& ausentes) {
  const Consulta& c = consultaDe(tipo);
  // INNER JOIN keeps only records with a row in Ausentes. The file name is appended as the last
  // column, which pColunasSemFotos captions as Arquivo.
  return "SELECT " + QString(c.colunas) + ", Ausentes.Arquivo FROM " + c.origem +
         "INNER JOIN [MS Access;DATABASE=" + ausentes + "].Ausentes AS Ausentes ON " + c.chave +
         " = Ausentes.Codigo" +
         (c.campoAtivo ? " WHERE " + QString(c.campoAtivo) + " = " + base.Con_Boolean(c.valorAtivo)
                       : QString()) +
         " ORDER BY " + c.ordem + " ASC";
}

void pColunasSemFotos(saida::GradeRecordset& grade, int tipo) {
  const auto& layout = Layouts[tipo >= 0 && tipo < 4 ? tipo : 0];
  // Employees have two own columns, so their file name sits at column 2, while the other kinds'
  // sits at column 3. Every column from that index on gets the file-name caption and width.
  const int proprias = tipo == 2 ? 2 : 3;
  for (int c = 0; c < grade.Cols(); ++c) {
    saida::ColunaGrade& coluna = grade.coluna(c);
    if (c >= proprias) {
      coluna.Caption = "Arquivo";
      coluna.Width = LarguraArquivo;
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
  // "Vavad.mdb" is appended to CaminhoAplicativo with no separator added.
  return fConsultarLista(fConsultaSemFotos(baseZenfa(), tipo, CaminhoAplicativo + "Vavad.mdb"));
}

}  // namespace sem_fotos
