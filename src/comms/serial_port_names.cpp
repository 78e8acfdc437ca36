/*
 * Lists the system's ports first, then adds the names from an environment variable in their
 * written order.
 */
#include "comms/serial_port_names.h"

#include <QSerialPortInfo>

QStringList availableSerialPortNames()
{
    QStringList names;
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : ports)
        names.append(info.portName());
    const QString extra = qEnvironmentVariable("YAVO_EXTRA_SERIAL_PORTS");
    const QStringList extras = extra.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &name : extras) {
        const QString trimmed = name.trimmed();
        // Compared after trimming, so "a: a" adds one entry, and a part holding only blanks adds
        // none.
        if (!trimmed.isEmpty() && !names.contains(trimmed))
            names.append(trimmed);
    }
    return names;
}
