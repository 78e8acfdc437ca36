#pragma once

#include "languages/languages.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;
class QPrinter;
class QWidget;

// Prints a service report file: a title naming the edition's service programme, then
// one word-wrapped block of translated text per report line, on A4 with 15 mm margins.
// The whole work happens in the constructor. Nothing here opens a message box: the
// caller shows errorText() under the title "Error" when outcome() says so.
class Print_Report : public languages
{
public:
    enum class Outcome { Printed, FileMissing, CannotRead, Cancelled, PrinterFailed };

    // Asks the technician for a printer in the system print dialog (owned by parent).
    Print_Report(QWidget *parent, QString reportFile);
    // Prints on a printer the caller has chosen (a PDF file, for instance).
    Print_Report(QPrinter *printer, QString reportFile);

    Outcome outcome() const { return m_outcome; }
    // "Report file does not exist." or "Cannot read file."; empty otherwise.
    QString errorText() const { return m_errorText; }
    int pagesPrinted() const { return m_pages; }

    // Where each block went, in device pixels: the top it would have had on the current
    // page, the page it was drawn on (1 = first) and the top it was drawn at. With
    // pageLimit() this shows every page break.
    struct Placement {
        int candidateTop;
        int page;
        int top;
    };
    QList<Placement> placements() const { return m_placements; }
    int pageLimit() const { return m_pageLimit; }

    // The block texts of a report in file order, up to its end or its first XML error;
    // empty when its first element is not "report".
    static QStringList blockTexts(QIODevice *report);
    // "d/MM/yy hh:mm:ss <zone>" of a report date "ddMMyyhhmmss", in the PC's time zone.
    static QString dateText(const QString &ddMMyyhhmmss);
    static QString zoneLabel(const QDateTime &local);
    static QString titleText();

private:
    bool openReport(const QString &reportFile, class QFile &file);
    static void setUpPrinter(QPrinter &printer);
    void printOn(QPrinter &printer, QIODevice &report);

    Outcome m_outcome = Outcome::Printed;
    QString m_errorText;
    int m_pages = 0;
    int m_pageLimit = 0;
    QList<Placement> m_placements;
};
