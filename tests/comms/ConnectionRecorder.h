#pragma once

#include "comms/ConnectionManager.h"

#include <QMap>
#include <QObject>
#include <QStringList>

// Writes down what ConnectionManager reports, in order, as the window would see it
// (queued to the test thread): "1" ... "7" for SigCommsStatus, and the names of the
// other signals. The comms icon flashes are only counted, also at each announcement.
class ConnectionRecorder : public QObject
{
public:
    explicit ConnectionRecorder(ConnectionManager &manager)
    {
        connect(&manager, &ConnectionManager::SigCommsStatus, this,
                [this](int state) {
                    events.append(QString::number(state));
                    flashesWhenAnnounced[state] = flashes;
                });
        connect(&manager, &ConnectionManager::SigCommsOpenFail, this, [this] { events.append("openFail"); });
        connect(&manager, &ConnectionManager::SigAuthenticationFail, this, [this] { events.append("authFail"); });
        connect(&manager, &ConnectionManager::SigNewData, this, [this] {
            ++newData;
            if (newData == 1)
                events.append("newData");
        });
        connect(&manager, &ConnectionManager::SigFlashCommsIcon, this, [this] { ++flashes; });
        connect(&manager, &ConnectionManager::SigPhysicalDisconnect, this, [this] { events.append("unplugged"); });
        connect(&manager, &ConnectionManager::SigMowerNoResponse, this, [this] { events.append("noResponse"); });
    }

    bool saw(const QString &event) const { return events.contains(event); }
    int count(const QString &event) const { return events.count(event); }
    // Forget what came so far (the new-data event is written down again on its next arrival).
    void clear()
    {
        events.clear();
        newData = 0;
    }
    std::string text() const { return events.join(' ').toStdString(); }

    QStringList events;
    int newData = 0;
    int flashes = 0;
    // How many comms icon flashes had come when each state was last announced.
    QMap<int, int> flashesWhenAnnounced;
};
