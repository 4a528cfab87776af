#pragma once

#include "core/vb/Moeda.h"

#include <QString>

#include <cstdint>

// The workstation settings of "Zenfa.ini", read once at creation into the public properties
// and written back in groups by the Salvar operations. Most of them belong to other modules
// of the business system; they are carried so the file stays readable and writable from here.
// A key that cannot be read or converted leaves its property at zero, empty or false; write
// failures are not reported.
class configINI {
 public:
  configINI();
  // Releases colLinhasBLOQUETOS.
  ~configINI();
  configINI(const configINI&) = delete;
  configINI& operator=(const configINI&) = delete;

  void SalvarBloqueto();
  // Chave is the section and Legenda the key; at most Tamanho - 1 characters.
  QString Busca_Valor_do_INI(const QString& Chave, const QString& Legenda, const QString& Padrao,
                             std::int32_t Tamanho, const QString& ArquivoINI);
  void SalvarOS();
  void SalvarMensagemBloqueto();
  void SalvarDiversos();
  void SalvarDocs();
  void SalvarF4();
  void SalvarF7();
  void SalvarSelecionarF8();
  void SalvarFluxo();
  // Takes the logged-in user's code, since the current-user record is not in this program yet.
  void SalvarUltimoUsuario(std::int32_t codigo);
  void SalvarTodasCores();
  void SalvarFUNDO();
  void SalvarConsultaClientesSimples();
  void SalvarCertificadoNFe();
  void SalvarAgendamento();
  void SalvarConsultas();
  bool TemCanalVendas() const;
  void Ler_Certificado();
  void LER_VENCIMENTO_Certificado();
  // As in ClassINI, with the file in the folder found at creation.
  std::int16_t WriteString(const QString& Appname, const QString& KeyName, const QString& NewString,
                           const QString& FileName);
  // Puts the value at the start of ReturnedString, followed by a terminator, as the Windows
  // call fills a buffer; returns the value's length.
  std::int16_t GetString(const QString& Appname, const QString& KeyName, const QString& Padrao,
                         QString& ReturnedString, std::int32_t MaxSize, const QString& FileName);
  std::int16_t GetInt(const QString& Appname, const QString& KeyName, std::int16_t Padrao,
                      const QString& FileName);
  void SalvarCartDigital_UltimaNota();
  void SalvarUltimoCliente();

  bool NFE_Utilizada = false;
  bool NFSE_Utilizada = false;
  std::int32_t BLOQUETO_Ultimo_Usado = 0;
  std::int32_t BLOQUETO_Selecao = 0;
  QString VENCIMENTO_Certificado;
  QString Certificado;
  QString ROMANEIO_Impressora;
  std::int16_t CHEQUE_Fabricante = 0;
  std::int16_t CHEQUE_Onde = 0;
  std::int16_t CHEQUE_Velocidade = 0;
  std::int16_t CHEQUE_Data = 0;
  bool CHEQUE_Cruzado = false;
  bool CHEQUE_Nominal = false;
  std::int16_t OPER_MostrarEstoqueTempo = 0;
  bool OPER_MostrarTodasCores = false;
  std::int32_t OPER_F4Largura = 0;
  std::int32_t OPER_F4Altura = 0;
  std::int32_t OPER_F4LegendaAltura = 0;
  std::int16_t OPER_F4QualCodigo = 0;
  std::int32_t OPER_F7Largura = 0;
  std::int32_t OPER_F7Altura = 0;
  std::int32_t OPER_FonteContagem = 0;
  bool OPER_F8Selecionar = false;
  bool OPER_ClientesConsultaRapida = false;
  bool OPER_Atacado = false;
  std::int16_t OPER_Agendamento = 0;
  std::int16_t Com_Ven_Indice = 0;
  bool Com_Ven_Bonificada = false;
  bool Com_Ven_Consignada = false;
  bool TAMANHO_Avisar = false;
  std::int16_t TAMANHO_Maximo = 0;
  QString TAMANHO_Email;
  std::int32_t TAMANHO_DataAviso = 0;
  // 0 for "NAO", -1 for "SIM", 1 for anything else.
  std::int16_t OPER_Email_OutlookExpress = 0;
  Moeda SaldoVALORfluxo;
  Moeda SaldoVALORlivro;
  QString SaldoDATAfluxo;
  QString SaldoDATAlivro;
  std::int32_t UltimoUSUARIO = 0;
  bool OS_SolicitaNumero = false;
  QString OS_PrinterEtiquetaOS;
  QString OS_ModeloEtiquetaOS;
  QString OS_PrinterReciboOS;
  bool OS_ProblemaObrigatorio = false;
  QString OS_TimerConsulta;
  QString OS_SituacaoEntrega;
  QString DOC_CartaDebito;
  QString DOC_DebitoCategorias;
  bool CB_CompensarDinheiro = false;
  bool CB_CompensarChequeVista = false;
  bool CB_CompensarDigital = false;
  bool CB_PermitirBaixaDeposito = false;
  std::int32_t CB_ContaParaDinheiro = 0;
  std::int32_t CB_ContaParaCheque = 0;
  std::int32_t CB_ContaParaDigital = 0;
  QString FUNDO_Dll;
  bool CanalVenda401 = false;
  bool CanalVenda402 = false;
  bool CanalVenda403 = false;
  bool CanalVenda404 = false;
  bool CanalVenda405 = false;
  bool CanalVenda406 = false;
  bool CanalVenda407 = false;
  bool CanalVenda408 = false;
  bool CanalVenda409 = false;

  bool OPER_MostrarEstoque = true;
  bool OPER_MostrarEstoqueMinMax = true;
  std::int16_t TECLADO_Tipo = 0;
  bool OPER_PermitePDO_So_Pre = false;
  bool OPER_PermitePDO_So_Ped = false;

  // Not read from the file; the last six are written by SalvarUltimoCliente and
  // SalvarCartDigital_UltimaNota.
  QString TemImpressoraBLOQUETO;
  QString OPER_Cliente_Rapido;
  QString OPER_UltimoCliente;
  QString CAIXA_Operador;
  QString CartDigital_UltNSU_1;
  QString CartDigital_UltNSU_2;
  QString CartDigital_UltNSU_3;
  QString CartDigital_UltNSU_4;
  QString CartDigital_UltNSU_5;

 private:
  // Reading, one helper per way the file writes a value; each leaves the property as it is
  // when the read or the conversion fails.
  QString ler(const QString& secao, const QString& chave, const QString& padrao,
              std::int32_t tamanho);
  void lerTexto(QString& propriedade, const QString& secao, const QString& chave,
                std::int32_t tamanho, const QString& padrao = {});
  void lerInteger(std::int16_t& propriedade, const QString& secao, const QString& chave,
                  std::int32_t tamanho, const QString& padrao = "0");
  void lerLong(std::int32_t& propriedade, const QString& secao, const QString& chave,
               std::int32_t tamanho, const QString& padrao = "0");
  void lerMoeda(Moeda& propriedade, const QString& secao, const QString& chave);
  void lerData(QString& propriedade, const QString& secao, const QString& chave);
  void lerNaoNAO(bool& propriedade, const QString& secao, const QString& chave,
                 const QString& padrao = "NAO");
  void lerSoSIM(bool& propriedade, const QString& secao, const QString& chave,
                const QString& padrao = "NAO");
  void lerDuplo(bool& propriedade, const QString& secao, const QString& chave,
                const QString& padrao, std::int32_t tamanho, const QString& textoFalso);
  void lerTodasCores();
  void lerTresValores();

  void gravar(const QString& secao, const QString& chave, const QString& valor);

  QString pasta_;
  std::int16_t status_ = 0;
};
