// Writes core/db/jet/TabelasUnicode.cpp on standard output from Qt's Unicode data: the
// canonical decompositions (Hangul syllables excepted), the simple case folding and the
// combining classes of every code point. Run it only for a new version of the text order.
#include <QChar>
#include <QList>
#include <QString>
#include <QTextStream>

#include <cstdio>

namespace {

QString hexa(char32_t c) {
  return "0x" + QString::number(uint(c), 16).toUpper().rightJustified(4, '0');
}

bool ehHangul(char32_t c) { return c >= 0xAC00 && c <= 0xD7A3; }

bool ehSubstituto(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Not QString::fromUcs4, which drops a leading U+FEFF as a byte order mark.
QString deCodigo(char32_t c) {
  if (!QChar::requiresSurrogates(c)) return QString(QChar(char16_t(c)));
  const QChar par[] = {QChar(QChar::highSurrogate(c)), QChar(QChar::lowSurrogate(c))};
  return QString(par, 2);
}

}  // namespace

int main() {
  QStringList decomposicoes, sequencias, dobras, classes;
  int inicio = 0;
  char32_t faixaInicio = 0, faixaFim = 0;
  int faixaClasse = 0;
  auto fecharFaixa = [&] {
    if (faixaClasse)
      classes << QString("{%1, %2, %3}").arg(hexa(faixaInicio), hexa(faixaFim)).arg(faixaClasse);
  };
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (ehSubstituto(c)) continue;
    const QString s = deCodigo(c);
    if (!ehHangul(c)) {
      const QList<uint> d = s.normalized(QString::NormalizationForm_D).toUcs4();
      if (d != QList<uint>{uint(c)}) {
        decomposicoes << QString("{%1, %2, %3}").arg(hexa(c)).arg(inicio).arg(d.size());
        for (uint x : d) sequencias << hexa(x);
        inicio += int(d.size());
      }
    }
    const QList<uint> f = s.toCaseFolded().toUcs4();
    if (f != QList<uint>{uint(c)}) dobras << QString("{%1, %2}").arg(hexa(c), hexa(f.first()));
    const int classe = QChar::combiningClass(c);
    if (classe != faixaClasse || c != faixaFim + 1) {
      fecharFaixa();
      faixaInicio = c;
      faixaClasse = classe;
    }
    faixaFim = c;
  }
  fecharFaixa();

  QTextStream saida(stdout);
  auto lista = [&](const char* tipo, const char* nome, const QStringList& itens, int porLinha) {
    saida << "constexpr " << tipo << " " << nome << "Dados[] = {\n";
    for (qsizetype i = 0; i < itens.size(); i += porLinha)
      saida << "    " << itens.mid(i, porLinha).join(", ") << ",\n";
    saida << "};\n\n";
  };
  saida << "// Written by vavad-tabelas-unicode from Qt " << qVersion()
        << "'s Unicode data. Do not edit.\n"
           "#include \"core/db/jet/UnicodeJet.h\"\n\n"
           "namespace jet::unicode {\nnamespace {\n\n";
  lista("Decomposicao", "Decomposicoes", decomposicoes, 4);
  lista("char32_t", "Sequencias", sequencias, 8);
  lista("Dobra", "Dobras", dobras, 4);
  lista("FaixaDeClasse", "Classes", classes, 3);
  saida << "}  // namespace\n\n";
  for (const char* tipoENome : {"Decomposicao> Decomposicoes", "char32_t> Sequencias",
                                "Dobra> Dobras", "FaixaDeClasse> Classes"}) {
    const QString nome = QString(tipoENome).section(' ', 1);
    saida << "const std::span<const " << tipoENome << "(" << nome << "Dados);\n";
  }
  saida << "\n}  // namespace jet::unicode\n";
  return 0;
}
