/*
 * Steps the two LEDs through a table of patterns. StartTest puts them out and shows the matching
 * picture, and each ShowStage call then sets the LEDs, appends the row's instructions and changes
 * the picture. StopActuators puts them out again.
 */
#include "testcases/Test_LEDs.h"

#include "comms/ALM_Commands.h"
#include "main/I_Test_Case_Required.h"
#include "testcases/test_cases.h"

#include <QDebug>
#include <QTextEdit>

#include <iterator>

namespace {

// Indexes kPictures, so the order of the names and of the paths must agree.
enum Picture { BothOff, BothOn, GreenOn, RedOn };

const QStringList kPictures = {QStringLiteral(":/test_images/images/KAVRO_OSTREL_TEST_LEDS_BOTH_OFF.png"),
                               QStringLiteral(":/test_images/images/KAVRO_OSTREL_TEST_LEDS_BOTH_ON.png"),
                               QStringLiteral(":/test_images/images/KAVRO_OSTREL_TEST_LEDS_GREEN_ON.png"),
                               QStringLiteral(":/test_images/images/KAVRO_OSTREL_TEST_LEDS_RED_ON.png")};

struct LedStage
{
    quint8 red;
    quint8 green;
    // First and last index of the step texts for this stage; equal when there is one text.
    int firstText;
    int lastText;
    Picture picture;
};

// The text ranges follow on from the 0 to 1 of StartTest: 2 to 3, 4 to 5, 6 to 7, then 8 alone.
const LedStage kStages[] = {
    {1, 0, 2, 3, RedOn},
    {0, 1, 4, 5, GreenOn},
    {1, 1, 6, 7, BothOn},
    {0, 0, 8, 8, BothOff},
};

} // namespace

Test_LEDs::Test_LEDs(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface)
    : Test_SpaceStages(form, commands, test_cases::DefaultRecord(TESTID_LEDS), operatorInterface, kPictures)
{
}

void Test_LEDs::StartTest()
{
    qDebug() << "Starting: LED test.";
    Test_Interactive::StartTest();
    StartStages();
    // Gives the run a known start, in agreement with the picture shown below.
    m_commands->SetLeds(0, 0);
    m_operator->ClearKeys();
    ShowMainPicture(StagePicture(BothOff));
    m_stepsPane->clear();
    AppendSteps(0, 1);
}

int Test_LEDs::StageCount() const
{
    return int(std::size(kStages));
}

void Test_LEDs::ShowStage(int stage)
{
    const LedStage &s = kStages[stage];
    m_commands->SetLeds(s.red, s.green);
    AppendSteps(s.firstText, s.lastText);
    ShowMainPicture(StagePicture(s.picture));
}

// A run that times out mid-pattern would leave the LEDs lit until the next start;
// they go off at every way out, as the buzzer does.
void Test_LEDs::StopActuators()
{
    if (m_commands)
        m_commands->SetLeds(0, 0);
}
