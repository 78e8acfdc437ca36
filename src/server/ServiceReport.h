#pragma once

#include "server/SFTP_Client.h"

#include <QDateTime>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// The XML service report of one service session: an append-only UTF-8 file in the
// Reports folder with one element per line, closed by "</report>", and sent to the
// SFTP server over the object's own SFTP session (its SFTP_Client part) at the end.
// GUI thread only.
//
// Every value that goes into a report line must pass through EscapeXml, the one
// escaping helper of the report; Element and TextElement build whole lines with it,
// and tests, settings, update and work write their lines with them.
//
// Every write reaches the disk at once and is checked. A line that cannot be written
// whole (a full disk, a write error, a file that cannot be reopened after Rename)
// marks the report incomplete: the file keeps what it holds, no later line is
// written after the gap, and Send refuses to upload it, so the server never takes a
// cut report for a whole one. The window tells the technician where the file is.
class ServiceReport : public SFTP_Client
{
public:
    using Attributes = QList<QPair<QString, QString>>;

    ServiceReport();
    ~ServiceReport();

    bool Create(QString serial, QString country, QString dealer);
    void WriteLine(QString line);
    void WriteCountry(QString country);
    void WriteDealer(QString dealer);
    void Close();
    bool Send();
    bool Rename(QString newSerial);

    bool isOpen() const { return m_reportFile.isOpen(); }
    // True when the current report could not be written whole; reset by Create.
    bool isIncomplete() const { return m_incomplete; }
    // Name (no folder) and absolute path of the current report; kept after Close so
    // the last report can still be printed and sent.
    QString fileName() const { return m_fileName; }
    QString filePath() const { return m_filePath; }

    // XML 1.0 escaping for element text and attribute values alike: & < > " ' become
    // character references, as do tab, line feed and carriage return (so a value never
    // breaks the one-element-per-line form); other characters XML 1.0 forbids are
    // dropped.
    static QString EscapeXml(const QString &value);
    // `<name a="v" b="w"/>` with every value escaped; attribute names are the caller's.
    static QString Element(const QString &name, const Attributes &attributes = {});
    // `<name a="v">text</name>` with the text and every value escaped.
    static QString TextElement(const QString &name, const QString &text,
                               const Attributes &attributes = {});

    // Report file name of a serial number at a time: "Report_<serial>_<ddMMyyhhmmss>.xml".
    static QString ReportFileName(const QString &serial, const QDateTime &when);
    static QString TimeText(const QDateTime &when);  // "ddMMyyhhmmss"

    // Tests fix the clock; the program uses the local time.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

private:
    bool writeRaw(const QString &line);
    void markIncomplete(const QString &reason);
    QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }

    QFile m_reportFile;
    QString m_fileName;
    QString m_filePath;
    bool m_incomplete = false;
    std::function<QDateTime()> m_clock;
};
