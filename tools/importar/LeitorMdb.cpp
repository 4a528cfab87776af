#include "tools/importar/LeitorMdb.h"

#include "core/db/jet/TiposJet.h"
#include "tools/importar/ConsultaMdb.h"

#include <QFileInfo>
#include <QHash>
#include <QMap>

#include <mdbtools.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <unistd.h>

namespace importar {
namespace {

constexpr std::size_t TamanhoLigacao = 16384;  // libmdb's own, for every bound column
// A piece of a memo or OLE value: at least a page, which is the most libmdb reads at once.
constexpr std::size_t TamanhoPedaco = 65536;

// A memo's or OLE object's bytes, whole. libmdb's reader follows the value's pages and
// copies each piece into the column's bound buffer; a bound memo would also be cut at the
// bound size, so these columns are not bound and get a buffer only while read here. The
// row's page stays in place: the value's pages are read into libmdb's other page buffer.
// A long value whose pages end before the length its row declares: libmdb stops at a page it
// cannot read without a word when the page would start at the end of the file.
struct ValorIncompleto {
  QString coluna;
  qsizetype lidos, declarados;
};

// `pedaco` has TamanhoPedaco bytes.
QByteArray lerLongo(MdbHandle* mdb, MdbColumn* coluna, char* pedaco) {
  if (coluna->cur_value_len < MDB_MEMO_OVERHEAD) return {};
  char cabecalho[MDB_MEMO_OVERHEAD];
  std::memcpy(cabecalho, mdb->pg_buf + coluna->cur_value_start, MDB_MEMO_OVERHEAD);
  coluna->bind_ptr = pedaco;
  QByteArray dados;
  for (std::size_t lidos = mdb_ole_read(mdb, coluna, cabecalho, TamanhoPedaco); lidos;
       lidos = mdb_ole_read_next(mdb, coluna, cabecalho))
    dados.append(pedaco, qsizetype(lidos));
  coluna->bind_ptr = nullptr;
  // The length, under the two flags of where the value lies.
  const qsizetype declarados = mdb_get_int32(cabecalho, 0) & 0x3fffffff;
  if (dados.size() != declarados)
    throw ValorIncompleto{QString::fromUtf8(coluna->name), dados.size(), declarados};
  return dados;
}

// A buffer libmdb fills: left unset, as filling tens of kilobytes for each column or memo
// costs more than reading a small table.
std::unique_ptr<char[]> buffer(std::size_t tamanho) {
  return std::unique_ptr<char[]>(new char[tamanho]);
}

// A memo's text as the file stores it (Jet 4's compressed or plain UCS-2, Jet 3's code page),
// decoded by libmdb.
QString textoLongo(MdbHandle* mdb, const QByteArray& bytes) {
  std::vector<char> texto(std::size_t(bytes.size()) * 3 + 4);
  const int tamanho = mdb_unicode2ascii(mdb, bytes.constData(), std::size_t(bytes.size()),
                                        texto.data(), texto.size());
  return QString::fromUtf8(texto.data(), tamanho);
}

template <typename T>
T ler(const MdbHandle* mdb, const MdbColumn* coluna) {
  T valor{};
  std::memcpy(&valor, mdb->pg_buf + coluna->cur_value_start, sizeof valor);
  return valor;
}

QString nomeDe(const char* texto) { return QString::fromUtf8(texto); }

// The columns of the row just fetched that hold a value, an empty text included: libmdb
// gives both an empty text and NULL as no bytes. Jet ends a row with a mask of one bit per
// column, set when the column is not NULL.
std::vector<bool> comValor(MdbTableDef* tabela) {
  MdbHandle* mdb = tabela->entry->mdb;
  std::vector<bool> presentes(tabela->num_cols, true);
  int inicio = 0;
  std::size_t tamanho = 0;
  if (mdb_find_row(mdb, int(tabela->cur_row) - 1, &inicio, &tamanho) != 0 || tamanho < 2)
    return presentes;
  // The mask has a bit for each column the row itself counts (one byte in Jet 3, two after).
  const unsigned colunasDaLinha =
      IS_JET3(mdb) ? mdb->pg_buf[inicio] : mdb->pg_buf[inicio] | (mdb->pg_buf[inicio + 1] << 8);
  const std::size_t bytesDaMascara = (colunasDaLinha + 7) / 8;
  if (tamanho < bytesDaMascara) return presentes;
  const unsigned char* mascara = mdb->pg_buf + inicio + tamanho - bytesDaMascara;
  for (guint i = 0; i < tabela->num_cols; ++i) {
    const auto* coluna = static_cast<MdbColumn*>(g_ptr_array_index(tabela->columns, i));
    if (unsigned(coluna->col_num) < colunasDaLinha)
      presentes[i] = mascara[coluna->col_num / 8] & (1u << (coluna->col_num % 8));
  }
  return presentes;
}

// libmdb tells of pages it cannot read only on standard error (and dumps some on standard
// output), and goes on with what it has: what it writes while it reads is taken as the file
// being damaged, and kept off the tool's own output.
class ErrosDaBiblioteca {
 public:
  ErrosDaBiblioteca() {
    arquivo_ = std::tmpfile();
    for (Saida& saida : saidas_) {
      std::fflush(saida.fluxo);
      saida.anterior = dup(fileno(saida.fluxo));
      if (arquivo_ && saida.anterior >= 0) dup2(fileno(arquivo_), fileno(saida.fluxo));
    }
  }
  ~ErrosDaBiblioteca() {
    for (Saida& saida : saidas_) {
      std::fflush(saida.fluxo);
      if (saida.anterior < 0) continue;
      dup2(saida.anterior, fileno(saida.fluxo));
      close(saida.anterior);
    }
    if (arquivo_) std::fclose(arquivo_);
  }
  ErrosDaBiblioteca(const ErrosDaBiblioteca&) = delete;
  ErrosDaBiblioteca& operator=(const ErrosDaBiblioteca&) = delete;

  // How many bytes libmdb wrote so far.
  long tamanho() const {
    for (const Saida& saida : saidas_) std::fflush(saida.fluxo);
    if (!arquivo_) return 0;
    std::fseek(arquivo_, 0, SEEK_END);
    return std::max(0L, std::ftell(arquivo_));
  }

  // What libmdb wrote so far, on one line; empty while it wrote nothing.
  QString texto() const {
    const long tamanho = this->tamanho();
    if (tamanho == 0) return {};
    QByteArray bytes(tamanho, '\0');
    std::rewind(arquivo_);
    bytes.resize(qsizetype(std::fread(bytes.data(), 1, std::size_t(tamanho), arquivo_)));
    return QString::fromLocal8Bit(bytes).simplified().left(300);
  }

 private:
  struct Saida {
    std::FILE* fluxo;
    int anterior = -1;
  };
  std::FILE* arquivo_ = nullptr;
  Saida saidas_[2] = {{stdout}, {stderr}};
};

// " (what libmdb said)", or nothing.
QString entreParenteses(const QString& texto) {
  return texto.isEmpty() ? QString() : " (" + texto + ")";
}

}  // namespace

struct LeitorMdb::Objeto {
  qint64 id = 0;
  int tipo = 0, flags = 0;
  QString nome, connect, banco, nomeNaOrigem;
};

struct LeitorMdb::Estado {
  MdbHandle* mdb = nullptr;
  QString caminho;
  std::optional<QList<Objeto>> objetos;
};

LeitorMdb::LeitorMdb(const QString& caminho) : estado_(std::make_unique<Estado>()) {
  estado_->caminho = caminho;
  if (!QFileInfo(caminho).isFile())
    throw FalhaLeitura{"O arquivo " + caminho + " não foi encontrado."};
  const ErrosDaBiblioteca erros;
  estado_->mdb =
      mdb_open(QFileInfo(caminho).absoluteFilePath().toLocal8Bit().constData(), MDB_NOFLAGS);
  if (estado_->mdb && mdb_read_catalog(estado_->mdb, MDB_ANY) && erros.texto().isEmpty()) return;
  // Access 2007 and later encrypt the whole of a file that has a password: libmdb reads
  // nothing of it.
  const bool ace = estado_->mdb && estado_->mdb->f->jet_version >= MDB_VER_ACCDB_2007;
  if (estado_->mdb) mdb_close(estado_->mdb);
  estado_->mdb = nullptr;
  throw FalhaLeitura{"O arquivo " + caminho +
                     " não é um banco de dados do Access ou está danificado." +
                     entreParenteses(erros.texto()) +
                     (ace ? QString(" Se for um .accdb com senha, o Access o cifra por inteiro: "
                                    "retire a senha no Access antes de importar.")
                          : QString())};
}

LeitorMdb::~LeitorMdb() {
  // What libmdb says of a damaged file as it closes was told already.
  const ErrosDaBiblioteca descartados;
  if (estado_->mdb) mdb_close(estado_->mdb);
}

QString LeitorMdb::versao() const {
  switch (estado_->mdb->f->jet_version) {
    case MDB_VER_JET3: return "JET3";
    case MDB_VER_JET4: return "JET4";
    default: return "ACE";
  }
}

namespace {

QStringList objetos(MdbHandle* mdb, int tipo) {
  QStringList nomes;
  for (guint i = 0; i < mdb->num_catalog; ++i) {
    auto* entrada = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
    if (entrada->object_type == tipo && !mdb_is_system_table(entrada))
      nomes << nomeDe(entrada->object_name);
  }
  return nomes;
}

}  // namespace

QStringList LeitorMdb::tabelas() const { return objetos(estado_->mdb, MDB_TABLE); }

namespace {

struct TabelaAberta {
  TabelaAberta(MdbHandle* mdb, const QString& nome) {
    auto* entrada = mdb_get_catalogentry_by_name(mdb, nome.toUtf8().constData());
    if (entrada) def = mdb_read_table(entrada);
    if (!def) throw FalhaLeitura{"A tabela " + nome + " não pôde ser lida."};
    mdb_read_columns(def);
    mdb_read_indices(def);
  }
  ~TabelaAberta() { mdb_free_tabledef(def); }
  TabelaAberta(const TabelaAberta&) = delete;
  TabelaAberta& operator=(const TabelaAberta&) = delete;
  MdbColumn* coluna(guint i) const {
    return static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i));
  }
  MdbTableDef* def = nullptr;
};

}  // namespace

TabelaMdb LeitorMdb::tabela(const QString& nome) const {
  const ErrosDaBiblioteca erros;
  TabelaAberta aberta(estado_->mdb, nome);
  if (!erros.texto().isEmpty())
    throw FalhaLeitura{"A tabela " + nome + " não pôde ser lida: o arquivo está danificado" +
                       entreParenteses(erros.texto()) + "."};
  TabelaMdb tabela;
  tabela.nome = nomeDe(aberta.def->name);
  tabela.linhas = aberta.def->num_rows;
  for (guint i = 0; i < aberta.def->num_cols; ++i) {
    const MdbColumn* c = aberta.coluna(i);
    const char* padrao = mdb_col_get_prop(c, "DefaultValue");
    const char* requerido = mdb_col_get_prop(c, "Required");
    const char* regra = mdb_col_get_prop(c, "ValidationRule");
    tabela.colunas << ColunaMdb{nomeDe(c->name),
                                c->col_type,
                                c->col_size,
                                c->col_prec,
                                c->col_scale,
                                c->is_long_auto != 0,
                                padrao ? nomeDe(padrao) : QString(),
                                requerido && requerido[0] == 'y',
                                regra ? nomeDe(regra) : QString()};
  }
  if (const char* regra = mdb_table_get_prop(aberta.def, "ValidationRule"))
    tabela.regraValidacao = nomeDe(regra);
  for (guint i = 0; i < aberta.def->num_idxs; ++i) {
    const auto* idx = static_cast<MdbIndex*>(g_ptr_array_index(aberta.def->indices, i));
    // Type 2 is the other side of a relationship, not an index of the table's own.
    if (idx->index_type == 2) continue;
    IndiceMdb indice;
    indice.nome = nomeDe(idx->name);
    for (unsigned k = 0; k < idx->num_keys; ++k)
      indice.colunas << nomeDe(aberta.coluna(guint(idx->key_col_num[k] - 1))->name);
    indice.primario = idx->index_type == 1;
    indice.unico = indice.primario || (idx->flags & MDB_IDX_UNIQUE);
    indice.ignoraNulos = idx->flags & MDB_IDX_IGNORENULLS;
    indice.requerido = idx->flags & MDB_IDX_REQUIRED;
    tabela.indices << indice;
  }
  return tabela;
}

namespace {

// The rows of an open table, read into values one at a time.
class LinhasDaTabela {
 public:
  LinhasDaTabela(MdbHandle* mdb, const TabelaAberta& aberta)
      : mdb_(mdb),
        aberta_(aberta),
        textos_(aberta.def->num_cols),
        tamanhos_(aberta.def->num_cols, 0) {
    mdb_set_bind_size(mdb, TamanhoLigacao);
    mdb_set_boolean_fmt_numbers(mdb);
    for (guint i = 0; i < aberta.def->num_cols; ++i) {
      const int tipo = aberta.coluna(i)->col_type;
      if (comoTexto(tipo)) {
        textos_[i] = buffer(TamanhoLigacao);
        mdb_bind_column(aberta.def, int(i + 1), textos_[i].get(), &tamanhos_[i]);
      } else if (!pedaco_ && (tipo == MDB_MEMO || tipo == MDB_OLE)) {
        pedaco_ = buffer(TamanhoPedaco);
      }
    }
    mdb_rewind_table(aberta.def);
  }

  // The next row's values; false after the last.
  bool proxima(QList<dao::Valor>& valores) {
    if (!mdb_fetch_row(aberta_.def)) return false;
    ++numero_;
    const guint colunas = aberta_.def->num_cols;
    // Read only for a row with an empty text, the one case where it tells.
    std::optional<std::vector<bool>> presentes;
    valores.clear();
    valores.reserve(colunas);
    std::vector<guint> longos;
    for (guint i = 0; i < colunas; ++i) {
      const MdbColumn* c = aberta_.coluna(i);
      const bool ligada = comoTexto(c->col_type);
      const QString texto = ligada ? QString::fromUtf8(textos_[i].get(), tamanhos_[i]) : QString();
      const int tamanho = ligada ? tamanhos_[i] : c->cur_value_len;
      dao::Valor valor;
      if (c->col_type == MDB_BOOL) {
        valor = texto == QLatin1String("1");
      } else if (tamanho == 0) {
        if (c->col_type == MDB_TEXT) {
          if (!presentes) presentes = comValor(aberta_.def);
          if ((*presentes)[i]) valor = QString("");
        }
      } else {
        switch (c->col_type) {
          case MDB_BYTE: valor = int(ler<std::uint8_t>(mdb_, c)); break;
          case MDB_INT: valor = int(ler<std::int16_t>(mdb_, c)); break;
          case MDB_LONGINT: valor = int(ler<std::int32_t>(mdb_, c)); break;
          // Currency: a count of ten-thousandths.
          case MDB_MONEY: valor = double(ler<std::int64_t>(mdb_, c)) / 10000.0; break;
          case MDB_FLOAT: valor = double(ler<float>(mdb_, c)); break;
          case MDB_DOUBLE: valor = ler<double>(mdb_, c); break;
          case MDB_DATETIME: valor = jet::deSerialOle(ler<double>(mdb_, c)); break;
          case MDB_NUMERIC: valor = texto.toDouble(); break;
          case MDB_BINARY:
            valor = QByteArray(reinterpret_cast<const char*>(mdb_->pg_buf) + c->cur_value_start,
                               c->cur_value_len);
            break;
          case MDB_MEMO:
          case MDB_OLE: longos.push_back(i); break;
          default: valor = texto; break;  // text, GUID
        }
      }
      valores << valor;
    }
    // Memo and OLE data span other pages: read last, whole.
    for (guint i : longos) {
      MdbColumn* c = aberta_.coluna(i);
      const QByteArray dados = lerLongo(mdb_, c, pedaco_.get());
      valores[i] = c->col_type == MDB_OLE ? dao::Valor(dados) : dao::Valor(textoLongo(mdb_, dados));
    }
    return true;
  }

  qint64 numero() const { return numero_; }

 private:
  // Fixed values are read raw from the row: only the others go through libmdb's text.
  static bool comoTexto(int tipo) {
    return tipo == MDB_TEXT || tipo == MDB_BOOL || tipo == MDB_NUMERIC || tipo == MDB_REPID;
  }

  MdbHandle* mdb_;
  const TabelaAberta& aberta_;
  std::vector<std::unique_ptr<char[]>> textos_;
  std::vector<int> tamanhos_;
  std::unique_ptr<char[]> pedaco_;
  qint64 numero_ = 0;
};

}  // namespace

void LeitorMdb::lerLinhas(const TabelaMdb& tabela,
                          const std::function<bool(const QList<dao::Valor>&)>& linha) const {
  MdbHandle* mdb = estado_->mdb;
  const ErrosDaBiblioteca erros;
  const auto danificada = [&](qint64 numero, const QString& porque) {
    return FalhaLeitura{QString("A tabela %1, linha %2, não pôde ser lida: o arquivo está "
                                "danificado%3.")
                            .arg(tabela.nome)
                            .arg(numero)
                            .arg(entreParenteses(porque))};
  };
  // Looking at what libmdb wrote costs system calls, more than reading a row: it is looked at
  // once the rows are read, and only when libmdb wrote something are they read again, looking
  // after each, to name the first it could not read.
  const auto primeiraIlegivel = [&] {
    const long antes = erros.tamanho();
    const TabelaAberta aberta(mdb, tabela.nome);
    LinhasDaTabela linhas(mdb, aberta);
    QList<dao::Valor> valores;
    try {
      while (linhas.proxima(valores))
        if (erros.tamanho() > antes) return linhas.numero();
    } catch (const ValorIncompleto&) {
      return linhas.numero();
    }
    return linhas.numero() + 1;
  };
  const auto danificadaAntes = [&] {
    // What libmdb said, before the second reading makes it say it again.
    const QString dito = erros.texto();
    return danificada(primeiraIlegivel(), dito);
  };
  const TabelaAberta aberta(mdb, tabela.nome);
  LinhasDaTabela linhas(mdb, aberta);
  QList<dao::Valor> valores;
  bool ateOFim = true;
  try {
    while (linhas.proxima(valores))
      if (!linha(valores)) {
        ateOFim = false;
        break;
      }
  } catch (const FalhaLeitura&) {
    throw;
  } catch (const ValorIncompleto& v) {
    if (erros.tamanho() > 0) throw danificadaAntes();
    throw danificada(linhas.numero(), QString("o campo %1 tem %2 bytes onde a linha declara %3")
                                          .arg(v.coluna)
                                          .arg(v.lidos)
                                          .arg(v.declarados));
  } catch (...) {
    // What the reader of the rows refused may be what libmdb could not read.
    if (erros.tamanho() > 0) throw danificadaAntes();
    throw;
  }
  if (erros.tamanho() > 0) throw danificadaAntes();
  // Rows the table declares but that could not be reached.
  if (ateOFim && linhas.numero() != qint64(aberta.def->num_rows))
    throw danificada(linhas.numero() + 1, {});
}

namespace {

// The columns of a row of a table by name.
class ColunasPorNome {
 public:
  explicit ColunasPorNome(const TabelaMdb& tabela) {
    for (int i = 0; i < tabela.colunas.size(); ++i) indices_.insert(tabela.colunas[i].nome, i);
  }
  dao::Valor operator()(const QList<dao::Valor>& linha, const char* nome) const {
    return linha.value(indices_.value(nome, -1));
  }

 private:
  QHash<QString, int> indices_;
};

}  // namespace

const QList<LeitorMdb::Objeto>& LeitorMdb::objetosDoSistema() const {
  if (!estado_->objetos) {
    const TabelaMdb sistema = tabela("MSysObjects");
    const ColunasPorNome valor(sistema);
    QList<Objeto> objetos;
    lerLinhas(sistema, [&](const QList<dao::Valor>& linha) {
      objetos << Objeto{valor(linha, "Id").toLongLong(),       valor(linha, "Type").toInt(),
                        valor(linha, "Flags").toInt(),         valor(linha, "Name").toString(),
                        valor(linha, "Connect").toString(),    valor(linha, "Database").toString(),
                        valor(linha, "ForeignName").toString()};
      return true;
    });
    estado_->objetos = objetos;
  }
  return *estado_->objetos;
}

QList<VinculoMdb> LeitorMdb::vinculos() const {
  // MSysObjects' types of a table linked through ODBC and of one in another Access file.
  constexpr int VinculoOdbc = 4, VinculoAccess = 6;
  QList<VinculoMdb> vinculos;
  for (const Objeto& objeto : objetosDoSistema()) {
    if (objeto.tipo != VinculoOdbc && objeto.tipo != VinculoAccess) continue;
    QString connect = objeto.connect;
    if (objeto.tipo == VinculoAccess) {
      // DAO's Connect of such a link: what the file keeps (a password), then the file.
      if (!connect.endsWith(';')) connect += ';';
      connect += "DATABASE=" + objeto.banco;
    }
    vinculos << VinculoMdb{objeto.nome, connect, objeto.nomeNaOrigem};
  }
  return vinculos;
}

QList<ConsultaMdb> LeitorMdb::consultas() const {
  QList<ConsultaMdb> consultas;
  for (const QString& nome : objetos(estado_->mdb, MDB_QUERY))
    consultas << ConsultaMdb{nome, {}, {}};
  if (consultas.isEmpty()) return consultas;
  // A query's rows in MSysQueries carry its id in MSysObjects.
  constexpr int Consulta = 5;
  QHash<QString, std::pair<qint64, int>> idEFlags;
  for (const Objeto& objeto : objetosDoSistema())
    if (objeto.tipo == Consulta) idEFlags.insert(objeto.nome, {objeto.id, objeto.flags});
  QHash<qint64, QList<LinhaConsulta>> linhasPorId;
  if (mdb_get_catalogentry_by_name(estado_->mdb, "MSysQueries")) {
    const TabelaMdb sistema = tabela("MSysQueries");
    const ColunasPorNome valor(sistema);
    lerLinhas(sistema, [&](const QList<dao::Valor>& linha) {
      linhasPorId[valor(linha, "ObjectId").toLongLong()]
          << LinhaConsulta{valor(linha, "Attribute").toInt(), valor(linha, "Expression").toString(),
                           valor(linha, "Flag").toInt(), valor(linha, "Name1").toString(),
                           valor(linha, "Name2").toString()};
      return true;
    });
  }
  for (ConsultaMdb& consulta : consultas) {
    const auto achada = idEFlags.constFind(consulta.nome);
    const auto linhas = achada == idEFlags.constEnd() ? linhasPorId.constEnd()
                                                      : linhasPorId.constFind(achada->first);
    if (linhas == linhasPorId.constEnd()) {
      consulta.porQueNao = "a sua definição não foi encontrada em MSysQueries";
      continue;
    }
    const SqlDaConsulta sql = reconstruirConsulta(*linhas, achada->second);
    consulta.sql = sql.sql;
    consulta.porQueNao = sql.porQueNao;
  }
  return consultas;
}

QList<RelacaoMdb> LeitorMdb::relacoes() const {
  // Jet's dbRelationDontEnforce.
  constexpr int NaoImposta = 0x2;
  const char* Relacoes = "MSysRelationships";
  if (!mdb_get_catalogentry_by_name(estado_->mdb, Relacoes)) return {};
  const TabelaMdb sistema = tabela(Relacoes);
  const ColunasPorNome coluna(sistema);
  QList<RelacaoMdb> relacoes;
  QMap<QString, QMap<int, std::pair<QString, QString>>> camposPorRelacao;
  lerLinhas(sistema, [&](const QList<dao::Valor>& linha) {
    const auto valor = [&](const char* nome) { return coluna(linha, nome); };
    const QString nome = valor("szRelationship").toString();
    const QString tabela = valor("szObject").toString();
    const QString referida = valor("szReferencedObject").toString();
    // Access's own tables relate among themselves.
    if (tabela.startsWith("MSys") || referida.startsWith("MSys")) return true;
    if (!camposPorRelacao.contains(nome))
      relacoes << RelacaoMdb{nome, tabela, referida,
                             {},   {},     !(valor("grbit").toInt() & NaoImposta)};
    camposPorRelacao[nome].insert(
        valor("icolumn").toInt(),
        {valor("szColumn").toString(), valor("szReferencedColumn").toString()});
    return true;
  });
  for (RelacaoMdb& relacao : relacoes)
    for (const auto& [campo, referido] : camposPorRelacao.value(relacao.nome)) {
      relacao.colunas << campo;
      relacao.colunasReferidas << referido;
    }
  return relacoes;
}

}  // namespace importar
