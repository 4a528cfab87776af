#include "core/bridge/DisponibilidadePonte.h"

#include "core/bridge/BibliotecaPonte.h"
#include "core/bridge/HostContainer.h"
#include "core/files/mod_Arquivos.h"
#include "core/platform/Falha.h"
#include "core/updates/ClassAtualizacoes.h"
#include "core/updates/DadosArquivos.h"
#include "core/updates/RegistroVersao.h"

#include <QStringList>
#include <QVariant>

namespace ponte {
namespace {

JanelasDoPrograma janelas_;
bool testada_ = false;
bool disponivel_ = false;

QObject* janelaDoTeste(QObject* janela) {
  if (janela) return janela;
  if (janelas_.primeiraCarregada)
    if (QObject* primeira = janelas_.primeiraCarregada()) return primeira;
  if (!janelas_.carregar) return nullptr;
  const QStringList nomes = QString(
                                "frm_Deposito;frm_Deposito_Menu;frm_Mensagem;frmStatus;"
                                "frm_Status;frm_MsgBox;frm_Objetos;Form1;Form2")
                                .split(';');
  for (const QString& nome : nomes) {
    if (QObject* carregada = janelas_.carregar(nome)) {
      carregada->setProperty("Tag", QStringLiteral("DESTRUIR"));
      return carregada;
    }
  }
  return nullptr;
}

// The bridge file exists but does not load as a bridge. Without a type library to tell a
// sound installation from a broken one, only a file of ours is removed: the next update
// fetches it again. Another maker's file is left alone.
void apagarPonteInvalida() {
  QString arquivo = "DaRidurire.dll", local, site, titulo, minima, dependencias;
  if (!Atualizacoes().Informacoes(0, arquivo, local, site, titulo, minima, dependencias)) return;
  DadosArquivos dados;
  dados.definirCaminho(local);
  if (dados.CompanyName.trimmed().toUpper() == VAVAD_FABRICANTE)
    mod_Arquivos::pApagarArquivo(local, false);
}

}  // namespace

void definirJanelas(JanelasDoPrograma janelas) { janelas_ = std::move(janelas); }

QObject* janela(const QString& nome) {
  return janelas_.carregar ? janelas_.carregar(nome) : nullptr;
}

bool DaRidurireDisponivel(QObject* janela, bool refazer) {
  if (testada_ && !refazer) return disponivel_;
  testada_ = true;
  disponivel_ = false;
  QObject* hospedeira = janelaDoTeste(janela);
  if (!hospedeira) return false;
  try {
    delete new HostContainer(*hospedeira, "Control_Teste_Ex");
    disponivel_ = true;
  } catch (const Falha& falha) {
    if (falha.numero() == PonteInvalida) apagarPonteInvalida();
  }
  return disponivel_;
}

bool PonteTestada() { return testada_; }
bool PonteDisponivel() { return disponivel_; }

}  // namespace ponte
