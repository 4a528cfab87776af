/*
 * Builds the list of records of one kind whose linked photo file is missing, using a scratch
 * Access database in a temporary folder. The constructor lists the photo folder once and reads
 * every link from the photo database. It writes only the missing links, inside one DAO
 * transaction, and then closes the scratch database. consultar passes the stored database path to
 * the query over the main database.
 */
#include "core/output/FotosAusentes.h"

#include "core/db/BasesDoPrograma.h"
#include "core/db/TransacaoDao.h"
#include "core/files/LeituraPasta.h"
#include "core/files/mod_Arquivos.h"
#include "core/output/SemFotos.h"
#include "core/photos/ArmazemFotos.h"
#include "core/photos/BaseFotosAberta.h"
#include "core/platform/ErrosSistema.h"

#include <QDir>
#include <QSet>

namespace fotos_ausentes {
namespace {

// The names of the folder's files, as they are written.
QSet<QString> nomesDosArquivos(const QString& pasta) {
  QSet<QString> nomes;
  mod_Arquivos::LeituraPasta leitura(pasta);
  // Subfolders are skipped, and names are kept with their case, so the later lookup is
  // case-sensitive.
  while (const auto entrada = leitura.proxima())
    if (!entrada->pasta) nomes.insert(entrada->nome);
  return nomes;
}

// Whether the photo the record shows is missing, judged as the photo box judges it: the
// name is looked for exactly as it is written.
bool ausente(const QString& arquivo, const QString& pasta, const QSet<QString>& nomes) {
  if (arquivo.isEmpty()) return true;
  // A bare file name is checked against the set read once; a name with a path is checked on disk,
  // relative to the folder.
  if (mod_Arquivos::fNomeSimples(arquivo)) return !nomes.contains(arquivo);
  return !mod_Arquivos::fExisteArquivo(pasta + QDir::separator() + arquivo);
}

}  // namespace

ListaAusentes::ListaAusentes(int tipo, const QString& pasta) : tipo_(tipo) {
  // The scratch database lives in the temporary directory, which must have been created;
  // QTemporaryDir removes it together with this object.
  if (!pasta_.isValid()) throw erros::falha(erros::AcessoCaminhoArquivo);
  banco_ = pasta_.filePath("Ausentes.mdb");
  const QSet<QString> nomes = nomesDosArquivos(pasta);

  const bool codigoTexto = armazem::cadastro(tipo).codigoTexto;
  auto banco = DBEngine().CreateDatabase(banco_, {});
  // The Codigo column takes the kind's key type, text or long, so the copied codes keep their
  // type.
  banco->Execute(QString("CREATE TABLE Ausentes (Codigo %1, Arquivo TEXT(255))")
                     .arg(codigoTexto ? "TEXT(255)" : "LONG"),
                 dao::dbFailOnError);
  {
    BaseFotosAberta fotos;
    auto vinculos = fotos->CONSULTA_Carregar(
        QString("SELECT codigo, arquivo FROM %1").arg(armazem::cadastro(tipo).tabela),
        camada::SoLeitura, camada::ChamadorTrataErro, camada::TempoLimite);
    auto destino = banco->OpenRecordset("Ausentes", dao::dbOpenTable, 0);
    TransacaoDao transacao(DBEngine());
    for (; vinculos && !vinculos->Eof(); vinculos->MoveNext()) {
      const QString arquivo = vinculos->valor(1).toString();
      if (!ausente(arquivo, pasta, nomes)) continue;
      destino->AddNew();
      destino->definirValor(0, vinculos->valor(0));
      // An empty link is stored as null, not as an empty string.
      destino->definirValor(1, arquivo.isEmpty() ? dao::Valor() : dao::Valor(arquivo));
      destino->Update();
      ++quantidade_;
    }
    transacao.confirmar();
    destino->Close();
    if (vinculos) vinculos->Close();
  }
  banco->Close();
}

std::unique_ptr<dao::Recordset> ListaAusentes::consultar() const {
  return sem_fotos::fConsultarLista(sem_fotos::fConsultaFotosAusentes(baseZenfa(), tipo_, banco_));
}

}  // namespace fotos_ausentes
