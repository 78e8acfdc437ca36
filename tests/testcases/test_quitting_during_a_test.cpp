// The technician closes the window while the cutter turns: the quit question holds the
// session where it is until it is answered. No leaves the test going on from there; Yes
// stops the cutter and closes.

#include "WindowRunSupport.h"

using namespace window_run;

namespace {

class QuittingDuringTheCutter : public WindowRun
{
public:
    void SetUp() override
    {
        WindowRun::SetUp();
        if (HasFatalFailure())
            return;
        // The quit question is held open here; every other box as the technician answers.
        answerer = std::make_unique<ModalAnswerer>([this](QWidget *modal) { return answerHolding(modal); });
    }

    bool cutterOn() { return sim().state().cutterOn; }

    bool isQuitQuestion(QWidget *modal) const
    {
        auto *box = qobject_cast<QMessageBox *>(modal);
        return box && box->windowTitle() == languages::getString(STRINGID_QUITYAVO_TITLE);
    }

    // The quit question is answered only after the window's timer has fired kHeldTicks
    // times with it open (longer than the cutter's run), and what reached the mower
    // meanwhile is taken.
    bool answerHolding(QWidget *modal)
    {
        if (!isQuitQuestion(modal))
            return answer(modal);
        if (!quitShown) {
            quitShown = true;
            requestsAtQuestion = sim().totalRequestCount();
            boxesAtQuestion = static_cast<int>(boxes.size());
            firedSinceQuestion = 0;
            counting = QObject::connect(&window->mainTimer(), &QTimer::timeout, [this] { ++firedSinceQuestion; });
            return false;
        }
        if (firedSinceQuestion < kHeldTicks)
            return false;
        QObject::disconnect(counting);
        requestsWhileAsked = sim().totalRequestCount() - requestsAtQuestion;
        boxesWhileAsked = static_cast<int>(boxes.size()) - boxesAtQuestion;
        return ModalAnswerer::clickRole(modal, quitYes ? QDialogButtonBox::YesRole : QDialogButtonBox::NoRole);
    }

    // The cutter test running with the cutter turning (SPACE held).
    void cutterTurning()
    {
        const QVector<E_TestObjectID> order = suite()->OrderTable();
        const int cutterAt = order.indexOf(TESTID_CUTTER);
        ASSERT_GE(cutterAt, 0);
        ASSERT_LT(cutterAt + 1, order.size());
        runTest(TESTID_CUTTER, withRecord(TESTID_CUTTER, shortCutterRun));
        next = test_cases::Instance()->Lookup(order.at(cutterAt + 1));
        ASSERT_TRUE(pressSpaceUntil([this] { return cutterOn(); })) << "the cutter did not start";
    }

    // The stand-in after the cutter test has been started (it passes as it starts).
    bool nextStarted() const { return next->GetState() != TEST_IDLE; }

    int noiseQuestions() const { return boxCount(languages::getString(STRINGID_TC_CUTTER_MOTORNOISE_TITLE)); }

    static constexpr int kHeldTicks = 25;
    bool quitYes = false;
    bool quitShown = false;
    int firedSinceQuestion = 0;
    QMetaObject::Connection counting;
    int requestsAtQuestion = 0;
    int boxesAtQuestion = 0;
    int requestsWhileAsked = -1;
    int boxesWhileAsked = -1;
    Test_Case_Base *next = nullptr;
};

TEST_F(QuittingDuringTheCutter, NoGoesOnWhereTheTestWasAndNothingMovedWhileAsked)
{
    cutterTurning();
    if (HasFatalFailure())
        return;
    window->close();
    ASSERT_TRUE(quitShown) << "no quit question";
    EXPECT_EQ(requestsWhileAsked, 0) << "the test was stepped behind the quit question";
    EXPECT_EQ(boxesWhileAsked, 0) << "a box of the session stacked on the quit question";
    EXPECT_FALSE(nextStarted()) << "the next test started behind the quit question";
    EXPECT_EQ(window->mainState(), MAIN_TESTS);
    EXPECT_TRUE(window->IsMowerConnected());

    // The run goes on from where it stood: it ends, asks about the noise, and the
    // next test follows.
    EXPECT_EQ(waitForVerdict(), RESULT_PASS);
    releaseSpace();
    EXPECT_EQ(noiseQuestions(), 1);
    EXPECT_FALSE(cutterOn());
    EXPECT_TRUE(waitUntil([this] { return nextStarted(); }, kRunWaitMs));
}

TEST_F(QuittingDuringTheCutter, YesStopsTheCutterAndClosesWithoutAnotherStep)
{
    quitYes = true;
    cutterTurning();
    if (HasFatalFailure())
        return;
    window->close();
    ASSERT_TRUE(quitShown) << "no quit question";
    EXPECT_EQ(boxesWhileAsked, 0) << "a box of the session stacked on the quit question";
    EXPECT_FALSE(cutterOn()) << "the cutter turns on after the window closed";
    EXPECT_EQ(noiseQuestions(), 0);
    EXPECT_FALSE(nextStarted());
    EXPECT_EQ(window->mainState(), MAIN_CLOSING);
    EXPECT_FALSE(window->report().isOpen());
    EXPECT_FALSE(window->mainTimer().isActive()) << "the session would be stepped after the close";
}

} // namespace
