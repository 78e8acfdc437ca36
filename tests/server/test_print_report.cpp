/*
 * Checks the text that a report's XML is turned into and how the resulting blocks are spread over
 * pages. The first tests call static functions on a date or on XML held in memory, with no
 * printer. The PrintToPdf tests write a file to a temporary folder and construct a Print_Report on
 * it; the constructor does the printing, so outcome, page count and block positions are read
 * straight afterwards. Date lines depend on the time zone of the whole process, which is why tests
 * that compare them hold a TimeZone object while they do so.
 */
#include "server/Print_Report.h"
#include "server/ServiceReport.h"
#include "test_peers.h"

#include "config/fileManager.h"
#include "yavo_build_settings.h"

#include <QBuffer>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ctime>

namespace {

// Sets the PC's time zone for one test and puts the old one back.
class TimeZone
{
public:
    // The old value is read in the initializer list, before the body overwrites it. qgetenv gives
    // an empty array both for an unset and for an empty variable, so m_had keeps the two apart.
    explicit TimeZone(const char *tz) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ"))
    {
        qputenv("TZ", tz);
        // The C library keeps its own copy of the zone; tzset makes it read TZ again.
        tzset();
    }
    ~TimeZone()
    {
        // An empty TZ is not the same as none: the C library takes empty as UTC, but falls back to
        // the system's zone when the variable is unset.
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool m_had;
    QByteArray m_old;
};

// The date is day, month, year, hour, minute and second in two digits each, so 210524143005 is
// printed as 21/05/24 14:30:05.
struct ZoneCase {
    const char *tz;
    const char *date;
    const char *expected;
};

// Must stay in the namespace of ZoneCase, where googletest finds it by argument lookup. The first
// case is labelled Europe_Berlin_210524143005.
void PrintTo(const ZoneCase &c, std::ostream *os)
{
    *os << caseLabel(c.tz) << '_' << caseLabel(c.date);
}

class PrintZoneLabel : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(PrintZoneLabel, DateLineInTheLocalZone)
{
    languages init;
    const TimeZone zone(GetParam().tz);
    EXPECT_EQ(Print_Report::dateText(QString::fromLatin1(GetParam().date)), QString::fromLatin1(GetParam().expected))
        << GetParam().tz;
}

// The label follows the offset and summer time, not the zone's own abbreviation: UTC prints as WET
// and London in May as WEST. Istanbul, at UTC+3 all year, gives FET, while Helsinki in summer has
// the same offset but gives EEST. Other offsets print as whole hours, so St. John's at UTC-3:30
// becomes UTC-3. EST5 is a POSIX zone string, whose sign is reversed: it means five hours behind
// UTC. Text that is no date comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Zones, PrintZoneLabel,
    ::testing::Values(ZoneCase{"Europe/Berlin", "210524143005", "21/05/24 14:30:05 CEST"},
                      ZoneCase{"Europe/Berlin", "150124080000", "15/01/24 08:00:00 CET"},
                      ZoneCase{"UTC", "210524143005", "21/05/24 14:30:05 WET"},
                      ZoneCase{"Europe/London", "210524143005", "21/05/24 14:30:05 WEST"},
                      ZoneCase{"Europe/London", "150124080000", "15/01/24 08:00:00 WET"},
                      ZoneCase{"Europe/Helsinki", "210524143005", "21/05/24 14:30:05 EEST"},
                      ZoneCase{"Europe/Helsinki", "150124080000", "15/01/24 08:00:00 EET"},
                      ZoneCase{"Europe/Istanbul", "210524143005", "21/05/24 14:30:05 FET"},
                      ZoneCase{"EST5", "210524143005", "21/05/24 14:30:05 UTC-5"},
                      ZoneCase{"Asia/Tokyo", "210524143005", "21/05/24 14:30:05 UTC+9"},
                      ZoneCase{"America/St_Johns", "150124080000", "15/01/24 08:00:00 UTC-3"},
                      ZoneCase{"UTC", "not a date", "not a date"}));

QStringList blocksOf(const QByteArray &xml)
{
    QBuffer buffer;
    // The data has to be set before open(), because QBuffer ignores setData while it is open.
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    return Print_Report::blockTexts(&buffer);
}

TEST(PrintReport, BlockTextsOfEveryKindOfLine)
{
    languages init;
    const TimeZone zone("Europe/Berlin");
    // Nine elements inside the root give nine blocks, in file order. Name and Result share the
    // first line of a block and the other attributes follow as bullets; for Work the element's
    // text stands where Result would. Both spellings of the serial attribute, SerialNumber and
    // serial, get the same label.
    const QStringList blocks = blocksOf(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<report>\n<Date>210524143005</Date>\n"
        "<Country>Germany</Country>\n<Dealer>M\xc3\xbcller &amp; Co</Dealer>\n"
        "<MowerInfo SerialNumber=\"912600325\"/>\n"
        "<Test Name=\"Battery\" Result=\"PASS\" Voltage=\"21.3\" Current=\"1.2\"/>\n"
        "<Setting Name=\"Region\" Value=\"EU\"/>\n<Work Name=\"LDC\">done</Work>\n"
        "<MowerVersionInfo uC1_Revision=\"1.2\" HW_Revision=\"3\"/>\n"
        "<MowerInfo serial=\"912600399\"/>\n</report>\n");
    // The build setting changes the words for serial number, test and setting; the other labels
    // are the same in both builds.
    const bool pelix = build_settings::kIsPelix;
    const QStringList expected{
        QStringLiteral("Date & Time 21/05/24 14:30:05 CEST"),
        QStringLiteral("Country: Germany"),
        QStringLiteral("Dealer / Service Center: Müller & Co"),
        pelix ? QStringLiteral("Frame Number: 912600325") : QStringLiteral("Serial No: 912600325"),
        (pelix ? QStringLiteral("Diagnostic") : QStringLiteral("Test"))
            + QStringLiteral(": Battery = PASS   \n\t• Voltage = 21.3\n\t• Current = 1.2"),
        (pelix ? QStringLiteral("Setup") : QStringLiteral("Setting")) + QStringLiteral(": Region\n\t• Value = EU"),
        QStringLiteral("Work: LDC = done"),
        QStringLiteral("Mower Firmware Versions: \n\t• uC1_Revision = 1.2\n\t• HW_Revision = 3"),
        pelix ? QStringLiteral("Frame Number: 912600399") : QStringLiteral("Serial No: 912600399"),
    };
    EXPECT_EQ(blocks, expected);
}

TEST(PrintReport, OpenOrForeignReportsPrintWhatIsWhole)
{
    languages init;
    // an open report has no end line: everything before the end is printed
    EXPECT_EQ(blocksOf("<?xml version=\"1.0\"?>\n<report>\n<Country>DE</Country>\n<Dealer>D</Dealer>\n").size(), 2);
    // a broken line stops the printing there
    EXPECT_EQ(blocksOf("<report>\n<Country>DE</Country>\n<Dealer>D\n<Work Name=\"x\"/>\n</report>\n").size(), 1);
    EXPECT_TRUE(blocksOf("<other>\n<Country>DE</Country>\n</other>\n").isEmpty());
    EXPECT_TRUE(blocksOf("").isEmpty());
}

class PrintToPdf : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fileManager::init();
        ASSERT_TRUE(m_dir.isValid());
    }
    // The name is fixed, so a second call within one test would replace the first report. The
    // local QFile is closed on return, so the content is on disk before the caller prints it.
    QString write(const QByteArray &content)
    {
        const QString path = m_dir.filePath(QStringLiteral("report.xml"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    // The last argument sends the text to standard output, and -layout keeps words of one printed
    // line together, which the search for a whole line needs. Without the tool the result is
    // empty, and the caller skips the rest.
    QString pdfText(const QString &pdf)
    {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (tool.isEmpty())
            return QString();
        QProcess p;
        p.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QTemporaryDir m_dir;
};

TEST_F(PrintToPdf, MissingAndUnreadableFilesPrintNothing)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // A print job that had started would create this file, so its absence at the end shows that
    // neither report reached the printer.
    printer.setOutputFileName(m_dir.filePath(QStringLiteral("out.pdf")));
    Print_Report missing(&printer, m_dir.filePath(QStringLiteral("nothere.xml")));
    EXPECT_EQ(missing.outcome(), Print_Report::Outcome::FileMissing);
    EXPECT_EQ(missing.errorText(), QStringLiteral("Report file does not exist."));

    Print_Report folder(&printer, m_dir.path());  // exists, but is no file to read
    EXPECT_EQ(folder.outcome(), Print_Report::Outcome::CannotRead);
    EXPECT_EQ(folder.errorText(), QStringLiteral("Cannot read file."));
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("out.pdf"))));
}

TEST_F(PrintToPdf, LongReportContinuesOnLaterPages)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<report>\n<Date>210524143005</Date>\n"
                     "<Country>Germany</Country>\n<Dealer>Devtown</Dealer>\n<MowerInfo SerialNumber=\"912600325\"/>\n";
    for (int i = 1; i <= 60; ++i)
        xml += ServiceReport::Element(QStringLiteral("Test"), {{QStringLiteral("Name"), QStringLiteral("Check %1").arg(i)},
                                                               {QStringLiteral("Result"), QStringLiteral("PASS")},
                                                               {QStringLiteral("Value"), QString::number(i * 7)}})
                   .toUtf8()
               + '\n';
    xml += "</report>\n";
    const QString pdf = m_dir.filePath(QStringLiteral("long.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    Print_Report report(&printer, write(xml));
    ASSERT_EQ(report.outcome(), Print_Report::Outcome::Printed);
    EXPECT_GE(report.pagesPrinted(), 3);
    EXPECT_GT(QFileInfo(pdf).size(), 1000);

    // The temporary folder is deleted with the fixture, so a PDF to be looked at is copied out to
    // the path in this variable. QFile::copy does not overwrite an existing file.
    if (qEnvironmentVariableIsSet("YAVO_KEEP_PDF"))
        QFile::copy(pdf, QString::fromLocal8Bit(qgetenv("YAVO_KEEP_PDF")));
    const QString text = pdfText(pdf);
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext not installed; layout not read back";
    EXPECT_TRUE(text.contains(Print_Report::titleText()));
    EXPECT_TRUE(text.contains(QStringLiteral("Check 60 = PASS")));
    // pdftotext ends each page with a form feed, the last one included, so the two counts are
    // equal.
    EXPECT_EQ(text.count(QLatin1Char('\f')), report.pagesPrinted());
}

// A page ends where the next block's top would lie below the sheet's bottom less its
// 15 mm margin and 250 device pixels; blocks of different heights, so that the breaks
// fall at different distances from the limit.
TEST_F(PrintToPdf, EveryPageBreaksBeforeTheFirstBlockBelowThePageLimit)
{
    languages init;
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<report>\n<Date>210524143005</Date>\n"
                     "<Country>Germany</Country>\n<Dealer>Devtown</Dealer>\n<MowerInfo SerialNumber=\"912600325\"/>\n";
    constexpr int kTests = 90;
    for (int i = 1; i <= kTests; ++i) {
        ServiceReport::Attributes a{{QStringLiteral("Name"), QStringLiteral("Check %1").arg(i)},
                                    {QStringLiteral("Result"), QStringLiteral("PASS")}};
        // Adds 0 to 4 bullets; for i = 7 there are two, Value0 = 49 and Value1 = 50.
        for (int extra = 0; extra < i % 5; ++extra)
            a.append({QStringLiteral("Value%1").arg(extra), QString::number(i * 7 + extra)});
        xml += ServiceReport::Element(QStringLiteral("Test"), a).toUtf8() + '\n';
    }
    xml += "</report>\n";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_dir.filePath(QStringLiteral("breaks.pdf")));
    Print_Report report(&printer, write(xml));
    ASSERT_EQ(report.outcome(), Print_Report::Outcome::Printed);

    const int dpi = printer.resolution();
    const QRect sheet = printer.pageLayout().fullRectPixels(dpi);
    // Millimetres to device pixels by way of inches; at 1200 dpi, 15 mm are 709 pixels.
    const int margin = qRound(15.0 / 25.4 * dpi);
    EXPECT_NEAR(report.pageLimit(), sheet.bottom() - margin - 250, 10);  // Qt rounds the margin

    const QList<Print_Report::Placement> places = report.placements();
    // Date, country, dealer and serial number come before the 90 tests, 94 blocks in all.
    ASSERT_EQ(places.size(), 4 + kTests);
    int page = 1;
    int breaks = 0;
    for (int i = 0; i < places.size(); ++i) {
        const Print_Report::Placement &p = places.at(i);
        const bool broke = p.page != page;
        // candidateTop is where the block would have started on the current page, and top is where
        // it did start. Comparing for equality catches a break that comes too early as well as one
        // that is left out.
        EXPECT_EQ(broke, p.candidateTop > report.pageLimit()) << "block " << i;
        if (broke) {
            ++breaks;
            EXPECT_EQ(p.page, page + 1) << "block " << i;
            EXPECT_NEAR(p.top, sheet.top() + margin, 10) << "block " << i;  // a new page starts at its top
        } else {
            EXPECT_EQ(p.top, p.candidateTop) << "block " << i;
        }
        EXPECT_LE(p.top, report.pageLimit()) << "block " << i;
        page = p.page;
    }
    // With fewer breaks the loop would hardly have tested the rule it is for.
    EXPECT_GE(breaks, 2);
    EXPECT_EQ(report.pagesPrinted(), page);
}

}  // namespace
