#pragma once

#include <cstdint>

namespace mowersim {

// When one step of a script becomes due. It becomes due when the step before it has
// run: then it waits delayMs and, when it names a request, also until the tool has sent
// that request `requests` more times, so a technician who acts "once the tool looks"
// keeps in step with the tool however busy the machine is.
struct StepWait {
    int delayMs = 0;
    uint8_t group = 0;
    uint8_t command = 0;
    int requests = 0;

    // elapsedMs since the step before ran; seen requests group/command now, base when
    // the step before ran.
    bool isDue(long long elapsedMs, int seen, int base) const
    {
        return elapsedMs >= delayMs && (requests <= 0 || seen >= base + requests);
    }
};

} // namespace mowersim
