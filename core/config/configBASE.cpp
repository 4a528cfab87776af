/*
 * Loads and saves the company configuration held by configBASE. carregar reads the single
 * TABELA_CONFIG row, adds a default row when the table is empty and fills in a null master
 * password. It then reads the settings and fields, works out the derived flags and reads the
 * cfgValores memo into its working copy, wrapping the steps that may fail in passo. The write-back
 * methods go through gravarLinha, so their failures reach the caller. Dates stored in the database
 * are compared as jet serial day numbers; configuracaoEmpresa creates the shared instance on first
 * use.
 */
#include "core/config/configBASE.h"

#include "core/db/BasesDoPrograma.h"
#include "core/errors/mod_TratamentoErro.h"
#include "core/permissions/mod_Cust_Modulo_Permissoes.h"
#include "core/platform/ConfiguracaoPrograma.h"
#include "core/platform/Plataforma.h"
#include "core/vb/ConversoesVB.h"
#include "core/vb/DatasJet.h"

#include <optional>

namespace {

// Every step of the loading stands alone: a failure leaves what it would have set as it was.
template <typename Passo>
void passo(Passo corpo) {
  // Only Falha is swallowed; any other exception leaves the step and reaches the caller.
  try {
    corpo();
  } catch (const Falha&) {
  }
}

// True only when the connection object exists and reports itself open.
bool bancoAberto() {
  const Camada_BaseDados& base = baseZenfa();
  return base.BancoDados && base.BancoDados->aberto();
}

// The master password a new or repaired row receives, in its stored form; nothing while
// the installation has not set one.
std::optional<QString> senhaMestrePadrao() {
  // Nothing when the installation has no master password; otherwise its stored (encoded) form.
  const auto senha = configuracao::ler(configuracao::SenhaMestre);
  if (!senha) return std::nullopt;
  return mod_Cust_Modulo::fCodificarSenha(*senha);
}

void adicionarLinhaPadrao(dao::Recordset& rs) {
  // The new row receives these defaults in this order, then a master password only when one is
  // set.
  rs.AddNew();
  const std::pair<const char*, QVariant> valores[] = {{"Situacao_Tributaria_ICM_Saida_NE", "00"},
                                                      {"Aliquota_ICM_Saida_NE", 17},
                                                      {"Base_ICM_Saida_NE", 100},
                                                      {"MargemLucro", 60},
                                                      {"UF", "RS"},
                                                      {"Tamanho_codigo", 4},
                                                      {"Desconto", 0},
                                                      {"UltimoCodPro", 0},
                                                      {"TaxaJuros", 0},
                                                      {"imposto", 0},
                                                      {"Percent1", 0},
                                                      {"Percent2", 0},
                                                      {"Percent3", 0},
                                                      {"TabPreco1", 0},
                                                      {"TabPreco2", 0},
                                                      {"TabPreco3", 0},
                                                      {"ICM_Frete", 0},
                                                      {"MINHA_UN", 0},
                                                      {"Dias_Folga", 0},
                                                      {"DiasJuros", 0},
                                                      {"Aliquota_PIS", 0},
                                                      {"Aliquota_Cofins", 0},
                                                      {"Multa", 0},
                                                      {"DigitosInicio", 2},
                                                      {"DigitosCodigo", 4},
                                                      {"DigitosPreco", 7},
                                                      {"Versao", ""},
                                                      {"DescricaoAplicacao", "Aplicação"},
                                                      {"Coletor_Arquivo", "Produto"},
                                                      {"Coletor_Codigo", 14},
                                                      {"Coletor_Quantidade", 6},
                                                      {"BACKUP_QuandoFoiUltimo", ""},
                                                      {"BACKUP_Onde", ""}};
  for (const auto& [campo, valor] : valores) rs.definirValor(campo, valor);
  if (const auto senha = senhaMestrePadrao()) rs.definirValor("Senha", *senha);
  // Saved first, then moved back to the first row, so that carregar no longer sees Eof and reads
  // the row just added.
  rs.Update();
  rs.MoveFirst();
}

void repararSenhaMestre(const dao::Recordset& rs) {
  // Nothing to do when there is no row or the password already has a value.
  if (rs.Eof() || !rs.valor("Senha").isNull()) return;
  // Without a master password set for this installation there is nothing to put there.
  const auto senha = senhaMestrePadrao();
  if (!senha) return;
  // Single quotes are doubled to keep the text inside the SQL literal, e.g. a'b becomes 'a''b';
  // the statement has no WHERE, so every row of TABELA_CONFIG gets it.
  QString sql = "UPDATE TABELA_CONFIG SET SENHA = '" + QString(*senha).replace("'", "''") + "'";
  baseZenfa().COMANDO_Executar(sql, camada::ChamadorTrataErro, camada::NoServidor,
                               camada::DefinirIdioma, camada::TempoLimite);
}

// The platform's clock, so that every date comparison in this file uses the same today.
QDate hoje() { return plataforma::atual().agora().date(); }

// A value that holds a date (a date, or a text that reads as one) as a serial day number.
std::optional<double> serialDe(const QVariant& valor) {
  // An invalid date-time, or one jet::instanteDe rejects, gives nothing; time of day is carried as
  // milliseconds since midnight.
  if (valor.typeId() == QMetaType::QDateTime) {
    const QDateTime data = valor.toDateTime();
    if (!data.isValid()) return std::nullopt;
    const auto instante = jet::instanteDe(data.date().year(), data.date().month(),
                                          data.date().day(), data.time().msecsSinceStartOfDay());
    return instante ? std::optional(jet::serialDe(*instante)) : std::nullopt;
  }
  // Texts are parsed by jet::lerData; a null or any other type gives nothing (doubles are handled
  // by the caller).
  if (valor.typeId() == QMetaType::QString) return jet::lerData(valor.toString());
  return std::nullopt;
}

}  // namespace

// Created on the first call and kept in ConfigBASE_Programa; later calls return the same object.
configBASE& configuracaoEmpresa() {
  if (!ConfigBASE_Programa) ConfigBASE_Programa = std::make_unique<configBASE>();
  return *ConfigBASE_Programa;
}

configBASE::configBASE() { carregar(); }

// The order matters: the row is opened, added if missing and repaired before it is read, and the
// memo is read before the recordset closes.
void configBASE::carregar() {
  std::unique_ptr<dao::Recordset> rs;
  passo([&] {
    rs = baseZenfa().CONSULTA_Carregar("TABELA_CONFIG", camada::ParaEdicao,
                                       camada::ChamadorTrataErro, camada::TempoLimite);
  });
  passo([&] {
    if (rs && rs->Eof()) adicionarLinhaPadrao(*rs);
  });
  passo([&] {
    if (rs) repararSenhaMestre(*rs);
  });
  // These run outside passo, so a Falha they throw leaves carregar and reaches whoever constructs
  // the object.
  carregarHabilitas();
  Sub_Ajusta_CRT();
  // Fields are read only when a row exists; otherwise the properties keep their default values.
  if (rs && !rs->Eof()) carregarCampos(*rs);
  // Only a row whose TAMANHO_Avisar is false gets the warning turned on and TAMANHO_Maximo set to
  // 1640; a true one keeps its stored maximum.
  if (!TAMANHO_Avisar) {
    TAMANHO_Avisar = true;
    TAMANHO_Maximo = 1640;
  }

  // A zero unit stops the program only while the database is open; with a closed database loading
  // goes on with 0.
  if (MinhaUN == 0 && bancoAberto()) {
    plataforma::mensagem("A unidade de negócio está com valor zero, não é possível prosseguir!",
                         plataforma::Icone::Critico);
    plataforma::encerrarPrograma();
  }

  // -1 stands for all units; otherwise the own unit, e.g. MinhaUN 3 gives 3.
  MinhaUNPadrao = UNPadraoTodas ? -1 : MinhaUN;
  // "###,###,##0.00", or "###,###,##0.0000" when prices are worked with four decimals.
  Mascara_Preco = QString("###,###,##0.00") + (TrabalharPreco4Casas ? "00" : "");
  // SemAcentos makes "Família" read "FAMILIA", so case and accents do not matter here.
  bAplicacao_Familia = SemAcentos(DescricaoAplicacao) == "FAMILIA";
  // Both tokens must be non-blank; spaces alone count as missing.
  UtilizaCFE = !IDToken.trimmed().isEmpty() && !Token.trimmed().isEmpty();
  COLETOR_Variavel = false;
  COLETOR_Separador = ",";
  Estou_em_HV = fEstouEmHorarioVerao();
  passo([&] {
    const QVariant texto = rs && !rs->Eof() ? rs->valor("cfgValores") : QVariant();
    // A null memo becomes empty and then just "\r\n".
    cfgValores_ = texto.isNull() ? QString() : texto.toString();
    // Every entry ends with a line break; one added to a list that already ends with one
    // would make the memo grow with each saving.
    if (!cfgValores_.endsWith("\r\n")) cfgValores_ += "\r\n";
  });
  passo([&] {
    if (rs) rs->Close();
  });

  LegendaTicket = PermiteTickets ? "Ticket" : "Depósito";
  passo([&] {
    auto grade =
        baseZenfa().CONSULTA_Carregar("SELECT COUNT(CODIGO) FROM TABELA_GRADE", camada::SoLeitura,
                                      camada::ChamadorTrataErro, camada::TempoLimite);
    // True only when the count query returns a row with a count above 0.
    TemProduto_Grade = grade && !grade->Eof() && grade->valor(0).toLongLong() > 0;
  });
  UtilizaSPED = baseZenfa().Existe_Tabela("TABELA_SPED_CONTABILISTA");
  TemBaseOS = baseZenfa().Existe_Campo("TABELA_OS", "NUMERONF");
  // These flags are set here, not read from the database, so after a load GravacaoGeral always
  // writes cfgValores.
  for (bool* novidade :
       {&Novidades_v11, &Pode_Usar_BOX_v11, &Relatorio_Promocoes_v11, &Reajuste_Individual_v11,
        &Mostrar_Aplicacao_v11, &Margem_Promocao_v11, &AbrirGaveta_v11, &NotaEmEspera_v11,
        &Mostrar_Todos_Vendedores_v11, &PreVisualizar_NFe_v11, &Bloquear_PDO_no_PDV_v11,
        &Copiar_Imagem_PDO_v11, &View_Imp_Tela_CFe_v11, &PDO_Comprovante_Clipboard_v11,
        &PDO_Desmembra_pelo_Estoque_v11, &Prod_Ven_Cat_Cli_v11, &Margem_CadPro_v11,
        &ObrigarInfEnderecoCadCli_v11, &API_Consulta_CEP_v11})
    *novidade = true;
  TrocoEmValPgtoPrz = false;
  PDV_Nao_Dar_Desconto_Para_Box = false;
  TemCashback = fTemCashback();
  // 2 fills the memo's properties from the working copy read above, so it must come after
  // cfgValores_ is set.
  Sub_Tbl_Config_cfgValores(2);
  SoClientesDaMinhaUN = false;
  // Last step; on failure DataUltimaVenda keeps what it had, empty in a new object.
  passo([&] { Sub_Carregar_Data_Ultima_Nota(); });
}

void configBASE::gravarLinha(bool adicionarSeVazia,
                             const std::function<void(dao::Recordset&)>& alterar) {
  auto rs = baseZenfa().CONSULTA_Carregar("TABELA_CONFIG", camada::ParaEdicao,
                                          camada::ChamadorTrataErro, camada::TempoLimite);
  // With no recordset nothing is written and nothing is thrown; failures of the query or Update
  // reach the caller.
  if (!rs) return;
  if (adicionarSeVazia && rs->Eof())
    rs->AddNew();
  else
    rs->Edit();
  alterar(*rs);
  rs->Update();
  rs->Close();
}

void configBASE::GravacaoGeral() {
  // The properties go into the working copy first, so that the memo written below holds them.
  if (Novidades_v11) Sub_Tbl_Config_cfgValores(1);
  gravarLinha(true, [this](dao::Recordset& rs) {
    // All fields are written first; the tax pairs below then overwrite their rate and value
    // fields.
    gravarTodosCampos(rs);
    // A tax is kept either as a rate or as a value, as its calculation kind says.
    const struct {
      const QString& calculo;
      const char* campoAliquota;
      const Moeda& aliquota;
      const char* campoValor;
      const Moeda& valor;
    } impostos[] = {
        {CalculoPadraoIPISaida, "Aliquota_IPI_Saida", AliquotaPadraoIPISaida, "Valor_IPI",
         ValorPadraoIPISaida},
        {CalculoPadraoPISSaida, "Aliquota_PIS", AliquotaPadraoPISSaida, "Valor_PIS",
         ValorPadraoPISSaida},
        {CalculoPadraoPISEntrada, "Aliquota_PIS_Entrada", AliquotaPadraoPISEntrada,
         "Valor_PIS_Entrada", ValorPadraoPISEntrada},
        {CalculoPadraoCOFINSSaida, "Aliquota_Cofins", AliquotaPadraoCOFINSSaida, "Valor_Cofins",
         ValorPadraoCOFINSSaida},
        {CalculoPadraoCOFINSEntrada, "Aliquota_Cofins_Entrada", AliquotaPadraoCOFINSEntrada,
         "Valor_Cofins_Entrada", ValorPadraoCOFINSEntrada},
    };
    for (const auto& imposto : impostos) {
      // "P" keeps the rate and zeroes the value, anything else the reverse; e.g. IPI with "P" and
      // rate 10 stores Aliquota_IPI_Saida 10 and Valor_IPI 0.
      const bool percentual = imposto.calculo == "P";
      rs.definirValor(imposto.campoAliquota, percentual ? imposto.aliquota.emDecimal() : 0.0);
      rs.definirValor(imposto.campoValor, percentual ? 0.0 : imposto.valor.emDecimal());
    }
    if (Novidades_v11) rs.definirValor("cfgValores", cfgValores_);
  });
  // The settings are saved after the row, and only when the row's save did not throw.
  gravarHabilitas();
}

void configBASE::Sub_Grava_Contingencia(bool vTemp_Contingencia_FS_DA) {
  Contingencia_FS_DA = vTemp_Contingencia_FS_DA;
  // The property is set first, then the same value is stored through the permission module.
  mod_Cust_Modulo::fPermissao(9131, 0, mod_Cust_Modulo::GravarPermissao, Contingencia_FS_DA);
}

void configBASE::GravacaoBackup() {
  // Only the two backup fields are written; an empty table gets no row here.
  gravarLinha(false, [this](dao::Recordset& rs) {
    gravarCampos(rs, {"BACKUP_QuandoFoiUltimo", "BACKUP_Onde"});
  });
}

void configBASE::GravacaoUltimoCodigoProduto() {
  gravarLinha(false, [this](dao::Recordset& rs) { gravarCampos(rs, {"UltimoCodPro"}); });
}

void configBASE::SalvarTamanhoDataAviso() {
  gravarLinha(false, [this](dao::Recordset& rs) { gravarCampos(rs, {"TAMANHO_DataAviso"}); });
}

void configBASE::Gravacao_Horario_Verao() {
  gravarLinha(false, [this](dao::Recordset& rs) { gravarCampos(rs, {"Hvinicio", "Hvfinal"}); });
  // Recomputed after saving, so the flag follows the dates just stored.
  Estou_em_HV = fEstouEmHorarioVerao();
}

// True only when the flag is set and the sublimit is not exceeded.
void configBASE::Sub_Ajusta_CRT() { SimplesNacional = FlagSimplesNacional && !ExcessoSublimite; }

void configBASE::Sub_Carregar_Data_Ultima_Nota() {
  auto rs = baseZenfa().CONSULTA_Carregar("SELECT MAX(dia) AS DataMax FROM Tabela_Nota1 ",
                                          camada::SoLeitura, camada::ChamadorTrataErro,
                                          camada::TempoLimite);
  QDate data = hoje();
  if (rs && !rs->Eof()) {
    const QVariant maxima = rs->valor("DataMax");
    // An aggregate of dates may come back as the serial number itself.
    const auto serial =
        maxima.typeId() == QMetaType::Double ? std::optional(maxima.toDouble()) : serialDe(maxima);
    if (serial) {
      const auto instante = jet::instanteDeSerial(*serial);
      if (instante) {
        const jet::PartesData partes = jet::partesDe(*instante);
        data = QDate(partes.ano, partes.mes, partes.dia);
      }
    }
    rs->Close();
  }
  // Never earlier than today: a last note dated yesterday gives today, a later date is kept; no
  // notes or an unreadable date also gives today.
  if (data < hoje()) data = hoje();
  DataUltimaVenda = data.toString("dd/MM/yyyy");
}

// True only when today's serial falls in [Hvinicio, Hvfinal) and UFLocal is in the list; today
// equal to Hvfinal gives false, and a missing or unreadable date gives false.
bool configBASE::fEstouEmHorarioVerao() {
  try {
    const auto inicio = serialDe(Hvinicio);
    const auto fim = serialDe(Hvfinal);
    if (!inicio || !fim) return false;
    const QDate dia = hoje();
    const auto instante = jet::instanteDe(dia.year(), dia.month(), dia.day());
    if (!instante) return false;
    const double serialHoje = jet::serialDe(*instante);
    static const QStringList estados = {"RS", "SC", "PR", "SP", "RJ", "ES",
                                        "MG", "GO", "DF", "MS", "MT"};
    return serialHoje >= *inicio && serialHoje < *fim && estados.contains(UFLocal);
  } catch (const Falha& falha) {
    // A Falha is shown to the user and the answer is false.
    plataforma::mensagem("configBASE.Func_Estou_Agora_Em_Horario_Verao\n" +
                         mod_TratamentoErro::fTextoErro(falha));
    return false;
  }
}

bool configBASE::fTemCashback() {
  try {
    // No web configuration table means no cashback; a missing row also gives false.
    if (!baseZenfa().Existe_Tabela("TABELA_WEB_CONFIG")) return false;
    auto rs = baseZenfa().CONSULTA_Carregar(
        "SELECT * FROM TABELA_WEB_CONFIG WHERE NOME = 'nummus_enviar'", camada::SoLeitura,
        camada::ChamadorTrataErro, camada::TempoLimite);
    if (!rs || rs->Eof()) return false;
    const bool ativo = conversao::cBool(rs->valor("Ativo"));
    rs->Close();
    return ativo;
  } catch (const Falha& falha) {
    // A failure is logged, not shown, and gives false.
    mod_TratamentoErro::Sub_GravaLogErro(mod_TratamentoErro::fTextoErro(falha),
                                         "configBASE.fTemCashback");
    return false;
  }
}

bool configBASE::fPodeUsarBox() {
  // Both fields must exist; it stops at the first one missing.
  return baseZenfa().Existe_Campo("TABELA_CODIGO", "QUANTIDADE") &&
         baseZenfa().Existe_Campo("TABELA_CODIGO", "PRECO_VENDA");
}

QString configBASE::SemAcentos(const QString& vTexto) {
  static const struct {
    const char16_t* de;
    QChar para;
  } trocas[] = {{u"ÁÃÂÀ", 'A'}, {u"ÉÊÈ", 'E'}, {u"ÍÌÎ", 'I'}, {u"ÓÔÕÒ", 'O'}, {u"ÚÙÛ", 'U'},
                {u"Ç", 'C'},    {u"º", 'o'},   {u"ª", 'a'},   {u"§", 'P'},    {u"´", '\''}};
  // Upper case comes first, so only capital accented letters need entries; º and ª have no upper
  // case and become lowercase o and a, e.g. "1ª" gives "1a" and "ação" gives "ACAO".
  QString texto = vTexto.toUpper();
  for (QChar& letra : texto)
    for (const auto& troca : trocas)
      if (QStringView(troca.de).contains(letra)) letra = troca.para;
  return texto;
}
