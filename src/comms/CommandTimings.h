#pragma once

// The waits of the command set. The defaults are what the mower needs; tests shorten
// them against the simulated mower.
struct CommandTimings {
    int replyTimeoutMs = 5000;   // every request's reply
    int buttonTimeoutMs = 12000; // the technician pressing the mower's buttons
    int stepPauseMs = 500;       // between the handshake's steps
    int closePauseMs = 100;      // before the handshake's closing frame
};
