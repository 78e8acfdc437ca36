#pragma once

#include "main/MainWindow.h"
#include "support/ModalAnswerer.h"
#include "support/SmallFilesystem.h"
#include "support/WaitUntil.h"
#include "ui_Dialog_EnterSerialNo.h"
#include "ui_Dialog_Start.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>
#include <string>

// Named waits of the window tests.
constexpr int kStateWaitMs = 5000;
constexpr int kConnectWaitMs = 20000;
constexpr int kSuiteWaitMs = 240000;

// Answers what a service session shows: the model choice, the serial number, and
// every message box (recorded; Yes/OK unless a rule says otherwise).
class SessionAnswers
{
public:
    QString model = QStringLiteral("Ostrel S");
    QString serial = QStringLiteral("123456789");
    bool adoptMowerSerial = true;
    bool print = false;
    int modelChoices = 0;
    int maxModelChoices = 1;
    QStringList boxTexts;
    // Whether the question that quotes the mower's serial number showed it as plain text.
    bool mismatchShownPlain = false;
    // Whether a dialog that takes typed text opened while some widget held the keyboard.
    bool typedTextDialogUnderGrab = false;

    std::unique_ptr<ModalAnswerer> start()
    {
        return std::make_unique<ModalAnswerer>([this](QWidget *modal) { return answer(modal); });
    }

    bool answer(QWidget *modal)
    {
        if (auto *start = qobject_cast<Dialog_Start *>(modal)) {
            if (++modelChoices > maxModelChoices) {
                start->done(QDialog::Rejected);
                return true;
            }
            QComboBox *combo = start->form()->comboBox_MowerSelect;
            const int index = combo->findText(model);
            if (index >= 0)
                combo->setCurrentIndex(index);
            return ModalAnswerer::clickRole(modal, QDialogButtonBox::AcceptRole);
        }
        if (auto *serialDialog = qobject_cast<Dialog_EnterSerialNo *>(modal)) {
            typedTextDialogUnderGrab = typedTextDialogUnderGrab || QWidget::keyboardGrabber() != nullptr;
            serialDialog->form()->lineEditSerialNo->setText(serial);
            return ModalAnswerer::clickRole(modal, QDialogButtonBox::AcceptRole);
        }
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            const QString text = box->text();
            boxTexts << text;
            QDialogButtonBox::ButtonRole role = QDialogButtonBox::AcceptRole;
            if (text.contains(QLatin1String("print")))
                role = print ? QDialogButtonBox::YesRole : QDialogButtonBox::NoRole;
            // The motor tests' noise question.
            if (text.contains(QLatin1String("noisy")))
                role = QDialogButtonBox::NoRole;
            if (text.contains(QLatin1String("does not match"))) {
                mismatchShownPlain = box->textFormat() == Qt::PlainText;
                role = adoptMowerSerial ? QDialogButtonBox::YesRole : QDialogButtonBox::NoRole;
            }
            if (ModalAnswerer::clickRole(modal, role))
                return true;
            if (ModalAnswerer::clickRole(modal, QDialogButtonBox::YesRole))
                return true;
            return ModalAnswerer::clickRole(modal, QDialogButtonBox::AcceptRole);
        }
        // The test-result dialog closes itself; its button ends the wait early.
        if (auto *button = modal->findChild<QPushButton *>(QStringLiteral("pushButton_continue"))) {
            button->click();
            return true;
        }
        return false;
    }

    bool sawBoxContaining(const QString &part) const
    {
        for (const QString &t : boxTexts)
            if (t.contains(part))
                return true;
        return false;
    }
};

// Prepares the answers of a session with the real model dialog: the model entry, the
// serial number typed and the mower's own number adopted at the mismatch question.
// The customer edition lists only the second family; the others are reached by
// adding the entry the maker edition has.
inline std::unique_ptr<ModalAnswerer> answerSession(Dialog_Start &startDialog, SessionAnswers &answers,
                                                    const QString &model, const QString &typed)
{
    answers.model = model;
    answers.serial = typed;
    answers.adoptMowerSerial = true;
    answers.maxModelChoices = 1;
    QComboBox *models = startDialog.form()->comboBox_MowerSelect;
    if (models->findText(model) < 0)
        models->addItem(model);
    return answers.start();
}

// A window that only steps when the test says so: its main timer is stopped right
// after construction, before the event loop could run a tick.
inline std::unique_ptr<MainWindow> makeQuietWindow()
{
    auto window = std::make_unique<MainWindow>();
    window->mainTimer().stop();
    window->setWaits(1000, 1500, 10);
    return window;
}

// Chooses the port in the list and strikes C, as the technician does; true once the
// mower is connected and its data read, else false with the reason.
inline bool connectByKey(MainWindow &w, const QString &port, std::string *why)
{
    QComboBox *ports = w.form()->m_comboBoxCommPort;
    const int index = ports->findText(port);
    if (index < 0) {
        *why = "the simulator's port is not in the list";
        return false;
    }
    ports->setCurrentIndex(index);
    QTest::keyClick(&w, Qt::Key_C);
    if (!waitUntil([&] { return w.IsMowerConnected() && w.mainState() == MAIN_IDLE; }, kConnectWaitMs)) {
        *why = "not connected; connection state " + std::to_string(w.connection().State());
        return false;
    }
    if (!waitUntil([&] { return !w.mower().revision.isEmpty(); }, kStateWaitMs)) {
        *why = "the mower's data were not read";
        return false;
    }
    return true;
}

// One tick now (the slot restarts the timer; stop it again so nothing runs unasked).
inline void tick(MainWindow &w)
{
    w.MainStateTimer();
    w.mainTimer().stop();
}

// Puts the data folder of the windows made while it lives on `disk`, so a test can fill
// the disk under a running session. Make it before the window and let the window go first.
class DataFolderOn
{
public:
    explicit DataFolderOn(const SmallFilesystem &disk) : m_old(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", disk.path().toUtf8());
    }
    ~DataFolderOn() { qputenv("XDG_DATA_HOME", m_old); }
    DataFolderOn(const DataFolderOn &) = delete;
    DataFolderOn &operator=(const DataFolderOn &) = delete;

private:
    QByteArray m_old;
};
