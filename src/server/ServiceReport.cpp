#include "server/ServiceReport.h"

#include "config/fileManager.h"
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
    QString out;
    out.reserve(value.size() + 16);
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        const ushort u = c.unicode();
        switch (u) {
        case '&': out += QLatin1String("&amp;"); continue;
        case '<': out += QLatin1String("&lt;"); continue;
        case '>': out += QLatin1String("&gt;"); continue;
        case '"': out += QLatin1String("&quot;"); continue;
        case '\'': out += QLatin1String("&apos;"); continue;
        case '\t': out += QLatin1String("&#9;"); continue;
        case '\n': out += QLatin1String("&#10;"); continue;
        case '\r': out += QLatin1String("&#13;"); continue;
        default: break;
        }
        if (u < 0x20 || u == 0xFFFE || u == 0xFFFF)
            continue;
        if (c.isHighSurrogate()) {
            if (i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
                out += c;
                out += value.at(++i);
            }
            continue;
        }
        if (c.isLowSurrogate())
            continue;
        out += c;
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
    const QDateTime created = now();
    m_fileName = ReportFileName(serial, created);
    log(QStringLiteral("Creating servicing report %1").arg(m_fileName));
    // the serial number comes from the technician or the mower: it must not make a path
    m_filePath = fileManager::getCheckedReportsFilePath(m_fileName);
    if (m_filePath.isEmpty())
        return false;
    m_reportFile.setFileName(m_filePath);
    // NewOnly: an existing report of the same name is never written over
    if (!m_reportFile.open(QIODevice::ReadWrite | QIODevice::NewOnly))
        return false;

    writeRaw(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    writeRaw(QStringLiteral("<report>"));
    writeRaw(TextElement(QStringLiteral("Date"), TimeText(created)));
    writeRaw(TextElement(QStringLiteral("Country"), country));
    writeRaw(TextElement(QStringLiteral("Dealer"), dealer));
    writeRaw(Element(QStringLiteral("MowerInfo"), {{QStringLiteral("SerialNumber"), serial}}));
    return true;
}

void ServiceReport::writeRaw(const QString &line)
{
    if (!m_reportFile.isOpen())
        return;
    QByteArray bytes = line.toUtf8();
    bytes.append('\n');
    m_reportFile.write(bytes);
    m_reportFile.flush();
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
        log(QStringLiteral("Report file renamed from %1 to %2").arg(m_filePath, newPath));
        m_fileName = newName;
        m_filePath = newPath;
    } else {
        log(QStringLiteral("Report file keeps its name %1").arg(m_filePath));
    }

    m_reportFile.setFileName(m_filePath);
    if (!m_reportFile.open(QIODevice::ReadWrite | QIODevice::Append))
        return false;
    m_reportFile.seek(m_reportFile.size());
    writeRaw(Element(QStringLiteral("MowerInfo"), {{QStringLiteral("serial"), newSerial}}));
    return true;
}
