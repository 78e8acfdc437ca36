#pragma once

#include "config/E_ALM_Type.h"
#include "main/E_MainState.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// The decisions of the main window that depend on nothing but their inputs, kept
// apart from the widgets so that each can be checked case by case.
namespace mainwindow_rules {

// What a main-state tick or a window event did; the transition table maps it with
// the current state to the next state.
enum class MainEvent {
    SignedIn,
    SignInTimedOut,
    ModelAccepted,
    ModelRejected,
    SerialValid,
    SerialInvalid,     // also an accepted dialog for a model outside 1-8
    SerialRejected,
    ReportOpened,      // created or not: the session goes on
    OperationButton,   // carries the target work state separately
    HomeButton,
    EndButton,
    FinishDone,
    DisconnectRequested,
    ReconnectRequested,
    Reconnected,
    ReconnectFailed,   // the attempt ended without a connection
    WindowClosing,
};

// The state after `event` in `state`. `target` is the work state of an operation
// button and `saved` the state Disconnect saved. A pair the table does not list
// leaves the state as it is.
E_MainState nextState(E_MainState state, MainEvent event, E_MainState target = MAIN_IDLE,
                      E_MainState saved = MAIN_SELECT_MODEL);

// The Test, Settings, Update, Work and Home buttons are refused while an operation
// holds the busy flag or a test run is in progress.
bool operationButtonAllowed(bool busy, bool testRunInProgress);
// End ends the session except during the model and serial dialogs, and never while
// an operation holds the busy flag (a firmware update or a setting write must not be
// cut off).
bool endAllowed(E_MainState state, bool busy);

struct BatteryText {
    QString text;
    QColor colour;
};
// The battery field: empty while not connected (colour unchanged, invalid here).
BatteryText batteryDisplay(bool connected, E_ALM_Type type, quint32 millivolts, quint16 percent);

// What a key stroke means to the window.
enum class KeyAction { None, SpacePressed, Connect, End, Fail, Pass, Test, Work };
KeyAction keyPressAction(int qtKey, bool autoRepeat);

// The port list after a refresh: "AUTO" first, then the ports, and the index of the
// entry that stays current (the last entry equal to the previous choice, else 0).
struct PortList {
    QStringList entries;
    int current = 0;
};
PortList refreshPortList(const QString &previousChoice, const QStringList &ports);

struct UsbPort {
    QString name;
    bool hasVendorId = false;
    quint16 vendorId = 0;
};
// The port "AUTO" stands for: the last listed port with the mower's vendor id, or
// empty when there is none (the connection then keeps the port of its previous attempt).
QString autoPortChoice(const QList<UsbPort> &ports, quint16 mowerVendorId);

// The serial-number pattern named in the format warnings ("" for a type outside 1-8).
QString serialPattern(E_ALM_Type type, bool customerEdition);
// The check of the serial-number dialog: display form for the second family in the
// customer edition, the mower form otherwise.
bool enteredSerialValid(E_ALM_Type type, const QString &serial, bool customerEdition);
// The text a mower's identity serial becomes in this edition, or empty when the
// characters are not a serial number of the model (then it is not offered).
QString mowerSerialText(E_ALM_Type type, const QString &identitySerial, bool customerEdition);

// The window's title and the program's name in the quit question, by edition; the
// main-window catalogue holds the same text.
QString windowTitleText(bool customerEdition);

// "Ostrel S" ... for the model field; " - - -" otherwise.
QString modelFieldName(E_ALM_Type type);
// The panel's and the manual messages' name of a model ("Zarbe TKV40" ...).
QString modelDisplayName(E_ALM_Type type);
QString modelPicture(E_ALM_Type type);

}  // namespace mainwindow_rules
