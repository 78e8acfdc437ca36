#include "WorkTestSupport.h"

#include "work/SpaceAfterPressDebounce.h"

#include "yavo_build_settings.h"

namespace {

using mowersim::MowerState;

// The calibration as the technician does it on the simulated mower: flat, SPACE, two
// seconds of readings, point 1; front lifted, SPACE, point 2; down, SPACE, SPACE.
class CalibrateLdc : public WorkSession, public ::testing::WithParamInterface<int>
{
protected:
    int mowerType() const override { return GetParam(); }
    void SetUp() override
    {
        // The customer edition's work catalogue lists the second family only.
        if (build_settings::kIsPelix && GetParam() != ALM_ZARBE_TKV40 && GetParam() != ALM_ZARBE_TKV70)
            GTEST_SKIP() << "no work tabs for this model in the customer edition";
        WorkSession::SetUp();
        sim().updateState([](MowerState &s) {
            s.ldcFlat = {{44, 47}};
            s.ldcLifted = {{131, 126}};
            s.ldcValues[0] = 44;
            s.ldcValues[1] = 47;
        });
    }
    QString field(const char *name) const { return pageWidget<QLineEdit>(name)->text(); }
};

TEST_P(CalibrateLdc, StoresTheFlatAndTheLiftedPointAndReportsBothReadings)
{
    LogCapture log;
    ASSERT_NE(openWork(WORKID_CALIBRATE_LDC), nullptr);
    EXPECT_EQ(stepLines(), (QStringList{QStringLiteral("1. Remove mower from dock."),
                                        QStringLiteral("2. Place mower on flat level surface."),
                                        QStringLiteral("3. Press SPACE bar.")}));
    spaceAndTick();
    EXPECT_TRUE(window->isBusy()) << "the calibration holds the operation buttons";
    ASSERT_TRUE(runUntilStepShown(QStringLiteral("4. Lift front of mower")));
    EXPECT_EQ(field("lineEditLdcLeft"), QStringLiteral("44"));
    EXPECT_EQ(field("lineEditLdcRight"), QStringLiteral("47"));
    EXPECT_TRUE(log.contains(QStringLiteral("LDC = 47 44 0 0 0 0 0 0"))) << "logged in the order of the reply";
    MowerState s = sim().state();
    ASSERT_TRUE(s.ldcPointStored[1]);
    EXPECT_FALSE(s.ldcPointStored[2]);
    EXPECT_EQ(s.ldcPointValues[1], (std::array<uint8_t, 2>{{44, 47}}));

    ASSERT_TRUE(sim().act(QStringLiteral("lift")));
    spaceAndTick();
    ASSERT_TRUE(runUntilStepShown(QStringLiteral("6. Put mower down.")));
    EXPECT_EQ(field("lineEditLdcLeft"), QStringLiteral("131"));
    EXPECT_EQ(field("lineEditLdcRight"), QStringLiteral("126"));
    s = sim().state();
    ASSERT_TRUE(s.ldcPointStored[2]);
    EXPECT_EQ(s.ldcPointValues[2], (std::array<uint8_t, 2>{{131, 126}}));
    tick(*window);
    EXPECT_FALSE(window->isBusy());

    ASSERT_TRUE(sim().act(QStringLiteral("down")));
    ASSERT_TRUE(runUntil([this] {
        pressSpace();
        return stepLines().contains(QStringLiteral("Done."));
    }, kPhaseWaitMs));
    EXPECT_EQ(stepLines().mid(3), (QStringList{QStringLiteral("4. Lift front of mower"), QStringLiteral("5. Press SPACE bar."),
                                               QStringLiteral("6. Put mower down."), QStringLiteral("7. Press SPACE bar."),
                                               QStringLiteral("Done."), QStringLiteral("Press SPACE to restart.")}));
    ASSERT_TRUE(runUntil([this] {
        pressSpace();
        return stepLines().size() == 3;
    }, kPhaseWaitMs)) << "SPACE after the end starts again";

    EXPECT_EQ(reportLinesStarting(QStringLiteral("<Work")), QStringList{QStringLiteral("<Work Name=\"Calibrate LDC\"/>")});
    EXPECT_EQ(reportLinesStarting(QStringLiteral("<LDC")),
              (QStringList{QStringLiteral("<LDC Calibration_Flat_Left=\"44\" Calibration_Flat_Right=\"47\" />"),
                           QStringLiteral("<LDC Calibration_Lift_Left=\"131\" Calibration_Lift_Right=\"126\" />")}));
    const QStringList lines = reportLines();
    EXPECT_LT(lines.indexOf(QStringLiteral("<Work Name=\"Calibrate LDC\"/>")),
              lines.indexOf(QStringLiteral("<LDC Calibration_Flat_Left=\"44\" Calibration_Flat_Right=\"47\" />")));
}

// The link failing during the flat phase used to store point 1 anyway and report 0/0
// readings when the window had run out: a failed read now ends the phase with nothing
// stored and nothing reported, and the technician starts again.
TEST_P(CalibrateLdc, FailedReadStoresNoPointAndReportsNoReadings)
{
    ASSERT_NE(openWork(WORKID_CALIBRATE_LDC), nullptr);
    // The reply is lost: the read gives up after the reply time-out, which outlasts the
    // sampling window, so the window has run out on the tick of the failure.
    sim().setFault(0x07, 0x18, mowersim::FaultKind::Silence);
    spaceAndTick();
    ASSERT_TRUE(runUntil([this] { return answers.sawBoxContaining(languages::getString(STRINGID_MOWER_DISCONNECTED_CONTENT)); },
                         kPhaseWaitMs));
    tick(*window);
    EXPECT_EQ(sim().requestCount(0x09, 0x15), 0) << "no calibration point after a failed read";
    EXPECT_FALSE(sim().state().ldcPointStored[1]);
    EXPECT_TRUE(reportLinesStarting(QStringLiteral("<LDC")).isEmpty());
    EXPECT_EQ(reportLinesStarting(QStringLiteral("<Work")), QStringList{QStringLiteral("<Work Name=\"Calibrate LDC\"/>")});
    EXPECT_FALSE(window->isBusy());
    EXPECT_EQ(stepLines().size(), 3);

    // Two presses lead back to the start; a second press within two ticks of an
    // accepted one is dropped, so a double press moves on once.
    for (int i = 0; i < SpaceAfterPressDebounce::kTicks; ++i)
        tick(*window);
    spaceAndTick();
    ASSERT_EQ(stepLines().size(), 5);
    EXPECT_EQ(stepLines().last(), QStringLiteral("Press SPACE to restart."));
    spaceAndTick();
    EXPECT_EQ(stepLines().size(), 5) << "the second press of a double press was taken";
    for (int i = 0; i < SpaceAfterPressDebounce::kTicks; ++i)
        tick(*window);
    spaceAndTick();
    EXPECT_EQ(stepLines().size(), 3);
    EXPECT_EQ(stepLines().first(), QStringLiteral("1. Remove mower from dock."));
}

// On a busy X11 desktop a held SPACE comes as unmarked release and press pairs. Held
// through the flat phase they started the lifted phase at once, before the mower was
// lifted; now the calibration waits in the lifted position for a new press.
TEST_P(CalibrateLdc, UnmarkedRepeatsOfAHeldSpaceDoNotStartTheLiftedPhase)
{
    ASSERT_NE(openWork(WORKID_CALIBRATE_LDC), nullptr);
    auto repeat = [this] {
        QTest::keyRelease(window.get(), Qt::Key_Space);
        QTest::keyPress(window.get(), Qt::Key_Space);
    };
    QTest::keyPress(window.get(), Qt::Key_Space);
    ASSERT_TRUE(runUntil(
        [&] {
            repeat();
            return stepLines().contains(QStringLiteral("4. Lift front of mower"));
        },
        kPhaseWaitMs));
    QElapsedTimer held;
    held.start();
    runUntil(
        [&] {
            repeat();
            return held.elapsed() > 3000;
        },
        kPhaseWaitMs);
    EXPECT_EQ(sim().requestCount(0x09, 0x15), 1) << "the lifted point was stored without a new press";
    EXPECT_FALSE(sim().state().ldcPointStored[2]);
    EXPECT_FALSE(stepLines().contains(QStringLiteral("6. Put mower down.")));

    QTest::keyRelease(window.get(), Qt::Key_Space);
    tick(*window);
    ASSERT_TRUE(sim().act(QStringLiteral("lift")));
    spaceAndTick();
    ASSERT_TRUE(runUntilStepShown(QStringLiteral("6. Put mower down.")));
    EXPECT_TRUE(sim().state().ldcPointStored[2]);
}

INSTANTIATE_TEST_SUITE_P(Models, CalibrateLdc, ::testing::Values(int(ALM_ZARBE_TKV40), int(ALM_OSTREL_S)),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return info.param == ALM_OSTREL_S ? std::string("OstrelS") : std::string("ZarbeTKV40");
                         });

}  // namespace
