#include "WindowOnSim.h"

#include "dialogs/Dialog_FW_Versions.h"
#include "main/aboutWindow.h"

#include <QDialog>
#include <QKeySequence>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A dialog the window opens over a running session, how the technician opens it, the
// window's keys that must reach the dialog rather than the window, and the dialog's own
// key that closes it.
struct ModalCase {
    const char *name;
    std::function<void(MainWindow &)> open;
    std::function<bool(QWidget *)> isTheDialog;
    std::vector<Qt::Key> windowKeys;
    Qt::Key closeKey;
};

// What the answerer saw while the dialog was open.
struct WhileOpen {
    bool seen = false;
    QStringList reachedTheWindow;  // a key and what it did behind the dialog
    bool stillOpenAfterWindowKeys = false;
    bool closedByItsKey = false;
};

// What a key did in the window: its action (End, Test, Work, Connect) or its flag (P, F,
// SPACE); empty when it did nothing there.
QString windowReaction(MainWindow &w)
{
    QStringList what;
    if (w.mainState() != MAIN_IDLE)
        what << QStringLiteral("main state %1").arg(w.mainState());
    if (!w.IsMowerConnected())
        what << QStringLiteral("mower disconnected");
    if (w.TakePassKey())
        what << QStringLiteral("pass key taken");
    if (w.TakeFailKey())
        what << QStringLiteral("fail key taken");
    if (w.TakeSpacePressed())
        what << QStringLiteral("SPACE taken");
    return what.join(QStringLiteral(", "));
}

class ModalKeys : public WindowOnSim
{
protected:
    void SetUp() override
    {
        answerAll_ = false;
        WindowOnSim::SetUp();
    }
};

// Keys go to whatever window the platform gives them to; the window's keyboard grab
// decides who gets them, so they are sent the way a key press arrives, not to a widget.
void press(QWindow *target, Qt::Key key)
{
    QTest::keyClick(target, key);
}

// While a modal dialog or message box is open, E, T, W, C, P, F and SPACE do nothing
// in the window behind it and the dialog's own keys work; once it closes, the window
// holds the keyboard as before.
TEST_F(ModalKeys, DialogsGetTheirKeysAndTheWindowsKeysWaitBehindThem)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->setMainState(MAIN_OPEN_REPORT);
    tick(*window);
    ASSERT_EQ(window->mainState(), MAIN_IDLE);
    ASSERT_TRUE(connect());
    window->RefreshGui();
    Ui::MainWindow *ui = window->form();
    ASSERT_TRUE(ui->label_RevIcon->isEnabled());
    ASSERT_EQ(QWidget::keyboardGrabber(), window.get()) << "the session holds the keyboard";

    const std::vector<Qt::Key> letters = {Qt::Key_E, Qt::Key_T, Qt::Key_W, Qt::Key_C, Qt::Key_P, Qt::Key_F};
    std::vector<Qt::Key> lettersAndSpace = letters;
    lettersAndSpace.push_back(Qt::Key_Space);
    const ModalCase cases[] = {
        {"About box", [](MainWindow &w) { QTest::mouseClick(w.form()->pushButtonAbout, Qt::LeftButton); },
         [](QWidget *m) { return qobject_cast<aboutWindow *>(m) != nullptr; }, lettersAndSpace, Qt::Key_Escape},
        {"firmware versions", [](MainWindow &w) { QTest::mouseClick(w.form()->label_RevIcon, Qt::LeftButton); },
         [](QWidget *m) { return qobject_cast<Dialog_FW_Versions *>(m) != nullptr; }, letters, Qt::Key_Escape},
        // "This manual is not available.": a message box with its OK button only.
        {"message box",
         [](MainWindow &w) {
             const E_ALM_Type type = w.mower().type;
             w.setAlmModel(ALM_NONE);
             QTest::mouseClick(w.form()->pushButton, Qt::LeftButton);
             w.setAlmModel(type);
         },
         [](QWidget *m) { return qobject_cast<QMessageBox *>(m) != nullptr; }, letters, Qt::Key_Return},
    };

    for (const ModalCase &c : cases) {
        SCOPED_TRACE(c.name);
        WhileOpen seen;
        QPointer<QWidget> dialog;
        ModalAnswerer answer([&](QWidget *modal) {
            if (!c.isTheDialog(modal))
                return false;
            dialog = modal;
            seen.seen = true;
            QWindow *target = modal->windowHandle();
            for (Qt::Key key : c.windowKeys) {
                press(target, key);
                const QString reaction = windowReaction(*window);
                if (!reaction.isEmpty())
                    seen.reachedTheWindow << QKeySequence(key).toString() + QStringLiteral(": ") + reaction;
            }
            seen.stillOpenAfterWindowKeys = modal->isVisible();
            press(target, c.closeKey);
            seen.closedByItsKey = !modal->isVisible();
            // A dialog that ignored its key would hold the test for good.
            if (!seen.closedByItsKey) {
                if (auto *d = qobject_cast<QDialog *>(modal))
                    d->reject();
            }
            return true;
        });
        c.open(*window);
        EXPECT_TRUE(seen.seen) << "the dialog did not open";
        EXPECT_TRUE(seen.reachedTheWindow.isEmpty())
            << "keys that acted behind the dialog: " << seen.reachedTheWindow.join(QStringLiteral("; ")).toStdString();
        EXPECT_TRUE(seen.stillOpenAfterWindowKeys);
        EXPECT_TRUE(seen.closedByItsKey) << "the dialog's own key did not reach it";
        EXPECT_TRUE(waitUntil([&] { return !dialog || !dialog->isVisible(); }, kStateWaitMs));

        // The grab is as before: the window takes the keys again.
        EXPECT_EQ(QWidget::keyboardGrabber(), window.get());
        // A tick comes between two strokes of P, as the window's timer gives it: two
        // strokes of a key with no tick between are the key held down.
        tick(*window);
        press(window->windowHandle(), Qt::Key_P);
        EXPECT_TRUE(window->TakePassKey());
        EXPECT_EQ(window->mainState(), MAIN_IDLE);
    }
}

}  // namespace
