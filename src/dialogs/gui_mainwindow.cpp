/*
 * Connects the main window's widgets to its catalogue. Each register method gives widgets a
 * number, and the matching apply method hands over the catalogue's entries, which find their
 * widgets by that number. The constructor runs the whole sequence once and then follows the
 * window's language, so that a change can put the texts back.
 */
#include "dialogs/gui_mainwindow.h"

#include <QMainWindow>

#include "dialogs/dialog_catalogues.h"
#include "ui_mainwindow.h"

gui_mainwindow *g_guiMainWindow = nullptr;

gui_mainwindow::gui_mainwindow(Ui::MainWindow *ui, QMainWindow *window, QPalette *makerPalette,
                               QPalette *customerPalette)
    : gui_base(window), ui(ui), window(window), m_makerPalette(makerPalette), m_customerPalette(customerPalette)
{
    LoadMainWindowCatalogue();
    registerWidgets();
    applyWidgets(false);
    // Comes last, so a language change finds the catalogue loaded and the widgets registered.
    followLanguageOf(window);
}

void gui_mainwindow::applyWindowTitle(bool)
{
    setTitle(getMainWindowTitle());
}

void gui_mainwindow::registerPushButtons()
{
    registerPushButton(0, ui->m_pushButtonTest);
    registerPushButton(1, ui->m_pushButtonUpdate);
    registerPushButton(2, ui->m_pushButtonSet);
    registerPushButton(3, ui->m_pushButtonWork);
    registerPushButton(4, ui->pushButton_Finish);
    registerPushButton(5, ui->pushButtonAbout);
    registerPushButton(6, ui->pushButton);
    registerPushButton(7, ui->m_pushButton_Home);
}

void gui_mainwindow::applyPushButtons(bool textsOnly)
{
    setPushButtons(getMainWindowPushButtons(), textsOnly);
}

void gui_mainwindow::registerLineEdits()
{
    registerLineEdit(0, ui->m_lineEditSerialNumber);
    registerLineEdit(1, ui->lineEdit_ALM_Type);
    registerLineEdit(2, ui->m_lineEditRevision);
    registerLineEdit(3, ui->m_lineEditBatteryVoltage);
    registerLineEdit(4, ui->m_LineEditStatus);
}

// Takes no textsOnly flag, so the catalogue's field contents are put back whenever this runs. That
// includes m_LineEditStatus, which is why MainWindow writes its own status text again after a
// language change.
void gui_mainwindow::applyLineEdits()
{
    setLineEdits(getMainWindowLineEdits());
}

void gui_mainwindow::registerGroupBoxes()
{
    registerGroupBox(0, ui->groupBox_2);
    registerGroupBox(1, ui->groupBox_3);
    registerGroupBox(2, ui->groupBox_4);
    registerGroupBox(3, ui->groupBox_Mower);
    registerGroupBox(4, ui->groupBox_Tool);
    registerGroupBox(5, ui->groupBox_Connection);
}

void gui_mainwindow::applyGroupBoxes(bool textsOnly)
{
    setGroupBoxes(getMainWindowGroupBoxes(), textsOnly);
}

// The numbers do not follow the widget names: label is 2 and label_3 is 6. A renumbering here must
// be matched in the catalogue.
void gui_mainwindow::registerLabels()
{
    registerLabel(0, ui->labelTitle);
    registerLabel(1, ui->label_Model);
    registerLabel(2, ui->label);
    registerLabel(3, ui->label_Battery);
    registerLabel(4, ui->label_Revision);
    registerLabel(5, ui->label_RevIcon);
    registerLabel(6, ui->label_3);
    registerLabel(7, ui->label_YAVO_Version);
    registerLabel(8, ui->m_widget_CommsIcon);
    registerLabel(9, ui->label_Logo);
    registerLabel(10, ui->m_Mower_Image);
}

void gui_mainwindow::applyLabels(bool textsOnly)
{
    setLabels(getMainWindowLabels(), textsOnly);
}

// A null palette leaves its number unregistered and does not shift the other: the customer palette
// is number 1 even without a maker palette.
void gui_mainwindow::registerPalettes()
{
    if (m_makerPalette)
        registerPalette(0, m_makerPalette);
    if (m_customerPalette)
        registerPalette(1, m_customerPalette);
}

void gui_mainwindow::applyPalettes()
{
    setPalettes(getMainWindowPalettes());
}
