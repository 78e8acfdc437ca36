/*
 * Keeps the wish for the keyboard apart from the actual grab, so that the event filter can drop
 * the grab while the window is blocked and restore it afterwards.
 */
#include "main/KeyboardGrab.h"

#include <QEvent>
#include <QWidget>

KeyboardGrab::KeyboardGrab(QWidget *window) : QObject(nullptr), m_window(window)
{
    if (m_window)
        m_window->installEventFilter(this);
}

KeyboardGrab::~KeyboardGrab()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void KeyboardGrab::grab()
{
    m_wanted = true;
    if (m_window && !m_blocked)
        m_window->grabKeyboard();
}

void KeyboardGrab::release()
{
    // Forgetting the wish keeps a later unblock from taking the keyboard again.
    m_wanted = false;
    if (m_window)
        m_window->releaseKeyboard();
}

bool KeyboardGrab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::WindowBlocked) {
            m_blocked = true;
            // Lets go only of the window's own grab; m_wanted stays set for the unblock.
            if (QWidget::keyboardGrabber() == m_window)
                m_window->releaseKeyboard();
        } else if (event->type() == QEvent::WindowUnblocked) {
            m_blocked = false;
            if (m_wanted)
                m_window->grabKeyboard();
        }
    }
    return QObject::eventFilter(watched, event);
}
