/*
 * Shows a pixmap and a window title given by the caller; either can be set first and replaced
 * later.
 */
#include "dialogs/Dialog_PopupPic.h"

#include "ui_Dialog_PopupPic.h"

Dialog_PopupPic::Dialog_PopupPic(QWidget *parent) : QDialog(parent), ui(new Ui::Dialog_PopupPic)
{
    ui->setupUi(this);
}

Dialog_PopupPic::~Dialog_PopupPic()
{
    delete ui;
}

void Dialog_PopupPic::SetPicture(QPixmap picture)
{
    ui->m_Pic->setPixmap(picture);
}

void Dialog_PopupPic::SetTitle(QString title)
{
    setWindowTitle(title);
}
