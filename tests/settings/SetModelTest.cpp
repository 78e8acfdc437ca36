#include "SettingsTestSupport.h"

#include "settings/E_SettingObjectID.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

// "Set Model" switches a mower between the two models of its pair by writing the chosen
// model's membrane type and identity strings; the window then follows the new model.
namespace {

const QString kModelTab = QStringLiteral("Set Model");
const QString kLine = QStringLiteral("<Setting Name=\"Set Model\"/>");

class ModelOnSim : public SettingsOnSim
{
protected:
    // The maker edition's lists offer the model setting.
    QString catalogueEdition() const override { return QStringLiteral("KAVRO"); }

    QWidget *modelPage()
    {
        EXPECT_TRUE(openSettings());
        return showTab(kModelTab);
    }
    void setAndAnswer(QWidget *page)
    {
        const int boxes = answers.boxes.size();
        control<QPushButton>(page, languages::getString(STRINGID_SC_MODEL_SET))->click();
        ASSERT_TRUE(waitForAnsweredBox(boxes));
    }
    // The nine identity strings of a model's mower configuration, as they go out.
    static std::array<QByteArray, 9> identityStringsOf(E_ALM_Type type)
    {
        mower_config store;
        store.loadMowerConfig(type);
        return {store.getIdString_DefaultMowerName().toUtf8(), store.getIdString_MowerBranding().toUtf8(),
                store.getIdString_AutoCalShort().toUtf8(),     store.getIdString_AutoCalLong().toUtf8(),
                store.getIdString_Manufacturer().toUtf8(),     store.getIdString_SmartMowName().toUtf8(),
                store.getIdString_MultiAreaName().toUtf8(),    store.getIdString_SpotMowName().toUtf8(),
                store.getIdString_PINRecovery().toUtf8()};
    }
};

TEST_F(ModelOnSim, OstrelSBecomesZarbeAndTheWindowFollows)
{
    QWidget *page = modelPage();
    ASSERT_NE(page, nullptr);
    auto *ostrel = control<QRadioButton>(page, QStringLiteral("Kavro Ostrel S"));
    auto *zarbe = control<QRadioButton>(page, QStringLiteral("Pelix Zarbe TKV40"));
    ASSERT_TRUE(ostrel && zarbe);
    EXPECT_TRUE(ostrel->isChecked());
    EXPECT_FALSE(zarbe->isChecked());
    ASSERT_FALSE(mainPicture(page).isNull());
    const qint64 ostrelPicture = mainPicture(page).cacheKey();
    zarbe->click();
    ASSERT_FALSE(mainPicture(page).isNull());
    EXPECT_NE(mainPicture(page).cacheKey(), ostrelPicture);

    setAndAnswer(page);
    const mowersim::MowerState s = sim().state();
    EXPECT_EQ(s.membraneType, 1);
    ASSERT_TRUE(s.identityStringsWritten);
    EXPECT_EQ(s.identityStrings, identityStringsOf(ALM_ZARBE_TKV40));
    EXPECT_EQ(s.identityStrings[0], QByteArray("Zarbe"));
    EXPECT_EQ(setting(SETTINGID_MODEL)->outcome(), Set_Base::Outcome::Pass);
    EXPECT_EQ(reportCount(kLine), 1);

    // The window now knows a Zarbe TKV40: its model field, the next connection's
    // handshake, and the tabs of the next display follow.
    EXPECT_EQ(window->mower().type, ALM_ZARBE_TKV40);
    EXPECT_EQ(window->form()->lineEdit_ALM_Type->text(), QStringLiteral("TKV40"));
    EXPECT_EQ(window->connection().MowerType(), ALM_ZARBE_TKV40);
    EXPECT_EQ(mower_config::getInstance()->getMembraneType(), QStringLiteral("1"));
    ASSERT_TRUE(openSettings());
    EXPECT_EQ(tabTitles(), (QStringList{QStringLiteral("Reset PIN"), QStringLiteral("Set Mode"),
                                        QStringLiteral("Set serial no"), QStringLiteral("Set Connect Mode"),
                                        QStringLiteral("Reset flash"), kModelTab}));
    QWidget *again = showTab(kModelTab);
    EXPECT_TRUE(control<QRadioButton>(again, QStringLiteral("Pelix Zarbe TKV40"))->isChecked());
    for (const ShownBox &box : answers.boxes)
        EXPECT_FALSE(box.keyboardGrabbed) << box.text.toStdString();
}

TEST_F(ModelOnSim, ConfirmingWithoutAChoiceRewritesTheMowersOwnModel)
{
    QWidget *page = modelPage();
    ASSERT_NE(page, nullptr);
    qRegisterMetaType<E_ALM_Type>();
    QSignalSpy changed(setting(SETTINGID_MODEL), SIGNAL(sigModelChanged(E_ALM_Type)));
    setAndAnswer(page);
    EXPECT_EQ(sim().state().membraneType, 0);
    EXPECT_EQ(sim().state().identityStrings, identityStringsOf(ALM_OSTREL_S));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<E_ALM_Type>(), ALM_OSTREL_S);
}

// Until the mower has taken the whole change the tool keeps the mower's own model:
// its type, and the mower configuration it writes from. A refused identity write comes
// after the membrane type went in, so the report records the attempt.
TEST_F(ModelOnSim, RefusedWriteKeepsTheToolsViewOfTheMower)
{
    struct {
        const char *name;
        uint8_t command;
        uint8_t membraneAfter;
        int lines;
    } cases[] = {
        {"membrane type", 0x0C, 0, 0},
        {"identity strings", 0x09, 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *page = modelPage();
        ASSERT_NE(page, nullptr);
        control<QRadioButton>(page, QStringLiteral("Pelix Zarbe TKV40"))->click();
        sim().setFault(0x0D, c.command, mowersim::FaultKind::Refusal);
        setAndAnswer(page);
        EXPECT_EQ(answers.countContaining(languages::getString(STRINGID_SC_MODEL_MODELCHANGEFAIL)), 1);
        answers.boxes.clear();
        EXPECT_EQ(setting(SETTINGID_MODEL)->outcome(), Set_Base::Outcome::Fail);
        EXPECT_EQ(sim().state().membraneType, c.membraneAfter);
        EXPECT_FALSE(sim().state().identityStringsWritten);
        EXPECT_EQ(window->mower().type, ALM_OSTREL_S);
        EXPECT_EQ(window->connection().MowerType(), ALM_OSTREL_S);
        EXPECT_EQ(mower_config::getInstance()->getMembraneType(), QStringLiteral("0"));
        EXPECT_EQ(mower_config::getInstance()->getIdString_DefaultMowerName(), QStringLiteral("Ostrel"));
        EXPECT_EQ(reportCount(kLine), c.lines);
        sim().clearFaults();
        sim().updateState([](mowersim::MowerState &s) { s.membraneType = 0; });
    }
}

TEST_F(ModelOnSim, AnsweringNoChangesNeitherMowerNorConfiguration)
{
    answers.sayNo = [](const ShownBox &) { return true; };
    QWidget *page = modelPage();
    ASSERT_NE(page, nullptr);
    control<QRadioButton>(page, QStringLiteral("Pelix Zarbe TKV40"))->click();
    setAndAnswer(page);
    EXPECT_EQ(sim().requestCount(0x0D, 0x0C), 0);
    EXPECT_EQ(sim().requestCount(0x0D, 0x09), 0);
    EXPECT_EQ(mower_config::getInstance()->getMembraneType(), QStringLiteral("0"));
    EXPECT_EQ(window->mower().type, ALM_OSTREL_S);
}

// A model outside the pair (here an OstrelXK30, which the model setting's tab lists
// for the first pair) sees the page locked.
class XK30OnSim : public ModelOnSim
{
protected:
    int mowerType() const override { return ALM_OSTREL_XK30; }
};

TEST_F(XK30OnSim, ModelPageIsLocked)
{
    QWidget *page = modelPage();
    ASSERT_NE(page, nullptr);
    auto *ostrel = control<QRadioButton>(page, QStringLiteral("Kavro Ostrel S"));
    auto *zarbe = control<QRadioButton>(page, QStringLiteral("Pelix Zarbe TKV40"));
    QPushButton *set = control<QPushButton>(page, languages::getString(STRINGID_SC_MODEL_SET));
    ASSERT_TRUE(ostrel && zarbe && set);
    EXPECT_FALSE(ostrel->isEnabled() || zarbe->isEnabled() || set->isEnabled());
    EXPECT_FALSE(ostrel->isChecked() || zarbe->isChecked());
}

// The second pair: an OstrelM becomes a Zarbe TKV70.
class OstrelMOnSim : public ModelOnSim
{
protected:
    int mowerType() const override { return ALM_OSTREL_M; }
};

TEST_F(OstrelMOnSim, OstrelMBecomesZarbeTKV70)
{
    QWidget *page = modelPage();
    ASSERT_NE(page, nullptr);
    auto *zarbe = control<QRadioButton>(page, QStringLiteral("Pelix Zarbe TKV70"));
    ASSERT_NE(zarbe, nullptr);
    EXPECT_TRUE(control<QRadioButton>(page, QStringLiteral("Kavro Ostrel M"))->isChecked());
    zarbe->click();
    setAndAnswer(page);
    EXPECT_EQ(sim().state().membraneType, 1);
    EXPECT_EQ(sim().state().identityStrings, identityStringsOf(ALM_ZARBE_TKV70));
    EXPECT_EQ(window->mower().type, ALM_ZARBE_TKV70);
    EXPECT_EQ(setting(SETTINGID_MODEL_M_TKV70)->outcome(), Set_Base::Outcome::Pass);
}

}  // namespace
