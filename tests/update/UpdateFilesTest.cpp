// The rules of the firmware-update configuration file, of the Binary paths it names and
// of the version check, on small files of each shape.
#include "config/fileManager.h"
#include "config/log_text.h"
#include "server/log_capture.h"
#include "update/UpdateConfigFile.h"
#include "update/UpdateImage.h"
#include "update/Update_Base.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

namespace {

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// The last three fields are what search must return and leave in the delivery. Binary and version
// are checked whatever the outcome, so a case that finds nothing also fixes what may be left
// behind.
struct SearchCase {
    const char *name;
    const char *xml;
    const char *revision;
    UpdateConfigFile::Outcome outcome;
    const char *binary;
    const char *version;
};

void PrintTo(const SearchCase &c, std::ostream *os)
{
    *os << c.name;
}

// gtest makes a new fixture object for each test, so each case has its own folder, deleted with
// the object. A plain TEST_F uses this fixture too; it has no parameter and must not call
// GetParam.
class ConfigSearch : public ::testing::TestWithParam<SearchCase>
{
protected:
    // Returns a value, so a failed open is reported with EXPECT; ASSERT needs a void function. The
    // QFile closes and writes out its buffer when it goes out of scope, before the caller reads
    // the path. A second call replaces the content of conf.xml.
    QString write(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("conf.xml"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir m_dir;
};

using O = UpdateConfigFile::Outcome;

TEST_P(ConfigSearch, FindsTheDeliveryOfTheRevision)
{
    const SearchCase &c = GetParam();
    UpdateDelivery found;
    const O outcome = UpdateConfigFile::search(write(c.xml), QString::fromUtf8(c.revision),
                                               QStringLiteral("Description"), false, 2000, &found);
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(found.binary, QString::fromUtf8(c.binary));
    EXPECT_EQ(found.expectedVersion, QString::fromUtf8(c.version));
}

// D(...) is one delivery group of the document.
#define DOC(groups) "<?xml version=\"1.0\"?><Any><Other/><Deliveries>" groups "</Deliveries></Any>"

// A matching Revision stays in force for what follows in the same group, also in the next D, and
// ends with the group. The first Binary after it ends the search; a Description met on the way
// gives the expected version. So with B2 in one Version and /fw/b.bin in the next both are
// returned, while a Description behind the Binary is missed. VersionWithoutBinary is NotFound and
// still leaves B2 in the delivery, so the outcome has to be looked at first. The case names become
// test names and must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigSearch,
    ::testing::Values(
        SearchCase{"OneDelivery",
                   DOC("<G><D><Revision>A1</Revision><Version><Description>B2</Description><Binary>/fw/b.bin</Binary>"
                       "</Version></D></G>"),
                   "A1", O::Found, "/fw/b.bin", "B2"},
        SearchCase{"TwoDeliveriesTheFirstWins",
                   DOC("<G><D><Revision>A1</Revision><Version><Description>B2</Description><Binary>/fw/first.bin"
                       "</Binary></Version></D><D><Revision>A1</Revision><Version><Description>B3</Description>"
                       "<Binary>/fw/second.bin</Binary></Version></D></G>"),
                   "A1", O::Found, "/fw/first.bin", "B2"},
        SearchCase{"RevisionInTheFirstDeliveryBinaryInTheSecond",
                   DOC("<G><D><Revision>A1</Revision></D><D><Version><Description>B2</Description>"
                       "<Binary>/fw/b.bin</Binary></Version></D></G>"),
                   "A1", O::Found, "/fw/b.bin", "B2"},
        SearchCase{"MatchDoesNotCarryIntoTheNextGroup",
                   DOC("<G><D><Revision>A1</Revision></D></G><H><D><Version><Binary>/fw/b.bin</Binary></Version></D>"
                       "</H>"),
                   "A1", O::NotFound, "", ""},
        SearchCase{"VersionBeforeItsRevisionIsNotTaken",
                   DOC("<G><D><Version><Description>B2</Description><Binary>/fw/b.bin</Binary></Version>"
                       "<Revision>A1</Revision></D></G>"),
                   "A1", O::NotFound, "", ""},
        SearchCase{"VersionWithoutBinary",
                   DOC("<G><D><Revision>A1</Revision><Version><Description>B2</Description></Version></D></G>"),
                   "A1", O::NotFound, "", "B2"},
        SearchCase{"DescriptionAfterTheBinaryIsNotRead",
                   DOC("<G><D><Revision>A1</Revision><Version><Binary>/fw/b.bin</Binary><Description>B2"
                       "</Description></Version></D></G>"),
                   "A1", O::Found, "/fw/b.bin", ""},
        SearchCase{"ExpectedVersionFromAnEarlierVersionOfTheGroup",
                   DOC("<G><D><Revision>A1</Revision><Version><Description>B2</Description></Version>"
                       "<Version><Binary>/fw/b.bin</Binary></Version></D></G>"),
                   "A1", O::Found, "/fw/b.bin", "B2"},
        SearchCase{"TextsAreTakenAsWrittenNotTrimmed",
                   DOC("<G><D><Revision>A1</Revision><Version><Description> B2 </Description>"
                       "<Binary>/fw/b.bin </Binary></Version></D></G>"),
                   "A1", O::Found, "/fw/b.bin ", " B2 "},
        SearchCase{"RevisionWithASpaceDoesNotMatch",
                   DOC("<G><D><Revision>A1 </Revision><Version><Binary>/fw/b.bin</Binary></Version></D></G>"), "A1",
                   O::NotFound, "", ""},
        SearchCase{"OtherRevisionOnly",
                   DOC("<G><D><Revision>A0</Revision><Version><Binary>/fw/b.bin</Binary></Version></D></G>"), "A1",
                   O::NotFound, "", ""},
        SearchCase{"NotXml", "this is no configuration", "A1", O::Malformed, "", ""},
        SearchCase{"Truncated", "<?xml version=\"1.0\"?><Any><Deliveries><G><D><Revision>A1</Revision>", "A1",
                   O::Malformed, "", ""},
        SearchCase{"Empty", "", "A1", O::Malformed, "", ""}),
    [](const ::testing::TestParamInfo<SearchCase> &info) { return std::string(info.param.name); });

// A file from the server nested far deeper than any configuration, or far larger, is
// refused before the parser sees it (the parser would overflow the stack on the first).
TEST_F(ConfigSearch, HostileFilesAreMalformedNotParsed)
{
    // Every element is closed, so this is well-formed XML and only its depth can be the reason for
    // the refusal.
    const QByteArray deep = QByteArray("<a>").repeated(10000) + QByteArray("</a>").repeated(10000);
    // Spaces after the root element are allowed in XML and the delivery in front matches A1, so
    // without a limit on size this file would give Found; only the 2 MiB of padding makes it
    // Malformed.
    const QByteArray large = DOC("<G><D><Revision>A1</Revision><Version><Binary>/fw/b.bin</Binary></Version>"
                                 "</D></G>") + QByteArray(2 * 1024 * 1024, ' ');
    for (const QByteArray &bytes : {deep, large}) {
        UpdateDelivery found;
        EXPECT_EQ(UpdateConfigFile::search(write(bytes), QStringLiteral("A1"), QStringLiteral("Description"), false,
                                           2000, &found),
                  O::Malformed);
        EXPECT_TRUE(found.binary.isEmpty());
    }
}

TEST(ConfigSearchFile, MissingFileAndTheTagsOfTheRModelsLog)
{
    QTemporaryDir dir;
    EXPECT_EQ(UpdateConfigFile::search(dir.filePath(QStringLiteral("none.xml")), QStringLiteral("A1"),
                                       QStringLiteral("ReleaseVersion"), true, 2000, nullptr),
              O::CannotOpen);

    const QString path = dir.filePath(QStringLiteral("c.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(DOC("<G><D><Revision>2.1.7</Revision><Version><ReleaseVersion>2.2.0</ReleaseVersion>"
                   "<Binary>/Releases/OstrelR/r.bin</Binary></Version></D></G>"));
    // The QFile lives on to the end of the test, so it is closed by hand; otherwise its buffered
    // bytes might not be on disk when search opens the path.
    file.close();
    LogCapture log;
    UpdateDelivery found;
    ASSERT_EQ(UpdateConfigFile::search(path, QStringLiteral("2.1.7"), QStringLiteral("ReleaseVersion"), true, 2000,
                                       &found),
              O::Found);
    EXPECT_EQ(found.expectedVersion, QStringLiteral("2.2.0"));
    const QStringList lines = log.lines();
    // Lines are compared whole, so the leading spaces count: one for Deliveries, two for the
    // group, four for the delivery, five for the elements in it.
    for (const char *tag : {" Deliveries", "  G", "    D", "     Revision", "     Version"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(tag))) << tag;
    EXPECT_TRUE(lines.contains(QStringLiteral("Update binary = /Releases/OstrelR/r.bin")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Attempting to read c")));
}

// Text from outside: the mower's revision, the name of the downloaded file and the
// texts in it, and the parser's words about a broken file, which quote the file.
const char kHostileBytes[] = "A1\0\x01\x1b\x7f\x85\x9b\r\nFORGED line";
// The length is passed because the bytes hold a NUL, at which a plain conversion would stop after
// A1; the 1 taken off is the literal's own terminator. U+2028 does not exist in Latin-1, so it is
// added as a QChar.
const QString kHostile = QString::fromLatin1(kHostileBytes, int(sizeof kHostileBytes) - 1) + QChar(0x2028) + "x";

// Three searches with three outcomes bring out the different log lines: one that finds the binary,
// one with a revision that does not match, and one on a file that does not exist.
TEST(ConfigSearchFile, OutsideTextsReachTheLogEscaped)
{
    QTemporaryDir dir;
    // A file name may hold any byte but "/" and NUL.
    const QString name = QString::fromLatin1("c\x01\x1b\x7f") + QChar(0x85) + QChar(0x9b) + "\r\nFORGED" + QChar(0x2028);
    const QString path = dir.filePath(name + ".xml");
    // What the parser must make of the character references written below. A literal CR LF would
    // be normalised to a single LF, so references are needed; 0x01 and 0x1b are absent because XML
    // 1.0 does not allow them even as references.
    const QString binary = QString::fromLatin1("/fw/b\x7f") + QChar(0x85) + QChar(0x9b) + "\r\nFORGED" + QChar(0x2028) + ".bin";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(DOC("<G><D><Revision>A1</Revision><Version><Binary>/fw/b&#x7f;&#x85;&#x9b;&#xd;&#xa;FORGED&#x2028;.bin"
                   "</Binary></Version></D></G>"));
    file.close();

    LogCapture log;
    UpdateDelivery found;
    EXPECT_EQ(UpdateConfigFile::search(path, QStringLiteral("A1"), QStringLiteral("Description"), true, 2000, &found),
              O::Found);
    EXPECT_EQ(found.binary, binary);
    EXPECT_EQ(UpdateConfigFile::search(path, kHostile, QStringLiteral("Description"), true, 2000, &found),
              O::NotFound);
    EXPECT_EQ(UpdateConfigFile::search(dir.filePath(name + ".none"), kHostile, QStringLiteral("Description"), true,
                                       2000, &found),
              O::CannotOpen);
    const QStringList lines = log.lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Attempting to read ") + escapeForLog(name)));
    EXPECT_TRUE(lines.contains(QStringLiteral("Getting content from ") + escapeForLog(path)));
    EXPECT_TRUE(lines.contains(QStringLiteral("Update binary = ") + escapeForLog(binary)));
    EXPECT_TRUE(lines.contains(QStringLiteral("Getting binary Id for ") + escapeForLog(kHostile)));
    EXPECT_TRUE(lines.contains(QStringLiteral("Failed to open ") + escapeForLog(dir.filePath(name + ".none"))));
    // The checks above would pass even if an unescaped copy of a text stood elsewhere in the log,
    // so they are not enough alone.
    EXPECT_EQ(log.firstRawLine(), QString());
}

// The guard for XML from outside logs why it refused a file; the parser's text quotes
// the encoding name, so a name with a line break forged a whole log line.
TEST(ConfigSearchFile, RefusedFilesReasonReachesTheLogEscaped)
{
    QTemporaryDir dir;
    // The last entry is split into two literals because a hex escape takes all hex digits that
    // follow, and the F of FORGED is one. The bytes above 0x7f are UTF-8: 0xc2 0x85 is U+0085,
    // 0xe2 0x80 0xa8 is U+2028.
    const QByteArray encodings[] = {"x\nFORGED line", "x\r\nFORGED", "x\x01\x1b", "x\xc2\x85\xc2\x9b", "x\x7f",
                                    "x\xe2\x80\xa8" "FORGED"};
    int n = 0;
    for (const QByteArray &encoding : encodings) {
        const QString path = dir.filePath(QStringLiteral("e%1.xml").arg(n++));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\" encoding=\"" + encoding + "\"?><Any/>");
        file.close();
        // A new capture for each file, so that a line logged for an earlier encoding cannot
        // satisfy the checks for this one.
        LogCapture log;
        EXPECT_EQ(UpdateConfigFile::search(path, QStringLiteral("A1"), QStringLiteral("Description"), true, 2000, nullptr),
                  O::Malformed)
            << encoding.toHex().constData();
        EXPECT_TRUE(log.contains(QStringLiteral("XML file refused: "))) << encoding.toHex().constData();
        EXPECT_EQ(log.firstRawLine(), QString()) << encoding.toHex().constData();
    }
}

// What a Binary text may be, and where each update keeps the image it names.
TEST(UpdateBinaryPath, StaysBelowTheUpdateFolderAndEndsInAPlainName)
{
    fileManager::init();
    const QString temp = fileManager::tempDir().absolutePath();
    // Where below is false, both local paths are refused as well. The release path is the stricter
    // one: a name directly below the root or in one folder of Releases passes, but /fw/main_v2.bin
    // and a further subfolder do not, although both have a temp path. The temp path keeps only the
    // last part, so images of the same name in different folders share one temp path.
    const struct {
        const char *binary;
        bool below;
        const char *inTemp;     // main unit: Temp/<last part>; "" refused
        const char *inRelease;  // R model: below Temp under the text; "" refused
    } cases[] = {
        {"/fw/main_v2.bin", true, "main_v2.bin", ""},
        {"/r.bin", true, "r.bin", "r.bin"},
        {"/Releases/OstrelR/r.bin", true, "r.bin", "Releases/OstrelR/r.bin"},
        {"/Releases/Any/r.bin", true, "r.bin", "Releases/Any/r.bin"},
        {"/Releases/OstrelR/sub/r.bin", true, "r.bin", ""},
        {"fw/main.bin", false, "", ""},
        {"_old/main.bin", false, "", ""},
        {"", false, "", ""},
        {"/", false, "", ""},
        {"/fw/", false, "", ""},
        {"//etc/passwd", false, "", ""},
        {"/../main.bin", false, "", ""},
        {"/fw/../../main.bin", false, "", ""},
        {"/Releases/../../r.bin", false, "", ""},
        {"/fw/..", false, "", ""},
        {"/fw/.", false, "", ""},
        {"/fw\\..\\..\\main.bin", false, "", ""},
        {"/fw/:main.bin", false, "", ""},
        {"/fw/main.bin\n", false, "", ""},
        {"/fw/ma\tin.bin", false, "", ""},
    };
    for (const auto &c : cases) {
        const QString binary = QString::fromLatin1(c.binary);
        EXPECT_EQ(UpdateImage::isBelowUpdateFolder(binary), c.below) << c.binary;
        // An empty entry becomes an empty QString, the sign of a refusal; without the condition
        // the expected value would be the Temp folder itself with a slash.
        const QString inTemp = *c.inTemp ? temp + QLatin1Char('/') + QLatin1String(c.inTemp) : QString();
        const QString inRelease = *c.inRelease ? temp + QLatin1Char('/') + QLatin1String(c.inRelease) : QString();
        EXPECT_EQ(UpdateImage::tempPath(binary), inTemp) << c.binary;
        EXPECT_EQ(UpdateImage::releasePath(binary), inRelease) << c.binary;
    }
    EXPECT_EQ(UpdateImage::remotePath(QStringLiteral("/srv/update"), QStringLiteral("/fw/main_v2.bin")),
              QStringLiteral("/srv/update/fw/main_v2.bin"));
}

// Exactly two characters more are accepted: 2.05-b agrees with 2.05, while 2.05b has one more and
// 2.05-bc three. Case counts. With an empty expected version, which search can return together
// with Found when the Description follows the Binary, a mower text of up to two characters agrees
// and abc does not.
TEST(UpdateVersionCheck, ExpectedVersionOrItWithTwoCharactersMore)
{
    const struct {
        const char *mower;
        const char *expected;
        bool agree;
    } cases[] = {
        {"2.05", "2.05", true}, {"2.05-b", "2.05", true}, {"2.05b", "2.05", false}, {"2.05-bc", "2.05", false},
        {"2.06", "2.05", false}, {"", "", true},       {"a", "", true},          {"ab", "", true},
        {"abc", "", false},      {"2.05", "2.0", false}, {"A1.05.001", "a1.05.001", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UpdateImage::versionsAgree(QString::fromLatin1(c.mower), QString::fromLatin1(c.expected)), c.agree)
            << c.mower << " / " << c.expected;
}

// The value is 30 plus 40 times the bytes sent over the image size, rounded down: 1024 of 2500
// gives 30 + 16.38, so 46, and 2048 gives 30 + 32.77, so 62, not 63. The last call passes the true
// size of 2500; the 3072 bytes of three full blocks would give 79 and overshoot the 70.
TEST(UpdateTransferProgress, ThirtyToSeventyOverTheImage)
{
    // 2500 bytes: three blocks; 3000 bytes likewise.
    EXPECT_EQ(UpdateImage::transferProgress(1024, 2500), 46);
    EXPECT_EQ(UpdateImage::transferProgress(2048, 2500), 62);
    EXPECT_EQ(UpdateImage::transferProgress(2500, 2500), 70);
    EXPECT_EQ(UpdateImage::transferProgress(1024, 3000), 43);
    EXPECT_EQ(UpdateImage::transferProgress(2048, 3000), 57);
    EXPECT_EQ(UpdateImage::transferProgress(qint64(2) * 1024 * 1024, qint64(2) * 1024 * 1024), 70);
}

}  // namespace

// The version comes from the mower and the binary path from the server's file: the
// report line keeps its form and stays well-formed whatever they hold.
TEST(UpdateReportLines, OutsideTextsAreEscapedInTheirExactForm)
{
    EXPECT_EQ(Update_Base::swUpdateVersionLine(QStringLiteral("A1.05.001"), "PASS", QStringLiteral("/fw/b.bin")),
              QStringLiteral("<SWUpdate Version=\"A1.05.001\" Result=\"PASS\" Binary=\"/fw/b.bin\" />"));
    // The quote in the version would otherwise end the Version attribute, and the bare ampersand
    // in the path would make the line invalid XML. The slash needs no escaping and stays as it is.
    EXPECT_EQ(Update_Base::swUpdateVersionLine(QStringLiteral("2\"/><x"), "FAIL", QStringLiteral("/fw/a&b.bin")),
              QStringLiteral("<SWUpdate Version=\"2&quot;/&gt;&lt;x\" Result=\"FAIL\" Binary=\"/fw/a&amp;b.bin\" />"));
    // Without a reason the element closes itself with no space before the slash, unlike the
    // version line; a reason becomes the element's text.
    EXPECT_EQ(Update_Base::swUpdateFailLine(), QStringLiteral("<SWUpdate Result=\"FAIL\"/>"));
    EXPECT_EQ(Update_Base::swUpdateFailLine(QStringLiteral("Failed to get binary from server.")),
              QStringLiteral("<SWUpdate Result=\"FAIL\">Failed to get binary from server.</SWUpdate>"));
}
