#include "core/photos/ArmazemFotos.h"
#include "gui/main/Principal.h"
#include "core/files/mod_SelecionarPasta.h"
#include "core/db/BasesDoPrograma.h"
#include "core/errors/mod_TratamentoErro.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/Plataforma.h"
#include "gui/controls/ComboDuasColunas.h"

#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString FiltroImagens =
    "Imagens (*.jpg;*.bmp;*.gif;*.pcx)|*.jpg;*.bmp;*.gif;*.pcx|Todos Arquivos (*.*)|*.*";


}  // namespace

void Principal::Command1_Click() {
  const int tipo = tipoSelecionado();
  if (tipo < 0) return;
  comando("Principal.Command1_Click", [this, tipo] {
    ComboDuasColunas* lista = combo(tipo);
    if (lista->currentIndex() < 0) {
      plataforma::mensagem(QString("Selecione um %1 para escolher uma fotografia.")
                               .arg(armazem::cadastro(tipo).nomeSelecione),
                           plataforma::Icone::Informacao);
      return;
    }
    const auto escolhido = plataforma::atual().mostrarDialogo(
        {plataforma::TipoDialogo::Abrir, {}, txArquivo_->text(), FiltroImagens, {}});
    pVoltarDiretorio();
    if (!escolhido) return;
    const FotoCarregada foto = lerFoto(*escolhido);
    if (!foto.carregou) return;
    const QString codigo = lista->valor().toString();
    abrirBaseFotos();
    auto rs = BaseFotos->CONSULTA_Carregar(
        QString("SELECT * FROM %1 WHERE ").arg(armazem::cadastro(tipo).tabela) +
            armazem::condicaoCodigo(tipo, codigo),
        false, true, 270);
    const bool existe = rs && !rs->Eof();
    if (rs) rs->Close();
    BaseFotos->EDITAR_Limpar();
    BaseFotos->EDITAR_CampoValor("arquivo", QFileInfo(*escolhido).fileName(), 0);
    BaseFotos->EDITAR_CampoValor("codigo", codigo, armazem::cadastro(tipo).codigoTexto ? 0 : 1);
    if (existe)
      BaseFotos->EDITAR_Executar_UPDATE(armazem::cadastro(tipo).tabela, armazem::condicaoCodigo(tipo, codigo),
                                        true, false, 3);
    else
      BaseFotos->EDITAR_Executar_INSERT(armazem::cadastro(tipo).tabela, true, false, false);
    if (tipo == 0) armazem::pGravarDataWeb(codigo);
    mostrarImagem(tipo, *escolhido, foto);
  });
}

void Principal::Command2_Click() {
  const int tipo = tipoSelecionado();
  if (tipo < 0) return;
  comando("Principal.Command2_Click", [this, tipo] {
    abrirBaseFotos();
    const QString codigo = combo(tipo)->valor().toString();
    if (tipo == 0 || !codigo.isEmpty()) {
      QString sql = QString("DELETE * FROM %1 WHERE ").arg(armazem::cadastro(tipo).tabelaRemocao) +
                    armazem::condicaoCodigo(tipo, codigo);
      BaseFotos->COMANDO_Executar(sql, true, false, true, 270);
      if (tipo == 0) armazem::pGravarDataWeb(codigo);
    }
    mostrarImagem(tipo, {}, {});
  });
}

void Principal::Command6_Click() {
  comando("Principal.Command6_Click", [this] {
    abrirBaseFotos();
    auto rs = BaseFotos->CONSULTA_Carregar("SELECT * FROM tabela_caminho", false, true, 270);
    const bool existe = rs && !rs->Eof();
    if (rs) rs->Close();
    BaseFotos->EDITAR_Limpar();
    BaseFotos->EDITAR_CampoValor("diretorio", txArquivo_->text(), 0);
    if (existe)
      BaseFotos->EDITAR_Executar_UPDATE("tabela_caminho", "diretorio <> ''", true, false, 3);
    else
      BaseFotos->EDITAR_Executar_INSERT("tabela_caminho", true, false, false);
  });
}

void Principal::imgAbrir_Click() {
  PastaFotos = mod_SelecionarPasta::fSelecionarPasta(this, "Selecione a pasta.");
  if (!PastaFotos.isEmpty()) txArquivo_->setText(PastaFotos);
}
