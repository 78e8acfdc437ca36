#pragma once

#include "comms/I_Comms.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

#include <functional>

// A scripted mower link for tests of the command set and of the operations above it:
// records every frame written and answers each Read from a queue of replies or from a
// responder that sees the last written frame. Safe to use from several threads.
class FakeComms : public I_Comms
{
public:
    using Responder = std::function<QByteArray(const QByteArray &lastFrame)>;

    bool Open(QString port) override;
    bool Write(QByteArray frame) override;
    bool Read(QByteArray *reply, int timeoutMs) override;
    void Close() override;

    // Replies in order; an empty entry is a missing reply (Read fails).
    void QueueReply(const QByteArray &reply);
    // Used once the queue is empty.
    void SetResponder(Responder responder);
    void SetOpenResult(bool ok);

    QList<QByteArray> Written() const;
    QByteArray LastWritten() const;
    void ClearWritten();
    int ReadCount() const;
    int OpenCount() const;
    int CloseCount() const;
    QString LastPort() const;
    // A frame from group, command and payload with its length field and checksum, as the
    // mower would send it; the checksum is computed here, independently of the tool.
    static QByteArray MowerFrame(int group, int command, const QByteArray &payload = QByteArray());
    static QByteArray Bytes(std::initializer_list<int> values);

private:
    mutable QMutex m_mutex;
    QList<QByteArray> m_replies;
    Responder m_responder;
    QList<QByteArray> m_written;
    bool m_openResult = true;
    int m_reads = 0;
    int m_opens = 0;
    int m_closes = 0;
    QString m_port;
};
