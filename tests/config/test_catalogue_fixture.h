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

// Collects the debug lines written while it exists.
class LogCapture {
public:
    LogCapture() { s_lines.clear(); m_previous = qInstallMessageHandler(&LogCapture::handler); }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    QStringList lines() const { return s_lines; }
    bool contains(const QString &text) const
    {
        for (const QString &l : s_lines) {
            if (l.contains(text))
                return true;
        }
        return false;
    }

private:
    static void handler(QtMsgType, const QMessageLogContext &, const QString &msg) { s_lines << msg; }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};
