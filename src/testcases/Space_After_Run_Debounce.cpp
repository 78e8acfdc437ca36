/*
 * Filters start presses by polling the release before the press, so an ignored press has its
 * release looked for from the next call on.
 */
#include "testcases/Space_After_Run_Debounce.h"

#include "main/I_Test_Case_Required.h"

bool Space_After_Run_Debounce::TakeStartPress(I_Test_Case_Required *op)
{
    if (m_dropRelease && op->TakeSpaceReleased())
        m_dropRelease = false;
    if (!op->TakeSpacePressed())
        return false;
    if (m_counter > 0) {
        m_dropRelease = true;
        return false;
    }
    return true;
}
