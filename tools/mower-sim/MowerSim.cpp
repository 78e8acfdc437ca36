/*
 * Simulates a mower on the master end of a pseudo-terminal. One thread polls the terminal and a
 * wake-up pipe, and each pass runs posted actions, reads requests, fires timers and writes the
 * output that is due. A request goes from the assembler through the armed faults to the model, and
 * its reply waits in a queue sorted by due time. Callers share the state through m_mutex and hand
 * work that touches the terminal to the thread with post(). start() must come before anything can
 * be exchanged over the terminal, and stop() ends the thread before it closes the descriptors.
 */
#include "MowerSim.h"

#include "FrameAssembler.h"
#include "ReplyShaping.h"
#include "SimFrame.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace mowersim {

namespace {

// Longest the thread sleeps without looking at its timers.
constexpr int kMaxPollMs = 100;

// The cast drops fractions, so 1 ms is added to keep poll from waking before the deadline: with
// 2.4 ms left the result is 3. Without it the last 0.4 ms would give 0 and the loop would spin. A
// deadline already reached gives 0.
int msUntil(MowerSim::Clock::time_point now, MowerSim::Clock::time_point then)
{
    if (then <= now)
        return 0;
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(then - now).count()) + 1;
}

} // namespace

// Members are built in the order the class declares them, so m_config must stay declared before
// m_model. The model is built from m_config because the parameter has been moved from by then.
MowerSim::MowerSim(MowerSimConfig config)
    : m_config(std::move(config))
    , m_model(m_config)
    , m_assembler(std::make_unique<FrameAssembler>())
{
    m_rebootSilenceMs = m_config.rebootSilenceMs;
}

// Defined here and not in the header because the unique_ptr needs the complete FrameAssembler to
// delete it.
MowerSim::~MowerSim()
{
    stop();
}

bool MowerSim::start(QString *error)
{
    if (m_running.load())
        return true;
    int fds[2];
    // Both ends are non-blocking for a reason: the read end so that the drain loop in run() stops
    // once the pipe is empty, the write end so that wake() cannot hang on a full pipe while post()
    // holds m_mutex.
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
        if (error)
            *error = QStringLiteral("pipe: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    m_wakeRead = fds[0];
    m_wakeWrite = fds[1];
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!openTerminal(error)) {
            ::close(m_wakeRead);
            ::close(m_wakeWrite);
            m_wakeRead = m_wakeWrite = -1;
            return false;
        }
    }
    // Set before the thread exists, because run() loops only while this is true and would
    // otherwise return at once.
    m_running.store(true);
    m_thread = std::thread([this] { run(); });
    return true;
}

void MowerSim::stop()
{
    // The exchange lets only the first of several calls do the shutdown, so the destructor may
    // follow an explicit stop() without closing the descriptors twice.
    if (!m_running.exchange(false))
        return;
    wake();
    // Joined before m_mutex is taken: run() needs that mutex to finish its pass, so holding it
    // here would deadlock.
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    closeTerminal();
    removeLink();
    ::close(m_wakeRead);
    ::close(m_wakeWrite);
    m_wakeRead = m_wakeWrite = -1;
    // Whoever waits for an action that will never run is let go.
    m_actionsDone = m_actionsPosted;
    m_changed.notify_all();
}

// Used by start() and by replug(), both with m_mutex held. Nothing is stored in the members until
// openpty has succeeded, so a failure leaves them as they were.
bool MowerSim::openTerminal(QString *error)
{
    int master = -1, slave = -1;
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        if (error)
            *error = QStringLiteral("openpty: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    termios tio{};
    // Raw mode keeps the line discipline out of the way. Otherwise input would be held back until
    // a newline, echoed, and some byte values translated or taken as signals, which breaks binary
    // frames.
    if (tcgetattr(slave, &tio) == 0) {
        cfmakeraw(&tio);
        cfsetispeed(&tio, B115200);
        cfsetospeed(&tio, B115200);
        tcsetattr(slave, TCSANOW, &tio);
    }
    // readInput() reads until the call fails and flushOutput() writes with m_mutex held, so a
    // blocking master would stall the thread and each caller waiting for the lock.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
    m_master = master;
    m_slave = slave;
    m_devicePath = QString::fromLocal8Bit(name);
    // A new terminal starts clean: half a request, queued replies or a session from the previous
    // one must not carry over.
    m_assembler->discardPartial();
    m_output.clear();
    m_model.resetSession();
    placeLink();
    return true;
}

void MowerSim::closeTerminal()
{
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    m_master = m_slave = -1;
    m_devicePath.clear();
}

void MowerSim::placeLink()
{
    if (m_config.linkPath.isEmpty())
        return;
    const QByteArray link = QFile::encodeName(m_config.linkPath);
    // Only a symlink of an earlier run is replaced, never a real file.
    const QFileInfo info(m_config.linkPath);
    // This also holds for a link whose target is gone, which is the usual case on a replug, since
    // unplugging leaves the link in place.
    if (info.isSymLink())
        ::unlink(link.constData());
    // A failure is reported but does not fail the start, as the device path itself still works. A
    // real file at the link path ends up here, because symlink refuses an existing name.
    if (::symlink(QFile::encodeName(m_devicePath).constData(), link.constData()) != 0)
        std::fprintf(stderr, "(MowerSim) Cannot place link %s: %s\n", link.constData(), std::strerror(errno));
}

void MowerSim::removeLink()
{
    if (m_config.linkPath.isEmpty())
        return;
    const QFileInfo info(m_config.linkPath);
    if (info.isSymLink())
        ::unlink(QFile::encodeName(m_config.linkPath).constData());
}

MowerSimConfig MowerSim::config() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_config;
}

QString MowerSim::devicePath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_devicePath;
}

QString MowerSim::portName() const
{
    // With a link configured the name stays the same across unplug and replug, while the device
    // path goes empty and may change. No lock is taken here because devicePath() takes it and the
    // mutex is not recursive.
    return m_config.linkPath.isEmpty() ? devicePath() : m_config.linkPath;
}

void MowerSim::wake()
{
    if (m_wakeWrite >= 0) {
        const char byte = 1;
        // The result can be ignored: if the pipe is full, a wake-up is already pending.
        [[maybe_unused]] ssize_t n = ::write(m_wakeWrite, &byte, 1);
    }
}

// Runs an action on the simulator thread, or directly on the caller's thread when the simulator is
// stopped. Either way m_mutex is held, so an action must use the private methods and never a
// public one that locks.
void MowerSim::post(std::function<void()> action, bool waitDone)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_running.load()) {
        action();
        return;
    }
    m_actions.push_back(std::move(action));
    // Actions run in the order they were posted, so one counter is enough to wait on. With 4
    // posted and 4 done, this action gets ticket 5 and its caller wakes once m_actionsDone reaches
    // 5.
    const uint64_t ticket = ++m_actionsPosted;
    wake();
    if (waitDone)
        m_changed.wait(lock, [this, ticket] { return m_actionsDone >= ticket; });
}

// ---- faults, log and state -------------------------------------------------------

void MowerSim::setFault(uint8_t group, uint8_t command, FaultKind kind, int count, int param)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Arming replaces what was armed before and does not add to it: 3 followed by 1 leaves 1. A
    // count of zero or less disarms.
    if (kind == FaultKind::None || count <= 0)
        m_faults.erase(commandKey(group, command));
    else
        m_faults[commandKey(group, command)] = ArmedFault{kind, count, param};
}

void MowerSim::setFaultOnAnyRequest(FaultKind kind, int count, int param)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (kind == FaultKind::None || count <= 0)
        m_anyFault.reset();
    else
        m_anyFault = ArmedFault{kind, count, param};
}

void MowerSim::clearFaults()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.clear();
    m_anyFault.reset();
}

int MowerSim::pendingFaultCount(uint8_t group, uint8_t command) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_faults.find(commandKey(group, command));
    return it == m_faults.end() ? 0 : it->second.count;
}

void MowerSim::setReplyShape(ReplyShape shape)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_config.replyShape = shape;
}

ReplyShape MowerSim::replyShape() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_config.replyShape;
}

std::vector<WrittenChunk> MowerSim::writtenChunks() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::vector<WrittenChunk>(m_written.begin(), m_written.end());
}

void MowerSim::clearWrittenChunks()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_written.clear();
}

bool MowerSim::hasPendingOutput() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_output.empty();
}

std::vector<RequestLogEntry> MowerSim::requestLog() const
{
    return m_log.entries();
}

void MowerSim::clearRequestLog()
{
    m_log.clear();
}

// Requests with a bad checksum are counted too, since only malformed entries are left out.
int MowerSim::requestCount(uint8_t group, uint8_t command) const
{
    return m_log.count([group, command](const RequestLogEntry &e) {
        return !e.malformed && e.group == group && e.command == command;
    });
}

int MowerSim::totalRequestCount() const
{
    return m_log.count([](const RequestLogEntry &e) { return !e.malformed; });
}

int MowerSim::badChecksumCount() const
{
    return m_log.count([](const RequestLogEntry &e) { return !e.malformed && !e.checksumOk; });
}

int MowerSim::malformedCount() const
{
    return m_log.count([](const RequestLogEntry &e) { return e.malformed && !e.ignored; });
}

// Waits on the log's own lock and must not hold m_mutex. The thread needs m_mutex to log a
// request, so holding it here would let the wait run into its timeout.
bool MowerSim::waitForRequests(uint8_t group, uint8_t command, int count, int timeoutMs) const
{
    return m_log.waitFor([group, command](const RequestLogEntry &e) {
        return !e.malformed && e.group == group && e.command == command;
    }, count, std::chrono::milliseconds(timeoutMs));
}

MowerState MowerSim::state() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_model.state();
}

void MowerSim::updateState(const std::function<void(MowerState &)> &change)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The callback runs with m_mutex held, so it must not call back into a method that takes the
    // lock.
    change(m_model.state());
}

bool MowerSim::isAuthenticated() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_model.authenticated();
}

bool MowerSim::isAwaitingButtons() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_model.awaitingButtons();
}

bool MowerSim::waitForAuthenticated(int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The wait gives up m_mutex while it sleeps, so the thread can carry on with the handshake.
    // run() notifies on every pass that gets beyond its poll, which has the condition tested
    // again.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [this] { return m_model.authenticated(); });
}

void MowerSim::setHandler(uint8_t group, uint8_t command, MowerModel::Handler handler, bool needsSession)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // processFrame() calls the model with the same lock held, so the table cannot change in the
    // middle of a request.
    m_model.setHandler(group, command, std::move(handler), needsSession);
}

void MowerSim::note(const char *event) const
{
    if (m_config.verbose)
        std::fprintf(stderr, "(MowerSim) %s\n", event);
}

void MowerSim::appendLog(RequestLogEntry entry)
{
    if (m_config.verbose) {
        std::fprintf(stderr, "(MowerSim) %s %s%s%s\n", entry.frame.toHex(' ').constData(),
                     entry.malformed ? "malformed" : (entry.checksumOk ? "ok" : "BAD CHECKSUM"),
                     entry.ignored ? " ignored" : "",
                     entry.fault != FaultKind::None ? (std::string(" fault ") + faultKindName(entry.fault)).c_str() : "");
    }
    // Has to come before the entry is moved into the log. Unlike requestCount(), this tally skips
    // bad checksums, and clearing the log does not reset it.
    if (!entry.malformed && entry.checksumOk)
        ++m_seen[commandKey(entry.group, entry.command)];
    m_log.append(std::move(entry));
}

// ---- events ------------------------------------------------------------------------

void MowerSim::pressButtons()
{
    post([this] {
        if (auto frame = m_model.pressButtons()) {
            note("buttons pressed");
            // Drops the timed press so that it does not follow this one. If the model returns no
            // frame, the timer stays armed.
            m_buttonsAt.reset();
            queueOutput(Clock::now(), *frame);
            m_changed.notify_all();
        }
    }, true);
}

void MowerSim::setButtonDelay(int ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Takes effect the next time the model asks for buttons; a press already scheduled keeps its
    // time.
    m_config.buttonDelayMs = ms;
}

void MowerSim::unplug()
{
    post([this] { doUnplug(); }, true);
}

// Also reached from processFrame() through a fault, so callers must check m_master afterwards.
// Armed faults and a running reboot are left alone: after a replug during the silence, input is
// still ignored.
void MowerSim::doUnplug()
{
    note("unplugged");
    closeTerminal();
    m_output.clear();
    m_assembler->discardPartial();
    m_buttonsAt.reset();
    m_model.resetSession();
    m_changed.notify_all();
}

bool MowerSim::replug(QString *error)
{
    bool ok = true;
    post([this, &ok, error] {
        // With the terminal still open nothing happens and the call reports success. It has to
        // wait for the action, which writes to this function's local.
        if (m_master < 0)
            ok = openTerminal(error);
    }, true);
    return ok;
}

bool MowerSim::isPlugged() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_master >= 0;
}

void MowerSim::reboot(int silenceMs)
{
    post([this, silenceMs] { beginReboot(Clock::now(), silenceMs < 0 ? m_config.rebootSilenceMs : silenceMs); },
         true);
}

bool MowerSim::isRebooting() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // True from the moment a restart is scheduled, so the time in which the last reply is still
    // going out counts as well.
    return m_rebootUntil.has_value() || m_rebootAt.has_value();
}

int MowerSim::rebootCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_model.state().rebootCount;
}

void MowerSim::sendRaw(const QByteArray &bytes)
{
    post([this, bytes] { queueOutput(Clock::now(), bytes); }, true);
}

// ---- the thread ----------------------------------------------------------------------

void MowerSim::run()
{
    while (m_running.load()) {
        pollfd fds[2] = {};
        int count = 1;
        fds[0].fd = m_wakeRead;
        fds[0].events = POLLIN;
        int timeout = kMaxPollMs;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The timeout and descriptors are worked out under the lock, but poll runs without it
            // so that callers are not held up while the thread sleeps. A wake-up arriving in
            // between is not lost, because its byte stays in the pipe.
            timeout = pollTimeoutMs(Clock::now());
            if (m_master >= 0) {
                fds[1].fd = m_master;
                fds[1].events = POLLIN;
                // Asked for only once something is due. A terminal is nearly always writable, so
                // asking earlier would make poll return at once all through a reply delay.
                if (!m_output.empty() && m_output.front().due <= Clock::now())
                    fds[1].events |= POLLOUT;
                count = 2;
            }
        }
        ::poll(fds, count, timeout);
        if (!m_running.load())
            break;

        std::lock_guard<std::mutex> lock(m_mutex);
        char drain[64];
        while (::read(m_wakeRead, drain, sizeof drain) > 0) {
        }
        // Actions run before input is read, so a pulled cable or a restart already applies to
        // bytes that arrived in the same pass.
        while (!m_actions.empty()) {
            auto action = std::move(m_actions.front());
            m_actions.pop_front();
            action();
            ++m_actionsDone;
        }
        m_changed.notify_all();
        const Clock::time_point now = Clock::now();
        // m_master is tested again because an action may have closed it since the poll. If a
        // replug put a new terminal in its place, the read finds it empty and returns, as it does
        // not block.
        if (count == 2 && m_master >= 0 && (fds[1].revents & POLLIN))
            readInput(now);
        runTimers(now);
        flushOutput(Clock::now());
    }
}

int MowerSim::pollTimeoutMs(Clock::time_point now) const
{
    // Starts from the upper limit and takes the nearest deadline. For the output queue the first
    // entry is enough, since queueOutput() keeps it sorted by due time.
    int timeout = kMaxPollMs;
    auto consider = [&](const std::optional<Clock::time_point> &t) {
        if (t)
            timeout = std::min(timeout, msUntil(now, *t));
    };
    consider(m_buttonsAt);
    consider(m_rebootAt);
    consider(m_rebootUntil);
    for (const LaterAction &later : m_later)
        timeout = std::min(timeout, msUntil(now, later.due));
    if (!m_timeline.empty())
        timeout = std::min(timeout, msUntil(now, m_stepSince + std::chrono::milliseconds(m_timeline.front().delayMs)));
    if (!m_output.empty())
        timeout = std::min(timeout, msUntil(now, m_output.front().due));
    if (m_assembler->hasPartial())
        timeout = std::min(timeout, msUntil(now, m_lastInput + std::chrono::milliseconds(m_config.partialFrameTimeoutMs)));
    return timeout;
}

void MowerSim::readInput(Clock::time_point now)
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            break; // EAGAIN, or EIO while no one holds the terminal open
        const QByteArray bytes(buffer, static_cast<int>(n));
        // Bytes arriving during a restart are drained and logged as ignored but never reach the
        // assembler, so they cannot join up with a request sent afterwards.
        if (m_rebootUntil || m_rebootAt) {
            RequestLogEntry entry;
            entry.time = now;
            entry.frame = bytes;
            entry.malformed = true;
            entry.ignored = true;
            appendLog(std::move(entry));
            continue;
        }
        m_assembler->append(bytes);
        m_lastInput = now;
    }
    QByteArray frame;
    // One read may hold several requests or only part of one. Whole frames are handled one after
    // the other, and an unfinished tail stays in the assembler for the next read or the
    // partial-frame timeout.
    for (;;) {
        const FrameAssembler::Result result = m_assembler->take(frame);
        if (result == FrameAssembler::Result::NeedMore)
            break;
        if (result == FrameAssembler::Result::Garbage)
            logMalformed(frame, now);
        else
            processFrame(frame, now);
        if (m_master < 0 || m_rebootUntil || m_rebootAt)
            break; // unplugged or restarting: what is left was never read
    }
}

void MowerSim::logMalformed(const QByteArray &bytes, Clock::time_point now)
{
    RequestLogEntry entry;
    entry.time = now;
    entry.frame = bytes;
    entry.malformed = true;
    appendLog(std::move(entry));
}

std::optional<MowerSim::ArmedFault> MowerSim::takeFault(uint8_t group, uint8_t command)
{
    auto take = [](ArmedFault &armed) {
        ArmedFault fault = armed;
        --armed.count;
        return fault;
    };
    // A fault for this command is used first and leaves the one for any request unspent. Armed
    // with a count of 2, it hits two requests: the first leaves 1, the second leaves 0 and removes
    // it.
    const auto it = m_faults.find(commandKey(group, command));
    if (it != m_faults.end()) {
        ArmedFault fault = take(it->second);
        if (it->second.count <= 0)
            m_faults.erase(it);
        return fault;
    }
    if (m_anyFault) {
        ArmedFault fault = take(*m_anyFault);
        if (m_anyFault->count <= 0)
            m_anyFault.reset();
        return fault;
    }
    return std::nullopt;
}

void MowerSim::processFrame(const QByteArray &frame, Clock::time_point now)
{
    RequestLogEntry entry;
    entry.time = now;
    entry.group = byteAt(frame, 0);
    entry.command = byteAt(frame, 1);
    entry.frame = frame;
    entry.payload = frame.mid(kHeaderSize, frame.size() - kHeaderSize - kChecksumSize);
    entry.checksumOk = frameChecksumValid(frame);
    const Clock::time_point due = now + std::chrono::milliseconds(m_config.replyDelayMs);

    // Comes before the fault lookup, so a damaged request does not use up an armed fault.
    if (!entry.checksumOk) {
        // The firmware refuses a damaged request rather than guess at it.
        entry.answered = true;
        queueOutput(due, MowerModel::refusal(entry.command));
        appendLog(std::move(entry));
        return;
    }

    const ArmedFault fault = takeFault(entry.group, entry.command).value_or(ArmedFault{});
    entry.fault = fault.kind;
    switch (fault.kind) {
    case FaultKind::Refusal:
        entry.answered = true;
        queueOutput(due, MowerModel::refusal(entry.command));
        appendLog(std::move(entry));
        return;
    case FaultKind::Unplug:
        // The fault is logged before the terminal goes, so the entry is there by the time the
        // other side can notice the loss.
        appendLog(std::move(entry));
        doUnplug();
        return;
    case FaultKind::Reboot:
        appendLog(std::move(entry));
        beginReboot(now, fault.param > 0 ? fault.param : m_config.rebootSilenceMs);
        return;
    default:
        break;
    }

    SimRequest request{entry.group, entry.command, entry.payload};
    const SimOutcome outcome = m_model.handle(request);
    const uint8_t command = entry.command;
    // A silenced request has still been handled by the model, so its effects on the state remain;
    // only the reply is held back and the entry stays marked as unanswered.
    if (outcome.reply && fault.kind != FaultKind::Silence) {
        entry.answered = true;
        const QByteArray reply = m_config.replyShape == ReplyShape::Minimum
            ? cutToMinimum(*outcome.reply, entry.group, command)
            : *outcome.reply;
        scheduleReply(reply, fault, command, due);
    }
    // The reply is only queued at this point and is written later in the pass or after it, so
    // whoever receives it finds the request already in the log.
    appendLog(std::move(entry));
    if (outcome.armButtons && m_config.buttonDelayMs >= 0)
        m_buttonsAt = now + std::chrono::milliseconds(m_config.buttonDelayMs);
    if (outcome.rebootAfterReply)
        beginReboot(due, m_config.rebootSilenceMs); // the reply still leaves first
}

void MowerSim::scheduleReply(const QByteArray &reply, const ArmedFault &fault, uint8_t command, Clock::time_point due)
{
    // Chunk delays count from the time the reply is due, not from the request. With a reply delay
    // of 50 ms, chunks at 0 and 30 ms leave 50 and 80 ms after the request was read.
    for (TimedChunk &chunk : shapeReply(reply, fault.kind, fault.param, command))
        queueOutput(due + std::chrono::milliseconds(chunk.delayMs), std::move(chunk.bytes));
}

void MowerSim::queueOutput(Clock::time_point due, QByteArray bytes)
{
    // Output for an unplugged mower is dropped, not kept for the next terminal.
    if (m_master < 0 || bytes.isEmpty())
        return;
    auto it = m_output.begin();
    // Passing over entries with the same due time puts the new one behind them, so replies to
    // requests read in one pass go out in request order.
    while (it != m_output.end() && it->due <= due)
        ++it;
    m_output.insert(it, Pending{due, std::move(bytes)});
}

void MowerSim::flushOutput(Clock::time_point now)
{
    while (m_master >= 0 && !m_output.empty() && m_output.front().due <= now) {
        Pending &next = m_output.front();
        const ssize_t n = ::write(m_master, next.bytes.constData(), static_cast<size_t>(next.bytes.size()));
        if (n < 0)
            return; // terminal full: POLLOUT brings us back
        if (m_written.size() >= kWrittenChunkLimit)
            m_written.pop_front();
        m_written.push_back(WrittenChunk{Clock::now(), next.bytes.left(static_cast<int>(n))});
        // The terminal took only part of the bytes. The rest stays at the front so that nothing
        // queued later can slip in between, and each part is recorded as a write of its own.
        if (n < next.bytes.size()) {
            next.bytes.remove(0, static_cast<int>(n));
            return;
        }
        m_output.pop_front();
    }
}

// Only sets the time; runTimers() does the restart. From here on readInput() already ignores new
// input.
void MowerSim::beginReboot(Clock::time_point at, int silenceMs)
{
    m_rebootAt = at;
    m_rebootSilenceMs = silenceMs;
}

void MowerSim::runTimers(Clock::time_point now)
{
    if (m_rebootAt && *m_rebootAt <= now) {
        // Whatever the mower had not sent yet dies with it; a reply due before the
        // restart has already gone out.
        m_rebootAt.reset();
        m_rebootUntil = now + std::chrono::milliseconds(m_rebootSilenceMs);
        // With a reply delay of 200 ms, a request read at 1000 has its reply and the restart both
        // due at 1200. This flush sends the reply before the queue is emptied, while chunks due
        // later are lost.
        flushOutput(now);
        m_output.clear();
        m_assembler->discardPartial();
        m_buttonsAt.reset();
        m_model.resetSession();
        ++m_model.state().rebootCount;
        note("rebooting");
        m_changed.notify_all();
    }
    // Checked after the restart above in the same pass, so a silence of 0 ms begins and ends at
    // once.
    if (m_rebootUntil && *m_rebootUntil <= now) {
        m_rebootUntil.reset();
        note("up again after the reboot");
        m_changed.notify_all();
    }
    // Queued with the current time, the frame goes out in the flush that ends this pass.
    if (m_buttonsAt && *m_buttonsAt <= now) {
        m_buttonsAt.reset();
        if (auto frame = m_model.pressButtons()) {
            note("buttons pressed");
            queueOutput(now, *frame);
        }
        m_changed.notify_all();
    }
    // The time counts from the last bytes received, not the first. With a limit of 500 ms, bytes
    // at 0 and 400 are thrown away at 900, and what was dropped is logged as malformed.
    if (m_assembler->hasPartial()
        && now - m_lastInput >= std::chrono::milliseconds(m_config.partialFrameTimeoutMs))
        logMalformed(m_assembler->discardPartial(), now);
    runOperator(now);
}

} // namespace mowersim
