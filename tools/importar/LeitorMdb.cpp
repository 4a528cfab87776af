#include "tools/importar/LeitorMdb.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QMap>

#include <mdbtools.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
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
QByteArray lerLongo(MdbHandle* mdb, MdbColumn* coluna) {
  if (coluna->cur_value_len < MDB_MEMO_OVERHEAD) return {};
  char cabecalho[MDB_MEMO_OVERHEAD];
  std::memcpy(cabecalho, mdb->pg_buf + coluna->cur_value_start, MDB_MEMO_OVERHEAD);
  std::vector<char> pedaco(TamanhoPedaco);
  coluna->bind_ptr = pedaco.data();
  QByteArray dados;
  for (std::size_t lidos = mdb_ole_read(mdb, coluna, cabecalho, pedaco.size()); lidos;
       lidos = mdb_ole_read_next(mdb, coluna, cabecalho))
    dados.append(pedaco.data(), qsizetype(lidos));
  coluna->bind_ptr = nullptr;
  return dados;
}

// A memo's text as the file stores it (Jet 4's compressed or plain UCS-2, Jet 3's code page),
// decoded by libmdb.
QString textoLongo(MdbHandle* mdb, const QByteArray& bytes) {
  std::vector<char> texto(std::size_t(bytes.size()) * 3 + 4);
  const int tamanho = mdb_unicode2ascii(mdb, bytes.constData(), std::size_t(bytes.size()),
                                        texto.data(), texto.size());
  return QString::fromUtf8(texto.data(), tamanho);
}

// Jet keeps a date as days since 30 December 1899, the time as the fraction of the day; the
// fraction of a date before it counts forward from the day as well.
QDateTime dataJet(double dias) {
  const double inteiros = std::trunc(dias);
  const double fracao = std::fabs(dias - inteiros);
  const qint64 milissegundos = std::llround(fracao * 86400000.0);
  return QDateTime(QDate(1899, 12, 30).addDays(static_cast<qint64>(inteiros)), QTime(0, 0), Qt::UTC)
      .addMSecs(milissegundos);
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

  // What libmdb wrote so far, on one line; empty while it wrote nothing.
  QString texto() const {
    for (const Saida& saida : saidas_) std::fflush(saida.fluxo);
    if (!arquivo_) return {};
    std::fseek(arquivo_, 0, SEEK_END);
    const long tamanho = std::ftell(arquivo_);
    if (tamanho <= 0) return {};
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

struct LeitorMdb::Estado {
  MdbHandle* mdb = nullptr;
  QString caminho;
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

QStringList LeitorMdb::consultas() const { return objetos(estado_->mdb, MDB_QUERY); }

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

void LeitorMdb::lerLinhas(const TabelaMdb& tabela,
                          const std::function<bool(const QList<dao::Valor>&)>& linha) const {
  MdbHandle* mdb = estado_->mdb;
  const ErrosDaBiblioteca erros;
  TabelaAberta aberta(mdb, tabela.nome);
  const auto danificada = [&](qint64 linha) {
    return FalhaLeitura{QString("A tabela %1, linha %2, não pôde ser lida: o arquivo está "
                                "danificado%3.")
                            .arg(tabela.nome)
                            .arg(linha)
                            .arg(entreParenteses(erros.texto()))};
  };
  mdb_set_bind_size(mdb, TamanhoLigacao);
  mdb_set_boolean_fmt_numbers(mdb);
  const guint colunas = aberta.def->num_cols;
  std::vector<std::vector<char>> textos(colunas);
  std::vector<int> tamanhos(colunas, 0);
  // Fixed values are read raw from the row: only the others go through libmdb's text.
  const auto comoTexto = [](int tipo) {
    return tipo == MDB_TEXT || tipo == MDB_BOOL || tipo == MDB_NUMERIC || tipo == MDB_REPID;
  };
  for (guint i = 0; i < colunas; ++i)
    if (comoTexto(aberta.coluna(i)->col_type)) {
      textos[i].resize(TamanhoLigacao);
      mdb_bind_column(aberta.def, int(i + 1), textos[i].data(), &tamanhos[i]);
    }
  mdb_rewind_table(aberta.def);
  qint64 numero = 0;
  while (mdb_fetch_row(aberta.def)) {
    ++numero;
    if (!erros.texto().isEmpty()) throw danificada(numero);
    // Read only for a row with an empty text, the one case where it tells.
    std::optional<std::vector<bool>> presentes;
    QList<dao::Valor> valores;
    valores.reserve(colunas);
    std::vector<guint> longos;
    for (guint i = 0; i < colunas; ++i) {
      const MdbColumn* c = aberta.coluna(i);
      const bool ligada = comoTexto(c->col_type);
      const QString texto = ligada ? QString::fromUtf8(textos[i].data(), tamanhos[i]) : QString();
      const int tamanho = ligada ? tamanhos[i] : c->cur_value_len;
      dao::Valor valor;
      if (c->col_type == MDB_BOOL) {
        valor = texto == QLatin1String("1");
      } else if (tamanho == 0) {
        if (c->col_type == MDB_TEXT) {
          if (!presentes) presentes = comValor(aberta.def);
          if ((*presentes)[i]) valor = QString("");
        }
      } else {
        switch (c->col_type) {
          case MDB_BYTE: valor = int(ler<std::uint8_t>(mdb, c)); break;
          case MDB_INT: valor = int(ler<std::int16_t>(mdb, c)); break;
          case MDB_LONGINT: valor = int(ler<std::int32_t>(mdb, c)); break;
          // Currency: a count of ten-thousandths.
          case MDB_MONEY: valor = double(ler<std::int64_t>(mdb, c)) / 10000.0; break;
          case MDB_FLOAT: valor = double(ler<float>(mdb, c)); break;
          case MDB_DOUBLE: valor = ler<double>(mdb, c); break;
          case MDB_DATETIME: valor = dataJet(ler<double>(mdb, c)); break;
          case MDB_NUMERIC: valor = texto.toDouble(); break;
          case MDB_BINARY:
            valor = QByteArray(reinterpret_cast<const char*>(mdb->pg_buf) + c->cur_value_start,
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
      MdbColumn* c = aberta.coluna(i);
      const QByteArray dados = lerLongo(mdb, c);
      valores[i] = c->col_type == MDB_OLE ? dao::Valor(dados) : dao::Valor(textoLongo(mdb, dados));
    }
    if (!erros.texto().isEmpty()) throw danificada(numero);
    if (!linha(valores)) return;
  }
  // Rows the table declares but that could not be reached.
  if (!erros.texto().isEmpty() || numero != qint64(aberta.def->num_rows))
    throw danificada(numero + 1);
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

QList<VinculoMdb> LeitorMdb::vinculos() const {
  // MSysObjects' types of a table linked through ODBC and of one in another Access file.
  constexpr int VinculoOdbc = 4, VinculoAccess = 6;
  const TabelaMdb objetos = tabela("MSysObjects");
  const ColunasPorNome valor(objetos);
  QList<VinculoMdb> vinculos;
  lerLinhas(objetos, [&](const QList<dao::Valor>& linha) {
    const int tipo = valor(linha, "Type").toInt();
    if (tipo != VinculoOdbc && tipo != VinculoAccess) return true;
    QString connect = valor(linha, "Connect").toString();
    if (tipo == VinculoAccess) {
      // DAO's Connect of such a link: what the file keeps (a password), then the file.
      if (!connect.endsWith(';')) connect += ';';
      connect += "DATABASE=" + valor(linha, "Database").toString();
    }
    vinculos << VinculoMdb{valor(linha, "Name").toString(), connect,
                           valor(linha, "ForeignName").toString()};
    return true;
  });
  return vinculos;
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
