#include "server/ServiceReport.h"

#include "config/fileManager.h"
#include "config/log_text.h"
#include "config/xml_access.h"
#include "config/xml_config.h"

#include <QDebug>

namespace {

void log(const QString &text)
{
    qDebug().noquote() << "(ServiceReport)" << text;
}

}  // namespace

ServiceReport::ServiceReport() = default;

ServiceReport::~ServiceReport()
{
    if (m_reportFile.isOpen())
        m_reportFile.close();
}

QString ServiceReport::EscapeXml(const QString &value)
{
    const QString carried = xmlCarriableText(value);
    QString out;
    out.reserve(carried.size() + 16);
    for (const QChar c : carried) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        case '\t': out += QLatin1String("&#9;"); break;
        case '\n': out += QLatin1String("&#10;"); break;
        case '\r': out += QLatin1String("&#13;"); break;
        default: out += c; break;
        }
    }
    return out;
}

static QString attributeText(const ServiceReport::Attributes &attributes)
{
    QString out;
    for (const auto &a : attributes)
        out += QStringLiteral(" %1=\"%2\"").arg(a.first, ServiceReport::EscapeXml(a.second));
    return out;
}

QString ServiceReport::Element(const QString &name, const Attributes &attributes)
{
    return QStringLiteral("<%1%2/>").arg(name, attributeText(attributes));
}

QString ServiceReport::TextElement(const QString &name, const QString &text,
                                   const Attributes &attributes)
{
    return QStringLiteral("<%1%2>%3</%1>").arg(name, attributeText(attributes), EscapeXml(text));
}

QString ServiceReport::TimeText(const QDateTime &when)
{
    return when.toString(QStringLiteral("ddMMyyhhmmss"));
}

QString ServiceReport::ReportFileName(const QString &serial, const QDateTime &when)
{
    return QStringLiteral("%1_%2_%3.%4")
        .arg(QStringLiteral("Report"), serial, TimeText(when), QStringLiteral("xml"));
}

bool ServiceReport::Create(QString serial, QString country, QString dealer)
{
    // a report still open would otherwise be abandoned without its end
    Close();
    m_incomplete = false;
    const QDateTime created = now();
    m_fileName = ReportFileName(serial, created);
    log(QStringLiteral("Creating servicing report %1").arg(escapeForLog(m_fileName)));
    // the serial number comes from the technician or the mower: it must not make a path
    m_filePath = fileManager::getCheckedReportsFilePath(m_fileName);
    if (m_filePath.isEmpty())
        return false;
    m_reportFile.setFileName(m_filePath);
    // NewOnly: an existing report of the same name is never written over. Unbuffered:
    // each line goes to the disk as it is written, so a full disk shows at that line.
    if (!m_reportFile.open(QIODevice::ReadWrite | QIODevice::NewOnly | QIODevice::Unbuffered))
        return false;

    const bool headerWritten =
        writeRaw(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"))
        && writeRaw(QStringLiteral("<report>")) && writeRaw(TextElement(QStringLiteral("Date"), TimeText(created)))
        && writeRaw(TextElement(QStringLiteral("Country"), country))
        && writeRaw(TextElement(QStringLiteral("Dealer"), dealer))
        && writeRaw(Element(QStringLiteral("MowerInfo"), {{QStringLiteral("SerialNumber"), serial}}));
    if (!headerWritten) {
        // Nothing of the session is in it yet: the technician is told that no report
        // could be made, and no cut file is left to be taken for one.
        m_reportFile.close();
        QFile::remove(m_filePath);
        m_incomplete = false;
        return false;
    }
    return true;
}

bool ServiceReport::writeRaw(const QString &line)
{
    if (!m_reportFile.isOpen() || m_incomplete)
        return false;  // after a lost line, a later one would hide the gap
    QByteArray bytes = line.toUtf8();
    bytes.append('\n');
    if (m_reportFile.write(bytes) != bytes.size() || !m_reportFile.flush()) {
        markIncomplete(m_reportFile.errorString());
        return false;
    }
    return true;
}

void ServiceReport::markIncomplete(const QString &reason)
{
    m_incomplete = true;
    log(QStringLiteral("The report file %1 could not be written whole (%2); it is kept as it is and "
                       "no further line is written to it.")
            .arg(escapeForLog(m_filePath), reason));
}

void ServiceReport::WriteLine(QString line)
{
    writeRaw(line);
}

void ServiceReport::WriteCountry(QString country)
{
    WriteLine(TextElement(QStringLiteral("Country"), country));
}

void ServiceReport::WriteDealer(QString dealer)
{
    WriteLine(TextElement(QStringLiteral("Dealer"), dealer));
}

void ServiceReport::Close()
{
    if (!m_reportFile.isOpen())
        return;
    writeRaw(QStringLiteral("</report>"));
    m_reportFile.close();
}

bool ServiceReport::Send()
{
    Close();
    log(QStringLiteral("Attempting to send service report to server."));
    if (m_incomplete) {
        // The server would take a cut file under a report's name for the whole report.
        m_lastError = QStringLiteral("The report file is incomplete; it is not sent.");
        log(QStringLiteral("The report file %1 is incomplete; it is not sent.").arg(escapeForLog(m_filePath)));
        return false;
    }
    xml_config *config = xml_config::getInstance();
    SetServer(config->getRemoteServer(), config->getRemoteServerSFTPPort(), config->getLogin(),
              config->getPassword());
    if (!Connect())
        return false;
    QFile report(m_filePath);
    const bool sent = !m_filePath.isEmpty() && Upload(config->getReportFolderOnServer(), &report);
    Disconnect();
    return sent;
}

bool ServiceReport::Rename(QString newSerial)
{
    if (!m_reportFile.isOpen())
        return false;
    m_reportFile.close();

    const QString newName = ReportFileName(newSerial, now());
    const QString newPath = fileManager::getCheckedReportsFilePath(newName);
    if (!newPath.isEmpty() && fileManager::renameFile(m_filePath, newPath)) {
        log(QStringLiteral("Report file renamed from %1 to %2").arg(escapeForLog(m_filePath), escapeForLog(newPath)));
        m_fileName = newName;
        m_filePath = newPath;
    } else {
        log(QStringLiteral("Report file keeps its name %1").arg(escapeForLog(m_filePath)));
    }

    m_reportFile.setFileName(m_filePath);
    if (!m_reportFile.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered)) {
        // every later line of the session would be lost
        if (!m_incomplete)
            markIncomplete(m_reportFile.errorString());
        return false;
    }
    m_reportFile.seek(m_reportFile.size());
    return writeRaw(Element(QStringLiteral("MowerInfo"), {{QStringLiteral("serial"), newSerial}}));
}
