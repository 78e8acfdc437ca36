#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// The main window's hold on the keyboard. While the window holds it, every key stroke
// of the application goes to the window, a modal dialog's included: a dialog opened on
// top of it would never see its Escape or Return, and the window would act on keys
// meant for the dialog. So the grab is let go while a modal dialog or message box
// blocks the window and taken again when the window is unblocked, if it is still
// wanted then; a grab asked for meanwhile waits for that moment.
class KeyboardGrab : public QObject
{
    Q_OBJECT

public:
    explicit KeyboardGrab(QWidget *window);
    ~KeyboardGrab() override;

    void grab();
    void release();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    bool m_wanted = false;
    bool m_blocked = false;
};
