#pragma once

// The main window's service-session state; 2 and 10 are not used.
enum E_MainState : int {
    MAIN_LOGIN = 0,
    MAIN_SELECT_MODEL = 1,
    MAIN_ENTER_SERIAL = 3,
    MAIN_OPEN_REPORT = 4,
    MAIN_IDLE = 5,
    MAIN_TESTS = 6,
    MAIN_SETTINGS = 7,
    MAIN_WORK = 8,
    MAIN_UPDATE = 9,
    MAIN_FINISH = 11,
    MAIN_CLOSING = 12,
    MAIN_DISCONNECTED = 13,
    MAIN_RECONNECT = 14,
};
