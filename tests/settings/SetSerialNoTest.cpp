#include "SettingsTestSupport.h"

#include "settings/E_SettingObjectID.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// "Set serial no": the form typed is checked for the mower type and the edition,
// confirmed, written into the mower, and the window takes the number for the session
// and its report.
namespace {

const QString kSerialTab = QStringLiteral("Set serial no");
const QString kLine = QStringLiteral("<Setting Name=\"Set serial no\"/>");

class SerialOnSim : public SettingsOnSim
{
protected:
    QLineEdit *field = nullptr;
    QPushButton *set = nullptr;

    bool openSerialPage()
    {
        if (!openSettings())
            return false;
        QWidget *page = showTab(kSerialTab);
        if (!page)
            return false;
        field = page->findChild<QLineEdit *>();
        set = control<QPushButton>(page, languages::getString(STRINGID_SC_SERIALNO_SET));
        return field && set;
    }
    // Clicks into the field (which starts a fresh entry) and types.
    void type(const QString &keys)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        QCoreApplication::processEvents();
        QTest::keyClicks(field, keys);
    }
    void setAndAnswer()
    {
        const int boxes = answers.boxes.size();
        set->click();
        ASSERT_TRUE(waitForAnsweredBox(boxes));
    }
    Set_Base::Outcome outcome() const { return setting(SETTINGID_SERIALNO)->outcome(); }
};

// A Zarbe TKV40: the one type both editions let the serial number be set for.
class ZarbeSerial : public SerialOnSim
{
protected:
    int mowerType() const override { return ALM_ZARBE_TKV40; }
    QString mowerSerial() const override { return QStringLiteral("123606789"); }

    // What the technician types for the mower serial 987606543: the customer edition's
    // field holds the "KURV-" prefix, so only the seven digits are typed.
    static QString keysFor987606543() { return build_settings::kIsPelix ? QStringLiteral("9876543") : QStringLiteral("987606543"); }
    static QString shownFor987606543() { return build_settings::kIsPelix ? QStringLiteral("KURV-9876543") : QStringLiteral("987606543"); }
};

TEST_F(ZarbeSerial, NewSerialIsWrittenInTheMowerFormAndTakenForTheSession)
{
    ASSERT_TRUE(openSerialPage());
    const QString before = window->form()->m_lineEditSerialNumber->text();
    ASSERT_EQ(before, sessionSerial());
    const QString oldReport = window->report().filePath();
    type(keysFor987606543());
    ASSERT_EQ(field->text(), shownFor987606543());
    setAndAnswer();
    EXPECT_EQ(answers.boxes.first().text, languages::getString(STRINGID_SC_SERIALNO_CHANGE_CONTENT2).arg(before, shownFor987606543()));
    EXPECT_EQ(simSerial(), QByteArray("987606543")) << "the mower keeps the mower form";
    EXPECT_EQ(outcome(), Set_Base::Outcome::Pass);

    EXPECT_EQ(window->mower().serialNumber, shownFor987606543());
    EXPECT_EQ(window->form()->m_lineEditSerialNumber->text(), shownFor987606543());
    EXPECT_NE(window->report().filePath(), oldReport);
    EXPECT_TRUE(window->report().fileName().contains(shownFor987606543()));
    EXPECT_FALSE(QFile::exists(oldReport));
    const QStringList lines = reportLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("<MowerInfo serial=\"%1\"/>").arg(shownFor987606543())));
    EXPECT_EQ(lines.count(kLine), 1);
    for (const ShownBox &box : answers.boxes)
        EXPECT_FALSE(box.keyboardGrabbed) << box.text.toStdString();
}

// A serial of the wrong form is never sent: the box names the form the type needs.
TEST_F(ZarbeSerial, IncompleteEntryNamesTheFormAndLeavesTheMower)
{
    ASSERT_TRUE(openSerialPage());
    type(QStringLiteral("98765"));
    setAndAnswer();
    EXPECT_EQ(answers.boxes.last().text,
              languages::getString(STRINGID_SC_SERIALNO_CHANGE_CONTENT1)
                  .arg(build_settings::kIsPelix ? QStringLiteral("####-#######") : QStringLiteral("#########")));
    EXPECT_EQ(sim().requestCount(0x0D, 0x03), 0);
    EXPECT_EQ(outcome(), Set_Base::Outcome::Fail);
    EXPECT_EQ(window->mower().serialNumber, sessionSerial());
    EXPECT_EQ(reportCount(kLine), 0);
}

TEST_F(ZarbeSerial, RefusedWriteKeepsTheSessionsSerial)
{
    ASSERT_TRUE(openSerialPage());
    sim().setFault(0x0D, 0x03, mowersim::FaultKind::Refusal);
    type(keysFor987606543());
    setAndAnswer();
    EXPECT_EQ(answers.countContaining(languages::getString(STRINGID_SC_SERIALNO_CHANGEFAIL)), 1);
    EXPECT_EQ(outcome(), Set_Base::Outcome::Fail);
    EXPECT_EQ(simSerial(), QByteArray("123606789"));
    EXPECT_EQ(window->mower().serialNumber, sessionSerial());
    EXPECT_EQ(field->text(), shownFor987606543()) << "the typed text stays for another try";
    EXPECT_EQ(reportCount(kLine), 0);
    EXPECT_FALSE(reportLines().join(QString()).contains(QStringLiteral("<MowerInfo serial=")));
}

TEST_F(ZarbeSerial, SameSerialIsWrittenAndTheWindowSaysItIsEqual)
{
    ASSERT_TRUE(openSerialPage());
    type(build_settings::kIsPelix ? QStringLiteral("1236789") : QStringLiteral("123606789"));
    setAndAnswer();
    EXPECT_EQ(sim().requestCount(0x0D, 0x03), 1);
    EXPECT_EQ(outcome(), Set_Base::Outcome::Pass);
    EXPECT_EQ(answers.countContaining(languages::getString(STRINGID_SN_REFRESH_SNEQUAL_CONTENT)), 1);
    EXPECT_EQ(reportCount(kLine), 1);
}

TEST_F(ZarbeSerial, ClickingIntoTheFieldStartsAFreshEntry)
{
    ASSERT_TRUE(openSerialPage());
    type(keysFor987606543());
    ASSERT_EQ(field->text(), shownFor987606543());
    QTest::mouseClick(field, Qt::LeftButton);
    EXPECT_NE(field->text(), shownFor987606543());
    EXPECT_FALSE(serialNumber::verifyDisplayFormat(ALM_ZARBE_TKV40, field->text())
                 || serialNumber::verifyMowerFormat(ALM_ZARBE_TKV40, field->text()));
}

// A first-family mower (the maker edition's tab lists laid over): the maker edition
// writes its nine digits; the customer edition has no form to convert for it and
// refuses with a clear message instead of writing an unchecked serial.
class OstrelSerial : public SerialOnSim
{
protected:
    QString catalogueEdition() const override { return QStringLiteral("KAVRO"); }
};

TEST_F(OstrelSerial, FirstFamilySerialIsWrittenOnlyByTheMakerEdition)
{
    ASSERT_TRUE(openSerialPage());
    type(QStringLiteral("987654321"));
    setAndAnswer();
    if (build_settings::kIsPelix) {
        EXPECT_EQ(answers.boxes.last().text,
                  QStringLiteral("The serial number of this model cannot be set in this edition."));
        EXPECT_EQ(sim().requestCount(0x0D, 0x03), 0);
        EXPECT_EQ(outcome(), Set_Base::Outcome::Fail);
        EXPECT_EQ(window->mower().serialNumber, sessionSerial());
    } else {
        EXPECT_EQ(simSerial(), QByteArray("987654321"));
        EXPECT_EQ(outcome(), Set_Base::Outcome::Pass);
        EXPECT_EQ(window->mower().serialNumber, QStringLiteral("987654321"));
    }
}

class OstrelRSerial : public OstrelSerial
{
protected:
    int mowerType() const override { return ALM_OSTREL_R; }
    QString mowerSerial() const override { return QStringLiteral("5012345678"); }
};

TEST_F(OstrelRSerial, RModelNeedsTenDigits)
{
    ASSERT_TRUE(openSerialPage());
    if (build_settings::kIsPelix)
        GTEST_SKIP() << "the customer edition refuses every first-family serial (see OstrelSerial)";
    type(QStringLiteral("987654321"));
    setAndAnswer();
    EXPECT_EQ(answers.boxes.last().text,
              languages::getString(STRINGID_SC_SERIALNO_CHANGE_CONTENT1).arg(QStringLiteral("##########")));
    EXPECT_EQ(sim().requestCount(0x0D, 0x03), 0);
    type(QStringLiteral("9876543210"));
    setAndAnswer();
    EXPECT_EQ(simSerial(), QByteArray("9876543210")) << "the R model takes its digits as binary values";
    EXPECT_EQ(window->mower().serialNumber, QStringLiteral("9876543210"));
}

}  // namespace
