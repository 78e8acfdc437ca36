#include "comms/Comms.h"

#include "comms/FrameCodec.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QMetaType>

#include <algorithm>
#include <climits>

namespace {
// Held by the caller whose Write runs, across every link in the process.
std::atomic<bool> g_writerBusy{false};

int remainingMs(const QElapsedTimer &timer, int timeoutMs)
{
    return timeoutMs - static_cast<int>(timer.elapsed());
}
}

Comms::Comms()
    : QThread(nullptr)
{
    qRegisterMetaType<QSerialPort::SerialPortError>("QSerialPort::SerialPortError");
}

Comms::~Comms()
{
    Stop();
    wait();
}

void Comms::Stop()
{
    m_running.store(false, std::memory_order_release);
    QMutexLocker lock(&m_mutex);
    m_wakeThread.wakeAll();
    m_wakeCallers.wakeAll();
}

template <typename Done>
bool Comms::waitForThread(Done done, int timeoutMs, int sliceMs)
{
    QElapsedTimer timer;
    timer.start();
    QMutexLocker lock(&m_mutex);
    while (!done()) {
        const int left = remainingMs(timer, timeoutMs);
        if (left <= 0 || !m_running.load(std::memory_order_acquire))
            return done();
        m_wakeCallers.wait(&m_mutex, static_cast<unsigned long>(std::min(sliceMs, left)));
        lock.unlock();
        QCoreApplication::processEvents();
        lock.relock();
    }
    return true;
}

bool Comms::Open(QString port)
{
    if (!m_running.load(std::memory_order_acquire))
        return false;
    if (m_open.load(std::memory_order_acquire) && !m_closeRequest.load(std::memory_order_acquire))
        return true;
    // A close still in progress would otherwise shut the port we are about to open.
    waitForThread([this] { return !m_closeRequest.load(std::memory_order_acquire); }, kCloseWaitMs,
                  kReadSliceMs);
    m_errorSeen.store(false, std::memory_order_release);
    {
        QMutexLocker lock(&m_mutex);
        m_portName = port;
        m_openAbandoned = false;
        m_openRequest.store(true, std::memory_order_release);
        m_wakeThread.wakeAll();
    }
    if (!waitForThread([this] { return !m_openRequest.load(std::memory_order_acquire); }, kOpenWaitMs,
                       kReadSliceMs)) {
        QMutexLocker lock(&m_mutex);
        if (m_openRequest.load(std::memory_order_acquire)) {
            m_openAbandoned = true;
            return false;
        }
    }
    return m_open.load(std::memory_order_acquire);
}

bool Comms::Write(QByteArray frame)
{
    if (!m_open.load(std::memory_order_acquire) || frame.isEmpty())
        return false;
    if (g_writerBusy.exchange(true, std::memory_order_acq_rel))
        return false;
    quint64 id = 0;
    {
        QMutexLocker lock(&m_mutex);
        m_writeQueue.append(frame);
        id = ++m_writeQueued;
        m_wakeThread.wakeAll();
    }
    const bool written = waitForThread([this, id] { return m_writeDone >= id; }, kWriteWaitMs, kWriteWaitMs);
    g_writerBusy.store(false, std::memory_order_release);
    return written;
}

bool Comms::Read(QByteArray *reply, int timeoutMs)
{
    if (!reply || !m_open.load(std::memory_order_acquire))
        return false;
    quint64 id = 0;
    {
        QMutexLocker lock(&m_mutex);
        m_replyTimeoutMs = timeoutMs;
        id = ++m_replyRequested;
        m_wakeThread.wakeAll();
    }
    const bool ready = waitForThread([this, id] { return m_replyReady == id; }, 2 * timeoutMs, kReadSliceMs);
    if (ready) {
        QMutexLocker lock(&m_mutex);
        *reply = m_readBuffer;
        return true;
    }
    reply->clear();
    if (m_running.load(std::memory_order_acquire))
        emit SignalNoResponseFromMower();
    return false;
}

void Comms::Close()
{
    if (!m_open.load(std::memory_order_acquire))
        return;
    m_errorSeen.store(false, std::memory_order_release);
    {
        QMutexLocker lock(&m_mutex);
        m_closeRequest.store(true, std::memory_order_release);
        m_wakeThread.wakeAll();
    }
    // Bounded, so that an Open right after a Close finds the port really closed.
    waitForThread([this] { return !m_closeRequest.load(std::memory_order_acquire); }, kCloseWaitMs,
                  kReadSliceMs);
}

void Comms::handlePortError(QSerialPort::SerialPortError error)
{
    // Opening and clearing the port report NoError, and every slice of the reply wait
    // that passes without a byte reports TimeoutError; neither is a fault of the link.
    if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError)
        return;
    // A port whose device went away repeats its error on every read; once the unplug is
    // reported there is nothing new to say.
    if (m_unplugReported.load(std::memory_order_acquire))
        return;
    qDebug() << "Serial error detected";
    const bool firstError = !m_errorSeen.exchange(true, std::memory_order_acq_rel);
    const bool gone = error == QSerialPort::ResourceError
        || (error == QSerialPort::ReadError && m_readErrors.fetch_add(1) + 1 >= kReadErrorsForUnplug);
    const bool unplugged = gone && m_open.load(std::memory_order_acquire)
        && !m_unplugReported.exchange(true, std::memory_order_acq_rel);
    // The unplug counts even after another error, so its code is worth a line too.
    if (firstError || unplugged)
        qDebug().noquote() << QStringLiteral("error code is %1").arg(static_cast<int>(error));
    if (unplugged) {
        qDebug() << "Mower disconnected";
        emit SignalMowerUnplugged();
    }
}

bool Comms::hasWorkLocked() const
{
    if (!m_running.load(std::memory_order_acquire))
        return true;
    if (!m_open.load(std::memory_order_acquire))
        return m_openRequest.load(std::memory_order_acquire);
    return !m_writeQueue.isEmpty() || m_replyRequested != m_replyHandled
        || m_closeRequest.load(std::memory_order_acquire);
}

void Comms::run()
{
    m_port = new QSerialPort;
    // Handled on this thread, in the order the port reports them: a queued error from
    // before a reopen must not count against the new open.
    connect(m_port, &QSerialPort::errorOccurred, this, &Comms::handlePortError, Qt::DirectConnection);

    while (m_running.load(std::memory_order_acquire)) {
        {
            QMutexLocker lock(&m_mutex);
            if (!hasWorkLocked())
                m_wakeThread.wait(&m_mutex, kLoopPeriodMs);
        }
        if (!m_running.load(std::memory_order_acquire))
            break;
        if (!m_open.load(std::memory_order_acquire)) {
            if (m_openRequest.load(std::memory_order_acquire))
                openPort();
            continue;
        }
        writePending();
        collectReply();
        if (m_closeRequest.load(std::memory_order_acquire))
            closePort();
        else
            watchIdlePort();
    }

    if (m_port->isOpen())
        m_port->close();
    m_open.store(false, std::memory_order_release);
    delete m_port;
    m_port = nullptr;
    QMutexLocker lock(&m_mutex);
    m_wakeCallers.wakeAll();
}

void Comms::openPort()
{
    QString name;
    {
        QMutexLocker lock(&m_mutex);
        name = m_portName;
    }
    if (!name.isEmpty()) {
        m_port->setPortName(name);
        m_port->setBaudRate(kBaudRate, QSerialPort::AllDirections);
        m_port->setDataBits(QSerialPort::Data8);
        m_port->setParity(QSerialPort::NoParity);
        m_port->setStopBits(QSerialPort::OneStop);
        m_unplugReported.store(false, std::memory_order_release);
        m_readErrors.store(0, std::memory_order_release);
        if (m_port->open(QIODevice::ReadWrite)) {
            m_open.store(true, std::memory_order_release);
            discardInput();
        } else {
            qDebug() << "(Comms) Failed to open comm port.";
        }
        if (m_port->isOpen()) {
            m_port->clear();
            m_port->flush();
            m_port->clear();
        }
    }
    QMutexLocker lock(&m_mutex);
    if (m_openAbandoned && m_port->isOpen()) {
        // The caller was told the port did not open.
        m_port->close();
        m_open.store(false, std::memory_order_release);
    }
    m_openAbandoned = false;
    m_writeQueue.clear();
    m_writeDone = m_writeQueued;
    m_readBuffer.clear();
    m_replyHandled = m_replyRequested;
    m_openRequest.store(false, std::memory_order_release);
    m_wakeCallers.wakeAll();
}

void Comms::discardInput()
{
    // The mower may send on its own (the button press), so whatever waits in the port
    // before a request is stale and must not be taken for its reply.
    while (m_port->waitForReadyRead(0) || m_port->bytesAvailable() > 0) {
        const QByteArray stale = m_port->readAll();
        if (stale.isEmpty())
            break;
        qDebug() << stale.size();
    }
}

void Comms::writePending()
{
    QByteArray frame;
    quint64 id = 0;
    {
        QMutexLocker lock(&m_mutex);
        if (m_writeQueue.isEmpty())
            return;
        frame = m_writeQueue.takeFirst();
        id = m_writeDone + 1;
    }
    discardInput();
    {
        QMutexLocker lock(&m_mutex);
        m_readBuffer.clear();
    }
    m_port->write(frame);
    m_port->waitForBytesWritten(kWritePauseMs);
    // The mower needs the pause before it answers; a reply that arrives meanwhile stays
    // in the port and is collected first.
    QThread::msleep(kWritePauseMs);
    QMutexLocker lock(&m_mutex);
    m_writeDone = id;
    m_wakeCallers.wakeAll();
}

void Comms::collectReply()
{
    quint64 id = 0;
    int timeoutMs = 0;
    {
        QMutexLocker lock(&m_mutex);
        if (m_replyRequested == m_replyHandled)
            return;
        id = m_replyRequested;
        timeoutMs = m_replyTimeoutMs;
        m_readBuffer.clear();
    }
    QByteArray reply;
    int expected = INT_MAX;
    QElapsedTimer timer;
    timer.start();
    reply.append(m_port->readAll());
    while (reply.size() < expected && m_running.load(std::memory_order_acquire)) {
        if (reply.size() >= FrameCodec::kHeaderSize)
            expected = FrameCodec::ExpectedFrameSize(reply.constData(), reply.size());
        if (reply.size() >= expected)
            break;
        const int left = remainingMs(timer, timeoutMs);
        if (left <= 0)
            break;
        const int slice = std::min(kReadSliceMs, left);
        QElapsedTimer sliceTimer;
        sliceTimer.start();
        if (!m_port->waitForReadyRead(slice)) {
            // A port in error returns at once; keep the slice so the loop does not spin.
            const int rest = slice - static_cast<int>(sliceTimer.elapsed());
            if (rest > 0)
                QThread::msleep(static_cast<unsigned long>(rest));
        }
        reply.append(m_port->readAll());
    }
    QMutexLocker lock(&m_mutex);
    if (!reply.isEmpty()) {
        m_readBuffer = reply;
        m_replyReady = id;
        m_errorSeen.store(false, std::memory_order_release);
        m_readErrors.store(0, std::memory_order_release);
    }
    m_replyHandled = id;
    m_wakeCallers.wakeAll();
}

void Comms::closePort()
{
    qDebug() << "Closing comm port.";
    m_port->close();
    QMutexLocker lock(&m_mutex);
    m_open.store(false, std::memory_order_release);
    m_closeRequest.store(false, std::memory_order_release);
    m_wakeCallers.wakeAll();
}

void Comms::watchIdlePort()
{
    // Without a request nobody reads the port, and a pulled cable would go unnoticed
    // until the next one; a zero wait lets the port report it.
    if (!m_unplugReported.load(std::memory_order_acquire))
        m_port->waitForReadyRead(0);
}
