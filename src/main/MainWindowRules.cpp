/*
 * Holds the main window's decisions as free functions that keep no state: the session's next
 * state, which buttons are accepted, and the texts, colours, serial checks and port choices shown
 * to the technician. The window passes in its current values and applies the result itself, so
 * nothing here touches a widget or the connection. The functions lean on each other in places: the
 * End event uses the same range test as the End button, and display names fall back to field
 * names. Serial numbers are handed on to the serialNumber functions, with the edition and model
 * family deciding which form applies.
 */
#include "main/MainWindowRules.h"
#include "config/model_groups.h"

#include "config/serialNumber.h"

namespace mainwindow_rules {

// Most events count only in the state they belong to, so a late one is harmless: SignedIn arriving
// in MAIN_TESTS leaves MAIN_TESTS. Home, disconnect, reconnect and closing apply from every state.
E_MainState nextState(E_MainState state, MainEvent event, E_MainState target, E_MainState saved)
{
    switch (event) {
    case MainEvent::SignedIn:
        return state == MAIN_LOGIN ? MAIN_SELECT_MODEL : state;
    case MainEvent::SignInTimedOut:
        return state;
    case MainEvent::ModelAccepted:
        return state == MAIN_SELECT_MODEL ? MAIN_ENTER_SERIAL : state;
    case MainEvent::ModelRejected:
        return state == MAIN_SELECT_MODEL ? MAIN_IDLE : state;
    case MainEvent::SerialValid:
        return state == MAIN_ENTER_SERIAL ? MAIN_OPEN_REPORT : state;
    case MainEvent::SerialInvalid:
        return state;
    case MainEvent::SerialRejected:
        return state == MAIN_ENTER_SERIAL ? MAIN_SELECT_MODEL : state;
    case MainEvent::ReportOpened:
        return state == MAIN_OPEN_REPORT ? MAIN_IDLE : state;
    // The default target, MAIN_IDLE, is not one of the four work states, so a call that forgets
    // the target changes nothing.
    case MainEvent::OperationButton:
        return (target == MAIN_TESTS || target == MAIN_SETTINGS || target == MAIN_WORK || target == MAIN_UPDATE)
                   ? target
                   : state;
    case MainEvent::HomeButton:
        return MAIN_IDLE;
    case MainEvent::EndButton:
        // Busy is passed as false because the event does not carry it; the caller has to check the
        // busy flag before raising EndButton.
        return endAllowed(state, false) ? MAIN_FINISH : state;
    case MainEvent::FinishDone:
        return state == MAIN_FINISH ? MAIN_SELECT_MODEL : state;
    case MainEvent::DisconnectRequested:
        return MAIN_DISCONNECTED;
    case MainEvent::ReconnectRequested:
        // The state being left is not kept here, so the caller must store it first and hand it
        // back as `saved` when the attempt ends.
        return MAIN_RECONNECT;
    case MainEvent::Reconnected:
    case MainEvent::ReconnectFailed:
        return state == MAIN_RECONNECT ? saved : state;
    case MainEvent::WindowClosing:
        return MAIN_CLOSING;
    }
    return state;
}

bool operationButtonAllowed(bool busy, bool testRunInProgress)
{
    return !busy && !testRunInProgress;
}

bool endAllowed(E_MainState state, bool busy)
{
    if (busy)
        return false;
    // Compares by position in E_MainState: reordering the enumerators, or adding one between these
    // two, changes where End is accepted.
    return state < MAIN_SELECT_MODEL || state > MAIN_ENTER_SERIAL;
}

BatteryText batteryDisplay(bool connected, E_ALM_Type type, quint32 millivolts, quint16 percent)
{
    BatteryText result;
    if (!connected)
        return result;
    // Four significant digits, not four decimals, with trailing zeros dropped: 25234 mV gives
    // "25.23" and 25000 mV gives "25".
    const QString volts = QStringLiteral("%1").arg(static_cast<double>(millivolts) / 1000.0, 0, 'g', 4);
    if (type == ALM_OSTREL_R) {
        result.text = QStringLiteral("%1 V").arg(volts);
        result.colour = QColor(0, 0, 0);
        return result;
    }
    // The last percent sign has no digit after it, so arg() leaves it as text: 25234 mV at 80
    // gives "25.23 V (80%)".
    result.text = QStringLiteral("%1 V (%2%)").arg(volts).arg(percent);
    // Both limits belong to the better colour: 50 is still green and 30 still orange, while 29
    // turns red.
    if (percent >= 50)
        result.colour = QColor(0, 85, 0);
    else if (percent >= 30)
        result.colour = QColor(250, 128, 0);
    else
        result.colour = QColor(250, 0, 0);
    return result;
}

KeyAction keyPressAction(int qtKey, bool autoRepeat)
{
    // A held key repeats its press event; dropping the repeats makes one hold count as one action.
    if (autoRepeat)
        return KeyAction::None;
    switch (qtKey) {
    case Qt::Key_Space:
        return KeyAction::SpacePressed;
    case Qt::Key_C:
        return KeyAction::Connect;
    case Qt::Key_E:
        return KeyAction::End;
    case Qt::Key_F:
        return KeyAction::Fail;
    case Qt::Key_P:
        return KeyAction::Pass;
    case Qt::Key_T:
        return KeyAction::Test;
    case Qt::Key_W:
        return KeyAction::Work;
    default:
        return KeyAction::None;
    }
}

PortList refreshPortList(const QString &previousChoice, const QStringList &ports)
{
    PortList list;
    list.entries << QStringLiteral("AUTO") << ports;
    // With "COM4" chosen before and COM3 and COM4 listed, current becomes 2; a port that has
    // vanished leaves it at 0, which is "AUTO".
    for (int i = 0; i < list.entries.size(); ++i) {
        if (list.entries.at(i) == previousChoice)
            list.current = i;
    }
    return list;
}

QString autoPortChoice(const QList<UsbPort> &ports, quint16 mowerVendorId)
{
    QString chosen;
    for (const UsbPort &port : ports) {
        // hasVendorId is tested first because a port without an id may still carry 0 in vendorId.
        if (port.hasVendorId && port.vendorId == mowerVendorId)
            chosen = port.name;
    }
    return chosen;
}

QString serialPattern(E_ALM_Type type, bool customerEdition)
{
    return serialNumber::formatPattern(type, customerEdition);
}

bool enteredSerialValid(E_ALM_Type type, const QString &serial, bool customerEdition)
{
    if (customerEdition && isZarbeModel(type))
        return serialNumber::verifyDisplayFormat(type, serial);
    return serialNumber::verifyMowerFormat(type, serial);
}

QString mowerSerialText(E_ALM_Type type, const QString &identitySerial, bool customerEdition)
{
    // The check runs on the mower form, before any conversion, so toDisplayFormat only receives a
    // serial that passed it.
    if (!serialNumber::verifyMowerFormat(type, identitySerial))
        return QString();
    if (customerEdition && isZarbeModel(type))
        return serialNumber::toDisplayFormat(type, identitySerial);
    return identitySerial;
}

QString windowTitleText(bool customerEdition)
{
    return customerEdition ? QStringLiteral("Zolt for TKV40/70") : QStringLiteral("YAVO");
}

QString modelFieldName(E_ALM_Type type)
{
    switch (type) {
    case ALM_OSTREL_S: return QStringLiteral("Ostrel S");
    case ALM_OSTREL_R: return QStringLiteral("Ostrel R");
    case ALM_OSTREL_M: return QStringLiteral("Ostrel M");
    case ALM_ZARBE_TKV40: return QStringLiteral("TKV40");
    case ALM_ZARBE_TKV70: return QStringLiteral("TKV70");
    case ALM_OSTREL_XK30: return QStringLiteral("Ostrel XK 30");
    case ALM_OSTREL_SK50: return QStringLiteral("Ostrel SK 50");
    case ALM_OSTREL_MK70: return QStringLiteral("Ostrel MK 70");
    default: return QStringLiteral(" - - -");
    }
}

QString modelDisplayName(E_ALM_Type type)
{
    switch (type) {
    case ALM_ZARBE_TKV40: return QStringLiteral("Zarbe TKV40");
    case ALM_ZARBE_TKV70: return QStringLiteral("Zarbe TKV70");
    default: return modelFieldName(type);
    }
}

QString modelPicture(E_ALM_Type type)
{
    switch (type) {
    case ALM_OSTREL_S: return QStringLiteral("://images/KAVRO_OSTREL_K40_FRONT_PAGE.png");
    case ALM_OSTREL_R: return QStringLiteral("://images/KAVRO_OSTREL_K100_FRONT_PAGE.png");
    case ALM_OSTREL_M: return QStringLiteral("://images/KAVRO_OSTREL_K70_FRONT_PAGE.png");
    case ALM_ZARBE_TKV40:
    case ALM_ZARBE_TKV70: return QStringLiteral("://images/PELIX_ZARBE_FRONT_PAGE.png");
    case ALM_OSTREL_XK30: return QStringLiteral("://images/KAVRO_OSTREL_XK_30.png");
    case ALM_OSTREL_SK50: return QStringLiteral("://images/KAVRO_OSTREL_SK_50.png");
    case ALM_OSTREL_MK70: return QStringLiteral("://images/KAVRO_OSTREL_MK_70.png");
    default: return QString();
    }
}

}  // namespace mainwindow_rules
