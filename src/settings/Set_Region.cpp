/*
 * Reads the region from the mower's identity, presets the page with it and writes the technician's
 * choice back. BuildPage and choose both keep m_choice, the picture and the Set button in line
 * with each other; m_choice uses the mower's own values, 1 for Korea and 0 for other. Only
 * handleButton_SetRegion changes the mower, and only after a Yes.
 */
#include "settings/Set_Region.h"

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

Set_Region::Set_Region(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface)
    : Set_Base(form, commands, settingConstructorRecord(SETTINGID_REGION), operatorInterface),
      m_koreaPicture(ResourcePictures::get(QStringLiteral(":/test_images/images/set_korea_region.png"))),
      m_otherPicture(ResourcePictures::get(QStringLiteral(":/images/set_other_region.png")))
{
    addPageWidgets([this](QWidget *page) {
        m_koreaRadio = mouseOnly(new QRadioButton(page));
        m_otherRadio = mouseOnly(new QRadioButton(page));
        m_setButton = mouseOnly(new QPushButton(page));
        connect(m_koreaRadio, &QRadioButton::released, this, &Set_Region::handleButton_Korea);
        connect(m_otherRadio, &QRadioButton::released, this, &Set_Region::handleButton_Other);
        connect(m_setButton, &QPushButton::released, this, &Set_Region::handleButton_SetRegion);
    });
}

Set_Region::~Set_Region() = default;

void Set_Region::BuildPage(ServiceReport *report)
{
    Set_Base::BuildPage(report);
    // Clears what an earlier page left checked, so that a failed read or an unknown region does
    // not show an old choice as the mower's.
    uncheck(m_koreaRadio, m_otherRadio);
    m_koreaRadio->setText(QStringLiteral("Korea"));
    m_otherRadio->setText(QStringLiteral("Other"));
    m_grid->addWidget(m_koreaRadio, 6, 4);
    m_grid->addWidget(m_otherRadio, 6, 5);
    // Off until the identity has been read or a radio has been pressed, so an untouched page
    // without a reading cannot write a leftover m_choice.
    m_setButton->setEnabled(false);
    m_setButton->setText(QStringLiteral("Set"));
    m_grid->addWidget(m_setButton, 6, 6);
    m_resultsPane->clear();
    appendSteps(2);

    IdentityInfo identity;
    if (!m_commands || !m_commands->GetIdentity(identity))
        return;
    // Any successful read enables Set. A region of 2, for example, matches neither test below, so
    // m_choice stays at its last value, which is 0 if nothing was chosen before.
    m_setButton->setEnabled(true);
    // A region the tool does not know checks neither radio; Set then writes the last choice.
    if (identity.region == 0) {
        m_otherRadio->setChecked(true);
        m_choice = 0;
        SetMainPicture(m_otherPicture);
    } else if (identity.region == 1) {
        m_koreaRadio->setChecked(true);
        m_choice = 1;
        SetMainPicture(m_koreaPicture);
    }
}

// Touches only the page and m_choice. Enabling Set here lets the technician write a region even
// when the identity could not be read; the old result is cleared because it no longer fits the
// choice.
void Set_Region::choose(int region)
{
    m_choice = region;
    SetMainPicture(region == 1 ? m_koreaPicture : m_otherPicture);
    m_setButton->setEnabled(true);
    ClearResult();
}

void Set_Region::handleButton_Korea()
{
    choose(1);
}

void Set_Region::handleButton_Other()
{
    choose(0);
}

void Set_Region::handleButton_SetRegion()
{
    const QString title = translate(QStringLiteral("Region change"));
    if (!askYesNo(title, translate(QStringLiteral("Do you really want to change the region?"))))
        return;
    // The cast fits, as m_choice is only ever 0 or 1. Pass and the report line follow only an
    // accepted request; a missing m_commands takes the failure branch.
    if (m_commands && m_commands->SetRegion(static_cast<quint8>(m_choice))) {
        qDebug() << "Setting region.";
        showStatus(translate(QStringLiteral("Region changed.")));
        ShowResult(true);
        WriteReportLine();
    } else {
        qDebug() << "Region change fail.";
        showRequestFailure(translate(QStringLiteral("Region change fail!!")), title);
    }
}
