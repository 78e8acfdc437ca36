#pragma once

#include <QDialogButtonBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

// Answers the modal widget that the code under test opens (a message box or a
// dialog run with exec), so that a test never blocks on it. It polls
// QApplication::activeModalWidget() and, on the first modal widget that is not
// the ignored one, clicks the button with the given role (or runs a custom
// action) and records the widget's title and text. It keeps polling, so each
// further box is answered too.
class ModalAnswerer : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPollMs = 10;

    explicit ModalAnswerer(QDialogButtonBox::ButtonRole role, QObject *parent = nullptr);
    // `action` gets the modal widget; it returns true when it has answered it.
    explicit ModalAnswerer(std::function<bool(QWidget *)> action, QObject *parent = nullptr);

    // A modal widget the answerer leaves alone (the dialog under test itself).
    void ignore(QWidget *widget) { m_ignored = widget; }

    int answered() const { return m_answered; }
    QString lastTitle() const { return m_lastTitle; }
    QString lastText() const { return m_lastText; }

    // Clicks the first button with `role` in any button box of `modal` (a message
    // box holds one too). False when there is none.
    static bool clickRole(QWidget *modal, QDialogButtonBox::ButtonRole role);

private:
    void poll();

    std::function<bool(QWidget *)> m_action;
    QPointer<QWidget> m_ignored;
    QPointer<QWidget> m_lastAnswered;
    QTimer m_timer;
    int m_answered = 0;
    QString m_lastTitle;
    QString m_lastText;
};
