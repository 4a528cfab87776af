#pragma once

#include "core/photos/OperacaoEmLote.h"

#include <QElapsedTimer>

namespace ferramentas {

// The batch tool's side of a bulk command: in a preview, one line per change on standard
// output (action, kind, code, file, tab-separated); on a terminal, the progress on standard
// error (count of total, rate, time left); Ctrl+C stops after the current product or file.
class AcompanhamentoLote : public armazem::Acompanhamento {
 public:
  AcompanhamentoLote(bool previa, bool sincronizacao);
  ~AcompanhamentoLote() override;

  bool continuar(std::int64_t feitos, std::int64_t total, const QString& atual) override;
  void alterado(const armazem::Alteracao& alteracao) override;
  // Clears the progress line.
  void terminar();

 private:
  const char* unidade_;
  bool terminal_;
  bool linhaDeProgresso_ = false;
  QElapsedTimer desdeOInicio_;
  QElapsedTimer desdeAUltimaVez_;
};

// The line the terminal shows, e.g. "1.234 de 100.000 produtos, 2.345/s, faltam 0:42".
QString fLinhaDeProgresso(std::int64_t feitos, std::int64_t total, const char* unidade,
                          double segundos);

}  // namespace ferramentas
