/*
 * Checks the SQL fragments Camada_BaseDados writes for the two dialects it knows, selected by
 * TipoBancoDados. Each case pairs a call on a const layer with the exact text expected from each
 * dialect; conferir runs it on a fresh, never-opened layer, first as Access and then as SQL
 * Server, so the fragment depends only on that field and the arguments. The table covers
 * functions, date and time literals, date parts, typed-in numbers and the numbered format table;
 * two further tests cover nesting an open IIf and turning values of many types into date literals.
 */
#include "core/db/Camada_BaseDados.h"
#include "tests/support/ImpressaoQt.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

namespace {

using C = const Camada_BaseDados&;

// The two TipoBancoDados values these tests use, named after the dialect of the text each yields.
constexpr long Access = 0;
constexpr long SqlServer = 1;

// One call and the exact text each engine must give, blanks included.
struct Caso {
  const char* nome;
  // Takes the layer by const reference, so only const members are reachable from a case.
  std::function<QString(C)> chamada;
  // Compared exactly, leading and trailing blanks included.
  QString access;
  QString sqlServer;
};

void conferir(const Caso& caso) {
  // A new layer per case, never bound to a file, so the cases need no connection.
  Camada_BaseDados banco;
  banco.TipoBancoDados = Access;
  EXPECT_EQ(caso.chamada(banco), caso.access) << caso.nome << " (Access)";
  // Switching the field on the same object changes the output, so the dialect is read at each
  // call.
  banco.TipoBancoDados = SqlServer;
  EXPECT_EQ(caso.chamada(banco), caso.sqlServer) << caso.nome << " (SQL Server)";
}

}  // namespace

// Text rules for both dialects: the argument is wrapped as ' x ' with blanks outside the quotes
// and each apostrophe doubled, so the two-apostrophe text becomes six between blanks. Con_InStr
// leaves out a start of zero or below and drops apostrophes from the sought text instead of
// doubling them. Con_DateDiff and Con_DateAdd accept kinds 0, 1 and 2 for day, month and year; any
// other kind, like a Con_Format code outside 0 to 27, gives an empty string.
TEST(Literais, FormasDosDoisMotores) {
  // Worked cases: on SQL Server Con_FormatZero builds '1' followed by n zeros plus x and keeps n
  // characters from the second, so 5 uses '100000' and n of 0 keeps none; Con_FormatTextoEmValor
  // divides by 10 to the third argument, 2 giving /100, 1 giving /10, 0 no division;
  // Con_CaracterEspecial turns * into % and ? into _ only for SQL Server. Con_Format codes 11 and
  // 27 map months 1 to 12 onto 1,1,2,2 up to 6,6, and 13 and 26 give 1 for quarters up to 2,
  // otherwise 2.
  const Caso casos[] = {
      {"Con_Texto", [](C b) { return b.Con_Texto("abc"); }, " 'abc' ", " 'abc' "},
      {"Con_Texto apóstrofo", [](C b) { return b.Con_Texto("O'Brien"); }, " 'O''Brien' ",
       " 'O''Brien' "},
      {"Con_Texto vazio", [](C b) { return b.Con_Texto(""); }, " '' ", " '' "},
      {"Con_Texto só apóstrofos", [](C b) { return b.Con_Texto("''"); }, " '''''' ", " '''''' "},
      {"Con_Boolean verdadeiro", [](C b) { return b.Con_Boolean(true); }, " TRUE ", " 1 "},
      {"Con_Boolean falso", [](C b) { return b.Con_Boolean(false); }, " FALSE ", " 0 "},
      {"Con_Not", [](C b) { return b.Con_Not("ATIVO"); }, " NOT ATIVO ", " ~ ATIVO "},
      {"Con_IsNull", [](C b) { return b.Con_IsNull("x", false); }, " ISNULL(x) ", " x IS  NULL "},
      {"Con_IsNull negado", [](C b) { return b.Con_IsNull("x", true); }, " NOT  ISNULL(x) ",
       " x IS  NOT  NULL "},
      {"Con_IIf", [](C b) { return b.Con_IIf("A > 1", "'S'", "'N'", false); },
       " IIF(A > 1,'S','N') ", " (CASE WHEN A > 1 THEN 'S' ELSE 'N' END) "},
      {"Con_IIf aberto", [](C b) { return b.Con_IIf("A > 1", "'S'", "'N'", true); },
       " IIF(A > 1,'S','N'", " (CASE WHEN A > 1 THEN 'S' ELSE 'N'"},
      {"Con_IsDate", [](C b) { return b.Con_IsDate("D"); }, " ISDATE(D) ", " ISDATE(D) "},
      {"Con_Inteiro", [](C b) { return b.Con_Inteiro("V / 2"); }, " Int(V / 2) ",
       " CONVERT(INT,(V / 2), 1) "},
      {"Con_Val", [](C b) { return b.Con_Val("COD"); }, " VAL(COD) ",
       " CONVERT(INT, LEFT(COD,PATINDEX('%[^0-9]%',COD+' ')-1)) "},
      {"Con_Mid", [](C b) { return b.Con_Mid("NOME", "2", "3"); }, " MID(NOME,2,3) ",
       " SUBSTRING(NOME,2,3) "},
      {"Con_InStr sem início", [](C b) { return b.Con_InStr("NOME", "ab", 0); },
       " INSTR(NOME,'ab') ", " CHARINDEX('ab',NOME) "},
      {"Con_InStr com início", [](C b) { return b.Con_InStr("NOME", "ab", 3); },
       " INSTR(3,NOME,'ab') ", " CHARINDEX('ab',NOME,3) "},
      {"Con_InStr início negativo", [](C b) { return b.Con_InStr("NOME", "ab", -2); },
       " INSTR(NOME,'ab') ", " CHARINDEX('ab',NOME) "},
      {"Con_InStr apóstrofos caem", [](C b) { return b.Con_InStr("NOME", "d'a'", 12); },
       " INSTR(12,NOME,'da') ", " CHARINDEX('da',NOME,12) "},
      {"Con_IsNumeric verdadeiro", [](C b) { return b.Con_IsNumeric("C", true); },
       " ISNUMERIC(C) = TRUE", " ISNUMERIC(C) = 1"},
      {"Con_IsNumeric falso", [](C b) { return b.Con_IsNumeric("C", false); },
       " ISNUMERIC(C) = FALSE", " ISNUMERIC(C) = 0"},
      {"Con_ASC", [](C b) { return b.Con_ASC("L"); }, " ASC(L) ", " ASCII(L) "},
      {"Con_DateDiff dias", [](C b) { return b.Con_DateDiff(0, "D1", "D2"); },
       " DATEDIFF('D',D1,D2) ", " DATEDIFF(DAY,D1,D2) "},
      {"Con_DateDiff meses", [](C b) { return b.Con_DateDiff(1, "D1", "D2"); },
       " DATEDIFF('M',D1,D2) ", " DATEDIFF(MONTH,D1,D2) "},
      {"Con_DateDiff anos", [](C b) { return b.Con_DateDiff(2, "D1", "D2"); },
       " DATEDIFF('Y',D1,D2) ", " DATEDIFF(YEAR,D1,D2) "},
      {"Con_DateDiff tipo 3", [](C b) { return b.Con_DateDiff(3, "D1", "D2"); }, "", ""},
      {"Con_DateDiff tipo -1", [](C b) { return b.Con_DateDiff(-1, "D1", "D2"); }, "", ""},
      {"Con_DateAdd dias", [](C b) { return b.Con_DateAdd(0, "5", "D"); }, " DATEADD('D',5,D) ",
       " DATEADD(DAY,5,D) "},
      {"Con_DateAdd meses", [](C b) { return b.Con_DateAdd(1, "5", "D"); }, " DATEADD('M',5,D) ",
       " DATEADD(MONTH,5,D) "},
      {"Con_DateAdd anos", [](C b) { return b.Con_DateAdd(2, "5", "D"); }, " DATEADD('Y',5,D) ",
       " DATEADD(YEAR,5,D) "},
      {"Con_DateAdd tipo 3", [](C b) { return b.Con_DateAdd(3, "5", "D"); }, "", ""},
      {"Con_Now", [](C b) { return b.Con_Now(); }, " NOW() ", " GETDATE() "},
      {"Con_Idioma", [](C b) { return b.Con_Idioma(); }, "", " SET LANGUAGE 'English' "},
      {"Con_Trim", [](C b) { return b.Con_Trim("N"); }, " Trim(N) ", " LTrim(RTrim(N)) "},
      {"Con_Ucase", [](C b) { return b.Con_Ucase("N"); }, " UCASE(N) ", " UPPER(N) "},
      {"Con_Str", [](C b) { return b.Con_Str("N"); }, " N ", " Str(N) "},
      {"Con_Money", [](C b) { return b.Con_Money("V"); }, "V", " CONVERT(MONEY,V) "},
      {"Con_CaracterEspecial", [](C b) { return b.Con_CaracterEspecial("*A?B**?"); }, "*A?B**?",
       "%A_B%%_"},
      {"Con_FormatZero", [](C b) { return b.Con_FormatZero("x", 5); }, " FORMAT(x,'00000') ",
       " SUBSTRING(CONVERT(VARCHAR,'100000' + x),2,5) "},
      {"Con_FormatZero nenhum", [](C b) { return b.Con_FormatZero("x", 0); }, " FORMAT(x,'') ",
       " SUBSTRING(CONVERT(VARCHAR,'1' + x),2,0) "},
      {"Con_FormatCasasDecimais", [](C b) { return b.Con_FormatCasasDecimais("V", 2); },
       " FORMAT(V,'0.00') ", " CAST (V AS NUMERIC(12,2) ) "},
      {"Con_FormatCasasDecimais zero", [](C b) { return b.Con_FormatCasasDecimais("V", 0); },
       " FORMAT(V,'0.') ", " CAST (V AS NUMERIC(12,0) ) "},
      {"Con_FormatTextoEmValor monetário",
       [](C b) { return b.Con_FormatTextoEmValor("T", true, 2); }, " FORMAT(T/100,'CURRENCY') ",
       " 'R$' +  REPLACE(CAST( CAST(REPLACE(T, '.', '') AS MONEY)/100 AS NUMERIC(10, 2)), "
       "'.', ',') "},
      {"Con_FormatTextoEmValor padrão", [](C b) { return b.Con_FormatTextoEmValor("T", false, 0); },
       " FORMAT(T,'STANDARD') ",
       " REPLACE(CAST( CAST(REPLACE(T, '.', '') AS MONEY) AS NUMERIC(10, 2)), '.', ',') "},
      {"Con_FormatTextoEmValor divisor 1",
       [](C b) { return b.Con_FormatTextoEmValor("T", false, 1); }, " FORMAT(T/10,'STANDARD') ",
       " REPLACE(CAST( CAST(REPLACE(T, '.', '') AS MONEY)/10 AS NUMERIC(10, 2)), '.', ',') "},

      // Date and time literals.
      {"Con_DataHora data",
       [](C b) {
         // Access gets the day-first text inside CDBL(CVDATE('...')), SQL Server the year-first
         // text in quotes; both carry one blank on each side.
         return b.Con_DataHora("31/12/2023", data_hora::SemHora, data_hora::ComFormatacao,
                               data_hora::ComApostrofe, data_hora::ComData);
       },
       " CDBL(CVDATE('31/12/2023')) ", " '2023/12/31' "},
      {"Con_DataHora com hora",
       [](C b) {
         // ComHora keeps the time in both forms.
         return b.Con_DataHora("31/12/2023 23:59:59", data_hora::ComHora, data_hora::ComFormatacao,
                               data_hora::ComApostrofe, data_hora::ComData);
       },
       " CDBL(CVDATE('31/12/2023 23:59:59')) ", " '2023/12/31 23:59:59' "},
      {"Con_DataHora hora descartada",
       [](C b) {
         // SemHora cuts the time off a text that has one.
         return b.Con_DataHora("31/12/2023 23:59:59", data_hora::SemHora, data_hora::ComFormatacao,
                               data_hora::ComApostrofe, data_hora::ComData);
       },
       " CDBL(CVDATE('31/12/2023')) ", " '2023/12/31' "},
      {"Con_DataHora dígitos soltos",
       [](C b) {
         // Loose text is normalised: day and month padded to two digits, the two-digit 23 read as
         // 2023, missing seconds written as :00, and the first number taken as the day, giving 1
         // February.
         return b.Con_DataHora("1/2/23 7:05", data_hora::ComHora, data_hora::ComFormatacao,
                               data_hora::ComApostrofe, data_hora::ComData);
       },
       " CDBL(CVDATE('01/02/2023 07:05:00')) ", " '2023/02/01 07:05:00' "},
      {"Con_DataHora ISO",
       [](C b) {
         // ISO text is accepted and rewritten in each dialect's own order.
         return b.Con_DataHora("2023-12-31", data_hora::SemHora, data_hora::ComFormatacao,
                               data_hora::ComApostrofe, data_hora::ComData);
       },
       " CDBL(CVDATE('31/12/2023')) ", " '2023/12/31' "},
      {"Con_DataHora ISO com hora",
       [](C b) {
         // The T between date and time in ISO text is read too.
         return b.Con_DataHora("2023-12-31T08:30:15", data_hora::ComHora, data_hora::ComFormatacao,
                               data_hora::ComApostrofe, data_hora::ComData);
       },
       " CDBL(CVDATE('31/12/2023 08:30:15')) ", " '2023/12/31 08:30:15' "},
      {"Con_DataHora QDate com hora",
       [](C b) {
         // A QDate with ComHora gains a midnight time.
         return b.Con_DataHora(QDate(2023, 12, 31), data_hora::ComHora, data_hora::ComFormatacao,
                               data_hora::ComApostrofe, data_hora::ComData);
       },
       " CDBL(CVDATE('31/12/2023 00:00:00')) ", " '2023/12/31 00:00:00' "},
      {"Con_DataHora QDateTime",
       [](C b) {
         // A QDateTime supplies its own time; 29 February of a leap year passes.
         return b.Con_DataHora(QDateTime(QDate(2024, 2, 29), QTime(9, 8, 7)), data_hora::ComHora,
                               data_hora::ComFormatacao, data_hora::ComApostrofe,
                               data_hora::ComData);
       },
       " CDBL(CVDATE('29/02/2024 09:08:07')) ", " '2024/02/29 09:08:07' "},
      {"Con_DataHora só hora",
       [](C b) {
         // SoHora with ComHora writes the time only, without any date.
         return b.Con_DataHora("31/12/2023 23:59:59", data_hora::ComHora, data_hora::ComFormatacao,
                               data_hora::ComApostrofe, data_hora::SoHora);
       },
       " CDBL(CVDATE('23:59:59')) ", " '23:59:59' "},
      {"Con_DataHora só hora sem hora: forma geral",
       [](C b) {
         // SoHora without ComHora falls back to a general form: the text goes through as written,
         // not reordered for SQL Server.
         return b.Con_DataHora("31/12/2023 23:59:59", data_hora::SemHora, data_hora::ComFormatacao,
                               data_hora::ComApostrofe, data_hora::SoHora);
       },
       " CDBL(CVDATE('31/12/2023 23:59:59')) ", " '31/12/2023 23:59:59' "},
      {"Con_DataHora forma geral sem hora",
       [](C b) {
         // The general form for a date alone likewise keeps the day-first order on SQL Server.
         return b.Con_DataHora("31/12/2023", data_hora::SemHora, data_hora::ComFormatacao,
                               data_hora::ComApostrofe, data_hora::SoHora);
       },
       " CDBL(CVDATE('31/12/2023')) ", " '31/12/2023' "},
      {"Con_DataHora sem formatação",
       [](C b) {
         // SemFormatacao hands Access the text exactly as typed, while SQL Server still gets the
         // normalised form.
         return b.Con_DataHora("1/2/23", data_hora::SemHora, data_hora::SemFormatacao,
                               data_hora::ComApostrofe, data_hora::ComData);
       },
       " CDBL(CVDATE('1/2/23')) ", " '2023/02/01' "},
      {"Con_DataHora QDate sem formatação",
       [](C b) {
         // For an unformatted QDate, Access gets the date without time, while SQL Server still
         // adds midnight because ComHora is set.
         return b.Con_DataHora(QDate(2023, 12, 31), data_hora::ComHora, data_hora::SemFormatacao,
                               data_hora::ComApostrofe, data_hora::ComData);
       },
       " CDBL(CVDATE('31/12/2023')) ", " '2023/12/31 00:00:00' "},
      {"Con_DataHora sem apóstrofos",
       [](C b) {
         // SemApostrofe drops the quotes around the value in both dialects.
         return b.Con_DataHora("31/12/2023", data_hora::SemHora, data_hora::ComFormatacao,
                               data_hora::SemApostrofe, data_hora::ComData);
       },
       " CDBL(CVDATE(31/12/2023)) ", " 2023/12/31 "},
      {"Con_DataHora texto que não é data",
       [](C b) {
         // Text that is not a date passes through unchanged, quoted.
         return b.Con_DataHora("M.DATA", data_hora::SemHora, data_hora::ComFormatacao,
                               data_hora::ComApostrofe, data_hora::ComData);
       },
       " CDBL(CVDATE('M.DATA')) ", " 'M.DATA' "},
      {"Con_DataHora apóstrofo dobrado",
       [](C b) {
         // Apostrophes in text that is not a date are doubled inside the quotes.
         return b.Con_DataHora("O'Brien", data_hora::SemHora, data_hora::ComFormatacao,
                               data_hora::ComApostrofe, data_hora::ComData);
       },
       " CDBL(CVDATE('O''Brien')) ", " 'O''Brien' "},
      {"Con_DataHora apóstrofo sem formatação",
       [](C b) {
         // The doubling happens even when formatting is turned off.
         return b.Con_DataHora("O'Brien", data_hora::SemHora, data_hora::SemFormatacao,
                               data_hora::ComApostrofe, data_hora::ComData);
       },
       " CDBL(CVDATE('O''Brien')) ", " 'O''Brien' "},

      // Date part of an expression.
      {"Con_Data literal", [](C b) { return b.Con_Data("31/12/2023", ""); },
       "DateValue(CDBL(CVDATE('31/12/2023')))", "CAST('2023/12/31' AS DATE)"},
      {"Con_Data literal curto", [](C b) { return b.Con_Data("1/2/23", ""); },
       "DateValue(CDBL(CVDATE('01/02/2023')))", "CAST('2023/02/01' AS DATE)"},
      {"Con_Data com apelido", [](C b) { return b.Con_Data("31/12/2023", "DIA"); },
       "DateValue(CDBL(CVDATE('31/12/2023'))) AS DIA", "CAST('2023/12/31' AS DATE) AS DIA"},
      {"Con_Data campo", [](C b) { return b.Con_Data(" M.DATA_MOV ", "DIA"); },
       "DateValue(M.DATA_MOV) AS DIA", "CAST(M.DATA_MOV AS DATE) AS DIA"},
      {"Con_Data expressão longa", [](C b) { return b.Con_Data("M.INICIO + M.DIAS/2", ""); },
       "DateValue(M.INICIO + M.DIAS/2)", "CAST(M.INICIO + M.DIAS/2 AS DATE)"},
      {"Con_Data data com hora é longa", [](C b) { return b.Con_Data("31/12/2023 10:00", ""); },
       "DateValue(31/12/2023 10:00)", "CAST(31/12/2023 10:00 AS DATE)"},
      {"Con_Data curta sem barra", [](C b) { return b.Con_Data("M.DATA", ""); },
       "DateValue(M.DATA)", "CAST(M.DATA AS DATE)"},

      // Numbers as the user typed them.
      {"Con_Valor milhar e decimais", [](C b) { return b.Con_Valor("1.234,56", false); }, "1234.56",
       "(1234.56)"},
      {"Con_Valor com divisão", [](C b) { return b.Con_Valor("1.234,56", true); }, "1234.56",
       "('1234.56')"},
      {"Con_Valor só vírgula", [](C b) { return b.Con_Valor("1234,5", false); }, "1234.5",
       "(1234.5)"},
      {"Con_Valor só ponto", [](C b) { return b.Con_Valor("1.234", false); }, "1.234", "(1.234)"},
      {"Con_Valor vários milhares", [](C b) { return b.Con_Valor("1.234.567,8", false); },
       "1234567.8", "(1234567.8)"},
      {"Con_Valor negativo", [](C b) { return b.Con_Valor("-0,5", false); }, "-0.5", "(-0.5)"},
      {"Con_Valor apóstrofo com divisão", [](C b) { return b.Con_Valor("1'0", true); }, "1'0",
       "('1''0')"},

      // The format table.
      {"Con_Format 0", [](C b) { return b.Con_Format("M.DATA", 0); }, " FORMAT(M.DATA,'DD') ",
       " DATEPART(DAY,M.DATA) "},
      {"Con_Format 1", [](C b) { return b.Con_Format("M.DATA", 1); }, " FORMAT(M.DATA,'W') ",
       " DATEPART(WEEKDAY,M.DATA) "},
      {"Con_Format 2", [](C b) { return b.Con_Format("M.DATA", 2); }, " FORMAT(M.DATA,'WW') ",
       " DATEPART(WEEK,M.DATA) "},
      {"Con_Format 3", [](C b) { return b.Con_Format("M.DATA", 3); }, " FORMAT(M.DATA,'MM/DD') ",
       " RIGHT(CONVERT(VARCHAR,M.DATA, 111),5) "},
      {"Con_Format 4", [](C b) { return b.Con_Format("M.DATA", 4); }, " FORMAT(M.DATA,'MMDD') ",
       " RIGHT(CONVERT(VARCHAR,M.DATA, 112),4) "},
      {"Con_Format 5", [](C b) { return b.Con_Format("M.DATA", 5); }, " FORMAT(M.DATA,'MM') ",
       " LEFT(CONVERT(VARCHAR,M.DATA, 110),2) "},
      {"Con_Format 6", [](C b) { return b.Con_Format("M.DATA", 6); }, " FORMAT(M.DATA,'MM/YYYY') ",
       " RIGHT(CONVERT(VARCHAR,M.DATA, 103),7) "},
      {"Con_Format 7", [](C b) { return b.Con_Format("M.DATA", 7); },
       " FORMAT(M.DATA,'MMMM/YYYY') ",
       " CONVERT(VARCHAR,DATENAME(MONTH,M.DATA) + '/' + DATENAME(YEAR,M.DATA)) "},
      {"Con_Format 8", [](C b) { return b.Con_Format("M.DATA", 8); }, " FORMAT(M.DATA,'YYYY') ",
       " CONVERT(VARCHAR,DATEPART(YEAR,M.DATA)) "},
      {"Con_Format 9", [](C b) { return b.Con_Format("M.DATA", 9); }, " FORMAT(M.DATA,'YYYY/MM') ",
       " CONVERT(VARCHAR(7),M.DATA, 111) "},
      {"Con_Format 10", [](C b) { return b.Con_Format("M.DATA", 10); }, " FORMAT(M.DATA,'YYYYMM') ",
       " CONVERT(VARCHAR(6),M.DATA, 112) "},
      {"Con_Format 11", [](C b) { return b.Con_Format("M.DATA", 11); },
       " FORMAT(M.DATA,'YYYY/') & CHOOSE(FORMAT(M.DATA,'M'),1,1,2,2,3,3,4,4,5,5,6,6) ",
       " CONVERT(VARCHAR,DATEPART(YEAR,M.DATA)) + '/' + CONVERT(VARCHAR,(CASE "
       "CONVERT(VARCHAR,DATEPART(MONTH,M.DATA)) WHEN 1 THEN 1 WHEN 2 THEN 1 WHEN 3 THEN 2 WHEN 4 "
       "THEN 2 WHEN 5 THEN 3 WHEN 6 THEN 3 WHEN 7 THEN 4 WHEN 8 THEN 4 WHEN 9 THEN 5 WHEN 10 THEN "
       "5 WHEN 11 THEN 6 WHEN 12 THEN 6 END)) "},
      {"Con_Format 12", [](C b) { return b.Con_Format("M.DATA", 12); }, " FORMAT(M.DATA,'YYYY/Q') ",
       " CONVERT(VARCHAR,DATEPART(YEAR,M.DATA)) + '/' + "
       "CONVERT(VARCHAR,DATEPART(QUARTER,M.DATA)) "},
      {"Con_Format 13", [](C b) { return b.Con_Format("M.DATA", 13); },
       " FORMAT(M.DATA,'YYYY/') & IIF(FORMAT(M.DATA,'Q') <= 2, 1, 2) ",
       " CONVERT(VARCHAR,DATEPART(YEAR,M.DATA)) + '/' + CONVERT(VARCHAR,(CASE WHEN "
       "CONVERT(VARCHAR,DATEPART(QUARTER,M.DATA)) <= 2 THEN '1' ELSE '2' END)) "},
      {"Con_Format 14", [](C b) { return b.Con_Format("M.DATA", 14); }, " FORMAT(M.DATA,'Q') ",
       " CONVERT(VARCHAR,DATEPART(QUARTER,M.DATA)) "},
      {"Con_Format 15", [](C b) { return b.Con_Format("M.DATA", 15); }, " FORMAT(M.DATA,'Q/YYYY') ",
       " CONVERT(VARCHAR,DATEPART(QUARTER,M.DATA)) + '/' + "
       "CONVERT(VARCHAR,DATEPART(YEAR,M.DATA)) "},
      {"Con_Format 16", [](C b) { return b.Con_Format("M.DATA", 16); },
       " FORMAT(M.DATA,'DD/MM/YYYY') ", " CONVERT(VARCHAR,M.DATA, 103) "},
      {"Con_Format 17", [](C b) { return b.Con_Format("M.DATA", 17); },
       " FORMAT(M.DATA,'YYYY/MM/DD') ", " CONVERT(VARCHAR,M.DATA, 111) "},
      {"Con_Format 18", [](C b) { return b.Con_Format("M.DATA", 18); },
       " FORMAT(M.DATA,'DD/MM/YYYY HH:MM:SS') ",
       " CONVERT(VARCHAR,M.DATA, 103) + ' ' + CONVERT(VARCHAR,M.DATA, 08) "},
      {"Con_Format 19", [](C b) { return b.Con_Format("M.DATA", 19); },
       " FORMAT(M.DATA,'YYYY/MM/DD HH:MM:SS') ",
       " CONVERT(VARCHAR,M.DATA, 111) + ' ' + CONVERT(VARCHAR,M.DATA, 08) "},
      {"Con_Format 20", [](C b) { return b.Con_Format("M.DATA", 20); }, " FORMAT(M.DATA,'HH') ",
       " DATEPART(HOUR,M.DATA) "},
      {"Con_Format 21", [](C b) { return b.Con_Format("M.DATA", 21); },
       " FORMAT(M.DATA,'HH:MM:SS') ", " CONVERT(VARCHAR,M.DATA, 08) "},
      {"Con_Format 22", [](C b) { return b.Con_Format("M.DATA", 22); }, " FORMAT(M.DATA,'0') ",
       " CONVERT(INT,M.DATA) "},
      {"Con_Format 23", [](C b) { return b.Con_Format("M.DATA", 23); },
       " FORMAT(M.DATA,'STANDARD') ", " CONVERT(MONEY,M.DATA) "},
      {"Con_Format 24", [](C b) { return b.Con_Format("M.DATA", 24); },
       " FORMAT(M.DATA,'CURRENCY') ", " CONVERT(MONEY,M.DATA) "},
      {"Con_Format 25", [](C b) { return b.Con_Format("M.DATA", 25); }, " FORMAT(M.DATA,'MMMM') ",
       " DATENAME(DATEPART(MONTH,M.DATA)) "},
      {"Con_Format 26", [](C b) { return b.Con_Format("M.DATA", 26); },
       " IIF(FORMAT(M.DATA,'Q') <= 2, 1, 2) ",
       " CONVERT(VARCHAR,(CASE WHEN CONVERT(VARCHAR,DATEPART(QUARTER,M.DATA)) <= 2 THEN '1' ELSE "
       "'2' END)) "},
      {"Con_Format 27", [](C b) { return b.Con_Format("M.DATA", 27); },
       " CHOOSE(FORMAT(M.DATA,'M'),1,1,2,2,3,3,4,4,5,5,6,6) ",
       " CONVERT(VARCHAR,(CASE CONVERT(VARCHAR,DATEPART(MONTH,M.DATA)) WHEN 1 THEN 1 WHEN 2 THEN 1 "
       "WHEN 3 THEN 2 WHEN 4 THEN 2 WHEN 5 THEN 3 WHEN 6 THEN 3 WHEN 7 THEN 4 WHEN 8 THEN 4 WHEN 9 "
       "THEN 5 WHEN 10 THEN 5 WHEN 11 THEN 6 WHEN 12 THEN 6 END)) "},
      {"Con_Format -1", [](C b) { return b.Con_Format("M.DATA", -1); }, "", ""},
      {"Con_Format 28", [](C b) { return b.Con_Format("M.DATA", 28); }, "", ""},
  };
  // Two more rules come from the table. Con_Data formats a lone date literal and appends AS with
  // the alias when one is given, but a field name, an expression or a date with a time goes in as
  // written, trimmed. Con_Valor drops thousands points and turns a decimal comma into a point,
  // leaving a text with only a point as it is; SQL Server wraps the result in parentheses, quoting
  // it with apostrophes doubled when the second argument is true.
  for (const Caso& caso : casos) conferir(caso);
}

// The form left open is closed by the caller after a further branch.
TEST(Literais, IIfAbertoAninhado) {
  // The open form leaves the IIF or CASE unclosed, so a nested IIf can fill the else branch; here
  // the first else is empty and the caller writes the closing ) or END) itself.
  Camada_BaseDados banco;
  banco.TipoBancoDados = Access;
  EXPECT_EQ(banco.Con_IIf("A = 1", "'um'", "", true) +
                banco.Con_IIf("A = 2", "'dois'", "'outro'", false) + ") ",
            " IIF(A = 1,'um', IIF(A = 2,'dois','outro') ) ");
  banco.TipoBancoDados = SqlServer;
  EXPECT_EQ(banco.Con_IIf("A = 1", "'um'", "", true) +
                banco.Con_IIf("A = 2", "'dois'", "'outro'", false) + " END) ",
            " (CASE WHEN A = 1 THEN 'um' ELSE  (CASE WHEN A = 2 THEN 'dois' ELSE 'outro' END)  "
            "END) ");
}

// Values of every kind a caller may hold, written with the SQL Server pattern (it always
// formats) and, unformatted, as Access receives them.
TEST(Literais, DataHoraDeValores) {
  // Every value goes through the same flags: time kept, no formatting, no quotes. SQL Server still
  // normalises, while Access receives the value's own text.
  struct CasoValor {
    const char* nome;
    QVariant valor;
    QString formatado;   // SQL Server, with the time
    QString semFormato;  // Access, vComFormatacao false
  } casos[] = {
      {"QDateTime UTC não muda de fuso",
       QDateTime(QDate(2023, 12, 31), QTime(23, 30, 0), QTimeZone::utc()), "2023/12/31 23:30:00",
       "31/12/2023 23:30:00"},
      {"QDateTime com deslocamento",
       QDateTime(QDate(2023, 1, 1), QTime(0, 15, 0), QTimeZone(-3 * 3600)), "2023/01/01 00:15:00",
       "01/01/2023 00:15:00"},
      {"QDateTime meia-noite", QDateTime(QDate(2023, 6, 1), QTime(0, 0)), "2023/06/01 00:00:00",
       "01/06/2023"},
      {"milissegundos arredondados", QDateTime(QDate(2023, 6, 1), QTime(10, 0, 0, 600)),
       "2023/06/01 10:00:01", "01/06/2023 10:00:01"},
      {"QTime sozinha", QTime(8, 5, 0), "1899/12/30 08:05:00", "08:05:00"},
      {"texto só de hora", "8:05", "1899/12/30 08:05:00", "8:05"},
      {"serial OLE", 45291.5, "2023/12/31 12:00:00", "45291,5"},
      {"dia que não existe", "31/02/2023", "31/02/2023", "31/02/2023"},
      {"mês e dia trocados (13 não é mês)", "12/13/2023", "2023/12/13 00:00:00", "12/13/2023"},
      {"vazio", QString(), "", ""},
      {"nulo", QVariant(), "", ""},
      {"QDate inválida", QDate(), "", ""},
  };
  // Worked cases from the table: a UTC or offset time is written as given, not moved to another
  // zone; 600 ms rounds up to the next second; a QTime alone sits on 1899/12/30 for SQL Server;
  // the serial 45291.5 counts days from that date, landing at noon on 2023/12/31, and reaches
  // Access with a decimal comma; 31/02 is not a date and passes through; 12/13 is read month first
  // because 13 cannot be a month.
  Camada_BaseDados banco;
  for (const CasoValor& caso : casos) {
    banco.TipoBancoDados = SqlServer;
    // An empty, null or invalid value gives an empty text, so SQL Server yields two blanks and
    // Access an empty CDBL(CVDATE()).
    EXPECT_EQ(banco.Con_DataHora(caso.valor, data_hora::ComHora, data_hora::SemFormatacao,
                                 data_hora::SemApostrofe, data_hora::ComData),
              " " + caso.formatado + " ")
        << caso.nome;
    // Access drops the time of a midnight QDateTime, as the meia-noite case shows, while SQL
    // Server keeps 00:00:00.
    banco.TipoBancoDados = Access;
    EXPECT_EQ(banco.Con_DataHora(caso.valor, data_hora::ComHora, data_hora::SemFormatacao,
                                 data_hora::SemApostrofe, data_hora::ComData),
              " CDBL(CVDATE(" + caso.semFormato + ")) ")
        << caso.nome;
  }
}
