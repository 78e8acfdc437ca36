// The hour-glass says the tool is waiting on the mower or the server; once a page
// shows its verdict nothing is awaited any more, so the hour-glass stops, whichever
// family the page belongs to and however its run ended. Each row brings a page to a
// verdict while its hour-glass turns, through the window on the simulated mower.

#include "WindowRunSupport.h"

#include "update/E_UpdateObjectID.h"
#include "update/UpdateRegistry.h"
#include "update/Update_Base.h"

#include <QLabel>
#include <QTextEdit>

#include <algorithm>

using namespace window_run;

namespace {

class HourGlassRun;

struct HourGlassCase
{
    const char *name;
    E_ALM_Type type;
    // Brings the page to its verdict; returns whether its hour-glass still shows.
    std::function<std::function<bool()>(HourGlassRun &)> toVerdict;
};

void PrintTo(const HourGlassCase &c, std::ostream *os)
{
    *os << c.name;
}

class HourGlassRun : public WindowRun, public ::testing::WithParamInterface<HourGlassCase>
{
public:
    E_ALM_Type modelType() const override { return GetParam().type; }

    // A test that times out while it waits on the mower with its hour-glass shown.
    std::function<bool()> testTimesOutWhileWaiting(E_TestObjectID id, int settleParam)
    {
        runTest(id, withRecord(id, [settleParam](TestRecord &r) {
                    r.allocatedTime = 3;
                    r.params[settleParam] = 600000;
                }));
        pressSpace();
        releaseSpace();
        QLabel *hourGlass = underTest->HourGlassLabel();
        EXPECT_TRUE(waitUntil([hourGlass] { return !hourGlass->isHidden(); }, kRunWaitMs)) << "it never waited";
        EXPECT_EQ(waitForVerdict(), RESULT_FAIL);
        return [hourGlass] { return !hourGlass->isHidden(); };
    }

    // The firmware update from its tab, failing because the update server cannot be
    // reached: "Update failure. Press SPACE to retry."
    std::function<bool()> updateFailsAtTheServer(E_UpdateObjectID id)
    {
        auto *update = dynamic_cast<Update_Base *>(UpdateRegistry::Instance().Lookup(id));
        if (!update) {
            ADD_FAILURE() << "no update object " << int(id);
            return [] { return false; };
        }
        form()->m_pushButtonUpdate->click();
        EXPECT_EQ(window->mainState(), MAIN_UPDATE);
        const QString confirmation = QStringLiteral("Do you really want to update the mower?");
        QElapsedTimer sincePress;
        EXPECT_TRUE(waitUntil(
            [&] {
                if (update->stepsPane()->toPlainText().contains(QLatin1String("Update failure.")))
                    return true;
                const bool confirmed = std::any_of(boxes.begin(), boxes.end(),
                                                   [&](const BoxSeen &box) { return box.text == confirmation; });
                if (!confirmed && (!sincePress.isValid() || sincePress.elapsed() > 300)) {
                    pressSpace();
                    releaseSpace();
                    sincePress.restart();
                }
                return false;
            },
            kRunWaitMs))
            << "the update did not fail";
        EXPECT_EQ(update->resultIcon()->pixmap(Qt::ReturnByValue).toImage(), update->failPicture().toImage());
        return [update] { return update->hourGlassOn() || !update->hourGlassLabel()->isHidden(); };
    }
};

TEST_P(HourGlassRun, StopsWithTheVerdict)
{
    const std::function<bool()> hourGlassShows = GetParam().toVerdict(*this);
    EXPECT_FALSE(hourGlassShows());
}

INSTANTIATE_TEST_SUITE_P(
    Families, HourGlassRun,
    ::testing::Values(
        HourGlassCase{"BatteryTestTimesOutInItsDischargeWindow", ALM_OSTREL_S,
                      [](HourGlassRun &run) { return run.testTimesOutWhileWaiting(TESTID_BATTERY, 11); }},
        HourGlassCase{"RBatteryTestTimesOutInItsChargeWindow", ALM_OSTREL_R,
                      [](HourGlassRun &run) { return run.testTimesOutWhileWaiting(TESTID_BATTERY_R, 0); }},
        HourGlassCase{"MainUnitUpdateFails", ALM_OSTREL_S,
                      [](HourGlassRun &run) { return run.updateFailsAtTheServer(UPDATEID_ALM); }},
        HourGlassCase{"RModelUpdateFails", ALM_OSTREL_R,
                      [](HourGlassRun &run) { return run.updateFailsAtTheServer(UPDATEID_ALM_OSTRELR); }}),
    [](const ::testing::TestParamInfo<HourGlassCase> &info) { return std::string(info.param.name); });

} // namespace
