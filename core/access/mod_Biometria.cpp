/*
 * Drives a fingerprint login. fIniciarLeitor makes the reader through FabricaLeitor and opens and
 * closes its device once to test it; pCapturarDigital reads one finger into DigitalCapturada;
 * fIdentificarDigital compares that capture with the stored fingerprints of employees or
 * customers, as ModoFuncionario selects. The reader is shared through the namespace's Leitor, so
 * capture and identification depend on an earlier initialisation having left it set. Each routine
 * writes to a caller-owned history text through pRegistrarHistorico, which trims that text once it
 * grows long. fAvaliarLeitura turns the quality and event a capture reports into history lines and
 * a verdict.
 */
#include "core/access/mod_Biometria.h"

#include "core/db/BasesDoPrograma.h"
#include "core/errors/mod_TratamentoErro.h"
#include "core/platform/Plataforma.h"

namespace mod_Biometria {
namespace {

constexpr int ResultadoConfere = 1;
constexpr int FinalidadeVerificacao = 0;
constexpr int EstiloJanela = 1;
// A quality of 90 or more is logged as optimal, from QualidadeMinima (70) up to 89 as medium, and
// below 70 as poor.
constexpr int QualidadeOtima = 90;
// The reader gave up and has told the user why.
constexpr int EventosComMensagem[] = {515, 516};

// Once the history reaches this many characters, only its last MantidoHistorico characters are
// kept, under a continuation header.
constexpr qsizetype LimiteHistorico = 20000;
constexpr qsizetype MantidoHistorico = 1000;
const QString QuebraHistorico = QStringLiteral("\r\n");
const QString RecuoHistorico = QStringLiteral("      ");

// The number of a component that cannot be made keeps the runtime's meaning.
constexpr int ErroSemComponente = 429;
const QString DescricaoSemComponente = QStringLiteral("ActiveX component can't create object");

struct ErroLeitor {
  int codigo = 0;
  QString descricao;
};

QString textoErroLeitor(const ErroLeitor& erro) {
  return erro.descricao + " (Erro " + QString::number(erro.codigo) + ")";
}

// What happened, on a line of its own under the previous one, after the date and time.
void registrarEvento(QString& historico, const QString& texto) {
  pRegistrarHistorico(historico, 1, 0, 0, true, texto);
}

// A detail of the event above, on its own line, indented.
void registrarDetalhe(QString& historico, const QString& texto) {
  pRegistrarHistorico(historico, 1, 0, 1, false, texto);
}

// How the event above ended, at the end of its line.
void completarEvento(QString& historico, const QString& texto) {
  pRegistrarHistorico(historico, 0, 0, 0, false, texto);
}

// Yes/no fields read as VB's integers: true is -1.
std::int32_t inteiro(const QVariant& valor) {
  // Without this a Bool would become 1 through toInt; any other type is converted by toInt, so a
  // stored -1 stays -1.
  if (valor.typeId() == QMetaType::Bool) return valor.toBool() ? -1 : 0;
  return valor.toInt();
}

// The first stored fingerprint that matches the capture; stops at the first row that holds one.
struct Correspondencia {
  bool achou = false;
  // Set once any non-blank stored fingerprint has gone to the reader, which tells
  // fIdentificarDigital that the reader's verification error belongs to this search.
  bool verificou = false;
  std::int32_t codigo = 0;
  std::int16_t qualSenha = 0;
};

Correspondencia procurarDigital(const QString& capturada) {
  // ModoFuncionario picks the table and its column names together, so employee rows give QUALSENHA
  // and customer rows give Autorizado.
  const QString tabela = ModoFuncionario ? "TABELA_DIGITALFUN" : "TABELA_DIGITALCLI";
  const QString campoCodigo = ModoFuncionario ? "Funcionario" : "Cliente";
  const QString campoSenha = ModoFuncionario ? "QUALSENHA" : "Autorizado";
  Correspondencia resultado;
  auto rs = baseZenfa().CONSULTA_Carregar("SELECT * FROM " + tabela, camada::SoLeitura,
                                          camada::CamadaTrataErro, camada::TempoLimite);
  // Without a recordset the result stays not found and unverified.
  if (!rs) return resultado;
  const auto confere = [&](const QString& armazenada) {
    // A finger never enrolled cannot match, and verifying it would leave an error behind.
    if (armazenada.trimmed().isEmpty()) return false;
    Leitor->verificar(armazenada, capturada);
    resultado.verificou = true;
    return Leitor->resultadoVerificacao() == ResultadoConfere;
  };
  for (; !rs->Eof(); rs->MoveNext()) {
    // IMPRESSAO2 is verified only when IMPRESSAO1 does not match, because || stops at the first
    // true operand.
    if (confere(rs->valor("IMPRESSAO1").toString()) ||
        confere(rs->valor("IMPRESSAO2").toString())) {
      resultado.achou = true;
      resultado.codigo = inteiro(rs->valor(campoCodigo));
      // Both fields are read only from the matching row; the second is narrowed to 16 bits.
      resultado.qualSenha = static_cast<std::int16_t>(inteiro(rs->valor(campoSenha)));
      break;
    }
  }
  rs->Close();
  return resultado;
}

// A fingerprint of someone deleted since is no one's.
bool codigoCadastrado(std::int32_t codigo) {
  const QString tabela = ModoFuncionario ? "TABELA_FUN" : "TABELA_CLI";
  auto rs = baseZenfa().CONSULTA_Carregar(
      "SELECT CODIGO FROM " + tabela + " WHERE CODIGO = " + QString::number(codigo),
      camada::SoLeitura, camada::CamadaTrataErro, camada::TempoLimite);
  if (!rs) return false;
  // Any row at all means the code exists; a failed query counts as not registered.
  const bool existe = !rs->Eof();
  rs->Close();
  return existe;
}

}  // namespace

FabricaLeitorBiometrico fabricaPadrao() {
  // The reader pointer is always empty, so fIniciarLeitor reports the missing component.
  return [] { return std::unique_ptr<LeitorBiometrico>(); };
}

bool fIniciarLeitor(QString& vHistorico, bool vMostrarErros, bool vRegistrar) {
  // Each call replaces the previous reader, which is destroyed by this assignment.
  Leitor = FabricaLeitor ? FabricaLeitor() : nullptr;
  ErroLeitor erro;
  // A reader that cannot be created is dropped; its own error replaces the generic one only when
  // its code is non-zero.
  if (!Leitor || !Leitor->criar()) {
    erro = {ErroSemComponente, DescricaoSemComponente};
    if (Leitor && Leitor->codigoErro() != 0) erro = {Leitor->codigoErro(), Leitor->descricaoErro()};
    Leitor.reset();
  } else {
    Leitor->abrirDispositivo(IdentificadorDispositivo);
    // The component's error takes precedence over the device's, and the device is closed whatever
    // either one reports.
    if (Leitor->codigoErro() != 0)
      erro = {Leitor->codigoErro(), Leitor->descricaoErro()};
    else if (Leitor->codigoErroDispositivo() != 0)
      erro = {Leitor->codigoErroDispositivo(), Leitor->descricaoErroDispositivo()};
    Leitor->fecharDispositivo(IdentificadorDispositivo);
  }

  if (erro.codigo != 0) {
    if (vMostrarErros)
      plataforma::mensagem(mod_TratamentoErro::fTextoErro(Falha(erro.codigo, erro.descricao)) + "!",
                           plataforma::Icone::Exclamacao);
    if (vRegistrar) {
      registrarEvento(vHistorico, "FALHA NA INICIALIZAÇÃO");
      registrarDetalhe(vHistorico, textoErroLeitor(erro));
    }
    return false;
  }
  if (vRegistrar) {
    registrarEvento(vHistorico, "PROGRAMA INICIALIZADO COM SUCESSO");
    registrarDetalhe(vHistorico, "Versão NBioBSP: " + QString::number(Leitor->versaoMaior()) + "." +
                                     QString::number(Leitor->versaoMenor()));
  }
  return true;
}

// Clearing first means that a call without a reader leaves no earlier fingerprint behind to
// identify.
void pCapturarDigital(std::uintptr_t vJanelaDigital, int vSegundos) {
  DigitalCapturada.clear();
  if (!Leitor) return;
  Leitor->definirEstiloJanela(EstiloJanela);
  Leitor->definirCores("000000", "FFFFFF");
  // The timeout arrives in seconds and is passed in milliseconds: 10 seconds becomes 10000.
  Leitor->definirTempoLimite(vSegundos * 1000);
  Leitor->definirJanelaImagem(vJanelaDigital);
  Leitor->abrirDispositivo(IdentificadorDispositivo);
  Leitor->capturar(FinalidadeVerificacao);
  DigitalCapturada = Leitor->digitalTexto();
  Leitor->fecharDispositivo(IdentificadorDispositivo);
}

bool fIdentificarDigital(QString& vHistorico, std::int32_t& vCodigo, std::int16_t& vQualSenha) {
  vCodigo = 0;
  vQualSenha = 0;
  registrarEvento(vHistorico, "Identificando digital...");

  Correspondencia achada;
  if (Leitor && !DigitalCapturada.trimmed().isEmpty()) {
    achada = procurarDigital(DigitalCapturada);
    vCodigo = achada.codigo;
    vQualSenha = achada.qualSenha;
    // The code of a matched row is dropped when that person is no longer registered, so the search
    // ends as not found.
    if (achada.achou && !codigoCadastrado(vCodigo)) vCodigo = 0;
  }

  // Only this search's verifications count: the reader keeps the error of the last one.
  if (achada.verificou && Leitor->codigoErroVerificacao() != 0) {
    completarEvento(vHistorico, " Falhou");
    registrarDetalhe(vHistorico, textoErroLeitor({Leitor->codigoErroVerificacao(),
                                                  Leitor->descricaoErroVerificacao()}));
    return false;
  }
  // Success rests only on a positive code, so a matched row whose code is 0 or less counts as not
  // found.
  const bool encontrado = vCodigo > 0;
  completarEvento(vHistorico, encontrado ? " Ok" : " Falhou");
  registrarDetalhe(vHistorico, QString(ModoFuncionario ? "Funcionário" : "Cliente") +
                                   (encontrado ? " encontrado" : " não encontrado"));
  return encontrado;
}

void pRegistrarHistorico(QString& vHistorico, int vQuebrasAntes, int vQuebrasDepois, int vRecuos,
                         bool vComDataHora, const QString& vTexto) {
  // Example: a history of 20000 characters becomes the header, two line breaks and its last 1000
  // characters, and only then is the new entry appended.
  if (vHistorico.size() >= LimiteHistorico)
    vHistorico =
        "CONTINUAÇÃO ..." + QuebraHistorico.repeated(2) + vHistorico.right(MantidoHistorico);
  // With no breaks before it the entry continues the previous line, which is how completarEvento
  // adds " Ok" or " Falhou".
  QString entrada = QuebraHistorico.repeated(vQuebrasAntes);
  if (vComDataHora) entrada += plataforma::atual().agora().toString("dd/MM/yyyy HH:mm:ss") + "   ";
  entrada += RecuoHistorico.repeated(vRecuos) + vTexto + QuebraHistorico.repeated(vQuebrasDepois);
  vHistorico += entrada;
}

AvaliacaoLeitura fAvaliarLeitura(QString& vHistorico, int vQualidade, int vEvento) {
  // A quality of 0 adds no lines to the history.
  if (vQualidade > 0) {
    registrarEvento(vHistorico, "Digital capturada com sucesso");
    const QString percentual = QString::number(vQualidade) + "%";
    if (vQualidade >= QualidadeOtima) {
      registrarDetalhe(vHistorico, "Ótima qualidade: " + percentual);
    } else if (vQualidade >= QualidadeMinima) {
      registrarDetalhe(vHistorico, "Qualidade mediana: " + percentual);
    } else {
      registrarDetalhe(vHistorico, "Péssima qualidade: " + percentual);
      registrarDetalhe(vHistorico, "Informe a digital novamente");
    }
  }
  AvaliacaoLeitura avaliacao;
  // A good reading needs event 0 as well as a quality of at least 70, so a quality of 95 with any
  // non-zero event is not good.
  avaliacao.boa = vEvento == 0 && vQualidade >= QualidadeMinima;
  for (const int evento : EventosComMensagem)
    if (vEvento == evento) avaliacao.mensagemDada = true;
  return avaliacao;
}

}  // namespace mod_Biometria
