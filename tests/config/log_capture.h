#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects the debug lines written while it lives, so a test can check what a
// component logged (and that it logged no secret).
class LogCapture
{
public:
    LogCapture()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const { return s_lines; }
    // How many lines contain `text`.
    int count(const QString &text) const
    {
        int n = 0;
        for (const QString &l : s_lines)
            n += l.contains(text) ? 1 : 0;
        return n;
    }
    bool contains(const QString &text) const { return count(text) > 0; }

private:
    static void handler(QtMsgType, const QMessageLogContext &, const QString &msg) { s_lines << msg; }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};
