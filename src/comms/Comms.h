#pragma once

#include "comms/I_Comms.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QSerialPort>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

// The serial port to the mower, run on a thread of its own. Callers on other threads
// never touch the port: they hand a frame over, ask for a reply and wait, through
// I_Comms. A reply is reassembled by the length field of the frame layout.
//
// The hand-over between the callers and the thread is a mutex that nobody holds while
// waiting, with wait conditions for both directions; every request carries a number,
// so a reply collected for a reader that already gave up never reaches the next one.
class Comms : public QThread, public I_Comms
{
    Q_OBJECT

public:
    static constexpr int kBaudRate = 115200;
    static constexpr int kDefaultReplyTimeoutMs = 5000;
    static constexpr int kLoopPeriodMs = 5;
    static constexpr int kWritePauseMs = 40;
    static constexpr int kWriteWaitMs = 20;
    // The thread's open attempt ends within milliseconds on a quiet machine, and Open
    // returns with it; a busy machine can take longer than the 100 ms that suffice
    // there, and a port reported as failed must not open behind the caller's back.
    static constexpr int kOpenWaitMs = 3000;
    // Close returns as soon as the thread has closed the port; the wait only bounds a busy PC.
    static constexpr int kCloseWaitMs = 2000;
    static constexpr int kReadSliceMs = 10;
    // A pseudo-terminal whose other end went away reports ReadError over and over
    // instead of the ResourceError of a pulled USB cable; one ReadError alone may be a
    // glitch, a second one before any good reply is taken as the unplug.
    static constexpr int kReadErrorsForUnplug = 2;

    Comms();
    ~Comms() override;

    bool Open(QString port) override;
    bool Write(QByteArray frame) override;
    bool Read(QByteArray *reply, int timeoutMs) override;
    void Close() override;

    // Ends the thread loop; waits in progress give up at once and report nothing.
    void Stop();
    bool IsOpen() const { return m_open.load(std::memory_order_acquire); }

signals:
    void SignalMowerUnplugged();
    void SignalNoResponseFromMower();

public slots:
    void handlePortError(QSerialPort::SerialPortError error);

protected:
    void run() override;

private:
    bool hasWorkLocked() const;
    void openPort();
    void writePending();
    void collectReply();
    void closePort();
    void watchIdlePort();
    void discardInput();
    // Waits on the callers' side, processing the caller's events between slices.
    template <typename Done>
    bool waitForThread(Done done, int timeoutMs, int sliceMs);

    QSerialPort *m_port = nullptr;
    QString m_portName;

    std::atomic<bool> m_running{true};
    std::atomic<bool> m_open{false};
    std::atomic<bool> m_openRequest{false};
    bool m_openAbandoned = false; // guarded by m_mutex: Open gave up on the attempt in progress
    std::atomic<bool> m_closeRequest{false};
    std::atomic<bool> m_errorSeen{false};
    std::atomic<bool> m_unplugReported{false};
    std::atomic<int> m_readErrors{0};

    // Guarded by m_mutex.
    mutable QMutex m_mutex;
    QWaitCondition m_wakeThread;
    QWaitCondition m_wakeCallers;
    QList<QByteArray> m_writeQueue;
    quint64 m_writeQueued = 0;
    quint64 m_writeDone = 0;
    QByteArray m_readBuffer;
    quint64 m_replyRequested = 0;
    quint64 m_replyHandled = 0;
    quint64 m_replyReady = 0;
    int m_replyTimeoutMs = kDefaultReplyTimeoutMs;
};
