/*
 * Builds the technician's help text for one model: a keypad line, a table of test pages with what
 * each needs, and the lift-detection calibration steps. The model number alone decides the
 * wording, and no state of the running mower is read. The lower-case words such as "lift", "bump
 * front" or "turn 180" are typed as actions, so they have to match the verbs in
 * OperatorActions.cpp.
 */
#include "OperatorGuide.h"

#include <QStringList>

namespace mowersim {

namespace {

// Any other model number gets the second set of texts.
constexpr int kRModel = 2;

// Holds bare pointers, which is enough because the rows are string literals.
struct Page {
    const char *name;
    const char *needs;
};

QString table(const QString &title, std::initializer_list<Page> pages)
{
    QString text = title + QLatin1Char('\n');
    // Names are padded to 22 columns to align the second column. The second arg() searches the
    // text already filled in, so a page name must not contain a place marker such as %1.
    for (const Page &page : pages)
        text += QStringLiteral("  %1  %2\n").arg(QString::fromLatin1(page.name), -22).arg(QString::fromLatin1(page.needs));
    return text;
}

} // namespace

QString operatorGuide(int type)
{
    const bool r = type == kRModel;
    // The Yes and No keys named here repeat kHmiYesKey and kHmiNoKey as plain text, so a change
    // there has to be made here too.
    QString text = r ? QStringLiteral("Keypad: key 1 to key 6 are the display's buttons 1 to 6; while the mower asks about "
                                      "an update, key 1 is Yes and key 2 No.\n")
                     : QStringLiteral("Keypad: key 1 back, key 2 enter, key 3 left, key 4 right, key 5 down, key 6 up.\n");
    // The drive runs are timed from SPACE down to SPACE up; the windows are the shipped ones.
    const char *drive = r ? "undock, hold SPACE 5 to 8.8 s (6 s is safe), let go; answer the noise question"
                          : "undock, hold SPACE 4.8 to 7.2 s (6 s is safe), let go; again for the reverse run; "
                            "answer the noise question (\"lift\" while the wheel turns fails it)";
    const char *cutter = r ? "undock, hold SPACE about 15 s (low, then high speed) until the noise question"
                           : "undock, hold SPACE about 15 s until the noise question (letting go or \"lift\" fails it)";
    const char *lift = r ? "undock, lift, down" : "undock, SPACE, lift, down";
    // The steps alternate the two postures: with the default state "down" gives readings of 40 and
    // 42, and "lift" gives 118 and 121.
    const char *ldc = "Calibrate LDC (work): down, SPACE, wait 2 s, lift, SPACE, wait 2 s, down, SPACE";
    if (r) {
        text += table(QStringLiteral("Test pages (SPACE, P and F are the program's keys, the rest are actions here):"),
                      {{"Battery", "dock, SPACE; stay docked"},
                       {"Cutter", cutter},
                       {"Drive motor", drive},
                       {"Keypad", "key 1 to key 6 in that order, one at a time"},
                       {"Lift-up", lift},
                       {"Self test", "nothing: the mower judges itself"},
                       {"Tilt sensor", "tilt left, level, tilt front, level, tilt right, level, tilt rear, level"},
                       {"Yaw sensor", "SPACE, turn 180, SPACE"},
                       {"Tactile sensor", "SPACE, then bump front, bump rear, bump left, bump right"},
                       {"LCD", "SPACE seven times (one per pattern), then P or F"},
                       {"Connect", "dock, SPACE"},
                       {"Clear error", "SPACE"}});
    } else {
        // A bare "stop" or "key" lets go after kMomentaryPressMs, 500 ms, so repeated presses need
        // longer gaps to count separately.
        text += table(QStringLiteral("Test pages (SPACE, P and F are the program's keys, the rest are actions here):"),
                      {{"Inspections", "look, then P or F"},
                       {"LED", "SPACE four times (red, green, both, off), then P or F"},
                       {"Self test", "nothing: the mower judges itself"},
                       {"Battery", "dock, SPACE; stay docked"},
                       {"Drive motor", drive},
                       {"Tilt sensor", "tilt left, level, tilt front, level, tilt right, level, tilt rear, level"},
                       {"Cutter", cutter},
                       {"Lift-up", lift},
                       {"Sound", "hold SPACE while the buzzer should sound, let go, then P or F"},
                       {"Keypad", "key 1 to key 6 in that order, one at a time"},
                       {"Stop button", "stop, five times"},
                       {"Yaw sensor", "SPACE, turn 180, SPACE"},
                       {"Perimeter wire", "dock, SPACE"},
                       {"Connect", "dock, SPACE"}});
    }
    text += QString::fromLatin1(ldc) + QLatin1Char('\n');
    return text;
}

} // namespace mowersim
