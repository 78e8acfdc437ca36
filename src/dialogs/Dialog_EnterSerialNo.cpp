#include "dialogs/Dialog_EnterSerialNo.h"

#include <QEvent>
#include <QTimer>

#include "config/serialNumber.h"
#include "dialogs/gui_dialog_enterserialno.h"
#include "ui_Dialog_EnterSerialNo.h"
#include "yavo_build_settings.h"

Dialog_EnterSerialNo::Dialog_EnterSerialNo(QWidget *parent) : QDialog(parent), ui(new Ui::Dialog_EnterSerialNo)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->lineEditSerialNo->clear();
    ui->lineEditSerialNo->setCursorPosition(0);
    ui->lineEditSerialNo->installEventFilter(this);
    installEventFilter(this);
    m_texts = new gui_dialog_enterserialno(ui, this);
    m_texts->followLanguageOf(parent);
    ui->lineEditSerialNo->setFocus();
}

Dialog_EnterSerialNo::~Dialog_EnterSerialNo()
{
    delete ui;
}

void Dialog_EnterSerialNo::SetModel(MowerInfo mower)
{
    serialNumber::setInputMask(mower.type, ui->lineEditSerialNo);
    if (build_settings::kIsPelix) {
        if (mower.type == ALM_ZARBE_TKV40)
            ui->labelSerialNoExample->setText(QStringLiteral("KURV-1234567"));
        else if (mower.type == ALM_ZARBE_TKV70)
            ui->labelSerialNoExample->setText(QStringLiteral("KURF-1234567"));
    }
}

void Dialog_EnterSerialNo::placeCursor()
{
    // The line edit handles a mouse press after this filter and puts the cursor
    // where the click landed, which in an empty digit mask is past the last
    // position: typing would then be ignored. So the placement is repeated by a
    // zero-delay call, after the line edit has handled the event. The customer
    // edition's letter masks get the cursor behind their fixed "KURV-" part.
    if (!build_settings::kIsPelix)
        ui->lineEditSerialNo->setCursorPosition(0);
    QTimer::singleShot(0, this, [this] {
        const int position = build_settings::kIsPelix ? ui->lineEditSerialNo->text().length() : 0;
        ui->lineEditSerialNo->setCursorPosition(position);
    });
}

bool Dialog_EnterSerialNo::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == ui->lineEditSerialNo
        && (type == QEvent::MouseButtonPress || type == QEvent::FocusIn || type == QEvent::Show)) {
        ui->lineEditSerialNo->clear();
        placeCursor();
    } else if (watched == this && type == QEvent::Show) {
        placeCursor();
        ui->lineEditSerialNo->setFocus();
    }
    return QDialog::eventFilter(watched, event);
}

void Dialog_EnterSerialNo::on_buttonBox_clicked(QAbstractButton *)
{
    m_serialNumber = ui->lineEditSerialNo->text();
}

void Dialog_EnterSerialNo::on_lineEditSerialNo_editingFinished() {}
