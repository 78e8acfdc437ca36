// A key held down on an X11 desktop arrives as release and press pairs, which Qt marks
// as repeats only when the press is already queued; on a busy machine most pairs come
// unmarked. Such a pair before the window's next tick is the key still held.

#include "WindowTestSupport.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

void sendUnmarked(QWidget *w, QEvent::Type type, int key)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), false);
    QApplication::sendEvent(w, &event);
}

// A script of keys, ticks and takes:
//   v ^  SPACE down, up          p q  P down, up
//   t    one tick of the window
//   S s  TakeSpacePressed answers true, false
//   R r  TakeSpaceReleased answers true, false
//   K k  TakePassKey answers true, false
//   c    ClearKeys
struct HeldKeyCase
{
    const char *name;
    const char *script;
};

void PrintTo(const HeldKeyCase &c, std::ostream *os)
{
    *os << c.name;
}

class HeldKey : public ::testing::TestWithParam<HeldKeyCase>
{
};

TEST_P(HeldKey, Script)
{
    auto w = makeQuietWindow();
    // A tick that touches nothing but the keys.
    w->setMainState(MAIN_DISCONNECTED);
    const std::string script = GetParam().script;
    for (size_t i = 0; i < script.size(); ++i) {
        const std::string at = "at " + std::to_string(i) + " of \"" + script + "\"";
        switch (script[i]) {
        case 'v': sendUnmarked(w.get(), QEvent::KeyPress, Qt::Key_Space); break;
        case '^': sendUnmarked(w.get(), QEvent::KeyRelease, Qt::Key_Space); break;
        case 'p': sendUnmarked(w.get(), QEvent::KeyPress, Qt::Key_P); break;
        case 'q': sendUnmarked(w.get(), QEvent::KeyRelease, Qt::Key_P); break;
        case 't': tick(*w); break;
        case 'S': EXPECT_TRUE(w->TakeSpacePressed()) << at; break;
        case 's': EXPECT_FALSE(w->TakeSpacePressed()) << at; break;
        case 'R': EXPECT_TRUE(w->TakeSpaceReleased()) << at; break;
        case 'r': EXPECT_FALSE(w->TakeSpaceReleased()) << at; break;
        case 'K': EXPECT_TRUE(w->TakePassKey()) << at; break;
        case 'k': EXPECT_FALSE(w->TakePassKey()) << at; break;
        case 'c': w->ClearKeys(); break;
        case ' ': break;
        default: FAIL() << "unknown script letter " << at;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, HeldKey,
    ::testing::Values(
        HeldKeyCase{"RepeatsBetweenTicksAreOneHeldPress", "v t S r  ^v t s r  ^v^v t s r  ^v ^v t s r"},
        HeldKeyCase{"LetGoAfterTheRepeatsIsOneRelease", "v t S  ^v t r  ^v^ t R s  t r s"},
        HeldKeyCase{"APressAfterATickIsANewPress", "v t S  ^ t R  v t S  ^ t R"},
        HeldKeyCase{"AReleaseNotTakenByItsTickStaysARelease", "v t S  ^ t t t  v t S R"},
        HeldKeyCase{"AReleaseTakenBeforeATickEndsTheHold", "v S ^ R v S"},
        HeldKeyCase{"ClearKeysForgetsAReleaseNotYetTicked", "v t S ^ c t r"},
        HeldKeyCase{"AHeldPassKeyIsReadOnce", "p t K  qp t k  qpqp t k  q t k  p t K"},
        HeldKeyCase{"AnotherKeysReleaseDoesNotHoldSpace", "v t S  ^ t R  p t K  q v t S"}),
    [](const ::testing::TestParamInfo<HeldKeyCase> &info) { return std::string(info.param.name); });

}  // namespace
