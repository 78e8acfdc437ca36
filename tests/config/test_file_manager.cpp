/*
 * Exercises fileManager's shared folders and path helpers inside the folders that ConfigFolders
 * provides. The first tests follow folder creation by counting log lines, on an existing tree and
 * on a removed one; later ones check built paths, removal and renaming by results and by the files
 * left on disk. A parameterized suite then sends names through isPlainFileName and the checked
 * path getters, which must agree with each other. The test bodies expect the base folder to be set
 * up already: the first one finds the subfolders without calling init itself.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include "config_test_folders.h"
#include "log_capture.h"

namespace {

using FileManager = ConfigFolders;

TEST_F(FileManager, InitCreatesTheDataFolderAndItsSubfoldersOnce)
{
    const QString base = fileManager::baseDir.absolutePath();
    EXPECT_TRUE(base.startsWith(homePath("data")));
    for (const char *name : {"Help", "Reports", "Temp"})
        EXPECT_TRUE(QDir(base).exists(name)) << name;
    EXPECT_EQ(fileManager::reportsDir.absolutePath(), base + "/Reports");

    // Capturing starts here, so the counts cover only this repeated init, which finds its folders
    // in place and must report no creation.
    LogCapture log;
    fileManager::init();
    EXPECT_EQ(log.count("Attempting to create folder "), 0);
    EXPECT_EQ(log.count("Creating Path "), 0);
    // value(0) gives an empty text when nothing was logged, so the check fails cleanly instead of
    // reading past the end of the list.
    EXPECT_EQ(log.lines().value(0), "qDebug(fileManager): Initializing fileManager Class");
}

TEST_F(FileManager, InitOnAFreshFolderLogsEachCreation)
{
    // With the whole tree gone, init has to make the base path once and then Help, Reports and
    // Temp, hence the counts 1, 3 and 3.
    ASSERT_TRUE(QDir(fileManager::baseDir.absolutePath()).removeRecursively());
    LogCapture log;
    fileManager::init();
    EXPECT_EQ(log.count("Creating Path "), 1);
    EXPECT_EQ(log.count("Attempting to create folder "), 3);
    EXPECT_EQ(log.count("Create Folder SUCCESS"), 3);
}

TEST_F(FileManager, ReleaseFoldersOnASecondRunFailFourTimesAndStay)
{
    // The first call is made before the capture and creates the folders. The second finds Releases
    // and its three subfolders there, so 1 + 3 creations are logged as FAIL, which here means "not
    // made anew" and not "missing".
    fileManager::createReleaseFolders();
    const QDir releases(fileManager::getTempFilePath("Releases"));
    for (const char *name : {"OstrelR", "OstrelS", "OstrelM"})
        EXPECT_TRUE(releases.exists(name)) << name;
    LogCapture log;
    fileManager::createReleaseFolders();
    EXPECT_EQ(log.count("Create Folder FAIL"), 4);
    EXPECT_TRUE(releases.exists("OstrelM"));
}

TEST_F(FileManager, PathHelpersPointIntoTheirFolders)
{
    const QString base = fileManager::baseDir.absolutePath();
    // An absolute name is returned as it is instead of being joined to the folder, and Qt counts a
    // resource path starting with ":/" as absolute too.
    EXPECT_EQ(fileManager::getFilePath(fileManager::baseDir, ":/tools/YAVO_Mower_Config.xml"),
              ":/tools/YAVO_Mower_Config.xml");
    EXPECT_EQ(fileManager::getFilePath(fileManager::baseDir, "/etc/x"), "/etc/x");
    EXPECT_EQ(fileManager::getHelpFilePath("m.pdf"), base + "/Help/m.pdf");
    EXPECT_EQ(fileManager::getReportsFilePath("r.xml"), base + "/Reports/r.xml");
    EXPECT_EQ(fileManager::getTempFilePath("t.bin"), base + "/Temp/t.bin");
    // This help folder lies beside the executable, not under baseDir.
    EXPECT_EQ(fileManager::getAppHelpFilePath("m.pdf"),
              QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("Help/m.pdf"));
}

TEST_F(FileManager, FirmwareUpdateConfigPathFollowsTheConfiguration)
{
    xml_config *config = xml_config::getInstance();
    // The configuration object is shared, so the former name is kept and put back on the last
    // line. The checks in between are EXPECT because a failing ASSERT would return before that
    // line.
    const QString old = config->getFirmwareUpdateConfigFile();
    config->setValue(E_Config_Key::FirmwareUpdateConfigFile, "first.xml");
    EXPECT_EQ(fileManager::getFirmwareUpdateConfigFilePath(), fileManager::getTempFilePath("first.xml"));
    config->setValue(E_Config_Key::FirmwareUpdateConfigFile, "second.xml");
    // The path must be worked out from the configuration at each call; one remembered from the
    // first call would still end in first.xml.
    EXPECT_EQ(fileManager::getFirmwareUpdateConfigFilePath(), fileManager::getTempFilePath("second.xml"));
    writeBytes(fileManager::getTempFilePath("second.xml"), "x");
    fileManager::removeFirmwareUpdateConfigFile();
    EXPECT_FALSE(QFile::exists(fileManager::getTempFilePath("second.xml")));
    config->setValue(E_Config_Key::FirmwareUpdateConfigFile, old);
}

TEST_F(FileManager, RemovingAMissingFileLogsEachStepAndFails)
{
    LogCapture log;
    EXPECT_FALSE(fileManager::removeTempFile("missing.bin"));
    const QString path = fileManager::getTempFilePath("missing.bin");
    // The whole list is compared, which fixes the wording, the order and the number of the lines.
    EXPECT_EQ(log.lines(), QStringList({"qDebug(fileManager): Attempting to remove file: " + path,
                                        "qDebug(fileManager): Checking if file exists: " + path,
                                        "qDebug(fileManager): File does not Exists",
                                        "qDebug(fileManager): File remove FAIL!"}));
}

TEST_F(FileManager, RemoveAndRenameReportTheirResult)
{
    writeBytes(fileManager::getHelpFilePath("a.pdf"), "a");
    EXPECT_TRUE(fileManager::helpFileExists("a.pdf"));
    EXPECT_TRUE(fileManager::renameFile(fileManager::getHelpFilePath("a.pdf"), fileManager::getHelpFilePath("b.pdf")));
    writeBytes(fileManager::getHelpFilePath("c.pdf"), "c");
    // The source exists, so only the occupied target can make this rename fail; a missing source
    // is tried separately below.
    EXPECT_FALSE(fileManager::renameFile(fileManager::getHelpFilePath("c.pdf"), fileManager::getHelpFilePath("b.pdf")));
    EXPECT_EQ(fileBytes(fileManager::getHelpFilePath("b.pdf")), "a");  // an existing target is not replaced
    EXPECT_FALSE(fileManager::renameFile(fileManager::getHelpFilePath("none"), fileManager::getHelpFilePath("d")));
    EXPECT_TRUE(fileManager::removeHelpFile("b.pdf"));
    EXPECT_FALSE(fileManager::pathExists(fileManager::getHelpFilePath("b.pdf")));
}

// --- names from outside ---------------------------------------------------------

struct NameCase {
    const char *label;
    QString name;
    // Chooses the branch of the test: paths equal to those of the unchecked getters, or empty
    // ones.
    bool plain;
};

void PrintTo(const NameCase &c, std::ostream *os)
{
    *os << c.label;
}

// Takes the parameter through WithParamInterface because FileManager already is a test fixture;
// TestWithParam would bring in a second Test base.
class PlainFileName : public FileManager, public ::testing::WithParamInterface<NameCase> {};

TEST_P(PlainFileName, IsAcceptedOrGivesAnEmptyPath)
{
    const NameCase &c = GetParam();
    EXPECT_EQ(fileManager::isPlainFileName(c.name), c.plain);
    const QString reports = fileManager::getCheckedReportsFilePath(c.name);
    const QString temp = fileManager::getCheckedTempFilePath(c.name);
    const QString help = fileManager::getCheckedHelpFilePath(c.name);
    if (c.plain) {
        // The expected path comes from the unchecked getter, so a checked getter may refuse a name
        // but not alter it.
        EXPECT_EQ(reports, fileManager::getReportsFilePath(c.name));
        EXPECT_EQ(temp, fileManager::getTempFilePath(c.name));
        EXPECT_EQ(help, fileManager::getHelpFilePath(c.name));
        EXPECT_EQ(fileManager::getCheckedReleaseFilePath("OstrelR", c.name),
                  fileManager::getTempFilePath("Releases/OstrelR/" + c.name));
    } else {
        EXPECT_TRUE(reports.isEmpty());
        EXPECT_TRUE(temp.isEmpty());
        EXPECT_TRUE(help.isEmpty());
        EXPECT_TRUE(fileManager::getCheckedAppHelpFilePath(c.name).isEmpty());
        EXPECT_TRUE(fileManager::getCheckedReleaseFilePath("OstrelR", c.name).isEmpty());
        // Here the refused name is the folder and the file name is a good one, so each of the two
        // arguments has to be checked by itself.
        EXPECT_TRUE(fileManager::getCheckedReleaseFilePath(c.name, "image.bin").isEmpty());
    }
}

// Dots count only as a whole name: image..v2.bin passes while "." and ".." do not. The Nul case
// passes its length, 7, because a conversion that stops at the NUL would leave just "a", a plain
// name.
INSTANTIATE_TEST_SUITE_P(Names, PlainFileName, ::testing::Values(
    NameCase{"Manual", "Zarbe_TKV40_Service_Manual.pdf", true},
    NameCase{"Report", "Report_123456789_271226123000.xml", true},
    NameCase{"DotsInside", "image..v2.bin", true},
    NameCase{"Blank", "my manual.pdf", true},
    NameCase{"Empty", "", false},
    NameCase{"Dot", ".", false},
    NameCase{"DotDot", "..", false},
    NameCase{"ParentPath", "../../.bashrc", false},
    NameCase{"Subfolder", "Manuals/x.pdf", false},
    NameCase{"Absolute", "/etc/passwd", false},
    NameCase{"Backslash", "..\\x.pdf", false},
    NameCase{"Resource", ":/tools/YAVO_Mower_Config.xml", false},
    NameCase{"Drive", "C:x.pdf", true},
    NameCase{"Nul", QString::fromLatin1("a\0b.pdf", 7), false},
    NameCase{"LineBreak", "a\nb.pdf", false}),
    [](const ::testing::TestParamInfo<NameCase> &info) { return std::string(info.param.label); });

TEST_F(FileManager, RefusedNameIsLoggedEscaped)
{
    LogCapture log;
    // The name holds both a slash and a line break; the line break has to reach the log escaped,
    // so that one refusal stays one line.
    EXPECT_TRUE(fileManager::getCheckedTempFilePath("../x\nforged line").isEmpty());
    // Has to be an ASSERT, since at(0) below needs a line to read.
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().at(0).startsWith("qDebug(fileManager): Refused file name"));
    EXPECT_FALSE(log.lines().at(0).contains('\n'));
}

}  // namespace
