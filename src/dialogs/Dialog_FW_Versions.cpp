#include "dialogs/Dialog_FW_Versions.h"

#include "dialogs/gui_dialog_fw_versions.h"
#include "ui_Dialog_FW_Versions.h"

Dialog_FW_Versions::Dialog_FW_Versions(const FirmwareVersions *versions, QWidget *parent)
    : QDialog(parent), ui(new Ui::Dialog_FW_Versions), m_versions(versions)
{
    ui->setupUi(this);
    m_texts = new gui_dialog_fw_versions(ui, this);
    m_texts->followLanguageOf(parent);
}

Dialog_FW_Versions::~Dialog_FW_Versions()
{
    delete ui;
}

void Dialog_FW_Versions::updateDialogData()
{
    if (!m_versions)
        return;
    const int *v = m_versions->version;
    ui->lineEdit->setText(QString::number(v[FirmwareVersions::kUc1Firmware]));
    ui->lineEdit_2->setText(QString::number(v[FirmwareVersions::kUc2Firmware]));
    ui->lineEdit_3->setText(QString::number(v[FirmwareVersions::kBaseStation]));
    ui->lineEdit_4->setText(QString::number(v[FirmwareVersions::kUc1BootLoader]));
    ui->lineEdit_5->setText(QString::number(v[FirmwareVersions::kUc2BootLoader]));
    // The sixth value of the record is not shown; the sixth row is the hardware revision.
    ui->lineEdit_6->setText(QString::number(v[FirmwareVersions::kHardwareRevision]));
}

void Dialog_FW_Versions::on_pushButton_Close_clicked()
{
    close();
}
