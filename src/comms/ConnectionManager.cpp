/*
 * Runs the connection to the mower as a state machine on its own thread. Each pass of the loop
 * samples m_state, announces a change through enterState and does the state's work in handleState:
 * open the port, authenticate, wait for the buttons, read the data, then poll the battery.
 * Requests and link events change m_state by compare-and-exchange, so one that does not fit the
 * current state leaves it alone. The thread itself advances through moveTo, which gives way if a
 * disconnect, unplug or stop came first. Mower data is shared as copies under m_dataMutex.
 */
#include "comms/ConnectionManager.h"

#include <QDebug>
#include <QMutexLocker>

#include <algorithm>

ConnectionManager::ConnectionManager()
    : QThread(nullptr)
    , m_link(&m_comms)
    , m_commands(&m_link)
{
    // Comms emits the unplug on its own thread while this object belongs to the thread that
    // created it, so Qt queues the call; that thread needs a running event loop for the slot to
    // run.
    connect(&m_comms, &Comms::SignalMowerUnplugged, this, &ConnectionManager::mowerPhysicalDisconnect);
    connect(&m_comms, &Comms::SignalNoResponseFromMower, this, &ConnectionManager::mowerNoResponse);
    // The first function tells whether a session is up, the second reports its loss.
    // mowerSessionLost tests the state again, as it may have changed between the two calls.
    m_commands.SetSessionWatch([this] { return m_state.load() == CONNECT_CONNECTED; },
                               [this] { mowerSessionLost(); }, this);
    m_comms.start();
}

ConnectionManager::~ConnectionManager()
{
    Stop();
    // The first wait is bounded just to get a line into the log; the second has no limit, because
    // the thread uses members that are destroyed once this destructor returns.
    if (!wait(kStopWaitMs)) {
        qDebug() << "(ConnectionManager) Thread did not stop in time; waiting on.";
        wait();
    }
    // The Comms member's destructor ends its own thread.
}

void ConnectionManager::SetPortName(const QString &port)
{
    QMutexLocker lock(&m_dataMutex);
    m_portName = port;
}

QString ConnectionManager::PortName() const
{
    QMutexLocker lock(&m_dataMutex);
    return m_portName;
}

// Takes effect from CONNECT_IDLE alone; a request made while the link is still closing is dropped,
// not remembered. Set the port name beforehand, since the thread reads it when it handles
// CONNECT_OPEN_PORT.
void ConnectionManager::RequestConnect()
{
    int expected = CONNECT_IDLE;
    m_state.compare_exchange_strong(expected, CONNECT_OPEN_PORT);
}

void ConnectionManager::RequestDisconnect()
{
    int expected = CONNECT_CONNECTED;
    if (!m_state.compare_exchange_strong(expected, CONNECT_CLOSING)) {
        // The failed exchange has overwritten expected with the actual state, so it must be set
        // again. A disconnect during authentication does not break off the handshake here: once
        // that returns, its moveTo fails and the next pass closes the link.
        expected = CONNECT_AUTHENTICATE;
        m_state.compare_exchange_strong(expected, CONNECT_CLOSING);
    }
}

// The flag is set before the state, so moveTo already refuses further steps. Cancelling the
// commands and stopping Comms then end waits in progress, which could otherwise hold the thread
// for seconds.
void ConnectionManager::Stop()
{
    m_stopRequested.store(true, std::memory_order_release);
    m_state.store(CONNECT_STOP);
    m_commands.Cancel();
    m_comms.Stop();
}

void ConnectionManager::mowerPhysicalDisconnect()
{
    // An unplug reported after the port was closed changes nothing any more.
    int current = m_state.load();
    // A failed exchange reloads current, and the loop tests it again. If authentication moves on
    // to the button wait in that moment, the next round closes from there instead of losing the
    // unplug.
    while (current != CONNECT_IDLE && current != CONNECT_STOP && current != CONNECT_CLOSING
           && !m_state.compare_exchange_weak(current, CONNECT_CLOSING)) {
    }
    emit SigPhysicalDisconnect();
}

void ConnectionManager::mowerSessionLost()
{
    int expected = CONNECT_CONNECTED;
    // The exchange lets one caller through: a second report of the same loss finds CONNECT_CLOSING
    // and returns without another signal.
    if (!m_state.compare_exchange_strong(expected, CONNECT_CLOSING))
        return;
    qDebug() << "(ConnectionManager) The mower no longer accepts the session; closing the link.";
    emit SigPhysicalDisconnect();
}

void ConnectionManager::mowerNoResponse()
{
    emit SigMowerNoResponse();
}

IdentityInfo ConnectionManager::Identity() const
{
    QMutexLocker lock(&m_dataMutex);
    return m_identity;
}

FirmwareVersions ConnectionManager::Versions() const
{
    QMutexLocker lock(&m_dataMutex);
    return m_versions;
}

QString ConnectionManager::RevisionText() const
{
    QMutexLocker lock(&m_dataMutex);
    return m_revisionText;
}

BatteryStatus ConnectionManager::Battery() const
{
    QMutexLocker lock(&m_dataMutex);
    return m_battery;
}

// Changes the state if it is still the one the caller worked in. False means a stop, a disconnect
// or an unplug got in between, and the caller must then leave out the signals that belong to the
// step.
bool ConnectionManager::moveTo(int from, int to)
{
    if (stopping())
        return false;
    return m_state.compare_exchange_strong(from, to);
}

void ConnectionManager::pause(int ms) const
{
    constexpr int kSliceMs = 10;
    // Sleeps in short slices so that a stop is noticed within about one of them; 25 ms becomes 10,
    // 10 and 5.
    for (int left = ms; left > 0 && !stopping(); left -= kSliceMs)
        QThread::msleep(static_cast<unsigned long>(std::min(left, kSliceMs)));
}

void ConnectionManager::run()
{
    // The state of construction is the one taken as announced: a request made before
    // this thread got going must still be announced.
    int lastReported = CONNECT_IDLE;
    while (!stopping()) {
        // Sampled once per pass, so the announcement and the work that follows concern the same
        // state even if another thread changes it meanwhile.
        const int state = m_state.load();
        if (state == CONNECT_STOP)
            break;
        if (state != lastReported) {
            lastReported = state;
            enterState(state);
        }
        handleState(state);
        pause(kLoopPeriodMs);
    }
    m_comms.Stop();
}

// Cases that break go on to the status signal at the end; those that return stay silent towards
// listeners.
void ConnectionManager::enterState(int state)
{
    switch (state) {
    case CONNECT_IDLE:
        break;
    case CONNECT_OPEN_PORT:
        qDebug().noquote() << QStringLiteral("Opening comm port: ") + PortName();
        break;
    case CONNECT_AUTHENTICATE:
        qDebug() << "Authenticating.";
        break;
    case CONNECT_WAIT_BUTTONS:
        qDebug() << "Pressing buttons on mower.";
        break;
    case CONNECT_READ_DATA:
        // Announced only as CONNECT_CONNECTED, once the data is there.
        qDebug() << "Obtaining mower data.";
        return;
    case CONNECT_CONNECTED:
        qDebug() << "Connected.";
        break;
    case CONNECT_CLOSING:
        qDebug() << "Closing YAVO comms.";
        break;
    default:
        return;
    }
    emit SigCommsStatus(state);
}

void ConnectionManager::handleState(int state)
{
    switch (state) {
    case CONNECT_OPEN_PORT:
        if (m_link->Open(PortName())) {
            moveTo(state, CONNECT_AUTHENTICATE);
        } else if (moveTo(state, CONNECT_IDLE)) {
            emit SigCommsOpenFail();
        }
        break;
    case CONNECT_AUTHENTICATE:
        if (m_commands.Authenticate(MowerType())) {
            if (moveTo(state, CONNECT_WAIT_BUTTONS))
                emit SigFlashCommsIcon();
        } else if (moveTo(state, CONNECT_IDLE)) {
            // If an unplug or disconnect has already set CONNECT_CLOSING, this branch is skipped
            // and the closing state closes the link instead.
            m_link->Close();
            emit SigAuthenticationFail();
        }
        break;
    case CONNECT_WAIT_BUTTONS:
        if (m_commands.WaitForButtonPress()) {
            moveTo(state, CONNECT_READ_DATA);
        } else if (!stopping()) {
            qDebug() << "Authentication step 2 failed.";
            if (moveTo(state, CONNECT_IDLE)) {
                m_link->Close();
                emit SigAuthenticationFail();
            }
        }
        break;
    case CONNECT_READ_DATA:
        readMowerData();
        break;
    case CONNECT_CONNECTED:
        pollBattery();
        break;
    case CONNECT_CLOSING:
        // The session is ended before the port is closed, while the link can still carry a frame.
        // CONNECT_IDLE follows last, so a new connect request is accepted only after the close.
        m_commands.EndSession();
        m_link->Close();
        moveTo(state, CONNECT_IDLE);
        break;
    default:
        break;
    }
}

void ConnectionManager::readMowerData()
{
    IdentityInfo identity;
    const bool layoutR = MowerType() == ALM_OSTREL_R;
    const bool ok = layoutR ? m_commands.GetIdentityR(identity) : m_commands.GetIdentity(identity);
    if (!ok) {
        if (!stopping())
            qDebug() << "Failed to get data from mower.";
        moveTo(CONNECT_READ_DATA, CONNECT_CLOSING);
        return;
    }
    // Start from the stored values, because the two reads leave their argument untouched on
    // failure; empty structs would wipe what was known.
    FirmwareVersions versions = Versions();
    BatteryStatus battery = Battery();
    // Neither result decides the connection: the identity did.
    m_commands.GetFirmwareVersions(versions);
    m_commands.GetBatteryStatus(battery);
    {
        // Taken after the exchanges with the mower, so that the getters on other threads do not
        // block for the length of a reply timeout.
        QMutexLocker lock(&m_dataMutex);
        m_identity = identity;
        m_versions = versions;
        m_revisionText = m_commands.Revision();
        m_battery = battery;
    }
    if (stopping())
        return;
    emit SigNewData();
    emit SigFlashCommsIcon();
    // Restarted before the state becomes CONNECT_CONNECTED, so the first poll comes a full
    // interval after this read.
    m_pollTimer.restart();
    moveTo(CONNECT_READ_DATA, CONNECT_CONNECTED);
}

void ConnectionManager::pollBattery()
{
    // The interval must be exceeded: at 1000 ms a poll is due from 1001 ms on. A timer that was
    // never started counts as not due.
    if (!m_pollEnabled.load() || !m_pollTimer.isValid() || m_pollTimer.elapsed() <= m_pollIntervalMs.load())
        return;
    // Restarted before the request, so the interval runs from poll to poll and a failed read is
    // not repeated on the next pass.
    m_pollTimer.restart();
    BatteryStatus battery = Battery();
    m_commands.GetBatteryStatus(battery);
    {
        QMutexLocker lock(&m_dataMutex);
        m_battery = battery;
    }
    if (stopping())
        return;
    emit SigNewData();
    emit SigFlashCommsIcon();
}
