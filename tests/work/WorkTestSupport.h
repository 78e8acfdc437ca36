#pragma once

#include "comms/Comms.h"
#include "main/WindowTestSupport.h"
#include "server/log_capture.h"
#include "support/MowerSimFixture.h"
#include "work/E_WorkObjectID.h"
#include "work/Work.h"
#include "work/WorkRegistry.h"
#include "work/Work_Base.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <memory>

// Named waits of the repair-work runs.
constexpr int kLinkWaitMs = 20000;      // a disconnection or a reconnection with the handshake
constexpr int kPhaseWaitMs = 30000;     // a sampling window, or a request without its reply, on a busy machine
constexpr int kBackEndRunWaitMs = 60000; // the back-end steps, time-outs included

// A service session of the main window with the simulated mower connected, as a
// technician has it before pressing W: model chosen, report open, Connect done. The
// test steps the window's main state machine itself, one tick at a time, so what
// happens between two ticks (a key press, an unplug) is the test's choice.
class WorkSession : public MowerSimFixture
{
protected:
    virtual int mowerType() const { return ALM_ZARBE_TKV40; }

    mowersim::MowerSimConfig simConfig() const override
    {
        mowersim::MowerSimConfig config = MowerSimFixture::simConfig();
        config.type = mowerType();
        config.serial = serial_;
        // YAVO_SIM_VERBOSE=1 lists every request on stderr, to follow a run that went wrong.
        config.verbose = qEnvironmentVariableIsSet("YAVO_SIM_VERBOSE");
        return config;
    }

    void SetUp() override
    {
        // A serial number of this test alone: the back-end record is kept per serial
        // number, and other tests use the same server at the same time.
        serial_ = QString::number(QRandomGenerator::global()->bounded(100000000, 999999999));
        MowerSimFixture::SetUp();
        qputenv("YAVO_EXTRA_SERIAL_PORTS", portName().toLocal8Bit());
        window = makeQuietWindow();
        // The mower's own reply limit: runs that reconnect stay clear of it on a busy machine.
        window->connection().SetTimings(CommandTimings{5000, 5000, 50, 20});
        window->setAlmModel(static_cast<E_ALM_Type>(mowerType()));
        QComboBox *ports = window->form()->m_comboBoxCommPort;
        ports->setCurrentIndex(ports->findText(portName()));
        ASSERT_EQ(ports->currentText(), portName());
        answerer = answers.start();
        window->setMainState(MAIN_OPEN_REPORT);
        tick(*window);
        ASSERT_TRUE(window->report().isOpen());
        window->on_pushButtonConnect_clicked();
        ASSERT_TRUE(runUntil([this] { return window->IsMowerConnected() && !window->mower().revision.isEmpty(); },
                             kConnectWaitMs));
        ASSERT_EQ(window->mainState(), MAIN_IDLE);
    }
    void TearDown() override
    {
        answerer.reset();
        window.reset();
        qunsetenv("YAVO_EXTRA_SERIAL_PORTS");
        MowerSimFixture::TearDown();
    }

    // Ticks the window until `done` holds; each pass also lets the window and its
    // threads work for a moment.
    bool runUntil(const std::function<bool()> &done, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > timeoutMs)
                return false;
            tick(*window);
            waitUntil([] { return false; }, 20);
        }
        return true;
    }
    bool runUntilStepShown(const QString &step, int timeoutMs = kPhaseWaitMs)
    {
        return runUntil([&] { return stepLines().contains(step); }, timeoutMs);
    }

    // W, then the operation's tab, as the technician picks it.
    Work_Base *openWork(int workObjectId)
    {
        QTest::keyClick(window.get(), Qt::Key_W);
        window->mainTimer().stop();
        if (window->mainState() != MAIN_WORK)
            return nullptr;
        const int index = Work::TabIds().indexOf(workObjectId);
        if (index < 0 || !window->form()->m_ActionsTab->isTabEnabled(index))
            return nullptr;
        window->form()->m_ActionsTab->setCurrentIndex(index);
        operation = WorkRegistry::Instance().Lookup(workObjectId);
        return operation;
    }
    void pressSpace()
    {
        QTest::keyPress(window.get(), Qt::Key_Space);
        QTest::keyRelease(window.get(), Qt::Key_Space);
    }
    // SPACE, then ticks until the operation has taken it.
    void spaceAndTick()
    {
        pressSpace();
        tick(*window);
    }

    QStringList stepLines() const { return operation->stepsPane()->toPlainText().split(QLatin1Char('\n')); }
    // The step lines with a line repeated right after itself shown once: Authenticate
    // pressed again repeats its step.
    QStringList distinctStepLines() const
    {
        QStringList out;
        for (const QString &line : stepLines())
            if (out.isEmpty() || out.last() != line)
                out << line;
        return out;
    }
    QStringList resultLines() const { return operation->resultsPane()->toPlainText().split(QLatin1Char('\n')); }
    bool showsPass() const { return pictureShown(operation->passPicture()); }
    bool showsFail() const { return pictureShown(operation->failPicture()); }
    bool pictureShown(const QPixmap &picture) const
    {
        const QPixmap shown = operation->resultLabel()->pixmap(Qt::ReturnByValue);
        return !shown.isNull() && shown.cacheKey() == picture.cacheKey();
    }
    template <typename Widget>
    Widget *pageWidget(const char *name) const
    {
        return operation->page()->findChild<Widget *>(QString::fromLatin1(name));
    }
    QPushButton *authenticateButton() const { return pageWidget<QPushButton>("pushButtonAuthenticate"); }

    // The report lines written so far (the report is flushed at every line).
    QStringList reportLines() const
    {
        QFile file(window->report().filePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QStringList reportLinesStarting(const QString &start) const
    {
        QStringList lines;
        for (const QString &line : reportLines())
            if (line.startsWith(start))
                lines << line;
        return lines;
    }

    // The operation has dropped the link: the technician unplugs the mower, does what
    // `swap` says to it and plugs it in again, then presses Authenticate; true once the
    // window is back in the repair work with the link up.
    // The operation has dropped the link: the window shows the mower disconnected and
    // the port is let go, which the technician waits for before pulling the cable.
    bool waitForDisconnection()
    {
        auto *comms = dynamic_cast<Comms *>(window->connection().Link());
        return runUntil([this, comms] { return window->mainState() == MAIN_DISCONNECTED
                                               && window->connection().State() == CONNECT_IDLE
                                               && (!comms || !comms->IsOpen()); },
                        kLinkWaitMs);
    }

    bool swapModuleAndAuthenticate(const QString &swap)
    {
        if (!waitForDisconnection())
            return false;
        QPushButton *button = authenticateButton();
        if (!button || !button->isEnabled() || button->isHidden())
            return false;
        sim().unplug();
        if (!sim().act(swap))
            return false;
        if (!sim().replug())
            return false;
        // A reconnection the window reports as failed (the port did not open in time
        // on a busy machine, or the handshake was cut) is answered as on the bench:
        // Authenticate once more.
        QSignalSpy openFailed(&window->connection(), &ConnectionManager::SigCommsOpenFail);
        QSignalSpy authFailed(&window->connection(), &ConnectionManager::SigAuthenticationFail);
        int attempts = 0;
        button->click();
        ++attempts;
        return runUntil(
            [&] {
                if (openFailed.count() + authFailed.count() >= attempts && attempts < kAuthenticateAttempts
                    && window->connection().State() == CONNECT_IDLE) {
                    button->click();
                    ++attempts;
                }
                return window->mainState() == MAIN_WORK && window->IsMowerConnected();
            },
            kLinkWaitMs * kAuthenticateAttempts);
    }
    static constexpr int kAuthenticateAttempts = 3;

    QString serial_;
    std::unique_ptr<MainWindow> window;
    SessionAnswers answers;
    std::unique_ptr<ModalAnswerer> answerer;
    Work_Base *operation = nullptr;
};
