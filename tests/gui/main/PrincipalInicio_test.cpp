/*
 * Drives the main window's start-up and its photo commands against a prepared program folder with
 * a scripted platform. Each test calls iniciar, which stores the photo folder through vavad and
 * then runs Form_Load with a command-line login. The platform records messages with their icons,
 * dialogs and cursor changes, and answers dialogs from escolhas in order; an exhausted list or a
 * nullopt acts as a cancel. Register kinds map to tabs: tab 1 is products with combo 0, tab 2
 * customers with combo 1, and tab 3 employees with combo 2. Results are read back with ler from
 * the main tables and with lerVavad from the photo link tables.
 */
#include "core/access/mod_Cust_Modulo.h"
#include "core/bridge/DisponibilidadePonte.h"
#include "core/db/BasesDoPrograma.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/PerfilPrivado.h"
#include "core/platform/Twips.h"
#include "core/updates/ClassAtualizacoes.h"
#include "gui/controls/ComboDuasColunas.h"
#include "gui/look/frm_Deposito_Menu.h"
#include "gui/main/Principal.h"
#include "gui/main/frm_Msg_Progresso.h"
#include "gui/output/frm_Con_SemRegistros.h"
#include "tests/support/BaseVavadDeTeste.h"
#include "tools/builders/FabricaBancos.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QDropEvent>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// This one text covers both a linked file that is missing and a link whose file name is empty.
const QString FotoAusente = "A fotografia escolhida não se encontra no diretório especificado.";

}  // namespace

// A program folder with both databases, the photo folder "Fotos" and an entitled manager.
class PrincipalInicioTeste : public TesteComVavad {
 protected:
  // Resetting UsuarioAtual keeps a login from an earlier test from passing for this one.
  // pastaFotos uses native separators because it is compared with what txArquivo shows.
  void SetUp() override {
    TesteComVavad::SetUp();
    UsuarioAtual = {};
    pastaFotos = QDir::toNativeSeparators(caminho("Fotos"));
    // The product inserted below has a quote in its code, which checks that every SQL statement
    // built from a code doubles it.
    executar(
        "INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES (9999011, 1, True)");
    // A product whose code holds an apostrophe.
    executar(
        "INSERT INTO Tabela_Pro (Codigo, Descricao, Situacao, Categoria) "
        "VALUES ('AB''1', 'Aço inox', True, 1)");
  }
  // The window is destroyed before the base TearDown runs.
  void TearDown() override {
    janela.reset();
    UsuarioAtual = {};
    TesteComVavad::TearDown();
  }

  // The image is always written as JPEG, whatever extension the name has. A name such as
  // "../Outra/fora.jpg" puts the file outside the photo folder.
  void salvarFoto(const QString& nome, QSize tamanho = {80, 40}) {
    QImage imagem(tamanho, QImage::Format_RGB32);
    imagem.fill(Qt::darkCyan);
    ASSERT_TRUE(imagem.save(caminho("Fotos/" + nome), "JPG"));
  }
  // Start-up with a login from the command line.
  Principal& iniciar() {
    // The folder row must exist before Form_Load; without it the box shows the current directory,
    // as PastaVaziaMostraAPastaDoPrograma checks.
    vavad("INSERT INTO tabela_caminho (diretorio) VALUES ('" + pastaFotos + "')");
    janela = std::make_unique<Principal>();
    janela->Form_Load("LOGIN:USUARIO=1;SENHA=" + fabrica::senhaFuncionario(1));
    // Clearing the messages leaves each test only the messages its own actions produce.
    EXPECT_TRUE(plataforma_->mensagens.isEmpty()) << "start-up says nothing";
    plataforma_->mensagens.clear();
    return *janela;
  }
  // Keeps only the texts; the tests check icons separately on plataforma_->mensagens.
  QStringList textos() const {
    QStringList t;
    for (const auto& m : plataforma_->mensagens) t << m.texto;
    return t;
  }
  template <typename T>
  T* controle(const char* nome) {
    return janela->findChild<T*>(nome);
  }
  // The tab index is the register kind plus one, which selects the combo and photo area the
  // commands act on.
  void escolherAba(int indice) { controle<QTabWidget>("SSTab1")->setCurrentIndex(indice); }

  std::unique_ptr<Principal> janela;
  QString pastaFotos;
};

// The case table pairs a setup change with the one critical message that start-up must show before
// it throws ProgramaEncerrado.
TEST_F(PrincipalInicioTeste, FalhasDaPrimeiraEtapaEncerram) {
  const struct {
    const char* caso;
    std::function<void()> preparar;
    QString mensagem;
  } casos[] = {
      {"version 10", [this] { executar("UPDATE TABELA_CONFIG SET Versao = '10.2.0'"); },
       "O banco de dados do ZENFA não está na versão 11!"},
      {"business unit 0",
       [this] { executar("UPDATE TABELA_CONFIG SET Versao = '11.1.1', MINHA_UN = 0"); },
       "A unidade de negócio está com valor zero, não é possível prosseguir!"},
      {"no Vavad.mdb", [this] { QFile::remove(caminho("Vavad.mdb")); },
       "Não foi possivel localizar o arquivos 'FOTOS.MDB'"},
  };
  // Each case reopens the main database and starts a new run, then checks that the login never
  // happened and the window stayed hidden.
  for (const auto& c : casos) {
    abrirBaseZenfa();
    c.preparar();
    plataforma_->mensagens.clear();
    novaExecucao();
    Principal principal;
    EXPECT_THROW(principal.Form_Load({}), ProgramaEncerrado) << c.caso;
    EXPECT_EQ(textos(), QStringList{c.mensagem}) << c.caso;
    EXPECT_EQ(plataforma_->mensagens.value(0).icone, plataforma::Icone::Critico) << c.caso;
    EXPECT_EQ(UsuarioAtual.Codigo, 0) << "the login never came";
    EXPECT_FALSE(principal.isVisible());
  }
}

// A successful start shows the window titled with the version, logs in employee 1, names the
// branch and fills the photo folder.
TEST_F(PrincipalInicioTeste, IniciaComListasEPastaDasFotos) {
  Principal& p = iniciar();
  EXPECT_TRUE(p.isVisible());
  EXPECT_EQ(p.windowTitle(), "Zenfa Vavad - Versão 11.01.001");
  EXPECT_EQ(UsuarioAtual.Codigo, 1);
  EXPECT_TRUE(BancoAberto);
  EXPECT_EQ(NomeFilial, "Loja 1");
  EXPECT_EQ(controle<QTabWidget>("SSTab1")->currentIndex(), 0);
  for (const char* botao : {"botSincronizar", "botLimpar", "btnWebCam", "Command1", "Command2",
                            "Command5", "botSemRegistros"})
    EXPECT_FALSE(controle<QPushButton>(botao)->isVisible()) << botao;
  EXPECT_EQ(controle<QLineEdit>("txArquivo")->text(), pastaFotos);
  EXPECT_EQ(PastaFotos, pastaFotos);
  // The basic components are registered; without the bridge, its installation is due.
  QStringList componentes;
  // Each component is printed as file, controlled flag and required flag. Without the bridge
  // library, DARIDURIRE is required and listed as pending.
  for (const Componente& c : Atualizacoes().componentes())
    componentes << QString("%1 %2 %3").arg(c.Arquivo).arg(c.Controlar).arg(c.Obrigatoria);
  EXPECT_EQ(componentes, (QStringList{"DARIDURIRE.DLL 1 1", "ZENFAPDF.DLL 1 1"}));
  EXPECT_EQ(Atualizacoes().ListaOrigatoriosPendentes(), "EX Controls, EX Zenfa PDF");

  // Products: only the active ones, by description, with the code beside it.
  ComboDuasColunas* produtos = p.combo(0);
  // Each row shows the description with the code in parentheses, and the row's value is the code.
  // Inactive products never appear.
  EXPECT_EQ(produtos->count(), 10);  // 10 in the fixture, one inactive, one added
  EXPECT_EQ(produtos->itemText(0), "Aço inox (AB'1)");
  EXPECT_EQ(produtos->codigoDaLinha(0), QVariant("AB'1"));
  EXPECT_EQ(produtos->itemText(1),
            fabrica::descricaoProduto(1) + " (" + fabrica::codigoProduto(1) + ")");
  for (int i = 0; i < produtos->count(); ++i)
    EXPECT_NE(produtos->codigoDaLinha(i).toString(), fabrica::codigoProduto(10)) << "inactive";
  EXPECT_EQ(p.combo(1)->count(), 10);
  EXPECT_EQ(p.combo(1)->itemText(9), fabrica::nomeCliente(1));  // "D'Ávila" after "Cliente ..."
  EXPECT_EQ(p.combo(1)->codigoDaLinha(9), QVariant(1));
  EXPECT_EQ(p.combo(2)->count(), 5);
  EXPECT_EQ(p.combo(3)->count(), 5);
  // Filling the lists leaves every combo with nothing chosen.
  for (int tipo = 0; tipo < 4; ++tipo) EXPECT_EQ(p.combo(tipo)->currentIndex(), -1);
}


// Copying the bridge into the platform's Windows folder makes it available, so it is still
// examined but no longer required.
TEST_F(PrincipalInicioTeste, PonteAtualNaoPedeInstalacao) {
  QDir().mkpath(plataforma_->pastaWindows());
  ASSERT_TRUE(QFile::copy(VAVAD_PONTE, plataforma_->pastaWindows() + "/DaRidurire.dll"));
  // Tested once per run: an earlier test of this process may have tested without it.
  ponte::DaRidurireDisponivel(&frm_Deposito_Menu::instancia(), true);
  iniciar();
  EXPECT_TRUE(ponte::PonteDisponivel());
  QStringList componentes;
  for (const Componente& c : Atualizacoes().componentes())
    componentes << QString("%1 %2 %3").arg(c.Arquivo).arg(c.Controlar).arg(c.Obrigatoria);
  // Above its minimum: examined, not required.
  EXPECT_EQ(componentes, (QStringList{"DARIDURIRE.DLL 1 0", "ZENFAPDF.DLL 1 1"}));
  EXPECT_EQ(Atualizacoes().ListaOrigatoriosPendentes(), "EX Zenfa PDF");
}

// With no folder row, txArquivo falls back to the current directory.
TEST_F(PrincipalInicioTeste, PastaVaziaMostraAPastaDoPrograma) {
  janela = std::make_unique<Principal>();
  janela->Form_Load("LOGIN:USUARIO=1;SENHA=" + fabrica::senhaFuncionario(1));
  EXPECT_EQ(controle<QLineEdit>("txArquivo")->text(),
            QDir::toNativeSeparators(QDir::currentPath()));
}

// A garbage file named like a JPEG lets the test tell an unreadable photo apart from a missing
// one.
TEST_F(PrincipalInicioTeste, FotoDoRegistroEscolhido) {
  salvarFoto("CLI_2.JPG");
  QFile ruim(caminho("Fotos/ruim.jpg"));
  ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
  ruim.write("isto não é uma imagem");
  ruim.close();
  vavad("INSERT INTO tabela_cli_fotos (codigo, arquivo) VALUES (2, 'CLI_2.JPG')");
  vavad("INSERT INTO tabela_cli_fotos (codigo, arquivo) VALUES (3, 'sumiu.jpg')");
  vavad("INSERT INTO tabela_cli_fotos (codigo, arquivo) VALUES (4, '')");
  vavad("INSERT INTO tabela_cli_fotos (codigo, arquivo) VALUES (5, 'ruim.jpg')");
  Principal& p = iniciar();
  escolherAba(2);
  const struct {
    int codigo;
    bool foto;
    QStringList mensagens;
  } casos[] = {
      {2, true, {}},
      {3, false, {FotoAusente}},
      {4, false, {FotoAusente}},
      {5, false, {MensagemFotoIlegivel}},
      {6, false, {}},  // no link: cleared without a word
  };
  // For each customer the choice either loads the photo or leaves the image empty. Only an actual
  // link produces a message.
  for (const auto& c : casos) {
    plataforma_->mensagens.clear();
    p.combo(1)->definirValor(c.codigo);
    EXPECT_EQ(textos(), c.mensagens) << c.codigo;
    EXPECT_EQ(!p.imagem(1)->pixmap().isNull(), c.foto) << c.codigo;
  }
  // The 80 x 40 photo keeps its 2:1 ratio. Its width is the smaller of the box width and twice the
  // box height, and it is centred vertically in the box.
  p.combo(1)->definirValor(2);
  // A picture twice as wide as high fills the box's width and is centred in its height.
  const QRect foto = p.imagem(1)->geometry();
  EXPECT_NEAR(double(foto.width()) / foto.height(), 2.0, 0.05);
  const QRect caixa = twips::paraPixels(p.caixaFoto(), twips::dpiTela());
  EXPECT_NEAR(foto.center().y(), caixa.center().y(), 1);
  EXPECT_NEAR(foto.width(), std::min(caixa.width(), caixa.height() * 2), 1);
}

// The list of records without photos opens as a separate top-level window, found by object name
// once the event loop has run.
TEST_F(PrincipalInicioTeste, SemRegistrosDoTipoEDeVoltaAoRegistro) {
  Principal& principal = iniciar();
  escolherAba(3);
  controle<QPushButton>("botSemRegistros")->click();
  QApplication::processEvents();
  QApplication::processEvents();
  frm_Con_SemRegistros* lista = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "frm_Con_SemRegistros") lista = static_cast<frm_Con_SemRegistros*>(w);
  ASSERT_NE(lista, nullptr);
  // Tab 3 is the employee register, so TipoCadastro is 2 and the list is titled for employees.
  EXPECT_EQ(TipoCadastro, 2);
  EXPECT_EQ(lista->windowTitle(), "Funcionários sem fotos");
  // At least three rows are needed because the double click below targets row 2.
  ASSERT_GT(lista->Grid->model()->rowCount(), 2);

  // The user went to another tab meanwhile: the double click brings back the employee.
  escolherAba(1);
  const QVariant codigo = lista->grade().CellValue(0, 2);
  Q_EMIT lista->Grid->doubleClicked(lista->Grid->model()->index(2, 1));
  EXPECT_EQ(controle<QTabWidget>("SSTab1")->currentIndex(), 3);
  EXPECT_EQ(principal.combo(2)->valor().toInt(), codigo.toInt());
  // The list is a top-level window nobody else deletes in the test, so it is deleted here.
  delete lista;
}

// Typing a code and pressing Return chooses the matching active product. An unknown or inactive
// code shows a message with no icon and keeps the earlier choice.
TEST_F(PrincipalInicioTeste, ProdutoPeloCodigo) {
  salvarFoto("AB1.JPG");
  vavad("INSERT INTO tabela_pro_fotos (codigo, arquivo) VALUES ('AB''1', 'AB1.JPG')");
  Principal& p = iniciar();
  escolherAba(1);
  auto* codigo = controle<QLineEdit>("TxCodigo");
  const struct {
    QString digitado;
    QVariant escolhido;
    QStringList mensagens;
  } casos[] = {
      {"AB'1", "AB'1", {}},
      {"nada", "AB'1", {"Código Inválido"}},                      // the choice stays
      {fabrica::codigoProduto(10), "AB'1", {"Código Inválido"}},  // inactive
      {fabrica::codigoProduto(3), fabrica::codigoProduto(3), {}},
  };
  for (const auto& c : casos) {
    plataforma_->mensagens.clear();
    codigo->setText(c.digitado);
    QTest::keyClick(codigo, Qt::Key_Return);
    EXPECT_EQ(p.combo(0)->valor(), c.escolhido) << c.digitado.toStdString();
    EXPECT_EQ(textos(), c.mensagens) << c.digitado.toStdString();
    if (!c.mensagens.isEmpty()) {
      EXPECT_EQ(plataforma_->mensagens[0].icone, plataforma::Icone::Nenhum);
    }
  }
}

// Command1 loads a photo, Command2 removes the link, and Command5 shows the photo at its own size.
TEST_F(PrincipalInicioTeste, CarregarERetirarFoto) {
  salvarFoto("nova.jpg", {40, 80});
  QDir().mkpath(caminho("Outra"));
  salvarFoto("../Outra/fora.jpg");
  Principal& p = iniciar();
  const QString hoje = "05/03/2026";
  const auto dataWeb = [this](const QString& codigo) {
    return ler("SELECT Data_Web FROM Tabela_Pro WHERE Codigo = '" +
               QString(codigo).replace("'", "''") + "'");
  };

  // Nothing chosen: the message of the kind, and no dialog.
  escolherAba(3);
  // With nothing chosen, the message names the current kind and no file dialog opens.
  p.Command1_Click();
  EXPECT_EQ(textos(), QStringList{"Selecione um FUNCIONÁRIO para escolher uma fotografia."});
  EXPECT_EQ(plataforma_->mensagens[0].icone, plataforma::Icone::Informacao);
  EXPECT_TRUE(plataforma_->dialogos.isEmpty());

  // A customer: inserted once, updated after; no web date.
  escolherAba(2);
  p.combo(1)->definirValor(7);
  // Two answers are queued for the two clicks that follow, one per dialog.
  plataforma_->escolhas = {caminho("Fotos/nova.jpg"), caminho("Outra/fora.jpg")};
  p.Command1_Click();
  ASSERT_EQ(plataforma_->dialogos.size(), 1);
  EXPECT_EQ(plataforma_->dialogos[0].filtro,
            "Imagens (*.jpg;*.bmp;*.gif;*.pcx)|*.jpg;*.bmp;*.gif;*.pcx|Todos Arquivos (*.*)|*.*");
  EXPECT_EQ(plataforma_->dialogos[0].pastaInicial, pastaFotos);
  EXPECT_EQ(lerVavad("SELECT arquivo FROM tabela_cli_fotos WHERE codigo = 7"),
            QVariant("nova.jpg"));
  EXPECT_FALSE(p.imagem(1)->pixmap().isNull());
  // A second load for the same customer updates the existing row instead of adding one.
  p.Command1_Click();
  EXPECT_EQ(lerVavad("SELECT COUNT(*) FROM tabela_cli_fotos").toInt(), 1);
  EXPECT_EQ(lerVavad("SELECT arquivo FROM tabela_cli_fotos WHERE codigo = 7"),
            QVariant("fora.jpg"));
  // The dialog may change the working directory, and the command restores the program folder
  // afterwards.
  EXPECT_EQ(QDir::toNativeSeparators(QDir::currentPath()) + QDir::separator(), caminho(""))
      << "the program folder again";
  // A file from outside the photo folder was copied into it, so choosing the record again
  // finds it.
  EXPECT_TRUE(QFile::exists(caminho("Fotos/fora.jpg")));
  // Clearing the choice first makes definirValor(7) a real change, so the photo is read again from
  // the photo folder.
  p.combo(1)->setCurrentIndex(-1);
  plataforma_->mensagens.clear();
  p.combo(1)->definirValor(7);
  EXPECT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
  EXPECT_FALSE(p.imagem(1)->pixmap().isNull());

  // Cancelling, and a file that is no picture, write nothing.
  plataforma_->mensagens.clear();
  // The cancel writes nothing and says nothing, and the non-picture file gives the single
  // unreadable message.
  plataforma_->escolhas = {std::nullopt, caminho("Zenfa.mdb")};
  p.combo(1)->definirValor(8);
  p.Command1_Click();
  p.Command1_Click();
  EXPECT_EQ(textos(), QStringList{MensagemFotoIlegivel});
  EXPECT_EQ(lerVavad("SELECT COUNT(*) FROM tabela_cli_fotos").toInt(), 1);

  // A product, its code with an apostrophe: the link and the web date.
  escolherAba(1);
  // For a product the command also stamps Data_Web with today's date. The SQL sent doubles the
  // quote in the code.
  p.combo(0)->definirValor("AB'1");
  plataforma_->escolhas = {caminho("Fotos/nova.jpg")};
  p.Command1_Click();
  EXPECT_EQ(lerVavad("SELECT arquivo FROM tabela_pro_fotos WHERE codigo = 'AB''1'"),
            QVariant("nova.jpg"));
  EXPECT_EQ(dataWeb("AB'1").toDateTime().toString("dd/MM/yyyy"), hoje);
  EXPECT_EQ(
      enviados.last(),
      "UPDATE Tabela_Pro SET Data_Web =  CDBL(CVDATE('05/03/2026'))  WHERE Codigo =  'AB''1' ");

  // The photo at its own size: the window Foto, modal, over the main window.
  QString legenda;
  // Command5_Click blocks while the modal Foto window is open. The timer fires inside that loop,
  // records the caption and closes the window so the call returns.
  QTimer fechar;
  QObject::connect(&fechar, &QTimer::timeout, [&legenda] {
    for (QWidget* janela : QApplication::topLevelWidgets())
      if (janela->objectName() == "Foto" && janela->isVisible()) {
        legenda = janela->windowTitle();
        janela->close();
      }
  });
  fechar.start(10);
  p.Command5_Click();
  fechar.stop();
  EXPECT_EQ(legenda, "Produto");
  EXPECT_EQ(TipoCadastro, 0);
  // Showing the photo leaves other products' web dates untouched.
  EXPECT_TRUE(dataWeb(fabrica::codigoProduto(1)).isNull());

  // Removing: the row goes, the web date is set, the image is cleared.
  executar("UPDATE Tabela_Pro SET Data_Web = NULL");
  // Data_Web is cleared first so the date seen afterwards can only come from the removal.
  p.Command2_Click();
  EXPECT_EQ(lerVavad("SELECT COUNT(*) FROM tabela_pro_fotos").toInt(), 0);
  EXPECT_EQ(dataWeb("AB'1").toDateTime().toString("dd/MM/yyyy"), hoje);
  EXPECT_TRUE(p.imagem(0)->pixmap().isNull());
  // After removal the image label goes back to the full photo box.
  EXPECT_EQ(p.imagem(0)->geometry(), twips::paraPixels(p.caixaFoto(), twips::dpiTela()));

  // Removing on a kind with nothing chosen deletes nothing.
  escolherAba(2);
  p.combo(1)->setCurrentIndex(-1);
  // Customer 7's link survives because nothing is chosen, and the count stays 1.
  p.Command2_Click();
  EXPECT_EQ(lerVavad("SELECT COUNT(*) FROM tabela_cli_fotos").toInt(), 1);
}

// Photos dropped from the file manager onto the photo box, or pasted into the photo area.
TEST_F(PrincipalInicioTeste, SoltarOuColarFotoNaAreaDaFoto) {
  QDir().mkpath(caminho("Outra/pasta"));
  salvarFoto("../Outra/fora.jpg", {30, 60});
  QFile nota(caminho("Outra/nota.txt"));
  ASSERT_TRUE(nota.open(QIODevice::WriteOnly));
  nota.write("texto");
  nota.close();
  Principal& p = iniciar();
  auto* produtos = controle<QFrame>("Frame(1)");
  const QPoint naFoto = controle<QLabel>("Borda(0)")->geometry().center();
  // A point 2 pixels above and left of the photo border lies outside the photo box.
  const QPoint foraDaFoto = controle<QLabel>("Borda(0)")->geometry().topLeft() - QPoint(2, 2);
  // Sends a drag-enter event and, only if the area accepts it, the drop. The return value tells
  // whether the drag was accepted.
  const auto soltar = [](QWidget* area, QPoint ponto, const QList<QUrl>& arquivos) {
    QMimeData dados;
    dados.setUrls(arquivos);
    QDragEnterEvent entrada(ponto, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &entrada);
    if (!entrada.isAccepted()) return false;
    QDropEvent soltura(QPointF(ponto), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &soltura);
    QApplication::processEvents();
    return true;
  };
  const auto local = [this](const QString& nome) { return QUrl::fromLocalFile(caminho(nome)); };
  const QVariant semVinculo;
  const auto vinculoProduto = [this] {
    return lerVavad("SELECT arquivo FROM tabela_pro_fotos WHERE codigo = 'AB''1'");
  };

  // Nothing chosen: the message of the kind.
  escolherAba(1);
  EXPECT_TRUE(soltar(produtos, naFoto, {local("Outra/fora.jpg")}));
  EXPECT_EQ(textos(), QStringList{"Selecione um PRODUTO para escolher uma fotografia."});

  // Only the photo box takes a drop, and only of files or image data.
  p.combo(0)->definirValor("AB'1");
  plataforma_->mensagens.clear();
  // A drop outside the box, and a URL that is not a local file, are both refused at drag-enter
  // without a message.
  EXPECT_FALSE(soltar(produtos, foraDaFoto, {local("Outra/fora.jpg")}));
  EXPECT_FALSE(soltar(produtos, naFoto, {QUrl("https://exemplo.com.br/a.jpg")}));
  EXPECT_TRUE(textos().isEmpty());

  // Several files: the first image is taken, copied into the photo folder and linked as
  // "C&arregar Foto" does, the web date with it.
  EXPECT_TRUE(soltar(produtos, naFoto,
                     {local("Outra/pasta"), local("Outra/nota.txt"), local("Outra/fora.jpg")}));
  EXPECT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
  EXPECT_EQ(vinculoProduto(), QVariant("fora.jpg"));
  EXPECT_TRUE(QFile::exists(caminho("Fotos/fora.jpg")));
  EXPECT_EQ(ler("SELECT Data_Web FROM Tabela_Pro WHERE Codigo = 'AB''1'")
                .toDateTime()
                .toString("dd/MM/yyyy"),
            "05/03/2026");
  const QSize mostrada = p.imagem(0)->pixmap().size();
  // The pixmap's 1:2 shape shows that the dropped 30 x 60 photo replaced the earlier one.
  EXPECT_EQ(mostrada.height(), 2 * mostrada.width()) << "the 30 x 60 photo is shown";

  // No image at all: refused, the photo and its link stay.
  EXPECT_TRUE(soltar(produtos, naFoto, {local("Outra/nota.txt"), local("Outra/pasta")}));
  EXPECT_EQ(textos(), QStringList{MensagemFotoIlegivel});
  EXPECT_EQ(plataforma_->mensagens[0].icone, plataforma::Icone::Critico);
  EXPECT_EQ(vinculoProduto(), QVariant("fora.jpg"));
  EXPECT_FALSE(p.imagem(0)->pixmap().isNull());

  // Pasting image data into a customer's photo area: a JPEG named like a webcam capture.
  escolherAba(2);
  p.combo(1)->definirValor(7);
  plataforma_->mensagens.clear();
  // The clipboard takes ownership of the mime data, which carries both an image and text for the
  // two pastes below.
  auto* dados = new QMimeData;
  QImage copiada(24, 12, QImage::Format_RGB32);
  copiada.fill(Qt::yellow);
  dados->setImageData(copiada);
  dados->setText("X9");
  QApplication::clipboard()->setMimeData(dados);
  QTest::keyClick(controle<QFrame>("Frame(2)"), Qt::Key_V, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
  // A pasted image is saved as a JPEG named from the kind prefix and the record code, then linked
  // like a chosen file.
  EXPECT_EQ(lerVavad("SELECT arquivo FROM tabela_cli_fotos WHERE codigo = 7"),
            QVariant("CLI_7.JPG"));
  EXPECT_EQ(QImage(caminho("Fotos/CLI_7.JPG")).size(), QSize(24, 12));

  // The code box keeps pasting text.
  escolherAba(1);
  auto* codigo = controle<QLineEdit>("TxCodigo");
  codigo->clear();
  // Ctrl+V in the code box still pastes the clipboard text and leaves the photo link unchanged.
  QTest::keyClick(codigo, Qt::Key_V, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(codigo->text(), "X9");
  EXPECT_EQ(vinculoProduto(), QVariant("fora.jpg"));

  // Pasting text only into the photo area: refused.
  QApplication::clipboard()->setText("não é foto");
  // With only text on the clipboard, pasting into the photo area gives the unreadable message.
  QTest::keyClick(produtos, Qt::Key_V, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(textos(), QStringList{MensagemFotoIlegivel});
  EXPECT_EQ(vinculoProduto(), QVariant("fora.jpg"));
}

// imgAbrir opens a folder browser on the current folder, and Command6 saves the folder shown.
TEST_F(PrincipalInicioTeste, PastaDasFotos) {
  Principal& p = iniciar();
  auto* arquivo = controle<QLineEdit>("txArquivo");

  // Cancelled: the folder shown stays, the next browser opens on nothing.
  p.imgAbrir_Click();
  ASSERT_EQ(plataforma_->dialogos.size(), 1);
  EXPECT_EQ(plataforma_->dialogos[0].tipo, plataforma::TipoDialogo::Pasta);
  EXPECT_EQ(plataforma_->dialogos[0].titulo, "Selecione a pasta.");
  EXPECT_EQ(plataforma_->dialogos[0].pastaInicial, pastaFotos);
  EXPECT_EQ(arquivo->text(), pastaFotos);
  // A cancelled browse keeps the text but empties PastaFotos, so the next browser opens with no
  // starting folder.
  EXPECT_TRUE(PastaFotos.isEmpty());
  plataforma_->escolhas = {caminho("Outra")};
  p.imgAbrir_Click();
  EXPECT_TRUE(plataforma_->dialogos[1].pastaInicial.isEmpty());
  // The chosen folder is shown with a trailing separator.
  const QString outra = plataforma::comBarraFinal(caminho("Outra"));
  EXPECT_EQ(arquivo->text(), outra);
  EXPECT_EQ(lerVavad("SELECT diretorio FROM tabela_caminho"), QVariant(pastaFotos))
      << "not yet saved";

  p.Command6_Click();
  EXPECT_EQ(lerVavad("SELECT diretorio FROM tabela_caminho"), QVariant(outra));
  EXPECT_EQ(lerVavad("SELECT COUNT(*) FROM tabela_caminho").toInt(), 1);
  // With the table emptied, Command6 inserts the row again instead of updating it.
  vavad("DELETE FROM tabela_caminho");
  p.Command6_Click();
  EXPECT_EQ(lerVavad("SELECT diretorio FROM tabela_caminho"), QVariant(outra));
}

// Filling the lists again must not choose the first product, which would try to load its missing
// file.
TEST_F(PrincipalInicioTeste, EncherAsListasNaoEscolheNinguem) {
  // The first product in the list has a photo link to a missing file: filling the lists
  // must not show it, nor say anything about it.
  vavad("INSERT INTO tabela_pro_fotos (codigo, arquivo) VALUES ('AB''1', 'sumiu.jpg')");
  Principal& p = iniciar();
  p.CarregarCombos();
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
  EXPECT_EQ(p.combo(0)->currentIndex(), -1);
  EXPECT_EQ(p.imagem(0)->geometry(), twips::paraPixels(p.caixaFoto(), twips::dpiTela()))
      << "the photo area stays where the layout put it";
}

// Both an empty table and a missing table are covered. NomeFilial is preset so the test can see
// start-up overwrite it with an empty name.
TEST_F(PrincipalInicioTeste, SemUnidadesDeNegocioIniciaSemNomeDaEmpresa) {
  for (const char* sql :
       {"DELETE FROM TABELA_UNIDADE_NEGOCIO", "DROP TABLE TABELA_UNIDADE_NEGOCIO"}) {
    executar(sql);
    janela.reset();
    NomeFilial = "antes";
    iniciar();
    EXPECT_TRUE(janela->isVisible()) << sql;
    EXPECT_EQ(NomeFilial, "") << sql;
  }
}

// A non-numeric user in the ini file fails the second stage with error 13 and leaves no one logged
// in.
TEST_F(PrincipalInicioTeste, UsuarioDoIniQueNaoENumeroEncerraNaSegundaEtapa) {
  ASSERT_TRUE(
      perfil::gravarTexto("Operação", "Usuario", "abc", plataforma_->pastaIni() + "Zenfa.ini"));
  Principal principal;
  EXPECT_THROW(principal.Form_Load({}), ProgramaEncerrado);
  EXPECT_EQ(textos(), QStringList{"Ocorreu o erro 13. Entre em contato com seu fornecedor, "
                                  "informe o número do erro para solucionar este problema."});
  EXPECT_EQ(plataforma_->mensagens.value(0).icone, plataforma::Icone::Critico);
  EXPECT_EQ(UsuarioAtual.Codigo, 0);
}

// The photos are saved after start-up so they exist only for the sync and clean-up commands.
TEST_F(PrincipalInicioTeste, SincronizarELimparPelosBotoes) {
  Principal& p = iniciar();
  salvarFoto("AB'1.JPG");
  salvarFoto("solta.JPG");
  // A folder chosen but not saved gives way to the saved one.
  controle<QLineEdit>("txArquivo")->setText(caminho("Outra"));
  int progressoVisto = 0;
  // Runs each time the platform processes events during the command. It checks that the progress
  // window is modal and clicks Limpar, which must be ignored while the sync runs.
  plataforma_->aoProcessarEventos = [&] {
    auto* progresso = p.findChild<frm_Msg_Progresso*>();
    if (!progresso || !progresso->isVisible()) return;
    ++progressoVisto;
    EXPECT_TRUE(progresso->isModal()) << "the other windows wait";
    controle<QPushButton>("botLimpar")->click();  // does nothing while the command runs
  };
  controle<QPushButton>("botSincronizar")->click();
  EXPECT_GT(progressoVisto, 0);
  EXPECT_EQ(p.findChild<frm_Msg_Progresso*>(), nullptr) << "the progress window is gone";
  EXPECT_EQ(textos(), QStringList{"Sincronização efetuada com sucesso."});
  EXPECT_EQ(plataforma_->mensagens.value(0).icone, plataforma::Icone::Informacao);
  // The command's hourglass; then the product on show is read again with its own.
  EXPECT_EQ(plataforma_->ponteiros.mid(0, 2),
            (QList{plataforma::Ponteiro::Ampulheta, plataforma::Ponteiro::Normal}));
  EXPECT_EQ(controle<QLineEdit>("txArquivo")->text(), pastaFotos);
  // The sync links a file named after the product code to that product.
  EXPECT_EQ(lerVavad("SELECT arquivo FROM tabela_pro_fotos WHERE codigo = 'AB''1'"),
            QVariant("AB'1.JPG"));
  // The file still in place proves that the click on Limpar during the sync did nothing.
  EXPECT_TRUE(QFileInfo::exists(caminho("Fotos/solta.JPG"))) << "the clean-up never ran";

  plataforma_->mensagens.clear();
  controle<QPushButton>("botLimpar")->click();
  EXPECT_EQ(textos(), QStringList{"Limpeza efetuada com sucesso."});
  // Clean-up moves the unlinked file into Arquivados and leaves the linked one where it is.
  EXPECT_TRUE(QFileInfo::exists(caminho("Fotos/Arquivados/solta.JPG")));
  EXPECT_TRUE(QFileInfo::exists(caminho("Fotos/AB'1.JPG")));
}

TEST_F(PrincipalInicioTeste, CancelarOuFalharDizAteOndeFoi) {
  Principal& p = iniciar();
  // Cancelling at the first chance reports that 0 of all products were checked.
  plataforma_->aoProcessarEventos = [&] {
    if (auto* progresso = p.findChild<frm_Msg_Progresso*>(); progresso && progresso->isVisible())
      progresso->cmdCancelar->click();
  };
  const int produtos = ler("SELECT COUNT(*) FROM Tabela_Pro").toInt();
  controle<QPushButton>("botSincronizar")->click();
  EXPECT_EQ(textos(), QStringList{QString("A sincronização foi interrompida: 0 de %1 produtos "
                                          "verificados.")
                                      .arg(produtos)});
  EXPECT_EQ(plataforma_->mensagens.value(0).icone, plataforma::Icone::Informacao);

  plataforma_->aoProcessarEventos = nullptr;
  plataforma_->mensagens.clear();
  // A folder that does not exist makes the clean-up fail with error 76. The error is shown with an
  // exclamation icon and written to the error log together with the method name.
  vavad("UPDATE tabela_caminho SET diretorio = '" + caminho("nao_ha") + "'");
  controle<QPushButton>("botLimpar")->click();
  EXPECT_EQ(textos(),
            QStringList{"Ocorreu o erro 76 - Path not found\nA limpeza não pôde ser concluída."});
  EXPECT_EQ(plataforma_->mensagens.value(0).icone, plataforma::Icone::Exclamacao);
  QFile log(caminho("LOGs/Log_Err.txt"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString registrado = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(registrado.contains("Principal.botLimpar_Click")) << registrado.toStdString();
  EXPECT_TRUE(registrado.contains("Ocorreu o erro 76 - Path not found"));
}
