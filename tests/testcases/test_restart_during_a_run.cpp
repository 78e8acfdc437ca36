// The mower restarts while the suite waits for the technician: the next request meets a
// mower that has forgotten the session. The run is held, the panel shows the link lost,
// and Connect authenticates again and lets the run go on.

#include "WindowRunSupport.h"

using namespace window_run;

namespace {

// How the restart first shows: as silence, when the tool is asking the mower while it
// restarts, or as refusals, when the tool asks only once it is up again.
struct RestartCase
{
    const char *name;
    int silenceMs;
    // SPACE is pressed before the restart (the test is asking the mower throughout) or after.
    bool spaceFirst;
};

// The battery test samples every tick once its windows begin (after 200 ms): a test
// that keeps asking the mower.
void samplingAtOnce(TestRecord &record)
{
    record.params[0] = 200;
    record.params[11] = 200;
}

void PrintTo(const RestartCase &c, std::ostream *os)
{
    *os << c.name;
}

class RestartDuringARun : public WindowRun, public ::testing::WithParamInterface<RestartCase>
{
public:
    mowersim::MowerSimConfig simConfig() const override
    {
        mowersim::MowerSimConfig config = WindowRun::simConfig();
        config.rebootSilenceMs = GetParam().silenceMs;
        return config;
    }
    void space()
    {
        pressSpace();
        releaseSpace();
    }
};

TEST_P(RestartDuringARun, TheRunIsHeldTheLinkShownLostAndConnectAuthenticatesAgain)
{
    runTest(TESTID_BATTERY, withRecord(TESTID_BATTERY, samplingAtOnce));
    if (GetParam().spaceFirst) {
        space();
        ASSERT_TRUE(waitForRequests(0x07, 0x05, 1)) << "the battery test did not ask for the dock";
    }
    const int restarts = sim().rebootCount();
    ASSERT_TRUE(sim().act(QStringLiteral("reboot")));
    if (!GetParam().spaceFirst) {
        ASSERT_TRUE(waitUntil([&] { return sim().rebootCount() > restarts && !sim().isRebooting(); }, kRequestWaitMs));
        // SPACE starts the battery test, whose first request meets the restarted mower.
        space();
    }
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

INSTANTIATE_TEST_SUITE_P(Restarts, RestartDuringARun,
                         ::testing::Values(RestartCase{"RefusedOnceUp", 0, false},
                                           RestartCase{"SilentWhileAsked", 3000, true}),
                         [](const ::testing::TestParamInfo<RestartCase> &info) { return std::string(info.param.name); });

} // namespace
