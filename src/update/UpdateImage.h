#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class ALM_Commands;
class SFTP_Client;

// What both firmware updates do with an image: where a Binary text of the configuration
// file may lead on the server and on this PC, the download with its size check, the
// transfer in blocks and the version check afterwards.
//
// A Binary text comes from a server file: it must name a file below the update folder
// ("/" and plain names joined by "/", nothing that climbs out) and end in a plain local
// file name, or no path is made of it.
class UpdateImage
{
public:
    static constexpr int kBlockBytes = 1024;
    // The largest image we fetch and send: a bound of ours, not one the mowers state.
    // The R model must finish within 600 s at about one 1024-byte block per 40 ms,
    // which bounds its image to about 14.6 MiB; 16 MiB leaves room above that and
    // keeps a wrong or endless server file from filling the disk.
    static constexpr qint64 kMaxImageBytes = 16 * 1024 * 1024;

    static bool isBelowUpdateFolder(const QString &binary);
    // The image on the server: the folder and the Binary text joined as written ("%1%2").
    static QString remotePath(const QString &updateFolder, const QString &binary);
    // The local copy in the data folder's Temp folder under the Binary's file name; empty
    // for a Binary that is refused.
    static QString tempPath(const QString &binary);
    // The local copy under the Binary text itself, below Temp: "/name" in Temp,
    // "/Releases/<model folder>/name" in that release folder; empty for anything else.
    static QString releasePath(const QString &binary);

    // Downloads the image over a connected session and keeps it only when it is whole and
    // of a size we send (not empty, at most kMaxImageBytes, an image stated larger is not
    // fetched at all); otherwise the local file is removed and the result is false.
    static bool download(SFTP_Client &sftp, const QString &remote, const QString &local);

    // Sends the image at `path` in blocks of kBlockBytes (the last one padded by the
    // command set). beforeBlock(sent) runs before each block and may end the transfer
    // with false; afterBlock(sent, size) runs after each block that was taken. False when
    // the file cannot be opened or read, or a block is refused; no block follows a refused
    // one. opened tells whether the file could be opened.
    static bool send(ALM_Commands &commands, const QString &path,
                     const std::function<bool(qint64 sent)> &beforeBlock,
                     const std::function<void(qint64 sent, qint64 size)> &afterBlock, bool &opened);

    // The transfer's share of the progress bar: 30 to 70.
    static int transferProgress(qint64 sent, qint64 size);

    // The mower reports the expected version, or it with two characters more.
    static bool versionsAgree(const QString &mowerVersion, const QString &expectedVersion);
};
