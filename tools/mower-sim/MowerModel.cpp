/*
 * Plays the mower's side of the serial protocol. The constructor fills the state and then the
 * handler table; handle looks each request up there and lets the handler change the state and
 * build the reply. The handshake handlers share m_auth, which has to climb from the opened session
 * through seed, answer and closing frame to the button press before handlers that need a session
 * will run. A wrong opening value, answer or closing frame drops it back to Closed.
 */
#include "MowerModel.h"

#include "SimCipher.h"
#include "SimFrame.h"
#include "yavo_deployment.h"

#include <chrono>

namespace mowersim {

namespace {

constexpr uint8_t kGroupSession = 0x01;
constexpr uint8_t kGroupAck = 0x03;
constexpr uint8_t kGroupRefusal = 0x04;
constexpr uint8_t kGroupAuth = 0x0E;

constexpr uint8_t kCmdOpenOrClose = 0x01;
constexpr uint8_t kCmdSeed = 0x01;
constexpr uint8_t kCmdAnswer = 0x02;
constexpr uint8_t kCmdRevision = 0x03;
// The revision field of the handshake reply holds ten characters.
constexpr int kRevisionField = 10;

QByteArray defaultRevision(int type)
{
    return type == 2 ? QByteArray("2.1.7") : QByteArray("A1.04.027");
}

} // namespace

MowerModel::MowerModel(const MowerSimConfig &config)
    : m_config(config)
{
    QByteArray serial = config.serial.toLatin1();
    if (serial.isEmpty())
        serial = QByteArray("5012345678");
    // This assignment replaces the whole state, so the revision has to be set after it.
    m_state = MowerState::defaultsFor(config.type, serial);
    m_state.revision = config.revision.isEmpty() ? defaultRevision(config.type) : config.revision.toLatin1();
    installHandshake();
    installReads();
    installActuators();
    installIdentity();
    installFirmwareUpdate();
}

QByteArray MowerModel::ack(uint8_t command) { return buildFrame(kGroupAck, command); }
QByteArray MowerModel::refusal(uint8_t command) { return buildFrame(kGroupRefusal, command); }

SimOutcome MowerModel::answer(QByteArray frame)
{
    SimOutcome outcome;
    outcome.reply = std::move(frame);
    return outcome;
}

void MowerModel::setHandler(uint8_t group, uint8_t command, Handler handler, bool needsSession)
{
    // An existing entry is overwritten together with its needsSession flag, so the handler
    // installed last wins.
    m_table[commandKey(group, command)] = Entry{std::move(handler), needsSession};
}

bool MowerModel::hasHandler(uint8_t group, uint8_t command) const
{
    return m_table.count(commandKey(group, command)) != 0;
}

SimOutcome MowerModel::handle(const SimRequest &request)
{
    const auto it = m_table.find(commandKey(request.group, request.command));
    // An unknown command gets the same refusal as one sent without a session.
    if (it == m_table.end())
        return answer(refusal(request.command));
    // The firmware answers nothing but the handshake until the technician confirmed it.
    if (it->second.needsSession && m_config.requireAuthentication && m_auth != Auth::Authenticated)
        return answer(refusal(request.command));
    return it->second.handler(*this, request);
}

std::optional<QByteArray> MowerModel::pressButtons()
{
    // This is the only way to Authenticated. A second press finds the state already moved on and
    // yields nothing.
    if (m_auth != Auth::AwaitingButtons)
        return std::nullopt;
    m_auth = Auth::Authenticated;
    return ack(kCmdOpenOrClose);
}

void MowerModel::resetSession()
{
    // Only the session is forgotten: m_state keeps its settings, and m_seedCounter runs on so that
    // later seeds still differ.
    m_auth = Auth::Closed;
    m_seed = 0;
}

void MowerModel::installHandshake()
{
    // The handshake handlers are installed with needsSession false; otherwise handle would refuse
    // the very requests that lead to a session.
    setHandler(kGroupSession, kCmdOpenOrClose, [](MowerModel &m, const SimRequest &r) {
        QByteArray expected;
        appendU32(expected, static_cast<uint32_t>(deployment::MOWER_SESSION_REQUEST_VALUE_NUM));
        // The whole payload is compared, so a wrong length fails too. A wrong value also ends a
        // session that was already authenticated, and a right one sends it back to SessionOpen.
        if (r.payload != expected) {
            m.resetSession();
            return answer(refusal(r.command));
        }
        m.m_auth = Auth::SessionOpen;
        return answer(ack(r.command));
    }, false);

    setHandler(kGroupAuth, kCmdRevision, [](MowerModel &m, const SimRequest &r) {
        if (m.m_auth == Auth::Closed && m.m_config.requireAuthentication)
            return answer(refusal(r.command));
        QByteArray field = m.m_state.revision.left(kRevisionField);
        // Cutting first keeps the padding count from going negative. "2.1.7" has five characters
        // and gets five zero bytes.
        field.append(QByteArray(kRevisionField - field.size(), '\0'));
        return answer(buildFrame(kGroupAuth, r.command, field));
    }, false);

    setHandler(kGroupAuth, kCmdSeed, [](MowerModel &m, const SimRequest &r) {
        if (m.m_auth == Auth::Closed && m.m_config.requireAuthentication)
            return answer(refusal(r.command));
        if (m.m_config.seed != 0) {
            m.m_seed = m.m_config.seed;
        } else {
            // A fresh seed per session, so a replayed answer is refused.
            const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
            // The counter sets seeds apart even when two requests read the same clock value.
            m.m_seed = static_cast<uint32_t>(now) ^ (0x9E3779B1u * ++m.m_seedCounter);
            // Zero is what resetSession leaves in m_seed, so an issued seed is never zero.
            if (m.m_seed == 0)
                m.m_seed = 1;
        }
        // Asking for a seed again restarts the handshake from here, even when already
        // authenticated.
        m.m_auth = Auth::SeedIssued;
        QByteArray payload;
        appendU32(payload, m.m_seed);
        return answer(buildFrame(kGroupAuth, r.command, payload));
    }, false);

    setHandler(kGroupAuth, kCmdAnswer, [](MowerModel &m, const SimRequest &r) {
        // Each seed allows one attempt: success moves the state on and failure closes the session.
        // The size check also guards the two four-byte reads below.
        if (m.m_auth != Auth::SeedIssued || r.payload.size() != 8) {
            m.resetSession();
            return answer(refusal(r.command));
        }
        uint32_t first = 0, second = 0;
        expectedAnswer(m.m_seed, m.m_config.type, first, second);
        if (u32At(r.payload, 0) != first || u32At(r.payload, 4) != second) {
            m.resetSession();
            return answer(refusal(r.command));
        }
        m.m_auth = Auth::AnswerAccepted;
        return answer(ack(r.command));
    }, false);

    // The closing frame gets no reply; with the right value the mower starts waiting
    // for the technician's button press.
    setHandler(kGroupAck, kCmdOpenOrClose, [](MowerModel &m, const SimRequest &r) {
        SimOutcome outcome;
        QByteArray expected;
        appendU16(expected, static_cast<uint16_t>(deployment::MOWER_CLOSING_VALUE_NUM));
        if (m.m_auth == Auth::AnswerAccepted && r.payload == expected) {
            m.m_auth = Auth::AwaitingButtons;
            outcome.armButtons = true;
        } else {
            // A wrong or early closing frame also goes unanswered; the PC notices only when its
            // later requests are refused.
            m.resetSession();
        }
        return outcome;
    }, false);

    // Closing is acknowledged in every state, even with no session open.
    setHandler(0x05, 0x01, [](MowerModel &m, const SimRequest &r) {
        m.resetSession();
        return answer(ack(r.command));
    }, false);
}

} // namespace mowersim
