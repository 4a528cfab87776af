#pragma once

#include <QMargins>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabWidget>

// The tab control, able to say where its page area lies inside it.
class AbasPrincipal : public QTabWidget {
 public:
  using QTabWidget::QTabWidget;

  QMargins margensPagina() const {
    QStyleOptionTabWidgetFrame opcao;
    initStyleOption(&opcao);
    const QRect pagina = style()->subElementRect(QStyle::SE_TabWidgetTabContents, &opcao, this);
    return {pagina.left(), pagina.top(), width() - 1 - pagina.right(),
            height() - 1 - pagina.bottom()};
  }
};
