#pragma once

#include <QList>
#include <QString>

#include <cstdint>

struct LinhaUnidade {
  std::int32_t codigo = 0;
  QString texto;
  bool marcada = false;
};

// The choice of a ComboCheckUN, without the lists: the rows, which are marked, the label that
// shows the choice and the hidden list of codes. In several-choice mode the first row is
// "(Todas)" (code -1) and the others are the unit rows; in one-choice mode every row is a unit
// row and at most one is marked. While it has rows, at least one unit row is chosen.
class EscolhaUnidades {
 public:
  // What the initial choice takes: whether my unit comes first (m), and the company's units.
  struct Inicial {
    bool minhaUNPrimeiro = false;
    std::int32_t MinhaUN = 0;
    std::int32_t MinhaUNPadrao = -1;
  };

  static constexpr std::int32_t CodigoTodas = -1;

  // New rows, none marked, with an empty label; "(Todas)" is put first in several-choice mode
  // when there are units. `semTodas` (s): no "all" choice.
  void definirUnidades(QList<LinhaUnidade> unidades, bool multipla, bool semTodas,
                       const Inicial& inicial);

  const QList<LinhaUnidade>& linhas() const { return linhas_; }
  bool multipla() const { return multipla_; }
  const QString& rotulo() const { return rotulo_; }
  const QString& codigos() const { return codigos_; }
  // How many times the choice was rebuilt: each time the control raises Change.
  int atualizacoes() const { return atualizacoes_; }

  // A check changed in the check list, or a row was clicked in the plain list (marcada
  // true). True when the list closes by the rule of three rows.
  bool marcar(int linha, bool marcada);
  // MarcarUNInicial.
  void marcarInicial();

  QString UNsMarcadas() const;
  // Marks exactly the rows with the codes given ("(Todas)" for -1 marks them all); an empty
  // list, or one that names no row, makes the initial choice.
  void definirUNsMarcadas(const QString& codigos);
  bool TodasMarcadas() const;
  // False leaves the first unit as the only choice.
  void definirTodasMarcadas(bool todas);
  int QuantasMarcadas() const;
  std::int32_t value() const;
  // -1 makes the initial choice; another code marks its row.
  void definirValue(std::int32_t codigo);

 private:
  int primeiraUnidade() const { return multipla_ ? 1 : 0; }
  int linhaDoCodigo(std::int32_t codigo) const;
  void limpar();
  void escolher(int linha);
  // pAtualizarMarcadas: the rules of a check change, then the rebuilt choice.
  bool atualizar(int linha);
  void recompor(int linha);

  QList<LinhaUnidade> linhas_;
  bool multipla_ = true;
  bool semTodas_ = false;
  Inicial inicial_;
  QString rotulo_;
  QString codigos_;
  int atualizacoes_ = 0;
};
