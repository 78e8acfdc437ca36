#pragma once

// What a test or service operation may ask of the main window: single key strokes
// (SPACE, P, F), the keyboard grab, the state of the mower link and the busy flag.
// A key stroke stays pending until one Take call returns it or ClearKeys drops it.
class I_Test_Case_Required
{
public:
    virtual ~I_Test_Case_Required() = default;

    virtual bool TakeSpacePressed() = 0;
    virtual bool TakeSpaceReleased() = 0;
    virtual void ReleaseKeyboard() = 0;
    virtual void GrabKeyboard() = 0;
    virtual bool TakePassKey() = 0;
    virtual bool TakeFailKey() = 0;
    virtual void ClearKeys() = 0;
    // True only while the connection manager is in its connected state.
    virtual bool IsMowerConnected() = 0;
    // While busy, the main window refuses its operation buttons.
    virtual void SetBusy() = 0;
    virtual void ClearBusy() = 0;
};
