#pragma once

// Connection state of ConnectionManager; the value travels in SigCommsStatus.
enum E_ConnectState : int {
    CONNECT_IDLE = 0,
    CONNECT_OPEN_PORT = 1,
    CONNECT_AUTHENTICATE = 2,
    CONNECT_WAIT_BUTTONS = 3,
    CONNECT_READ_DATA = 4,
    CONNECT_CONNECTED = 5,
    CONNECT_CLOSING = 6,
    CONNECT_STOP = 7,
};
