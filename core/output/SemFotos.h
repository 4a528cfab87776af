#pragma once

#include "core/output/GradeRecordset.h"

class Camada_BaseDados;

// The lists of the records of one kind (0 products, 1 customers, 2 employees, 3 suppliers)
// that lack a photo: the statement that reads them from the Zenfa database with the link
// table of "Vavad.mdb", and how the list shows them.
namespace sem_fotos {

// "Produtos", "Clientes", "Funcionários", "Fornecedores".
QString fNomeCadastro(int tipo);
// The window's caption: "Clientes sem fotos".
QString fCaptionSemFotos(int tipo);
// "Produtos na seleção: 25".
QString fLinhaTotal(int tipo, long quantidade);

// The statement of the kind, for `base` (its engine's literals), reading the link table of
// `vavad` through the engine's external-database syntax.
QString fConsultaSemFotos(const Camada_BaseDados& base, int tipo, const QString& vavad);

// The records of the kind whose link is among those of the table "Ausentes" of the database
// `ausentes` (the links whose photo is missing), with the linked file's name after the kind's
// columns; active records only, as in the list above.
QString fConsultaFotosAusentes(const Camada_BaseDados& base, int tipo, const QString& ausentes);

// Column captions, widths and visibility of the kind. A column after the kind's own ones
// (the missing photo's file name) is shown as "Arquivo".
void pColunasSemFotos(saida::GradeRecordset& grade, int tipo);

// Runs `sql` on the Zenfa database as the list reads it: editable on SQL Server, so that the
// engine itself runs it over the linked tables, read-only otherwise; failures reach the
// caller.
std::unique_ptr<dao::Recordset> fConsultarLista(const QString& sql);

// The list of the kind, read now: the statement of the kind on BaseZenfa, with the link
// table of the program folder's "Vavad.mdb".
std::unique_ptr<dao::Recordset> fConsultarSemFotos(int tipo);

}  // namespace sem_fotos
