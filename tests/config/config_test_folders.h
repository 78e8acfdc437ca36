/*
 * Moves a test's per-user folders into a temporary directory and offers helpers for the XML and
 * raw files used there. Elements travel as an ordered list of tag and text pairs: a reader fills
 * it, the list helpers look up or change the first match, and writeElements saves it under the
 * same edition section that readElements looks in.
 */
#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "config/fileManager.h"
#include "config/xml_access.h"
#include "config/xml_config.h"
#include "yavo_build_settings.h"

// Gives each test its own per-user data and config folders (the data folder and the
// key file of the proxy-password protection) and sets up fileManager in them.
class ConfigFolders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_oldData = qgetenv("XDG_DATA_HOME");
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        // Must follow the two qputenv calls, so that paths taken from these variables lie under
        // m_home.
        fileManager::init();
    }
    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", m_oldData);
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }

    QString dataPath(const QString &name) const { return fileManager::getFilePath(fileManager::baseDir, name); }
    QString homePath(const QString &name) const { return m_home.filePath(name); }

    QTemporaryDir m_home;
    QByteArray m_oldData;
    QByteArray m_oldConfig;
};

using ElementList = QList<QPair<QString, QString>>;

inline QString edition()
{
    return QString::fromLatin1(build_settings::kEdition);
}

// The elements of the edition section of an XML file, in file order.
inline ElementList readElements(const QString &path)
{
    ElementList out;
    const QDomDocument doc = loadXmlFile(path);
    // Without a section for this edition the element is null, the loop doesn't run and the list
    // comes back empty.
    const QDomElement section = getDocumentElement(doc).firstChildElement(edition());
    for (QDomElement e = section.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        out.append({e.tagName(), e.text()});
    return out;
}

inline ElementList templateElements()
{
    return readElements(xml_config::templatePath());
}

// An absent tag and an element without text both give an empty string; hasElement tells them
// apart.
inline QString valueOf(const ElementList &list, const QString &tag)
{
    for (const auto &p : list) {
        if (p.first == tag)
            return p.second;
    }
    return QString();
}

inline bool hasElement(const ElementList &list, const QString &tag)
{
    for (const auto &p : list) {
        if (p.first == tag)
            return true;
    }
    return false;
}

// A known tag is changed where it stands, so the file order holds; a new one goes to the end.
inline void setValueIn(ElementList &list, const QString &tag, const QString &text)
{
    for (auto &p : list) {
        if (p.first == tag) {
            p.second = text;
            return;
        }
    }
    list.append({tag, text});
}

// Stops after the first match, so a second element with the same tag stays in the list.
inline void removeFrom(ElementList &list, const QString &tag)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).first == tag) {
            list.removeAt(i);
            return;
        }
    }
}

// Writes a local configuration file in the layout of the templates.
inline void writeElements(const QString &path, const ElementList &list)
{
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\"")));
    QDomElement root = doc.createElement(QStringLiteral("YAVO"));
    doc.appendChild(root);
    QDomElement section = doc.createElement(edition());
    root.appendChild(section);
    for (const auto &p : list) {
        QDomElement e = doc.createElement(p.first);
        if (!p.second.isEmpty())
            e.appendChild(doc.createTextNode(p.second));
        section.appendChild(e);
    }
    // A failed ASSERT leaves just this function, which must therefore return void; the calling
    // test runs on.
    ASSERT_TRUE(saveXmlFile(path, doc));
}

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
