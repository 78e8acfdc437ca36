#pragma once

#include <QAbstractButton>

#include <type_traits>

// A button on a test or operation page is for the mouse only. The technician's SPACE,
// P and F belong to the running step; a button holding the focus would be clicked by
// the SPACE meant for a motor run.
template <class Button>
Button *mouseOnly(Button *button)
{
    static_assert(std::is_base_of<QAbstractButton, Button>::value, "a page button");
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
