#pragma once

#include <QString>

class QDomDocument;
class QIODevice;

// The delivery of the firmware-update configuration file that serves a mower revision.
struct UpdateDelivery {
    QString binary;          // the image's path below the server's update folder, as written
    QString expectedVersion; // what the mower must report after the update, as written
};

// The firmware-update configuration file as downloaded from the server:
//
//     <any>
//      <Deliveries>
//       <any group>
//        <any delivery>
//         <Revision>revision as the mower reports it</Revision>
//         <Version><Description>new version</Description><Binary>/path/image.bin</Binary></Version>
//
// (the R model names the version ReleaseVersion instead of Description). The first
// Binary in a Version that follows a matching Revision in the same delivery group wins.
// Elements of other names are skipped; texts are compared and taken exactly as written.
class UpdateConfigFile
{
public:
    enum class Outcome { Found, NotFound, CannotOpen, Malformed, TimedOut };

    // Searches the file at `path` for the delivery of `revision`, logging as it goes;
    // `versionTag` names the element of the new version. With logTags every element of
    // the first four levels is logged by its tag. A search that runs past limitMs stops.
    // found gets the version read last and the Binary, when there is one.
    static Outcome search(const QString &path, const QString &revision, const QString &versionTag,
                          bool logTags, int limitMs, UpdateDelivery *found);
};
