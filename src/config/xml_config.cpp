#include "config/xml_config.h"

#include <QDebug>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include "config/fileManager.h"
#include "config/userDataProtection.h"
#include "config/xml_access.h"
#include "yavo_build_settings.h"

namespace {

struct KeyRow {
    const char *element;
    E_Config_Key key;
};

// The element names of the file and their keys, in the order the file reader
// looks them up.
const KeyRow kKeyTable[] = {
    {"Language", E_Config_Key::Language},
    {"Login", E_Config_Key::Login},
    {"Password", E_Config_Key::Password},
    {"ReportFolderLocal", E_Config_Key::ReportFolderLocal},
    {"RemoteServer", E_Config_Key::RemoteServer},
    {"RemoteServerSFTPPort", E_Config_Key::RemoteServerSFTPPort},
    {"ReportFolderOnServer", E_Config_Key::ReportFolderOnServer},
    {"ManualsFolderOnServer", E_Config_Key::ManualsFolderOnServer},
    {"SWUpdateFolderOnServer", E_Config_Key::SWUpdateFolderOnServer},
    {"Country", E_Config_Key::Country},
    {"Dealer", E_Config_Key::Dealer},
    {"FirmwareUpdateConfigFile", E_Config_Key::FirmwareUpdateConfigFile},
    {"OstrelRServiceManual", E_Config_Key::OstrelRServiceManual},
    {"OstrelMServiceManual", E_Config_Key::OstrelMServiceManual},
    {"OstrelSServiceManual", E_Config_Key::OstrelSServiceManual},
    {"TKV40ServiceManual", E_Config_Key::TKV40ServiceManual},
    {"TKV70ServiceManual", E_Config_Key::TKV70ServiceManual},
    {"BackendServerHTTPSRoot", E_Config_Key::BackendServerHTTPSRoot},
    {"UseAuthServer", E_Config_Key::UseAuthServer},
    {"AuthServerURL", E_Config_Key::AuthServerURL},
    {"AuthRespPort", E_Config_Key::AuthRespPort},
    {"UseProxy", E_Config_Key::UseProxy},
    {"RedirectURL", E_Config_Key::RedirectURL},
    {"ProxyServerURL", E_Config_Key::ProxyServerURL},
    {"ProxyServerPort", E_Config_Key::ProxyServerPort},
    {"ProxyServerUsername", E_Config_Key::ProxyServerUsername},
    {"ProxyServerPassword", E_Config_Key::ProxyServerPassword},
    {"ClientId", E_Config_Key::ClientId},
    {"ClientSecret", E_Config_Key::ClientSecret},
    {"AccessTokenURL", E_Config_Key::AccessTokenURL},
};

const char kLocalFileName[] = "YAVO_Config_Local.xml";
const char kBrokenSuffix[] = ".bad";

void log(const QString &text)
{
    qDebug().noquote() << QStringLiteral("(xml_config) ") + text;
}

QString editionWord()
{
    return QString::fromLatin1(build_settings::kEdition);
}

QDomElement editionSection(const QDomDocument &doc)
{
    return getElementByPath(getDocumentElement(doc), QStringLiteral("%1").arg(editionWord()));
}

const QFileDevice::Permissions kOwnerReadWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The file's element of `tag` among the section's children, in any position.
QDomElement childByTag(const QDomElement &section, const QString &tag)
{
    for (QDomElement e = section.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() == tag)
            return e;
    }
    return QDomElement();
}

void setElementText(QDomDocument &doc, QDomElement &element, const QString &text)
{
    while (element.hasChildNodes())
        element.removeChild(element.firstChild());
    if (text.isEmpty())
        return;
    // The parser drops text made of whitespace only, so such a value would come back
    // empty; a CDATA section keeps it.
    if (text.trimmed().isEmpty())
        element.appendChild(doc.createCDATASection(text));
    else
        element.appendChild(doc.createTextNode(text));
}

}  // namespace

xml_config *xml_config::getInstance()
{
    // Function-local statics are initialised once, thread-safely.
    static xml_config *const instance = new xml_config;
    return instance;
}

QString xml_config::value(E_Config_Key key) const
{
    return m_values.value(int(key));
}

bool xml_config::hasKey(E_Config_Key key) const
{
    return m_values.contains(int(key));
}

int xml_config::keyCount() const
{
    return m_values.size();
}

void xml_config::setValue(E_Config_Key key, const QString &text)
{
    // Every value may reach the file; one character XML cannot carry would make the
    // whole file unreadable at the next start.
    m_values.setValue(int(key), xmlCarriableText(text));
}

QString xml_config::elementName(E_Config_Key key)
{
    for (const KeyRow &row : kKeyTable) {
        if (row.key == key)
            return QString::fromLatin1(row.element);
    }
    return QString();
}

bool xml_config::keyForElement(const QString &tag, E_Config_Key *key)
{
    for (const KeyRow &row : kKeyTable) {
        if (tag == QLatin1String(row.element)) {
            *key = row.key;
            return true;
        }
    }
    return false;
}

bool xml_config::isUserKey(E_Config_Key key)
{
    switch (key) {
    case E_Config_Key::Language:
    case E_Config_Key::Country:
    case E_Config_Key::Dealer:
    case E_Config_Key::UseProxy:
    case E_Config_Key::ProxyServerURL:
    case E_Config_Key::ProxyServerPort:
    case E_Config_Key::ProxyServerUsername:
    case E_Config_Key::ProxyServerPassword:
        return true;
    default:
        return false;
    }
}

QString xml_config::localFilePath()
{
    return fileManager::getFilePath(fileManager::baseDir, QString::fromLatin1(kLocalFileName));
}

QString xml_config::templatePath()
{
    return editionWord() == QLatin1String("PELIX") ? QStringLiteral(":/tools/YAVO_Config_PELIX.xml")
                                                   : QStringLiteral(":/tools/YAVO_Config_KAVRO.xml");
}

bool xml_config::loadConfig()
{
    return readConfigFile();
}

bool xml_config::saveConfig()
{
    return writeConfigFile();
}

bool xml_config::restoreDefaults()
{
    qDebug().noquote() << QStringLiteral("Restoring default configuration.");
    return recreateConfigFile();
}

namespace {

// Copies the template into place as the new local file. The copy of a compiled-in
// resource is read-only, so it is made writable for its owner.
bool createFromTemplate(const QString &localPath, const QString &templatePath)
{
    qDebug().noquote() << QStringLiteral("Creating local configuration file: ") + localPath;
    if (!QFile::copy(templatePath, localPath)) {
        log(QStringLiteral("Could not copy the configuration template to ") + localPath);
        return false;
    }
    QFile::setPermissions(localPath, kOwnerReadWrite);
    return true;
}

}  // namespace

bool xml_config::readConfigFile()
{
    if (!fileManager::isInitialised()) {
        log(QStringLiteral("The data folders are not set up; configuration not read."));
        return false;
    }
    const QString localPath = localFilePath();
    qDebug().noquote() << QStringLiteral("(xml_config) Config file: ") + localPath;

    const QDomDocument templateDoc = loadXmlFile(templatePath());
    const QDomElement templateSection = editionSection(templateDoc);
    if (templateSection.isNull()) {
        log(QStringLiteral("The configuration template has no section ") + editionWord());
        return false;
    }

    bool justCreated = false;
    if (!QFile::exists(localPath)) {
        if (!createFromTemplate(localPath, templatePath()))
            return false;
        justCreated = true;
    }

    QDomDocument localDoc;
    const bool parsed = loadExternalXmlFile(localPath, &localDoc);
    QDomElement localSection = editionSection(localDoc);
    if (!parsed || localSection.isNull()) {
        if (justCreated) {
            log(QStringLiteral("The new local configuration file cannot be read."));
            return false;
        }
        // A file that does not parse or lacks our section cannot be merged. Its bytes
        // are kept beside it for the technician, and the configuration starts afresh.
        const QString brokenPath = localPath + QLatin1String(kBrokenSuffix);
        log(QStringLiteral("The local configuration file does not parse or has no section %1; "
                           "it is kept as %2 and recreated.")
                .arg(editionWord(), brokenPath));
        QFile::remove(brokenPath);
        if (!QFile::rename(localPath, brokenPath)) {
            log(QStringLiteral("Could not move the unreadable configuration file aside; it is left as it is."));
            return false;
        }
        if (!createFromTemplate(localPath, templatePath()))
            return false;
        justCreated = true;
        loadExternalXmlFile(localPath, &localDoc);
        localSection = editionSection(localDoc);
        if (localSection.isNull())
            return false;
    }

    // Merge by tag: each template element finds its local partner wherever it
    // stands. The template wins for every key but the user keys; a key the local
    // file lacks takes the template's value and its element is added to the file.
    QMap<int, QString> values;
    bool fileGainedElements = false;
    for (QDomElement t = templateSection.firstChildElement(); !t.isNull(); t = t.nextSiblingElement()) {
        E_Config_Key key;
        if (!keyForElement(t.tagName(), &key))
            continue;
        const QDomElement local = childByTag(localSection, t.tagName());
        if (local.isNull()) {
            localSection.appendChild(localDoc.importNode(t, true));
            fileGainedElements = true;
            values.insert(int(key), t.text());
        } else if (justCreated || isUserKey(key)) {
            values.insert(int(key), local.text());
        } else {
            values.insert(int(key), t.text());
        }
    }
    // Keys the local file has and the template lacks keep their local values.
    for (QDomElement l = localSection.firstChildElement(); !l.isNull(); l = l.nextSiblingElement()) {
        E_Config_Key key;
        if (keyForElement(l.tagName(), &key) && !values.contains(int(key)))
            values.insert(int(key), l.text());
    }

    const int proxyPassword = int(E_Config_Key::ProxyServerPassword);
    if (values.contains(proxyPassword)) {
        QString plain;
        if (userDataProtection::unprotect(values.value(proxyPassword), &plain))
            values.insert(proxyPassword, plain);
        // Otherwise the text is taken as it is: a password typed into the file by hand.
    }
    m_values.setValues(values);

    if (fileGainedElements && !saveXmlFile(localPath, localDoc, kExternalXmlMaxBytes)) {
        log(QStringLiteral("Could not add the missing elements to the local configuration file."));
    }
    writeConfigFile();
    return true;
}

bool xml_config::writeConfigFile()
{
    const QString localPath = localFilePath();
    QDomDocument doc;
    const bool parsed = loadExternalXmlFile(localPath, &doc);
    QDomElement section = editionSection(doc);
    if (!parsed || section.isNull()) {
        // Writing now would leave an empty or cut document where the configuration was.
        log(QStringLiteral("The local configuration file does not parse or has no section %1; not written.")
                .arg(editionWord()));
        return false;
    }
    for (QDomElement e = section.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        E_Config_Key key;
        if (!keyForElement(e.tagName(), &key))
            continue;
        if (key == E_Config_Key::Password)
            continue;  // the SFTP password never reaches the file
        if (key == E_Config_Key::ProxyServerPassword) {
            QString protectedText;
            if (!userDataProtection::protect(value(key), &protectedText)) {
                log(QStringLiteral("The proxy password could not be protected; the file keeps its old one."));
                continue;
            }
            setElementText(doc, e, protectedText);
            continue;
        }
        setElementText(doc, e, value(key));
    }
    // The parser hands the declaration back with single quotes; the file keeps the
    // templates' form.
    QDomProcessingInstruction declaration = doc.firstChild().toProcessingInstruction();
    if (!declaration.isNull() && declaration.target() == QLatin1String("xml")
        && !declaration.data().contains(QLatin1String("encoding")))
        declaration.setData(QStringLiteral("version=\"1.0\""));
    QFile::setPermissions(localPath, kOwnerReadWrite);
    // The next start reads the file through the guard for outside files; a file it
    // would refuse is not written, and the one on disk keeps the configuration.
    const bool saved = saveXmlFile(localPath, doc, kExternalXmlMaxBytes);
    QFile::setPermissions(localPath, kOwnerReadWrite);
    return saved;
}

bool xml_config::recreateConfigFile()
{
    const QString localPath = localFilePath();
    if (QFile::exists(localPath)) {
        qDebug().noquote() << QStringLiteral("Deleting local configuration file: ") + localPath;
        QFile::setPermissions(localPath, kOwnerReadWrite);
        if (!QFile::remove(localPath))
            qDebug().noquote() << QStringLiteral("Failed to delete local config file.");
    }
    return readConfigFile();
}
