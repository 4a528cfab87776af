#pragma once

#include <QString>

#include <cstddef>
#include <iterator>
#include <optional>

// Settings of our own. Each is read from the environment variable VAVAD_<nome>, then from
// the section [Vavad] of Vavad.ini in the program folder, then from its default.
namespace configuracao {

enum class Ajuste {
  SenhaZenfa,
  SenhaZenfaAnterior1,
  SenhaZenfaAnterior2,
  SenhaMestre,
  CodigoDiario,
  CodificacaoSenhaImpar,
  CodificacaoSenhaPar,
  ServidorAtualizacoes,
  FabricantesAceitos,
  ChaveAtualizacoes,
};
using enum Ajuste;

struct Definicao {
  Ajuste ajuste;
  const char* nome;    // without the VAVAD_ prefix; also the key in Vavad.ini
  const char* padrao;  // nullptr: no default, the setting is unset until someone sets it
  bool secreto;        // a file that holds one is kept readable by its owner only
};

inline constexpr bool Secreto = true;

// Every setting, once, in the order of Ajuste.
inline constexpr Definicao Definicoes[] = {
    {SenhaZenfa, "SENHA_ZENFA", "vintebox", Secreto},
    {SenhaZenfaAnterior1, "SENHA_ZENFA_ANTERIOR_1", "sivadung", Secreto},
    {SenhaZenfaAnterior2, "SENHA_ZENFA_ANTERIOR_2", "pelugrix", Secreto},
    // No built-in master password: while unset, the master login is refused.
    {SenhaMestre, "SENHA_MESTRE", nullptr, Secreto},
    // The daily master code stays off unless this is "SIM".
    {CodigoDiario, "CODIGO_DIARIO", "NAO", !Secreto},
    // How far the password encoding moves each character at odd and at even positions: the
    // Zenfa system's own constants, which an installation whose system used others sets.
    {CodificacaoSenhaImpar, "CODIFICACAO_SENHA_IMPAR", "7", Secreto},
    {CodificacaoSenhaPar, "CODIFICACAO_SENHA_PAR", "3", Secreto},
    // The base address of the maker's download server ("https://host/"). No built-in one:
    // while unset, the components' download addresses are only their paths on it.
    {ServidorAtualizacoes, "SERVIDOR_ATUALIZACOES", nullptr, !Secreto},
    // The makers whose files count as the suite's own (CompanyName of the version record),
    // separated by ";": this project's components, and the suite's maker.
    {FabricantesAceitos, "FABRICANTES_ACEITOS", "VAVAD;ZENFA", !Secreto},
    // The publisher's minisign public key (the base64 line of its .pub file). Every file
    // downloaded from the server must carry a signature made with it; while unset, nothing
    // downloaded is accepted.
    {ChaveAtualizacoes, "CHAVE_ATUALIZACOES", nullptr, !Secreto},
};

constexpr const Definicao& definicao(Ajuste ajuste) {
  return Definicoes[static_cast<std::size_t>(ajuste)];
}

constexpr bool definicoesEmOrdem() {
  for (std::size_t i = 0; i < std::size(Definicoes); ++i)
    if (static_cast<std::size_t>(Definicoes[i].ajuste) != i) return false;
  return true;
}
static_assert(definicoesEmOrdem(), "Definicoes must list the settings in the order of Ajuste");

inline constexpr char Secao[] = "Vavad";

// Vavad.ini in the program folder (the current directory before start-up sets it).
QString caminhoArquivo();

// Nothing when the setting is unset and has no default. An environment variable or a key in
// the file that is present but empty counts as set.
std::optional<QString> ler(Ajuste ajuste);

// True when the setting reads "SIM" (case and surrounding blanks aside).
bool ligado(Ajuste ajuste);

// Writes the setting into Vavad.ini; when the file then holds a secret, only its owner may
// read or write it. False when the file cannot be written.
bool gravar(Ajuste ajuste, const QString& valor);

}  // namespace configuracao
