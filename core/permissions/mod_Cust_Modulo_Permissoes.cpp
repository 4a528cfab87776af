#include "core/permissions/mod_Cust_Modulo_Permissoes.h"

namespace mod_Cust_Modulo {
namespace {

// The business system stores its passwords with the same two constants.
constexpr char16_t DeslocamentoImpar = 7;
constexpr char16_t DeslocamentoPar = 3;

}  // namespace

bool fPermissao(std::int32_t vCodigo, std::int32_t vFuncionario, bool vGravar, bool vValor) {
  if (!Permissoes_Programa) Permissoes_Programa = std::make_unique<ClassPermissoes>();
  return Permissoes_Programa->Permissoes(vCodigo, vFuncionario, vGravar, vValor);
}

QString fCodificarSenha(const QString& vSenha) {
  QString codificada = vSenha.toUpper();
  for (qsizetype i = 0; i < codificada.size(); ++i) {
    // Positions count from 1: index 0 is the first, odd, position.
    const char16_t deslocamento = i % 2 == 0 ? DeslocamentoImpar : DeslocamentoPar;
    codificada[i] = QChar(char16_t(codificada[i].unicode() + deslocamento));
  }
  return codificada;
}

}  // namespace mod_Cust_Modulo
