#include "WindowOnSim.h"

#include "server/log_capture.h"
#include "yavo_deployment.h"
#include "support/PicturePixels.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

class WindowOnSilentButtons : public WindowOnSim
{
protected:
    mowersim::MowerSimConfig simConfig() const override
    {
        mowersim::MowerSimConfig config = WindowOnSim::simConfig();
        config.buttonDelayMs = -1;  // the technician never presses the buttons
        return config;
    }
};

// A mower whose serial number and revision carry line breaks and control characters.
class WindowOnForgingMower : public WindowOnSim
{
protected:
    mowersim::MowerSimConfig simConfig() const override
    {
        mowersim::MowerSimConfig config = WindowOnSim::simConfig();
        config.serial = QStringLiteral("5\nforged!!");
        config.revision = QStringLiteral("R1\r\nforge");
        return config;
    }
};

// The mower's raw serial number went into the log as it came, so a mower could write
// log lines of its own. What the mower sends is logged escaped.
TEST_F(WindowOnForgingMower, CannotForgeLogLines)
{
    LogCapture log;
    window->setMainState(MAIN_IDLE);
    ASSERT_TRUE(connect());
    ASSERT_TRUE(waitUntil([&log] { return log.contains(QStringLiteral("is not valid for the model")); }, kStateWaitMs));
    EXPECT_TRUE(log.contains(QStringLiteral("\"5\\nforged!!\""))) << log.lines().join('|').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Mower revision: R1\\r\\nforge")));
    for (const QString &line : log.lines())
        EXPECT_FALSE(line.contains(QLatin1String("forge")) && (line.contains('\n') || line.contains('\r')))
            << line.toStdString();
}

// Connect pressed while the attempt is still running must end it for real: the link
// never reaches the connected state and the panel shows what the connection does.
TEST_F(WindowOnSilentButtons, ConnectDuringTheButtonWaitCancelsTheAttempt)
{
    window->setMainState(MAIN_IDLE);
    QSignalSpy states(&window->connection(), &ConnectionManager::SigCommsStatus);
    window->on_pushButtonConnect_clicked();
    ASSERT_TRUE(waitUntil([this] { return window->connection().State() == CONNECT_WAIT_BUTTONS; }, kConnectWaitMs));
    // While the mower waits for its buttons the work buttons and the serial field are
    // out of use and the pop-up asks to authenticate.
    window->RefreshGui();
    EXPECT_FALSE(window->form()->m_pushButtonTest->isEnabled());
    EXPECT_TRUE(window->form()->pushButtonConnect->isHidden());
    EXPECT_TRUE(window->form()->m_lineEditSerialNumber->text().isEmpty());
    EXPECT_TRUE(window->popupDialog().isVisible());

    window->on_pushButtonConnect_clicked();
    EXPECT_EQ(window->connection().State(), CONNECT_CLOSING);
    EXPECT_EQ(window->form()->m_LineEditStatus->text(), languages::getString(STRINGID_MW_STATUS_MOWER_DISCONNECTING));
    ASSERT_TRUE(waitUntil([this] { return window->connection().State() == CONNECT_IDLE; }, kButtonTimeoutMs + 5000));
    waitUntil([] { return false; }, 300);  // let the last state reports arrive
    for (const QList<QVariant> &report : states)
        EXPECT_NE(report.at(0).toInt(), int(CONNECT_CONNECTED)) << "the cancelled attempt still connected";
    EXPECT_EQ(window->form()->m_LineEditStatus->text(), languages::getString(STRINGID_MW_STATUS_MOWER_DISCONNECTED));
}

TEST_F(WindowOnSim, PanelShowsTheMowerAndTheVersionLineGoesIntoTheReport)
{
    window->setMainState(MAIN_OPEN_REPORT);
    tick(*window);
    ASSERT_TRUE(window->report().isOpen());
    ASSERT_TRUE(connect());
    window->RefreshGui();
    Ui::MainWindow *ui = window->form();
    EXPECT_TRUE(ui->m_pushButtonSet->isEnabled());
    EXPECT_TRUE(ui->label_RevIcon->isEnabled());
    EXPECT_TRUE(ui->m_lineEditRevision->text().startsWith(window->mower().revision + QStringLiteral(" (")))
        << ui->m_lineEditRevision->text().toStdString();
    EXPECT_TRUE(waitUntil([ui] { return ui->m_lineEditBatteryVoltage->text().contains(QLatin1String(" V (")); },
                          kStateWaitMs));
    EXPECT_EQ(ui->m_LineEditStatus->text(), languages::getString(STRINGID_MW_STATUS_MOWER_CONNECTED));

    // Disconnect from the button: back to the idle panel.
    window->on_pushButtonConnect_clicked();
    ASSERT_TRUE(waitUntil([this] { return window->connection().State() == CONNECT_IDLE; }, kStateWaitMs));
    window->RefreshGui();
    EXPECT_TRUE(ui->m_lineEditBatteryVoltage->text().isEmpty());
    EXPECT_FALSE(ui->m_pushButtonSet->isEnabled());
    window->report().Close();
    QFile file(window->report().filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()).count(QLatin1String("<MowerVersionInfo uC1_Revision=")), 1);
}

// An operation that reboots the mower disconnects and reconnects through the window:
// the saved work state comes back once the link is up again.
// An operation may ask to reconnect without a disconnection before (the flash reset's
// button reads "Authenticate" from the confirmation on): the window comes back to the
// state it was in, never to the model choice an old saved state would give.
TEST_F(WindowOnSim, ReconnectWithoutDisconnectComesBackToTheCurrentState)
{
    window->setMainState(MAIN_IDLE);
    ASSERT_TRUE(connect());
    window->setMainState(MAIN_WORK);
    window->Reconnect();
    window->mainTimer().stop();
    ASSERT_EQ(window->mainState(), MAIN_RECONNECT);
    tick(*window);
    EXPECT_EQ(window->mainState(), MAIN_WORK);
}

TEST_F(WindowOnSim, DisconnectAndReconnectReturnToTheSavedState)
{
    window->setMainState(MAIN_IDLE);
    ASSERT_TRUE(connect());
    window->setMainState(MAIN_SETTINGS);
    LogCapture log;
    window->Disconnect();
    window->mainTimer().stop();
    EXPECT_EQ(window->mainState(), MAIN_DISCONNECTED);
    ASSERT_TRUE(waitUntil([this] { return window->connection().State() == CONNECT_IDLE; }, kStateWaitMs));
    window->Reconnect();
    window->mainTimer().stop();
    EXPECT_EQ(window->mainState(), MAIN_RECONNECT);
    ASSERT_TRUE(waitUntil(
        [this] {
            if (window->mainState() == MAIN_RECONNECT)
                tick(*window);
            return window->mainState() != MAIN_RECONNECT;
        },
        kConnectWaitMs));
    EXPECT_EQ(window->mainState(), MAIN_SETTINGS);
    EXPECT_TRUE(log.contains(QStringLiteral("Reconnected.")));
    EXPECT_EQ(window->form()->m_comboBoxCommPort->currentText(), portName());
}

// An unplug raises one box; the reboot of a firmware update, announced first, none.
TEST_F(WindowOnSim, UnplugIsReportedOnceAndAnAnnouncedRebootNotAtAll)
{
    window->setMainState(MAIN_IDLE);
    ASSERT_TRUE(connect());
    window->ExpectMowerToDisconnect();
    window->MowerPhysicallyDisconnected();
    EXPECT_FALSE(answers.sawBoxContaining(languages::getString(STRINGID_MOWER_DISCONNECTED_CONTENT)));
    window->MowerPhysicallyDisconnected();
    EXPECT_TRUE(answers.sawBoxContaining(languages::getString(STRINGID_MOWER_DISCONNECTED_CONTENT)));
    const int boxes = answers.boxTexts.size();
    window->MowerFailedToRespond();  // the same loss of contact: no second box
    EXPECT_EQ(answers.boxTexts.size(), boxes);
}

// A refused handshake: the status says so, the failure picture pops up at the next
// refresh, and the next Connect press starts a fresh attempt that succeeds.
TEST_F(WindowOnSim, RefusedHandshakeIsShownAndTheNextConnectSucceeds)
{
    window->setMainState(MAIN_IDLE);
    sim().setFaultOnAnyRequest(mowersim::FaultKind::Refusal, 1);
    window->on_pushButtonConnect_clicked();
    const QString failure = languages::getString(STRINGID_MW_STATUS_AUTHENTICATION_FAILURE);
    ASSERT_TRUE(waitUntil([&] { return window->form()->m_LineEditStatus->text() == failure; }, kConnectWaitMs));
    ASSERT_TRUE(waitUntil([this] { return window->connection().State() == CONNECT_IDLE; }, kStateWaitMs));
    window->RefreshGui();
    EXPECT_TRUE(window->popupDialog().isVisible());
    EXPECT_TRUE(window->form()->pushButtonConnect->isEnabled());
    ASSERT_TRUE(connect());
    EXPECT_FALSE(window->popupDialog().isVisible());
}

}  // namespace

namespace {

bool showsPicture(const QIcon &icon, const QString &path)
{
    const QPixmap picture(path);
    return !picture.isNull() && pixelsOf(icon.pixmap(picture.size())) == pixelsOf(picture);
}

bool showsPicture(const QLabel *label, const QString &path)
{
    const QPixmap shown = label->pixmap(Qt::ReturnByValue);
    return !shown.isNull() && pixelsOf(shown) == pixelsOf(path);
}

// What the panel says about the link: connected or not, by every part of it at once.
enum class PanelSays { Connected, NotConnected, Mixed };

// An operation's page writes its title on the status line; `statusLine` false leaves
// the line out of "connected".
PanelSays panel(MainWindow &w, bool statusLine = true)
{
    Ui::MainWindow *ui = w.form();
    const bool status = ui->m_LineEditStatus->text() == languages::getString(STRINGID_MW_STATUS_MOWER_CONNECTED);
    const bool button = showsPicture(ui->pushButtonConnect->icon(), QStringLiteral("://images/Disconnect.png"));
    const bool tick = showsPicture(ui->m_widget_CommsIcon, QStringLiteral("://images/comms_connected.png"))
                      || showsPicture(ui->m_widget_CommsIcon, QStringLiteral("://images/comms_connected2.png"));
    const bool battery = !ui->m_lineEditBatteryVoltage->text().isEmpty();
    const bool work = ui->m_pushButtonSet->isEnabled() && ui->m_pushButtonUpdate->isEnabled()
                      && ui->m_pushButtonWork->isEnabled();
    if ((status || !statusLine) && button && tick && battery && work)
        return PanelSays::Connected;
    if (!status && !button && !tick && !battery && !ui->m_pushButtonSet->isEnabled()
        && !ui->m_pushButtonUpdate->isEnabled() && !ui->m_pushButtonWork->isEnabled())
        return PanelSays::NotConnected;
    return PanelSays::Mixed;
}

// What the panel shows, for a failure message.
std::string describePanel(MainWindow &w)
{
    Ui::MainWindow *ui = w.form();
    return "link state " + std::to_string(w.connection().State()) + ", main state " + std::to_string(w.mainState())
           + ", status \"" + ui->m_LineEditStatus->text().toStdString() + "\", battery \""
           + ui->m_lineEditBatteryVoltage->text().toStdString() + "\", Disconnect icon "
           + (showsPicture(ui->pushButtonConnect->icon(), QStringLiteral("://images/Disconnect.png")) ? "yes" : "no")
           + ", connected tick "
           + (showsPicture(ui->m_widget_CommsIcon, QStringLiteral("://images/comms_connected.png"))
                      || showsPicture(ui->m_widget_CommsIcon, QStringLiteral("://images/comms_connected2.png"))
                  ? "yes"
                  : "no")
           + ", Set/Update/Work enabled " + (ui->m_pushButtonSet->isEnabled() ? "1" : "0")
           + (ui->m_pushButtonUpdate->isEnabled() ? "1" : "0") + (ui->m_pushButtonWork->isEnabled() ? "1" : "0")
           + ", current tab \"" + ui->m_ActionsTab->tabText(ui->m_ActionsTab->currentIndex()).toStdString() + "\"";
}

}  // namespace

// The mower stops answering while connected: one box, and from then on the whole panel
// says what the link is, not just the status line; once the mower answers again the
// technician reconnects from the panel.
TEST_F(WindowOnSim, SilentMowerIsShownAsItIsAndReconnectsFromThePanel)
{
    window->setMainState(MAIN_IDLE);
    ASSERT_TRUE(connect());
    ASSERT_TRUE(waitUntil([this] { return panel(*window) == PanelSays::Connected; }, kStateWaitMs));

    // The poll's reply wait runs out, the box comes, and the closing of the link waits
    // out the silent mower's reply once more.
    constexpr int kSilenceHandledMs = 2 * kConnectWaitMs;
    const QString lost = languages::getString(STRINGID_MOWER_DISCONNECTED_CONTENT);
    sim().setFaultOnAnyRequest(mowersim::FaultKind::Silence, 1000);
    // From the box on, every look at the panel finds it saying "not connected".
    int mixedLooks = 0;
    int looks = 0;
    ASSERT_TRUE(waitUntil(
        [&] {
            if (answers.sawBoxContaining(lost)) {
                ++looks;
                if (panel(*window) != PanelSays::NotConnected)
                    ++mixedLooks;
            }
            return window->connection().State() == CONNECT_IDLE
                   && window->form()->m_LineEditStatus->text()
                          == languages::getString(STRINGID_MW_STATUS_MOWER_DISCONNECTED);
        },
        kSilenceHandledMs))
        << "the silent link was not closed";
    EXPECT_GT(looks, 0);
    EXPECT_EQ(mixedLooks, 0) << "the panel still showed parts of a connected mower";
    EXPECT_TRUE(window->form()->pushButtonConnect->isEnabled());

    // The mower answers again: Connect on the panel brings the session back.
    sim().clearFaults();
    QTest::mouseClick(window->form()->pushButtonConnect, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return window->IsMowerConnected(); }, kConnectWaitMs));
    EXPECT_TRUE(waitUntil([this] { return panel(*window) == PanelSays::Connected; }, kStateWaitMs));
    EXPECT_EQ(answers.boxTexts.count(lost), 1) << "one box per loss of contact";
}

// "AUTO" with no mower on a USB port tries the port of the previous attempt, and the
// Connect button itself reports nothing (a port that does not open is the connection's
// to report).
TEST_F(WindowOnSim, AutoWithoutAUsbMowerTriesThePreviousPort)
{
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        if (info.hasVendorIdentifier() && info.vendorIdentifier() == deployment::MOWER_USB_VENDOR_ID_NUM)
            GTEST_SKIP() << "a mower is attached to this machine";
    window->setMainState(MAIN_IDLE);
    ASSERT_TRUE(connect());
    window->on_pushButtonConnect_clicked();
    ASSERT_TRUE(waitUntil([this] { return window->connection().State() == CONNECT_IDLE; }, kStateWaitMs));

    QComboBox *ports = window->form()->m_comboBoxCommPort;
    ports->setCurrentIndex(0);
    ASSERT_EQ(ports->currentText(), QStringLiteral("AUTO"));
    const int boxes = answers.boxTexts.size();
    QTest::mouseClick(window->form()->pushButtonConnect, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([this] { return window->IsMowerConnected(); }, kConnectWaitMs));
    EXPECT_EQ(window->connection().PortName(), portName());
    EXPECT_EQ(answers.boxTexts.size(), boxes) << answers.boxTexts.join('|').toStdString();
}

namespace {

// The mower restarts in a blink, as the technician's `reboot` on its console does once
// its silence is over: what the tool meets next is a mower that refuses every request
// of the session it has forgotten.
class RestartDuring;

// Where the restart meets the session, and what the technician does there next.
struct RestartCase
{
    const char *name;
    // Opens the page; false when it cannot.
    std::function<bool(RestartDuring &)> open;
    // What the technician does after the restart that makes the tool ask the mower.
    std::function<void(RestartDuring &)> act;
};

void PrintTo(const RestartCase &c, std::ostream *os)
{
    *os << c.name;
}

class RestartDuring : public WindowOnSim, public ::testing::WithParamInterface<RestartCase>
{
public:
    mowersim::MowerSimConfig simConfig() const override
    {
        mowersim::MowerSimConfig config = WindowOnSim::simConfig();
        config.type = ALM_ZARBE_TKV40;  // a model with setting and work pages in both editions
        config.rebootSilenceMs = 0;
        return config;
    }

    MainWindow &w() { return *window; }
    void strikeSpace()
    {
        QTest::keyPress(window.get(), Qt::Key_Space);
        QTest::keyRelease(window.get(), Qt::Key_Space);
    }

    // The button of an operation, as the technician clicks it.
    bool open(QPushButton *Ui::MainWindow::*button, E_MainState state)
    {
        window->RefreshGui();
        QPushButton *b = window->form()->*button;
        if (!b->isEnabled())
            return false;
        b->click();
        return window->mainState() == state && window->form()->m_ActionsTab->count() > 0;
    }

    // The button on the current page of the action tabs that reads `text`.
    QPushButton *pageButton(const QString &text)
    {
        QWidget *page = window->form()->m_ActionsTab->currentWidget();
        for (QPushButton *b : page ? page->findChildren<QPushButton *>() : QList<QPushButton *>())
            if (b->text() == text)
                return b;
        return nullptr;
    }
};

// The mower restarts under the session: the panel shows the link as it now is (as
// with a pulled cable: the box, not connected), and Connect authenticates again.
TEST_P(RestartDuring, TheLinkIsShownLostAndConnectAuthenticatesAgain)
{
    window->setMainState(MAIN_IDLE);
    ASSERT_TRUE(connect());
    ASSERT_TRUE(waitUntil([this] { return panel(*window) == PanelSays::Connected; }, kStateWaitMs));
    ASSERT_TRUE(GetParam().open(*this)) << "the page did not open";
    const int restarts = sim().rebootCount();
    const QString lost = languages::getString(STRINGID_MOWER_DISCONNECTED_CONTENT);

    ASSERT_TRUE(sim().act(QStringLiteral("reboot")));
    ASSERT_TRUE(waitUntil([&] { return sim().rebootCount() > restarts && !sim().isRebooting(); }, kStateWaitMs));
    GetParam().act(*this);
    // The status line says the mower is disconnected; on an operation page the next
    // tick writes the operation's title there again, as it does on every tick.
    const auto statusSaysLost = [this] {
        const QString status = window->form()->m_LineEditStatus->text();
        if (status == languages::getString(STRINGID_MW_STATUS_MOWER_DISCONNECTED))
            return true;
        const QTabWidget *tabs = window->form()->m_ActionsTab;
        const E_MainState state = window->mainState();
        return (state == MAIN_SETTINGS || state == MAIN_WORK || state == MAIN_UPDATE) && tabs->count() > 0
               && status == tabs->tabText(tabs->currentIndex());
    };
    ASSERT_TRUE(waitUntil(
        [&] {
            return window->connection().State() == CONNECT_IDLE && answers.sawBoxContaining(lost)
                   && panel(*window) == PanelSays::NotConnected && statusSaysLost();
        },
        kConnectWaitMs))
        << "the panel still shows a connected mower: " << describePanel(*window)
        << (answers.sawBoxContaining(lost) ? "; the box came" : "; no box");

    QTest::mouseClick(window->form()->pushButtonConnect, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return window->IsMowerConnected(); }, kConnectWaitMs));
    EXPECT_TRUE(sim().isAuthenticated());
    EXPECT_TRUE(waitUntil([this] { return panel(*window, window->mainState() == MAIN_IDLE) == PanelSays::Connected; },
                          kStateWaitMs));
}

const RestartCase kRestartCases[] = {
    // The battery poll of the idle session meets the restarted mower.
    {"Idle", [](RestartDuring &) { return true; }, [](RestartDuring &) {}},
    // The technician resets the PIN (the first setting page) after the restart.
    {"Settings", [](RestartDuring &t) { return t.open(&Ui::MainWindow::m_pushButtonSet, MAIN_SETTINGS); },
     [](RestartDuring &t) {
         QPushButton *reset = t.pageButton(languages::getString(STRINGID_SC_RESETPIN_RESETPIN));
         ASSERT_NE(reset, nullptr);
         reset->click();
     }},
    // The technician starts the firmware update (SPACE, then Yes) after the restart.
    {"Update", [](RestartDuring &t) { return t.open(&Ui::MainWindow::m_pushButtonUpdate, MAIN_UPDATE); },
     [](RestartDuring &t) { t.strikeSpace(); }},
    // The technician starts the lift-detection calibration (SPACE) after the restart.
    {"Work",
     [](RestartDuring &t) {
         if (!t.open(&Ui::MainWindow::m_pushButtonWork, MAIN_WORK))
             return false;
         t.w().form()->m_ActionsTab->setCurrentIndex(1);
         return true;
     },
     [](RestartDuring &t) { t.strikeSpace(); }},
};

INSTANTIATE_TEST_SUITE_P(Sessions, RestartDuring, ::testing::ValuesIn(kRestartCases),
                         [](const ::testing::TestParamInfo<RestartCase> &info) { return std::string(info.param.name); });

}  // namespace
