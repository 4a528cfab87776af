/*
 * Generates deterministic demo catalogue data from fixed word lists, numbered from 1. Products,
 * people and suppliers each derive their list indexes from `i` with modular arithmetic, so the
 * same `i` always yields the same text. The strides and offsets keep consecutive records from
 * looking alike. Employees found in `Logins` take its names and passwords; any other record is
 * synthesized.
 */
#include "tools/demo/DadosDemo.h"

#include <QList>
#include <QStringList>

namespace demo {
namespace {

const QStringList Categorias = {"Ferragens",  "Tintas",     "Ferramentas", "Elétrica",
                                "Hidráulica", "Jardinagem", "Utilidades",  "Construção"};

// A product line: its name, the variants it comes in and its sizes. Products walk the
// lines in turn, so that neighbouring codes belong to different lines.
struct Linha {
  int categoria;
  const char* nome;
  QStringList variantes;
  QStringList medidas;
};

// The list is built once on the first call and shared by every later call; 38 lines cycle through
// categories 1 to 8.
const QList<Linha>& linhas() {
  static const QList<Linha> lista = {
      {1,
       "Parafuso sextavado",
       {"zincado", "inox", "galvanizado"},
       {"6 mm", "8 mm", "10 mm", "12 mm"}},
      {2,
       "Tinta acrílica",
       {"branca", "gelo", "areia", "marfim", "verde-água"},
       {"900 ml", "3,6 L", "18 L"}},
      {3,
       "Martelo de unha",
       {"com cabo de madeira", "com cabo de fibra"},
       {"23 mm", "25 mm", "27 mm"}},
      {4,
       "Fio flexível",
       {"preto", "azul", "vermelho", "verde"},
       {"1,5 mm² 100 m", "2,5 mm² 100 m", "4 mm² 100 m"}},
      {5, "Tubo soldável PVC", {"marrom", "branco"}, {"20 mm", "25 mm", "32 mm", "50 mm"}},
      {6, "Mangueira de jardim", {"trançada", "siliconada"}, {"15 m", "25 m", "50 m"}},
      {7, "Balde plástico", {"azul", "preto", "reforçado"}, {"8 L", "12 L", "20 L"}},
      {8, "Cimento CP II", {"E-32", "Z-32", "F-32"}, {"25 kg", "50 kg"}},
      {1, "Porca sextavada", {"zincada", "inox"}, {"M6", "M8", "M10", "M12"}},
      {2,
       "Esmalte sintético",
       {"branco", "preto", "vermelho", "cinza-platina", "azul-França"},
       {"225 ml", "900 ml", "3,6 L"}},
      {3,
       "Chave de fenda",
       {"ponta imantada", "isolada 1000 V"},
       {"1/8 x 4\"", "3/16 x 6\"", "1/4 x 8\""}},
      {4, "Disjuntor unipolar", {"curva C", "curva B"}, {"16 A", "20 A", "32 A"}},
      {5, "Registro de gaveta", {"bruto", "com canopla cromada"}, {"1/2\"", "3/4\"", "1\""}},
      {6, "Vaso de cerâmica", {"vitrificado", "rústico"}, {"20 cm", "30 cm", "40 cm"}},
      {7, "Vassoura de nylon", {"com cabo", "sem cabo"}, {"30 cm", "40 cm"}},
      {8, "Rejunte flexível", {"branco", "cinza", "bege", "preto"}, {"1 kg", "5 kg"}},
      {1, "Arruela lisa", {"zincada", "inox"}, {"1/4\"", "5/16\"", "3/8\""}},
      {2, "Massa corrida", {"PVA", "acrílica"}, {"1,5 kg", "5,8 kg", "25 kg"}},
      {3, "Alicate universal", {"isolado", "profissional"}, {"6\"", "8\""}},
      {4, "Lâmpada LED bulbo", {"luz branca", "luz amarela"}, {"9 W", "12 W", "15 W"}},
      // An apostrophe in a description, as real catalogues have.
      {5, "Caixa d'água de polietileno", {"com tampa"}, {"310 L", "500 L", "1000 L"}},
      {6, "Tesoura de poda", {"lâmina curva", "lâmina reta"}, {"8\"", "9\""}},
      {7, "Lona plástica", {"preta", "azul"}, {"2 x 3 m", "4 x 5 m", "6 x 8 m"}},
      {8, "Argamassa colante", {"AC-I", "AC-II", "AC-III"}, {"20 kg"}},
      {1, "Bucha de nylon", {"com anel", "sem anel"}, {"6 mm", "8 mm", "10 mm"}},
      {2, "Pincel", {"cerdas gris", "cerdas brancas"}, {"1\"", "2\"", "3\""}},
      {3, "Trena de aço", {"com trava", "emborrachada"}, {"3 m", "5 m", "8 m"}},
      {4, "Tomada 2P+T", {"branca", "cinza"}, {"10 A", "20 A"}},
      {5, "Fita veda-rosca", {"branca"}, {"12 mm x 10 m", "18 mm x 25 m", "18 mm x 50 m"}},
      {6, "Terra vegetal", {"adubada", "com húmus"}, {"5 kg", "25 kg"}},
      {7, "Cadeado de latão", {"haste curta", "haste longa"}, {"25 mm", "40 mm", "50 mm"}},
      {8, "Cal hidratada", {"CH-I", "CH-III"}, {"20 kg"}},
      {1, "Dobradiça de aço", {"cromada", "bicromatizada"}, {"3\"", "3 1/2\""}},
      {2, "Rolo de lã", {"antirrespingo", "para epóxi"}, {"9 cm", "15 cm", "23 cm"}},
      {3, "Nível de alumínio", {"com 3 bolhas", "magnético"}, {"30 cm", "60 cm"}},
      {4, "Extensão elétrica", {"3 tomadas", "5 tomadas"}, {"3 m", "5 m", "10 m"}},
      {5, "Torneira para jardim", {"plástica", "metálica"}, {"1/2\"", "3/4\""}},
      {7, "Escada de alumínio", {"doméstica", "profissional"}, {"5 degraus", "7 degraus"}},
  };
  return lista;
}

// `nomePessoa` depends on the length of this list and the next one, so adding or removing a name
// changes every generated name.
const QStringList Nomes = {
    "Ana Clara", "Antônio",     "Beatriz", "Bruno",    "Camila",   "Cláudio", "Conceição",
    "Daniel",    "Eduarda",     "Fábio",   "Fernanda", "Gabriel",  "Helena",  "Igor",
    "João",      "José Carlos", "Júlia",   "Letícia",  "Lucas",    "Luís",    "Márcia",
    "Marcos",    "Maria José",  "Natália", "Otávio",   "Patrícia", "Paulo",   "Rafael",
    "Renata",    "Sérgio",      "Simone",  "Tiago",    "Vânia",    "Vinícius"};

const QStringList Sobrenomes = {
    "Silva",   "Santos",    "Oliveira", "Souza",   "Rodrigues",  "Ferreira", "Alves",
    "Pereira", "Lima",      "Gomes",    "Ribeiro", "Carvalho",   "Araújo",   "Gonçalves",
    "Melo",    "Barbosa",   "Rocha",    "Dias",    "Nascimento", "Cardoso",  "Teixeira",
    "Brandão", "Magalhães", "Assunção", "Simões",  "Peçanha",    "Câmara",   "Falcão",
    "Fontes",  "Guimarães", "Conceição"};

// A first name and two different surnames, picked with different strides so that
// neighbouring codes look unrelated.
QString nomePessoa(int i) {
  // With 34 first names and 31 surnames, `i` = 1 gives index 7, "Daniel", then `a` = 11,
  // "Carvalho", and `b` = 17, "Dias".
  const auto n = Nomes.size(), s = Sobrenomes.size();
  const qsizetype primeiro = (qsizetype(i) * 7) % n;
  const qsizetype a = (qsizetype(i) * 11 + i / n) % s;
  // The offset added to `a` runs from 1 to `s`-1, so `b` never equals `a` and the two surnames
  // always differ.
  const qsizetype b = (a + 1 + (qsizetype(i) * 5) % (s - 1)) % s;
  return Nomes[primeiro] + " " + Sobrenomes[a] + " " + Sobrenomes[b];
}

const QStringList Ramos = {"Distribuidora", "Comercial", "Atacadista",  "Indústria",
                           "Metalúrgica",   "Casa",      "Importadora", "Depósito"};
const QStringList Marcas = {"Paulista",    "Santa Rita",   "Bandeirantes", "Três Irmãos",
                            "Vale do Sol", "Nova Aliança", "São Jorge",    "Boa Esperança",
                            "Rio Branco",  "Serra Azul",   "Ipiranga",     "Horizonte",
                            "Guanabara"};
const QStringList Sociedades = {"Ltda.", "S.A.", "Eireli", "e Cia. Ltda."};

// For one first part, each second part comes once before any repeats.
qsizetype segundaParte(int i, qsizetype primeiras, qsizetype segundas) {
  const qsizetype k = i - 1;
  // With 8 first parts and 13 second parts, records 1, 9 and 17 get second parts 0, 1 and 2, while
  // record 2 gets 1.
  return (k / primeiras + k % primeiras) % segundas;
}

}  // namespace

int quantidadeCategorias() { return int(Categorias.size()); }
// Out-of-range codes, including 0, give an empty string, because `QList::value` returns a default
// value for them.
QString nomeCategoria(int categoria) { return Categorias.value(categoria - 1); }

// Zero-padded to six digits: 42 gives "000042".
QString codigoProduto(int i) { return QString("%1").arg(i, 6, 10, QChar('0')); }

Produto produto(int i) {
  const auto& lista = linhas();
  // Product 1 is "Parafuso sextavado zincado 6 mm" in category 1. Product 39 starts the second
  // round on the same line and gives "Parafuso sextavado inox 8 mm".
  const Linha& linha = lista[(i - 1) % lista.size()];
  // Each round over the lines takes the next variant, and the sizes shift with it, so a
  // line gives every variant-size pair once before it repeats one.
  const qsizetype volta = (i - 1) / lista.size();
  const qsizetype variante = volta % linha.variantes.size();
  const qsizetype medida = (volta / linha.variantes.size() + variante) % linha.medidas.size();
  return {QString(linha.nome) + " " + linha.variantes[variante] + " " + linha.medidas[medida],
          linha.categoria};
}

// From product 4 on, so that the smallest installation has an inactive one too.
bool produtoAtivo(int i) { return i % 12 != 4; }

QString nomeCliente(int i) { return i == 2 ? QString("Joana D'Arc Ribeiro") : nomePessoa(i); }

// Customers 25, 50, 75 and so on are inactive.
bool clienteAtivo(int i) { return i % 25 != 0; }

QString nomeFuncionario(int i) {
  // A code listed in `Logins` takes that entry's name; the first match wins.
  for (const Login& login : Logins)
    if (login.codigo == i) return QString::fromUtf8(login.nome);
  // Offset, so that employees do not share the first customers' names.
  return nomePessoa(i + 500);
}

QString senhaFuncionario(int i) {
  for (const Login& login : Logins)
    if (login.codigo == i) return QString::fromUtf8(login.senha);
  // A code not found in `Logins` gets "func" followed by the code, for example "func7".
  return QString("func%1").arg(i);
}

// Record 1 gives "Distribuidora Paulista Ltda." and record 2 gives "Comercial Santa Rita S.A."
QString nomeFornecedor(int i) {
  const qsizetype ramo = (i - 1) % Ramos.size();
  const qsizetype marca = segundaParte(i, Ramos.size(), Marcas.size());
  const qsizetype sociedade = segundaParte(i, Ramos.size(), Sociedades.size());
  return Ramos[ramo] + " " + Marcas[marca] + " " + Sociedades[sociedade];
}

// This always matches the brand chosen inside `nomeFornecedor` for the same `i`.
QString fantasiaFornecedor(int i) { return Marcas[segundaParte(i, Ramos.size(), Marcas.size())]; }

// Suppliers cycle through all eight categories: supplier 9 returns to category 1.
int categoriaFornecedor(int i) { return 1 + (i - 1) % quantidadeCategorias(); }

}  // namespace demo
