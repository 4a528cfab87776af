/*
 * Lets Qt's image loading find the PCX reader: capabilities claims reading for the name pcx or,
 * when no name is given, for an open device whose header matches, and create hands out a handler
 * bound to the device.
 */
#include "core/photos/pcx/PluginPcx.h"

#include "core/photos/pcx/FormatoPcx.h"

QImageIOPlugin::Capabilities PluginPcx::capabilities(QIODevice* dispositivo,
                                                     const QByteArray& formato) const {
  if (formato == "pcx") return CanRead;
  if (!formato.isEmpty() || !dispositivo || !dispositivo->isOpen()) return {};
  return ManipuladorPcx::canRead(dispositivo) ? CanRead : Capabilities();
}

QImageIOHandler* PluginPcx::create(QIODevice* dispositivo, const QByteArray& formato) const {
  auto* manipulador = new ManipuladorPcx;
  manipulador->setDevice(dispositivo);
  manipulador->setFormat(formato.isEmpty() ? QByteArray("pcx") : formato);
  return manipulador;
}
