/*
 * Drives the region, mode and PIN reset pages of the tool's window against a simulated mower.
 * SettingsOnSim first brings the window to a live link; a test then opens the settings, shows a
 * tab, picks a radio button where the page has one and presses the page's button. The box that
 * opens is answered by the running ModalAnswerer and recorded in answers.boxes. The result is then
 * read from the simulated mower's state, the setting's outcome and the session report. A value
 * that a page is to show must be in the simulated mower before openSettings().
 */
#include "SettingsTestSupport.h"

#include "settings/E_SettingObjectID.h"

#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

// The settings that change one value in the mower inside their button's slot: region,
// mode and PIN reset. Each write is checked in the simulated mower.
namespace {

// %1 takes the tab's title. reportCount() compares whole lines, so the filled text must equal the
// report line exactly.
const QString kSettingLine = QStringLiteral("<Setting Name=\"%1\"/>");

// An OstrelS with the maker edition's tab lists, which offer region and mode.
class OstrelOnSim : public SettingsOnSim
{
protected:
    // SetUp() reads this and lays the KAVRO section over the catalogue only when the build's own
    // edition is a different one.
    QString catalogueEdition() const override { return QStringLiteral("KAVRO"); }

    // Presses the button and waits until its box has been answered and the slot is done.
    void pressAndAnswer(QAbstractButton *button)
    {
        // Counted before the click: the box may open and be answered inside click(), and a later
        // count would leave the wait looking for one box too many. The button must not be null.
        const int boxes = answers.boxes.size();
        button->click();
        ASSERT_TRUE(waitForAnsweredBox(boxes));
    }
    void expectNoBoxUnderTheGrab()
    {
        // SetUp() empties the list once the link is up, so this covers the boxes shown since then.
        // With them closed, the window must hold the keyboard again.
        for (const ShownBox &box : answers.boxes)
            EXPECT_FALSE(box.keyboardGrabbed) << box.text.toStdString();
        EXPECT_EQ(QWidget::keyboardGrabber(), window.get());
    }
};

TEST_F(OstrelOnSim, RegionPageShowsTheMowersRegionAndWritesTheChoice)
{
    struct {
        uint8_t before;
        const char *shown;
        const char *chosen;
        uint8_t written;
    } cases[] = {
        {1, "Korea", "Other", 0},
        {0, "Other", "Korea", 1},
    };
    // Both cases write to the same report, so the expected count runs on: 1 after the first case,
    // 2 after the second.
    int lines = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        // The first case ends with region 0, which is what the second starts from; setting it here
        // keeps the rows independent of their order.
        sim().updateState([&c](mowersim::MowerState &s) { s.region = c.before; });
        ASSERT_TRUE(openSettings());
        QWidget *page = showTab(QStringLiteral("Set Region"));
        ASSERT_NE(page, nullptr);
        auto *shown = control<QRadioButton>(page, QString::fromLatin1(c.shown));
        auto *chosen = control<QRadioButton>(page, QString::fromLatin1(c.chosen));
        ASSERT_TRUE(shown && chosen);
        EXPECT_TRUE(shown->isChecked());
        EXPECT_FALSE(chosen->isChecked());
        ASSERT_FALSE(mainPicture(page).isNull());
        // cacheKey() tells pixmaps apart without comparing pixels: a changed key means that the
        // label was given another pixmap.
        const qint64 before = mainPicture(page).cacheKey();
        chosen->click();
        ASSERT_FALSE(mainPicture(page).isNull());
        EXPECT_NE(mainPicture(page).cacheKey(), before);
        pressAndAnswer(control<QPushButton>(page, QStringLiteral("Set")));
        // The question being the last box also shows that no failure box came after it.
        EXPECT_EQ(answers.boxes.last().text, QStringLiteral("Do you really want to change the region?"));
        EXPECT_EQ(sim().state().region, c.written);
        EXPECT_EQ(setting(SETTINGID_REGION)->outcome(), Set_Base::Outcome::Pass);
        EXPECT_EQ(reportCount(kSettingLine.arg(QStringLiteral("Set Region"))), ++lines);
    }
    expectNoBoxUnderTheGrab();
}

// What the mower does not take leaves it and the report as they were; No sends
// nothing and keeps the last result; a new choice clears it.
TEST_F(OstrelOnSim, RefusedOrDeclinedWritesChangeNothing)
{
    struct {
        QString tab;
        int id;
        QString radio;
        QString set;
        uint8_t command;
        QString failText;
    } cases[] = {
        {QStringLiteral("Set Region"), SETTINGID_REGION, QStringLiteral("Korea"), QStringLiteral("Set"), 0x18,
         QStringLiteral("Region change fail!!")},
        {QStringLiteral("Set Mode"), SETTINGID_MODE, languages::getString(STRINGID_SC_MODE_DEVELOPMENT),
         languages::getString(STRINGID_SC_MODE_SET), 0x0E, languages::getString(STRINGID_SC_MODE_MODECHANGEFAIL)},
    };
    ASSERT_TRUE(openSettings());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tab.toStdString());
        QWidget *page = showTab(c.tab);
        ASSERT_NE(page, nullptr);
        control<QRadioButton>(page, c.radio)->click();
        sim().setFault(0x09, c.command, mowersim::FaultKind::Refusal);
        pressAndAnswer(control<QPushButton>(page, c.set));
        // The failure box follows the question, so it is the last one recorded. Only the start is
        // compared, as the text may go on after failText.
        EXPECT_TRUE(answers.boxes.last().text.startsWith(c.failText)) << answers.boxes.last().text.toStdString();
        EXPECT_EQ(setting(c.id)->outcome(), Set_Base::Outcome::Fail);

        // BoxAnswers records a box before it clicks a button, so pressAndAnswer() sees a declined
        // box as well.
        answers.sayNo = [](const ShownBox &) { return true; };
        // The refused try above may already be counted, so the number before the press is the
        // baseline, not zero.
        const int requests = sim().requestCount(0x09, c.command);
        pressAndAnswer(control<QPushButton>(page, c.set));
        EXPECT_EQ(sim().requestCount(0x09, c.command), requests) << "No sends nothing";
        EXPECT_EQ(setting(c.id)->outcome(), Set_Base::Outcome::Fail) << "and keeps the last result";
        // Back to Yes, or the next case's first question would be declined and its refusal never
        // reached.
        answers.sayNo = [](const ShownBox &) { return false; };

        // Picking the same option again counts as a new choice.
        control<QRadioButton>(page, c.radio)->click();
        EXPECT_EQ(setting(c.id)->outcome(), Set_Base::Outcome::None) << "a new choice clears the result";
    }
    EXPECT_EQ(sim().state().region, 0);
    EXPECT_FALSE(sim().state().developmentMode);
    // The lines are joined because contains() on a list matches whole items only; the bare prefix
    // finds a line of either setting.
    EXPECT_FALSE(reportLines().join(QString()).contains(QStringLiteral("<Setting ")));
}

TEST_F(OstrelOnSim, ModePageShowsDevelopmentModeAndWritesProduction)
{
    sim().updateState([](mowersim::MowerState &s) { s.developmentMode = true; });
    ASSERT_TRUE(openSettings());
    QWidget *page = showTab(QStringLiteral("Set Mode"));
    ASSERT_NE(page, nullptr);
    auto *development = control<QRadioButton>(page, languages::getString(STRINGID_SC_MODE_DEVELOPMENT));
    auto *production = control<QRadioButton>(page, languages::getString(STRINGID_SC_MODE_PRODUCTION));
    ASSERT_TRUE(development && production);
    EXPECT_TRUE(development->isChecked());
    ASSERT_FALSE(mainPicture(page).isNull());
    production->click();
    ASSERT_FALSE(mainPicture(page).isNull());
    pressAndAnswer(control<QPushButton>(page, languages::getString(STRINGID_SC_MODE_SET)));
    EXPECT_FALSE(sim().state().developmentMode);
    EXPECT_EQ(setting(SETTINGID_MODE)->outcome(), Set_Base::Outcome::Pass);
    EXPECT_EQ(reportCount(kSettingLine.arg(QStringLiteral("Set Mode"))), 1);
    expectNoBoxUnderTheGrab();
}

// The R model's mode page stays in English whatever the language, and its question
// offers the plain Yes and No buttons.
class OstrelROnSim : public OstrelOnSim
{
protected:
    int mowerType() const override { return ALM_OSTREL_R; }
    QString mowerSerial() const override { return QStringLiteral("5012345678"); }
};

TEST_F(OstrelROnSim, RModelModePageKeepsEnglishAndReadsItsOwnLayout)
{
    // Must exist before openSettings(), whose RefreshGui() applies the language. Its destructor
    // brings English back even when an ASSERT leaves the test early.
    GermanConfigured german;
    ASSERT_TRUE(german.selected);
    sim().updateState([](mowersim::MowerState &s) { s.developmentMode = true; });
    ASSERT_TRUE(openSettings());
    ASSERT_EQ(tabTitles().size(), 5) << tabTitles().join(QStringLiteral(", ")).toStdString();
    // Taken by position so that the test does not depend on the language of the titles; index 1 is
    // the mode tab in the R model's list.
    QWidget *page = window->form()->m_ActionsTab->widget(1);
    window->form()->m_ActionsTab->setCurrentIndex(1);
    auto *development = control<QRadioButton>(page, QStringLiteral("Development mode."));
    auto *production = control<QRadioButton>(page, QStringLiteral("Production mode."));
    ASSERT_TRUE(development && production);
    EXPECT_TRUE(development->isChecked()) << "the R model's identity layout carries the flag elsewhere";
    production->click();
    pressAndAnswer(control<QPushButton>(page, QStringLiteral("Set")));
    const ShownBox box = answers.boxes.last();
    EXPECT_EQ(box.text, QStringLiteral("Do you really want to change the mode?"));
    // With German selected, getString() gives the translated word, so its absence shows that the
    // box kept its plain buttons. The answerer clicks by role and needs no button text.
    EXPECT_FALSE(box.buttons.contains(languages::getString(STRINGID_YES))) << box.buttons.join(' ').toStdString();
    EXPECT_FALSE(sim().state().developmentMode);
    EXPECT_EQ(setting(SETTINGID_MODE_R)->outcome(), Set_Base::Outcome::Pass);
}

// Reset PIN is offered for the Zarbe models in both editions.
class ZarbePinOnSim : public OstrelOnSim
{
protected:
    int mowerType() const override { return ALM_ZARBE_TKV70; }
    QString mowerSerial() const override { return QStringLiteral("123606789"); }
    // Back to the build's own edition, so SetUp() lays nothing over and the tab comes from the
    // shipped list.
    QString catalogueEdition() const override { return QString::fromLatin1(build_settings::kEdition); }
};

TEST_F(ZarbePinOnSim, EachConfirmedPinResetResetsOnceAndARefusalFails)
{
    ASSERT_TRUE(openSettings());
    QWidget *page = showTab(QStringLiteral("Reset PIN"));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(mainPicture(page).isNull());
    QPushButton *reset = control<QPushButton>(page, languages::getString(STRINGID_SC_RESETPIN_RESETPIN));
    ASSERT_NE(reset, nullptr);
    pressAndAnswer(reset);
    pressAndAnswer(reset);
    EXPECT_EQ(sim().state().pinResetCount, 2);
    // Flash resets have their own counter, which a PIN reset must leave alone.
    EXPECT_EQ(sim().state().flashResetCount, 0);
    EXPECT_EQ(setting(SETTINGID_RESET_PIN)->outcome(), Set_Base::Outcome::Pass);
    EXPECT_EQ(reportCount(kSettingLine.arg(QStringLiteral("Reset PIN"))), 2);

    // Checked while the mower still answers; the boxes that the silence below brings are not part
    // of this check.
    expectNoBoxUnderTheGrab();

    // No reply at all is a failure too (the window also says the mower stopped answering).
    sim().setFault(0x09, 0x0C, mowersim::FaultKind::Silence);
    pressAndAnswer(reset);
    // Counted over all boxes instead of taking the last one, because the window's own message may
    // come before or after this one.
    EXPECT_EQ(answers.countContaining(languages::getString(STRINGID_SC_RESETPIN_RESETPINFAIL)), 1);
    EXPECT_EQ(setting(SETTINGID_RESET_PIN)->outcome(), Set_Base::Outcome::Fail);
    EXPECT_EQ(reportCount(kSettingLine.arg(QStringLiteral("Reset PIN"))), 2);
}

}  // namespace
