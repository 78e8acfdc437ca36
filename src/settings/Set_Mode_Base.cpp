/*
 * Shows whether the mower is in production or development mode and writes the mode picked on the
 * page. BuildPage lays out the controls, then reads the identity to preset m_choice, the radio and
 * the picture. The radio handlers go through choose, which changes only the page and m_choice;
 * handleButton_SetMode asks first and then sends m_choice to the mower. m_rModel selects the
 * identity call, the source of the texts and whether the record may replace the pictures.
 */
#include "settings/Set_Mode_Base.h"

#include "comms/ALM_Commands.h"
#include "dialogs/MouseOnlyButton.h"
#include "config/ResourcePictures.h"

#include <QDebug>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

Set_Mode_Base::Set_Mode_Base(Ui::MainWindow *form, ALM_Commands *commands, OperationRecord record,
                             I_Test_Case_Required *operatorInterface, bool rModel)
    : Set_Base(form, commands, std::move(record), operatorInterface),
      m_rModel(rModel),
      m_productionPicture(QStringLiteral(":/test_images/images/set_mode_production.png")),
      m_developmentPicture(QStringLiteral(":/test_images/images/set_mode_development.png"))
{
    addPageWidgets([this](QWidget *page) {
        m_productionRadio = mouseOnly(new QRadioButton(page));
        m_developmentRadio = mouseOnly(new QRadioButton(page));
        m_setButton = mouseOnly(new QPushButton(page));
        connect(m_productionRadio, &QRadioButton::released, this, &Set_Mode_Base::handleButton_NormalMode);
        connect(m_developmentRadio, &QRadioButton::released, this, &Set_Mode_Base::handleButton_DevelopmentMode);
        connect(m_setButton, &QPushButton::released, this, &Set_Mode_Base::handleButton_SetMode);
    });
}

Set_Mode_Base::~Set_Mode_Base() = default;

// The id is ignored for the R model, so each caller must pass both forms of the same text. The
// literal is read as Latin-1, so it has to stay within that character set.
QString Set_Mode_Base::text(int id, const char *rModelText) const
{
    return m_rModel ? QString::fromLatin1(rModelText) : getString(id);
}

void Set_Mode_Base::BuildPage(ServiceReport *report)
{
    Set_Base::BuildPage(report);
    uncheck(m_productionRadio, m_developmentRadio);
    m_productionRadio->setText(text(STRINGID_SC_MODE_PRODUCTION, "Production mode."));
    m_developmentRadio->setText(text(STRINGID_SC_MODE_DEVELOPMENT, "Development mode."));
    m_grid->addWidget(m_productionRadio, 6, 4);
    m_grid->addWidget(m_developmentRadio, 6, 5);
    // Set is off until the mode is known: either the identity read below succeeds or the
    // technician presses a radio, which enables it in choose.
    m_setButton->setEnabled(false);
    m_setButton->setText(text(STRINGID_SC_MODE_SET, "Set"));
    m_grid->addWidget(m_setButton, 6, 6);
    m_resultsPane->clear();
    appendSteps(2);
    // Step picture 0 belongs to production and 1 to development, the same numbers as m_choice.
    // This has to run before the identity is read, since the picture shown below is taken from
    // these members.
    if (!m_rModel) {
        // A record without pictures of its own keeps the ones the page has.
        if (!stepPictureOf(0).isEmpty())
            m_productionPicture = ResourcePictures::get(stepPictureOf(0));
        if (!stepPictureOf(1).isEmpty())
            m_developmentPicture = ResourcePictures::get(stepPictureOf(1));
    }

    IdentityInfo identity;
    // A missing m_commands counts as a failed read. The page then stays with neither radio
    // checked, and m_choice keeps its earlier value.
    const bool read = m_commands && (m_rModel ? m_commands->GetIdentityR(identity) : m_commands->GetIdentity(identity));
    if (!read)
        return;
    if (identity.developmentMode) {
        m_choice = 1;
        m_developmentRadio->setChecked(true);
        SetMainPicture(m_developmentPicture);
    } else {
        m_choice = 0;
        m_productionRadio->setChecked(true);
        SetMainPicture(m_productionPicture);
    }
    m_setButton->setEnabled(true);
}

// Nothing is sent to the mower here. The earlier result is cleared because it belongs to a change
// made before this choice.
void Set_Mode_Base::choose(int mode)
{
    m_choice = mode;
    SetMainPicture(mode == 1 ? m_developmentPicture : m_productionPicture);
    m_setButton->setEnabled(true);
    ClearResult();
}

void Set_Mode_Base::handleButton_NormalMode()
{
    choose(0);
}

void Set_Mode_Base::handleButton_DevelopmentMode()
{
    choose(1);
}

void Set_Mode_Base::handleButton_SetMode()
{
    const QString title = text(STRINGID_SC_MODE_MODECHANGE_TITLE, "Mode change");
    if (!askYesNo(title, text(STRINGID_SC_MODE_MODECHANGE_CONTENT, "Do you really want to change the mode?"), !m_rModel))
        return;
    // m_choice goes out as it is, 1 for development and 0 for production. Without m_commands the
    // failure branch runs, so the technician still gets an answer.
    if (m_commands && m_commands->SetDevelopmentMode(m_choice)) {
        qDebug() << "Setting mode.";
        showStatus(text(STRINGID_SC_MODE_MODECHANGESUCCESS, "Mode changed."));
        ShowResult(true);
        WriteReportLine();
    } else {
        qDebug() << "Mode change fail.";
        showRequestFailure(text(STRINGID_SC_MODE_MODECHANGEFAIL, "Mode change fail!!"), title);
    }
}
