/*
 * Wraps one bridge host in a QObject that is a child of a window. The constructor asks the bridge
 * for a host and registers repassarEvento with this object as context. Each method turns its
 * QStrings into UTF-8 and calls the matching bridge entry, and verificar turns any non-zero answer
 * into a thrown Falha with the bridge's number and description. The destructor hands the host back
 * to the bridge.
 */
#include "core/bridge/HostContainer.h"

#include "core/bridge/BibliotecaPonte.h"
#include "core/platform/Falha.h"

namespace {

// Zero is success; any other number throws with the filled description, e.g. 91 when no component
// is loaded yet.
void verificar(int resultado, const VavadErro& erro) {
  if (resultado != 0) throw Falha(resultado, QString::fromUtf8(erro.descricao));
}

void repassarEvento(void* contexto, const char* nome, int quantidade, const char* const* nomes,
                    const char* const* valores) {
  // The context is the HostContainer given in the constructor; an event arriving while aoEvento is
  // empty is dropped.
  auto& host = *static_cast<HostContainer*>(contexto);
  if (!host.aoEvento) return;
  ExEventInfo info;
  info.Name = QString::fromUtf8(nome);
  for (int i = 0; i < quantidade; ++i)
    info.EventParameters.Add(QString::fromUtf8(nomes[i]), QString::fromUtf8(valores[i]));
  host.aoEvento(info);
}

}  // namespace

// If ponte::biblioteca() or criarHost throws, no object exists and the destructor never runs;
// events are routed before any component is loaded.
HostContainer::HostContainer(QObject& janela, const QString& nome)
    : QObject(&janela), ponte_(ponte::biblioteca()), host_(ponte_.criarHost()) {
  setObjectName(nome);
  ponte_.receberEventos(host_, repassarEvento, this);
}

HostContainer::~HostContainer() { ponte_.destruirHost(host_); }

bool HostContainer::LoadControl(const QString& classe, const QString& arquivo) {
  VavadErro erro{};
  // The QByteArray temporaries from toUtf8() live until the end of the full statement, so the
  // pointers stay valid for the whole call.
  const int resultado =
      ponte_.carregar(host_, classe.toUtf8().constData(), arquivo.toUtf8().constData(), &erro);
  // 1 gives true; 0 (file or class missing) passes verificar and gives false; any other number
  // throws.
  if (resultado == 1) return true;
  verificar(resultado, erro);
  return false;
}

void HostContainer::Inicializar() {
  VavadErro erro{};
  verificar(ponte_.inicializar(host_, &erro), erro);
}

QString HostContainer::Executar(const QString& comando) {
  VavadErro erro{};
  // Starts as an empty text so an answer left unset reads as empty; it is copied at once because
  // it is valid only until the next call on this host.
  const char* resposta = "";
  verificar(ponte_.executar(host_, comando.toUtf8().constData(), &resposta, &erro), erro);
  return QString::fromUtf8(resposta);
}

void HostContainer::definirPropriedade(const QString& nome, const QString& valor) {
  VavadErro erro{};
  verificar(ponte_.definirPropriedade(host_, nome.toUtf8().constData(), valor.toUtf8().constData(),
                                      &erro),
            erro);
}

void HostContainer::SetTemaAtual(int tema) { ponte_.definirTema(host_, tema); }

void HostContainer::Registrar(const QString& id, const QString& valor) {
  VavadErro erro{};
  verificar(ponte_.registrar(host_, id.toUtf8().constData(), valor.toUtf8().constData(), &erro),
            erro);
}

void HostContainer::Deletar(const QString& id) {
  VavadErro erro{};
  verificar(ponte_.deletar(host_, id.toUtf8().constData(), &erro), erro);
}
