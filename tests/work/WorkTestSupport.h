#pragma once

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
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <memory>

// Named waits of the repair-work runs.
constexpr int kLinkWaitMs = 20000;      // a disconnection or a reconnection with the handshake
constexpr int kPhaseWaitMs = 15000;     // a 2000 ms sampling window on a busy machine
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
        window->connection().SetTimings(CommandTimings{2000, 3000, 50, 20});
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
    QStringList resultLines() const { return operation->resultsPane()->toPlainText().split(QLatin1Char('\n')); }
    bool showsPass() const { return pictureShown(operation->passPicture()); }
    bool showsFail() const { return pictureShown(operation->failPicture()); }
    bool pictureShown(const QPixmap &picture) const
    {
        const QPixmap *shown = operation->resultLabel()->pixmap();
        return shown && !shown->isNull() && shown->cacheKey() == picture.cacheKey();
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
    bool swapModuleAndAuthenticate(const QString &swap)
    {
        if (!runUntil([this] { return window->mainState() == MAIN_DISCONNECTED
                                      && window->connection().State() == CONNECT_IDLE; },
                      kLinkWaitMs))
            return false;
        QPushButton *button = authenticateButton();
        if (!button || !button->isEnabled() || button->isHidden())
            return false;
        sim().unplug();
        if (!sim().act(swap))
            return false;
        if (!sim().replug())
            return false;
        button->click();
        return runUntil([this] { return window->mainState() == MAIN_WORK && window->IsMowerConnected(); },
                        kLinkWaitMs);
    }

    QString serial_;
    std::unique_ptr<MainWindow> window;
    SessionAnswers answers;
    std::unique_ptr<ModalAnswerer> answerer;
    Work_Base *operation = nullptr;
};
