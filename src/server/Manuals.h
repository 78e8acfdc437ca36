#pragma once

#include "config/E_ALM_Type.h"
#include "server/E_Manual_Download_Error.h"
#include "server/SFTP_Client.h"

#include <QString>
#include <QThread>

#include <atomic>

struct MowerInfo;

// Downloads the service manual of the connected model from the SFTP server into the
// Help folder, one download per start(). The file arrives in the Temp folder first and
// replaces the local copy only once it is complete; the old copy is kept until the new
// one is in place, and put back when the new one cannot be. Exactly one of
// SigSuccessDownload and SigFailedDownload is emitted per run.
//
// A cancel that comes before or while the session opens is honoured; the flag is
// cleared when a run ends, never when it begins, so a cancel pressed before the
// thread got going is not lost.
class Manuals : public QThread
{
    Q_OBJECT

public:
    // The largest manual fetched: a bound of ours, far above any service manual, so
    // that a wrong or endless server file cannot fill the disk.
    static constexpr qint64 kMaxManualBytes = 256 * 1024 * 1024;

    explicit Manuals(MowerInfo *mower);
    ~Manuals() override;

    void selectManual(E_ALM_Type type);
    QString getManualFileName() const { return m_manualFileName; }

public slots:
    void manualDownloadCancelRequest();

signals:
    void SigLoadingMessageUpdate(QString fileName);
    void SigSuccessDownload();
    void SigFailedDownload(int errorState);

protected:
    void run() override;

private:
    void fail(int error);

    SFTP_Client m_session;
    MowerInfo *m_mower;
    QString m_remotePath;
    QString m_tempPath;
    QString m_targetPath;
    QString m_manualFileName;
    std::atomic<bool> m_cancel{false};
};
