#include "OperatorTimeline.h"

#include <stdexcept>

namespace mowersim {

OperatorTimeline &OperatorTimeline::after(int ms)
{
    m_next.delayMs += ms;
    return *this;
}

OperatorTimeline &OperatorTimeline::whenRead(uint8_t group, uint8_t command, int count)
{
    m_next.group = group;
    m_next.command = command;
    m_next.requests = count;
    return *this;
}

OperatorTimeline &OperatorTimeline::act(const QString &line)
{
    QString done;
    QString error;
    auto action = parseOperatorAction(line, &done, &error);
    if (!action)
        throw std::invalid_argument(("operator timeline: " + error).toStdString());
    return act(line, std::move(*action));
}

OperatorTimeline &OperatorTimeline::act(const QString &description, OperatorAction action)
{
    m_next.action = std::move(action);
    m_next.description = description;
    m_steps.push_back(std::move(m_next));
    m_next = OperatorStep();
    return *this;
}

} // namespace mowersim
