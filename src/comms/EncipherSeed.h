#pragma once

#include "config/E_ALM_Type.h"

#include <QtGlobal>

// Enciphers the handshake's 64-bit block (y, z) in place with the key of the mower
// type: key A for the R model, key B for every other type.
void EncipherSeed(quint32 &y, quint32 &z, E_ALM_Type type);
