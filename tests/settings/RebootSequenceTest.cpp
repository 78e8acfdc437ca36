#include "SettingsTestSupport.h"

#include "dialogs/german.h"
#include "config/xml_config.h"
#include "server/log_capture.h"
#include "settings/E_SettingObjectID.h"

#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

// The connect-mode setting and the flash reset make the mower restart: the window drops
// the link, waits for the technician's "Authenticate", connects and authenticates again,
// and only then shows Pass. Both are offered for the Zarbe models in both editions.
namespace {

const QString kConnectTab = QStringLiteral("Set Connect Mode");
const QString kFlashTab = QStringLiteral("Reset flash");

class ZarbeOnSim : public SettingsOnSim
{
protected:
    int mowerType() const override { return ALM_ZARBE_TKV40; }
    QString mowerSerial() const override { return QStringLiteral("123606789"); }

    QPushButton *buttonReading(QWidget *page, int stringId) { return control<QPushButton>(page, languages::getString(stringId)); }

    // Waits for the window to drop the link after the reboot box.
    bool waitForDisconnect()
    {
        return waitUntil([this] { return window->mainState() == MAIN_DISCONNECTED; }, kRebootSequenceMs);
    }
    bool waitForOutcome(int id)
    {
        return waitUntil([id] { return setting(id)->outcome() != Set_Base::Outcome::None; }, kRebootSequenceMs);
    }
    void expectNoBoxUnderTheGrab()
    {
        for (const ShownBox &box : answers.boxes)
            EXPECT_FALSE(box.keyboardGrabbed) << box.text.toStdString();
        EXPECT_EQ(QWidget::keyboardGrabber(), window.get()) << "the grab comes back after the boxes";
    }
};

TEST_F(ZarbeOnSim, ConnectModeChangeRebootsTheMowerAndPassesOnceReconnected)
{
    ASSERT_TRUE(openSettings());
    QWidget *page = showTab(kConnectTab);
    ASSERT_NE(page, nullptr);
    auto *connected = control<QRadioButton>(page, languages::getString(STRINGID_SC_CONNECTIVITY_CONNECTED));
    auto *nonConnected = control<QRadioButton>(page, languages::getString(STRINGID_SC_CONNECTIVITY_NONCONNECTED));
    QPushButton *set = buttonReading(page, STRINGID_SC_CONNECTIVITY_SET);
    ASSERT_TRUE(connected && nonConnected && set);
    EXPECT_TRUE(connected->isChecked()) << "a Zarbe with its comms module starts in connect mode";
    EXPECT_TRUE(set->isEnabled());
    const qint64 connectPicture = mainPicture(page).cacheKey();
    nonConnected->click();
    ASSERT_FALSE(mainPicture(page).isNull());
    EXPECT_NE(mainPicture(page).cacheKey(), connectPicture) << "each choice shows its own picture";

    set->click();
    ASSERT_TRUE(waitForDisconnect());
    EXPECT_EQ(sim().state().connectMode, 2);
    EXPECT_EQ(sim().rebootCount(), 1);
    EXPECT_EQ(reportCount(QStringLiteral("<Setting Name=\"Set Connect Mode\"/>")), 1);
    EXPECT_EQ(answers.countContaining(languages::getString(STRINGID_MOWER_REBOOT_CONTENT)), 1);
    EXPECT_EQ(set->text(), languages::getString(STRINGID_AUTHENTICATE));
    EXPECT_TRUE(set->isEnabled());
    EXPECT_FALSE(connected->isEnabled());
    EXPECT_EQ(setting(SETTINGID_CONNECTIVITY)->outcome(), Set_Base::Outcome::None) << "no verdict before the link is back";

    // The technician waits for the mower to come up again, then authenticates.
    ASSERT_TRUE(waitUntil([this] { return !sim().isRebooting() && window->connection().State() == CONNECT_IDLE; },
                          kRebootSequenceMs));
    set->click();
    EXPECT_EQ(window->mainState(), MAIN_RECONNECT);
    ASSERT_TRUE(waitForOutcome(SETTINGID_CONNECTIVITY));
    EXPECT_EQ(setting(SETTINGID_CONNECTIVITY)->outcome(), Set_Base::Outcome::Pass);
    EXPECT_TRUE(window->IsMowerConnected());
    EXPECT_EQ(window->mainState(), MAIN_SETTINGS);
    EXPECT_EQ(set->text(), languages::getString(STRINGID_SC_CONNECTIVITY_SET));
    EXPECT_TRUE(connected->isEnabled());
    EXPECT_TRUE(nonConnected->isChecked()) << "the page keeps the chosen mode";
    EXPECT_EQ(sim().state().connectMode, 2);
    EXPECT_EQ(reportCount(QStringLiteral("<Setting Name=\"Set Connect Mode\"/>")), 1);
    expectNoBoxUnderTheGrab();
}

// Authenticate pressed while the window is still closing the old session (the mower
// is silent, so closing waits out its reply): the connection is asked for once the
// link is idle, instead of being dropped and leaving the window waiting for ever.
TEST_F(ZarbeOnSim, FlashResetAuthenticatedAtOnceStillReconnects)
{
    ASSERT_TRUE(openSettings());
    QWidget *page = showTab(kFlashTab);
    ASSERT_NE(page, nullptr);
    QPushButton *reset = buttonReading(page, STRINGID_SC_FLASHRESET_RESETFLASH);
    ASSERT_NE(reset, nullptr);
    reset->click();
    ASSERT_TRUE(waitForDisconnect());
    EXPECT_EQ(sim().state().flashResetCount, 1);
    EXPECT_EQ(sim().rebootCount(), 1) << "a cleared flash restarts the mower";
    EXPECT_EQ(reset->text(), languages::getString(STRINGID_AUTHENTICATE));
    ASSERT_EQ(window->connection().State(), CONNECT_CLOSING);

    reset->click();
    ASSERT_TRUE(waitForOutcome(SETTINGID_FLASHRESET));
    EXPECT_EQ(setting(SETTINGID_FLASHRESET)->outcome(), Set_Base::Outcome::Pass);
    EXPECT_TRUE(window->IsMowerConnected());
    EXPECT_EQ(window->mainState(), MAIN_SETTINGS);
    EXPECT_EQ(reset->text(), languages::getString(STRINGID_SC_FLASHRESET_RESETFLASH));
    EXPECT_EQ(reportCount(QStringLiteral("<Setting Name=\"Reset flash\"/>")), 1);
    expectNoBoxUnderTheGrab();
}

// What the mower refuses ends the sequence there: Fail with the reason, the link
// stays up, the mower is unchanged. The report line has been written before the
// request, as for every attempt.
TEST_F(ZarbeOnSim, RefusedChangeFailsWithoutDisconnecting)
{
    struct {
        QString tab;
        int buttonText;
        uint8_t command;
        int failText;
        int id;
        QString line;
    } cases[] = {
        {kConnectTab, STRINGID_SC_CONNECTIVITY_SET, 0x13, STRINGID_SC_CONNECTIVITY_CONNECTCHANGEFAIL,
         SETTINGID_CONNECTIVITY, QStringLiteral("<Setting Name=\"Set Connect Mode\"/>")},
        {kFlashTab, STRINGID_SC_FLASHRESET_RESETFLASH, 0x0C, STRINGID_SC_FLASHRESET_FAIL, SETTINGID_FLASHRESET,
         QStringLiteral("<Setting Name=\"Reset flash\"/>")},
    };
    ASSERT_TRUE(openSettings());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tab.toStdString());
        sim().setFault(0x09, c.command, mowersim::FaultKind::Refusal);
        QPushButton *button = buttonReading(showTab(c.tab), c.buttonText);
        ASSERT_NE(button, nullptr);
        button->click();
        // Fail shows at once; the page is ready again at the next tick.
        ASSERT_TRUE(waitUntil([&] {
            return setting(c.id)->outcome() == Set_Base::Outcome::Fail && button->text() == languages::getString(c.buttonText);
        }, kStateWaitMs));
        EXPECT_EQ(answers.countContaining(languages::getString(c.failText)), 1);
        EXPECT_EQ(window->mainState(), MAIN_SETTINGS);
        EXPECT_TRUE(window->IsMowerConnected());
        EXPECT_EQ(reportCount(c.line), 1);
    }
    EXPECT_EQ(sim().state().connectMode, 1);
    EXPECT_EQ(sim().state().flashResetCount, 0);
    EXPECT_EQ(sim().rebootCount(), 0);
    EXPECT_EQ(sim().requestCount(0x09, 0x10), 0) << "no reboot after a refused change";
}

TEST_F(ZarbeOnSim, AnsweringNoSendsNothing)
{
    answers.sayNo = [](const ShownBox &) { return true; };
    ASSERT_TRUE(openSettings());
    struct {
        QString tab;
        int id;
        int buttonText;
    } cases[] = {
        {kConnectTab, SETTINGID_CONNECTIVITY, STRINGID_SC_CONNECTIVITY_SET},
        {kFlashTab, SETTINGID_FLASHRESET, STRINGID_SC_FLASHRESET_RESETFLASH},
    };
    for (const auto &c : cases) {
        QPushButton *button = buttonReading(showTab(c.tab), c.buttonText);
        ASSERT_NE(button, nullptr);
        const int boxes = answers.boxes.size();
        button->click();
        ASSERT_TRUE(waitForAnsweredBox(boxes));
        EXPECT_EQ(button->text(), languages::getString(c.buttonText)) << c.tab.toStdString();
        EXPECT_EQ(setting(c.id)->outcome(), Set_Base::Outcome::None);
    }
    EXPECT_EQ(answers.boxes.size(), 2);
    EXPECT_EQ(sim().requestCount(0x09, 0x13), 0);
    EXPECT_EQ(sim().requestCount(0x09, 0x0C), 0);
    EXPECT_FALSE(reportLines().join(QString()).contains(QStringLiteral("<Setting ")));
}

// After a change of language the button's words are no longer the new language's
// "Set": a press on it still starts the change and never a reconnection.
TEST_F(ZarbeOnSim, LanguageChangeDoesNotTurnSetIntoAuthenticate)
{
    answers.sayNo = [](const ShownBox &) { return true; };
    ASSERT_TRUE(openSettings());
    struct {
        QString tab;
        int buttonText;
        int question;
    } cases[] = {
        {kConnectTab, STRINGID_SC_CONNECTIVITY_SET, STRINGID_SC_CONNECTIVITY_CONNECTCHANGE_CONTENT},
        {kFlashTab, STRINGID_SC_FLASHRESET_RESETFLASH, STRINGID_SC_FLASHRESET_CONTENT},
    };
    std::vector<QPushButton *> buttons;
    for (const auto &c : cases)
        buttons.push_back(buttonReading(showTab(c.tab), c.buttonText));
    GermanConfigured german;
    ASSERT_TRUE(german.selected);
    window->RefreshGui();
    ASSERT_EQ(languages::getCurrentLanguage(), QStringLiteral("Deutsch"));
    LogCapture log;
    for (size_t i = 0; i < buttons.size(); ++i) {
        ASSERT_NE(buttons[i], nullptr);
        ASSERT_NE(buttons[i]->text(), languages::getString(cases[i].buttonText)) << "the words changed";
        showTab(cases[i].tab);
        const int boxes = answers.boxes.size();
        buttons[i]->click();
        ASSERT_TRUE(waitForAnsweredBox(boxes));
        EXPECT_EQ(answers.boxes.last().text, languages::getString(cases[i].question));
    }
    EXPECT_FALSE(log.contains(QStringLiteral("Reconnecting ALM.")));
    EXPECT_EQ(window->mainState(), MAIN_SETTINGS);
}

// A mower that does not come back after the reboot is a clear failure, not an
// endless wait: the attempt to connect ends, the operation tells why and shows Fail.
class ZarbeThatStaysSilent : public ZarbeOnSim
{
protected:
    mowersim::MowerSimConfig simConfig() const override
    {
        mowersim::MowerSimConfig config = ZarbeOnSim::simConfig();
        config.rebootSilenceMs = 120000;
        return config;
    }
};

TEST_F(ZarbeThatStaysSilent, MowerThatDoesNotComeBackFails)
{
    ASSERT_TRUE(openSettings());
    QPushButton *set = buttonReading(showTab(kConnectTab), STRINGID_SC_CONNECTIVITY_SET);
    ASSERT_NE(set, nullptr);
    set->click();
    ASSERT_TRUE(waitForDisconnect());
    ASSERT_TRUE(waitUntil([this] { return window->connection().State() == CONNECT_IDLE; }, kRebootSequenceMs));
    LogCapture log;
    set->click();
    ASSERT_TRUE(waitForOutcome(SETTINGID_CONNECTIVITY));
    EXPECT_EQ(setting(SETTINGID_CONNECTIVITY)->outcome(), Set_Base::Outcome::Fail);
    EXPECT_TRUE(log.contains(QStringLiteral("(MainWindow) Reconnection failed.")));
    EXPECT_EQ(answers.countContaining(QStringLiteral("The mower did not reconnect after the reboot.")), 1);
    EXPECT_FALSE(window->IsMowerConnected());
    EXPECT_EQ(window->mainState(), MAIN_SETTINGS);
    EXPECT_EQ(set->text(), languages::getString(STRINGID_SC_CONNECTIVITY_SET));
    EXPECT_TRUE(set->isEnabled());
}

// A connect mode that cannot be read leaves the choice to the technician.
TEST_F(ZarbeOnSim, UnreadableConnectModeWaitsForAChoice)
{
    sim().setFault(0x07, 0x17, mowersim::FaultKind::Refusal);
    ASSERT_TRUE(openSettings());
    QWidget *page = showTab(kConnectTab);
    QPushButton *set = buttonReading(page, STRINGID_SC_CONNECTIVITY_SET);
    auto *connected = control<QRadioButton>(page, languages::getString(STRINGID_SC_CONNECTIVITY_CONNECTED));
    auto *nonConnected = control<QRadioButton>(page, languages::getString(STRINGID_SC_CONNECTIVITY_NONCONNECTED));
    ASSERT_TRUE(set && connected && nonConnected);
    EXPECT_FALSE(set->isEnabled());
    EXPECT_FALSE(connected->isChecked() || nonConnected->isChecked());
    connected->click();
    EXPECT_TRUE(set->isEnabled());
}

}  // namespace
