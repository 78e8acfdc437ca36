#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "config_test_folders.h"
#include "yavo_test_settings.h"

namespace {

constexpr int kProgramTimeoutMs = 30000;

// Starts the built program with a fresh data folder, as a technician's first start.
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

    int run()
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_DATA_HOME", m_home.filePath("data"));
        env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
        env.insert("XDG_CACHE_HOME", m_home.filePath("cache"));
        process.setProcessEnvironment(env);
        process.start(m_program, QStringList());
        if (!process.waitForFinished(kProgramTimeoutMs)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }

    QString localFile() const { return m_home.filePath("data/yavo/YAVO_Config_Local.xml"); }

    QString m_program;
    QTemporaryDir m_home;
};

TEST_F(ProgramStart, CreatesTheLocalFileAndMergesItOnTheNextStart)
{
    ASSERT_EQ(run(), 0);
    ElementList first = readElements(localFile());
    EXPECT_EQ(first.size(), build_settings::kIsPelix ? 27 : 30);
    EXPECT_EQ(first, templateElements());
    for (const char *folder : {"Help", "Reports", "Temp"})
        EXPECT_TRUE(QFileInfo(m_home.filePath(QStringLiteral("data/yavo/") + folder)).isDir()) << folder;

    setValueIn(first, "Language", "Deutsch");
    setValueIn(first, "RemoteServer", "10.1.2.3");
    writeElements(localFile(), first);
    ASSERT_EQ(run(), 0);
    const ElementList second = readElements(localFile());
    EXPECT_EQ(valueOf(second, "Language"), "Deutsch");
    EXPECT_EQ(valueOf(second, "RemoteServer"), valueOf(templateElements(), "RemoteServer"));
    EXPECT_EQ(second.size(), first.size());
}

}  // namespace
