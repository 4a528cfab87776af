// The products tab's bulk commands on 100,000 products and a folder of 100,000 photos:
// "Sincronizar" and "Limpar" as the program runs them, against the same work done with
// SQLite called directly (prepared statements, autocommit, the engine's journal settings)
// and the system's file calls, side by side in one run on copies of the same data; and the
// process's resident memory after each phase. Usage: bench_lote [FOLDER] (default: the
// system's temporary folder). Run by hand.
#include "core/db/BasesDoPrograma.h"
#include "core/db/TransacaoDao.h"
#include "core/db/jet/FuncoesJet.h"
#include "core/db/jet/TiposJet.h"
#include "core/photos/BaseFotosAberta.h"
#include "core/photos/OperacaoEmLote.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/PlataformaSemJanelas.h"
#include "tools/builders/FabricaBancos.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr int Produtos = 100000;
// Half the links exist before the synchronisation, all naming another file: every product
// then costs a write, an update or an insert.
constexpr char NomeVelho[] = "velho.jpg";

QString codigo(int i) { return fabrica::codigoProduto(i); }
bool vinculadoAntes(int i) { return i % 2 == 1; }
// The clean-up's state: a tenth of the products gone from Zenfa, a tenth of the files
// without a link.
bool produtoExcluido(int i) { return i % 10 == 3; }
bool vinculoExcluido(int i) { return i % 10 == 7; }

// Processor seconds of the process so far, user and system: what the wall time leaves is
// waiting, mostly for the disk.
std::pair<double, double> processador() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  const auto s = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
  return {s(uso.ru_utime), s(uso.ru_stime)};
}

// Wall time of one phase, with the processor time it took.
class Cronometro {
 public:
  Cronometro() { reiniciar(); }
  void reiniciar() {
    relogio_.start();
    inicio_ = processador();
  }
  double segundos() const { return relogio_.nsecsElapsed() / 1e9; }
  QString detalhe() const {
    const auto [usuario, sistema] = processador();
    return QString("%1 s; processador %2 s usuário, %3 s sistema")
        .arg(segundos(), 0, 'f', 1)
        .arg(usuario - inicio_.first, 0, 'f', 1)
        .arg(sistema - inicio_.second, 0, 'f', 1);
  }

 private:
  QElapsedTimer relogio_;
  std::pair<double, double> inicio_;
};

class SemInterrupcao : public armazem::Acompanhamento {
 public:
  bool continuar(std::int64_t, std::int64_t, const QString&) override { return true; }
};

// --- memory -------------------------------------------------------------------------------

long statusKb(const char* campo) {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& linha : status.readAll().split('\n'))
    if (linha.startsWith(campo))
      return linha.mid(int(std::strlen(campo)) + 1).trimmed().split(' ')[0].toLong();
  return -1;
}

// Sets the peak (VmHWM) back to the current resident size, so that each phase shows its own.
bool zerarPico() {
  QFile limpar("/proc/self/clear_refs");
  return limpar.open(QIODevice::WriteOnly) && limpar.write("5") == 1;
}

void relatarMemoria(const char* fase) {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  std::printf(
      "  memória após %s: ru_maxrss %.0f MB, pico da fase (VmHWM) %.0f MB, residente "
      "agora %.0f MB\n",
      fase, uso.ru_maxrss / 1024.0, statusKb("VmHWM:") / 1024.0, statusKb("VmRSS:") / 1024.0);
  std::fflush(stdout);
  zerarPico();
}

// --- data ---------------------------------------------------------------------------------

// Statements on a database file through the engine, in one transaction.
void executarNoMotor(const QString& caminho, const QString& connect, const QStringList& sqls) {
  auto banco = DBEngine().OpenDatabase(caminho, dao::Compartilhado, dao::LeituraEscrita, connect);
  {
    TransacaoDao transacao(DBEngine());
    for (const QString& sql : sqls) banco->Execute(sql, dao::dbFailOnError);
    transacao.confirmar();
  }
  banco->Close();
}

void criarFotos(const QString& pasta, int quantidade) {
  QDir().mkpath(pasta);
  const QByteArray base = QFile::encodeName(pasta) + '/';
  for (int i = 1; i <= quantidade; ++i) {
    const QByteArray caminho = base + codigo(i).toLatin1() + ".JPG";
    const int arquivo = ::open(caminho.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (arquivo < 0 || ::write(arquivo, "\xFF\xD8\xFF\xD9", 4) != 4)
      throw std::runtime_error("não criou " + caminho.toStdString());
    ::close(arquivo);
  }
}

// Copies closed databases (their journal already folded into the file).
void copiarBancos(const QString& origem, const QString& destino) {
  QDir().mkpath(destino);
  for (const char* nome : {"Zenfa.mdb", "Vavad.mdb"}) {
    const QString de = origem + '/' + nome, para = destino + '/' + nome;
    if (QFile::exists(de + "-wal"))
      throw std::runtime_error("banco ainda aberto: " + std::string(nome));
    QFile::remove(para);
    if (!QFile::copy(de, para)) throw std::runtime_error("não copiou " + std::string(nome));
  }
}

void abrirZenfa(const QString& pasta) {
  QString local = pasta + "/Zenfa.mdb";
  baseZenfa().BASE_Definir(local, fabrica::OpcoesFabrica{}.senha, camada::ChamadorTrataErro,
                           abertura::CopiarParaTemp, abertura::SemDadosOriginais,
                           abertura::ManterSenha, abertura::ExcluirTemporario,
                           abertura::SemForcarCopiaLocal);
  LocalFotos = pasta + "/Vavad.mdb";
}

// --- SQLite called directly ---------------------------------------------------------------

sqlite3* abrirBruto(const QString& caminho) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(caminho.toUtf8().constData(), &db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db));
  // The text columns are declared with the engine's collation; the settings are the engine's.
  jet::registrarColacao(db);
  jet::registrarFuncoesJet(db);
  sqlite3_busy_timeout(db, 2000);
  sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr,
               nullptr);
  return db;
}

class Comando {
 public:
  Comando(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) != SQLITE_OK) falhar();
  }
  ~Comando() { sqlite3_finalize(s_); }
  Comando(const Comando&) = delete;
  Comando& operator=(const Comando&) = delete;

  Comando& texto(int i, const std::string& valor) {
    sqlite3_bind_text(s_, i, valor.data(), int(valor.size()), SQLITE_STATIC);
    return *this;
  }
  Comando& real(int i, double valor) {
    sqlite3_bind_double(s_, i, valor);
    return *this;
  }
  // One row more, or false at the end (the statement is then reset).
  bool proxima() {
    const int r = sqlite3_step(s_);
    if (r == SQLITE_ROW) return true;
    if (r != SQLITE_DONE) falhar();
    sqlite3_reset(s_);
    return false;
  }
  // Whether there is a row; the statement is reset either way.
  bool achou() {
    const bool linha = proxima();
    if (linha) sqlite3_reset(s_);
    return linha;
  }
  void executar() { proxima(); }
  std::string coluna(int i) const {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s_, i));
    return t ? std::string(t, std::size_t(sqlite3_column_bytes(s_, i))) : std::string();
  }
  bool nula(int i) const { return sqlite3_column_type(s_, i) == SQLITE_NULL; }
  void reset() { sqlite3_reset(s_); }

 private:
  [[noreturn]] void falhar() { throw std::runtime_error(sqlite3_errmsg(db_)); }
  sqlite3* db_;
  sqlite3_stmt* s_ = nullptr;
};

bool terminaEmJpg(const char* nome) {
  const std::size_t n = std::strlen(nome);
  return n >= 4 && strcasecmp(nome + n - 4, ".jpg") == 0;
}

bool arquivoComum(const std::string& caminho) {
  struct stat dados {};
  return ::stat(caminho.c_str(), &dados) == 0 && S_ISREG(dados.st_mode);
}

bool ehPasta(const std::string& pasta, const dirent* entrada) {
  if (entrada->d_type != DT_UNKNOWN && entrada->d_type != DT_LNK) return entrada->d_type == DT_DIR;
  struct stat dados {};
  return ::stat((pasta + '/' + entrada->d_name).c_str(), &dados) == 0 && S_ISDIR(dados.st_mode);
}

bool pontoOuPontoPonto(const char* nome) {
  return nome[0] == '.' && (nome[1] == '\0' || (nome[1] == '.' && nome[2] == '\0'));
}

std::vector<std::string> lerCodigos(sqlite3* db) {
  std::vector<std::string> codigos;
  Comando todos(db, "SELECT codigo FROM tabela_pro");
  while (todos.proxima()) codigos.push_back(todos.coluna(0));
  return codigos;
}

struct ContagemBruta {
  std::int64_t inseridos = 0, atualizados = 0, excluidos = 0, movidos = 0, verificados = 0;
};

// The synchronisation's work: the folder read once for its names not in capitals, then per
// product a file test, a lookup of its link and, when the link must change, one write (an
// insert also writes the product's web date). The product list is read whole first, as the
// program's snapshot is, so that each write commits on its own.
ContagemBruta sincronizarBruto(const QString& pastaBancos, const QString& pastaFotos) {
  sqlite3* zenfa = abrirBruto(pastaBancos + "/Zenfa.mdb");
  sqlite3* vavad = abrirBruto(pastaBancos + "/Vavad.mdb");
  const std::string pasta = QFile::encodeName(pastaFotos).toStdString();
  ContagemBruta contagem;
  {
    std::unordered_map<std::string, std::string> foraDeCaixaAlta;
    DIR* leitura = ::opendir(pasta.c_str());
    while (const dirent* entrada = ::readdir(leitura)) {
      const std::string nome = entrada->d_name;
      if (pontoOuPontoPonto(entrada->d_name) || !terminaEmJpg(entrada->d_name) ||
          ehPasta(pasta, entrada) || QString::fromStdString(nome).toUpper().toStdString() == nome)
        continue;
      foraDeCaixaAlta.emplace(QString::fromStdString(nome).toCaseFolded().toStdString(), nome);
    }
    ::closedir(leitura);

    Comando vinculo(vavad, "SELECT arquivo FROM tabela_pro_fotos WHERE codigo = ?1");
    Comando atualizar(vavad, "UPDATE tabela_pro_fotos SET arquivo = ?2 WHERE codigo = ?1");
    Comando inserir(vavad, "INSERT INTO tabela_pro_fotos (codigo, arquivo) VALUES (?1, ?2)");
    Comando dataWeb(zenfa, "UPDATE Tabela_Pro SET Data_Web = ?2 WHERE Codigo = ?1");
    const double hoje = jet::paraSerialOle(QDateTime(QDate::currentDate(), QTime(0, 0)));
    for (const std::string& cod : lerCodigos(zenfa)) {
      const std::string arquivo = cod + ".JPG";
      if (!arquivoComum(pasta + '/' + arquivo)) continue;
      vinculo.texto(1, cod);
      const bool existe = vinculo.proxima();
      const bool igual = existe && !vinculo.nula(0) && vinculo.coluna(0) == arquivo;
      if (existe) vinculo.reset();
      if (igual) continue;
      if (existe) {
        atualizar.texto(1, cod).texto(2, arquivo).executar();
        ++contagem.atualizados;
      } else {
        inserir.texto(1, cod).texto(2, arquivo).executar();
        dataWeb.texto(1, cod).real(2, hoje).executar();
        ++contagem.inseridos;
      }
    }
  }
  sqlite3_close(vavad);
  sqlite3_close(zenfa);
  return contagem;
}

// The clean-up's work: the folder read to count its photos; per link a lookup of its product
// and, for a link whose product is gone, a file test, a lookup of the file's other uses, the
// move and the delete; then the folder read again with a lookup of each photo's uses and the
// move of the unused ones.
ContagemBruta limparBruto(const QString& pastaBancos, const QString& pastaFotos) {
  sqlite3* zenfa = abrirBruto(pastaBancos + "/Zenfa.mdb");
  sqlite3* vavad = abrirBruto(pastaBancos + "/Vavad.mdb");
  const std::string pasta = QFile::encodeName(pastaFotos).toStdString();
  const std::string arquivados = pasta + "/Arquivados";
  ::mkdir(arquivados.c_str(), 0755);
  ContagemBruta contagem;
  {
    std::int64_t fotos = 0;
    DIR* leitura = ::opendir(pasta.c_str());
    while (const dirent* entrada = ::readdir(leitura))
      if (!pontoOuPontoPonto(entrada->d_name) && terminaEmJpg(entrada->d_name) &&
          !ehPasta(pasta, entrada))
        ++fotos;
    ::closedir(leitura);
    if (fotos == 0) std::puts("nenhuma foto?");

    Comando produto(zenfa, "SELECT 1 FROM Tabela_Pro WHERE Codigo = ?1");
    const char* outrasTabelas =
        " UNION SELECT 1 FROM tabela_for_fotos WHERE arquivo = ?1"
        " UNION SELECT 1 FROM tabela_cli_fotos WHERE arquivo = ?1"
        " UNION SELECT 1 FROM tabela_fun_fotos WHERE arquivo = ?1";
    Comando usoPorOutro(
        vavad, (std::string("SELECT 1 FROM tabela_pro_fotos WHERE arquivo = ?1 AND codigo <> ?2") +
                outrasTabelas)
                   .c_str());
    Comando uso(
        vavad,
        (std::string("SELECT 1 FROM tabela_pro_fotos WHERE arquivo = ?1") + outrasTabelas).c_str());
    Comando excluir(vavad, "DELETE FROM tabela_pro_fotos WHERE codigo = ?1");
    const auto mover = [&](const std::string& arquivo) {
      if (::rename((pasta + '/' + arquivo).c_str(), (arquivados + '/' + arquivo).c_str()) != 0)
        throw std::runtime_error("não moveu " + arquivo);
      ++contagem.movidos;
    };

    std::vector<std::pair<std::string, std::string>> vinculos;
    {
      Comando todos(vavad, "SELECT codigo, arquivo FROM tabela_pro_fotos");
      while (todos.proxima()) vinculos.emplace_back(todos.coluna(0), todos.coluna(1));
    }
    for (const auto& [cod, arquivo] : vinculos) {
      if (produto.texto(1, cod).achou()) continue;
      if (!arquivo.empty() && arquivo.find('/') == std::string::npos &&
          arquivoComum(pasta + '/' + arquivo) &&
          !usoPorOutro.texto(1, arquivo).texto(2, cod).achou())
        mover(arquivo);
      excluir.texto(1, cod).executar();
      ++contagem.excluidos;
    }

    leitura = ::opendir(pasta.c_str());
    while (const dirent* entrada = ::readdir(leitura)) {
      if (pontoOuPontoPonto(entrada->d_name) || !terminaEmJpg(entrada->d_name) ||
          ehPasta(pasta, entrada))
        continue;
      const std::string nome = entrada->d_name;
      if (!uso.texto(1, nome).achou()) mover(nome);
      ++contagem.verificados;
    }
    ::closedir(leitura);
  }
  sqlite3_close(vavad);
  sqlite3_close(zenfa);
  return contagem;
}

// --- where the time goes ------------------------------------------------------------------

// Microseconds per call of `corpo`, over `vezes` calls.
template <typename Corpo>
double microssegundos(int vezes, Corpo corpo) {
  QElapsedTimer relogio;
  relogio.start();
  for (int i = 0; i < vezes; ++i) corpo(i);
  return relogio.nsecsElapsed() / 1000.0 / vezes;
}

// The statements the two commands repeat, one at a time: as they send them through the
// layer (a new literal each time), and prepared once on SQLite. Run last: the writes change
// nothing that is measured after them.
void detalharChamadas(const QString& pastaBruta) {
  constexpr int Vezes = 20000;
  const auto cod = [](int i) { return codigo(1 + i * 5 % Produtos); };
  const auto literal = [](const QString& v) { return Camada_BaseDados::entreApostrofos(v); };
  const auto ler = [](Camada_BaseDados& base, const QString& sql) {
    auto rs = base.CONSULTA_Carregar(sql, camada::SoLeitura, camada::ChamadorTrataErro,
                                     camada::TempoLimite);
    const bool achou = rs && !rs->Eof();
    if (achou) rs->valor(0);
    if (rs) rs->Close();
    return achou;
  };
  const auto usoSql = [&literal](const QString& arquivo) {
    const QString condicao = " WHERE arquivo = " + literal(arquivo);
    QString sql = "SELECT * FROM tabela_pro_fotos" + condicao;
    for (const char* tabela : {"tabela_FOR_fotos", "tabela_CLI_fotos", "tabela_FUN_fotos"})
      sql += QString(" union SELECT * FROM %1").arg(tabela) + condicao;
    return sql;
  };

  double camada[4], direto[4];
  {
    BaseFotosAberta base;
    camada[0] = microssegundos(Vezes, [&](int i) {
      ler(*base, "SELECT * FROM tabela_pro_fotos WHERE codigo = " + literal(cod(i)));
    });
    camada[1] = microssegundos(Vezes, [&](int i) { ler(*base, usoSql(cod(i) + ".JPG")); });
    camada[2] = microssegundos(Vezes, [&](int i) {
      ler(baseZenfa(), "SELECT codigo FROM tabela_pro where CODIGO = " + literal(cod(i)));
    });
    camada[3] = microssegundos(Vezes, [&](int i) {
      base->EDITAR_Limpar();
      base->EDITAR_CampoValor("arquivo", cod(i) + ".JPG", tipo_campo::Texto);
      base->EDITAR_Executar_UPDATE("tabela_pro_fotos", "codigo = " + literal(cod(i)),
                                   camada::ChamadorTrataErro, camada::NoServidor, 3);
    });
  }
  sqlite3* zenfa = abrirBruto(pastaBruta + "/Zenfa.mdb");
  sqlite3* vavad = abrirBruto(pastaBruta + "/Vavad.mdb");
  {
    Comando vinculo(vavad, "SELECT * FROM tabela_pro_fotos WHERE codigo = ?1");
    Comando uso(vavad,
                "SELECT * FROM tabela_pro_fotos WHERE arquivo = ?1"
                " UNION SELECT * FROM tabela_for_fotos WHERE arquivo = ?1"
                " UNION SELECT * FROM tabela_cli_fotos WHERE arquivo = ?1"
                " UNION SELECT * FROM tabela_fun_fotos WHERE arquivo = ?1");
    Comando produto(zenfa, "SELECT codigo FROM tabela_pro WHERE codigo = ?1");
    Comando atualizar(vavad, "UPDATE tabela_pro_fotos SET arquivo = ?2 WHERE codigo = ?1");
    std::vector<std::string> codigos, arquivos;
    for (int i = 0; i < Vezes; ++i) {
      codigos.push_back(cod(i).toStdString());
      arquivos.push_back(codigos.back() + ".JPG");
    }
    direto[0] = microssegundos(Vezes, [&](int i) { vinculo.texto(1, codigos[i]).achou(); });
    direto[1] = microssegundos(Vezes, [&](int i) { uso.texto(1, arquivos[i]).achou(); });
    direto[2] = microssegundos(Vezes, [&](int i) { produto.texto(1, codigos[i]).achou(); });
    direto[3] = microssegundos(
        Vezes, [&](int i) { atualizar.texto(1, codigos[i]).texto(2, arquivos[i]).executar(); });
  }
  sqlite3_close(vavad);
  sqlite3_close(zenfa);
  const char* nomes[] = {"vínculo por código", "usos de um arquivo (união das 4 tabelas)",
                         "produto por código", "atualizar um vínculo (autocommit)"};
  for (int k = 0; k < 4; ++k)
    std::printf("  por chamada, %s: camada %.1f us, direto %.1f us (%.1fx)\n", nomes[k], camada[k],
                direto[k], camada[k] / direto[k]);
}

// --- memory of the clean-up by folder size --------------------------------------------------

// Run in a fresh process: the clean-up of a folder of `quantidade` photos in the same state as
// the main run's, and the peak resident size while it runs.
int limparEmProcessoProprio(int quantidade) {
  QTemporaryDir temporaria;
  const QString pasta = temporaria.path();
  fabrica::OpcoesFabrica opcoes;
  opcoes.produtos = quantidade;
  fabrica::criarZenfa(pasta + "/Zenfa.mdb", opcoes);
  fabrica::criarVavad(pasta + "/Vavad.mdb");
  QStringList produtos, vinculos;
  for (int i = 1; i <= quantidade; ++i) {
    if (produtoExcluido(i)) produtos << "DELETE FROM Tabela_Pro WHERE Codigo = '" + codigo(i) + "'";
    if (!vinculoExcluido(i))
      vinculos << "INSERT INTO tabela_pro_fotos (codigo, arquivo) VALUES ('" + codigo(i) + "', '" +
                      codigo(i) + ".JPG')";
  }
  executarNoMotor(pasta + "/Zenfa.mdb", opcoes.senha, produtos);
  executarNoMotor(pasta + "/Vavad.mdb", {}, vinculos);
  produtos.clear();
  vinculos.clear();
  criarFotos(pasta + "/Fotos", quantidade);
  abrirZenfa(pasta);
  const long antes = statusKb("VmRSS:");
  const bool zerado = zerarPico();
  SemInterrupcao acompanhamento;
  QElapsedTimer relogio;
  relogio.start();
  const armazem::ResultadoLote resultado = armazem::pLimpar(pasta + "/Fotos", acompanhamento);
  const double s = relogio.nsecsElapsed() / 1e9;
  // Not ru_maxrss: across fork and exec it keeps the parent's peak.
  const long pico = statusKb("VmHWM:");
  std::printf(
      "  limpar %6d fotos: %.1f s, %lld movidas; residente antes %.1f MB, pico %s %.1f MB "
      "(+%.1f MB)\n",
      quantidade, s, static_cast<long long>(resultado.movidos), antes / 1024.0,
      zerado ? "durante a limpeza" : "do processo", pico / 1024.0, (pico - antes) / 1024.0);
  std::fflush(stdout);
  BaseZenfa.reset();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication aplicacao(argc, argv);
  plataforma::instalar(std::make_unique<PlataformaSemJanelas>());
  if (argc == 3 && std::strcmp(argv[1], "--limpeza") == 0) {
    try {
      return limparEmProcessoProprio(std::atoi(argv[2]));
    } catch (const std::exception& falha) {
      std::fprintf(stderr, "falhou: %s\n", falha.what());
      return 1;
    }
  }
  QTemporaryDir temporaria(argc > 1 ? QString::fromLocal8Bit(argv[1]) + "/bench_lote-XXXXXX"
                                    : QDir::tempPath() + "/bench_lote-XXXXXX");
  if (!temporaria.isValid()) {
    std::fprintf(stderr, "não criou a pasta temporária\n");
    return 1;
  }
  const QString raiz = temporaria.path();
  const QString programa = raiz + "/programa", bruto = raiz + "/bruto",
                limpezaBruta = raiz + "/limpeza-bruta";
  const QString fotos = raiz + "/Fotos", fotosBrutas = raiz + "/FotosBrutas";
  if (!zerarPico()) std::puts("(sem /proc/self/clear_refs: o pico da fase é o do processo)");
  const auto fase = [](const char* nome, const Cronometro& cronometro) {
    std::printf("%s: %s\n", nome, qPrintable(cronometro.detalhe()));
    relatarMemoria(nome);
  };
  try {
    Cronometro cronometro;
    QDir().mkpath(programa);
    fabrica::OpcoesFabrica opcoes;
    opcoes.produtos = Produtos;
    fabrica::criarZenfa(programa + "/Zenfa.mdb", opcoes);
    fabrica::criarVavad(programa + "/Vavad.mdb");
    QStringList vinculos;
    for (int i = 1; i <= Produtos; ++i)
      if (vinculadoAntes(i))
        vinculos << "INSERT INTO tabela_pro_fotos (codigo, arquivo) VALUES ('" + codigo(i) +
                        "', '" + NomeVelho + "')";
    executarNoMotor(programa + "/Vavad.mdb", {}, vinculos);
    criarFotos(fotos, Produtos);
    copiarBancos(programa, bruto);
    std::printf("%d produtos, %d vínculos, %d fotos em %s\n", Produtos, int(vinculos.size()),
                Produtos, qPrintable(raiz));
    fase("preparo", cronometro);

    // The synchronisation.
    abrirZenfa(programa);
    SemInterrupcao acompanhamento;
    cronometro.reiniciar();
    const armazem::ResultadoLote sincronia = armazem::pSincronizar(fotos, acompanhamento);
    const double sincronizar = cronometro.segundos();
    fase("sincronizar", cronometro);
    cronometro.reiniciar();
    const ContagemBruta sincroniaBruta = sincronizarBruto(bruto, fotos);
    const double sincronizarDireto = cronometro.segundos();
    fase("sincronizar bruto", cronometro);
    std::printf(
        "sincronizar %d produtos: %.1f s; bruto: %.1f s; razão %.2f "
        "(programa %lld inseridos, %lld atualizados; bruto %lld, %lld)\n",
        Produtos, sincronizar, sincronizarDireto, sincronizar / sincronizarDireto,
        static_cast<long long>(sincronia.inseridos), static_cast<long long>(sincronia.atualizados),
        static_cast<long long>(sincroniaBruta.inseridos),
        static_cast<long long>(sincroniaBruta.atualizados));

    // The clean-up's state, copied for the direct run with a folder of its own.
    cronometro.reiniciar();
    BaseZenfa.reset();
    QStringList produtosExcluidos, vinculosExcluidos;
    for (int i = 1; i <= Produtos; ++i) {
      if (produtoExcluido(i))
        produtosExcluidos << "DELETE FROM Tabela_Pro WHERE Codigo = '" + codigo(i) + "'";
      if (vinculoExcluido(i))
        vinculosExcluidos << "DELETE FROM tabela_pro_fotos WHERE codigo = '" + codigo(i) + "'";
    }
    executarNoMotor(programa + "/Zenfa.mdb", opcoes.senha, produtosExcluidos);
    executarNoMotor(programa + "/Vavad.mdb", {}, vinculosExcluidos);
    copiarBancos(programa, limpezaBruta);
    criarFotos(fotosBrutas, Produtos);
    abrirZenfa(programa);
    fase("preparo da limpeza", cronometro);

    cronometro.reiniciar();
    const armazem::ResultadoLote limpeza = armazem::pLimpar(fotos, acompanhamento);
    const double limpar = cronometro.segundos();
    fase("limpar", cronometro);
    cronometro.reiniciar();
    const ContagemBruta limpezaDireta = limparBruto(limpezaBruta, fotosBrutas);
    const double limparDireto = cronometro.segundos();
    fase("limpar bruto", cronometro);
    std::printf(
        "limpar %d fotos (%d vínculos órfãos, %d fotos sem vínculo): %.1f s; bruto: %.1f s; "
        "razão %.2f (programa %lld excluídos, %lld movidos, %lld verificados; bruto %lld, %lld, "
        "%lld)\n",
        Produtos, int(produtosExcluidos.size()), int(vinculosExcluidos.size()), limpar,
        limparDireto, limpar / limparDireto, static_cast<long long>(limpeza.excluidos),
        static_cast<long long>(limpeza.movidos), static_cast<long long>(limpeza.verificados),
        static_cast<long long>(limpezaDireta.excluidos),
        static_cast<long long>(limpezaDireta.movidos),
        static_cast<long long>(limpezaDireta.verificados));
    std::fflush(stdout);

    detalharChamadas(limpezaBruta);
  } catch (const std::exception& falha) {
    std::fprintf(stderr, "falhou: %s\n", falha.what());
    return 1;
  }

  // Each size in a process of its own, so that no earlier phase sets the peak.
  std::puts("memória da limpeza por tamanho da pasta:");
  std::fflush(stdout);
  for (const int quantidade : {25000, 50000, 100000}) {
    QProcess filho;
    filho.setProcessChannelMode(QProcess::ForwardedChannels);
    filho.start(QCoreApplication::applicationFilePath(),
                {"--limpeza", QString::number(quantidade)});
    filho.waitForFinished(-1);
  }
  return 0;
}
