/*
 * Checks the main window's decisions as plain function calls: next state, refused buttons, battery
 * text, key actions, port choice, serial number checks and model names. No window, timer or mower
 * is created; a call gets what it needs as arguments, including the current and the saved state.
 * The cases therefore do not depend on each other or on the order in which they run. Most of them
 * are rows of a table, and a rule is changed by changing its row together with the function.
 */
#include "main/MainWindowRules.h"

#include <gtest/gtest.h>

using namespace mainwindow_rules;

namespace {

// Besides the normal path of a session, the table holds events that arrive in a state they do not
// belong to. Those must give back the state they came from, as with Reconnected in MAIN_IDLE, so a
// late or stray event cannot move the window.
TEST(MainStateTable, Transitions)
{
    const struct {
        E_MainState from;
        MainEvent event;
        // Only the OperationButton rows depend on this; the other rows carry MAIN_IDLE as a
        // filler.
        E_MainState target;
        // The state to go back to once a reconnect attempt ends, whether it worked or not. With
        // MAIN_UPDATE saved, Reconnected in MAIN_RECONNECT gives MAIN_UPDATE, while the same event
        // in MAIN_IDLE ignores it. nextState only reads this value, so the caller has to store it
        // when disconnecting.
        E_MainState saved;
        E_MainState to;
    } cases[] = {
        {MAIN_LOGIN, MainEvent::SignedIn, MAIN_IDLE, MAIN_SELECT_MODEL, MAIN_SELECT_MODEL},
        {MAIN_LOGIN, MainEvent::SignInTimedOut, MAIN_IDLE, MAIN_SELECT_MODEL, MAIN_LOGIN},
        {MAIN_SELECT_MODEL, MainEvent::ModelAccepted, MAIN_IDLE, MAIN_SELECT_MODEL, MAIN_ENTER_SERIAL},
        {MAIN_SELECT_MODEL, MainEvent::ModelRejected, MAIN_IDLE, MAIN_SELECT_MODEL, MAIN_IDLE},
        {MAIN_ENTER_SERIAL, MainEvent::SerialValid, MAIN_IDLE, MAIN_SELECT_MODEL, MAIN_OPEN_REPORT},
        {MAIN_ENTER_SERIAL, MainEvent::SerialInvalid, MAIN_IDLE, MAIN_SELECT_MODEL, MAIN_ENTER_SERIAL},
        {MAIN_ENTER_SERIAL, MainEvent::SerialRejected, MAIN_IDLE, MAIN_SELECT_MODEL, MAIN_SELECT_MODEL},
        {MAIN_OPEN_REPORT, MainEvent::ReportOpened, MAIN_IDLE, MAIN_SELECT_MODEL, MAIN_IDLE},
        {MAIN_IDLE, MainEvent::OperationButton, MAIN_TESTS, MAIN_SELECT_MODEL, MAIN_TESTS},
        {MAIN_TESTS, MainEvent::OperationButton, MAIN_SETTINGS, MAIN_SELECT_MODEL, MAIN_SETTINGS},
        {MAIN_SETTINGS, MainEvent::OperationButton, MAIN_WORK, MAIN_SELECT_MODEL, MAIN_WORK},
        {MAIN_WORK, MainEvent::OperationButton, MAIN_UPDATE, MAIN_SELECT_MODEL, MAIN_UPDATE},
        {MAIN_IDLE, MainEvent::OperationButton, MAIN_FINISH, MAIN_SELECT_MODEL, MAIN_IDLE},  // not a work state
        {MAIN_UPDATE, MainEvent::HomeButton, MAIN_IDLE, MAIN_SELECT_MODEL, MAIN_IDLE},
        {MAIN_IDLE, MainEvent::EndButton, MAIN_IDLE, MAIN_SELECT_MODEL, MAIN_FINISH},
        {MAIN_TESTS, MainEvent::EndButton, MAIN_IDLE, MAIN_SELECT_MODEL, MAIN_FINISH},
        {MAIN_SELECT_MODEL, MainEvent::EndButton, MAIN_IDLE, MAIN_SELECT_MODEL, MAIN_SELECT_MODEL},
        {MAIN_ENTER_SERIAL, MainEvent::EndButton, MAIN_IDLE, MAIN_SELECT_MODEL, MAIN_ENTER_SERIAL},
        {MAIN_FINISH, MainEvent::FinishDone, MAIN_IDLE, MAIN_SELECT_MODEL, MAIN_SELECT_MODEL},
        {MAIN_UPDATE, MainEvent::DisconnectRequested, MAIN_IDLE, MAIN_SELECT_MODEL, MAIN_DISCONNECTED},
        {MAIN_DISCONNECTED, MainEvent::ReconnectRequested, MAIN_IDLE, MAIN_UPDATE, MAIN_RECONNECT},
        {MAIN_RECONNECT, MainEvent::Reconnected, MAIN_IDLE, MAIN_UPDATE, MAIN_UPDATE},
        // Reconnect without an earlier Disconnect returns to the initial saved state.
        {MAIN_RECONNECT, MainEvent::Reconnected, MAIN_IDLE, MAIN_SELECT_MODEL, MAIN_SELECT_MODEL},
        {MAIN_IDLE, MainEvent::Reconnected, MAIN_IDLE, MAIN_UPDATE, MAIN_IDLE},
        // A failed attempt gives the operation that asked its ticks back.
        {MAIN_RECONNECT, MainEvent::ReconnectFailed, MAIN_IDLE, MAIN_SETTINGS, MAIN_SETTINGS},
        {MAIN_SETTINGS, MainEvent::ReconnectFailed, MAIN_IDLE, MAIN_UPDATE, MAIN_SETTINGS},
        {MAIN_TESTS, MainEvent::WindowClosing, MAIN_IDLE, MAIN_SELECT_MODEL, MAIN_CLOSING},
        {MAIN_IDLE, MainEvent::ModelAccepted, MAIN_IDLE, MAIN_SELECT_MODEL, MAIN_IDLE},  // only from the model state
    };
    for (const auto &c : cases) {
        // EXPECT rather than ASSERT lets the remaining rows run after a failure. The event needs
        // the cast because a scoped enum does not convert to a number by itself.
        EXPECT_EQ(nextState(c.from, c.event, c.target, c.saved), c.to)
            << "from " << c.from << " event " << static_cast<int>(c.event);
    }
}

// The guard table: which presses are refused.
TEST(Guards, OperationButtonsAndEnd)
{
    // All four combinations of the two flags: either one alone is enough to refuse the press.
    EXPECT_TRUE(operationButtonAllowed(false, false));
    EXPECT_FALSE(operationButtonAllowed(true, false));
    EXPECT_FALSE(operationButtonAllowed(false, true));
    EXPECT_FALSE(operationButtonAllowed(true, true));

    // End depends on both columns. MAIN_UPDATE allows it when idle and refuses it when busy,
    // whereas the model and serial states refuse it even when idle. The transition table agrees:
    // EndButton leaves those two states unchanged.
    const struct {
        E_MainState state;
        bool busy;
        bool allowed;
    } ends[] = {
        {MAIN_LOGIN, false, true},        {MAIN_SELECT_MODEL, false, false}, {MAIN_ENTER_SERIAL, false, false},
        {MAIN_OPEN_REPORT, false, true},  {MAIN_IDLE, false, true},          {MAIN_TESTS, false, true},
        {MAIN_UPDATE, false, true},       {MAIN_UPDATE, true, false},        {MAIN_SETTINGS, true, false},
        {MAIN_IDLE, true, false},         {MAIN_DISCONNECTED, false, true},
    };
    for (const auto &e : ends)
        EXPECT_EQ(endAllowed(e.state, e.busy), e.allowed) << "state " << e.state << " busy " << e.busy;
}

// The rows sit on the colour limits: 29% is red, 30% and 49% are orange, 50% is green. The colour
// follows the percentage and not the voltage, so 18.46 V at 0% is still red. Millivolts become
// volts with at most four significant digits and no trailing zeros: 2399 gives 2.399, 18456 gives
// 18.46 and 20000 gives 20. ALM_OSTREL_R shows neither a percentage nor a warning colour, even at
// 10%.
TEST(BatteryDisplay, Table)
{
    const QColor green(0, 85, 0), orange(250, 128, 0), red(250, 0, 0), black(0, 0, 0);
    const struct {
        bool connected;
        E_ALM_Type type;
        quint32 mv;
        quint16 percent;
        const char *text;
        // A default QColor is invalid and does not compare equal to black, so the disconnected row
        // demands that no colour is given at all.
        QColor colour;
    } cases[] = {
        {true, ALM_OSTREL_S, 2399, 29, "2.399 V (29%)", red},
        {true, ALM_OSTREL_S, 20000, 30, "20 V (30%)", orange},
        {true, ALM_OSTREL_S, 20000, 49, "20 V (49%)", orange},
        {true, ALM_ZARBE_TKV40, 20000, 50, "20 V (50%)", green},
        {true, ALM_OSTREL_M, 18000, 100, "18 V (100%)", green},
        {true, ALM_OSTREL_M, 18456, 0, "18.46 V (0%)", red},
        {true, ALM_OSTREL_R, 18000, 10, "18 V", black},
        {false, ALM_OSTREL_S, 18000, 80, "", QColor()},
    };
    for (const auto &c : cases) {
        const BatteryText b = batteryDisplay(c.connected, c.type, c.mv, c.percent);
        EXPECT_EQ(b.text, QString::fromLatin1(c.text)) << c.mv << " mV " << c.percent << "%";
        EXPECT_EQ(b.colour, c.colour) << c.text;
    }
}

// The decision takes the key code and not the typed text, so upper and lower case cannot differ
// here. A repeat gives None even for keys that act on their first press, which keeps a held SPACE
// or P from counting again.
TEST(KeyTable, PressesAndRepeats)
{
    const struct {
        int key;
        bool repeat;
        KeyAction action;
    } cases[] = {
        {Qt::Key_Space, false, KeyAction::SpacePressed}, {Qt::Key_Space, true, KeyAction::None},
        {Qt::Key_C, false, KeyAction::Connect},          {Qt::Key_E, false, KeyAction::End},
        {Qt::Key_T, false, KeyAction::Test},             {Qt::Key_W, false, KeyAction::Work},
        {Qt::Key_P, false, KeyAction::Pass},             {Qt::Key_F, false, KeyAction::Fail},
        {Qt::Key_P, true, KeyAction::None},              {Qt::Key_A, false, KeyAction::None},
        {Qt::Key_Return, false, KeyAction::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(keyPressAction(c.key, c.repeat), c.action) << "key " << c.key << " repeat " << c.repeat;
}

TEST(PortList, KeepsTheChoiceWhileThePortStaysAndFallsBackToAuto)
{
    const QStringList two{QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/pts/7")};
    PortList list = refreshPortList(QStringLiteral("/dev/pts/7"), two);
    EXPECT_EQ(list.entries, (QStringList{QStringLiteral("AUTO"), QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/pts/7")}));
    // The index counts in the list with AUTO put in front: the second port found is entry 2.
    EXPECT_EQ(list.current, 2);
    // The chosen port has vanished, so the choice falls to AUTO at index 0 and not to the port
    // that is left.
    list = refreshPortList(QStringLiteral("/dev/pts/7"), {QStringLiteral("/dev/ttyS0")});
    EXPECT_EQ(list.current, 0);
    list = refreshPortList(QStringLiteral("AUTO"), two);
    EXPECT_EQ(list.current, 0);
}

TEST(AutoPort, LastMatchingVendorWinsAndNoneGivesNoPort)
{
    const quint16 vendor = 0x1fc9;
    // Two entries match and the later one is taken; the other vendor between them does not disturb
    // the search.
    EXPECT_EQ(autoPortChoice({{QStringLiteral("ttyUSB0"), true, vendor},
                              {QStringLiteral("ttyUSB1"), true, 0x0403},
                              {QStringLiteral("ttyUSB2"), true, vendor}},
                             vendor),
              QStringLiteral("ttyUSB2"));
    // Without a match the answer is an empty name, not some other port, so a caller has to test
    // for it before opening anything.
    EXPECT_TRUE(autoPortChoice({{QStringLiteral("ttyS0"), false, 0}, {QStringLiteral("ttyUSB1"), true, 0x0403}}, vendor)
                    .isEmpty());
}

TEST(SerialRules, PatternsAndChecks)
{
    EXPECT_EQ(serialPattern(ALM_OSTREL_R, true), QStringLiteral("##########"));
    // For this model the flag selects between two forms. KURV-1234567 is accepted for this one, so
    // a # can stand for a letter as well as a digit.
    EXPECT_EQ(serialPattern(ALM_ZARBE_TKV40, true), QStringLiteral("####-#######"));
    EXPECT_EQ(serialPattern(ALM_ZARBE_TKV40, false), QStringLiteral("#########"));
    EXPECT_EQ(serialPattern(ALM_OSTREL_MK70, true), QStringLiteral("#########"));
    EXPECT_TRUE(serialPattern(ALM_NONE, true).isEmpty());

    EXPECT_TRUE(enteredSerialValid(ALM_OSTREL_S, QStringLiteral("123456789"), true));
    // Nine digits are one short of the ten this model needs.
    EXPECT_FALSE(enteredSerialValid(ALM_OSTREL_R, QStringLiteral("123456789"), false));
    EXPECT_TRUE(enteredSerialValid(ALM_ZARBE_TKV40, QStringLiteral("KURV-1234567"), true));
    // The same nine digits are refused with the flag and accepted without it, so the two forms are
    // not interchangeable.
    EXPECT_FALSE(enteredSerialValid(ALM_ZARBE_TKV40, QStringLiteral("123604567"), true));
    EXPECT_TRUE(enteredSerialValid(ALM_ZARBE_TKV40, QStringLiteral("123604567"), false));
}

// A serial read from the mower names the report file: anything but the model's form
// (path characters, a wrong length) is never offered.
TEST(SerialRules, MowerSerialIsCheckedBeforeItIsOffered)
{
    EXPECT_EQ(mowerSerialText(ALM_OSTREL_S, QStringLiteral("123456789"), false), QStringLiteral("123456789"));
    EXPECT_EQ(mowerSerialText(ALM_OSTREL_S, QStringLiteral("123456789"), true), QStringLiteral("123456789"));
    // The mower reports nine digits, but the flag asks for the long form. Here the first three
    // digits, 123, and the last four, 4567, are joined behind KURV-, and the 60 between them is
    // dropped.
    EXPECT_EQ(mowerSerialText(ALM_ZARBE_TKV40, QStringLiteral("123604567"), true),
              QStringLiteral("KURV-1234567"));
    // An empty result means refused. Used in a file name, this text would lead out of the report
    // folder.
    EXPECT_TRUE(mowerSerialText(ALM_OSTREL_S, QStringLiteral("../../x"), false).isEmpty());
    EXPECT_TRUE(mowerSerialText(ALM_OSTREL_S, QStringLiteral("12345"), false).isEmpty());
    EXPECT_TRUE(mowerSerialText(ALM_OSTREL_R, QStringLiteral("123456789"), false).isEmpty());
}

// The two names differ for some models: the field shows TKV40 where the display name is Zarbe
// TKV40.
TEST(ModelNames, FieldAndPanel)
{
    EXPECT_EQ(modelFieldName(ALM_ZARBE_TKV40), QStringLiteral("TKV40"));
    EXPECT_EQ(modelDisplayName(ALM_ZARBE_TKV40), QStringLiteral("Zarbe TKV40"));
    EXPECT_EQ(modelFieldName(ALM_OSTREL_XK30), QStringLiteral("Ostrel XK 30"));
    EXPECT_EQ(modelFieldName(ALM_NONE), QStringLiteral(" - - -"));
    // A number outside the models tested here gets the same placeholder as ALM_NONE.
    EXPECT_EQ(modelFieldName(static_cast<E_ALM_Type>(9)), QStringLiteral(" - - -"));
    EXPECT_TRUE(modelPicture(ALM_NONE).isEmpty());
}

}  // namespace
