/*
 * Shows numbers from a version record it does not own and sizes the form to its captions.
 * updateDialogData copies the numbers and has to be called after the record changes, because
 * opening the dialog does not do it. fitToTexts depends only on the texts and fonts, and runs at
 * construction, after each change of texts and at each showing.
 */
#include "dialogs/Dialog_FW_Versions.h"

#include <QLabel>

#include "dialogs/gui_dialog_fw_versions.h"
#include "ui_Dialog_FW_Versions.h"

namespace {
// The form's geometry for the English texts.
constexpr int kDialogWidth = 308;
constexpr int kDialogHeight = 210;
constexpr int kFormLeft = 30;
constexpr int kFormTop = 20;
constexpr int kFormWidth = 247;
constexpr int kFormHeight = 152;
constexpr int kFieldMinimumWidth = 48; // room for a five-digit version
// 308 - 30 - 247 = 31 pixels remain to the right of the form.
constexpr int kRightMargin = kDialogWidth - kFormLeft - kFormWidth;
// Measured from the dialog's right edge to the left edge of a button 75 wide: 308 - 220 = 88. The
// next constant is the distance from the bottom edge to the button's top: 210 - 180 = 30.
constexpr int kButtonRightGap = kDialogWidth - 220;
constexpr int kButtonBottomGap = kDialogHeight - 180;
}  // namespace

Dialog_FW_Versions::Dialog_FW_Versions(const FirmwareVersions *versions, QWidget *parent)
    : QDialog(parent), ui(new Ui::Dialog_FW_Versions), m_versions(versions)
{
    ui->setupUi(this);
    m_texts = new gui_dialog_fw_versions(ui, this);
    m_texts->followLanguageOf(parent);
    connect(m_texts, &gui_base::textsApplied, this, &Dialog_FW_Versions::fitToTexts);
    // Texts applied before the connection was made did not reach fitToTexts, so the first fit is
    // called directly.
    fitToTexts();
}

Dialog_FW_Versions::~Dialog_FW_Versions()
{
    delete ui;
}

void Dialog_FW_Versions::updateDialogData()
{
    // Without a record the fields keep what they show.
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

void Dialog_FW_Versions::fitToTexts()
{
    int captionWidth = 0;
    for (QLabel *label : {ui->label, ui->label_2, ui->label_3, ui->label_4, ui->label_5, ui->label_6})
        captionWidth = qMax(captionWidth, label->sizeHint().width());
    // The layout can report a negative spacing when the style gives no single value. It counts as
    // 0 here, so it cannot make the form too narrow.
    const int spacing = qMax(0, ui->formLayout->horizontalSpacing());
    // With captions 220 wide and a spacing of 6, the form needs 220 + 6 + 48 = 274 instead of 247,
    // and the dialog becomes 30 + 274 + 31 = 335 wide. Starting from the constant, not the present
    // size, lets the dialog shrink again when shorter texts return.
    const int formWidth = qMax(kFormWidth, captionWidth + spacing + kFieldMinimumWidth);
    const int width = kFormLeft + formWidth + kRightMargin;
    ui->formLayoutWidget->setGeometry(kFormLeft, kFormTop, formWidth, kFormHeight);
    // In that 335 wide dialog a button of 95 starts at 335 - 88 - 20 = 227 and ends at 322. That
    // is 13 pixels from the edge, as in the English form, where it ends at 295 of 308.
    const QSize button(qMax(75, ui->pushButton_Close->sizeHint().width()), 23);
    // The button keeps its right edge where the English form has it.
    ui->pushButton_Close->setGeometry(width - kButtonRightGap - (button.width() - 75),
                                      kDialogHeight - kButtonBottomGap, button.width(), button.height());
    setFixedSize(width, kDialogHeight);
}

void Dialog_FW_Versions::showEvent(QShowEvent *event)
{
    fitToTexts();
    QDialog::showEvent(event);
}

void Dialog_FW_Versions::on_pushButton_Close_clicked()
{
    close();
}
