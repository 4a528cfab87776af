/*
 * Builds a demo installation folder from the counts in Opcoes. It validates the counts, refuses a
 * folder that already holds either database and creates the Fotos subfolder. It then builds
 * Zenfa.mdb, either local or as a server front end, plans the photos, builds Vavad.mdb with the
 * photo folder and link rows, draws the JPEG files, and saves the master password to the settings.
 * One Resumo is passed through every filling step and collects their counts. The photo folder must
 * be set in it before Vavad is filled. Any exception removes both database files and is rethrown.
 */
#include "tools/demo/InstalacaoDemo.h"

#include "core/db/Camada_BaseDados.h"
#include "core/permissions/mod_Cust_Modulo_Permissoes.h"
#include "core/platform/ConfiguracaoPrograma.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/Falha.h"
#include "core/platform/Plataforma.h"
#include "tools/builders/FabricaBancos.h"
#include "tools/demo/ComPastaDoPrograma.h"
#include "tools/demo/DadosDemo.h"
#include "tools/demo/FotosDemo.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QSize>

#include <utility>

namespace demo {
namespace {

// These are the numbers the header gives for a count out of range, a folder that is already an
// installation, and a file that cannot be written.
constexpr long ChamadaInvalida = 5;
constexpr long ArquivoJaExiste = 58;
constexpr long ErroDeAcesso = 75;

// Used as QDir name filters, which match case-insensitively unless asked otherwise, so "zenfa.MDB"
// also counts as an installation.
const QStringList Bancos = {"Zenfa.mdb", "Vavad.mdb"};

// Several shapes, so that fitting a photo into the photo area can be tried on each.
const QList<QSize> Tamanhos = {{640, 480}, {480, 640}, {800, 400},
                               {600, 600}, {400, 720}, {1024, 768}};
// Only the first file written gets this size; see gravarFotos.
const QSize TamanhoGrande(3000, 2000);

// One photo of a record: a row of a link table, a file in the photo folder, or both.
struct Foto {
  QString tabela;
  QString codigo;
  QString arquivo;
  QString legenda;           // the record's name, drawn on the photo
  bool codigoTexto = false;  // product codes are text, the others numbers
  // False for a row that links a file which is never written.
  bool gravar = true;
  // False for a file written into the folder that no row links.
  bool ligar = true;
};

// Which records have photos. About half the products have one named by code, as the
// synchronisation expects; every other one of those is left unlinked for it to find.
// Product 2 is linked to a file that is not there.
QList<Foto> planejarFotos(const Opcoes& opcoes) {
  QList<Foto> fotos;
  // Odd products get a photo: those with i % 4 == 1 are linked and those with i % 4 == 3 are left
  // unlinked. Product 2 is linked but not written. Products 1 to 4 therefore give linked, missing,
  // unlinked and none.
  for (int i = 1; i <= opcoes.produtos; ++i) {
    const QString codigo = codigoProduto(i);
    // The fifth value, true, sets codigoTexto, so product codes are stored as quoted text.
    Foto foto{"tabela_pro_fotos", codigo, codigo + ".JPG", produto(i).descricao, true};
    if (i % 2 == 1) {
      foto.ligar = i % 4 == 1;
      fotos << foto;
    } else if (i == 2) {
      foto.gravar = false;
      fotos << foto;
    }
  }
  // Records with numeric codes: the file is PREFIX_i.JPG (client 6 gives "CLI_6.JPG"). codigoTexto
  // stays false, and every photo is both written and linked.
  const auto outros = [&fotos](const char* tabela, const char* prefixo, int quantidade,
                               auto temFoto, auto nome) {
    for (int i = 1; i <= quantidade; ++i)
      if (temFoto(i))
        fotos << Foto{tabela, QString::number(i), QString("%1_%2.JPG").arg(prefixo).arg(i),
                      nome(i)};
  };
  // Clients 1, 6, 11 and so on.
  outros(
      "tabela_cli_fotos", "CLI", opcoes.clientes, [](int i) { return i % 5 == 1; }, nomeCliente);
  // Employees 1, 2, 4, 8, 12 and so on.
  outros(
      "tabela_fun_fotos", "FUN", opcoes.funcionarios, [](int i) { return i <= 2 || i % 4 == 0; },
      nomeFuncionario);
  // Suppliers 1, 4, 7 and so on.
  outros(
      "tabela_for_fotos", "FOR", opcoes.fornecedores, [](int i) { return i % 3 == 1; },
      nomeFornecedor);
  return fotos;
}

void validar(const Opcoes& opcoes) {
  for (const Quantidade& q : Quantidades) {
    // Reads the count through the member pointer. A bad value names the option, for example
    // "--produtos deve estar entre 4 e 99999."
    const int valor = opcoes.*q.campo;
    if (valor < q.minimo || valor > QuantidadeMaxima)
      throw Falha(
          ChamadaInvalida,
          QString("%1 deve estar entre %2 e %3.").arg(q.opcao).arg(q.minimo).arg(QuantidadeMaxima));
  }
}

void preencherZenfa(Camada_BaseDados& base, const Opcoes& opcoes, Resumo& resumo) {
  using fabrica::inserir;
  const auto texto = [&base](const QString& v) { return base.Con_Texto(v); };
  const auto logico = [&base](bool v) { return base.Con_Boolean(v); };
  const auto numero = [](int v) { return QString::number(v); };
  const auto senhas = mod_Cust_Modulo::CodificacaoSenha::doAjuste();
  // Passwords pass through CodificacaoSenha before quoting, for employees and for the master
  // password alike.
  const auto senha = [&texto, &senhas](const QString& v) { return texto(senhas.codificar(v)); };

  for (int i = 1; i <= quantidadeCategorias(); ++i)
    inserir(base, "Tabela_Categ", {{"Codigo", numero(i)}, {"Nome", texto(nomeCategoria(i))}});
  for (int i = 1; i <= opcoes.produtos; ++i) {
    const Produto p = produto(i);
    inserir(base, "Tabela_Pro",
            {{"Codigo", texto(codigoProduto(i))},
             {"Descricao", texto(p.descricao)},
             {"Situacao", logico(produtoAtivo(i))},
             {"Categoria", numero(p.categoria)}});
    if (!produtoAtivo(i)) ++resumo.produtosInativos;
  }
  for (int i = 1; i <= opcoes.clientes; ++i)
    inserir(base, "Tabela_Cli",
            {{"Codigo", numero(i)},
             {"Nome", texto(nomeCliente(i))},
             {"Inativo", logico(!clienteAtivo(i))}});
  for (int i = 1; i <= opcoes.funcionarios; ++i) {
    bool gerente = false, administrativo = false;
    // An employee whose code matches a login takes its flags; any other stays neither manager nor
    // administrative.
    for (const Login& login : Logins)
      if (login.codigo == i) {
        gerente = login.gerente;
        administrativo = login.administrativo;
      }
    inserir(base, "Tabela_Fun",
            {{"Codigo", numero(i)},
             {"Nome", texto(nomeFuncionario(i))},
             {"SENHA", senha(senhaFuncionario(i))},
             {"GERENTE", logico(gerente)},
             {"ADMINISTRATIVO", logico(administrativo)},
             {"TemaZenfa", "0"},
             {"Inativo", logico(false)}});
  }
  // Only logins with direito get a TABELA_HABILITA row for CodigoModulo, so login 3 is left
  // without one.
  for (const Login& login : Logins)
    if (login.direito)
      inserir(base, "TABELA_HABILITA",
              {{"CODIGO", numero(CodigoModulo)},
               {"FUNCIONARIO", numero(login.codigo)},
               {"HABILITADO", logico(true)}});
  for (int i = 1; i <= opcoes.fornecedores; ++i)
    inserir(base, "Tabela_For",
            {{"Codigo", numero(i)},
             {"Nome", texto(nomeFornecedor(i))},
             {"Fantasia", texto(fantasiaFornecedor(i))},
             {"Categoria", numero(categoriaFornecedor(i))}});
  inserir(base, "TABELA_CONFIG",
          {{"Versao", texto(fabrica::VersaoZenfa)},
           {"MINHA_UN", numero(fabrica::MinhaUN)},
           {"Legenda_Gerente", texto("Gerente")},
           {"Senha", senha(SenhaMestre)},
           {"UF", texto("SP")}});
  inserir(base, "TABELA_UNIDADE_NEGOCIO",
          {{"CODIGO", numero(fabrica::MinhaUN)},
           {"DESCRICAO", texto("Loja Centro")},
           {"Concentrador", logico(false)}});

  // The counts come from the options, not from queries, except for inactive products, which are
  // counted as they are inserted.
  resumo.categorias = quantidadeCategorias();
  resumo.produtos = opcoes.produtos;
  resumo.clientes = opcoes.clientes;
  resumo.funcionarios = opcoes.funcionarios;
  resumo.fornecedores = opcoes.fornecedores;
}

void preencherVavad(Camada_BaseDados& base, const QList<Foto>& fotos, Resumo& resumo) {
  // The photo folder path as built in criarInstalacao, ending in a separator.
  fabrica::inserir(base, "tabela_caminho", {{"diretorio", base.Con_Texto(resumo.pastaFotos)}});
  for (const Foto& foto : fotos) {
    if (foto.ligar) {
      fabrica::inserir(base, foto.tabela,
                       {{"codigo", foto.codigoTexto ? base.Con_Texto(foto.codigo) : foto.codigo},
                        {"arquivo", base.Con_Texto(foto.arquivo)}});
      ++resumo.ligacoes;
    }
    // Product 2's file name ends up here.
    if (!foto.gravar) resumo.arquivoFaltando = foto.arquivo;
    if (foto.gravar && !foto.ligar) ++resumo.fotosSemLigacao;
  }
}

void gravarFotos(const QList<Foto>& fotos, Resumo& resumo) {
  for (const Foto& foto : fotos) {
    if (!foto.gravar) continue;
    // resumo.fotos is both the file counter and the drawing seed. The first file is 3000x2000,
    // after which the sizes cycle, so the second file (fotos = 1) is 480x640.
    const bool grande = resumo.fotos == 0;  // one large photo, the first product's
    const QSize tamanho = grande ? TamanhoGrande : Tamanhos[resumo.fotos % Tamanhos.size()];
    gravarJpeg(desenharFoto(tamanho, foto.legenda, foto.codigo, resumo.fotos),
               resumo.pastaFotos + foto.arquivo);
    ++resumo.fotos;
  }
}

}  // namespace

bool jaInstalada(const QString& pasta) {
  return !QDir(pasta).entryList(Bancos, QDir::Files).isEmpty();
}

Resumo criarInstalacao(const QString& pasta, const Opcoes& opcoes) {
  validar(opcoes);
  if (jaInstalada(pasta))
    throw Falha(ArquivoJaExiste,
                "A pasta " + pasta + " já contém uma instalação (Zenfa.mdb ou Vavad.mdb).");
  // A relative folder is resolved against the current directory and cleaned, so "a/../demo"
  // becomes "<current>/demo".
  const QDir raiz(QDir::cleanPath(QDir::current().absoluteFilePath(pasta)));
  // Creates the installation folder and its Fotos subfolder in one call; a folder that already
  // exists is not an error.
  if (!raiz.mkpath("Fotos"))
    throw Falha(ErroDeAcesso, "Não foi possível criar a pasta " + raiz.filePath("Fotos") + ".");

  ComPastaDoPrograma programa(raiz.path());
  Resumo resumo;
  resumo.pastaFotos = plataforma::comBarraFinal(raiz.filePath("Fotos"));
  const QString zenfa = raiz.filePath("Zenfa.mdb");
  const QString vavad = raiz.filePath("Vavad.mdb");
  try {
    // The Zenfa password comes from the settings and is empty when unset; Vavad.mdb is created
    // with an empty connect text.
    const QString connect = ";pwd=" + configuracao::ler(configuracao::SenhaZenfa).value_or("");
    const auto preencher = [&](Camada_BaseDados& base) { preencherZenfa(base, opcoes, resumo); };
    if (opcoes.servidor.isEmpty())
      fabrica::criarBanco(zenfa, connect, esquema::esquemaZenfa(), preencher);
    else
      fabrica::criarFrenteDeServidor(zenfa, connect, opcoes.servidor, esquema::esquemaZenfa(),
                                     preencher);
    // Planned here because preencherVavad and gravarFotos must see the same list.
    const QList<Foto> fotos = planejarFotos(opcoes);
    fabrica::criarBanco(vavad, {}, esquema::esquemaVavad(),
                        [&](Camada_BaseDados& base) { preencherVavad(base, fotos, resumo); });
    gravarFotos(fotos, resumo);
    if (!configuracao::gravar(configuracao::SenhaMestre, SenhaMestre))
      throw Falha(ErroDeAcesso, "Não foi possível gravar " + configuracao::caminhoArquivo() + ".");
  } catch (...) {
    QFile::remove(zenfa);
    QFile::remove(vavad);
    throw;
  }
  return resumo;
}

}  // namespace demo
