#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>

namespace mowersim {

// Everything the simulated mower remembers and reports. Writes from the PC change it;
// tests read it back to see what the tool really wrote, and set sensor values to
// drive the tool's tests. Plain data: MowerSim hands out copies under its lock.
struct MowerState {
    // Identity
    QByteArray serial;               // 10 characters as text, also for the R model
    bool developmentMode = false;
    uint8_t region = 0;              // 1 Korea, 0 any other region
    bool hasConnectivityModule = false;
    uint32_t identityValue1 = 0x00010203;
    uint32_t identityValue2 = 0x0000BEEF;
    uint32_t identityValue3 = 0x00C0FFEE;
    std::array<QByteArray, 9> identityStrings; // as last written, without padding
    bool identityStringsWritten = false;
    uint32_t featureMask = 0;
    uint8_t membraneType = 0;
    uint16_t goHomeVoltageMv = 0;
    uint8_t goHomeStateOfCharge = 0;
    uint8_t goHomeTime = 0;

    // Connectivity module
    uint8_t connectMode = 2;         // 1 connect mode, 2 non-connect mode
    int8_t signalStrength = -70;
    QByteArray iccid;                // 20 characters, empty: no SIM

    // Firmware
    QByteArray revision;             // the handshake's revision text
    std::array<uint16_t, 9> versions{}; // as the version reply carries them (index 6 is one byte)
    int rebootCount = 0;

    // Battery and dock
    uint32_t batteryMv = 20150;
    int16_t chargeCurrentMa = 1200;  // reported while docked with charging on, else 0
    int16_t dischargeCurrentMa = -350; // reported while not charging, else 0
    uint8_t batteryTemperatureC = 24;
    uint8_t chargePercent = 87;
    uint16_t batteryLastValue = 0x0102;
    bool docked = true;
    uint8_t dockDetail = 0;
    bool charging = true;            // charging in the dock allowed (09 01)

    // Actuators as last commanded
    bool cutterOn = false;
    uint16_t cutterSpeed = 0;
    uint16_t cutterCurrentMa = 650;  // reported while the cutter runs
    bool leftWheelOn = false, rightWheelOn = false;
    uint16_t leftWheelSpeed = 0, rightWheelSpeed = 0;
    bool wheelsReverse = false;
    uint16_t wheelCurrentMa = 420;   // reported for a wheel that runs
    int lcdPattern = -1;             // -1: nothing shown yet
    bool buzzerOn = false;
    uint8_t ledRed = 0, ledGreen = 0;
    bool perimeterSignalOn = false;
    int flashResetCount = 0;
    int pinResetCount = 0;

    // Sensors
    std::array<uint8_t, 4> tactile{};
    uint8_t liftLeft = 0, liftRight = 0;
    std::array<uint8_t, 6> keys{};
    uint8_t coilLeft = 1, coilRight = 1;
    bool tilted = false;
    bool stopPressed = false;
    std::array<float, 6> imu{};      // the six floats in the order of the reply (heading last)
    int32_t yawValue1 = 0, yawValue2 = 0;
    float yawHeading = 0.0f;
    uint8_t yawFlag = 0;
    bool selfTestPassed = true;

    // Lift detection: the live readings and what each calibration point stored. The
    // left and right sensors read ldcFlat while the mower stands on its wheels and
    // ldcLifted while its front is lifted; "lift" and "down" move the readings.
    std::array<uint8_t, 8> ldcValues{{40, 42, 0, 0, 0, 0, 0, 0}}; // left, right, six further bytes
    std::array<uint8_t, 2> ldcFlat{{40, 42}};
    std::array<uint8_t, 2> ldcLifted{{118, 121}};
    std::array<bool, 3> ldcPointStored{};        // index 1 flat, 2 lifted
    std::array<std::array<uint8_t, 2>, 3> ldcPointValues{};

    // Firmware update service: start (1), blocks, transfer done (2), activate (3); after
    // the activation every status poll moves the progress on by updateProgressStep, and
    // the poll that reports 100 is followed by a restart with revisionAfterUpdate.
    uint8_t updateStatus = 10;       // 10 no update trigger ... 16 ready or running
    uint8_t updateProgress = 0;
    uint8_t forcedUpdateStatus = 0;  // not 0: the status the mower reports after the start (11 to 15)
    int updateProgressStep = 25;
    bool updateActivated = false;
    int updateStep = -1;             // last control step received
    int firmwareBlocks = 0;
    QByteArray firmwareImage;
    QByteArray revisionAfterUpdate;  // empty: the revision stays

    // The defaults of a mower of this model.
    static MowerState defaultsFor(int type, const QByteArray &serial);
    // This mower with a new, blank main module: no serial number, identity strings,
    // region, membrane type, feature mask, go-home values or calibration, as the
    // spare part comes. The comms module, the battery, the dock and the sensors are
    // the mower's own and stay.
    MowerState withBlankMainModule() const;
};

} // namespace mowersim
