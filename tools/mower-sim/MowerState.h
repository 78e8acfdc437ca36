#pragma once

#include <QByteArray>

#include <array>
#include <chrono>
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
    // A running motor draws its current in proportion to the speed it was told: the
    // current given here at the reference speed (the speed the model's tests use).
    uint16_t cutterCurrentMa = 650;  // reported while the cutter runs
    uint16_t cutterReferenceSpeed = 3100;
    bool leftWheelOn = false, rightWheelOn = false;
    uint16_t leftWheelSpeed = 0, rightWheelSpeed = 0;
    bool wheelsReverse = false;
    uint16_t wheelCurrentMa = 420;   // reported for a wheel that runs
    uint16_t wheelReferenceSpeed = 30;
    int lcdPattern = -1;             // -1: nothing shown yet
    bool buzzerOn = false;
    uint8_t ledRed = 0, ledGreen = 0;
    // The docking station's perimeter signal, and when it last changed: the coils
    // follow a switch only after coilSettleMs.
    bool perimeterSignalOn = false;
    bool perimeterSignalBefore = false;
    std::chrono::steady_clock::time_point perimeterSwitchedAt{};
    int flashResetCount = 0;
    int pinResetCount = 0;

    // Sensors
    std::array<uint8_t, 4> tactile{};
    uint8_t liftLeft = 0, liftRight = 0;
    std::array<uint8_t, 6> keys{};
    // Each coil reports 2 while it hears no signal and 0 once it hears it; a coil
    // stuck at a value (0 to 255) reports that whatever the signal, -1 follows it.
    int coilSettleMs = 300;
    std::array<int, 2> coilStuck{{-1, -1}};
    bool tilted = false;
    bool stopPressed = false;
    std::array<float, 6> imu{};      // the six floats in the order of the reply (heading last)
    int32_t yawValue1 = 0, yawValue2 = 0;
    float yawHeading = 0.0f;
    uint8_t yawFlag = 0;
    // The self test of every model but R (one result), and the R model's three
    // questions (06 01, 06 02, 06 04), each answered good or bad.
    bool selfTestPassed = true;
    std::array<bool, 3> selfTestRGood{{true, true, true}};

    // Lift detection: the live readings and what each calibration point stored. The
    // left and right sensors read ldcFlat while the mower stands on its wheels and
    // ldcLifted while its front is lifted; "lift" and "down" move the readings.
    std::array<uint8_t, 8> ldcValues{{40, 42, 0, 0, 0, 0, 0, 0}}; // left, right, six further bytes
    std::array<uint8_t, 2> ldcFlat{{40, 42}};
    std::array<uint8_t, 2> ldcLifted{{118, 121}};
    std::array<bool, 3> ldcPointStored{};        // index 1 flat, 2 lifted
    std::array<std::array<uint8_t, 2>, 3> ldcPointValues{};

    // Firmware update service. The main unit: start (1), the image follows (2), blocks,
    // activate (3), abandon (0); status 10 no trigger, 11 not docked, 12 battery charging,
    // 13 incompatible file, 14 checksum, 15 signature, 16 ready or updating. The R model
    // speaks 0 to 5 (5 ready) and asks on its own display, once the first block (the
    // header) is in, whether to go on: key 1 answers Yes, key 2 No, and step 2 carries the
    // technician's word from the tool; without Yes on the mower it takes no further block.
    // After the activation every status poll moves the progress on by updateProgressStep
    // (0 stalls it), and the poll that reports 100 is followed by a restart with
    // revisionAfterUpdate.
    static constexpr int kHmiYesKey = 1;
    static constexpr int kHmiNoKey = 2;
    // The largest image the mower takes, in bytes.
    static constexpr int kMaxFirmwareImage = 2 * 1024 * 1024;

    uint8_t updateStatus = 10;       // as the model speaks it (see above)
    uint8_t updateProgress = 0;
    int forcedUpdateStatus = -1;     // >= 0: the status the mower reports after the start
    int forcedStatusAfterBlock = -1; // >= 0: reported once a block is in; no activation then
    int refusedBlock = 0;            // > 0: the block with this number (from 1) is refused
    int updateProgressStep = 25;
    bool updateActivated = false;
    bool updateTransferAnnounced = false; // step 2 came since the start
    bool updateAwaitingConfirmation = false; // the R model's display asks Yes/No
    int updateConfirmationKey = 0;   // the key that answered it, 0 none yet
    int updateStep = -1;             // last control step received
    int firmwareBlocks = 0;
    QByteArray firmwareImage;        // every block as received, padding included
    QByteArray revisionAfterUpdate;  // empty: the revision stays

    // The defaults of a mower of this model.
    static MowerState defaultsFor(int type, const QByteArray &serial);
    // What a motor running at `speed` draws, when its current at the reference speed is
    // `atReference`; 0 for a motor that is off.
    static uint16_t motorCurrent(bool on, uint16_t speed, uint16_t atReference, uint16_t referenceSpeed);
    // This mower with a new, blank main module: no serial number, identity strings,
    // region, membrane type, feature mask, go-home values or calibration, as the
    // spare part comes. The comms module, the battery, the dock and the sensors are
    // the mower's own and stay.
    MowerState withBlankMainModule() const;
};

} // namespace mowersim
