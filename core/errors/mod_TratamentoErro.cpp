/*
 * Reports failures to the user and appends entries to the text logs in the LOGs subfolder of the
 * program folder. Each public routine runs its body through semDeixarEscapar, so a failure while
 * reporting shows one box of its own and goes no further. Sub_MsgErr_GravaLog and Sub_GravaLogErro
 * set the shared DataHoraLog before writing and clear it afterwards. sub_Grava_Log, called with
 * MesmaDataHora, therefore stamps the entry with that same time. Passwords are removed by
 * fSemSenhas before any text is shown or written.
 */
#include "core/errors/mod_TratamentoErro.h"

#include "core/files/mod_Arquivos.h"
#include "core/platform/ErrosSistema.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/Plataforma.h"
#include "core/platform/TextoPlataforma.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cmath>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace mod_TratamentoErro {
namespace {

FonteDetalhesBanco& fonteDetalhes() {
  // The source is a function-local static built on first use. It stays an empty function until
  // definirDetalhesBanco installs one, which is why callers test it before calling it.
  static FonteDetalhesBanco fonte;
  return fonte;
}

QString carimbo() { return plataforma::atual().agora().toString("yyyy/MM/dd HH:mm:ss"); }

void mostrarCritico(const QString& texto) {
  plataforma::mensagem(texto, plataforma::Icone::Critico);
}

// The report of a failure while reporting: its own box, nothing else.
void mostrarFalhaPropria(const Falha& falha, const char* rotina) {
  // Showing the box can itself fail, and that failure is dropped because there is nowhere left to
  // report it.
  try {
    mostrarCritico(fTextoErro(falha) + "! (mod_TratamentoErro." + rotina + ")");
  } catch (...) {
  }
}

template <typename Corpo>
void semDeixarEscapar(const char* rotina, Corpo corpo) {
  try {
    corpo();
  } catch (const Falha& falha) {
    mostrarFalhaPropria(falha, rotina);
  } catch (const std::exception& e) {
    mostrarFalhaPropria(Falha(erros::ErroInterno, QString::fromLocal8Bit(e.what())), rotina);
  } catch (...) {
    mostrarFalhaPropria(erros::falha(erros::ErroInterno), rotina);
  }
}

// Without O_NONBLOCK a FIFO in the log's place would hold the open until a reader comes.
bool abrirParaAcrescentar(QFile& log) {
#ifdef Q_OS_UNIX
  // The descriptor is opened here and handed to QFile, which closes it from then on through
  // AutoCloseHandle. If QFile refuses it, it is closed by hand below.
  const int descritor = ::open(QFile::encodeName(log.fileName()).constData(),
                               O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (descritor < 0) return false;
  if (log.open(descritor, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle))
    return true;
  ::close(descritor);
  return false;
#else
  return log.open(QIODevice::WriteOnly | QIODevice::Append);
#endif
}

double tamanhoEmMB(const QString& arquivo) {
  qint64 bytes = QFileInfo(arquivo).size();
  // A negative size is taken as 2147483647 bytes, which rounds to 2048.00 MB and so is over
  // TamanhoMaximoLogMB. Otherwise the size is rounded to two decimals: 5000000 bytes is 4.768 MB,
  // times 100 is 476.8, rounded is 477, which gives 4.77.
  if (bytes < 0) bytes = 2147483647;
  return std::round(bytes / 1048576.0 * 100.0) / 100.0;
}

}  // namespace

QString fTextoErro(const Falha& falha) {
  return "Ocorreu o erro " + QString::number(falha.numero()) + " - " + falha.descricao();
}

QString fTextoErroComLinha(const Falha& falha, int linha) {
  return fTextoErro(falha) + "\nLinha: " + QString::number(linha);
}

QString fSemSenhas(const QString& texto) {
  // The value runs to the next ";" whatever it holds (blanks, quotes), or to the end.
  static const QRegularExpression senha(";pwd=[^;]*", QRegularExpression::CaseInsensitiveOption);
  QString limpo = texto;
  // Only fragments after a ";" are removed. "ODBC;DSN=x;PWD=a b;DATABASE=y" becomes
  // "ODBC;DSN=x;DATABASE=y".
  return limpo.remove(senha);
}

FonteDetalhesBanco definirDetalhesBanco(FonteDetalhesBanco fonte) {
  // The new source takes the slot, and the old one comes back through the parameter.
  std::swap(fonteDetalhes(), fonte);
  return fonte;
}

namespace {

// The error log's entry for a report: the text, then the program and the label.
void gravarErro(const QString& texto, const QString& rotulo) {
  sub_Grava_Log("Err", texto + "! (" + plataforma::atual().nomeExecutavel() + ":" + rotulo + ")",
                ComDataHora, MesmaDataHora);
}

}  // namespace

void Sub_MsgErr_GravaLog(QString& mensagem, const QString& rotulo, plataforma::Icone icone) {
  semDeixarEscapar("Sub_MsgErr_GravaLog", [&] {
    DataHoraLog = carimbo();
    const QString detalhes = fonteDetalhes() ? fonteDetalhes()() : QString();
    // Cleaned apart: a password running to the end of the message leaves the details shown.
    const QString limpa = fSemSenhas(mensagem) + fSemSenhas(detalhes);
    // The caller's message gets the details as they came, not cleaned; only the shown and logged
    // texts are cleaned.
    mensagem += detalhes;
    plataforma::mensagem(limpa + "!\n(" + rotulo + ")", icone);
    gravarErro(limpa, rotulo);
    DataHoraLog.clear();
  });
}

void Sub_GravaLogErro(const QString& mensagem, const QString& rotulo) {
  semDeixarEscapar("Sub_GravaLogErro", [&] {
    DataHoraLog = carimbo();
    gravarErro(fSemSenhas(mensagem), rotulo);
    DataHoraLog.clear();
  });
}

void sub_Grava_Log(const QString& nome, const QString& texto, bool comDataHora, bool novaDataHora) {
  semDeixarEscapar("sub_Grava_Log", [&] {
    if (CaminhoAplicativo.trimmed().isEmpty())
      CaminhoAplicativo = plataforma::comBarraFinal(plataforma::atual().pastaAtual());
    const QString pasta = plataforma::comBarraFinal(CaminhoAplicativo) + "LOGs";
    mod_Arquivos::pCriarDiretorio(pasta);
    const QString arquivo = plataforma::comBarraFinal(pasta) + "Log_" + nome + ".txt";

    // The size check runs once per run and only when the log already exists. A log deleted here is
    // created anew by the open below.
    if (mod_Arquivos::fExisteArquivo(arquivo) && !LogVerificado) {
      LogVerificado = true;
      if (tamanhoEmMB(arquivo) >= TamanhoMaximoLogMB) mod_Arquivos::pApagarArquivo(arquivo, false);
    }
    QFile log(arquivo);
    if (!abrirParaAcrescentar(log)) throw erros::falhaDoSistema(errno, arquivo);

    if (novaDataHora || DataHoraLog.trimmed().isEmpty()) DataHoraLog = carimbo();
    QString entrada = plataforma::FimDeLinha;
    if (comDataHora) entrada += DataHoraLog + " ";
    entrada += fSemSenhas(texto) + plataforma::FimDeLinha;
    const QByteArray bytes = plataforma::codificarTexto(entrada);
    if (log.write(bytes) != bytes.size() || !log.flush())
      throw erros::falhaDoSistema(errno, arquivo);
  });
}

}  // namespace mod_TratamentoErro
