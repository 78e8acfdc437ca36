#pragma once

#include "languages/languages.h"
#include "main/I_Test_Case_Required.h"
#include "testcases/Test_Case_Base.h"
#include "testcases/Test_Inspection.h"
#include "testcases/Test_Interactive.h"
#include "testcases/Test_Automatic.h"
#include "ui_mainwindow.h"

#include <QMainWindow>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QTabWidget>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace engine_test {

// The debug lines written while it lives, each as logged. The link's thread logs
// too, so the lines are kept under a lock.
class LogLines
{
public:
    LogLines()
    {
        {
            QMutexLocker lock(&s_mutex);
            s_lines.clear();
        }
        m_previous = qInstallMessageHandler(&LogLines::handler);
    }
    ~LogLines() { qInstallMessageHandler(m_previous); }
    LogLines(const LogLines &) = delete;
    LogLines &operator=(const LogLines &) = delete;

    QStringList lines() const
    {
        QMutexLocker lock(&s_mutex);
        return s_lines;
    }
    int count(const QString &line) const { return lines().count(line); }

private:
    static void handler(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        QMutexLocker lock(&s_mutex);
        s_lines << message;
    }
    static inline QMutex s_mutex;
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

// The main window's operator interface as a test drives it: keys are struck by
// setting the flags, and every grab, release and busy change is counted.
class FakeOperator : public I_Test_Case_Required
{
public:
    bool TakeSpacePressed() override { return take(spacePressed); }
    bool TakeSpaceReleased() override { return take(spaceReleased); }
    void ReleaseKeyboard() override
    {
        ++releases;
        grabbed = false;
    }
    void GrabKeyboard() override
    {
        ++grabs;
        grabbed = true;
    }
    bool TakePassKey() override { return take(passKey); }
    bool TakeFailKey() override { return take(failKey); }
    void ClearKeys() override { spacePressed = spaceReleased = passKey = failKey = false; }
    bool IsMowerConnected() override { return connected; }
    void SetBusy() override { busy = true; }
    void ClearBusy() override { busy = false; }

    bool spacePressed = false;
    bool spaceReleased = false;
    bool passKey = false;
    bool failKey = false;
    bool connected = true;
    bool busy = false;
    bool grabbed = false;
    int grabs = 0;
    int releases = 0;

private:
    static bool take(bool &flag)
    {
        const bool was = flag;
        flag = false;
        return was;
    }
};

// A main window form, languages loaded, and verdicts collected instead of shown in
// the five-second dialog.
class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static languages loadTexts;
        (void)loadTexts;
        languages::loadLanguage(0);
        ui.setupUi(&window);
        // The main window empties, shows and enables the tab widget before a
        // controller fills it.
        ui.m_ActionsTab->clear();
        ui.m_ActionsTab->setEnabled(true);
        Test_Case_Base::SetResultPresentation(
            [this](E_Test_Result result, QPixmap *) { presented.push_back(result); }, 0);
        Test_Case_Base::ResetHourGlass();
    }

    void TearDown() override { Test_Case_Base::SetResultPresentation(nullptr, 500); }

    QTabWidget *tabs() { return ui.m_ActionsTab; }

    QMainWindow window;
    Ui::MainWindow ui;
    FakeOperator op;
    std::vector<E_Test_Result> presented;
};

inline TestRecord makeRecord(const QString &title, qint32 seconds, int steps = 3)
{
    TestRecord record = EmptyTestRecord;
    record.title = title;
    record.allocatedTime = seconds;
    record.steps.clear();
    for (int i = 1; i <= steps; ++i)
        record.steps << QStringLiteral("%1. step").arg(i);
    return record;
}

// Each kind with one constructor shape, (form, operator, record), and no command set.
template <class Kind>
class KindWith;

template <>
class KindWith<Test_Automatic> : public Test_Automatic
{
public:
    KindWith(Ui::MainWindow *form, I_Test_Case_Required *op, TestRecord record)
        : Test_Automatic(form, nullptr, record, op)
    {
    }
};

template <>
class KindWith<Test_Interactive> : public Test_Interactive
{
public:
    KindWith(Ui::MainWindow *form, I_Test_Case_Required *op, TestRecord record)
        : Test_Interactive(form, nullptr, record, op)
    {
    }
};

template <>
class KindWith<Test_Inspection> : public Test_Inspection
{
public:
    KindWith(Ui::MainWindow *form, I_Test_Case_Required *op, TestRecord record)
        : Test_Inspection(form, record, op)
    {
    }
};

// A test of each kind whose record the test chooses itself, and which may decide
// PASS in its own step before the kind's step, as concrete tests do.
template <class Kind>
class Probe : public KindWith<Kind>
{
public:
    Probe(Ui::MainWindow *form, I_Test_Case_Required *op, TestRecord r)
        : KindWith<Kind>(form, op, r)
        , record(r)
    {
    }

    void SelectVariant(const MowerInfo &) override { this->ApplyRecord(&record); }
    void StepTest() override
    {
        ++steps;
        if (passInOwnStep)
            this->SlotSetTestPassed();
        Kind::StepTest();
    }
    E_Test_Result FinishTest() override
    {
        ++finishes;
        return Kind::FinishTest();
    }
    void SetHourGlass(bool on) { this->m_hourGlassActive = on; }
    // Ends the test with any result, as a concrete test's own step would.
    void Decide(E_Test_Result result)
    {
        this->m_result = result;
        this->m_state = TEST_COMPLETE;
    }

    TestRecord record;
    bool passInOwnStep = false;
    int steps = 0;
    int finishes = 0;
};

} // namespace engine_test
