#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <functional>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "config_test_folders.h"
#include "yavo_test_settings.h"

namespace {

constexpr int kProgramTimeoutMs = 30000;
constexpr int kPollMs = 50;

// Starts the built program with a fresh data folder, as a technician's first start.
// The program keeps running with its window open, so each start lasts until the local
// file shows what the start must have written, and the program is then ended.
class ProgramStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // YAVO_TEST_PROGRAM names another build of the program (its file name must
        // stay "yavo": the data folder is named after it).
        m_program = qEnvironmentVariableIsEmpty("YAVO_TEST_PROGRAM")
                        ? QString::fromUtf8(test_settings::kBinaryDir) + QStringLiteral("/src/yavo")
                        : qEnvironmentVariable("YAVO_TEST_PROGRAM");
        if (!QFileInfo(m_program).isExecutable())
            GTEST_SKIP() << "the program is not built: " << m_program.toStdString();
        ASSERT_TRUE(m_home.isValid());
    }

    // True when `written` held for the local file while the program ran.
    bool runUntil(const std::function<bool()> &written)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_DATA_HOME", m_home.filePath("data"));
        env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
        env.insert("XDG_CACHE_HOME", m_home.filePath("cache"));
        process.setProcessEnvironment(env);
        process.start(m_program, QStringList());
        if (!process.waitForStarted(kProgramTimeoutMs))
            return false;
        QElapsedTimer clock;
        clock.start();
        bool seen = false;
        while (!seen && clock.elapsed() < kProgramTimeoutMs) {
            seen = QFileInfo::exists(localFile()) && written();
            if (!seen && process.waitForFinished(kPollMs))
                seen = QFileInfo::exists(localFile()) && written();  // the program ended on its own
        }
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
        return seen;
    }

    QString localFile() const { return m_home.filePath("data/yavo/YAVO_Config_Local.xml"); }

    QString m_program;
    QTemporaryDir m_home;
};

TEST_F(ProgramStart, CreatesTheLocalFileAndMergesItOnTheNextStart)
{
    const int expected = build_settings::kIsPelix ? 27 : 30;
    ASSERT_TRUE(runUntil([&] { return readElements(localFile()).size() == expected; }));
    ElementList first = readElements(localFile());
    EXPECT_EQ(first.size(), expected);
    EXPECT_EQ(first, templateElements());
    for (const char *folder : {"Help", "Reports", "Temp"})
        EXPECT_TRUE(QFileInfo(m_home.filePath(QStringLiteral("data/yavo/") + folder)).isDir()) << folder;

    setValueIn(first, "Language", "Deutsch");
    setValueIn(first, "RemoteServer", "10.1.2.3");
    writeElements(localFile(), first);
    const QString templateServer = valueOf(templateElements(), "RemoteServer");
    ASSERT_TRUE(runUntil([&] { return valueOf(readElements(localFile()), "RemoteServer") == templateServer; }));
    const ElementList second = readElements(localFile());
    EXPECT_EQ(valueOf(second, "Language"), "Deutsch");
    EXPECT_EQ(valueOf(second, "RemoteServer"), templateServer);
    EXPECT_EQ(second.size(), first.size());
}

}  // namespace
