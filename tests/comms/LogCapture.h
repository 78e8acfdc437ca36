#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects the debug lines written while it lives, from every thread: the transport and
// the connection thread log from their own threads. Lines are compared whole, so a
// stray space or quote around a value shows.
class LogCapture
{
public:
    LogCapture()
    {
        QMutexLocker lock(&mutex());
        lines().clear();
        m_previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList Lines() const
    {
        QMutexLocker lock(&mutex());
        return lines();
    }
    int Count(const QString &line) const { return Lines().count(line); }
    bool Has(const QString &line) const { return Count(line) > 0; }
    // The given lines appear in this order (others may come between them).
    bool InOrder(const QStringList &expected) const
    {
        const QStringList all = Lines();
        int at = 0;
        for (const QString &line : expected) {
            at = all.indexOf(line, at);
            if (at < 0)
                return false;
            ++at;
        }
        return true;
    }
    std::string Text() const { return Lines().join(QStringLiteral(" | ")).toStdString(); }

private:
    static void handler(QtMsgType, const QMessageLogContext &, const QString &msg)
    {
        QMutexLocker lock(&mutex());
        lines().append(msg);
    }
    static QMutex &mutex()
    {
        static QMutex m;
        return m;
    }
    static QStringList &lines()
    {
        static QStringList l;
        return l;
    }
    QtMessageHandler m_previous = nullptr;
};
