/*
 * Turns an XML service report into text blocks and draws them on A4 pages. All the work happens in
 * the constructors: openReport() checks the file, the printer comes from a dialog or from the
 * caller, and printOn() parses and paints. blockTexts() walks the children of the root element and
 * blockOf() words each one, with the build setting choosing between two sets of labels. The caller
 * learns the result afterwards from the stored outcome, page count and placements.
 */
#include "server/Print_Report.h"

#include "config/fileManager.h"
#include "config/log_text.h"
#include "yavo_build_settings.h"

#include <QDebug>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QXmlStreamReader>

namespace {

// These are device pixels, so their size on paper depends on the resolution: at 1200 dpi, 60
// pixels are about 1.3 mm and 250 about 5.3 mm. The margin below is in millimetres and does not
// change.
constexpr int kTitleGap = 80;      // device pixels below the title
constexpr int kBlockGap = 60;      // device pixels below each block
constexpr int kPageReserve = 250;  // device pixels kept free above the bottom margin
constexpr qreal kMarginMm = 15.0;
constexpr char kIndent[] = "        ";

QString label(int id)
{
    return languages::getString(id);
}

// Each attribute not in skip becomes a line of its own, led by a newline and a tab, so the result
// can be appended directly to a headline and is empty when nothing is left. Both values go into
// one arg() call, which keeps a "%2" inside a name from being taken for a placeholder.
QString bullets(const QXmlStreamAttributes &attributes, const QStringList &skip, bool translated)
{
    QString out;
    for (const QXmlStreamAttribute &a : attributes) {
        const QString name = a.name().toString();
        if (skip.contains(name))
            continue;
        const QString value = a.value().toString();
        out += QStringLiteral("\n\t\u2022 %1 = %2")
                   .arg(translated ? languages::translate(name) : name,
                        translated ? languages::translate(value) : value);
    }
    return out;
}

// The element name decides the wording. Names are compared case-sensitively, and a name without a
// branch of its own reaches the general form at the end, so an unknown element is still printed
// with its text and attributes.
QString blockOf(const QString &name, const QXmlStreamAttributes &attributes, const QString &text)
{
    const bool pelix = build_settings::kIsPelix;
    if (name == QLatin1String("date") || name == QLatin1String("Date"))
        return label(STRINGID_DATE_AND_TIME) + QLatin1Char(' ') + Print_Report::dateText(text);
    if (name == QLatin1String("Dealer"))
        return QStringLiteral("%1: %2").arg(label(STRINGID_DIALOG_CONFIGURE_DIALOG_DEALER), text);
    if (name == QLatin1String("MowerInfo")) {
        // The first key present wins, in this order, even if its value is empty; the element's
        // text is used only when none of the three exists.
        for (const char *key : {"inputSerial", "serial", "SerialNumber"}) {
            if (attributes.hasAttribute(QLatin1String(key))) {
                const QString serial = attributes.value(QLatin1String(key)).toString();
                return pelix ? QStringLiteral("%1: %2").arg(label(STRINGID_PRINT_FRAMENUMBER), serial)
                             : QStringLiteral("Serial No: %1").arg(serial);
            }
        }
        return text;
    }
    // Name and Result form the headline and are therefore skipped in the bullets. Here the bullets
    // are translated, unlike those of the other elements.
    if (name == QLatin1String("Test")) {
        return QStringLiteral("%1: %2 = %3   ")
                   .arg(label(pelix ? STRINGID_MW_DIAG : STRINGID_MW_TEST),
                        languages::translate(attributes.value(QLatin1String("Name")).toString()),
                        languages::translate(attributes.value(QLatin1String("Result")).toString()))
               + bullets(attributes, {QStringLiteral("Name"), QStringLiteral("Result")}, true);
    }
    if (name == QLatin1String("Setting") || name == QLatin1String("Work")) {
        const QString kind = pelix ? label(name == QLatin1String("Setting") ? STRINGID_MW_SETUP : STRINGID_MW_WORK)
                                   : languages::translate(name);
        QString block = QStringLiteral("%1: %2").arg(
            kind, languages::translate(attributes.value(QLatin1String("Name")).toString()));
        // The value is optional: Name="Blade" with text "3" reads "Blade = 3" after the kind, and
        // without text just "Blade", before translation.
        if (!text.isEmpty())
            block += QStringLiteral(" = %1").arg(languages::translate(text));
        return block + bullets(attributes, {QStringLiteral("Name")}, false);
    }
    const QString kind = name == QLatin1String("MowerVersionInfo") ? label(STRINGID_FWVERSIONS_DIALOGTITLE)
                                                                   : languages::translate(name);
    return QStringLiteral("%1: %2").arg(kind, languages::translate(text)) + bullets(attributes, {}, false);
}

}  // namespace

QString Print_Report::titleText()
{
    return build_settings::kIsPelix ? QStringLiteral("Zolt TKV40/70 Service Report")
                                    : QStringLiteral("YAVO Service Report");
}

// The whole-hour offset alone is ambiguous, so daylight time decides the name: 7200 seconds give h
// = 2, which is "CEST" in summer and "EET" in winter. Other offsets are written as numbers; a
// negative one brings its own sign, so -5 gives "UTC-5".
QString Print_Report::zoneLabel(const QDateTime &local)
{
    const int h = local.offsetFromUtc() / 3600;
    const bool daylight = local.isDaylightTime();
    switch (h) {
    case 0: return daylight ? QStringLiteral("UTC+%1").arg(0) : QStringLiteral("WET");
    case 1: return daylight ? QStringLiteral("WEST") : QStringLiteral("CET");
    case 2: return daylight ? QStringLiteral("CEST") : QStringLiteral("EET");
    case 3: return daylight ? QStringLiteral("EEST") : QStringLiteral("FET");
    default: break;
    }
    return h < 0 ? QStringLiteral("UTC%1").arg(h) : QStringLiteral("UTC+%1").arg(h);
}

QString Print_Report::dateText(const QString &ddMMyyhhmmss)
{
    // two-digit years read as 19yy; the report's dates are 20yy
    const QDateTime read = QDateTime::fromString(ddMMyyhhmmss, QStringLiteral("ddMMyyhhmmss"));
    // Text that does not fit the pattern is printed as it stands, so the report still shows what
    // was recorded.
    if (!read.isValid())
        return ddMMyyhhmmss;
    // "050324143000" is read as 5 March 1924 and becomes 5 March 2024, printed as "5/03/24
    // 14:30:00" and the zone. The zone is taken after the shift, because daylight rules belong to
    // the real year.
    const QDateTime when = read.addYears(100);
    return when.toString(QStringLiteral("d/MM/yy hh:mm:ss")) + QLatin1Char(' ') + zoneLabel(when);
}

// A root other than "report" gives an empty list. After a parse error the blocks completed so far
// are still returned, so a damaged report prints up to the damage.
QStringList Print_Report::blockTexts(QIODevice *report)
{
    QStringList blocks;
    QXmlStreamReader xml(report);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("report"))
        return blocks;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("report"))
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        // Name and attributes are copied before the text is read, because reading it moves the
        // reader on to the end tag.
        const QString name = xml.name().toString();
        const QXmlStreamAttributes attributes = xml.attributes();
        // Consumes the element up to its end tag and leaves out nested elements, so only direct
        // children of the root become blocks.
        const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements);
        if (xml.hasError())
            break;  // a line that is not whole is not printed
        blocks << blockOf(name, attributes, text);
    }
    return blocks;
}

// On failure the outcome and error text are already set and the caller just returns. On success
// the file stays open for printOn(), which closes it after parsing.
bool Print_Report::openReport(const QString &reportFile, QFile &file)
{
    qDebug().noquote() << "(Print_Report) printing report file " + escapeForLog(reportFile);
    if (!fileManager::pathExists(reportFile)) {
        m_outcome = Outcome::FileMissing;
        m_errorText = QStringLiteral("Report file does not exist.");
        return false;
    }
    file.setFileName(reportFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug().noquote() << "Cannot read file" << file.errorString();
        m_outcome = Outcome::CannotRead;
        m_errorText = QStringLiteral("Cannot read file.");
        return false;
    }
    return true;
}

void Print_Report::setUpPrinter(QPrinter &printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    // Full-page mode puts the painter's origin at the sheet's corner instead of the margin;
    // printOn() relies on this when it takes the margins off itself.
    printer.setFullPage(true);
}

Print_Report::Print_Report(QWidget *parent, QString reportFile)
{
    QFile file;
    // Checked before the dialog opens, so the user is not asked for a printer when there is
    // nothing to read.
    if (!openReport(reportFile, file))
        return;
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print Servicing Report"));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
    if (dialog.exec() != QDialog::Accepted) {
        m_outcome = Outcome::Cancelled;
        return;
    }
    printOn(printer, file);
}

Print_Report::Print_Report(QPrinter *printer, QString reportFile)
{
    QFile file;
    if (!openReport(reportFile, file))
        return;
    if (!printer) {
        m_outcome = Outcome::PrinterFailed;
        return;
    }
    // The caller's printer gets the same page size, margins and full-page mode as one from the
    // dialog, since the layout below depends on them.
    setUpPrinter(*printer);
    printOn(*printer, file);
}

void Print_Report::printOn(QPrinter &printer, QIODevice &report)
{
    const QStringList blocks = blockTexts(&report);
    report.close();

    QPainter painter;
    if (!painter.begin(&printer)) {
        m_outcome = Outcome::PrinterFailed;
        return;
    }
    m_pages = 1;
    const int dpi = printer.resolution();
    // In full-page mode the layout's paint rectangle is the whole sheet; the text
    // belongs inside the 15 mm margins.
    const QMargins margins = printer.pageLayout().marginsPixels(dpi);
    const QRect sheet = printer.pageLayout().fullRectPixels(dpi);
    const QRect page = sheet.marginsRemoved(margins);
    // the page rectangle in device pixels is both window and viewport: no scaling
    painter.setViewport(page);
    painter.setWindow(page);
    QRect rect = page;

    // Kept so that the blocks return to the printer's default font after the title.
    const QFont body = painter.font();
    QFont title = body;
    title.setWeight(75);
    title.setPointSize(20);
    painter.setFont(title);
    QRect drawn;
    painter.drawText(rect, Qt::AlignLeft | Qt::TextWordWrap, titleText(), &drawn);
    // drawn is the rectangle the wrapped text really took up. Only the top of rect moves down, so
    // its width stays that of the page.
    rect.setTop(rect.top() + drawn.height() + kTitleGap);
    painter.setFont(body);

    // the sheet's bottom less its bottom margin, less the reserve: measured on the sheet,
    // so the margin is taken off once although the text already stands inside it
    m_pageLimit = sheet.bottom() - margins.bottom() - kPageReserve;
    for (const QString &block : blocks) {
        const int candidateTop = rect.top();
        // Only a block's start is tested, and a block is never split; the reserve is room for one
        // that starts close to the limit. With a sheet bottom of 14000 and a margin of 700 the
        // limit is 13050: a block at 13050 stays, one at 13051 opens a new page.
        if (candidateTop > m_pageLimit) {
            qDebug().noquote() << "Printer is creating a New Page";
            printer.newPage();
            ++m_pages;
            rect = page;
        }
        // Records where the block would have started, its page and where it did start; the two
        // positions differ only when a page break came between them.
        m_placements.append({candidateTop, m_pages, rect.top()});
        // Qt's tab stops are a few device pixels wide on a 1200 dpi page and break the
        // wrapping, so the bullet indent is drawn as blanks
        QString shown = block;
        shown.replace(QLatin1Char('\t'), QLatin1String(kIndent));
        painter.drawText(rect, Qt::AlignLeft | Qt::TextWordWrap, shown, &drawn);
        rect.setTop(rect.top() + drawn.height() + kBlockGap);
    }
    painter.end();
    // Also reached when the report had no blocks; the page then carries only the title.
    m_outcome = Outcome::Printed;
}
