/*
 * Switches a mower between the two models of m_pair. SetAlmType has to come before BuildPage,
 * because it sets m_mowerType and m_choice, and BuildPage unlocks the controls only for an
 * m_choice within the pair. The radio handlers change m_choice alone; handleButton_SetModel asks,
 * and writeModel then loads the chosen configuration into the shared mower_config and sends values
 * from it. After a failure failChange reloads the configuration of m_mowerType, while success
 * moves m_mowerType on to m_choice.
 */
#include "settings/Set_Model_Base.h"

#include "comms/ALM_Commands.h"
#include "config/ResourcePictures.h"
#include "config/mower_config.h"
#include "dialogs/MouseOnlyButton.h"

#include <QDebug>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

Set_Model_Base::Set_Model_Base(Ui::MainWindow *form, ALM_Commands *commands, OperationRecord record,
                               I_Test_Case_Required *operatorInterface, Pair pair)
    : Set_Base(form, commands, std::move(record), operatorInterface),
      m_pair(pair),
      m_firstPicture(ResourcePictures::get(QStringLiteral("://images/set_model_ostrels.png"))),
      m_secondPicture(ResourcePictures::get(QStringLiteral("://images/set_model_zarbe.png")))
{
    addPageWidgets([this](QWidget *page) {
        m_firstRadio = mouseOnly(new QRadioButton(page));
        m_secondRadio = mouseOnly(new QRadioButton(page));
        m_setButton = mouseOnly(new QPushButton(page));
        connect(m_firstRadio, &QRadioButton::released, this, &Set_Model_Base::handleButton_FirstFamily);
        connect(m_secondRadio, &QRadioButton::released, this, &Set_Model_Base::handleButton_SecondFamily);
        connect(m_setButton, &QPushButton::released, this, &Set_Model_Base::handleButton_SetModel);
        m_firstRadio->setChecked(true);
    });
    SetMainPicture(m_firstPicture);
}

Set_Model_Base::~Set_Model_Base() = default;

// Setting both members drops a choice that was made on an earlier page but not written.
void Set_Model_Base::SetAlmType(int almType)
{
    m_mowerType = static_cast<E_ALM_Type>(almType);
    m_choice = m_mowerType;
}

void Set_Model_Base::BuildPage(ServiceReport *report)
{
    Set_Base::BuildPage(report);
    m_firstRadio->setText(QString::fromLatin1(m_pair.firstFamilyName));
    m_secondRadio->setText(QString::fromLatin1(m_pair.secondFamilyName));
    // The second family stands left.
    m_grid->addWidget(m_secondRadio, 6, 4);
    m_grid->addWidget(m_firstRadio, 6, 5);
    m_setButton->setText(getString(STRINGID_SC_MODEL_SET));
    m_grid->addWidget(m_setButton, 6, 6);
    // With the pair 1 and 4, type 4 makes ofPair true and first false, so the second radio and
    // picture are used. Type 3 makes ofPair false: neither radio is checked and all three controls
    // are disabled.
    const bool ofPair = m_choice == m_pair.firstFamily || m_choice == m_pair.secondFamily;
    if (ofPair) {
        const bool first = m_choice == m_pair.firstFamily;
        SetMainPicture(first ? m_firstPicture : m_secondPicture);
        uncheck(m_firstRadio, m_secondRadio);
        (first ? m_firstRadio : m_secondRadio)->setChecked(true);
    } else {
        uncheck(m_firstRadio, m_secondRadio);
    }
    m_firstRadio->setEnabled(ofPair);
    m_secondRadio->setEnabled(ofPair);
    m_setButton->setEnabled(ofPair);
    m_resultsPane->clear();
    appendSteps(2);
}

// m_mowerType stays untouched, so a failed change can still return to the model the mower has.
void Set_Model_Base::choose(E_ALM_Type model)
{
    m_choice = model;
    SetMainPicture(model == m_pair.firstFamily ? m_firstPicture : m_secondPicture);
    ClearResult();
}

void Set_Model_Base::handleButton_FirstFamily()
{
    choose(m_pair.firstFamily);
}

void Set_Model_Base::handleButton_SecondFamily()
{
    choose(m_pair.secondFamily);
}

void Set_Model_Base::handleButton_SetModel()
{
    if (!askYesNo(getString(STRINGID_SC_MODEL_MODELCHANGE_TITLE), getString(STRINGID_SC_MODEL_MODELCHANGE_CONTENT)))
        return;
    if (!writeModel())
        return;
    showStatus(getString(STRINGID_SC_MODEL_MODELCHANGESUCCESS));
    // Updated before the signal and only after a complete write, so that a later failed change
    // falls back to this model and not to the previous one.
    m_mowerType = m_choice;
    emit sigModelChanged(m_choice);
    ShowResult(true);
    WriteReportLine();
}

bool Set_Model_Base::writeModel()
{
    mower_config *config = mower_config::getInstance();
    // Loading changes the shared configuration itself, not a copy, so every failure exit from here
    // on goes through failChange. If the load fails, nothing has been sent to the mower yet.
    if (!config->loadMowerConfig(m_choice)) {
        qDebug() << "(Set_Model) No mower configuration for model" << int(m_choice);
        failChange(false);
        return false;
    }
    bool isNumber = false;
    // A text that is no decimal number is written as 0: "12" gives 12, an empty text gives 0. The
    // test of m_commands in the next condition also covers the identity call further down, which
    // uses the pointer without a check.
    const int membrane = config->getMembraneType().toInt(&isNumber, 10);
    if (!m_commands || !m_commands->WriteMembraneType(static_cast<quint8>(isNumber ? membrane : 0))) {
        failChange(false);
        return false;
    }
    qDebug() << "Writing identity Strings";
    if (!m_commands->WriteIdentityStrings(config->getIdString_DefaultMowerName(), config->getIdString_MowerBranding(),
                                          config->getIdString_AutoCalShort(), config->getIdString_AutoCalLong(),
                                          config->getIdString_Manufacturer(), config->getIdString_SmartMowName(),
                                          config->getIdString_MultiAreaName(), config->getIdString_SpotMowName(),
                                          config->getIdString_PINRecovery())) {
        qDebug() << "Failed to Write Identity Strings";
        // The membrane type is written already: the line records the partial change.
        failChange(true);
        return false;
    }
    return true;
}

// writeLine is true only for a failure after the membrane type was written; for the earlier
// failures no report line is written here. m_choice keeps the chosen model, so pressing Set again
// repeats the same change.
void Set_Model_Base::failChange(bool writeLine)
{
    qDebug() << "Model change fail.";
    // The mower is still the model the tool knows, and so is the configuration.
    mower_config::getInstance()->loadMowerConfig(m_mowerType);
    showRequestFailure(getString(STRINGID_SC_MODEL_MODELCHANGEFAIL), getString(STRINGID_SC_MODEL_MODELCHANGE_TITLE));
    if (writeLine)
        WriteReportLine();
}
