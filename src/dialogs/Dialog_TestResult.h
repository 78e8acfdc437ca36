#pragma once

#include <QDialog>
#include <QTimer>

#include "languages/languages.h"

namespace Ui { class Dialog_TestResult; }
class QPixmap;

// The result of one finished test: its picture on green (pass) or red, closing
// itself when the countdown has run out or CONTINUE was pressed. The countdown
// starts at construction.
class Dialog_TestResult : public QDialog, public languages
{
    Q_OBJECT

public:
    static constexpr int kCountdownMs = 5000;
    static constexpr int kTickMs = 5;

    // result: 1 is a pass, anything else shows red. picture may be null.
    Dialog_TestResult(int result, QPixmap *picture, QWidget *parent = nullptr);
    ~Dialog_TestResult() override;

    Ui::Dialog_TestResult *form() const { return ui; }
    int progress() const { return m_progress; }

public slots:
    void timerEvent();

private slots:
    void on_pushButton_continue_clicked();

private:
    using QDialog::timerEvent;

    Ui::Dialog_TestResult *ui;
    QTimer *m_timer;
    bool m_continue = false;
    int m_progress = 0;
};
