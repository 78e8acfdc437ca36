#pragma once

// Collects every debug, warning and error line of the process while it lives, so tests
// can check what the program logged (and what it never may log).

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class LogCapture
{
public:
    LogCapture()
    {
        s_instance = this;
        m_previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_instance = nullptr;
    }

    QStringList lines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }
    bool contains(const QString &part) const
    {
        for (const QString &l : lines())
            if (l.contains(part))
                return true;
        return false;
    }
    // The first line that holds any of `secrets`, or an empty text.
    QString lineHoldingAny(const QStringList &secrets) const
    {
        for (const QString &l : lines())
            for (const QString &s : secrets)
                if (!s.isEmpty() && l.contains(s))
                    return l;
        return QString();
    }

    // The first line holding a line break or another control character (C0, DEL, C1,
    // the Unicode line and paragraph separators), or an empty text: text from outside
    // that reached a line raw could forge or hide lines.
    QString firstRawLine() const
    {
        for (const QString &l : lines())
            for (const QChar c : l) {
                const ushort u = c.unicode();
                if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029)
                    return l;
            }
        return QString();
    }

private:
    static void handler(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
    {
        if (LogCapture *self = s_instance) {
            {
                QMutexLocker lock(&self->m_mutex);
                self->m_lines << msg;
            }
            if (self->m_previous)
                self->m_previous(type, ctx, msg);
        }
    }

    inline static LogCapture *s_instance = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_lines;
};
