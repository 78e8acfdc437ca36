// The mower restarts while the suite waits for the technician: the next request meets a
// mower that has forgotten the session. The run is held, the panel shows the link lost,
// and Connect authenticates again and lets the run go on.

#include "WindowRunSupport.h"

using namespace window_run;

namespace {

// The battery test samples every tick once its windows begin (after 200 ms).
void samplingAtOnce(TestRecord &record)
{
    record.params[0] = 200;
    record.params[11] = 200;
}

class RestartDuringARun : public WindowRun
{
public:
    // The restart is over at once: no silence that a request could meet first.
    mowersim::MowerSimConfig simConfig() const override
    {
        mowersim::MowerSimConfig config = WindowRun::simConfig();
        config.rebootSilenceMs = 0;
        return config;
    }
};

TEST_F(RestartDuringARun, TheRunIsHeldTheLinkShownLostAndConnectAuthenticatesAgain)
{
    runTest(TESTID_BATTERY, withRecord(TESTID_BATTERY, samplingAtOnce));
    const int restarts = sim().rebootCount();
    ASSERT_TRUE(sim().act(QStringLiteral("reboot")));
    ASSERT_TRUE(waitUntil([&] { return sim().rebootCount() > restarts && !sim().isRebooting(); }, kRequestWaitMs));

    // SPACE starts the battery test, whose first request meets the restarted mower.
    pressSpace();
    releaseSpace();
    ASSERT_TRUE(waitUntil(
        [this] {
            return window->connection().State() == CONNECT_IDLE
                   && sawBox(languages::getString(STRINGID_MOWER_DISCONNECTED_TITLE),
                             languages::getString(STRINGID_MOWER_DISCONNECTED_CONTENT));
        },
        kRunWaitMs))
        << "the link still counts as connected";
    EXPECT_EQ(window->testManager().GetState(), TESTMGR_PAUSED);
    EXPECT_EQ(boxCount(languages::getString(STRINGID_MOWER_DISCONNECTED_TITLE)), 1);

    ASSERT_TRUE(connectMower());
    EXPECT_TRUE(sim().isAuthenticated());
    EXPECT_TRUE(waitUntil([this] { return window->testManager().GetState() == TESTMGR_REDO; }, kRunWaitMs))
        << "the run did not go on to its Results";
}

} // namespace
