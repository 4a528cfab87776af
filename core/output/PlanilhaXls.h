#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace saida {

// A cell's look: the number format code ("" = General), a thin border on its four edges, bold.
struct EstiloXls {
  QString formato;
  bool borda = false;
  bool negrito = false;
  bool operator==(const EstiloXls&) const = default;
};

// A workbook of one worksheet in Excel 97-2003's format (.xls, Excel's file format -4143),
// built in memory. Rows and columns count from 0. The cells come row by row, left to right,
// each at most once; a cell before or at the last one given throws std::invalid_argument, and
// a row or column outside the sheet throws std::out_of_range, so that no call leaves a file
// Excel would refuse.
// Text keeps every character; a text longer than a cell holds (MaxCaracteres UTF-16 units) is
// cut to that length, never inside a surrogate pair, and an empty text is written as an empty
// cell with its style. Numbers must be finite (otherwise std::invalid_argument).
// Up to MaxEstilos distinct styles, the default one included (Excel's limit of cell formats),
// then std::length_error; format codes have at most 255 characters, or std::invalid_argument.
class PlanilhaXls {
 public:
  static constexpr int MaxLinhas = 65536, MaxColunas = 256;
  static constexpr int MaxCaracteres = 32767;
  static constexpr int MaxEstilos = 4000;

  // The sheet's name: 1 to 31 characters, none of : \ / ? * [ ], not starting or ending with an
  // apostrophe; otherwise std::invalid_argument.
  explicit PlanilhaXls(QString nomeAba);

  // Width of a column in characters of the default font (Excel's ColumnWidth, 0 to 255; 0 hides
  // it), and the style that column's empty cells and the column itself carry. A column may be
  // defined at any time; defining it again replaces the earlier definition.
  void definirColuna(int coluna, double largura, const EstiloXls& estilo = {});
  void texto(int linha, int coluna, const QString& valor, const EstiloXls& estilo = {});
  void numero(int linha, int coluna, double valor, const EstiloXls& estilo = {});
  // An empty cell that shows its style, such as a bordered empty cell of a grid.
  void vazia(int linha, int coluna, const EstiloXls& estilo);

  // The complete .xls file.
  QByteArray gravar() const;

 private:
  struct Coluna {
    quint16 largura;  // 1/256 of a character, with the cell's padding
    quint16 xf;
  };
  struct Xf {
    quint16 formato;
    bool borda;
    bool negrito;
    bool operator==(const Xf&) const = default;
  };

  quint16 xfDe(const EstiloXls& estilo);
  quint16 formatoDe(const QString& codigo);
  void verificarPosicao(int linha, int coluna) const;
  // Records the cell as the last one given and widens the sheet's dimensions to it.
  void ocupar(int linha, int coluna, bool vazia);
  void celulaVazia(int linha, int coluna, quint16 xf);

  void gravarGlobais(QByteArray& fluxo, qsizetype* posicaoAba) const;
  void gravarAba(QByteArray& fluxo) const;

  QString nomeAba_;
  std::vector<QString> textos_;  // the shared strings, in order of first use
  QHash<QString, quint32> indiceTextos_;
  quint32 referenciasTextos_ = 0;
  std::vector<QString> formatos_;  // custom number formats, from index 164 on
  std::vector<Xf> xfs_;            // cell formats after the default one
  std::vector<std::pair<EstiloXls, quint16>> estilosVistos_;
  std::map<int, Coluna> colunas_;

  QByteArray celulas_;          // the sheet's cell records, in order
  qsizetype ultimoVazio_ = -1;  // where the last record starts, when it is BLANK or MULBLANK
  int ultimaLinha_ = -1, ultimaColuna_ = -1;
  int primeiraLinha_ = -1, menorColuna_ = MaxColunas, maiorColuna_ = -1;
};

}  // namespace saida
