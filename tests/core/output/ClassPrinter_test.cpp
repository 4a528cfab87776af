/*
 * Tests ClassPrinter on the PDF device and ClassDllPDF, the component wrapper, with a recording
 * component in place of the real one, so each test compares the exact commands it received.
 * Creation copies the component into the user's profile, hosts it as a child named PdfPrinter of
 * the menu window, and reports bridge, load or start failures. ClassPrinter turns twip values into
 * points. EndDoc saves the document, asking the user, retrying while the target is in use and
 * logging failures. The scripted platform supplies dialog choices and message answers, and records
 * opened files.
 */
#include "core/output/ClassPrinter.h"
#include "core/output/ClassDllPDF.h"

#include "core/platform/Falha.h"
#include "tests/core/bridge/PonteDeTeste.h"
#include "tests/support/ProcessoComTrava.h"

#include <QFileInfo>
#include <QImage>

using plataforma::Resposta;

// The printer object on the PDF device, with the recording component in the component's
// place: each test checks the exact commands the component receives.
class ClassPrinterPdf : public TesteComPonte {
 protected:
  void SetUp() override {
    TesteComPonte::SetUp();
    instalarPonte(VAVAD_PONTE);
    // The window lookup returns menu_ only for frm_Deposito_Menu, so the component can be hosted
    // on that window alone.
    ponte::definirJanelas({{}, [this](const QString& nome) -> QObject* {
                             return nome == "frm_Deposito_Menu" ? &menu_ : nullptr;
                           }});
    // Marks the bridge as available and registers the basic components; later tests raise their
    // required versions to force failures.
    ponte::DaRidurireDisponivel(nullptr, true);
    Atualizacoes().Registrar_Basicos();
  }
  // Installs the given component build and creates the wrapper, then removes gravados.txt so the
  // commands checked later start after those sent during creation.
  std::shared_ptr<ClassDllPDF> pdfGravador(const char* origem = VAVAD_GRAVADOR) {
    instalarComponente(origem, "Dlls/ZenfaPDF.dll");
    auto pdf = std::make_shared<ClassDllPDF>();
    EXPECT_TRUE(pdf->Inicializado());
    QFile::remove(caminho("gravados.txt"));
    return pdf;
  }
  QString copia() const {
    // The copy in the user profile that creation loads from.
    return plataforma_->pastaPerfilUsuario() + "/Temp/Zenfa/Dlls/ZenfaPDF.dll";
  }

  QObject menu_;
};

TEST_F(ClassPrinterPdf, CriacaoCopiaOComponenteEPassaAIdentificacaoSemSenha) {
  instalarComponente(VAVAD_GRAVADOR, "Dlls/ZenfaPDF.dll");
  NomeFilial = "Loja Central Loja: 02";
  {
    ClassDllPDF pdf;
    EXPECT_TRUE(pdf.Inicializado());
    EXPECT_FALSE(pdf.ErroDaRidurire());
    EXPECT_FALSE(pdf.ErroDll());
    // Hosted on the hidden menu window, loaded from the user's copy.
    EXPECT_NE(menu_.findChild<QObject*>("PdfPrinter"), nullptr);
    EXPECT_TRUE(QFileInfo(copia()).isFile());
  }
  NomeFilial.clear();
  // Leaving the scope destroyed the wrapper, which removed the hosted child and recorded
  // [destruir].
  EXPECT_EQ(menu_.findChild<QObject*>("PdfPrinter"), nullptr);
  const QStringList gravados = registro();
  // Creation sends the branch name as Empresa and 0 as Usuario, then a default DrawWidth of 0.12.
  EXPECT_EQ(gravados, QStringList({"[inicializar]", "[propriedade] Empresa=Loja Central Loja: 02",
                                   "[propriedade] Usuario=0", "DrawWidth:=0.12", "[destruir]"}));
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
}

TEST_F(ClassPrinterPdf, ACopiaSoETrocadaPorUmaVersaoMaior) {
  const auto conteudo = [](const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  // A copy of the same version stays, even when its content differs (here the variant
  // without registration).
  QDir().mkpath(QFileInfo(copia()).path());
  // This copy has the same version but different content.
  ASSERT_TRUE(QFile::copy(VAVAD_GRAVADOR_SEM_REGISTRO, copia()));
  pdfGravador();
  EXPECT_EQ(conteudo(copia()), conteudo(VAVAD_GRAVADOR_SEM_REGISTRO));

  // A copy without a version is older than any: replaced.
  QFile::remove(copia());
  // A file with no version information.
  QFile velha(copia());
  ASSERT_TRUE(velha.open(QIODevice::WriteOnly));
  velha.write("old");
  velha.close();
  pdfGravador();
  EXPECT_EQ(conteudo(copia()), conteudo(VAVAD_GRAVADOR));
}

TEST_F(ClassPrinterPdf, ComandosDeDesenhoEmPontos) {
  ClassPrinter p;
  p.Inicializar(pdfGravador());
  EXPECT_TRUE(p.IsPdfPrinter());
  EXPECT_TRUE(p.IsPrinter());
  // The PDF device starts with ScaleMode 1 and hdc 0.
  EXPECT_EQ(p.ScaleMode(), 1);
  EXPECT_EQ(p.hdc(), 0);
  // Twips are divided by 20 to give points, so 1440 becomes 72 and 20 becomes 1.
  p.Linha(0, 20, 1440, 20);
  p.Retangulo(100, 100, 1100, 600);
  // Fundo's last two numbers are corners and are sent as a size: (1100-100)/20=50 and
  // (600-100)/20=25. A colour of -1 reads FillColor first, and the fill then recorded is 16777215.
  p.Fundo(100, 100, 1100, 600, 255);
  p.Fundo(0, 0, 200, 40, -1);
  // Arredondado's last two numbers are already the size: 2000/20=100 and 500/20=25.
  p.Arredondado(100, 200, 2000, 500);
  // Imprimir ends the line by default; false keeps it open, and no text prints an empty line.
  p.Imprimir("Código, descrição");
  p.Imprimir("sem fim", false);
  p.Imprimir();
  p.NewPage();
  p.Cls();
  EXPECT_EQ(registro(),
            QStringList({"DrawLine:0,1,72,1",
                         // The right edge 15 twips inside the box.
                         "DrawLine:5,5,54.25,5", "DrawLine:5,5,5,30", "DrawLine:5,30,54.25,30",
                         "DrawLine:54.25,5,54.25,30", "FillRectangle:5,5,50,25,255",
                         "FillColor.Get", "FillRectangle:0,0,10,2,16777215",
                         "DrawRoundedRectangle:5,10,100,25", "DrawText:True,Código, descrição",
                         "DrawText:False,sem fim", "DrawText:True,", "NewPage:", "Clear"}));
}

TEST_F(ClassPrinterPdf, PropriedadesConvertidasNaIdaENaVolta) {
  ClassPrinter p;
  p.Inicializar(pdfGravador());
  // Setters send points and getters read them back as twips: 1440 goes out as 72 and 30 as 1.5.
  p.setCurrentX(1440);
  p.setCurrentY(30);
  EXPECT_DOUBLE_EQ(p.CurrentX(), 1440);
  EXPECT_DOUBLE_EQ(p.CurrentY(), 30);
  // DrawWidth goes out at 0.12 per unit, so 5 becomes 0.6, and reads back as 5.
  p.setDrawWidth(5);
  EXPECT_EQ(p.DrawWidth(), 5);
  // ScaleWidth is read from the component and returned in twips.
  EXPECT_DOUBLE_EQ(p.ScaleWidth(), 11185.6);
  p.setFontBold(true);
  EXPECT_TRUE(p.FontBold());
  p.setFontSize(8.5);
  p.setFontName("Times New Roman");
  // Orientation 0 and -3 both go out as 1, while 2 passes unchanged.
  p.setOrientation(0);
  p.setOrientation(-3);
  p.setOrientation(2);
  // Nothing is sent for these.
  p.setForeColor(255);
  p.setWidth(100);
  p.setHeight(100);
  // ScaleMode is kept on the object, so it reads back as 3 without any command.
  p.setScaleMode(3);
  EXPECT_EQ(p.ScaleMode(), 3);
  // The component measures "=" as "-".
  EXPECT_DOUBLE_EQ(p.TextWidth("a=b"), 300);
  EXPECT_DOUBLE_EQ(p.TextHeight("Total = 5"), 230);
  EXPECT_EQ(
      registro(),
      QStringList({"CurrentX:=72", "CurrentY:=1.5", "CurrentX.Get", "CurrentY.Get",
                   "DrawWidth:=0.6", "DrawWidth.Get", "ScaleWidth.Get", "FontBold:=True",
                   "FontBold.Get", "FontSize:=8.5", "FontName:=Times New Roman", "Orientation:=1",
                   "Orientation:=1", "Orientation:=2", "TextWidth:a-b", "TextHeight:Total - 5"}));
}

TEST_F(ClassPrinterPdf, FigurasPassamPorUmBitmapTemporario) {
  ClassPrinter p;
  p.Inicializar(pdfGravador());
  QImage figura(8, 4, QImage::Format_RGB32);
  figura.fill(Qt::red);
  // Each picture is written as a bitmap whose name starts with Imagem in the temporary folder and
  // drawn from there; the position goes out in points, so 1000,2000 becomes 50,100.
  p.PaintPicture(figura, 1000, 2000, 1000, 500);
  // Without a size, width and height are sent as 0.
  p.PaintPicture(figura, 20, 40);
  const QStringList gravados = registro();
  ASSERT_EQ(gravados.size(), 2);
  const QString temporaria = QDir(plataforma_->pastaTemporaria()).filePath("Imagem");
  EXPECT_TRUE(gravados[0].startsWith("DrawImage:" + temporaria)) << gravados[0].toStdString();
  EXPECT_TRUE(gravados[0].endsWith(".bmp,50,100,50.1795,25.08975 [arquivo presente]"))
      << gravados[0].toStdString();
  EXPECT_TRUE(gravados[1].endsWith(".bmp,1,2,0,0 [arquivo presente]")) << gravados[1].toStdString();
  // Removed once drawn.
  EXPECT_TRUE(QDir(plataforma_->pastaTemporaria()).entryList(QDir::Files).isEmpty());
}

TEST_F(ClassPrinterPdf, ComponenteSemRegistroPulaRegistroEFiguras) {
  // This build has no registration, so Registrar, Deletar and PaintPicture send nothing, while
  // drawing still works.
  auto pdf = pdfGravador(VAVAD_GRAVADOR_SEM_REGISTRO);
  ClassPrinter p;
  p.Inicializar(pdf);
  pdf->Registrar("logo", "1");
  pdf->Deletar("logo");
  p.PaintPicture(QImage(4, 4, QImage::Format_RGB32), 0, 0, 100, 100);
  p.Linha(0, 0, 20, 20);
  EXPECT_EQ(registro(), QStringList({"DrawLine:0,0,1,1"}));
}

TEST_F(ClassPrinterPdf, EndDocSemInteracaoGravaNaPastaPdfComONome) {
  ClassPrinter p;
  p.Inicializar(pdfGravador());
  p.Nome = "Sem registros";
  QString nome;
  // With no interaction and an empty folder, the file goes to the program's PDF folder as Nome
  // plus .pdf, and no message is shown.
  p.EndDoc("", nome, false);
  EXPECT_EQ(registro(), QStringList({"Salvar:" + caminho("PDF/Sem registros.pdf")}));
  EXPECT_TRUE(QFileInfo(caminho("PDF/Sem registros.pdf")).isFile());
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
}

TEST_F(ClassPrinterPdf, EndDocComOUsuario) {
  ClassPrinter p;
  p.Inicializar(pdfGravador());
  p.Nome = "Relatório";
  QString nome;

  // Cancelled dialog: nothing more.
  plataforma_->escolhas = {std::nullopt};
  p.EndDoc("", nome, true);
  // The dialog opens in the PDF folder with the PDF filter and suggests Nome.
  ASSERT_EQ(plataforma_->dialogos.size(), 1);
  EXPECT_EQ(plataforma_->dialogos[0].pastaInicial, caminho("PDF"));
  EXPECT_EQ(plataforma_->dialogos[0].filtro, "Arquivo PDF (*.pdf)|*.pdf");
  EXPECT_EQ(plataforma_->dialogos[0].nomeSugerido, "Relatório");
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());

  // An existing file, and No: nothing saved, no other message.
  const QString existente = caminho("PDF/existente.pdf");
  QFile f(existente);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("antes");
  f.close();
  plataforma_->escolhas = {existente};
  // Answering Nao to the overwrite question ends the call before anything is saved.
  plataforma_->respostas = {Resposta::Nao};
  nome.clear();
  p.EndDoc("", nome, true);
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_EQ(plataforma_->mensagens[0].texto, existente + " já existe.\r\nDeseja substituí-lo?");
  EXPECT_TRUE(registro().isEmpty());

  // Yes, then saved; the name typed without ".pdf" gets it, and the user opens it.
  plataforma_->mensagens.clear();
  // The typed path lacks .pdf and does not exist, so no overwrite question is asked; Sim answers
  // the question about opening, shown after saving.
  plataforma_->escolhas = {caminho("PDF/novo")};
  plataforma_->respostas = {Resposta::Sim};
  p.EndDoc("", nome, true);
  EXPECT_EQ(registro(), QStringList({"Salvar:" + caminho("PDF/novo.pdf")}));
  // nome receives only the file name, with the added extension.
  EXPECT_EQ(nome, "novo.pdf");
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_EQ(plataforma_->mensagens[0].texto, "O arquivo PDF foi gerado com sucesso.\r\n" +
                                                 caminho("PDF/novo.pdf") +
                                                 "\r\n\r\nVocê deseja abri-lo?");
  // The question about opening defaults to its second button.
  EXPECT_EQ(plataforma_->mensagens[0].padrao, plataforma::BotaoPadrao::Segundo);
  EXPECT_EQ(plataforma_->abertos, QStringList({caminho("PDF/novo.pdf")}));
}

TEST_F(ClassPrinterPdf, EndDocComOArquivoEmUsoRepeteOuAbandona) {
  ClassPrinter p;
  auto pdf = pdfGravador();
  p.Inicializar(pdf);
  const QString alvo = caminho("PDF/aberto.pdf");
  QDir().mkpath(caminho("PDF"));
  QFile f(alvo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("aberto no leitor");
  f.close();
  const QString aviso =
      "Erro ao copiar o documento para o arquivo de destino.\r\n\r\nPor favor, feche o arquivo '" +
      alvo + "' se estiver aberto e tente novamente.";
  QString nome;
  {
    ProcessoComTrava leitor(alvo, ProcessoComTrava::Tipo::Compartilhada);
    plataforma_->escolhas = {alvo};
    // Sim accepts overwriting, then Cancelar answers the retry warning raised by the reader's
    // shared lock.
    plataforma_->respostas = {Resposta::Sim, Resposta::Cancelar};
    p.EndDoc("", nome, true);
    ASSERT_EQ(plataforma_->mensagens.size(), 2);
    EXPECT_EQ(plataforma_->mensagens[1].texto, aviso);
    EXPECT_EQ(plataforma_->mensagens[1].botoes, plataforma::Botoes::RepetirCancelar);
    // Abandoned: the file stays as it was, and the device is a fresh document.
    EXPECT_FALSE(registro().contains("Salvar:" + alvo));
    // After cancelling, the printer holds a new PDF device instead of the one it was given.
    EXPECT_NE(p.dispositivo().get(), pdf.get());
    EXPECT_TRUE(p.IsPdfPrinter());
  }
  QFile lido(alvo);
  ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
  EXPECT_EQ(lido.readAll(), "aberto no leitor");
  lido.close();

  // Released while the warning is up: Retry saves.
  auto leitor = std::make_unique<ProcessoComTrava>(alvo, ProcessoComTrava::Tipo::Compartilhada);
  plataforma_->mensagens.clear();
  plataforma_->escolhas = {alvo};
  plataforma_->respostas = {Resposta::Sim, Resposta::Repetir, Resposta::Nao};
  // The hook releases the lock when the warning appears, so Repetir succeeds, and Nao then
  // declines opening the file.
  plataforma_->aoMostrarMensagem = [&](const plataforma::Mensagem& m) {
    if (m.texto == aviso) leitor.reset();
  };
  p.EndDoc("", nome, true);
  // The three messages are the overwrite question, the warning and the success message.
  ASSERT_EQ(plataforma_->mensagens.size(), 3);
  EXPECT_EQ(plataforma_->mensagens[1].texto, aviso);
  EXPECT_TRUE(plataforma_->mensagens[2].texto.startsWith("O arquivo PDF foi gerado com sucesso."));
  EXPECT_TRUE(registro().contains("Salvar:" + alvo));
}

TEST_F(ClassPrinterPdf, FalhaAoSalvarVaiParaOLogComOPasso) {
  ClassPrinter p;
  p.Inicializar(pdfGravador());
  QString nome = "x";
  // The folder given does not exist; with no interaction the error arrives as one message naming
  // step 3 of EndDoc and is appended to LOGs/Log_Err.txt with the Vavad prefix.
  p.EndDoc(caminho("nao/existe"), nome, false);
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_EQ(plataforma_->mensagens[0].texto,
            "Ocorreu o erro 76 - Path not found - Linha: 3!\n(ClassPrinter.EndDoc)");
  QFile log(caminho("LOGs/Log_Err.txt"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(log.readAll())
                  .contains("Ocorreu o erro 76 - Path not found - Linha: 3! "
                            "(Vavad:ClassPrinter.EndDoc)"));
}

// One creation failure: the name selects the setup, and the case gives the expected start of the
// single message and which error flag must be set.
struct CasoCriacao {
  const char* nome;
  const char* mensagem;  // nullptr: silent
  bool erroDaRidurire, erroDll;
};

class CriacaoDoPdf : public ClassPrinterPdf, public ::testing::WithParamInterface<CasoCriacao> {};

TEST_P(CriacaoDoPdf, FalhasDeixamSemComponente) {
  const CasoCriacao& caso = GetParam();
  const QString nome = caso.nome;
  // Each name changes one thing before creation: no bridge file, no component, a component file
  // with junk content, an environment variable that makes the recording component fail to start,
  // or that variable plus a bridge requirement of version 99.
  if (nome == "SemPonte") QFile::remove(caminhoPonte());
  if (nome != "SemComponente") instalarComponente(VAVAD_GRAVADOR, "Dlls/ZenfaPDF.dll");
  if (nome == "ComponenteDanificado") {
    QFile::remove(caminho("Dlls/ZenfaPDF.dll"));
    QFile f(caminho("Dlls/ZenfaPDF.dll"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("damaged");
  }
  if (nome.startsWith("FalhaAoIniciar")) qputenv("GRAVADOR_FALHA_INICIAR", "Licença vencida");
  if (nome == "FalhaAoIniciarComPonteAtrasada")
    Atualizacoes().pIncluirComponente(true, "EX Controls", caminhoPonte(), "", "99.0.0.0", false,
                                      true, {});
  ponte::DaRidurireDisponivel(nullptr, true);

  ClassDllPDF pdf;
  EXPECT_FALSE(pdf.Inicializado());
  EXPECT_EQ(pdf.ErroDaRidurire(), caso.erroDaRidurire);
  EXPECT_EQ(pdf.ErroDll(), caso.erroDll);
  if (!caso.mensagem) {
    EXPECT_TRUE(plataforma_->mensagens.isEmpty());
  } else {
    ASSERT_EQ(plataforma_->mensagens.size(), 1);
    EXPECT_TRUE(plataforma_->mensagens[0].texto.startsWith(caso.mensagem))
        << plataforma_->mensagens[0].texto.toStdString();
  }
  EXPECT_EQ(menu_.findChild<QObject*>("PdfPrinter"), nullptr);
  // Nothing is sent to a component that is not there.
  pdf.DrawLine(0, 0, 1, 1);
  EXPECT_DOUBLE_EQ(pdf.TextWidth("abc"), 0);
}

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(
    Casos, CriacaoDoPdf,
    ::testing::Values(
        CasoCriacao{"SemPonte",
                    "O Componente DaRidurire, necessário a operação não foi encontrado na pasta "
                    "DLLs.",
                    true, false},
        CasoCriacao{"SemComponente", nullptr, false, false},
        CasoCriacao{"ComponenteDanificado", "Erro: Error in loading DLL (", false, true},
        CasoCriacao{"FalhaAoIniciar", "Erro: Licença vencida", false, true},
        CasoCriacao{"FalhaAoIniciarComPonteAtrasada",
                    "É necessário atualizar o componente EX Controls.", false, true}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ClassPrinterPdf, SuportaPdf) {
  instalarComponente(VAVAD_GRAVADOR, "Dlls/ZenfaPDF.dll");
  ClassPrinter p;
  EXPECT_TRUE(p.SuportaPDF());
  // Requiring version 99 of the component makes SuportaPDF false; after the basics are restored, a
  // start failure makes it false as well.
  Atualizacoes().pIncluirComponente(true, "EX Zenfa PDF", "Dlls/ZenfaPDF.dll", "", "99.0.0.0",
                                    false, false, {});
  EXPECT_FALSE(p.SuportaPDF());
  Atualizacoes().Registrar_Basicos();
  qputenv("GRAVADOR_FALHA_INICIAR", "Licença vencida");
  EXPECT_FALSE(p.SuportaPDF());
}

TEST_F(ClassPrinterPdf, SemDispositivoNemImpressora) {
  ClassPrinter p;
  EXPECT_FALSE(p.Inicializado());
  EXPECT_FALSE(p.IsPrinter());
  // With no device or printer, Fonts gives an empty string, while TextWidth throws Falha 482.
  EXPECT_EQ(p.Fonts(0), "");
  try {
    p.TextWidth("abc");
    ADD_FAILURE() << "sem impressora";
  } catch (const Falha& f) {
    EXPECT_EQ(f.numero(), 482);
  }
}
