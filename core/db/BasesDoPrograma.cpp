/*
 * Creates, hooks up and opens the program's two Camada_BaseDados globals. baseZenfa and baseFotos
 * create their instance lazily and, on the first call to either, register an exit handler so both
 * are released before the database engine. pAbrirBancoZenfa checks that the photo file exists,
 * opens the Zenfa file with the configured password, checks its version, and only then sets
 * BancoAberto. ligarBaseZenfaAoPrograma attaches the engine's error details to error reports and
 * releases BaseZenfa when the program ends.
 */
#include "core/db/BasesDoPrograma.h"

#include "core/errors/mod_TratamentoErro.h"
#include "core/files/mod_Arquivos.h"
#include "core/platform/ConfiguracaoPrograma.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/Plataforma.h"
#include "core/platform/Versao.h"

#include <cstdlib>

namespace {

// The two databases are globals, destroyed after the engine they run on unless they go
// first: at the end of the process they are released before it.
void liberarAntesDoMotor() {
  // The initializer runs once. DBEngine() builds the engine's statics before atexit registers the
  // handler, and a handler registered after a static was constructed runs before that static's
  // destructor.
  static const bool registrado = [] {
    DBEngine();
    std::atexit([] {
      BaseFotos.reset();
      BaseZenfa.reset();
    });
    return true;
  }();
  (void)registrado;
}

}  // namespace

Camada_BaseDados& baseZenfa() {
  liberarAntesDoMotor();
  if (!BaseZenfa) BaseZenfa = std::make_unique<Camada_BaseDados>();
  return *BaseZenfa;
}

Camada_BaseDados& baseFotos() {
  liberarAntesDoMotor();
  if (!BaseFotos) BaseFotos = std::make_unique<Camada_BaseDados>();
  return *BaseFotos;
}

void ligarBaseZenfaAoPrograma() {
  mod_TratamentoErro::definirDetalhesBanco([] { return baseZenfa().Func_Get_Error_DAO(); });
  plataforma::registrarAoEncerrar([] { BaseZenfa.reset(); });
}

void pAbrirBancoZenfa() {
  // LocalFotos is set even when the file turns out to be missing.
  LocalFotos = CaminhoAplicativo + "Vavad.mdb";
  if (!mod_Arquivos::fExisteArquivo(LocalFotos)) {
    plataforma::mensagem("Não foi possivel localizar o arquivos 'FOTOS.MDB'",
                         plataforma::Icone::Critico);
    plataforma::encerrarPrograma();
  }
  QString local = CaminhoAplicativo + "Zenfa.mdb";
  // A missing password setting gives ";pwd=" with nothing after it.
  const QString senha = ";pwd=" + configuracao::ler(configuracao::SenhaZenfa).value_or(QString());
  baseZenfa().BASE_Definir(local, senha, camada::CamadaTrataErro, abertura::CopiarParaTemp,
                           abertura::SemDadosOriginais, abertura::ManterSenha,
                           abertura::ExcluirTemporario, abertura::SemForcarCopiaLocal);
  // VersaoBase holds the leading one or two characters of the stored version, compared as an
  // integer; text that is not a number reads as 0.
  if (baseZenfa().VersaoBase.toInt() != versao::Major) {
    plataforma::mensagem(
        QString("O banco de dados do ZENFA não está na versão %1!").arg(versao::Major),
        plataforma::Icone::Critico);
    // The database is released before the program ends, instead of staying open until exit.
    BaseZenfa.reset();
    plataforma::encerrarPrograma();
  }
  // Set only after both checks pass; fLerLinhasCombo reads it to track the longest text.
  BancoAberto = true;
}
