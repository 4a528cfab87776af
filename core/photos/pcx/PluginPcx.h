#pragma once

#include <QImageIOPlugin>

// Offers the PCX reader to QImageReader, QImage and QPixmap by the name "pcx" and by content.
class PluginPcx : public QImageIOPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "pcx.json")

 public:
  Capabilities capabilities(QIODevice* dispositivo, const QByteArray& formato) const override;
  QImageIOHandler* create(QIODevice* dispositivo,
                          const QByteArray& formato = QByteArray()) const override;
};
