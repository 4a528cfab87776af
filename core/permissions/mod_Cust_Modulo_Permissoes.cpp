#include "core/permissions/mod_Cust_Modulo_Permissoes.h"

#include "core/errors/mod_TratamentoErro.h"
#include "core/platform/ConfiguracaoPrograma.h"
#include "core/platform/ErrosSistema.h"
#include "core/platform/TextoPlataforma.h"

namespace mod_Cust_Modulo {
namespace {

int deslocamento(configuracao::Ajuste ajuste) {
  const configuracao::Definicao& definicao = configuracao::definicao(ajuste);
  const QString valor = configuracao::ler(ajuste).value_or(QString()).trimmed();
  bool numero = false;
  const int deslocamento = valor.toInt(&numero);
  if (numero && deslocamento >= 0 && deslocamento <= 255) return deslocamento;
  mod_TratamentoErro::Sub_GravaLogErro(
      QString("A configuração %1 não é um número de 0 a 255: \"%2\".").arg(definicao.nome, valor),
      "mod_Cust_Modulo.fCodificarSenha");
  return QString(definicao.padrao).toInt();
}

// VB's Asc: the character's Windows-1252 code, 63 ("?") for one the code page lacks.
int codigoAnsi(QChar c) {
  const auto byte = plataforma::paraWindows1252(QString(c));
  return byte ? static_cast<unsigned char>(byte->at(0)) : '?';
}

// VB's Chr: the character of a Windows-1252 code.
QChar caractereAnsi(int codigo) {
  if (codigo > 255) throw erros::falha(erros::ChamadaInvalida);
  return plataforma::deWindows1252(QByteArray(1, static_cast<char>(codigo))).at(0);
}

}  // namespace

bool fPermissao(std::int32_t vCodigo, std::int32_t vFuncionario, bool vGravar, bool vValor) {
  if (!Permissoes_Programa) Permissoes_Programa = std::make_unique<ClassPermissoes>();
  return Permissoes_Programa->Permissoes(vCodigo, vFuncionario, vGravar, vValor);
}

CodificacaoSenha CodificacaoSenha::doAjuste() {
  return {deslocamento(configuracao::CodificacaoSenhaImpar),
          deslocamento(configuracao::CodificacaoSenhaPar)};
}

QString CodificacaoSenha::codificar(const QString& vSenha) const {
  QString codificada(vSenha.size(), QChar());
  for (qsizetype i = 0; i < vSenha.size(); ++i) {
    // Positions count from 1: index 0 is the first, odd, position. Each character is
    // upper-cased alone, as UCase does, so the length never changes ("ß" stays).
    const int codigo = codigoAnsi(vSenha[i].toUpper()) + (i % 2 == 0 ? impar : par);
    codificada[i] = caractereAnsi(codigo);
  }
  return codificada;
}

QString fCodificarSenha(const QString& vSenha) {
  return CodificacaoSenha::doAjuste().codificar(vSenha);
}

}  // namespace mod_Cust_Modulo
