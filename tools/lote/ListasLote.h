#pragma once

#include "core/output/ListaSemFotos.h"

#include <QStringList>

#include <optional>

namespace ferramentas {

enum class FormatoLista { Tsv, Html, Xls, Pdf };

// What "sem-fotos" and "ausentes" are asked for on the command line.
struct PedidoLista {
  int tipo = 0;
  sem_fotos::Lista lista = sem_fotos::Lista::SemFotos;
  FormatoLista formato = FormatoLista::Tsv;
  QString saida;  // empty: standard output (text only)
  bool substituir = false;
};

// Reads "--tipo produtos|clientes|funcionarios|fornecedores [--formato tsv|html|xls|pdf]
// [--saida ARQUIVO] [--substituir]" after the command; nothing when the usage is wrong.
std::optional<PedidoLista> fLerPedidoLista(sem_fotos::Lista lista, const QStringList& opcoes);

// The list as tab-separated lines: the visible columns' headings, then one line per row with
// the cells as the list shows them (a tab or line break inside a cell becomes a blank).
QByteArray fListaTsv(const saida::Grade& grade);

// Lists the records as the window does and writes them where asked. Returns the exit status:
// 0 done, 1 a failure (told on standard error and logged).
int pExecutarLista(const PedidoLista& pedido);

}  // namespace ferramentas
