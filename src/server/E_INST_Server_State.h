#pragma once

// State of the back-end client thread INST_Server; SERVER_READY means usable.
enum E_INST_Server_State : int {
    SERVER_INIT = 0,
    SERVER_WAIT_TOKEN = 1,
    SERVER_SIGNED_IN = 2,
    SERVER_CONNECT = 3,
    SERVER_WAIT_REPLY = 4,
    SERVER_READY = 5,
    SERVER_FAILURE = 6,
    SERVER_DISCONNECT = 7,
    SERVER_IDLE = 8,
    SERVER_EXIT = 9
};
