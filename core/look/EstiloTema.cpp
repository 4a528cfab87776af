/*
 * Turns a theme's style file into a palette and, when asked, a filled-in style sheet.
 * fLerEstiloTema reads the file line by line, collecting [Paleta] roles and [Folha] colours.
 * Palette colours are applied through pDefinirCor, backgrounds before texts, because a text role's
 * disabled colour is blended from its background's colour. fPreencherModelo then replaces the
 * model's @name@ markers with the [Folha] colours. A malformed line, an unknown role, an
 * unreadable colour or an unfilled marker makes the whole result empty.
 */
#include "core/look/EstiloTema.h"

#include <QColor>
#include <QList>

#include <QHash>
#include <QMetaEnum>
#include <QRegularExpression>
#include <algorithm>
#include <utility>

namespace mod_Formulario_Menu {
namespace {

// Looks the name up by its key text in Qt's ColorRole enum, so "Window" gives QPalette::Window;
// NColorRoles is a count of roles, not a role, and is refused.
std::optional<QPalette::ColorRole> fPapel(const QString& nome) {
  const QMetaEnum papeis = QMetaEnum::fromType<QPalette::ColorRole>();
  bool achou = false;
  const int valor = papeis.keyToValue(nome.toLatin1().constData(), &achou);
  if (!achou || valor == QPalette::NColorRoles) return std::nullopt;
  return static_cast<QPalette::ColorRole>(valor);
}

// The model with every @name@ replaced by its colour; nothing when a name has none.
std::optional<QString> fPreencherModelo(const QString& modelo,
                                        const QHash<QString, QString>& cores) {
  static const QRegularExpression nome(QStringLiteral("@([A-Za-z]+)@"));
  QString folha;
  qsizetype inicio = 0;
  // Copies the text from the previous marker's end to this marker's start, then the colour:
  // "a@X@b" with X=#ff0000 becomes "a#ff0000b".
  for (auto achado = nome.globalMatch(modelo); achado.hasNext();) {
    const QRegularExpressionMatch marca = achado.next();
    const auto cor = cores.find(marca.captured(1));
    // A marker with no colour fails the whole fill instead of staying in the sheet.
    if (cor == cores.end()) return std::nullopt;
    folha += QStringView(modelo).mid(inicio, marca.capturedStart() - inicio);
    folha += *cor;
    inicio = marca.capturedEnd();
  }
  // The text after the last marker, or the whole model when it has no marker.
  folha += QStringView(modelo).mid(inicio);
  return folha;
}

QColor fMistura(const QColor& a, const QColor& b) {
  // Channel-wise average with integer division, and alpha is not carried over: #000000 and #ffffff
  // give #7f7f7f.
  return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// The background each text is drawn on.
const QHash<int, QPalette::ColorRole> FundoDoTexto = {
    {QPalette::WindowText, QPalette::Window},
    {QPalette::Text, QPalette::Base},
    {QPalette::ButtonText, QPalette::Button},
};

bool fTexto(QPalette::ColorRole papel) { return FundoDoTexto.contains(papel); }

// Texts keep a disabled colour of their own: halfway to the background they are drawn on.
void pDefinirCor(QPalette& paleta, QPalette::ColorRole papel, const QColor& cor) {
  if (!fTexto(papel)) {
    paleta.setColor(papel, cor);
    return;
  }
  paleta.setColor(QPalette::Active, papel, cor);
  paleta.setColor(QPalette::Inactive, papel, cor);
  paleta.setColor(QPalette::Disabled, papel,
                  fMistura(cor, paleta.color(QPalette::Active, FundoDoTexto.value(papel))));
}

}  // namespace

std::optional<EstiloTema> fLerEstiloTema(const QByteArray& estilo, const QString& modelo,
                                         const QPalette& base) {
  EstiloTema tema{base, {}};
  QList<std::pair<QPalette::ColorRole, QColor>> coresPaleta;
  QHash<QString, QString> coresFolha;
  bool temFolha = false;
  QString secao;
  for (const QByteArray& bruta : estilo.split('\n')) {
    const QString linha = QString::fromUtf8(bruta).trimmed();
    // Blank lines and lines starting with ; or # are comments.
    if (linha.isEmpty() || linha.startsWith(';') || linha.startsWith('#')) continue;
    if (linha.startsWith('[') && linha.endsWith(']')) {
      secao = linha.mid(1, linha.size() - 2).trimmed();
      // Notes whether a [Folha] header appeared at all, even with no lines under it, since only
      // then is the model used.
      temFolha = temFolha || secao == QLatin1String("Folha");
      continue;
    }
    const qsizetype igual = linha.indexOf('=');
    // A position of 0 or -1 covers both an empty name and a line with no =.
    if (igual <= 0) return std::nullopt;
    const QString nome = linha.left(igual).trimmed();
    // A value QColor cannot read, such as "#12", damages the file.
    const QColor cor = QColor::fromString(linha.mid(igual + 1).trimmed());
    if (!cor.isValid()) return std::nullopt;
    if (secao == QLatin1String("Paleta")) {
      const auto papel = fPapel(nome);
      if (!papel) return std::nullopt;
      coresPaleta.append({*papel, cor});
    } else if (secao == QLatin1String("Folha")) {
      // Stored as "#rrggbb" text, ready to go into the sheet.
      coresFolha.insert(nome, cor.name());
    } else {
      // A name=value line before any header or under an unknown section damages the file.
      return std::nullopt;
    }
  }
  // Backgrounds first, so that a text's disabled colour is taken from its own background.
  std::stable_partition(coresPaleta.begin(), coresPaleta.end(),
                        [](const auto& cor) { return !fTexto(cor.first); });
  for (const auto& [papel, cor] : coresPaleta) pDefinirCor(tema.paleta, papel, cor);
  // Without [Folha], folha stays empty and the model is never read.
  if (temFolha) {
    auto folha = fPreencherModelo(modelo, coresFolha);
    if (!folha) return std::nullopt;
    tema.folha = *folha;
  }
  return tema;
}

}  // namespace mod_Formulario_Menu
