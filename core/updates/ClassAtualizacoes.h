#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

// One component of the registry, its fields in the registry's order.
struct Componente {
  std::int32_t ID = 0;
  bool Controlar = false;    // to be examined and offered for update
  bool Obrigatoria = false;  // the update is required
  QString Titulo;
  QString Arquivo;       // the file name, upper-cased and trimmed: the lookup key
  QString CaminhoLocal;  // relative to the program folder, or absolute
  QString CaminhoSite;   // the full download address
  QString Descricao;
  QString VersaoMinima;  // "10.1.3.0"; empty for none
  QString VersaoAtual;   // the local file's version in its three-part form
  bool Fixa = false;     // keeps its Controlar state through re-evaluation
  bool Instalacao = false;
  bool Carregado = false;
  bool Atualizado = false;
  bool Verificado = false;
  bool Forcar = false;
  QString Dependencias;  // file names downloaded with it, separated by commas
};

// The registry of the external components the program depends on, for the program's run:
// where each lives, where the maker's server keeps it, the version the program needs and
// whether it must be updated.
class ClassAtualizacoes {
 public:
  // A file's ProductVersion as its version record gives it; empty when it has none.
  using LeitorVersao = std::function<QString(const QString& caminho)>;

  explicit ClassAtualizacoes(LeitorVersao leitor);

  // The two basic components: the component bridge and the PDF component.
  bool Registrar_Basicos();
  void pIncluirComponente(bool obrigatoria, const QString& titulo, const QString& caminhoLocal,
                          const QString& caminhoSite, const QString& versaoMinima, bool fixa,
                          bool instalacao, const QString& dependencias);

  bool Registrado(const QString& vArquivo) const;
  bool existe(const QString& vArquivo) const;
  bool Pendente(const QString& vArquivo) const;
  bool Desatualizado(const QString& vArquivo, const QString& vVersaoMinima = {}) const;
  bool Controlar(const QString& vArquivo, bool vControlar, bool vCarregado, bool vForcar,
                 bool vObrigatoria);
  bool ControlarDaRidurire();
  // By ID when it is 1 or more, else by file name; empties the texts when none is found.
  bool Informacoes(int id, QString& vArquivo, QString& vCaminhoLocal, QString& vCaminhoSite,
                   QString& vTitulo, QString& vVersaoMinima, QString& vDependencias) const;
  bool Fixa(const QString& vTitulo) const;
  int Obrigatorias() const;
  QString ListaOrigatoriosPendentes() const;
  QList<Componente> FiltraItensControlados() const;
  // Re-evaluation of the controlled entries; `ponteDisponivel` says whether the component
  // bridge answered its availability test.
  void VerificarAtualizacoes(bool vControlados, bool ponteDisponivel);
  void VerificarAtualizacoesObrigatorias();

  const QList<Componente>& componentes() const { return lista_; }

  // The three-part version of the file's ProductVersion (ProductVersion as it stands when
  // `bruta`); empty without one.
  QString fVersaoArquivo(const QString& caminho, bool bruta = false) const;

  // A relative local path is in the program folder.
  static QString caminhoCompleto(const QString& caminhoLocal);

 private:
  // pReiniciarLista and the lookup by the file name of a path.
  Componente* achar(const QString& vArquivo);
  const Componente* achar(const QString& vArquivo) const;
  bool fVerificarPendencia(const Componente& c) const;

  LeitorVersao leitor_;
  QList<Componente> lista_;
};

// The text after the path's last separator, or the whole path.
QString fNomeArquivo(const QString& caminho);

// The program-wide registry, made at first use.
ClassAtualizacoes& Atualizacoes();
