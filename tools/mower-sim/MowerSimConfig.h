#pragma once

#include "ReplyShape.h"

#include <QString>

#include <cstdint>

namespace mowersim {

// How the simulated mower is set up before it starts. Everything else (sensor values,
// settings) lives in MowerState and may be changed while it runs.
struct MowerSimConfig {
    int type = 1;                    // model number, 1 to 8 (2 is the R model)
    QString serial;                  // 10 characters; empty gives a default serial number
    int buttonDelayMs = 0;           // button press this long after the handshake closed; < 0: never
    QString linkPath;                // when set, a symlink to the device is placed (and replaced) here
    QString revision;                // revision text of the handshake; empty gives the model's default
    bool requireAuthentication = true; // false: every request is answered without a handshake
    int rebootSilenceMs = 3000;      // how long a reboot keeps the mower silent
    int replyDelayMs = 0;            // the mower's think time before each reply
    int partialFrameTimeoutMs = 500; // a started request that stops this long is thrown away
    uint32_t seed = 0;               // handshake seed; 0 draws a new one for every session
    ReplyShape replyShape = ReplyShape::Full; // how large data replies are; MowerSim::setReplyShape changes it
    bool verbose = false;            // one line on stderr per request (the command-line program)
};

} // namespace mowersim
