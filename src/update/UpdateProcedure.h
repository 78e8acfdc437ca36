#pragma once

#include "main/MowerInfo.h"
#include "server/SFTP_Client.h"
#include "update/UpdateTimings.h"

#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>

class ALM_Commands;

// The steps both firmware updates take on the road from the dock check to the version
// check, with what a run keeps between ticks: the mower's record, the SFTP session, the
// Binary and the expected version the configuration file names, the run's timer. Each
// update owns one and drives it from the state machine of Update_Firmware, which shows
// the texts, boxes and verdicts; the two differ here in the dialect the mower and the
// file speak. Nothing here touches the page.
class UpdateProcedure
{
public:
    enum class Fetch { NoSession, Failed, Done };
    enum class Poll { NoAnswer, Updating, Finished, Failed };

    struct Dialect {
        quint8 firstFailure = 0;               // the first status code (no update trigger)
        quint8 ready = 0;                      // ready, or updating
        bool laterCodesFinish = false;         // codes above `ready` mean the update has ended well
        bool checksumReadyBeforeBlocks = false; // a checksum status before the first block counts as ready
        const char *versionTag = nullptr;      // the element of the new version in the configuration file
        bool logTags = false;                  // log the tags the search visits
        bool logAttemptBeforeConnecting = false; // the main unit logs the download attempt before the session too
        QString (*localPath)(const QString &binary) = nullptr; // where the image is kept
        bool releaseFolders = false;           // the image goes to a release folder, made before the download
        const char *logName = nullptr;         // "(Update_ALM)"
    };
    static Dialect mainUnit();
    static Dialect rModel();

    struct PollResult {
        Poll kind = Poll::NoAnswer;
        quint8 status = 0;
        quint8 progress = 0;
    };

    // lastPollMark is the update class's own process-wide mark.
    UpdateProcedure(ALM_Commands *commands, const Dialect &dialect, const UpdateTimings &timings,
                    qint64 &lastPollMark);

    const Dialect &dialect() const { return m_dialect; }
    void setTimings(const UpdateTimings &timings) { m_timings = timings; }
    void setMower(const MowerInfo &mower) { m_mower = mower; }
    const MowerInfo &mower() const { return m_mower; }

    // Empties what the configuration file named, at the start of a run.
    void clearDelivery();
    void clearVersions();
    QString binaryPath() const { return m_binaryPath; }
    QString expectedVersion() const { return m_expectedVersion; }
    QString mowerVersion() const { return m_mowerVersion; }
    QString localImagePath() const { return m_dialect.localPath(m_binaryPath); }

    // A failed request counts as not docked.
    bool isDocked();
    // The configuration file from the update folder into Temp, an old copy removed first.
    Fetch fetchConfig();
    // The delivery of the mower's revision in the downloaded file, with a Binary that
    // stays below the update folder and leads to a local file of this dialect's kind.
    bool findDelivery();
    // The image into its local place, whole and of a size the mower takes.
    Fetch fetchImage();

    bool readStatus(quint8 &status, quint8 &progress);
    bool isReady(quint8 status) const { return status == m_dialect.ready; }
    // Whether the mower takes the image, asked before the first block.
    bool isReadyForBlocks(quint8 status) const;
    // The status's text index (0 no trigger ... 5 signature) or -1 for none.
    int failureIndex(quint8 status) const;
    // One status poll while the mower updates; its failure statuses are logged.
    PollResult poll();

    void restartTimer() { m_timer.restart(); }
    qint64 elapsed() const { return m_timer.isValid() ? m_timer.elapsed() : 0; }
    bool readinessWaitOver() const { return elapsed() > m_timings.readinessWaitMs; }
    bool settled() const { return elapsed() > m_timings.settleMs; }
    bool pastUpdateLimit() const { return elapsed() >= m_timings.updateLimitMs; }
    int confirmationPauseMs() const { return m_timings.confirmationPauseMs; }
    // From the activation on: the first poll comes one interval after this.
    void startPolling() { m_pollMarkPending = true; }
    bool pollDue();

    // Reads the revision of the handshake that followed the restart and compares it.
    bool versionsAgree();

private:
    ALM_Commands *m_commands;
    Dialect m_dialect;
    UpdateTimings m_timings;
    qint64 &m_lastPollMark;
    bool m_pollMarkPending = false;
    SFTP_Client m_sftp;
    MowerInfo m_mower;
    QString m_binaryPath;
    QString m_expectedVersion;
    QString m_mowerVersion;
    QElapsedTimer m_timer;
};
