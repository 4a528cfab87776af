#include "gui/output/ImpressaoGrade.h"

#include "core/platform/Plataforma.h"

#include <QString>

void ImpressaoGrade::imprimir(QWidget&, const saida::Grade&, const QString&) {
  plataforma::mensagem("A impressão de listas ainda não está disponível nesta versão.",
                       plataforma::Icone::Informacao);
}

namespace {
std::unique_ptr<ImpressaoGrade>& instalada() {
  static std::unique_ptr<ImpressaoGrade> impressao = std::make_unique<ImpressaoGrade>();
  return impressao;
}
}  // namespace

ImpressaoGrade& impressaoGrade() { return *instalada(); }

std::unique_ptr<ImpressaoGrade> instalarImpressaoGrade(std::unique_ptr<ImpressaoGrade> nova) {
  std::unique_ptr<ImpressaoGrade> anterior = std::move(instalada());
  instalada() = nova ? std::move(nova) : std::make_unique<ImpressaoGrade>();
  return anterior;
}
