/*
 * Turns the selected combo entry into a model type and shows the matching picture. A new selection
 * runs through typeForEntry into m_chosenType, from which ShowModelPicture picks the image.
 * Closing the window takes a separate path: closeEvent asks first, and only a Yes emits
 * SigQuitYAVO and ends the dialog as rejected.
 */
#include "dialogs/Dialog_Start.h"
#include "config/model_groups.h"

#include "config/ResourcePictures.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

#include "dialogs/gui_dialog_start.h"
#include "ui_Dialog_Start.h"
#include "yavo_build_settings.h"

namespace {

// The order is that of the model types, counted from 1: ShowModelPicture uses the type minus one
// as index, so type 4 takes the fourth path. A new model needs its path at the right place, and
// the loading loop and m_pictures need the new size. The fourth and fifth types share one picture.
const char *const kPicturePaths[8] = {
    "://images/KAVRO_OSTREL_K40_FRONT_PAGE.png",  "://images/KAVRO_OSTREL_K100_FRONT_PAGE.png",
    "://images/KAVRO_OSTREL_K70_FRONT_PAGE.png",  "://images/PELIX_ZARBE_FRONT_PAGE.png",
    "://images/PELIX_ZARBE_FRONT_PAGE.png",       "://images/KAVRO_OSTREL_XK_30.png",
    "://images/KAVRO_OSTREL_SK_50.png",           "://images/KAVRO_OSTREL_MK_70.png",
};

const QSize kPictureSize(220, 180);

}  // namespace

Dialog_Start::Dialog_Start(QWidget *parent) : QDialog(parent), ui(new Ui::Dialog_Start)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(getString(STRINGID_SELECT_MODEL));
    // Loaded before the combo box is filled, because the selection made by filling it already
    // leads to ShowModelPicture, which reads this array.
    for (int i = 0; i < 8; ++i)
        m_pictures[i] = ResourcePictures::get(QString::fromLatin1(kPicturePaths[i]));
    // Filling the combo box selects its first entry, which sets the chosen type.
    m_texts = new gui_dialog_start(ui, this);
    m_texts->followLanguageOf(parent);
    // Sets the picture even if filling the box reported no change of selection.
    ShowModelPicture();
}

Dialog_Start::~Dialog_Start()
{
    delete ui;
}

// Entries are compared exactly, including case, so "ostrel m" gives ALM_OSTREL_S and not the M
// model. An entry renamed in the combo box must be renamed here too, or it silently selects the S
// model.
E_ALM_Type Dialog_Start::typeForEntry(const QString &entry)
{
    if (entry == QLatin1String("Ostrel S"))
        return ALM_OSTREL_S;
    if (entry == QLatin1String("Ostrel M"))
        return ALM_OSTREL_M;
    if (entry == QLatin1String("Ostrel R"))
        return ALM_OSTREL_R;
    if (entry == QLatin1String("TKV40") || entry == QLatin1String("Zarbe TKV40"))
        return ALM_ZARBE_TKV40;
    if (entry == QLatin1String("TKV70") || entry == QLatin1String("Zarbe TKV70"))
        return ALM_ZARBE_TKV70;
    if (entry == QLatin1String("Ostrel XK 30"))
        return ALM_OSTREL_XK30;
    if (entry == QLatin1String("Ostrel SK 50"))
        return ALM_OSTREL_SK50;
    if (entry == QLatin1String("Ostrel MK 70"))
        return ALM_OSTREL_MK70;
    return ALM_OSTREL_S;
}

void Dialog_Start::on_comboBox_MowerSelect_currentIndexChanged(const QString &entry)
{
    // Must be set before the picture is chosen, since ShowModelPicture reads the field.
    m_chosenType = typeForEntry(entry);
    ShowModelPicture();
}

void Dialog_Start::ShowModelPicture()
{
    // Starts empty, so a type that fails the check clears the button instead of leaving the
    // previous model's picture. The check also comes before the subtraction is used as an index,
    // where a type of 0 would give -1.
    QIcon icon;
    if (isValidModelType(m_chosenType))
        icon.addPixmap(m_pictures[m_chosenType - 1], QIcon::Normal, QIcon::Off);
    ui->pushButton_MowerImage->setIcon(icon);
    ui->pushButton_MowerImage->setIconSize(kPictureSize);
}

void Dialog_Start::closeEvent(QCloseEvent *event)
{
    const QString product = build_settings::kIsPelix ? QStringLiteral("Zolt") : QStringLiteral("YAVO");
    QMessageBox box(QMessageBox::Question, getString(STRINGID_QUITYAVO_TITLE),
                    getString(STRINGID_QUITYAVO_CONTENT).arg(product), QMessageBox::Yes | QMessageBox::No, this);
    box.button(QMessageBox::Yes)->setText(getString(STRINGID_YES));
    box.button(QMessageBox::No)->setText(getString(STRINGID_NO));
    // Escape in the question counts as No, the only button with that role, and the model choice
    // stays open.
    if (box.exec() == QMessageBox::Yes) {
        // Emitted while the dialog is still open, so directly connected receivers run before exec
        // returns to the caller.
        emit SigQuitYAVO();
        // The modal exec ends with Rejected; reject() itself is disabled for Escape.
        QDialog::reject();
        event->accept();
    } else {
        event->ignore();
    }
}

void Dialog_Start::reject()
{
    // Escape must not end the model choice: only the quit question does.
}
