#pragma once

#include "core/vb/Moeda.h"

#include <QString>
#include <QVariant>

#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace dao {
class Recordset;
}

// The company-wide settings of the Zenfa database: the one row of TABELA_CONFIG, the yes/no
// settings of employee 0 in TABELA_HABILITA and the tagged list in the memo cfgValores.
// Creating it loads them all from BaseZenfa and repairs what is missing (the row, a null
// master password, setting rows); every step stands alone, so one failing leaves its
// property as it was and the next one runs. The write-back operations let their failures
// reach the caller.
class configBASE {
 public:
  using Long = std::int32_t;
  using Integer = std::int16_t;
  using Texto = QString;
  using Dinheiro = Moeda;
  using Data = QVariant;  // a date, or null

  configBASE();
  configBASE(const configBASE&) = delete;
  configBASE& operator=(const configBASE&) = delete;

  // The settings kept in TABELA_HABILITA.
#define CONFIG_HABILITA(codigo, nome, padrao) bool nome = false;
#define CONFIG_HABILITA_PRIVADO(codigo, nome, padrao)
#include "core/config/configBASE_Habilita.inc"
#undef CONFIG_HABILITA
#undef CONFIG_HABILITA_PRIVADO

  // The fields of TABELA_CONFIG.
#define CONFIG_CAMPO(campo, nome, tipo, regra, padrao, corte) tipo nome{};
#define CONFIG_CAMPO_PRIVADO(campo, nome, tipo, regra, padrao, corte)
#include "core/config/configBASE_Campos.inc"
#undef CONFIG_CAMPO
#undef CONFIG_CAMPO_PRIVADO

  // Entries of the cfgValores memo.
  Dinheiro ImpostoIRPJ, ImpostoCSLL, PercentualDescontoDinheiro,
      PercentualToleranciaDescontoDinheiro, MarkupPadraoEmbalagem;

  // Derived, fixed or computed when the object is made.
  bool SimplesNacional = false;
  Long MinhaUNPadrao = 0;
  QString Mascara_Preco;
  bool bAplicacao_Familia = false;
  bool UtilizaCFE = false;
  QString LegendaTicket;
  bool Estou_em_HV = false;
  bool TemProduto_Grade = false;
  bool UtilizaSPED = false;
  bool TemBaseOS = false;
  bool TemCashback = false;
  bool Novidades_v11 = false, Pode_Usar_BOX_v11 = false, Relatorio_Promocoes_v11 = false,
       Reajuste_Individual_v11 = false, Mostrar_Aplicacao_v11 = false, Margem_Promocao_v11 = false,
       AbrirGaveta_v11 = false, NotaEmEspera_v11 = false, Mostrar_Todos_Vendedores_v11 = false,
       PreVisualizar_NFe_v11 = false, Bloquear_PDO_no_PDV_v11 = false,
       Copiar_Imagem_PDO_v11 = false, View_Imp_Tela_CFe_v11 = false,
       PDO_Comprovante_Clipboard_v11 = false, PDO_Desmembra_pelo_Estoque_v11 = false,
       Prod_Ven_Cat_Cli_v11 = false, Margem_CadPro_v11 = false,
       ObrigarInfEnderecoCadCli_v11 = false, API_Consulta_CEP_v11 = false;
  bool SoClientesDaMinhaUN = false;
  bool TrocoEmValPgtoPrz = false;
  bool PDV_Nao_Dar_Desconto_Para_Box = false;
  bool COLETOR_Variavel = false;
  QString COLETOR_Separador;
  QString DataUltimaVenda;               // "dd/mm/yyyy"
  bool Temp_Contingencia_FS_DA = false;  // not loaded

  // Combined services are offered to particular customers' installations only.
  bool PermiteServicoCombinado() const { return false; }

  void GravacaoGeral();
  void Sub_Grava_Contingencia(bool vTemp_Contingencia_FS_DA);
  void GravacaoBackup();
  void GravacaoUltimoCodigoProduto();
  void SalvarTamanhoDataAviso();
  void Gravacao_Horario_Verao();

  void Sub_Ajusta_CRT();
  void Sub_Carregar_Data_Ultima_Nota();

  // Upper case without accents.
  static QString SemAcentos(const QString& vTexto);

  // The working copy of cfgValores.
  QString fCFGbuscar(const QString& Propriedade, const QString& vPadrao);
  void pCFGeditar(const QString& Propriedade, const QString& ValorNovo);
  // The value of an entry of such a list; nothing when its opening or closing tag is missing.
  static std::optional<QString> valorCfg(const QString& lista, const QString& nome);
  // The list with the entry's value replaced, or with the entry added at the end if missing.
  static QString comValorCfg(const QString& lista, const QString& nome, const QString& valor);
  // 1: the properties into the working copy; 2: the working copy into the properties.
  void Sub_Tbl_Config_cfgValores(int vOperacao);
  const QString& cfgValores() const { return cfgValores_; }

  // True when TABELA_CODIGO has the fields QUANTIDADE and PRECO_VENDA.
  bool fPodeUsarBox();

 private:
  struct Habilita;
  struct CampoConfig;
  static const Habilita Habilitas[];
  static const CampoConfig Campos[];

  void carregar();
  void carregarHabilitas();
  void carregarCampos(const dao::Recordset& rs);
  void gravarHabilitas();
  // The named fields of the row set from their properties, as they are written back.
  void gravarCampos(dao::Recordset& rs, const QStringList& campos) const;
  void gravarTodosCampos(dao::Recordset& rs) const;
  // Opens the row for editing (adding it to an empty table when asked), lets `alterar` set
  // its fields, and saves it.
  void gravarLinha(bool adicionarSeVazia, const std::function<void(dao::Recordset&)>& alterar);
  bool fTemCashback();
  bool fEstouEmHorarioVerao();

#define CONFIG_HABILITA(codigo, nome, padrao)
#define CONFIG_HABILITA_PRIVADO(codigo, nome, padrao) bool nome = false;
#include "core/config/configBASE_Habilita.inc"
#undef CONFIG_HABILITA
#undef CONFIG_HABILITA_PRIVADO

#define CONFIG_CAMPO(campo, nome, tipo, regra, padrao, corte)
#define CONFIG_CAMPO_PRIVADO(campo, nome, tipo, regra, padrao, corte) tipo nome{};
#include "core/config/configBASE_Campos.inc"
#undef CONFIG_CAMPO
#undef CONFIG_CAMPO_PRIVADO

  QString cfgValores_;
};

// The program's configuration, loaded on first use from BaseZenfa.
inline std::unique_ptr<configBASE> ConfigBASE_Programa;
configBASE& configuracaoEmpresa();
