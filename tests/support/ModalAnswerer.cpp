/*
 * Answers modal widgets from a timer, which still fires inside the event loop that exec() runs
 * while the test's own call is blocked. Each tick passes the active modal widget to one stored
 * action; the role constructor merely wraps clickRole as that action.
 */
#include "support/ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QWidget>

ModalAnswerer::ModalAnswerer(QDialogButtonBox::ButtonRole role, QObject *parent)
    : ModalAnswerer([role](QWidget *modal) { return clickRole(modal, role); }, parent)
{
}

ModalAnswerer::ModalAnswerer(std::function<bool(QWidget *)> action, QObject *parent)
    : QObject(parent), m_action(std::move(action))
{
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    m_timer.start();
}

bool ModalAnswerer::clickRole(QWidget *modal, QDialogButtonBox::ButtonRole role)
{
    if (!modal)
        return false;
    const auto boxes = modal->findChildren<QDialogButtonBox *>();
    for (QDialogButtonBox *box : boxes) {
        for (QAbstractButton *button : box->buttons()) {
            if (box->buttonRole(button) == role) {
                button->click();
                return true;
            }
        }
    }
    return false;
}

void ModalAnswerer::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) {
        // With no modal widget showing, the last one is forgotten, so the same dialog is answered
        // again when reopened.
        m_lastAnswered = nullptr;
        return;
    }
    // A box being closed may still be the active modal widget for a moment.
    if (modal == m_ignored || modal == m_lastAnswered)
        return;
    // Read before the action, since a click may close or destroy the widget.
    m_lastTitle = modal->windowTitle();
    if (auto *box = qobject_cast<QMessageBox *>(modal))
        m_lastText = box->text();
    // An action that returns false is tried again at the next tick.
    if (m_action(modal)) {
        ++m_answered;
        m_lastAnswered = modal;
    }
}
