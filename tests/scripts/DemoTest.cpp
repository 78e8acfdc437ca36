#include "support/WaitUntil.h"
#include "yavo_build_settings.h"
#include "yavo_test_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

namespace {

// The demo of the customer edition listens on the development deployment's fixed ports;
// demo runs of other worktrees on this machine wait for each other on this lock.
constexpr char kPortsLock[] = "/tmp/yavo-demo-ports.lock";
constexpr int kLockWaitSeconds = 200;
constexpr int kModelChoiceWaitMs = 90000 + kLockWaitSeconds * 1000;
constexpr int kStopWaitMs = 30000;

// Runs scripts/demo of this build as a technician would on a machine without a display,
// in a process group of its own so that the whole demo can be stopped.
class DemoRun
{
public:
    DemoRun()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("YAVO_EDITION"), QString::fromLatin1(build_settings::kEdition));
        env.insert(QStringLiteral("YAVO_DEMO_BUILD_DIR"), QString::fromUtf8(test_settings::kBinaryDir));
        // Should the test itself be stopped, the demo ends on its own.
        env.insert(QStringLiteral("YAVO_DEMO_SECONDS"), QString::number(kModelChoiceWaitMs / 1000 + 60));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        // The lock is held on a descriptor that the demo inherits, so that the demo itself
        // is the process the test waits for and the lock goes with it.
        const QString script = QStringLiteral("exec 9>\"$1\" && flock -w %1 9 && exec bash \"$2\" --no-build")
                                   .arg(kLockWaitSeconds);
        m_process.start(QStringLiteral("setsid"),
                        {QStringLiteral("bash"), QStringLiteral("-c"), script, QStringLiteral("demo"),
                         QString::fromLatin1(kPortsLock),
                         QString::fromUtf8(test_settings::kSourceDir) + QStringLiteral("/scripts/demo")});
    }
    ~DemoRun() { stop(); }

    bool started() { return m_process.waitForStarted(10000); }

    // Collects the demo's output until `line` appears or the time is up.
    bool waitForLine(const QString &line, int timeoutMs)
    {
        return waitFor([&] { return m_output.contains(line); }, timeoutMs);
    }

    // Collects the demo's output until `done` holds, the demo ends or the time is up.
    bool waitFor(const std::function<bool()> &done, int timeoutMs)
    {
        waitUntil(
            [&] {
                m_output += QString::fromLocal8Bit(m_process.readAll());
                return done() || m_process.state() == QProcess::NotRunning;
            },
            timeoutMs);
        return done();
    }

    // A line typed in the demo's terminal.
    void type(const QByteArray &line) { m_process.write(line + '\n'); }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        ::kill(-static_cast<pid_t>(m_process.processId()), SIGTERM);
        m_process.waitForFinished(kStopWaitMs);
        m_output += QString::fromLocal8Bit(m_process.readAll());
    }

    const QString &output() const { return m_output; }

private:
    QProcess m_process;
    QString m_output;
};

}  // namespace

QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

// What the edition needs on this machine, set up by scripts/demo: the simulated mower of
// a model the edition offers with a serial number valid for it, and in the customer
// edition the local back end and identity provider with a stand-in browser that
// completes the sign-in page. The window then reaches the model choice by itself.
// The terminal is the simulator's: it answers the actions typed there, while the
// program's debug lines go to the log file the demo names, which outlives the demo.
TEST(Demo, HeadlessSetUpReachesTheModelChoice)
{
    const QString program = QString::fromUtf8(test_settings::kBinaryDir) + QStringLiteral("/src/yavo");
    if (!QFileInfo::exists(program))
        GTEST_SKIP() << "the program has not been built in this build folder";
    DemoRun demo;
    ASSERT_TRUE(demo.started());
    const QRegularExpression logLine(QStringLiteral("The program's output goes to (/tmp/yavo-demo-[^/ ]+\\.log)\n"));
    ASSERT_TRUE(demo.waitFor([&] { return logLine.match(demo.output()).hasMatch(); }, kModelChoiceWaitMs))
        << demo.output().toStdString();
    const QString logPath = logLine.match(demo.output()).captured(1);
    struct RemoveAtEnd {
        QString path;
        ~RemoveAtEnd() { QFile::remove(path); }
    } removeLog{logPath};

    const QString modelChoice = QStringLiteral("(MainWindow) Asking for the model.");
    const bool reached = demo.waitFor([&] { return fileText(logPath).contains(modelChoice); }, kModelChoiceWaitMs);
    // The simulator's answers reach the terminal, and so does its help with the keypad.
    demo.type("key 3");
    const bool answered = demo.waitForLine(QStringLiteral("ok: key 3 pressed and released"), kStopWaitMs);
    demo.type("help");
    const bool helped = demo.waitForLine(QStringLiteral("show this list"), kStopWaitMs);
    demo.stop();
    const QString programLog = fileText(logPath);
    const std::string log = demo.output().toStdString() + "\n--- " + logPath.toStdString() + ":\n" +
                            programLog.toStdString();
    ASSERT_TRUE(reached) << log;
    EXPECT_TRUE(answered) << log;
    EXPECT_TRUE(helped) << log;
    EXPECT_TRUE(demo.output().contains(QStringLiteral("Keypad:"))) << log;
    EXPECT_FALSE(demo.output().contains(QStringLiteral("(MainWindow)"))) << "the program's lines reached the terminal\n"
                                                                          << log;

    const QString simulated = build_settings::kIsPelix
                                  ? QStringLiteral("Simulated Zarbe (type 4, serial number 912600325)")
                                  : QStringLiteral("Simulated OstrelS (type 1, serial number 501234567)");
    EXPECT_TRUE(demo.output().contains(simulated)) << log;
    if (build_settings::kIsPelix) {
        const int signedIn = programLog.indexOf(QStringLiteral("(MainWindow) Pelix login OK."));
        EXPECT_GE(signedIn, 0) << log;
        EXPECT_LT(signedIn, programLog.indexOf(modelChoice)) << log;
        EXPECT_TRUE(programLog.contains(QStringLiteral("browser stand-in: sign-in page done"))) << log;
    }
    // The demo cleaned up after itself: its folder with the mower's link is gone, the
    // program's log is kept.
    const QRegularExpressionMatch link =
        QRegularExpression(QStringLiteral(" at (/tmp/yavo-demo\\.[^/ ]+)/mower")).match(demo.output());
    ASSERT_TRUE(link.hasMatch()) << log;
    EXPECT_FALSE(QDir(link.captured(1)).exists()) << log;
    EXPECT_TRUE(QFileInfo::exists(logPath)) << log;
}
