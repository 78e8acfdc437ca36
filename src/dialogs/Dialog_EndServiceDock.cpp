/*
 * Offers one choice through two picture buttons and two radio buttons. A click on any of the four
 * ends in setChoice, which stores the choice and redraws both pairs, so they cannot disagree.
 */
#include "dialogs/Dialog_EndServiceDock.h"

#include <QIcon>
#include <QPalette>

#include "dialogs/gui_dialog_endservicedock.h"
#include "ui_Dialog_EndServiceDock.h"

// The palette is kept as a pointer and read again at each choice, so it must outlive the dialog.
// Null is allowed.
Dialog_EndServiceDock::Dialog_EndServiceDock(QPalette *palette, QWidget *parent)
    : QDialog(parent), ui(new Ui::Dialog_EndServiceDock), m_palette(palette)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Select used dock in service"));
    const QSize iconSize(200, 150);
    ui->pushButton_ServiceDock->setIcon(QIcon(QStringLiteral(":/test_images/images/dock_service.png")));
    ui->pushButton_ServiceDock->setIconSize(iconSize);
    ui->pushButton_CustomerDock->setIcon(QIcon(QStringLiteral(":/test_images/images/dock_customer.png")));
    ui->pushButton_CustomerDock->setIconSize(iconSize);
    m_texts = new gui_dialog_endservicedock(ui, this);
    m_texts->followLanguageOf(parent);
    setChoice(1);
}

Dialog_EndServiceDock::~Dialog_EndServiceDock()
{
    delete ui;
}

void Dialog_EndServiceDock::setChoice(int choice)
{
    // Only 0 means the service dock. Every other number, such as -1 or 5, becomes 1.
    m_choice = choice == 0 ? 0 : 1;
    // name() gives the colour in the "#rrggbb" form that style sheets accept. Without a palette
    // the frame is black.
    const QString frameColour =
        m_palette ? m_palette->color(m_palette->currentColorGroup(), QPalette::Base).name() : QStringLiteral("#000000");
    const QString chosen = QStringLiteral("border: 2px solid ") + frameColour + QStringLiteral(";");
    const QString other = QStringLiteral("background-color: #cbcbcb; border: none;");
    ui->pushButton_ServiceDock->setStyleSheet(m_choice == 0 ? chosen : other);
    ui->pushButton_CustomerDock->setStyleSheet(m_choice == 1 ? chosen : other);
    // setChecked does not emit clicked, so these two lines do not call the slots below again.
    ui->radioButton_ServiceDock->setChecked(m_choice == 0);
    ui->radioButton_CustomerDock->setChecked(m_choice == 1);
}

void Dialog_EndServiceDock::on_pushButton_ServiceDock_clicked() { setChoice(0); }
void Dialog_EndServiceDock::on_pushButton_CustomerDock_clicked() { setChoice(1); }
void Dialog_EndServiceDock::on_radioButton_ServiceDock_clicked() { setChoice(0); }
void Dialog_EndServiceDock::on_radioButton_CustomerDock_clicked() { setChoice(1); }
