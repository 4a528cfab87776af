/*
 * Checks login passwords and lists the business units the user may use. fVerificarSenha builds a
 * query over TABELA_FUN from the typed text. The text is encoded by fCodificarSenha and compared
 * with SENHA alone or with SENHA followed by SENHA_AUXILIAR, and the answer fills the shared
 * ResultadoSenha. The master code goes to fSenhaMestre instead, which accepts today's day number
 * when the configuration allows it, or the password stored in tabela_config. The remaining
 * routines build an SQL nickname-or-name expression, wait while events are processed, and filter
 * business units by permission.
 */
#include "core/access/mod_Cust_Modulo.h"

#include "core/db/BasesDoPrograma.h"
#include "core/platform/ConfiguracaoPrograma.h"
#include "core/platform/Plataforma.h"
#include "core/vb/DatasJet.h"

#include <chrono>

namespace mod_Cust_Modulo {
namespace {

// An encoded password is data, whatever characters the encoding gives.
const auto entreApostrofos = &Camada_BaseDados::entreApostrofos;

// The condition on the stored passwords for a typed text. The auxiliary password is stored
// encoded by itself, from its own first position, like the password. Encoding the joined
// text gives the joined encodings only when the password's length is even; for each odd
// length the two parts are compared one by one.
QString condicaoSenha(const QString& digitada) {
  const QString codificada = entreApostrofos(fCodificarSenha(digitada));
  QString condicao = "(SENHA = " + codificada + " OR SENHA + SENHA_AUXILIAR = " + codificada;
  // Every odd split is tried: for a five-character text, lengths 1 and 3 each give a condition of
  // the encoded first part against SENHA and the encoded rest against SENHA_AUXILIAR.
  for (qsizetype tamanho = 1; tamanho < digitada.size(); tamanho += 2)
    condicao += " OR (SENHA = " + entreApostrofos(fCodificarSenha(digitada.left(tamanho))) +
                " AND SENHA_AUXILIAR = " + entreApostrofos(fCodificarSenha(digitada.mid(tamanho))) +
                ")";
  return condicao + ") ";
}

// Today's number in the OLE date count (31 December 1899 is day 1).
QString codigoDoDia() {
  const QDate hoje = plataforma::atual().agora().date();
  const auto instante = jet::instanteDe(hoje.year(), hoje.month(), hoje.day());
  return instante ? QString::number(qint64(jet::serialDe(*instante))) : QString();
}

}  // namespace

Resultado_Senha fVerificarSenha(std::int32_t vCodigo, QString& vSenha) {
  // Resetting first means a failed check never leaves a previous result behind.
  ResultadoSenha = {};
  if (vCodigo == CodigoMestre) {
    if (fSenhaMestre(vSenha)) ResultadoSenha = {true, CodigoMestre, "MESTRE"};
    return ResultadoSenha;
  }
  Camada_BaseDados& base = baseZenfa();
  const QString verdadeiro = base.Con_Boolean(true);
  // Example: "abc--" is tried, then "abc-", then "abc"; the loop ends at the first match or once
  // the text no longer ends in a hyphen.
  for (;;) {
    QString sql = "SELECT * FROM TABELA_FUN WHERE " + condicaoSenha(vSenha) +
                  " AND (GERENTE = " + verdadeiro + " OR ADMINISTRATIVO = " + verdadeiro + ")";
    // Any code other than a positive one leaves every manager or administrative employee eligible,
    // and the first row returned wins.
    if (vCodigo > 0) sql += " AND CODIGO = " + QString::number(vCodigo);
    auto rs = base.CONSULTA_Carregar(sql, camada::SoLeitura, camada::ChamadorTrataErro,
                                     camada::TempoLimite);
    // A failed query gives no recordset and is treated like no match, so the loop goes on to the
    // hyphen step.
    if (rs && !rs->Eof()) {
      ResultadoSenha = {true, rs->valor("CODIGO").toInt(), rs->valor("NOME").toString()};
      rs->Close();
      return ResultadoSenha;
    }
    if (!vSenha.endsWith('-')) return ResultadoSenha;
    vSenha.chop(1);
  }
}

bool fSenhaMestre(QString& vSenha) {
  if (configuracao::ligado(configuracao::CodigoDiario) && vSenha == codigoDoDia()) return true;
  if (vSenha.trimmed().isEmpty()) return false;
  const QString armazenada = fSenhaConfiguracao();
  // A database without a master password has none to match.
  return !armazenada.isEmpty() && fCodificarSenha(vSenha).toUpper() == armazenada.toUpper();
}

QString fSenhaConfiguracao() {
  auto rs = baseZenfa().CONSULTA_Carregar("Select senha from tabela_config ", camada::SoLeitura,
                                          camada::CamadaTrataErro, camada::TempoLimite);
  if (!rs) return {};
  if (rs->Eof()) {
    plataforma::mensagem("Não encontrado o registro de configuração.", plataforma::Icone::Critico);
    return {};
  }
  const QString senha = rs->valor(0).toString();
  rs->Close();
  return senha;
}

QString Func_Nome_Apelido_Func(const Camada_BaseDados& vBase, const QString& vTabela,
                               const QString& vTextoSemNome) {
  const auto vazio = [&vBase](const QString& campo) {
    return "(" + vBase.Con_IsNull(campo, false) + " OR " + vBase.Con_Trim(campo) + " = '')";
  };
  const QString apelido = vTabela + ".Apelido";
  QString nome = vTabela + ".Nome";
  if (!vTextoSemNome.isEmpty())
    nome = vBase.Con_IIf(vazio(nome), vBase.Con_Texto(vTextoSemNome), nome, false);
  return vBase.Con_IIf(vazio(apelido), nome, apelido, false);
}

void Esperar(double vSegundos) {
  plataforma::Plataforma& p = plataforma::atual();
  // Because the clock is monotonic, changes to the wall clock do not affect the wait. Fractions
  // are cut to whole milliseconds, so 0.0005 seconds does not wait at all.
  const auto fim =
      p.relogioMonotonico() + std::chrono::milliseconds(static_cast<long long>(vSegundos * 1000));
  while (p.relogioMonotonico() < fim) p.processarEventos();
}

UNsPermitidas pListarUNsPermitidas(std::int32_t k) {
  auto rs =
      baseZenfa().CONSULTA_Carregar("SELECT CODIGO FROM TABELA_UNIDADE_NEGOCIO", camada::SoLeitura,
                                    camada::ChamadorTrataErro, camada::TempoLimite);
  QList<std::int32_t> unidades;
  // All unit codes are read and the recordset is closed before any permission is checked.
  for (; rs && !rs->Eof(); rs->MoveNext()) unidades << rs->valor(0).toInt();
  if (rs) rs->Close();
  UNsPermitidas permitidas;
  QStringList codigos;
  for (const std::int32_t unidade : unidades) {
    // Example: unit 3 with k = 2 checks right 7020003.
    if (!fPermissao(7000000 + unidade + k * 10000, UsuarioAtual.Codigo, LerPermissao, false))
      continue;
    codigos << QString::number(unidade);
    ++permitidas.quantidade;
  }
  permitidas.lista = codigos.join(',');
  return permitidas;
}

}  // namespace mod_Cust_Modulo
