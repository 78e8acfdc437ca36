#pragma once

#include <QDomDocument>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Small catalogue documents for the reader tests: written to a temporary folder
// so that the loaders read them exactly as they read the compiled-in catalogues.
class CatalogueFixture {
public:
    QString write(const QString &name, const char *xml)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml);
        return path;
    }
    QString missing() const { return m_dir.filePath(QStringLiteral("no-such-catalogue.xml")); }

private:
    QTemporaryDir m_dir;
};

inline QDomDocument parseXml(const char *xml)
{
    QDomDocument doc;
    EXPECT_TRUE(doc.setContent(QByteArray(xml)));
    return doc;
}

