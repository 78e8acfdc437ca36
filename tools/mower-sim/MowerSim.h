#pragma once

#include "FaultKind.h"
#include "MowerModel.h"
#include "MowerSimConfig.h"
#include "MowerState.h"
#include "OperatorActions.h"
#include "OperatorTimeline.h"
#include "RequestLog.h"
#include "RequestLogEntry.h"
#include "ReplyShape.h"
#include "WrittenChunk.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace mowersim {

class FrameAssembler;

// The simulated mower behind a pseudo-terminal: the tool opens devicePath() (or the
// symlink) exactly like the mower's serial port. All terminal input and output runs on
// the simulator's own thread; every public operation may be called from any thread.
class MowerSim
{
public:
    using Clock = std::chrono::steady_clock;

    explicit MowerSim(MowerSimConfig config = MowerSimConfig());
    ~MowerSim();
    MowerSim(const MowerSim &) = delete;
    MowerSim &operator=(const MowerSim &) = delete;

    // Opens the pseudo-terminal, places the symlink and starts the thread. False with a
    // reason in error when the terminal cannot be made.
    bool start(QString *error = nullptr);
    void stop();
    bool isRunning() const { return m_running.load(); }

    MowerSimConfig config() const;
    // The terminal the tool opens (/dev/pts/N); empty while unplugged.
    QString devicePath() const;
    // The symlink when one was asked for, otherwise the device path.
    QString portName() const;

    // Fault injection: the next count requests of group/command are answered with the
    // fault; param as each FaultKind describes (0 gives its default). A fault for one
    // command wins over one armed for any request.
    void setFault(uint8_t group, uint8_t command, FaultKind kind, int count = 1, int param = 0);
    void setFaultOnAnyRequest(FaultKind kind, int count = 1, int param = 0);
    void clearFaults();
    int pendingFaultCount(uint8_t group, uint8_t command) const;

    // How large the data replies are, from the next reply on (the configured shape at start).
    void setReplyShape(ReplyShape shape);
    ReplyShape replyShape() const;

    // What the mower put out, one entry per write to the terminal, oldest first; the
    // oldest entries go once kWrittenChunkLimit are kept.
    static constexpr size_t kWrittenChunkLimit = 4096;
    std::vector<WrittenChunk> writtenChunks() const;
    void clearWrittenChunks();
    // Bytes queued that have not gone out yet (a delayed or split reply, stale bytes).
    bool hasPendingOutput() const;

    // The request log, oldest first, with the time each request came in.
    std::vector<RequestLogEntry> requestLog() const;
    void clearRequestLog();
    int requestCount(uint8_t group, uint8_t command) const; // well-formed requests of one kind
    int totalRequestCount() const;                          // well-formed requests of any kind
    int badChecksumCount() const;
    int malformedCount() const;                             // not counting input ignored while rebooting
    // Waits until count requests of group/command are in the log.
    bool waitForRequests(uint8_t group, uint8_t command, int count, int timeoutMs) const;

    // The mower's state; updateState changes it under the simulator's lock.
    MowerState state() const;
    void updateState(const std::function<void(MowerState &)> &change);
    bool isAuthenticated() const;
    bool isAwaitingButtons() const;
    bool waitForAuthenticated(int timeoutMs) const;
    // Extends or replaces the command table while running.
    void setHandler(uint8_t group, uint8_t command, MowerModel::Handler handler, bool needsSession = true);

    // The technician's button press, now (when the mower waits for it); the configured
    // delay for later handshakes, < 0 for never.
    void pressButtons();
    void setButtonDelay(int ms);

    // Pulls the cable: the master end closes, the device goes away, the tool's port
    // reports an error. replug() makes a new terminal and points the symlink at it.
    void unplug();
    bool replug(QString *error = nullptr);
    bool isPlugged() const;
    // A restart: silent for silenceMs (< 0: the configured time), terminal kept open so
    // the tool sees no hang-up, session gone afterwards.
    void reboot(int silenceMs = -1);
    bool isRebooting() const;
    int rebootCount() const;
    // Unsolicited bytes, sent as they are.
    void sendRaw(const QByteArray &bytes);

    // The technician's hands (OperatorActions.h): one action in words, done now; false
    // with the reason in *message when the line is no action, else what was done. A
    // mistyped line does nothing, so a caller that drops the answer never learns it.
    [[nodiscard]] bool act(const QString &line, QString *message = nullptr);
    void act(OperatorAction action);
    // A script of operator actions, run on the simulator's thread while the tool works;
    // it replaces a script still running. waitForTimeline waits until every step ran.
    void runTimeline(const OperatorTimeline &timeline);
    bool waitForTimeline(int timeoutMs) const;
    int timelineStepsDone() const;
    void clearTimeline();

private:
    struct ArmedFault {
        FaultKind kind = FaultKind::None;
        int count = 0;
        int param = 0;
    };
    struct Pending {
        Clock::time_point due;
        QByteArray bytes;
    };
    struct LaterAction {
        Clock::time_point due;
        OperatorAction action;
    };
    class Hands;

    void run();
    bool openTerminal(QString *error);
    void closeTerminal();
    void placeLink();
    void removeLink();
    void wake();
    void post(std::function<void()> action, bool waitDone);

    // All below run on the simulator thread with m_mutex held.
    void readInput(Clock::time_point now);
    void processFrame(const QByteArray &frame, Clock::time_point now);
    void logMalformed(const QByteArray &bytes, Clock::time_point now);
    std::optional<ArmedFault> takeFault(uint8_t group, uint8_t command);
    void scheduleReply(const QByteArray &reply, const ArmedFault &fault, uint8_t command, Clock::time_point due);
    void queueOutput(Clock::time_point due, QByteArray bytes);
    void flushOutput(Clock::time_point now);
    void runTimers(Clock::time_point now);
    void beginReboot(Clock::time_point at, int silenceMs);
    void doUnplug();
    int pollTimeoutMs(Clock::time_point now) const;
    void appendLog(RequestLogEntry entry);
    void doAction(const OperatorAction &action, Clock::time_point now);
    void runOperator(Clock::time_point now);
    int seenRequests(uint8_t group, uint8_t command) const;
    void note(const char *event) const; // one stderr line in verbose mode

    MowerSimConfig m_config;
    std::atomic<bool> m_running{false};
    std::thread m_thread;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    int m_master = -1;
    int m_slave = -1; // kept open so the master never sees a hang-up when the tool closes the port
    QString m_devicePath;
    MowerModel m_model;
    std::unique_ptr<FrameAssembler> m_assembler;
    Clock::time_point m_lastInput;
    std::map<uint16_t, ArmedFault> m_faults;
    std::optional<ArmedFault> m_anyFault;
    std::deque<Pending> m_output;
    std::deque<WrittenChunk> m_written;
    RequestLog m_log; // locks itself; taken inside m_mutex, never the other way round
    std::optional<Clock::time_point> m_buttonsAt;
    std::optional<Clock::time_point> m_rebootAt;
    int m_rebootSilenceMs = 0;
    std::optional<Clock::time_point> m_rebootUntil;
    std::deque<std::function<void()>> m_actions;
    // The operator: the running script, the step that waits (since when, and how many
    // of its request the tool had sent by then), and the second halves of gestures.
    std::deque<OperatorStep> m_timeline;
    Clock::time_point m_stepSince;
    int m_stepBase = 0;
    int m_timelineDone = 0;
    std::vector<LaterAction> m_later;
    std::map<uint16_t, int> m_seen; // well-formed requests by group and command
    uint64_t m_actionsPosted = 0;
    uint64_t m_actionsDone = 0;
};

} // namespace mowersim
