/*
 * Finds the firmware image and version for one mower revision in a single walk through the XML
 * tree in document order. Two flags steer the walk: one is set when a Binary is taken, the other
 * when time runs out, and either ends all nested loops through the shared stop check. What was
 * read is gathered locally and handed out at the end.
 */
#include "update/UpdateConfigFile.h"

#include "config/log_text.h"
#include "config/xml_access.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace {

void log(const QString &line)
{
    qDebug().noquote() << line;
}

}  // namespace

UpdateConfigFile::Outcome UpdateConfigFile::search(const QString &path, const QString &revision,
                                                   const QString &versionTag, bool logTags, int limitMs,
                                                   UpdateDelivery *found)
{
    // Copied to the caller only after the walk, so found stays untouched when the file cannot be
    // opened or parsed.
    UpdateDelivery delivery;
    log(QStringLiteral("Attempting to read ") + escapeForLog(QFileInfo(path).baseName()));
    QElapsedTimer timer;
    // Started before the file is loaded, so loading and parsing use up part of limitMs, though the
    // limit is tested only during the walk.
    timer.start();
    // Only a probe: the temporary QFile closes again at once. It lets an unreadable file be told
    // apart from one that does not parse.
    if (!QFile(path).open(QIODevice::ReadOnly)) {
        log(QStringLiteral("Failed to open ") + escapeForLog(path));
        return Outcome::CannotOpen;
    }
    log(QStringLiteral("Getting binary Id for ") + escapeForLog(revision));
    // The file comes from the server: nested too deep or far too large it is refused
    // before the parser sees it, like a file that does not parse.
    QDomDocument document;
    if (!loadExternalXmlFile(path, &document)) {
        log(QStringLiteral("Failed to get content ") + escapeForLog(path));
        return Outcome::Malformed;
    }
    log(QStringLiteral("Getting content from ") + escapeForLog(path));

    bool taken = false;
    bool timedOut = false;
    // Checked before every element the walk visits.
    auto stop = [&] {
        // Time no longer counts once a Binary is taken, so a late hit is not turned into a
        // timeout.
        if (!taken && timer.elapsed() >= limitMs)
            timedOut = true;
        return taken || timedOut;
    };
    auto logTag = [logTags](const char *indent, const QDomElement &e) {
        if (logTags)
            log(QLatin1String(indent) + escapeForLog(e.tagName()));
    };
    const QDomElement root = document.documentElement();
    for (QDomElement deliveries = root.firstChildElement(); !deliveries.isNull() && !stop();
         deliveries = deliveries.nextSiblingElement()) {
        if (deliveries.tagName() != QLatin1String("Deliveries"))
            continue;
        logTag(" ", deliveries);
        for (QDomElement group = deliveries.firstChildElement(); !group.isNull() && !stop();
             group = group.nextSiblingElement()) {
            logTag("  ", group);
            // A Revision matched in one delivery of the group serves the group's later
            // deliveries too.
            bool match = false;
            for (QDomElement item = group.firstChildElement(); !item.isNull() && !stop();
                 item = item.nextSiblingElement()) {
                logTag("    ", item);
                for (QDomElement child = item.firstChildElement(); !child.isNull() && !stop();
                     child = child.nextSiblingElement()) {
                    logTag("     ", child);
                    // Children are judged in order, so a Version standing before the first
                    // matching Revision of its group is passed over.
                    if (child.tagName() == QLatin1String("Revision")) {
                        if (child.text() == revision)
                            match = true;
                    } else if (child.tagName() == QLatin1String("Version") && match) {
                        for (QDomElement value = child.firstChildElement(); !value.isNull() && !stop();
                             value = value.nextSiblingElement()) {
                            // The version element must stand before Binary, because taking Binary
                            // ends the walk. A matched Version without a Binary still sets
                            // expectedVersion, and a later one overwrites it.
                            if (value.tagName() == versionTag) {
                                delivery.expectedVersion = value.text();
                            } else if (value.tagName() == QLatin1String("Binary")) {
                                log(QStringLiteral("Update binary = ") + escapeForLog(value.text()));
                                delivery.binary = value.text();
                                taken = true;
                            }
                        }
                    }
                }
            }
        }
    }
    // After NotFound or TimedOut this can hold a version with no binary, so callers must go by the
    // outcome.
    if (found)
        *found = delivery;
    if (taken)
        return Outcome::Found;
    return timedOut ? Outcome::TimedOut : Outcome::NotFound;
}
