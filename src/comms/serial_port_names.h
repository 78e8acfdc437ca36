#pragma once

#include <QStringList>

// Names of the serial ports the technician can choose from: what the system lists,
// followed by the devices named in YAVO_EXTRA_SERIAL_PORTS (separated by ':'), which
// is how a pseudo-terminal such as the simulated mower's gets into the list; the
// system's list never holds one.
QStringList availableSerialPortNames();
