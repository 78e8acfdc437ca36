/*
 * Checks the life of a service report file: created with a header, filled line by line, renamed
 * when the serial number changes, closed with an end element and sent over SFTP. Most of the
 * checks compare the bytes on disk, since the order and form of the lines are what readers of the
 * file depend on. The first fixture holds the clock still so that names and dates can be written
 * out in full; the second moves the data folder to a small disk and fills it, to see what becomes
 * of a report that cannot be written whole.
 */
#include "server/ServiceReport.h"
#include "log_capture.h"
#include "support/SmallFilesystem.h"
#include "test_peers.h"

#include "config/fileManager.h"
#include "config/xml_config.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Appears as 210524143005 both in file names and in the Date element.
const QDateTime kCreated(QDate(2024, 5, 21), QTime(14, 30, 5));

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ServiceReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fileManager::init();
        // The lambda reads m_now at the time of the call, so a test moves the clock simply by
        // assigning to m_now.
        m_report.setClock([this] { return m_now; });
        QDir reports(fileManager::reportsDir);
        // Empties the Reports folder, so that reportFiles() lists just what the current test has
        // made.
        for (const QString &f : reports.entryList(QDir::Files))
            reports.remove(f);
    }
    QStringList reportFiles() const { return QDir(fileManager::reportsDir).entryList(QDir::Files); }

    QDateTime m_now = kCreated;
    ServiceReport m_report;
};

TEST_F(ServiceReportTest, NameAndHeaderAreExact)
{
    ASSERT_TRUE(m_report.Create(QStringLiteral("912600325"), QStringLiteral("Germany"),
                                QStringLiteral("Devtown")));
    EXPECT_EQ(m_report.fileName(), QStringLiteral("Report_912600325_210524143005.xml"));
    EXPECT_EQ(m_report.filePath(), fileManager::getReportsFilePath(m_report.fileName()));
    // Close writes the end element, so the exact comparison can come only after it.
    m_report.Close();
    EXPECT_EQ(readFile(m_report.filePath()),
              QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                         "<report>\n"
                         "<Date>210524143005</Date>\n"
                         "<Country>Germany</Country>\n"
                         "<Dealer>Devtown</Dealer>\n"
                         "<MowerInfo SerialNumber=\"912600325\"/>\n"
                         "</report>\n"));
}

struct EscapeCase {
    const char *in;
    const char *out;
};

// Gives the case its label: "Smith & Sons" becomes Smith___Sons, one underscore for each character
// that is not a letter or digit.
void PrintTo(const EscapeCase &c, std::ostream *os)
{
    *os << caseLabel(c.in);
}

class ReportEscape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(ReportEscape, EscapesForTextAndAttributes)
{
    EXPECT_EQ(ServiceReport::EscapeXml(QString::fromUtf8(GetParam().in)), QString::fromUtf8(GetParam().out));
}

// Line breaks and tabs become character references, because an XML parser would turn raw ones
// inside an attribute into spaces. The bell character is not allowed in XML 1.0 in any form and is
// dropped. Text that looks escaped already is escaped once more, so that reading it back gives
// just what was put in. The bell literal is split in two because the e of "end" would otherwise
// count as a further hex digit.
INSTANTIATE_TEST_SUITE_P(
    Values, ReportEscape,
    ::testing::Values(EscapeCase{"Smith & Sons", "Smith &amp; Sons"},
                      EscapeCase{"<b>\"x\"</b>", "&lt;b&gt;&quot;x&quot;&lt;/b&gt;"},
                      EscapeCase{"it's", "it&apos;s"},
                      EscapeCase{"two\nlines\r\tx", "two&#10;lines&#13;&#9;x"},
                      EscapeCase{"bell\x07" "end", "bellend"},
                      EscapeCase{"M\xc3\xbcller", "M\xc3\xbcller"},
                      EscapeCase{"&amp;", "&amp;amp;"}));

TEST_F(ServiceReportTest, HostileValuesKeepTheFileWellFormed)
{
    const QString dealer = QStringLiteral("Müller & Söhne <GmbH>");
    const QString serial = QStringLiteral("91\"26'00325");
    ASSERT_TRUE(m_report.Create(serial, QStringLiteral("Deutschland\n<x>"), dealer));
    m_report.WriteLine(ServiceReport::Element(
        QStringLiteral("Test"), {{QStringLiteral("Name"), QStringLiteral("A \"quoted\" & <odd> name")},
                                 {QStringLiteral("Result"), QStringLiteral("PASS")}}));
    m_report.WriteDealer(dealer);
    m_report.Close();
    const QByteArray bytes = readFile(m_report.filePath());
    EXPECT_TRUE(bytes.contains("<Dealer>M\xc3\xbcller &amp; S\xc3\xb6hne &lt;GmbH&gt;</Dealer>\n"));
    // The nine are the declaration, the root's start, Date, Country, Dealer, MowerInfo, Test, the
    // second Dealer and the root's end. The line break inside the country is written as a
    // reference and adds none.
    EXPECT_EQ(bytes.count('\n'), 9);  // one element a line, whatever the values hold

    QDomDocument doc;
    QString error;
    // Reading the file back with a real parser shows that the escaping can be undone, not just
    // that it looks right.
    ASSERT_TRUE(doc.setContent(bytes, &error)) << error.toStdString();
    const QDomElement root = doc.documentElement();
    EXPECT_EQ(root.firstChildElement(QStringLiteral("Dealer")).text(), dealer);
    EXPECT_EQ(root.firstChildElement(QStringLiteral("MowerInfo")).attribute(QStringLiteral("SerialNumber")), serial);
    EXPECT_EQ(root.firstChildElement(QStringLiteral("Test")).attribute(QStringLiteral("Name")),
              QStringLiteral("A \"quoted\" & <odd> name"));
}

TEST_F(ServiceReportTest, LinesWithoutAnOpenReportAreDropped)
{
    // No report has been created yet, so the line has nowhere to go, Close has nothing to end and
    // Rename reports failure; none of them may create a file.
    m_report.WriteLine(QStringLiteral("<Test Name=\"x\" Result=\"PASS\"/>"));
    m_report.Close();
    EXPECT_FALSE(m_report.Rename(QStringLiteral("912600326")));
    EXPECT_TRUE(reportFiles().isEmpty());

    ASSERT_TRUE(m_report.Create(QStringLiteral("912600325"), QString(), QString()));
    m_report.Close();
    // Kept as the reference for the calls below, which must leave a closed report untouched.
    const QByteArray closed = readFile(m_report.filePath());
    m_report.WriteLine(QStringLiteral("<Late/>"));
    m_report.Close();  // a second Close writes no second end
    EXPECT_EQ(readFile(m_report.filePath()), closed);
    EXPECT_TRUE(closed.endsWith("<MowerInfo SerialNumber=\"912600325\"/>\n</report>\n"));
    EXPECT_EQ(closed.count("</report>"), 1);
}

TEST_F(ServiceReportTest, SerialThatWouldMakeAPathIsRefused)
{
    // The serial becomes part of the file name, so one with path separators has to fail before a
    // file is made.
    EXPECT_FALSE(m_report.Create(QStringLiteral("../../evil"), QString(), QString()));
    EXPECT_FALSE(m_report.isOpen());
    EXPECT_TRUE(reportFiles().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(fileManager::reportsDir).absoluteFilePath(QStringLiteral("../.."))
                                   + QStringLiteral("/evil_210524143005.xml")));
}

TEST_F(ServiceReportTest, RenameKeepsTheLinesAndRecordsTheNewSerial)
{
    ASSERT_TRUE(m_report.Create(QStringLiteral("912600325"), QStringLiteral("Germany"), QStringLiteral("D")));
    m_report.WriteLine(QStringLiteral("<Test Name=\"Battery\" Result=\"PASS\"/>"));
    const QString oldPath = m_report.filePath();
    // 75 seconds after 14:30:05 is 14:31:20, so the new name ends in 143120 while the Date element
    // keeps the time of creation.
    m_now = kCreated.addSecs(75);
    ASSERT_TRUE(m_report.Rename(QStringLiteral("912600399")));
    m_report.WriteLine(QStringLiteral("<Setting Name=\"Region\"/>"));
    m_report.Close();

    EXPECT_FALSE(QFileInfo::exists(oldPath));
    EXPECT_EQ(m_report.fileName(), QStringLiteral("Report_912600399_210524143120.xml"));
    EXPECT_EQ(reportFiles(), QStringList{m_report.fileName()});
    // The header still holds the first serial under SerialNumber. The rename adds a line of its
    // own with the attribute serial, and lines written later follow it in the same file.
    EXPECT_EQ(readFile(m_report.filePath()),
              QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<report>\n"
                         "<Date>210524143005</Date>\n<Country>Germany</Country>\n<Dealer>D</Dealer>\n"
                         "<MowerInfo SerialNumber=\"912600325\"/>\n"
                         "<Test Name=\"Battery\" Result=\"PASS\"/>\n"
                         "<MowerInfo serial=\"912600399\"/>\n"
                         "<Setting Name=\"Region\"/>\n"
                         "</report>\n"));
}

// A serial number read from the mower never makes a path: the report keeps its name,
// and the change is still recorded in it.
TEST_F(ServiceReportTest, RenameToASerialThatWouldMakeAPathKeepsTheName)
{
    ASSERT_TRUE(m_report.Create(QStringLiteral("912600325"), QStringLiteral("Germany"), QStringLiteral("D")));
    const QString name = m_report.fileName();
    // With the clock moved, a rename that took place would also change the time in the name, so an
    // equal name shows that the file was not renamed at all.
    m_now = kCreated.addSecs(75);
    for (const QString &serial : {QStringLiteral("../../evil"), QStringLiteral("a/b")}) {
        // Unlike Create, Rename returns true for such a serial, because the report goes on under
        // its old name and the change is recorded.
        EXPECT_TRUE(m_report.Rename(serial)) << serial.toStdString();
        EXPECT_TRUE(m_report.isOpen());
        EXPECT_EQ(m_report.fileName(), name) << serial.toStdString();
    }
    m_report.Close();
    EXPECT_EQ(reportFiles(), QStringList{name});
    const QByteArray bytes = readFile(m_report.filePath());
    EXPECT_TRUE(bytes.endsWith("<MowerInfo serial=\"../../evil\"/>\n<MowerInfo serial=\"a/b\"/>\n</report>\n"))
        << bytes.constData();
    EXPECT_FALSE(QFileInfo::exists(QDir(fileManager::reportsDir).absoluteFilePath(QStringLiteral("../.."))
                                   + QStringLiteral("/evil_210524143120.xml")));
}

TEST_F(ServiceReportTest, SendWithoutLoginFailsAndKeepsTheFile)
{
    ASSERT_TRUE(m_report.Create(QStringLiteral("912600325"), QString(), QString()));
    // Server, port and password are all filled in, so the empty login is the one value left to
    // complain about and no running server is needed.
    xml_config::getInstance()->setRemoteServer(QStringLiteral("127.0.0.1"));
    xml_config::getInstance()->setRemoteServerSFTPPort(QStringLiteral("22"));
    xml_config::getInstance()->setLogin(QString());
    xml_config::getInstance()->setPassword(QStringLiteral("pw"));
    EXPECT_FALSE(m_report.Send());
    EXPECT_EQ(m_report.m_lastError, QStringLiteral("Invalid login."));
    // Send closes the report even though it fails, so the file on disk is whole, with its end
    // element.
    EXPECT_FALSE(m_report.isOpen());
    EXPECT_TRUE(readFile(m_report.filePath()).endsWith("</report>\n"));
}

TEST_F(ServiceReportTest, SendBeforeAnyCreateFails)
{
    REQUIRE_SFTP_SERVER();
    ASSERT_TRUE(peers::trustTestServerKey());
    peers::useTestServerInConfig();
    xml_config::getInstance()->setReportFolderOnServer(QStringLiteral("ZLT_TKV40_TKV70/Reports/"));
    // Server, key and login are all in order here, so the failure can only come from there being
    // no report to send.
    EXPECT_FALSE(m_report.Send());
}

// The whole life of a report: created, written, renamed, sent, and then found on the
// server byte for byte.
TEST_F(ServiceReportTest, SentReportIsOnTheServerByteForByte)
{
    REQUIRE_SFTP_SERVER();
    ASSERT_TRUE(peers::trustTestServerKey());
    peers::useTestServerInConfig();
    xml_config::getInstance()->setReportFolderOnServer(QStringLiteral("ZLT_TKV40_TKV70/Reports/"));

    // a serial of this run only, so parallel runs never share a report name
    const QString serial = QStringLiteral("9%1").arg(QDateTime::currentMSecsSinceEpoch() % 100000000, 8, 10, QLatin1Char('0'));
    m_report.setClock({});
    ASSERT_TRUE(m_report.Create(serial, QStringLiteral("Germany"), QStringLiteral("Müller & Co")));
    m_report.WriteLine(ServiceReport::Element(QStringLiteral("Test"), {{QStringLiteral("Name"), QStringLiteral("Battery")},
                                                                      {QStringLiteral("Result"), QStringLiteral("PASS")}}));
    // Renamed before sending, so the upload has to use the new name and the lines written on both
    // sides of the change.
    ASSERT_TRUE(m_report.Rename(serial + QStringLiteral("1")));
    m_report.WriteLine(ServiceReport::Element(QStringLiteral("Work"), {{QStringLiteral("Name"), QStringLiteral("LDC")}}));
    ASSERT_TRUE(m_report.Send()) << m_report.m_lastError.toStdString();

    const QByteArray local = readFile(m_report.filePath());
    // The test never calls Close itself; Send has to write the end element before it uploads.
    ASSERT_TRUE(local.endsWith("</report>\n"));
    const QString onServer = peers::sftpHome() + QStringLiteral("/ZLT_TKV40_TKV70/Reports/") + m_report.fileName();
    EXPECT_EQ(readFile(onServer), local);

    // A separate client fetches the file too, so the report is checked through the protocol as
    // well as on the server's disk.
    SFTP_Client check;
    peers::useTestServer(check);
    ASSERT_TRUE(check.Connect());
    QTemporaryDir dir;
    ASSERT_TRUE(check.Download(QStringLiteral("ZLT_TKV40_TKV70/Reports/") + m_report.fileName(),
                               dir.filePath(QStringLiteral("copy.xml"))));
    check.Disconnect();
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("copy.xml"))), local);
    QFile::remove(onServer);
}

// The Reports folder on a small disk that the test fills up.
class ServiceReportOnFullDisk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_SMALL_FILESYSTEM(m_disk);
        m_oldData = qgetenv("XDG_DATA_HOME");
        // Set once the old value is saved. When the macro above ends SetUp early, it stays false
        // and TearDown leaves the environment alone.
        m_moved = true;
        qputenv("XDG_DATA_HOME", m_disk.path().toUtf8());
        // Has to follow the change of XDG_DATA_HOME, so that the report folders are set up on the
        // small disk.
        fileManager::init();
    }
    void TearDown() override
    {
        if (m_moved) {
            // A variable that was unset before comes back as an empty one, which the XDG base
            // directory rules treat the same way.
            qputenv("XDG_DATA_HOME", m_oldData);
            fileManager::init();
        }
    }
    static QString uniqueSerial()
    {
        // The last eight digits of the millisecond clock, padded with zeros, after a 9: a
        // remainder of 1805123 gives 901805123.
        return QStringLiteral("9%1").arg(QDateTime::currentMSecsSinceEpoch() % 100000000, 8, 10, QLatin1Char('0'));
    }
    static QString testLine(int i)
    {
        return ServiceReport::Element(QStringLiteral("Test"), {{QStringLiteral("Name"), QStringLiteral("Line %1").arg(i)},
                                                              {QStringLiteral("Result"), QStringLiteral("PASS")}});
    }

    // Declared first and so destroyed last: the report lets go of its file before the disk goes
    // away.
    SmallFilesystem m_disk;
    QByteArray m_oldData;
    bool m_moved = false;
    ServiceReport m_report;
};

// With the disk full the report was cut mid-line after a few lines, Close said nothing
// and Send uploaded the cut file as if whole. Now the report knows it is incomplete,
// keeps what it holds, writes nothing after the gap and is never sent.
TEST_F(ServiceReportOnFullDisk, CutReportIsKeptAndNeverSent)
{
    // The server is optional here: without it the local checks still run, and just the look into
    // the server's folder is left out.
    const bool withServer = !peers::sftpPort().isEmpty() && test_settings::kHaveDevSecrets;
    if (withServer) {
        ASSERT_TRUE(peers::trustTestServerKey());
        peers::useTestServerInConfig();
    }
    xml_config::getInstance()->setReportFolderOnServer(QStringLiteral("ZLT_TKV40_TKV70/Reports/"));
    // The header is written while there is still room, so the cut falls among the lines that
    // follow.
    ASSERT_TRUE(m_report.Create(uniqueSerial(), QStringLiteral("Germany"), QStringLiteral("Devtown")));
    LogCapture log;
    ASSERT_TRUE(m_disk.fill());
    // About 11 KB of lines. The disk block that already belongs to the file may still take some of
    // them after the disk is full, so a few lines might not be enough to reach the failure.
    for (int i = 0; i < 300; ++i)
        m_report.WriteLine(testLine(i));
    EXPECT_TRUE(m_report.isIncomplete());
    const QByteArray cut = readFile(m_report.filePath());
    // The numbered lines make the gap provable: the last one must be missing from the file.
    EXPECT_FALSE(cut.contains(testLine(299).toUtf8()));
    EXPECT_TRUE(log.contains(QStringLiteral("could not be written whole"))) << log.lines().join('\n').toStdString();

    // Room again: a later line would hide the gap, and an end element would make the
    // cut file look whole.
    m_disk.release();
    m_report.WriteLine(testLine(300));
    m_report.Close();
    EXPECT_EQ(readFile(m_report.filePath()), cut);
    EXPECT_TRUE(m_report.isIncomplete());

    EXPECT_FALSE(m_report.Send());
    EXPECT_EQ(m_report.m_lastError, QStringLiteral("The report file is incomplete; it is not sent."));
    EXPECT_EQ(readFile(m_report.filePath()), cut) << "the local file must stay as it is";
    if (withServer) {
        const QDir folder(peers::sftpHome() + QStringLiteral("/ZLT_TKV40_TKV70/Reports"));
        // The wildcards on both sides and the Hidden flag would also find an upload left under a
        // temporary name built around the report's name.
        EXPECT_TRUE(folder.entryList({QStringLiteral("*") + m_report.fileName() + QStringLiteral("*")},
                                     QDir::Files | QDir::Hidden)
                        .isEmpty())
            << "the cut report reached the server";
    }

    // The next report of the run starts whole again.
    ASSERT_TRUE(m_report.Create(uniqueSerial() + QStringLiteral("1"), QString(), QString()));
    // The incomplete mark belongs to one file; Create clears it, or no later report could be sent.
    EXPECT_FALSE(m_report.isIncomplete());
    m_report.Close();
    EXPECT_TRUE(readFile(m_report.filePath()).endsWith("</report>\n"));
}

// A header that cannot be written leaves no report and no cut file behind.
TEST_F(ServiceReportOnFullDisk, ReportThatCannotTakeItsHeaderIsNotCreated)
{
    // Filled before Create this time, so it is the header that fails.
    ASSERT_TRUE(m_disk.fill());
    EXPECT_FALSE(m_report.Create(uniqueSerial(), QStringLiteral("Germany"), QStringLiteral("Devtown")));
    EXPECT_FALSE(m_report.isOpen());
    // Incomplete describes a report that exists but was cut; here there is none, so the mark must
    // not be set.
    EXPECT_FALSE(m_report.isIncomplete());
    EXPECT_TRUE(QDir(fileManager::reportsDir).entryList(QDir::Files).isEmpty());
}

}  // namespace
