/*
 * Offers one button that asks for confirmation and then has the mower reset its PIN. BuildPage
 * only lays out the page and reads nothing from the mower; the whole operation runs inside
 * handleButton_Reset_PIN, with no state kept between presses.
 */
#include "settings/Set_Reset_PIN.h"

#include "comms/ALM_Commands.h"
#include "dialogs/MouseOnlyButton.h"
#include "operations/variants/SettingRecords.h"
#include "settings/E_SettingObjectID.h"

#include <QDebug>
#include <QGridLayout>
#include <QPushButton>
#include <QTextEdit>

Set_Reset_PIN::Set_Reset_PIN(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface)
    : Set_Base(form, commands, settingConstructorRecord(SETTINGID_RESET_PIN), operatorInterface)
{
    addPageWidgets([this](QWidget *page) {
        m_resetButton = mouseOnly(new QPushButton(page));
        connect(m_resetButton, &QPushButton::released, this, &Set_Reset_PIN::handleButton_Reset_PIN);
    });
}

Set_Reset_PIN::~Set_Reset_PIN() = default;

void Set_Reset_PIN::BuildPage(ServiceReport *report)
{
    Set_Base::BuildPage(report);
    m_resetButton->setText(getString(STRINGID_SC_RESETPIN_RESETPIN));
    m_grid->addWidget(m_resetButton, 6, 5);
    m_resultsPane->clear();
    appendSteps(1);
}

void Set_Reset_PIN::handleButton_Reset_PIN()
{
    const QString title = getString(STRINGID_SC_RESETPIN_RESETPIN_TITLE);
    // On No the page, the mower and the report stay as they are.
    if (!askYesNo(title, getString(STRINGID_SC_RESETPIN_RESETPIN_CONTENT)))
        return;
    // A missing m_commands is handled like a refused request, so the technician sees a failure and
    // not silence. The Pass result and the report line are set here only once ResetPin has
    // returned true.
    if (m_commands && m_commands->ResetPin()) {
        qDebug() << "PIN Reset.";
        showStatus(getString(STRINGID_SC_RESETPIN_RESETPINSUCCESS));
        ShowResult(true);
        WriteReportLine();
    } else {
        qDebug() << "PIN Reset fail.";
        showRequestFailure(getString(STRINGID_SC_RESETPIN_RESETPINFAIL), title);
    }
}
