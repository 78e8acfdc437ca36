/*
 * Shows a coloured test result and drives its own closing from a repeating timer. The button only
 * sets a flag, and the next tick closes the dialog, so both ways of ending go through timerEvent.
 */
#include "dialogs/Dialog_TestResult.h"

#include <QPixmap>

#include "ui_Dialog_TestResult.h"

Dialog_TestResult::Dialog_TestResult(int result, QPixmap *picture, QWidget *parent)
    : QDialog(parent), ui(new Ui::Dialog_TestResult), m_timer(new QTimer)
{
    ui->setupUi(this);
    setWindowTitle(getString(STRINGID_DIALOG_TESTRESULT_DIALOGTITLE));
    if (picture)
        ui->label_testResult->setPixmap(*picture);
    ui->label_testResult->setStyleSheet(result == 1 ? QStringLiteral("background-color: green;")
                                                    : QStringLiteral("background-color: red;"));
    ui->progressBar->setValue(0);
    ui->pushButton_continue->setText(getString(STRINGID_DIALOG_TESTRESULT_CONTINUE));
    m_timer->setInterval(kTickMs);
    // The cast picks the overload without arguments; the class also has the inherited timerEvent
    // for Qt's timer events.
    connect(m_timer, &QTimer::timeout, this, static_cast<void (Dialog_TestResult::*)()>(&Dialog_TestResult::timerEvent));
    m_timer->start();
}

Dialog_TestResult::~Dialog_TestResult()
{
    delete ui;
    // The timer has no parent, so it must be deleted here.
    delete m_timer;
}

void Dialog_TestResult::on_pushButton_continue_clicked()
{
    m_continue = true;
}

void Dialog_TestResult::timerEvent()
{
    // Checked before counting: 5000 / 5 = 1000 ticks fill the bar and the next one closes. Ticks
    // are counted, not time, so a busy event loop makes the countdown longer.
    if (m_continue || m_progress >= kCountdownMs) {
        close();
        return;
    }
    m_progress += kTickMs;
    ui->progressBar->setValue(m_progress);
}
