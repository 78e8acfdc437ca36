#pragma once

#include "MowerSimConfig.h"
#include "MowerState.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace mowersim {

// One request as the mower received it (checksum already verified).
struct SimRequest {
    uint8_t group = 0;
    uint8_t command = 0;
    QByteArray payload;
};

// What the mower does about a request: the reply to send (none for requests that get
// no answer) and what happens afterwards.
struct SimOutcome {
    std::optional<QByteArray> reply;
    bool rebootAfterReply = false;   // restart: silent for a while, session gone
    bool armButtons = false;         // the handshake closed: the technician may press the buttons
};

// The mower's firmware as far as the PC can see it: the handshake and one handler per
// command, looked up in a table by group and command. Not thread-safe; MowerSim calls
// it from its own thread under its lock.
class MowerModel
{
public:
    using Handler = std::function<SimOutcome(MowerModel &, const SimRequest &)>;

    explicit MowerModel(const MowerSimConfig &config);

    SimOutcome handle(const SimRequest &request);

    // Adds or replaces the handler of one command (the table grows with the command set).
    void setHandler(uint8_t group, uint8_t command, Handler handler, bool needsSession = true);
    bool hasHandler(uint8_t group, uint8_t command) const;

    // The technician pressed the buttons: the confirmation frame when the mower waits
    // for it, nothing otherwise.
    std::optional<QByteArray> pressButtons();
    // A restart or an unplugged cable: whatever session there was is gone.
    void resetSession();

    bool authenticated() const { return m_auth == Auth::Authenticated; }
    bool awaitingButtons() const { return m_auth == Auth::AwaitingButtons; }
    uint32_t currentSeed() const { return m_seed; }

    MowerState &state() { return m_state; }
    const MowerState &state() const { return m_state; }
    const MowerSimConfig &config() const { return m_config; }
    int type() const { return m_config.type; }

    // Replies of the kinds every command uses.
    static QByteArray ack(uint8_t command);
    static QByteArray refusal(uint8_t command);
    static SimOutcome answer(QByteArray frame);

private:
    enum class Auth { Closed, SessionOpen, SeedIssued, AnswerAccepted, AwaitingButtons, Authenticated };
    struct Entry {
        Handler handler;
        bool needsSession = true;
    };

    void installHandshake();
    void installReads();
    void installActuators();
    void installIdentity();
    void installFirmwareUpdate();

    MowerSimConfig m_config;
    MowerState m_state;
    std::map<uint16_t, Entry> m_table;
    Auth m_auth = Auth::Closed;
    uint32_t m_seed = 0;
    uint32_t m_seedCounter = 0;
};

} // namespace mowersim
