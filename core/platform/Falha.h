#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <string>

// A failure as the program reports it: a number (runtime 5, 53, 70 ...; engine 3xxx;
// the program's own), a description and, for routines that number their steps, the step.
class Falha : public std::exception {
 public:
  Falha(long numero, QString descricao, std::optional<int> linha = std::nullopt)
      : numero_(numero),
        descricao_(std::move(descricao)),
        linha_(linha),
        textoUtf8_(descricao_.toStdString()) {}

  long numero() const { return numero_; }
  const QString& descricao() const { return descricao_; }
  std::optional<int> linha() const { return linha_; }
  const char* what() const noexcept override { return textoUtf8_.c_str(); }

 private:
  long numero_;
  QString descricao_;
  std::optional<int> linha_;
  std::string textoUtf8_;
};
