#pragma once

#include <QString>

#include <optional>

// The photo store of "Vavad.mdb": one link table per kind of record (0 products,
// 1 customers, 2 employees, 3 suppliers), each row a code and the photo's file name in the
// photo folder, and the photo folder itself in tabela_caminho. Each operation opens
// BaseFotos and releases it before it returns; database failures reach the caller.
namespace armazem {

// Every caller of the program gives an UPDATE of the editing routines 3 seconds.
inline constexpr short TempoLimiteEdicao = 3;

struct Cadastro {
  const char* tabela;         // the link table
  const char* tabelaRemocao;  // the same, as the removal names it
  bool codigoTexto;           // products: the code is a text; the others are numbers
  const char* nomeSelecione;  // as "Selecione um ... para escolher uma fotografia." names it
};
const Cadastro& cadastro(int tipo);

// "codigo = '...'" for products, "codigo = n" for the others. A code is data: an apostrophe
// in it is doubled inside the quotes the condition has always had.
QString condicaoCodigo(int tipo, const QString& codigo);

// The product's web date becomes today in the Zenfa database: its photo changed.
void pGravarDataWeb(const QString& codigo);

// The photo a record links to, looked up in the photo folder.
struct FotoDoCadastro {
  enum class Situacao {
    SemVinculo,  // the record has no photo
    Ausente,     // it links a name that is empty or no file of the folder
    Presente,    // caminho is the linked file
  };
  Situacao situacao = Situacao::SemVinculo;
  QString caminho;
};
FotoDoCadastro fFotoDoCadastro(int tipo, const QString& codigo, const QString& pasta);

// Whether linking a product's photo sets its web date: "&WebCam" leaves it as it is.
enum class DataWeb { Gravar, Manter };

// Links the file name to the record, replacing its link if it has one; for a product the
// web date follows unless told to stay.
void pVincularFoto(int tipo, const QString& codigo, const QString& arquivo,
                   DataWeb dataWeb = DataWeb::Gravar);

// "C&arregar Foto": the chosen file is put into the photo folder (fNomeNaPasta) and that name
// linked to the record. Returns the linked file's path in the folder.
QString fCarregarFoto(int tipo, const QString& codigo, const QString& escolhido,
                      const QString& pasta);

// Removes the record's link (a record of the other kinds needs a code); for a product the
// web date follows.
void pRemoverVinculo(int tipo, const QString& codigo);

// The photo folder stored in tabela_caminho; nothing when it cannot be read or has no row.
std::optional<QString> fPastaGravada();

// The photo folder as the commands use it: the stored one, else the program folder.
QString fPastaDasFotos();

// Stores the photo folder in tabela_caminho: its one row, whatever it holds, or a new row.
void pGravarPasta(const QString& pasta);

}  // namespace armazem
