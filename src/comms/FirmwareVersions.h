#pragma once

// The nine version numbers of the mower's 07 10 reply.
struct FirmwareVersions {
    enum Index {
        kUc1Firmware = 0,
        kUc2Firmware = 1,
        kBaseStation = 2,
        kUc1BootLoader = 3,
        kUc2BootLoader = 4,
        kFurther1 = 5,
        kHardwareRevision = 6,
        kFurther2 = 7,
        kMainFirmware = 8, // for the R model the uC1 version plays this role
        kCount = 9
    };
    int version[kCount] = {};
};
