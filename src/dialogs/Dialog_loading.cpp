/*
 * Shows an animation with a message and lets only CloseLoading close the window. The two buttons
 * hide it instead, which sends no close event and so gets past the refusal in closeEvent.
 */
#include "dialogs/Dialog_loading.h"

#include <QCloseEvent>
#include <QMovie>

#include "ui_Dialog_loading.h"

Dialog_loading::Dialog_loading(QWidget *parent) : QDialog(parent), ui(new Ui::Dialog_loading)
{
    ui->setupUi(this);
    m_movie = new QMovie(QStringLiteral(":/test_images/images/loader.gif"), QByteArray(), this);
    ui->label->setMovie(m_movie);
    m_movie->start();
}

Dialog_loading::~Dialog_loading()
{
    delete ui;
}

Dialog_loading *Dialog_loading::SetTitleAndMessage(QString title, QString text)
{
    setWindowTitle(title);
    // Kept so that UpdateMessage can replace only the part after it: title "Manual" and text "50
    // %" give "Manual: 50 %".
    m_prefix = title + QStringLiteral(": ");
    ui->label_2->setText(m_prefix + text);
    ui->pushButton_RunBackground->setText(getString(STRINGID_LOADINGWINDOW_PB_RUNINBACKGROUND));
    return this;
}

void Dialog_loading::UpdateMessage(QString text)
{
    ui->label_2->setText(m_prefix + text);
}

void Dialog_loading::CloseLoading()
{
    // Set before close(), which calls closeEvent at once and would otherwise be refused.
    m_closeAllowed = true;
    close();
}

void Dialog_loading::closeEvent(QCloseEvent *event)
{
    if (m_closeAllowed) {
        event->accept();
        // The permission holds for one closing, so the dialog is locked again when it is reused.
        m_closeAllowed = false;
        ui->label_2->clear();
    } else {
        event->ignore();
    }
}

void Dialog_loading::on_pushButton_Cancel_clicked()
{
    emit cancelLoadingOperation();
    hide();
}

void Dialog_loading::on_pushButton_RunBackground_clicked()
{
    hide();
}
