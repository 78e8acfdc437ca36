/*
 * Turns a line of text into a function that later acts on the mower. parseOperatorAction splits
 * the line, finds the verb in the table and gives the remaining words to that verb's parser. The
 * parser checks them at once, fills in the message and returns a closure; the mower's state
 * changes only when that closure runs with an OperatorHands. The help text comes from the same
 * table, so parsing and help stay in step.
 */
#include "OperatorActions.h"

#include <QStringList>

#include <cmath>
#include <vector>

namespace mowersim {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Ten whole turns either way: more is a typing slip, and a value near the largest double
// would overflow to infinity on the way to radians and leave the heading NaN.
constexpr double kMostDegrees = 3600.0;

using Args = QStringList;
using Parse = std::optional<OperatorAction> (*)(const Args &args, QString *done, QString *error);

// One row of the verb table. The name has to be lower case, because the typed line is lowered
// before it is compared.
struct Verb {
    const char *name;
    const char *arguments; // as shown by help
    const char *what;
    Parse parse;
};

// Gives back the empty result, so a parser can reject its input in a single return statement. A
// null error pointer just drops the text.
std::optional<OperatorAction> fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return std::nullopt;
}

void say(QString *done, const QString &text)
{
    if (done)
        *done = text;
}

// Only the digits 0 to 9 count: the mower stores ICCIDs as ASCII, and QChar::isDigit()
// or QString's number parsing would take digits of other scripts as well.
bool isAsciiDigits(const QString &text)
{
    // Empty text passes this loop. parseSwap relies on that to accept a missing ICCID, while
    // parseKey still refuses it because toInt() fails on an empty string.
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// A number as typed on a keyboard: ASCII only, so "1e3", "-10.5" and "+4" pass, but not
// digits of other scripts or full-width forms.
bool isAsciiNumber(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() > 0x7F)
            return false;
    }
    return !text.isEmpty();
}

// "down" presses and holds, "up" lets go, nothing presses and lets go after a moment.
enum class Press { Momentary, Down, Up, Invalid };

// Reads the optional last word at index `at`; a further word after it makes the whole input
// invalid. For "key 3 down up" the arguments are 3, down and up, and with `at` 1 the size 3
// exceeds 2, so the result is Invalid.
Press pressOf(const Args &args, int at)
{
    if (args.size() <= at)
        return Press::Momentary;
    if (args.size() > at + 1)
        return Press::Invalid;
    const QString word = args.at(at);
    if (word == QLatin1String("down") || word == QLatin1String("press") || word == QLatin1String("hold"))
        return Press::Down;
    if (word == QLatin1String("up") || word == QLatin1String("release"))
        return Press::Up;
    return Press::Invalid;
}

// The gesture of a switch-like input: set, and for a momentary press cleared again later.
OperatorAction pressAction(Press press, std::function<void(MowerState &, bool)> set)
{
    // Both values are captured by copy, since the closure runs after the parser has returned.
    // Callers have to turn away Press::Invalid first, as it would count as a press here.
    return [press, set](OperatorHands &hands) {
        set(hands.state(), press != Press::Up);
        // The release uses the hands it is given then, not the ones captured now, because a Hands
        // object lives only as long as one doAction call.
        if (press == Press::Momentary)
            hands.later(kMomentaryPressMs, [set](OperatorHands &h) { set(h.state(), false); });
    };
}

QString pressWords(Press press, const QString &what)
{
    switch (press) {
    case Press::Down:
        return what + QStringLiteral(" pressed and held");
    case Press::Up:
        return what + QStringLiteral(" released");
    default:
        return what + QStringLiteral(" pressed and released");
    }
}

std::optional<OperatorAction> parseKey(const Args &args, QString *done, QString *error)
{
    bool ok = false;
    const QString number = args.value(0);
    // Without arguments value(0) is an empty string, and toInt() leaves ok false. Text with other
    // characters never reaches toInt(), so ok keeps its initial false.
    const int key = isAsciiDigits(number) ? number.toInt(&ok) : 0;
    if (!ok || key < 1 || key > 6)
        return fail(error, QStringLiteral("key needs a key number 1 to 6"));
    const Press press = pressOf(args, 1);
    if (press == Press::Invalid)
        return fail(error, QStringLiteral("key %1 takes \"down\", \"up\" or nothing").arg(key));
    say(done, pressWords(press, QStringLiteral("key %1").arg(key)));
    // Keys are numbered from 1 and the array from 0, so key 3 sets keys[2].
    return pressAction(press, [key](MowerState &s, bool on) {
        s.keys[static_cast<size_t>(key - 1)] = on ? 1 : 0;
        // The question the R model's display asks during an update takes the first key.
        if (on && s.updateAwaitingConfirmation && s.updateConfirmationKey == 0)
            s.updateConfirmationKey = key;
    });
}

std::optional<OperatorAction> parseLift(const Args &args, QString *done, QString *error)
{
    const QString side = args.value(0);
    if (args.size() > 1 || !(side.isEmpty() || side == QLatin1String("left") || side == QLatin1String("right")))
        return fail(error, QStringLiteral("lift takes \"left\", \"right\" or nothing (both sides)"));
    say(done, side.isEmpty() ? QStringLiteral("front lifted") : QStringLiteral("%1 side lifted").arg(side));
    return [side](OperatorHands &hands) {
        // The lift switches and the lift-detection sensors of a side see the same lift.
        MowerState &s = hands.state();
        // An empty side is neither "right" nor "left", so both blocks run. A named side leaves the
        // other as it was: "lift left" followed by "lift right" ends with both sides up.
        if (side != QLatin1String("right")) {
            s.liftLeft = 1;
            s.ldcValues[0] = s.ldcLifted[0];
        }
        if (side != QLatin1String("left")) {
            s.liftRight = 1;
            s.ldcValues[1] = s.ldcLifted[1];
        }
    };
}

std::optional<OperatorAction> parseDown(const Args &args, QString *done, QString *error)
{
    if (!args.isEmpty())
        return fail(error, QStringLiteral("down takes nothing"));
    say(done, QStringLiteral("mower standing on its wheels again"));
    // Both sides come down together whichever was lifted. The flat readings are looked up when the
    // action runs, so a test that changes ldcFlat beforehand gets its own values.
    return [](OperatorHands &hands) {
        MowerState &s = hands.state();
        s.liftLeft = 0;
        s.liftRight = 0;
        s.ldcValues[0] = s.ldcFlat[0];
        s.ldcValues[1] = s.ldcFlat[1];
    };
}

std::optional<OperatorAction> parseTilt(const Args &args, QString *done, QString *error)
{
    static const QStringList sides{QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("front"),
                                   QStringLiteral("rear")};
    // The side is checked and repeated in the message, but the state holds a single tilted flag,
    // so the four sides have the same effect on it.
    if (args.size() != 1 || !sides.contains(args.at(0)))
        return fail(error, QStringLiteral("tilt needs a side: left, right, front or rear"));
    say(done, QStringLiteral("tilted to the %1").arg(args.at(0)));
    return [](OperatorHands &hands) { hands.state().tilted = true; };
}

std::optional<OperatorAction> parseLevel(const Args &args, QString *done, QString *error)
{
    if (!args.isEmpty())
        return fail(error, QStringLiteral("level takes nothing"));
    say(done, QStringLiteral("mower level again"));
    return [](OperatorHands &hands) { hands.state().tilted = false; };
}

// Shared by "turn" and "heading": relative adds to the present heading, otherwise the value
// replaces it. From 0, "turn 45" given twice ends at 90 degrees, while "heading 45" given twice
// stays at 45.
std::optional<OperatorAction> headingAction(const Args &args, QString *done, QString *error, bool relative)
{
    bool ok = false;
    const double degrees = args.size() == 1 && isAsciiNumber(args.at(0)) ? args.at(0).toDouble(&ok) : 0.0;
    if (!ok || !std::isfinite(degrees) || std::abs(degrees) > kMostDegrees)
        return fail(error, relative ? QStringLiteral("turn needs degrees from -3600 to 3600, for example \"turn 180\"")
                                    : QStringLiteral("heading needs degrees from -3600 to 3600, for example \"heading -10\""));
    say(done, relative ? QStringLiteral("turned by %1 degrees").arg(degrees)
                       : QStringLiteral("heading set to %1 degrees").arg(degrees));
    return [degrees, relative](OperatorHands &hands) {
        MowerState &s = hands.state();
        // Both sensors see the same turn: the inertial unit's heading (last of its six
        // values) and the R model's yaw reading.
        const double radians = degrees * kPi / 180.0;
        // Each reading is turned from its own old value, so a relative turn keeps any difference
        // between the two sensors, while an absolute heading makes them equal.
        s.imu[5] = wrapHeading(relative ? s.imu[5] + radians : radians);
        s.yawHeading = wrapHeading(relative ? s.yawHeading + radians : radians);
    };
}

std::optional<OperatorAction> parseTurn(const Args &args, QString *done, QString *error)
{
    return headingAction(args, done, error, true);
}

std::optional<OperatorAction> parseHeading(const Args &args, QString *done, QString *error)
{
    return headingAction(args, done, error, false);
}

std::optional<OperatorAction> parseBump(const Args &args, QString *done, QString *error)
{
    static const QStringList sides{QStringLiteral("front"), QStringLiteral("rear"), QStringLiteral("left"),
                                   QStringLiteral("right")};
    // The position in the list is also the index into the tactile array: front 0, rear 1, left 2,
    // right 3. Reordering the list would move the bumps to other sensors. A missing or unknown
    // side gives -1.
    const int side = sides.indexOf(args.value(0));
    if (side < 0)
        return fail(error, QStringLiteral("bump needs a side: front, rear, left or right"));
    const Press press = pressOf(args, 1);
    if (press == Press::Invalid)
        return fail(error, QStringLiteral("bump %1 takes \"down\", \"up\" or nothing").arg(args.at(0)));
    say(done, pressWords(press, QStringLiteral("shell %1").arg(args.at(0))));
    return pressAction(press, [side](MowerState &s, bool on) { s.tactile[static_cast<size_t>(side)] = on ? 1 : 0; });
}

std::optional<OperatorAction> parseStop(const Args &args, QString *done, QString *error)
{
    // The press word is the first argument here, as there is no key or side before it.
    const Press press = pressOf(args, 0);
    if (press == Press::Invalid)
        return fail(error, QStringLiteral("stop takes \"press\", \"release\" or nothing"));
    say(done, pressWords(press, QStringLiteral("stop button")));
    return pressAction(press, [](MowerState &s, bool on) { s.stopPressed = on; });
}

std::optional<OperatorAction> parseDock(const Args &args, QString *done, QString *error)
{
    if (!args.isEmpty())
        return fail(error, QStringLiteral("dock takes nothing"));
    say(done, QStringLiteral("mower placed in the dock"));
    // Only the place changes; whether charging in the dock is allowed is a separate flag that
    // stays as it is.
    return [](OperatorHands &hands) { hands.state().docked = true; };
}

std::optional<OperatorAction> parseUndock(const Args &args, QString *done, QString *error)
{
    if (!args.isEmpty())
        return fail(error, QStringLiteral("undock takes nothing"));
    say(done, QStringLiteral("mower taken out of the dock"));
    return [](OperatorHands &hands) { hands.state().docked = false; };
}

std::optional<OperatorAction> parseButtons(const Args &args, QString *done, QString *error)
{
    if (!args.isEmpty())
        return fail(error, QStringLiteral("buttons takes nothing"));
    // The message is made while parsing, before the model has been asked, so it can only state the
    // condition and not whether the press was heard.
    say(done, QStringLiteral("buttons pressed (only heard while the mower waits for them)"));
    return [](OperatorHands &hands) { hands.pressButtons(); };
}

std::optional<OperatorAction> parseUnplug(const Args &args, QString *done, QString *error)
{
    if (!args.isEmpty())
        return fail(error, QStringLiteral("unplug takes nothing"));
    say(done, QStringLiteral("cable pulled"));
    return [](OperatorHands &hands) { hands.unplug(); };
}

std::optional<OperatorAction> parseReplug(const Args &args, QString *done, QString *error)
{
    if (!args.isEmpty())
        return fail(error, QStringLiteral("replug takes nothing"));
    say(done, QStringLiteral("cable plugged in again"));
    return [](OperatorHands &hands) { hands.replug(); };
}

std::optional<OperatorAction> parseReboot(const Args &args, QString *done, QString *error)
{
    if (!args.isEmpty())
        return fail(error, QStringLiteral("reboot takes nothing"));
    say(done, QStringLiteral("mower restarting"));
    return [](OperatorHands &hands) { hands.reboot(); };
}

// The next SIM's identifier after `iccid`: its last six digits counted on by one, so
// a swapped module always reports another ICCID than the one it replaced.
QByteArray nextIccid(const QByteArray &iccid)
{
    static const QByteArray kFirst("89460123456789012345");
    bool digits = iccid.size() >= 6;
    for (char c : iccid)
        digits = digits && c >= '0' && c <= '9';
    // An empty identifier (no SIM), one shorter than six characters or one with anything but
    // digits cannot be counted on, so the series starts afresh.
    if (!digits)
        return kFirst;
    // For 89460123456789012345 the tail 012345 becomes 12346 and is padded back to 012346 behind
    // the unchanged first 14 digits. A tail of 999999 wraps to 000000, which keeps the length.
    const int tail = (iccid.right(6).toInt() + 1) % 1000000;
    return iccid.left(iccid.size() - 6) + QByteArray::number(tail).rightJustified(6, '0');
}

std::optional<OperatorAction> parseSwap(const Args &args, QString *done, QString *error)
{
    const QString part = args.value(0);
    if (part == QLatin1String("main") && args.size() == 1) {
        say(done, QStringLiteral("blank main module fitted (only while unplugged)"));
        return [](OperatorHands &hands) {
            // The cable is checked when the action runs, not when it is parsed, so a timeline can
            // hold the unplug as an earlier step. While plugged in, the swap does nothing.
            if (!hands.plugged())
                hands.state() = hands.state().withBlankMainModule();
        };
    }
    if (part == QLatin1String("comms") && args.size() <= 2) {
        const QString sim = args.value(1);
        // An omitted ICCID counts as digits here and later selects the next number in the series.
        const bool digits = sim.size() <= 20 && isAsciiDigits(sim);
        if (!(sim == QLatin1String("none") || digits))
            return fail(error, QStringLiteral("swap comms takes the new SIM's ICCID (up to 20 digits), \"none\" or nothing"));
        say(done, QStringLiteral("comms module replaced (only while unplugged)"));
        return [sim](OperatorHands &hands) {
            if (hands.plugged())
                return;
            MowerState &s = hands.state();
            if (sim == QLatin1String("none"))
                s.iccid.clear();
            else
                s.iccid = sim.isEmpty() ? nextIccid(s.iccid) : sim.toLatin1();
        };
    }
    return fail(error, QStringLiteral("swap needs \"main\" or \"comms [ICCID|none]\""));
}

const std::vector<Verb> &verbs()
{
    // The order here is the order in the help text. A new action needs its parser and one row.
    static const std::vector<Verb> table{
        {"key", "N [down|up]", "press key N (1 to 6) of the keypad", &parseKey},
        {"lift", "[left|right]", "lift the front (both lift sensors, or one side)", &parseLift},
        {"down", "", "put the mower back on its wheels", &parseDown},
        {"tilt", "left|right|front|rear", "tilt the mower to one side", &parseTilt},
        {"level", "", "set the mower level again", &parseLevel},
        {"turn", "DEGREES", "turn the mower on the ground (180: half a turn)", &parseTurn},
        {"heading", "DEGREES", "set the heading the sensors report", &parseHeading},
        {"bump", "front|rear|left|right [down|up]", "push the shell on one side", &parseBump},
        {"stop", "[press|release]", "press the stop button", &parseStop},
        {"dock", "", "place the mower in its docking station", &parseDock},
        {"undock", "", "take the mower out of the docking station", &parseUndock},
        {"buttons", "", "press the buttons the mower asks for when the tool connects", &parseButtons},
        {"unplug", "", "pull the USB cable", &parseUnplug},
        {"replug", "", "plug the USB cable in again", &parseReplug},
        {"reboot", "", "restart the mower", &parseReboot},
        {"swap", "main|comms [ICCID|none]", "replace a module while the cable is out (comms: the new SIM)", &parseSwap},
    };
    return table;
}

} // namespace

float wrapHeading(double radians)
{
    // fmod leaves a value strictly between -2 pi and 2 pi, so one correction is enough. 270
    // degrees is 4.712, which is above pi and becomes -1.571; exactly -pi becomes +pi, because
    // only the upper end belongs to the range.
    double r = std::fmod(radians, 2.0 * kPi);
    if (r <= -kPi)
        r += 2.0 * kPi;
    else if (r > kPi)
        r -= 2.0 * kPi;
    return static_cast<float>(r);
}

std::optional<OperatorAction> parseOperatorAction(const QString &line, QString *done, QString *error)
{
    // Case and extra blanks do not matter: "  Key   3 DOWN " gives key, 3 and down.
    QStringList words = line.simplified().toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return fail(error, QStringLiteral("nothing to do"));
    const QString name = words.takeFirst();
    for (const Verb &verb : verbs()) {
        // The whole word has to match, so abbreviations are refused as unknown.
        if (name == QLatin1String(verb.name))
            return verb.parse(words, done, error);
    }
    return fail(error, QStringLiteral("unknown action \"%1\" (\"help\" lists them)").arg(name));
}

QString operatorActionHelp()
{
    QString text;
    for (const Verb &verb : verbs()) {
        QString usage = QString::fromLatin1(verb.name);
        if (*verb.arguments)
            usage += QLatin1Char(' ') + QString::fromLatin1(verb.arguments);
        // The negative width pads the usage on the right to 40 columns so the descriptions line
        // up; a longer usage is not cut.
        text += QStringLiteral("  %1  %2\n").arg(usage, -40).arg(QString::fromLatin1(verb.what));
    }
    return text;
}

} // namespace mowersim
