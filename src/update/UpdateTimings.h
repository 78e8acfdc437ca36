#pragma once

// The waits of a firmware update. The defaults are what the mower and the technician
// need; tests shorten them against the simulated mower.
struct UpdateTimings {
    int readinessWaitMs = 1000;    // after the start, before the mower is asked whether it is ready
    int pollIntervalMs = 5000;     // between status polls while the mower updates
    int settleMs = 3000;           // after the link is up again, before the version is read
    int updateLimitMs = 720001;    // from the activation until the update must have ended
    int confirmationPauseMs = 1000; // R model: before and after the question on its own keys
    int searchLimitMs = 2000;      // searching the configuration file

    static UpdateTimings mainUnit() { return UpdateTimings(); }
    static UpdateTimings rModel()
    {
        UpdateTimings timings;
        timings.updateLimitMs = 600001;
        return timings;
    }
};
