/*
 * Parses an operator line into an action before touching the pending step, then moves that action
 * and its text into the step and adds it to the script.
 */
#include "OperatorTimeline.h"

#include <stdexcept>

namespace mowersim {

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
    next().action = std::move(action);
    next().description = description;
    return add();
}

} // namespace mowersim
