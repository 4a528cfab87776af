#pragma once

#include "core/platform/Falha.h"

#include <QString>
#include <QStringList>

struct sqlite3;

// The engine's failures: DAO numbers with the engine's Portuguese texts.
namespace jet::erro {

inline constexpr long ReservadoSemMensagem = 3000;
inline constexpr long SemIndiceAtual = 3019;
inline constexpr long NaoHaRegistroAtual = 3021;
inline constexpr long UpdateSemEdit = 3020;
inline constexpr long Duplicado = 3022;
inline constexpr long ArquivoNaoEncontrado = 3024;
inline constexpr long SemEspacoEmDisco = 3026;
inline constexpr long SomenteLeitura = 3027;
inline constexpr long SenhaInvalida = 3031;
inline constexpr long RecursosExcedidos = 3035;
inline constexpr long ErroDeDisco = 3043;
inline constexpr long ArquivoEmUso = 3045;
inline constexpr long BancoDanificado = 3049;
inline constexpr long NuloNaChave = 3058;
inline constexpr long ParametrosInsuficientes = 3061;
inline constexpr long NaoExecutaSelecao = 3065;
inline constexpr long ConsultaNaoAtualizavel = 3073;
inline constexpr long SintaxeExpressao = 3075;
inline constexpr long FuncaoIndefinida = 3085;
inline constexpr long TabelaNaoEncontrada = 3078;
inline constexpr long TabelaJaExiste = 3010;
inline constexpr long ObjetoNaoEncontrado = 3011;
inline constexpr long ObjetoJaExiste = 3012;
inline constexpr long CampoDesconhecido = 3127;
inline constexpr long SintaxeFrom = 3131;
inline constexpr long CampoPequenoDemais = 3163;
inline constexpr long CampoNaoAtualizavel = 3164;
inline constexpr long RegistroExcluido = 3167;
inline constexpr long FalhaOdbc = 3146;
inline constexpr long ConexaoOdbcFalhou = 3151;
inline constexpr long BancoJaExiste = 3204;
inline constexpr long Bloqueado = 3218;
inline constexpr long OperacaoInvalida = 3219;
inline constexpr long NaoSuportada = 3251;
inline constexpr long BloqueadoPorOutro = 3260;
inline constexpr long ItemNaoEncontrado = 3265;
inline constexpr long CampoNaoAceitaNulo = 3314;
inline constexpr long CampoEmIndice = 3280;
inline constexpr long ValoresECamposDiferentes = 3346;
inline constexpr long EstouroDeCampo = 3349;
inline constexpr long ChavePrimariaJaExiste = 3283;
inline constexpr long NaoAtualizavel = 3326;
inline constexpr long FormatoNaoReconhecido = 3343;
inline constexpr long AbertoExclusivamente = 3356;
inline constexpr long IndiceJaExiste = 3375;
inline constexpr long IndiceJaDefinido = 3284;        // renaming onto an existing index
inline constexpr long CampoDefinidoDuasVezes = 3191;  // renaming onto an existing field
inline constexpr long CampoJaExiste = 3380;
inline constexpr long ObjetoInvalido = 3420;
inline constexpr long ErroDeConversao = 3421;
inline constexpr long TipoIncompativel = 3464;
inline constexpr long NaoEIndice = 3800;

// The failure with its standard text; each "|" of the text takes the next item in turn.
Falha falha(long numero, const QStringList& itens = {});

// The text a check inside the file raises: the number, a blank, then the failure's text,
// so that any program writing the file reads why, and the engine reads the number back.
QString mensagemNumerada(const Falha& falha);

// The failure SQLite's last result on this connection stands for. `alvo` names the file,
// table or object the operation was about, for the texts that quote it.
Falha deSqlite(sqlite3* conexao, int resultado, const QString& alvo = {});

}  // namespace jet::erro
