#pragma once

#include <QString>

#include <functional>

class I_Test_Case_Required;

// What a motor test knows of the motor it drives: whether it may still be turning.
// Every way out of a run goes through Stop, so a motor is never left running on
// purpose. The stop is sent only while the link is up; when the mower does not
// confirm it (no answer, or a refusal where the request tells) the line is logged and
// the motor still counts as turning, so the next way out sends the stop again. With
// the link gone there is nothing to send: the stop is owed, and paid by the next Stop
// or PayOwedStop made while the link is up.
class Motor_Guard
{
public:
    // owner and motor name the log lines: "(Test_Cutter) cutter motor ...".
    Motor_Guard(const char *owner, const char *motor, I_Test_Case_Required *operatorInterface);

    // The start request went out; the motor may turn from now on.
    void Started() { m_mayBeRunning = true; }
    bool MayBeRunning() const { return m_mayBeRunning; }

    // Sends the stop with `send`, which returns whether the mower confirmed it.
    void Stop(const std::function<bool()> &send);
    // Sends the stop only when the motor may still be turning.
    void StopIfRunning(const std::function<bool()> &send);

private:
    QString m_owner;
    QString m_motor;
    I_Test_Case_Required *m_operator;
    bool m_mayBeRunning = false;
};
