/*
 * Reads the workstation settings from an INI file in a folder that the platform gives at
 * construction, and writes them back in groups. The constructor reads every key through small
 * typed helpers that all go through ler, Busca_Valor_do_INI and GetString, and each one turns the
 * stored text into a property. Any Falha in a read or a conversion is caught per key, so one bad
 * key never stops the others. The Salvar methods write through gravar and WriteString, and each
 * write overwrites status_. The Canais table is shared by the constructor and TemCanalVendas.
 */
#include "core/config/configINI.h"

#include "core/config/ClassINI.h"
#include "core/config/linhasBLOQUETOS.h"
#include "core/global/mod_Global.h"
#include "core/platform/Falha.h"
#include "core/platform/PerfilPrivado.h"
#include "core/platform/Plataforma.h"
#include "core/vb/ConversoesVB.h"

#include <algorithm>

namespace {

// A bare file name; GetString and WriteString put pasta_ in front of it.
const QString Arquivo = QStringLiteral("Zenfa.ini");
// What lerData stores when the text it read is not a valid date.
const QString DataInvalida = QStringLiteral("01/01/1990");

// Entry i is read from key "Canal" + (401 + i). The constructor's loop bound of 9 is a literal, so
// adding a channel means changing both.
constexpr bool configINI::*Canais[] = {
    &configINI::CanalVenda401, &configINI::CanalVenda402, &configINI::CanalVenda403,
    &configINI::CanalVenda404, &configINI::CanalVenda405, &configINI::CanalVenda406,
    &configINI::CanalVenda407, &configINI::CanalVenda408, &configINI::CanalVenda409,
};

// Assigns only when leitura returns. A Falha leaves the property as it was, while other exceptions
// still propagate.
template <typename T, typename Leitura>
void guardado(T& propriedade, Leitura leitura) {
  try {
    propriedade = leitura();
  } catch (const Falha&) {
  }
}

// Trim: blanks only, not tabs.
QString aparar(const QString& texto) {
  // Only ' ' is removed, so "\t SIM " becomes "\t SIM", and an all-blank text becomes empty.
  qsizetype inicio = 0;
  qsizetype fim = texto.size();
  while (inicio < fim && texto.at(inicio) == ' ') ++inicio;
  while (fim > inicio && texto.at(fim - 1) == ' ') --fim;
  return texto.mid(inicio, fim - inicio);
}

// These are the exact texts that lerNaoNAO and lerSoSIM compare against when the values are read
// back.
QString simNao(bool valor) { return valor ? QStringLiteral("SIM") : QStringLiteral("NAO"); }

// Format(codigo, "0000000000"): the sign, if any, goes before the ten digits.
QString comDezDigitos(std::int32_t codigo) {
  // Widened before negating so that the lowest int32 does not overflow. -42 gives "-0000000042"
  // and 42 gives "0000000042".
  const std::int64_t absoluto = codigo < 0 ? -std::int64_t(codigo) : codigo;
  return (codigo < 0 ? "-" : "") + QString("%1").arg(absoluto, 10, 10, QChar('0'));
}

}  // namespace

// pasta_ is set in the initializer list, before the body runs, because every read below builds its
// path from it.
configINI::configINI() : pasta_(plataforma::atual().pastaIni()) {
  try {
    // Any text left after trimming blanks brings up the message. A Falha from the read or the
    // message is ignored and construction continues.
    if (!aparar(ler("Nota Fiscal", "Nome", "", 100)).isEmpty()) {
      plataforma::mensagem(
          "O Zenfa não opera mais com impressora de formulário contínuo para a "
          "impressão de notas.",
          plataforma::Icone::Critico, plataforma::Botoes::OK);
    }
  } catch (const Falha&) {
  }

  lerNaoNAO(NFE_Utilizada, "NFe", "Utilizada");
  lerNaoNAO(NFSE_Utilizada, "NFSe", "Utilizada");
  lerLong(BLOQUETO_Ultimo_Usado, "Imprime Bloqueto", "Ultimo", 10);
  lerLong(BLOQUETO_Selecao, "Imprime Bloqueto", "Selecao", 10);
  // Six lines, 0 to 5, each with a single blank as its default. A failed read leaves texto empty,
  // and the line is still added.
  for (int n = 0; n <= 5; ++n) {
    linhasBLOQUETOS linha;
    QString texto;
    lerTexto(texto, "Imprime Bloqueto", "Linha" + QString::number(n), 42, " ");
    linha.Add(n, texto);
    colLinhasBLOQUETOS.append(linha);
  }
  LER_VENCIMENTO_Certificado();
  Ler_Certificado();
  lerTexto(ROMANEIO_Impressora, "Impressora Romaneio", "Nome", 100);
  lerInteger(CHEQUE_Fabricante, "Cheques", "Fabricante", 3);
  lerInteger(CHEQUE_Onde, "Cheques", "Porta", 3);
  lerInteger(CHEQUE_Velocidade, "Cheques", "Velocidade", 3);
  lerInteger(CHEQUE_Data, "Cheques", "Data", 3);
  // Reads true only when the first read is not "0" and the second is not "NAO"; a missing key
  // therefore reads false.
  lerDuplo(CHEQUE_Cruzado, "Cheques", "Cruza", "0", 3, "0");
  lerDuplo(CHEQUE_Nominal, "Cheques", "Nominal", "1", 3, "0");
  lerInteger(OPER_MostrarEstoqueTempo, "Operação", "MostrarEstoqueTempo", 3, "30");
  lerTodasCores();
  lerLong(OPER_F4Largura, "Operação", "F4Largura", 14, "8970");
  lerLong(OPER_F4Altura, "Operação", "F4Altura", 14, "6450");
  lerLong(OPER_F4LegendaAltura, "Operação", "F4LegendaAltura", 14, "870");
  lerInteger(OPER_F4QualCodigo, "Operação", "F4QualCodigo", 3);
  lerLong(OPER_F7Largura, "Operação", "F7Largura", 14, "9480");
  lerLong(OPER_F7Altura, "Operação", "F7Altura", 14, "6450");
  lerLong(OPER_FonteContagem, "Operação", "FonteContagem", 3);
  lerSoSIM(OPER_F8Selecionar, "Operação", "F8Selecionar", "SIM");
  lerSoSIM(OPER_ClientesConsultaRapida, "Operação", "ClientesConsultaRapida");
  lerSoSIM(OPER_Atacado, "Operação", "Atacado");
  lerInteger(OPER_Agendamento, "Operação", "Agendamento", 3, "4");
  lerInteger(Com_Ven_Indice, "Consultas", "Com_Ven_Indice", 3, "65");
  lerSoSIM(Com_Ven_Bonificada, "Consultas", "Com_Ven_Bonificada", "SIM");
  lerSoSIM(Com_Ven_Consignada, "Consultas", "Com_Ven_Consignada", "SIM");
  lerNaoNAO(TAMANHO_Avisar, "Operação", "Avisar");
  lerInteger(TAMANHO_Maximo, "Operação", "Maximo", 5);
  lerTexto(TAMANHO_Email, "Operação", "Email", 200);
  lerLong(TAMANHO_DataAviso, "Operação", "DataAviso", 6);
  lerTresValores();
  lerMoeda(SaldoVALORfluxo, "Saldo", "Valor");
  lerMoeda(SaldoVALORlivro, "Saldo", "Valor caixa");
  lerData(SaldoDATAfluxo, "Saldo", "Data");
  lerData(SaldoDATAlivro, "Saldo", "Data caixa");
  // SalvarUltimoUsuario writes this key in the signed ten-digit form.
  lerLong(UltimoUSUARIO, "Operação", "Usuario", 11, "-1");
  // A missing key gives "NÃO" on the first read, which matches textoFalso, so the result is false.
  lerDuplo(OS_SolicitaNumero, "Ordem de Servico", "Solicita Numero OS", "NÃO", 4, "NÃO");
  lerTexto(OS_PrinterEtiquetaOS, "Ordem de Servico", "Etiqueta", 100);
  lerTexto(OS_ModeloEtiquetaOS, "Ordem de Servico", "ModeloEtiqueta", 100);
  lerTexto(OS_PrinterReciboOS, "Ordem de Servico", "Recibo", 100);
  lerNaoNAO(OS_ProblemaObrigatorio, "Ordem de Servico", "ProblemaObrigatorio");
  lerTexto(OS_TimerConsulta, "Ordem de Servico", "TimerConsulta", 5);
  lerTexto(OS_SituacaoEntrega, "Ordem de Servico", "SituacaoEntrega", 5, "0");
  lerTexto(DOC_CartaDebito, "Documentos", "CartaDebito", 200, "CartaDebito.doc");
  lerTexto(DOC_DebitoCategorias, "Documentos", "DebitoCategorias", 200, "DebitoCategorias.doc");
  lerNaoNAO(CB_CompensarDinheiro, "Contas Bancárias", "CompensarDinheiro");
  lerNaoNAO(CB_CompensarChequeVista, "Contas Bancárias", "CompensarChequeVista");
  lerNaoNAO(CB_CompensarDigital, "Contas Bancárias", "CompensarDigital");
  lerNaoNAO(CB_PermitirBaixaDeposito, "Contas Bancárias", "PermitirBaixaDeposito", "SIM");
  lerLong(CB_ContaParaDinheiro, "Contas Bancárias", "ContaParaDinheiro", 8, "-1");
  lerLong(CB_ContaParaCheque, "Contas Bancárias", "ContaParaCheque", 8, "-1");
  lerLong(CB_ContaParaDigital, "Contas Bancárias", "ContaParaDigital", 8, "-1");
  // The key is the executable's name, so each executable keeps its own entry; SalvarFUNDO writes
  // to the same key.
  lerTexto(FUNDO_Dll, "Fundo", plataforma::atual().nomeExecutavel(), 100);
  // Reads keys Canal401 to Canal409 into the members listed in Canais.
  for (int i = 0; i < 9; ++i) {
    lerNaoNAO(this->*Canais[i], "CanalVendas", "Canal" + QString::number(401 + i));
  }
}

configINI::~configINI() { colLinhasBLOQUETOS.clear(); }

QString configINI::ler(const QString& secao, const QString& chave, const QString& padrao,
                       std::int32_t tamanho) {
  // The folder is not added here; GetString adds it.
  return Busca_Valor_do_INI(secao, chave, padrao, tamanho, Arquivo);
}

void configINI::lerTexto(QString& propriedade, const QString& secao, const QString& chave,
                         std::int32_t tamanho, const QString& padrao) {
  guardado(propriedade, [&] { return ler(secao, chave, padrao, tamanho); });
}

void configINI::lerInteger(std::int16_t& propriedade, const QString& secao, const QString& chave,
                           std::int32_t tamanho, const QString& padrao) {
  guardado(propriedade, [&] { return conversao::cInt(ler(secao, chave, padrao, tamanho)); });
}

void configINI::lerLong(std::int32_t& propriedade, const QString& secao, const QString& chave,
                        std::int32_t tamanho, const QString& padrao) {
  guardado(propriedade, [&] { return conversao::cLng(ler(secao, chave, padrao, tamanho)); });
}

void configINI::lerMoeda(Moeda& propriedade, const QString& secao, const QString& chave) {
  guardado(propriedade, [&] { return conversao::cCur(ler(secao, chave, "0.00", 14)); });
}

void configINI::lerData(QString& propriedade, const QString& secao, const QString& chave) {
  // A missing key reads as today's date in dd/MM/yyyy form. If the read fails, the property keeps
  // its previous text, and that text is the one checked.
  const QString hoje = plataforma::atual().agora().toString("dd/MM/yyyy");
  guardado(propriedade, [&] { return ler(secao, chave, hoje, 14); });
  try {
    // DataInvalida replaces the text both when it is not valid and when the check itself throws.
    if (mod_Global::fDataValida(propriedade)) return;
  } catch (const Falha&) {
  }
  propriedade = DataInvalida;
}

void configINI::lerNaoNAO(bool& propriedade, const QString& secao, const QString& chave,
                          const QString& padrao) {
  // Only the exact text "NAO" is false. An empty text, "nao" and "NÃO" all read true, and with the
  // default a missing key reads false.
  guardado(propriedade, [&] { return ler(secao, chave, padrao, 4) != "NAO"; });
}

void configINI::lerSoSIM(bool& propriedade, const QString& secao, const QString& chave,
                         const QString& padrao) {
  // Only the exact text "SIM" is true.
  guardado(propriedade, [&] { return ler(secao, chave, padrao, 4) == "SIM"; });
}

// The second read's default "NAO" makes a missing key false whatever the first default.
void configINI::lerDuplo(bool& propriedade, const QString& secao, const QString& chave,
                         const QString& padrao, std::int32_t tamanho, const QString& textoFalso) {
  guardado(propriedade, [&] {
    const bool primeiroFalso = ler(secao, chave, padrao, tamanho) == textoFalso;
    const bool segundoFalso = ler(secao, chave, "NAO", 4) == "NAO";
    return !(primeiroFalso || segundoFalso);
  });
}

// "0" fits the three-character read; "SIM" needs the four-character one.
void configINI::lerTodasCores() {
  // True for "0" or for "SIM", each checked with its own read size. A missing key gives "1" both
  // times, so it reads false. SalvarTodasCores writes "SIM" or "NAO".
  guardado(OPER_MostrarTodasCores, [&] {
    const bool zero = ler("Operação", "TodasCores", "1", 3) == "0";
    const bool sim = ler("Operação", "TodasCores", "1", 4) == "SIM";
    return zero || sim;
  });
}

void configINI::lerTresValores() {
  // Blanks are trimmed first. A missing key gives "SIM", so the result is -1.
  guardado(OPER_Email_OutlookExpress, [&]() -> std::int16_t {
    const QString texto = aparar(ler("Operação", "Email_OutlookExpress", "SIM", 6));
    if (texto == "NAO") return 0;
    if (texto == "SIM") return -1;
    return 1;
  });
}

QString configINI::Busca_Valor_do_INI(const QString& Chave, const QString& Legenda,
                                      const QString& Padrao, std::int32_t Tamanho,
                                      const QString& ArquivoINI) {
  // The buffer holds Tamanho blanks, with a negative size taken as 0. Example: Tamanho 4 and value
  // "SIM" give "SIM\0", and left(3) returns "SIM".
  QString buffer(std::max(Tamanho, 0), ' ');
  status_ = GetString(Chave, Legenda, Padrao, buffer, Tamanho, ArquivoINI);
  // With Tamanho 0, GetString leaves the buffer empty, so the result is empty whatever the value's
  // length.
  return buffer.left(status_);
}

std::int16_t configINI::GetString(const QString& Appname, const QString& KeyName,
                                  const QString& Padrao, QString& ReturnedString,
                                  std::int32_t MaxSize, const QString& FileName) {
  const QString lido = perfil::lerTexto(Appname, KeyName, Padrao, MaxSize, pasta_ + FileName);
  // The value and its terminator overwrite the start of the buffer, and the rest of it is kept. A
  // value longer than the buffer makes the string grow instead of being cut.
  if (MaxSize > 0) ReturnedString = lido + QChar(0) + ReturnedString.mid(lido.size() + 1);
  // The length is returned even when MaxSize is not positive and nothing was copied.
  return conversao::cInt(lido.size());
}

std::int16_t configINI::WriteString(const QString& Appname, const QString& KeyName,
                                    const QString& NewString, const QString& FileName) {
  return ini::gravar(Appname, KeyName, NewString, pasta_ + FileName);
}

std::int16_t configINI::GetInt(const QString& Appname, const QString& KeyName, std::int16_t Padrao,
                               const QString& FileName) {
  return ini::lerInteiro(Appname, KeyName, Padrao, pasta_ + FileName);
}

// Reads the key in lowercase from the NFe section, with a read size of 512.
void configINI::Ler_Certificado() { lerTexto(Certificado, "NFe", "certificado", 512); }

void configINI::LER_VENCIMENTO_Certificado() {
  // Read from the CFe section, not the NFe one.
  lerTexto(VENCIMENTO_Certificado, "CFe", "VencimentoCertificado", 20);
}

// True as soon as any of the nine channel flags is set.
bool configINI::TemCanalVendas() const {
  for (const auto canal : Canais) {
    if (this->*canal) return true;
  }
  return false;
}

void configINI::gravar(const QString& secao, const QString& chave, const QString& valor) {
  // status_ holds only the last write's result, and no Salvar method passes it back to its caller.
  status_ = WriteString(secao, chave, valor, Arquivo);
}

void configINI::SalvarBloqueto() {
  // Written as plain decimals, which the constructor's lerLong reads back with size 10.
  gravar("Imprime Bloqueto", "Ultimo", QString::number(BLOQUETO_Ultimo_Usado));
  gravar("Imprime Bloqueto", "Selecao", QString::number(BLOQUETO_Selecao));
}

void configINI::SalvarMensagemBloqueto() {
  for (const linhasBLOQUETOS& linha : colLinhasBLOQUETOS) {
    // Each line is written under the key built from its own Indice, not from its place in the
    // list.
    gravar("Imprime Bloqueto", "Linha" + QString::number(linha.Indice), linha.texto);
  }
}

void configINI::SalvarOS() {
  gravar("Ordem de Servico", "Etiqueta", OS_PrinterEtiquetaOS);
  gravar("Ordem de Servico", "Recibo", OS_PrinterReciboOS);
  gravar("Ordem de Servico", "ModeloEtiqueta", OS_ModeloEtiquetaOS);
  // Written as "SIM" or "NAO"; lerNaoNAO reads anything except "NAO" as true.
  gravar("Ordem de Servico", "ProblemaObrigatorio", simNao(OS_ProblemaObrigatorio));
  gravar("Ordem de Servico", "TimerConsulta", OS_TimerConsulta);
  gravar("Ordem de Servico", "SituacaoEntrega", OS_SituacaoEntrega);
}

void configINI::SalvarDiversos() {
  gravar("Operação", "FonteContagem", QString::number(OPER_FonteContagem));
}

void configINI::SalvarDocs() {
  gravar("Documentos", "CartaDebito", DOC_CartaDebito);
  gravar("Documentos", "DebitoCategorias", DOC_DebitoCategorias);
}

void configINI::SalvarF4() {
  gravar("Operação", "F4Largura", QString::number(OPER_F4Largura));
  gravar("Operação", "F4Altura", QString::number(OPER_F4Altura));
  gravar("Operação", "F4LegendaAltura", QString::number(OPER_F4LegendaAltura));
  gravar("Operação", "F4QualCodigo", QString::number(OPER_F4QualCodigo));
}

void configINI::SalvarF7() {
  gravar("Operação", "F7Largura", QString::number(OPER_F7Largura));
  gravar("Operação", "F7Altura", QString::number(OPER_F7Altura));
}

void configINI::SalvarSelecionarF8() {
  gravar("Operação", "F8Selecionar", simNao(OPER_F8Selecionar));
}

void configINI::SalvarFluxo() {
  gravar("Saldo", "Valor", SaldoVALORfluxo.formatado());
  // When fFormatarData gives no value, the stored text is written unchanged.
  gravar("Saldo", "Data", mod_Global::fFormatarData(SaldoDATAfluxo).value_or(SaldoDATAfluxo));
  gravar("Saldo", "Valor caixa", SaldoVALORlivro.formatado());
  gravar("Saldo", "Data caixa", mod_Global::fFormatarData(SaldoDATAlivro).value_or(SaldoDATAlivro));
}

void configINI::SalvarUltimoUsuario(std::int32_t codigo) {
  // Example: code 7 is written as "0000000007".
  gravar("Operação", "Usuario", comDezDigitos(codigo));
}

void configINI::SalvarTodasCores() {
  gravar("Operação", "TodasCores", simNao(OPER_MostrarTodasCores));
}

void configINI::SalvarFUNDO() {
  // Blanks are trimmed before writing, under the executable-named key the constructor read.
  gravar("Fundo", plataforma::atual().nomeExecutavel(), aparar(FUNDO_Dll));
}

void configINI::SalvarConsultaClientesSimples() {
  gravar("Operação", "ClientesConsultaRapida", simNao(OPER_ClientesConsultaRapida));
}

void configINI::SalvarCertificadoNFe() {
  // Empties both keys and both properties; nothing of the certificate is kept.
  gravar("NFe", "Certificado", "");
  gravar("CFe", "VencimentoCertificado", "");
  Certificado.clear();
  VENCIMENTO_Certificado.clear();
}

void configINI::SalvarAgendamento() {
  gravar("Operação", "Agendamento", QString::number(OPER_Agendamento));
}

void configINI::SalvarConsultas() {
  gravar("Consultas", "Com_Ven_Indice", QString::number(Com_Ven_Indice));
  gravar("Consultas", "Com_Ven_Bonificada", simNao(Com_Ven_Bonificada));
  gravar("Consultas", "Com_Ven_Consignada", simNao(Com_Ven_Consignada));
}

void configINI::SalvarCartDigital_UltimaNota() {
  // Pointers to the five properties, written in order to keys CartDigital_UltNSU_1 to
  // CartDigital_UltNSU_5.
  const QString* notas[] = {&CartDigital_UltNSU_1, &CartDigital_UltNSU_2, &CartDigital_UltNSU_3,
                            &CartDigital_UltNSU_4, &CartDigital_UltNSU_5};
  for (int i = 0; i < 5; ++i) {
    gravar("CartDigital", "CartDigital_UltNSU_" + QString::number(i + 1), *notas[i]);
  }
}

void configINI::SalvarUltimoCliente() { gravar("Operação", "UltimoCliente", OPER_UltimoCliente); }
