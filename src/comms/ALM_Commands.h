#pragma once

#include "comms/BatteryStatus.h"
#include "comms/CommandTimings.h"
#include "comms/ConnectivityInfo.h"
#include "comms/FirmwareVersions.h"
#include "comms/IdentityInfo.h"
#include "config/E_ALM_Type.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <functional>

class I_Comms;
class QThread;

// The mower's command set: one operation per request. Each one builds its frame,
// exchanges it over the link and either returns the reply size or checks the reply
// and decodes it. A reply counts only when it is a whole frame with a matching
// checksum and of at least the size the mower may send for the request; otherwise the
// request has failed and no output changes (apart from those preset before the
// request). A decoder that reads past the reply's payload reads 0 there.
//
// Every exchange holds the link (LinkLock), so the battery poll of the connection
// thread and a test's request never mix on the wire.
class ALM_Commands
{
public:
    // link points at the I_Comms pointer of its owner; it may be null or point at null
    // (every request then fails like a missing reply).
    explicit ALM_Commands(I_Comms **link);

    // Tests shorten the waits; a request in progress keeps the ones it started with.
    void SetTimings(const CommandTimings &timings);
    CommandTimings Timings() const;
    // Makes pauses and the handshake give up at once, for a thread that is stopping.
    void Cancel() { m_cancelled.store(true, std::memory_order_release); }
    // Set once by whoever keeps the session, before any request: `open` says whether a
    // session is up; `lost` is called on the requesting thread when the mower refuses
    // even the battery reading, which every session may ask (it restarted and forgot
    // the handshake).
    // `owner` is the thread that opens the session: while `open` is false, requests of
    // any other thread are refused unsent.
    void SetSessionWatch(std::function<bool()> open, std::function<void()> lost, QThread *owner = nullptr);

    E_ALM_Type MowerType() const { return static_cast<E_ALM_Type>(m_mowerType.load()); }
    // The revision the handshake read, at most 9 characters (5 for the R model).
    QString Revision() const { return QString::fromLatin1(m_revision); }

    // Authentication.
    bool Authenticate(E_ALM_Type type);
    bool WaitForButtonPress();

    // Reads (group 07).
    bool GetTactileState(bool &bumped);
    bool GetLiftSensors(quint8 &first, quint8 &second);
    bool GetBatteryStatus(BatteryStatus &battery);
    bool GetDockStatus(quint8 (&dock)[2]);
    void GetDriveMotorStatus(quint16 &value1, qint16 &value2, quint8 &value3, qint16 &value4,
                             qint16 &value5, quint8 &value6);
    bool GetKeypadState(int &key1, int &key2, int &key3, int &key4, int &key5, int &key6);
    // Both coils stay 2 without an accepted reply; the result tells that apart from a
    // mower that really reports 2 and 2.
    bool GetPerimeterCoilState(quint8 &left, quint8 &right);
    void GetCutterStatus(quint16 &currentMa, qint16 &value2, quint8 &value3, quint8 &value4);
    bool GetYawDataR(int &value1, int &value2, float &heading, quint8 &value4);
    bool GetBatteryTemperature(BatteryStatus &battery);
    bool GetStopButtonState(bool &pressed);
    bool GetFirmwareVersions(FirmwareVersions &versions);
    bool GetTiltState(bool &tilted);
    void GetImuData(double &out1, double &out2, double &out3, double &out4, double &out5,
                    double &heading);
    bool GetConnectivityInfo(ConnectivityInfo &info);
    bool GetLdcValues(quint8 (&values)[8]);

    // Self test (group 06) and session (group 05).
    bool GetSelfTestResult();
    bool CheckSelfTestR1();
    bool CheckSelfTestR2();
    bool CheckSelfTestR3();
    int EndSession();

    // Actuation and settings (group 09).
    int SetCharging(int enable);
    int DriveLeftWheel(quint16 speed, bool forward);
    int DriveRightWheel(quint16 speed, bool forward);
    bool SetCutterSpeed(quint16 speed);
    int ShowLcdClear();
    int ShowLcdBlackBox();
    int ShowLcdWhiteBox();
    int ShowLcdChessboard();
    int ShowLcdChessboardInverted();
    int ShowLcdLines();
    int ShowLcdLinesInverted();
    int SetPerimeterSignal(quint8 on);
    int SetBuzzer(quint8 on);
    bool ResetFlash();
    bool ResetPin();
    bool SetDevelopmentMode(int mode);
    bool RebootMower(quint8 reboot);
    bool SetConnectivityMode(int nonConnect);
    int StoreLdcCalibration(quint8 point);
    int SetLeds(quint8 red, quint8 green);
    bool SetRegion(quint8 region);

    // Identity (group 0D).
    bool GetIdentity(IdentityInfo &identity);
    bool GetIdentityR(IdentityInfo &identity);
    bool WriteSerialNumber(const char *serial);
    bool WriteGoHomeSettings(quint16 voltage, quint8 stateOfCharge, quint8 time);
    // Texts in UTF-8, each cut to its field's width after a whole character.
    bool WriteIdentityStrings(const QString &defaultMowerName, const QString &mowerBranding,
                              const QString &autoCalShort, const QString &autoCalLong,
                              const QString &manufacturer, const QString &smartMowName,
                              const QString &multiAreaName, const QString &spotMowName,
                              const QString &pinRecovery);
    bool WriteMembraneType(quint8 type);
    bool WriteFeatureMask(quint32 mask);

    // Firmware update (group 0F).
    int ControlFirmwareUpdate(quint8 step);
    bool GetUpdateStatus(quint8 &status, quint8 &progress);
    // Refuses an empty block and one over 1024 bytes; a shorter one is padded with zeros.
    bool WriteFirmwareBlock(const QByteArray &block);

private:
    enum class Path {
        Transact,    // TransactFrame
        SendReceive, // SendFrame, then ReceiveFrame
        Held,        // the caller already holds the link
    };

    // Zeroes the reply buffer, sends the request and returns the size of the checked
    // reply frame, 0 when none came or it was cut short or its checksum is wrong.
    // Its checksum bytes and anything behind the frame are zeroed, so no decoder sees them.
    int Exchange(Path path, quint8 group, quint8 command, const QByteArray &payload, quint8 *reply);
    int Receive(quint8 *reply, int timeoutMs);
    // A refusal may be the mower's answer to this request or a session that is gone:
    // the battery reading tells the two apart.
    void CheckSessionAfterRefusal();
    I_Comms *link() const;
    // Sleeps for a pause of the handshake; false when cancelled meanwhile.
    bool Pause(int ms) const;
    bool GetIdentityLayout(IdentityInfo &identity, bool layoutR);
    int ShowLcdPattern(quint8 pattern);

    I_Comms **m_link;
    std::atomic<int> m_mowerType{ALM_NONE};
    char m_revision[10] = {};
    mutable QMutex m_timingsMutex;
    CommandTimings m_timings;
    std::atomic<bool> m_cancelled{false};
    std::function<bool()> m_sessionOpen;
    std::function<void()> m_sessionLost;
    QThread *m_sessionOwner = nullptr;
};
