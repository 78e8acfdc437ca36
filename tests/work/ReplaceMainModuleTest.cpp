#include "WorkTestSupport.h"

#include "work/SpaceAfterPressDebounce.h"

#include "config/model_groups.h"
#include "config/mower_config.h"
#include "config/xml_access.h"
#include "yavo_build_settings.h"

namespace {

using mowersim::MowerState;
constexpr mowersim::FaultKind Refusal = mowersim::FaultKind::Refusal;
constexpr mowersim::FaultKind Silence = mowersim::FaultKind::Silence;

// The customer edition's work catalogue lists the second family only.
bool hasWorkTabs(int type)
{
    return isZarbeModel(type) || !build_settings::kIsPelix;
}

// A mower as it left the factory: its serial number, region and the constants of its
// model, which the tool must write back to a new main module.
void configureAsShipped(MowerState &s, int type)
{
    mower_config model;
    model.loadMowerConfig(static_cast<E_ALM_Type>(type));
    s.region = 1;  // a Korea mower
    s.membraneType = isZarbeModel(type) ? 1 : 0;
    const QString texts[9] = {model.getIdString_DefaultMowerName(), model.getIdString_MowerBranding(),
                              model.getIdString_AutoCalShort(),     model.getIdString_AutoCalLong(),
                              model.getIdString_Manufacturer(),     model.getIdString_SmartMowName(),
                              model.getIdString_MultiAreaName(),    model.getIdString_SpotMowName(),
                              model.getIdString_PINRecovery()};
    for (int i = 0; i < 9; ++i)
        s.identityStrings[static_cast<size_t>(i)] = texts[i].toUtf8();
    s.identityStringsWritten = true;
    s.featureMask = static_cast<uint32_t>(model.getFeatureMask());
    s.goHomeVoltageMv = static_cast<uint16_t>(model.getGoHomeVoltage().toUInt());
    s.goHomeStateOfCharge = static_cast<uint8_t>(model.getGoHomeSoC().toUInt());
    s.goHomeTime = static_cast<uint8_t>(model.getGoHomeTime().toUInt());
}

class ReplaceMainModule : public WorkSession
{
protected:
    void SetUp() override
    {
        if (!hasWorkTabs(mowerType()))
            GTEST_SKIP() << "no work tabs for this model in the customer edition";
        WorkSession::SetUp();
        if (HasFatalFailure())
            return;
        const int type = mowerType();
        sim().updateState([type](MowerState &s) { configureAsShipped(s, type); });
        shipped = sim().state();
    }

    // SPACE, the swap for a blank module, Authenticate, and the writes to the end.
    bool runReplacement()
    {
        spaceAndTick();
        if (!swapModuleAndAuthenticate(QStringLiteral("swap main")))
            return false;
        return runUntil([this] { return stepLines().last() == QStringLiteral("Press SPACE to re-start.")
                                        || (showsFail() && stepLines().size() <= 12); },
                        kPhaseWaitMs);
    }

    MowerState shipped;
};

class ReplaceMainModuleOfModel : public ReplaceMainModule, public ::testing::WithParamInterface<int>
{
protected:
    int mowerType() const override { return GetParam(); }
};

// The new module ends up as the old one was: serial number, membrane type, the region
// (a Korea mower used to lose its region: 0 was always written), the feature mask, the
// go-home values and, for the second family, the nine identity strings.
TEST_P(ReplaceMainModuleOfModel, NewModuleGetsTheMowersIdentityBack)
{
    const int type = GetParam();
    ASSERT_NE(openWork(WORKID_REPLACE_MAIN_MODULE), nullptr);
    ASSERT_TRUE(runReplacement()) << stepLines().join('|').toStdString();
    tick(*window);

    const MowerState s = sim().state();
    EXPECT_EQ(s.serial, shipped.serial);
    EXPECT_EQ(s.membraneType, shipped.membraneType);
    EXPECT_EQ(s.region, 1) << "the region read before the swap";
    EXPECT_EQ(s.featureMask, shipped.featureMask);
    EXPECT_EQ(s.goHomeVoltageMv, shipped.goHomeVoltageMv);
    EXPECT_EQ(s.goHomeStateOfCharge, shipped.goHomeStateOfCharge);
    EXPECT_EQ(s.goHomeTime, shipped.goHomeTime);
    if (isZarbeModel(type)) {
        EXPECT_TRUE(s.identityStringsWritten);
        EXPECT_EQ(s.identityStrings, shipped.identityStrings);
    } else {
        EXPECT_FALSE(s.identityStringsWritten) << "the first family keeps its identity strings in its firmware";
    }

    EXPECT_TRUE(showsPass());
    const QStringList steps = stepLines();
    EXPECT_EQ(steps.size(), isZarbeModel(type) ? 15 : 14);
    EXPECT_EQ(steps.value(9), QStringLiteral("10. Writing serial no."));
    EXPECT_EQ(steps.value(10), QStringLiteral("11. Setting Model."));
    EXPECT_EQ(steps.value(11), isZarbeModel(type) ? QStringLiteral("12. Writing Id strings.") : QStringLiteral("12. Writing config."));
    EXPECT_EQ(steps.mid(steps.size() - 2), (QStringList{QStringLiteral("Done."), QStringLiteral("Press SPACE to re-start.")}));
    const QStringList results = resultLines();
    EXPECT_TRUE(results.mid(0, 9).join(QString()).isEmpty());
    QStringList passes;
    for (int i = isZarbeModel(type) ? 4 : 3; i > 0; --i)
        passes << QStringLiteral("Pass");
    EXPECT_EQ(results.mid(9), passes);
    EXPECT_EQ(reportLinesStarting(QStringLiteral("<Work")), QStringList{QStringLiteral("<Work Name=\"Replace main module\"/>")});
    EXPECT_FALSE(authenticateButton()->isEnabled());

    // SPACE starts the next replacement with the serial number read at once.
    const int identityReads = sim().requestCount(0x0D, 0x02);
    spaceAndTick();
    EXPECT_EQ(stepLines(), (QStringList{QStringLiteral("1. Press SPACE to start."), QStringLiteral("2. Reading serial no.")}));
    EXPECT_FALSE(showsPass());
    tick(*window);
    EXPECT_EQ(sim().requestCount(0x0D, 0x02), identityReads + 1);
}

INSTANTIATE_TEST_SUITE_P(Models, ReplaceMainModuleOfModel,
                         ::testing::Values(int(ALM_ZARBE_TKV40), int(ALM_ZARBE_TKV70), int(ALM_OSTREL_S),
                                           int(ALM_OSTREL_SK50)),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(getModelKey(static_cast<E_ALM_Type>(info.param)).toLatin1().constData());
                         });

// Authenticate pressed twice while the mower reconnects asks for the connection again
// but does not run the steps ahead: "9. Reconnected." used to show before the link was up.
TEST_F(ReplaceMainModule, SecondAuthenticatePressDoesNotRunTheStepsAhead)
{
    ASSERT_NE(openWork(WORKID_REPLACE_MAIN_MODULE), nullptr);
    spaceAndTick();
    ASSERT_TRUE(waitForDisconnection());
    authenticateButton()->click();
    authenticateButton()->click();
    EXPECT_EQ(stepLines().last(), QStringLiteral("8. Re-connecting."));
    EXPECT_EQ(stepLines().size(), 8);
    ASSERT_TRUE(runUntil([this] { return stepLines().last() == QStringLiteral("Press SPACE to re-start."); },
                         kLinkWaitMs));
    EXPECT_EQ(stepLines().size(), 15);
    EXPECT_TRUE(showsPass());
}

struct RefusedWrite {
    const char *name;
    int type;
    uint8_t group, command;
    mowersim::FaultKind fault;
    bool passes;          // the picture at the end
    bool failOnItsLine;   // "Fail" in the results pane
    bool reported;        // the report line
    uint8_t notSentGroup, notSentCommand;  // a write the run must not reach (0: none)
};

void PrintTo(const RefusedWrite &c, std::ostream *os)
{
    *os << c.name;
}

class ReplaceMainModuleRefusal : public ReplaceMainModule, public ::testing::WithParamInterface<RefusedWrite>
{
protected:
    int mowerType() const override { return GetParam().type; }
};

// What a refused write does to the run: the serial number and the membrane type end it
// at once; the identity strings show Fail on their line and the configuration decides;
// the feature mask counts only for the K models.
TEST_P(ReplaceMainModuleRefusal, RefusedWriteDecidesAsItsStepSays)
{
    const RefusedWrite &c = GetParam();
    ASSERT_NE(openWork(WORKID_REPLACE_MAIN_MODULE), nullptr);
    sim().setFault(c.group, c.command, c.fault);
    ASSERT_TRUE(runReplacement()) << stepLines().join('|').toStdString();
    tick(*window);
    EXPECT_EQ(showsPass(), c.passes);
    EXPECT_EQ(showsFail(), !c.passes);
    EXPECT_EQ(resultLines().contains(QStringLiteral("Fail")), c.failOnItsLine);
    EXPECT_EQ(reportLinesStarting(QStringLiteral("<Work")).size(), c.reported ? 1 : 0);
    if (c.notSentGroup) {
        EXPECT_EQ(sim().requestCount(c.notSentGroup, c.notSentCommand), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Writes, ReplaceMainModuleRefusal,
    ::testing::Values(
        RefusedWrite{"SerialNumber", ALM_ZARBE_TKV40, 0x0D, 0x03, Refusal, false, true, false, 0x0D, 0x0C},
        // The membrane-type write takes any reply of four bytes, so only a missing one fails it.
        RefusedWrite{"MembraneTypeUnanswered", ALM_ZARBE_TKV70, 0x0D, 0x0C, Silence, false, true, false, 0x0D, 0x09},
        RefusedWrite{"IdentityStrings", ALM_ZARBE_TKV40, 0x0D, 0x09, Refusal, true, true, true, 0, 0},
        RefusedWrite{"Region", ALM_ZARBE_TKV40, 0x09, 0x18, Refusal, false, true, true, 0x0D, 0x0E},
        RefusedWrite{"FeatureMaskOfTheSecondFamily", ALM_ZARBE_TKV40, 0x0D, 0x0E, Refusal, true, false, true, 0, 0},
        RefusedWrite{"FeatureMaskOfAKModel", ALM_OSTREL_SK50, 0x0D, 0x0E, Refusal, false, true, true, 0, 0},
        RefusedWrite{"GoHomeOfAKModel", ALM_OSTREL_MK70, 0x0D, 0x07, Refusal, false, true, true, 0, 0}),
    [](const ::testing::TestParamInfo<RefusedWrite> &info) { return std::string(info.param.name); });

struct FailedRead {
    const char *name;
    uint8_t command_group, command;
    E_STRINGID box;
};

void PrintTo(const FailedRead &c, std::ostream *os)
{
    *os << c.name;
}

class ReplaceMainModuleFailedRead : public ReplaceMainModule, public ::testing::WithParamInterface<FailedRead>
{
};

// A read before the swap fails: the technician is told, the link stays up and nothing
// has been written; SPACE tries again.
TEST_P(ReplaceMainModuleFailedRead, ReadBeforeTheSwapFailsWithTheLinkKept)
{
    const FailedRead &c = GetParam();
    ASSERT_NE(openWork(WORKID_REPLACE_MAIN_MODULE), nullptr);
    sim().setFault(c.command_group, c.command, mowersim::FaultKind::Refusal);
    spaceAndTick();
    ASSERT_TRUE(runUntil([&] { return answers.sawBoxContaining(languages::getString(c.box)); }, kPhaseWaitMs));
    tick(*window);
    EXPECT_EQ(window->mainState(), MAIN_WORK);
    EXPECT_TRUE(window->IsMowerConnected());
    EXPECT_FALSE(authenticateButton()->isEnabled());
    EXPECT_EQ(sim().requestCount(0x0D, 0x03), 0);

    for (int i = 0; i < SpaceAfterPressDebounce::kTicks; ++i)
        tick(*window);
    spaceAndTick();
    ASSERT_TRUE(runUntil([this] { return window->mainState() == MAIN_DISCONNECTED; }, kLinkWaitMs));
    EXPECT_TRUE(authenticateButton()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Reads, ReplaceMainModuleFailedRead,
    ::testing::Values(FailedRead{"SerialNumber", 0x0D, 0x02, STRINGID_WC_REPLACEMAIN_READSNERROR_CONTENT},
                      FailedRead{"ConnectInfo", 0x07, 0x17, STRINGID_WC_REPLACEMAIN_READCONNECTERROR_CONTENT}),
    [](const ::testing::TestParamInfo<FailedRead> &info) { return std::string(info.param.name); });

}  // namespace
