/*
 * Lets the technician pick one of two connection modes, sends the choice to the mower, then
 * requests a reboot and waits for authentication. One button serves both ends of the sequence: it
 * first sets the mode, then carries the Authenticate text until restorePage gives it back.
 * BuildPage can run in the middle of that sequence, so it takes the button's state from the
 * sequence step instead of starting afresh. The radio buttons are locked meanwhile, which keeps
 * m_choice at the value that was sent.
 */
#include "settings/Set_Connectivity.h"

#include "comms/ALM_Commands.h"
#include "dialogs/MouseOnlyButton.h"
#include "config/ResourcePictures.h"
#include "operations/variants/SettingRecords.h"
#include "settings/E_SettingObjectID.h"

#include <QDebug>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

Set_Connectivity::Set_Connectivity(Ui::MainWindow *form, ALM_Commands *commands,
                                   I_Test_Case_Required *operatorInterface)
    : Set_Reboot_Base(form, commands, settingConstructorRecord(SETTINGID_CONNECTIVITY), operatorInterface),
      m_connectPicture(QStringLiteral(":/test_images/images/set_connectivity.png")),
      m_nonConnectPicture(QStringLiteral("://images/Kavro_OstrelS_NonConnect.png"))
{
    addPageWidgets([this](QWidget *page) {
        m_nonConnectedRadio = mouseOnly(new QRadioButton(page));
        m_connectedRadio = mouseOnly(new QRadioButton(page));
        m_setButton = mouseOnly(new QPushButton(page));
        m_setButton->setEnabled(false);
        connect(m_connectedRadio, &QRadioButton::released, this, &Set_Connectivity::handleButton_ConnectMode);
        connect(m_nonConnectedRadio, &QRadioButton::released, this, &Set_Connectivity::handleButton_NonConnectMode);
        connect(m_setButton, &QPushButton::released, this, &Set_Connectivity::handleButton_SetMode);
    });
}

Set_Connectivity::~Set_Connectivity() = default;

void Set_Connectivity::BuildPage(ServiceReport *report)
{
    Set_Base::BuildPage(report);
    // A choice left from an earlier showing must not look like the mower's mode when that mode
    // cannot be read below.
    uncheck(m_connectedRadio, m_nonConnectedRadio);
    m_connectedRadio->setText(getString(STRINGID_SC_CONNECTIVITY_CONNECTED));
    m_nonConnectedRadio->setText(getString(STRINGID_SC_CONNECTIVITY_NONCONNECTED));
    m_grid->addWidget(m_connectedRadio, 6, 4);
    m_grid->addWidget(m_nonConnectedRadio, 6, 5);
    m_setButton->setEnabled(false);
    m_setButton->setText(getString(STRINGID_SC_CONNECTIVITY_SET));
    m_grid->addWidget(m_setButton, 6, 6);
    m_resultsPane->clear();
    appendSteps(4);
    // A record without pictures of its own (a model the setting does not serve) keeps
    // the ones the operation started with.
    if (!stepPictureOf(0).isEmpty())
        m_connectPicture = ResourcePictures::get(stepPictureOf(0));
    if (!stepPictureOf(1).isEmpty())
        m_nonConnectPicture = ResourcePictures::get(stepPictureOf(1));

    if (awaitingAuthenticate()) {
        // Shown again while the sequence runs: the page offers what the sequence waits for.
        m_setButton->setText(getString(STRINGID_AUTHENTICATE));
        // Before this step the button shows Authenticate but stays disabled; offerAuthenticate
        // enables it on a page that is already showing.
        m_setButton->setEnabled(sequenceStep() >= STEP_AWAIT_AUTHENTICATE);
        enableChoice(false);
        return;
    }
    ConnectivityInfo info;
    // Without an answer neither radio button is checked and the set button stays disabled, so
    // nothing can be sent until the technician picks a mode through choose().
    if (!m_commands || !m_commands->GetConnectivityInfo(info))
        return;
    m_setButton->setEnabled(true);
    // The mower's value and m_choice count differently: connectMode 1 becomes choice 0, and every
    // other value, such as 0, becomes choice 1.
    if (info.connectMode == 1) {
        m_connectedRadio->setChecked(true);
        m_choice = 0;
    } else {
        m_nonConnectedRadio->setChecked(true);
        m_choice = 1;
    }
    SetMainPicture(m_choice == 0 ? m_connectPicture : m_nonConnectPicture);
}

void Set_Connectivity::choose(int choice)
{
    m_choice = choice;
    SetMainPicture(choice == 0 ? m_connectPicture : m_nonConnectPicture);
    m_setButton->setEnabled(true);
    // A Pass or Fail picture belongs to the choice it was shown for, so picking a mode removes it.
    ClearResult();
}

void Set_Connectivity::handleButton_ConnectMode()
{
    choose(0);
}

void Set_Connectivity::handleButton_NonConnectMode()
{
    choose(1);
}

void Set_Connectivity::handleButton_SetMode()
{
    buttonPressed("SettingConnectivity");
}

void Set_Connectivity::enableChoice(bool enabled)
{
    m_connectedRadio->setEnabled(enabled);
    m_nonConnectedRadio->setEnabled(enabled);
}

void Set_Connectivity::confirmAndChange()
{
    const QString title = getString(STRINGID_SC_CONNECTIVITY_CONNECTCHANGE_TITLE);
    if (!confirmChange(title, getString(STRINGID_SC_CONNECTIVITY_CONNECTCHANGE_CONTENT)))
        return;
    m_setButton->setText(getString(STRINGID_AUTHENTICATE));
    // Disabled before the request goes out, so the button cannot be pressed as Authenticate until
    // offerAuthenticate enables it.
    m_setButton->setEnabled(false);
    enableChoice(false);
    const bool accepted = m_commands && m_commands->SetConnectivityMode(m_choice);
    qDebug() << (accepted ? "Setting mode." : "Mode change fail.");
    changeSent(accepted,
               getString(accepted ? STRINGID_SC_CONNECTIVITY_CONNECTCHANGESUCCESS
                                  : STRINGID_SC_CONNECTIVITY_CONNECTCHANGEFAIL),
               title);
}

void Set_Connectivity::reboot()
{
    // A missing command object counts as a refusal. Either way the sequence ends in failSequence,
    // and no reboot is announced that was never accepted.
    if (!m_commands || !m_commands->RebootMower(true)) {
        qDebug() << "(Set_Connectivity) Reboot request fail.";
        failSequence(translate(QStringLiteral("The mower did not take the reboot request.")),
                     getString(STRINGID_MOWER_REBOOT_TITLE));
        return;
    }
    announceReboot();
}

void Set_Connectivity::offerAuthenticate()
{
    m_setButton->setEnabled(true);
}

void Set_Connectivity::restorePage()
{
    // Undoes what confirmAndChange did to the page: the choice is unlocked and the button sets the
    // mode again.
    enableChoice(true);
    m_setButton->setText(getString(STRINGID_SC_CONNECTIVITY_SET));
    m_setButton->setEnabled(true);
}
