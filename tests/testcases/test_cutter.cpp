// The cutter tests as the technician runs them: the motor turns while SPACE is held,
// its current is judged after the settle time, and the run ends on the release, a
// lift, a current out of its window or the end of the run time with the noise question.

#include "WindowRunSupport.h"

#include "testcases/Test_Cutter.h"
#include "testcases/Test_Cutter_R.h"

using namespace window_run;

namespace {

constexpr uint8_t kSet = 0x09;
constexpr uint8_t kCutter = 0x03;

// Short times: settle 300 ms, run 1500 ms.
void shortRun(TestRecord &record)
{
    record.params[3] = 300;
    record.params[4] = 1500;
}

class CutterRun : public WindowRun
{
};

TEST_F(CutterRun, AHeldRunEndsWithTheNoiseQuestionAndItsReportLine)
{
    Test_Case_Base *test = runTest(TESTID_CUTTER, withRecord<test_cutter_variant>(shortRun));
    const int before = requests(kSet, kCutter);
    pressSpace();
    ASSERT_TRUE(waitForRequests(kSet, kCutter, before + 1));
    EXPECT_TRUE(sim().state().cutterOn);
    EXPECT_EQ(waitForVerdict(), RESULT_PASS);
    releaseSpace();
    EXPECT_FALSE(sim().state().cutterOn);
    EXPECT_TRUE(sawBox(QStringLiteral("Cutter motor noise."), QStringLiteral("Is the cutter motor noisy?.")));
    EXPECT_EQ(reportLines(), QStringList{QStringLiteral(
                                 "<Test Name=\"Cutter motor test\" CutterMotorCurrent=\"650\" CutterMotorNoisy=\"No\" Result=\"PASS\"/>")});
    (void)test;
}

} // namespace
