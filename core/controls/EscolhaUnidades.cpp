/*
 * Keeps the choice state of a unit picker: the rows, their marks, and the label and
 * comma-separated code list derived from them. definirUnidades must run first, because it sets the
 * mode and clears the derived text. marcar ends in recompor, and so do marcarInicial,
 * definirUNsMarcadas and definirTodasMarcadas when they choose; recompor rebuilds rotulo_ and
 * codigos_, forces at least one marked unit, and keeps the "(Todas)" mark in step with the units.
 * In several-choice mode row 0 is "(Todas)", so unit rows start at primeiraUnidade().
 */
#include "core/controls/EscolhaUnidades.h"

#include <QStringList>

#include <algorithm>

void EscolhaUnidades::definirUnidades(QList<LinhaUnidade> unidades, bool multipla, bool semTodas,
                                      const Inicial& inicial) {
  multipla_ = multipla;
  semTodas_ = semTodas;
  inicial_ = inicial;
  linhas_.clear();
  // "(Todas)" is added only when there are units, so an empty list stays empty.
  if (multipla_ && !unidades.isEmpty()) linhas_ << LinhaUnidade{CodigoTodas, "(Todas)"};
  for (LinhaUnidade& unidade : unidades) {
    // Marks that arrive with the units are discarded; the choice is made afterwards by
    // marcarInicial or the other setters.
    unidade.marcada = false;
    linhas_ << std::move(unidade);
  }
  rotulo_.clear();
  codigos_.clear();
}

int EscolhaUnidades::linhaDoCodigo(std::int32_t codigo) const {
  for (int i = 0; i < linhas_.size(); ++i)
    if (linhas_[i].codigo == codigo) return i;
  return -1;
}

void EscolhaUnidades::limpar() {
  for (LinhaUnidade& linha : linhas_) linha.marcada = false;
}

bool EscolhaUnidades::marcar(int linha, bool marcada) {
  if (linha < 0 || linha >= linhas_.size()) return false;
  // In one-choice mode every other mark is cleared first, so at most one row stays marked.
  if (!multipla_) limpar();
  linhas_[linha].marcada = marcada;
  return atualizar(linha);
}

void EscolhaUnidades::escolher(int linha) { marcar(linha, true); }

bool EscolhaUnidades::atualizar(int linha) {
  bool fechar = false;
  if (multipla_) {
    // Checking "(Todas)" marks every unit; unchecking it changes nothing here, so the unit marks
    // stay as they were.
    if (linha == 0 && linhas_[0].marcada)
      for (LinhaUnidade& l : linhas_) l.marcada = true;
    // "(Todas)" and two units: choosing a unit is choosing between the two.
    if (linhas_.size() == 3) {
      fechar = true;
      // Example with rows "(Todas)", A and B: checking row 1 clears row 2 (3 - 1), and checking
      // row 2 clears row 1. Unchecking a row also clears the other, and recompor then re-marks the
      // row just changed.
      if (linha != 0) linhas_[3 - linha].marcada = false;
    }
  }
  recompor(linha);
  return fechar;
}

void EscolhaUnidades::recompor(int linha) {
  // Counted on every rebuild, even one that leaves the choice as it was.
  ++atualizacoes_;
  QStringList textos, codigos;
  for (int i = primeiraUnidade(); i < linhas_.size(); ++i) {
    if (!linhas_[i].marcada) continue;
    textos << linhas_[i].texto;
    codigos << QString::number(linhas_[i].codigo);
  }
  if (textos.isEmpty()) {
    // Never an empty choice: the row just changed stays, or the first unit for "(Todas)".
    linha = std::max(linha, primeiraUnidade());
    // Example: unmarking the only marked unit, row 2, marks row 2 again; in several-choice mode a
    // change on row 0 re-marks row 1.
    linhas_[linha].marcada = true;
    textos << linhas_[linha].texto;
    codigos << QString::number(linhas_[linha].codigo);
  }
  // The label starts with a space and joins texts with ", ", while codes are joined with a bare
  // comma, e.g. " A, B" and "3,7".
  rotulo_ = " " + textos.join(", ");
  codigos_ = codigos.join(',');
  const bool todas = TodasMarcadas();
  // "(Todas)" is unmarked whenever any unit row is unmarked.
  if (multipla_ && !todas) linhas_[0].marcada = false;
  // With every unit marked and an "all" choice allowed, the label becomes " Todas " while codigos_
  // still lists each code.
  if (todas && !semTodas_) {
    rotulo_ = " Todas ";
    if (multipla_) linhas_[0].marcada = true;
  }
}

void EscolhaUnidades::marcarInicial() {
  limpar();
  if (linhas_.isEmpty()) {
    rotulo_.clear();
    codigos_.clear();
    return;
  }
  // Order of preference: my unit when it comes first, then the default unit, then the first row or
  // every row.
  if (inicial_.minhaUNPrimeiro) {
    const int minha = linhaDoCodigo(inicial_.MinhaUN);
    if (minha >= 0) return escolher(minha);
  }
  // In one-choice mode the lookup uses MinhaUN even when MinhaUNPadrao is -1; in several-choice
  // mode it uses MinhaUNPadrao.
  if (inicial_.MinhaUNPadrao != -1 || !multipla_) {
    const int padrao = linhaDoCodigo(multipla_ ? inicial_.MinhaUNPadrao : inicial_.MinhaUN);
    if (padrao >= 0) return escolher(padrao);
  }
  // A plain list holds one choice: "every row" is its first.
  if (semTodas_ || !multipla_) return escolher(0);
  // Several-choice mode with an "all" choice marks every row, including "(Todas)", and recompor(0)
  // labels it " Todas ".
  for (LinhaUnidade& l : linhas_) l.marcada = true;
  recompor(0);
}

QString EscolhaUnidades::UNsMarcadas() const {
  // An empty or blank code list reads as "-1", the text of CodigoTodas.
  return codigos_.trimmed().isEmpty() ? QString("-1") : codigos_;
}

void EscolhaUnidades::definirUNsMarcadas(const QString& codigos) {
  limpar();
  int primeira = -1;
  for (const QString& parte : codigos.split(',')) {
    bool numero = false;
    // Each part is trimmed and parsed; non-numbers and codes without a row are skipped, and "-1"
    // finds the "(Todas)" row in several-choice mode.
    const int linha = linhaDoCodigo(parte.trimmed().toInt(&numero));
    // In one-choice mode only the first recognised code is marked.
    if (!numero || linha < 0 || (!multipla_ && primeira >= 0)) continue;
    linhas_[linha].marcada = true;
    if (primeira < 0) primeira = linha;
  }
  if (primeira < 0) return marcarInicial();
  // A marked "(Todas)" row marks every unit.
  if (multipla_ && linhas_[0].marcada)
    for (LinhaUnidade& l : linhas_) l.marcada = true;
  recompor(primeira);
}

bool EscolhaUnidades::TodasMarcadas() const {
  for (int i = primeiraUnidade(); i < linhas_.size(); ++i)
    if (!linhas_[i].marcada) return false;
  return true;
}

void EscolhaUnidades::definirTodasMarcadas(bool todas) {
  if (linhas_.isEmpty()) return;
  // In one-choice mode any argument selects row 0.
  if (!multipla_) return escolher(0);
  // False unmarks every unit; recompor then re-marks the first unit, so the choice is never empty.
  for (int i = primeiraUnidade(); i < linhas_.size(); ++i) linhas_[i].marcada = todas;
  recompor(primeiraUnidade());
}

int EscolhaUnidades::QuantasMarcadas() const {
  int quantas = 0;
  for (int i = primeiraUnidade(); i < linhas_.size(); ++i) quantas += linhas_[i].marcada ? 1 : 0;
  return quantas;
}

std::int32_t EscolhaUnidades::value() const {
  if (multipla_ && TodasMarcadas()) return CodigoTodas;
  bool numero = false;
  // The first code of the list: "3,7" gives 3. A text that does not parse gives CodigoTodas.
  const std::int32_t codigo = UNsMarcadas().section(',', 0, 0).toInt(&numero);
  return numero ? codigo : CodigoTodas;
}

void EscolhaUnidades::definirValue(std::int32_t codigo) {
  if (codigo == CodigoTodas) return marcarInicial();
  const int linha = linhaDoCodigo(codigo);
  // Unknown codes and rows already marked are left alone, so neither causes a rebuild.
  if (linha >= 0 && !linhas_[linha].marcada) marcar(linha, true);
}
