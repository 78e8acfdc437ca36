#include "testcases/Motor_Guard.h"

#include "main/I_Test_Case_Required.h"

#include <QDebug>

Motor_Guard::Motor_Guard(const char *owner, const char *motor, I_Test_Case_Required *operatorInterface)
    : m_owner(QString::fromLatin1(owner))
    , m_motor(QString::fromLatin1(motor))
    , m_operator(operatorInterface)
{
}

void Motor_Guard::Stop(const std::function<bool()> &send)
{
    // A request on a link that is gone only fails; the mower cannot be told anything
    // until it is connected again, so the stop stays owed.
    if (m_operator && !m_operator->IsMowerConnected()) {
        if (m_mayBeRunning)
            qDebug().noquote() << QStringLiteral("(%1) No link to the mower: the %2 stop could not be sent.")
                                      .arg(m_owner, m_motor);
        return;
    }
    if (send()) {
        m_mayBeRunning = false;
        return;
    }
    qDebug().noquote() << QStringLiteral("(%1) The mower did not confirm the %2 stop.").arg(m_owner, m_motor);
}

void Motor_Guard::StopIfRunning(const std::function<bool()> &send)
{
    if (m_mayBeRunning)
        Stop(send);
}
