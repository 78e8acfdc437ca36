/*
 * Carries out operator actions and timelines against the simulated mower. Typed lines, ready-made
 * actions and timeline steps all end in doAction, which wraps the simulator in a short-lived Hands
 * object and then wakes whoever waits on m_changed. A timeline is loaded into m_timeline, and
 * runOperator drains it together with the postponed second halves in m_later.
 */
#include "MowerSim.h"

#include "SimFrame.h"

#include <algorithm>

// The technician's side of the simulated mower: operator actions in words, and scripts
// of them that run on the simulator's thread while the tool works.
namespace mowersim {

// What an action may do, on the simulator's thread with m_mutex held.
class MowerSim::Hands : public OperatorHands
{
public:
    // The time is fixed for the whole action, so delays given to later() count from the moment the
    // action began.
    Hands(MowerSim &sim, Clock::time_point now)
        : m_sim(sim)
        , m_now(now)
    {
    }

    MowerState &state() override { return m_sim.m_model.state(); }
    int type() const override { return m_sim.m_model.type(); }
    void unplug() override
    {
        if (m_sim.m_master >= 0)
            m_sim.doUnplug();
    }
    // With the cable already in, this reports success without opening a second terminal.
    bool replug() override { return m_sim.m_master >= 0 || m_sim.openTerminal(nullptr); }
    bool plugged() const override { return m_sim.m_master >= 0; }
    void reboot() override { m_sim.beginReboot(m_now, m_sim.m_config.rebootSilenceMs); }
    void pressButtons() override
    {
        // When the model returns no frame, nothing is noted or sent and m_buttonsAt keeps its
        // value.
        if (auto frame = m_sim.m_model.pressButtons()) {
            m_sim.note("buttons pressed");
            m_sim.m_buttonsAt.reset();
            m_sim.queueOutput(m_now, *frame);
        }
    }
    void later(int ms, std::function<void(OperatorHands &)> action) override
    {
        // A negative delay counts as 0, which makes the action due at once.
        m_sim.m_later.push_back(LaterAction{m_now + std::chrono::milliseconds(std::max(0, ms)), std::move(action)});
    }

private:
    MowerSim &m_sim;
    Clock::time_point m_now;
};

bool MowerSim::act(const QString &line, QString *message)
{
    QString done;
    QString error;
    auto action = parseOperatorAction(line, &done, &error);
    if (message)
        *message = action ? done : error;
    if (!action)
        return false;
    act(std::move(*action));
    return true;
}

void MowerSim::act(OperatorAction action)
{
    // The clock is read when the posted work runs, not when it is posted, so waiting in between
    // does not shorten later().
    post([this, action = std::move(action)] { doAction(action, Clock::now()); }, true);
}

void MowerSim::runTimeline(const OperatorTimeline &timeline)
{
    post([this, steps = timeline.steps()] {
        m_timeline.assign(steps.begin(), steps.end());
        m_timelineDone = 0;
        m_stepSince = Clock::now();
        // The count at the moment a step becomes first in line is its baseline, which isDue gets
        // beside the current count.
        if (!m_timeline.empty())
            m_stepBase = seenRequests(m_timeline.front().group, m_timeline.front().command);
        runOperator(Clock::now());
    }, true);
}

bool MowerSim::waitForTimeline(int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // True means the queue is empty; a key release postponed through later() may still be
    // outstanding.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_timeline.empty(); });
}

int MowerSim::timelineStepsDone() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_timelineDone;
}

void MowerSim::clearTimeline()
{
    post([this] {
        m_timeline.clear();
        m_later.clear();
    }, true);
}

void MowerSim::doAction(const OperatorAction &action, Clock::time_point now)
{
    Hands hands(*this, now);
    action(hands);
    m_changed.notify_all();
}

int MowerSim::seenRequests(uint8_t group, uint8_t command) const
{
    const auto it = m_seen.find(commandKey(group, command));
    return it == m_seen.end() ? 0 : it->second;
}

void MowerSim::runOperator(Clock::time_point now)
{
    // Second halves first: a key let go before the next step presses another.
    for (;;) {
        auto due = std::min_element(m_later.begin(), m_later.end(),
                                    [](const LaterAction &a, const LaterAction &b) { return a.due < b.due; });
        if (due == m_later.end() || due->due > now)
            break;
        // The action is taken out and erased before it runs, because it may itself add to m_later
        // and invalidate the iterator.
        const OperatorAction action = std::move(due->action);
        m_later.erase(due);
        doAction(action, now);
    }
    while (!m_timeline.empty()) {
        const OperatorStep &step = m_timeline.front();
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_stepSince);
        // The first step that is not due blocks all behind it, so steps run strictly in order.
        if (!step.isDue(elapsed.count(), seenRequests(step.group, step.command), m_stepBase))
            return;
        note(qPrintable(QStringLiteral("operator: %1").arg(step.description)));
        // This copy is needed because pop_front destroys the step that the reference points to.
        const OperatorAction action = step.action;
        m_timeline.pop_front();
        ++m_timelineDone;
        doAction(action, now);
        m_stepSince = now;
        if (!m_timeline.empty())
            m_stepBase = seenRequests(m_timeline.front().group, m_timeline.front().command);
    }
}

} // namespace mowersim
