/*
 * Offers a single button that resets the mower's flash after a confirmation and then serves for
 * authentication once the mower has restarted. The button's text follows the sequence:
 * confirmAndChange switches it to Authenticate, BuildPage picks the matching text when the page is
 * shown again, and restorePage brings back the reset text.
 */
#include "settings/Set_FlashReset.h"

#include "comms/ALM_Commands.h"
#include "dialogs/MouseOnlyButton.h"
#include "operations/variants/SettingRecords.h"
#include "settings/E_SettingObjectID.h"

#include <QDebug>
#include <QGridLayout>
#include <QPushButton>
#include <QTextEdit>

Set_FlashReset::Set_FlashReset(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface)
    : Set_Reboot_Base(form, commands, settingConstructorRecord(SETTINGID_FLASHRESET), operatorInterface)
{
    // Set for all three groups, so the text keeps its dark red when the window loses focus or the
    // button is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        m_buttonPalette.setColor(group, QPalette::ButtonText, QColor(150, 50, 50));
    addPageWidgets([this](QWidget *page) {
        m_resetButton = mouseOnly(new QPushButton(page));
        connect(m_resetButton, &QPushButton::released, this, &Set_FlashReset::handleButton_Reset_Flash);
    });
}

Set_FlashReset::~Set_FlashReset() = default;

void Set_FlashReset::BuildPage(ServiceReport *report)
{
    Set_Base::BuildPage(report);
    m_resetButton->setPalette(m_buttonPalette);
    m_resetButton->setText(getString(awaitingAuthenticate() ? STRINGID_AUTHENTICATE : STRINGID_SC_FLASHRESET_RESETFLASH));
    m_grid->addWidget(m_resetButton, 6, 5);
    m_resultsPane->clear();
    appendSteps(3);
}

void Set_FlashReset::handleButton_Reset_Flash()
{
    buttonPressed("SettingFlashReset");
}

void Set_FlashReset::confirmAndChange()
{
    const QString title = getString(STRINGID_SC_FLASHRESET_TITLE);
    if (!confirmChange(title, getString(STRINGID_SC_FLASHRESET_CONTENT)))
        return;
    m_resetButton->setText(getString(STRINGID_AUTHENTICATE));
    // Without a command object the reset counts as refused, and changeSent receives the failure
    // text.
    const bool accepted = m_commands && m_commands->ResetFlash();
    qDebug() << (accepted ? "Flash Reset." : "Flash reset fail.");
    changeSent(accepted, getString(accepted ? STRINGID_SC_FLASHRESET_SUCCESS : STRINGID_SC_FLASHRESET_FAIL), title);
}

// The flash reset itself makes the mower restart.
void Set_FlashReset::reboot()
{
    announceReboot();
}

void Set_FlashReset::restorePage()
{
    // Only the text needs restoring, since confirmAndChange leaves the button enabled.
    m_resetButton->setText(getString(STRINGID_SC_FLASHRESET_RESETFLASH));
}
