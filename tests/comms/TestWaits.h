#pragma once

#include "support/WaitUntil.h"

#include <QElapsedTimer>

// Lets the test thread's events run for a while, to see that nothing more happens.
inline void settle(int ms)
{
    waitUntil([] { return false; }, ms);
}
