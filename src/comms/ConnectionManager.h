#pragma once

#include "comms/ALM_Commands.h"
#include "comms/BatteryStatus.h"
#include "comms/Comms.h"
#include "comms/E_ConnectState.h"
#include "comms/FirmwareVersions.h"
#include "comms/IdentityInfo.h"
#include "config/E_ALM_Type.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>

// Brings the mower link up and down and keeps it alive: a thread that walks through
// E_ConnectState (open the port, authenticate, wait for the buttons, read the mower's
// data, stay connected with a battery poll, close) and reports each state change and
// each battery reading through signals. The object lives in the GUI thread, so its
// slots run there; the state machine runs on its own thread.
//
// State is shared by both threads: the thread's own transitions only take place when
// nobody changed the state meanwhile, so a stop, a disconnect request or an unplug
// is never overwritten.
class ConnectionManager : public QThread
{
    Q_OBJECT

public:
    static constexpr int kLoopPeriodMs = 100;
    static constexpr int kDefaultPollIntervalMs = 500;
    // The destructor's wait for the thread; every wait inside gives up on Stop.
    static constexpr int kStopWaitMs = 3000;

    ConnectionManager();
    ~ConnectionManager() override;

    void SetMowerType(E_ALM_Type type) { m_mowerType.store(type); }
    E_ALM_Type MowerType() const { return static_cast<E_ALM_Type>(m_mowerType.load()); }
    void SetPortName(const QString &port);
    QString PortName() const;

    void RequestConnect();
    void RequestDisconnect();
    // Ends the session or a connection attempt in any state from opening the port to
    // connected, so that an attempt the technician cancelled never becomes connected:
    // the thread closes the link as soon as its current step returns.
    void RequestCancel()
    {
        for (int from : {CONNECT_CONNECTED, CONNECT_OPEN_PORT, CONNECT_AUTHENTICATE, CONNECT_WAIT_BUTTONS,
                         CONNECT_READ_DATA}) {
            int expected = from;
            if (m_state.compare_exchange_strong(expected, CONNECT_CLOSING))
                return;
        }
    }
    // Leaves the thread loop; waits in progress (a reply, the buttons) give up at once.
    void Stop();

    // Cleared by the window while a test or an operation owns the link.
    void SetPollEnabled(bool enabled) { m_pollEnabled.store(enabled); }
    bool PollEnabled() const { return m_pollEnabled.load(); }

    // Set before the thread starts; tests shorten the waits.
    void SetPollIntervalMs(int ms) { m_pollIntervalMs.store(ms); }
    void SetTimings(const CommandTimings &timings) { m_commands.SetTimings(timings); }

    E_ConnectState State() const { return static_cast<E_ConnectState>(m_state.load()); }
    bool IsConnected() const { return State() == CONNECT_CONNECTED; }

    // The command set for tests and operations; it lives as long as this object.
    ALM_Commands *Commands() { return &m_commands; }
    I_Comms *Link() { return m_link; }

    // Copies, taken under a lock: the thread refreshes them while the window reads.
    IdentityInfo Identity() const;
    FirmwareVersions Versions() const;
    QString RevisionText() const;
    BatteryStatus Battery() const;

signals:
    void SigCommsStatus(int state);
    void SigCommsOpenFail();
    void SigAuthenticationFail();
    void SigNewData();
    void SigFlashCommsIcon();
    void SigPhysicalDisconnect();
    void SigMowerNoResponse();

public slots:
    void mowerPhysicalDisconnect();
    void mowerNoResponse();
    // The mower no longer takes the session's requests (it restarted): the link is lost
    // as with a pulled cable, and a new connection authenticates again. Called on the
    // thread whose request found it out.
    void mowerSessionLost();

protected:
    void run() override;

private:
    void enterState(int state);
    void handleState(int state);
    void readMowerData();
    void pollBattery();
    // The thread's own transition; false when the state changed meanwhile.
    bool moveTo(int from, int to);
    bool stopping() const { return m_stopRequested.load(std::memory_order_acquire); }
    void pause(int ms) const;

    Comms m_comms;
    I_Comms *m_link;
    ALM_Commands m_commands;
    std::atomic<int> m_state{CONNECT_IDLE};
    std::atomic<int> m_mowerType{ALM_NONE};
    QString m_portName;
    QElapsedTimer m_pollTimer;
    std::atomic<bool> m_pollEnabled{true};
    std::atomic<int> m_pollIntervalMs{kDefaultPollIntervalMs};
    std::atomic<bool> m_stopRequested{false};

    mutable QMutex m_dataMutex; // guards the port name and the records below
    IdentityInfo m_identity;
    FirmwareVersions m_versions;
    QString m_revisionText;
    BatteryStatus m_battery;
};
