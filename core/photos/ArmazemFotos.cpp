/*
 * Reads and writes the photo database's link tables and its folder row. Each public function opens
 * a BaseFotosAberta for its own length, so the base is released on return or on a throw. cadastro
 * gives each kind's tables and whether its code is text, and condicaoCodigo builds the one WHERE
 * clause that lookup, update and delete all share. Linking first looks for an existing row, then
 * updates it or inserts one with the same fields. For products, linking and removing also set the
 * web date in the Zenfa database. fCarregarFoto settles the file's name in the folder before it
 * links it.
 */
#include "core/photos/ArmazemFotos.h"

#include "core/db/BasesDoPrograma.h"
#include "core/files/mod_Arquivos.h"
#include "core/photos/BaseFotosAberta.h"
#include "core/photos/CopiaNaPasta.h"
#include "core/platform/Falha.h"
#include "core/platform/Plataforma.h"

#include <QDir>

namespace armazem {
namespace {

// Whether the record already has a row in its link table.
bool temVinculo(BaseFotosAberta& base, int tipo, const QString& codigo) {
  // This is the same condition the later UPDATE uses, so the row found here is the row that gets
  // replaced.
  auto rs = base->CONSULTA_Carregar(
      QString("SELECT * FROM %1 WHERE ").arg(cadastro(tipo).tabela) + condicaoCodigo(tipo, codigo),
      camada::SoLeitura, camada::ChamadorTrataErro, camada::TempoLimite);
  // A null recordset counts as no row, so the caller inserts.
  const bool existe = rs && !rs->Eof();
  if (rs) rs->Close();
  return existe;
}

}  // namespace

const Cadastro& cadastro(int tipo) {
  // This is indexed directly by tipo, so tipo must be 0 to 3 in the header's order. tabelaRemocao
  // differs from tabela only in letter case.
  static const Cadastro cadastros[] = {
      {"tabela_pro_fotos", "Tabela_pro_fotos", true, "PRODUTO"},
      {"tabela_cli_fotos", "Tabela_cli_fotos", false, "CLIENTE"},
      {"tabela_fun_fotos", "Tabela_fun_fotos", false, "FUNCIONÁRIO"},
      {"tabela_for_fotos", "Tabela_for_fotos", false, "FORNECEDOR"},
  };
  return cadastros[tipo];
}

QString condicaoCodigo(int tipo, const QString& codigo) {
  // A product code 12 gives codigo = '12', while a customer's 12 gives codigo = 12.
  if (cadastro(tipo).codigoTexto) return "codigo = " + Camada_BaseDados::entreApostrofos(codigo);
  // Codes of the other kinds go in unquoted, so they must already be a number's text.
  return "codigo = " + codigo;
}

void pGravarDataWeb(const QString& codigo) {
  Camada_BaseDados& base = baseZenfa();
  // Con_DataHora writes today's date with no time, as a quoted date literal, and Con_Texto quotes
  // the code.
  QString sql =
      "UPDATE Tabela_Pro SET Data_Web = " +
      base.Con_DataHora(plataforma::atual().agora().date(), data_hora::SemHora,
                        data_hora::ComFormatacao, data_hora::ComApostrofe, data_hora::ComData) +
      " WHERE Codigo = " + base.Con_Texto(codigo);
  // This runs on the Zenfa base, not on BaseFotos.
  base.COMANDO_Executar(sql, camada::ChamadorTrataErro, camada::NoServidor, camada::DefinirIdioma,
                        camada::TempoLimite);
}

FotoDoCadastro fFotoDoCadastro(int tipo, const QString& codigo, const QString& pasta) {
  BaseFotosAberta base;
  auto rs = base->CONSULTA_Carregar(
      QString("SELECT * FROM %1 WHERE ").arg(cadastro(tipo).tabela) + condicaoCodigo(tipo, codigo),
      camada::SoLeitura, camada::ChamadorTrataErro, camada::TempoLimite);
  FotoDoCadastro foto;
  // With no row, situacao stays SemVinculo and caminho stays empty.
  if (rs && !rs->Eof()) {
    const QString arquivo = rs->valor("Arquivo").toString();
    // The folder's own separator is kept; the name is put after one more.
    const QString caminho = pasta + QDir::separator() + arquivo;
    // An empty Arquivo is Ausente without the disk being checked.
    if (arquivo.isEmpty() || !mod_Arquivos::fExisteArquivo(caminho))
      foto.situacao = FotoDoCadastro::Situacao::Ausente;
    else
      foto = {FotoDoCadastro::Situacao::Presente, caminho};
  }
  if (rs) rs->Close();
  return foto;
}

void pVincularFoto(int tipo, const QString& codigo, const QString& arquivo, DataWeb dataWeb) {
  BaseFotosAberta base;
  // The lookup is done and closed before EDITAR_Limpar, because both work on the same base.
  const bool existe = temVinculo(base, tipo, codigo);
  base->EDITAR_Limpar();
  base->EDITAR_CampoValor("arquivo", arquivo, tipo_campo::Texto);
  // Non-product codes go in as Expressao, so the number is written as it is.
  base->EDITAR_CampoValor("codigo", codigo,
                          cadastro(tipo).codigoTexto ? tipo_campo::Texto : tipo_campo::Expressao);
  if (existe)
    base->EDITAR_Executar_UPDATE(cadastro(tipo).tabela, condicaoCodigo(tipo, codigo),
                                 camada::ChamadorTrataErro, camada::NoServidor, TempoLimiteEdicao);
  else
    base->EDITAR_Executar_INSERT(cadastro(tipo).tabela, camada::ChamadorTrataErro,
                                 insercao::RegistroNovo, insercao::ChaveAutomatica);
  // The web date is written only after the link is written, and only for products.
  if (tipo == 0 && dataWeb == DataWeb::Gravar) pGravarDataWeb(codigo);
}

QString fCarregarFoto(int tipo, const QString& codigo, const QString& escolhido,
                      const QString& pasta) {
  // The name is settled, with a copy made if one is needed, before any link is written.
  const QString nome = fNomeNaPasta(escolhido, pasta);
  pVincularFoto(tipo, codigo, nome);
  // QDir::filePath joins with '/', unlike the native separator that fFotoDoCadastro uses.
  return QDir(pasta).filePath(nome);
}

void pRemoverVinculo(int tipo, const QString& codigo) {
  BaseFotosAberta base;
  // An empty non-product code would leave the condition with no value after "codigo =", so nothing
  // is deleted. A product's empty code still matches codigo = ''.
  if (tipo != 0 && codigo.isEmpty()) return;
  QString sql = QString("DELETE * FROM %1 WHERE ").arg(cadastro(tipo).tabelaRemocao) +
                condicaoCodigo(tipo, codigo);
  base->COMANDO_Executar(sql, camada::ChamadorTrataErro, camada::NoServidor, camada::DefinirIdioma,
                         camada::TempoLimite);
  // The web date is set even when no row matched.
  if (tipo == 0) pGravarDataWeb(codigo);
}

std::optional<QString> fPastaGravada() {
  // Start-up goes on with the program folder whatever fails here.
  try {
    BaseFotosAberta base;
    auto rs = base->CONSULTA_Carregar("SELECT * FROM tabela_caminho", camada::SoLeitura,
                                      camada::CamadaTrataErro, camada::TempoLimite);
    std::optional<QString> pasta;
    // A throw from Close still returns the folder that was already read.
    try {
      if (rs && !rs->Eof()) pasta = rs->valor("Diretorio").toString();
      if (rs) rs->Close();
    } catch (const Falha&) {
    }
    return pasta;
  } catch (const Falha&) {
    return std::nullopt;
  }
}

QString fPastaDasFotos() {
  // A stored empty folder is returned as it is. Only a missing row or a failure falls back to the
  // current folder, with native separators.
  return fPastaGravada().value_or(QDir::toNativeSeparators(plataforma::atual().pastaAtual()));
}

void pGravarPasta(const QString& pasta) {
  BaseFotosAberta base;
  auto rs = base->CONSULTA_Carregar("SELECT * FROM tabela_caminho", camada::SoLeitura,
                                    camada::ChamadorTrataErro, camada::TempoLimite);
  const bool existe = rs && !rs->Eof();
  if (rs) rs->Close();
  // The fields are cleared after the lookup, so the edit holds only diretorio.
  base->EDITAR_Limpar();
  base->EDITAR_CampoValor("diretorio", pasta, tipo_campo::Texto);
  if (existe)
    // Every row: an empty or null folder is replaced too, and no second row is made.
    base->EDITAR_Executar_UPDATE("tabela_caminho", "1 = 1", camada::ChamadorTrataErro,
                                 camada::NoServidor, TempoLimiteEdicao);
  else
    base->EDITAR_Executar_INSERT("tabela_caminho", camada::ChamadorTrataErro,
                                 insercao::RegistroNovo, insercao::ChaveAutomatica);
}

}  // namespace armazem
