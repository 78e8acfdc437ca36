/*
 * Carries a mower's identity over a module swap, one state per Step tick. ReadSerial keeps the
 * identity in m_identity before SigDisconnect; after the swap the writes run in a fixed order:
 * serial number, membrane type, identity strings for some models, then configuration. They take
 * their values from m_identity and from the model set through SetAlmType, which must be known
 * before the writes start. m_nextStep numbers the step lines across the states, so each state
 * shows the next line without knowing its number.
 */
#include "work/Work_Replace_Main_Module.h"
#include "config/model_groups.h"

#include "comms/ALM_Commands.h"
#include "config/E_ALM_Type.h"
#include "config/mower_config.h"
#include "main/I_Test_Case_Required.h"
#include "operations/variants/WorkRecords.h"
#include "work/E_WorkObjectID.h"

#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include <limits>

SpaceAfterPressDebounce Work_Replace_Main_Module::s_space;

namespace {

// The first result stands level with "10. Writing serial no.", the tenth line.
constexpr char kFirstResultPrefix[] = "\n\n\n\n\n\n\n\n\n";

// A decimal value of the mower configuration; 0 for a text that is no number or does
// not fit the field it goes into.
template <typename Field>
Field configNumber(const QString &text)
{
    // The value is compared as uint before the cast, so it cannot wrap. "300" gives 0 for a quint8
    // field, whose maximum is 255, but 300 for a quint16; an empty text or "-1" fails the
    // conversion and gives 0.
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    return ok && value <= std::numeric_limits<Field>::max() ? static_cast<Field>(value) : Field(0);
}

}  // namespace

Work_Replace_Main_Module::Work_Replace_Main_Module(Ui::MainWindow *form, ALM_Commands *commands, INST_Server *backEnd,
                                                   I_Test_Case_Required *operatorInterface)
    : Work_Module_Swap(form, commands, backEnd, workConstructorRecord(WORKID_REPLACE_MAIN_MODULE), operatorInterface)
{
}

Work_Replace_Main_Module::~Work_Replace_Main_Module() = default;

void Work_Replace_Main_Module::BuildPage(ServiceReport *report)
{
    Work_Base::BuildPage(report);
    placeAuthenticateButton(5);
    m_resultsPane->clear();
    s_space.reset();
    m_state = WaitStart;
    // Step 0 is shown below and the counter then stands at 1.
    m_nextStep = 0;
    m_stepsPane->clear();
    showNextStep();
}

// Shows the current step and then counts on, so two calls in a row show two successive lines.
void Work_Replace_Main_Module::showNextStep()
{
    appendStep(m_nextStep++);
}

void Work_Replace_Main_Module::showOutcome(bool passed)
{
    if (passed)
        ShowPass();
    else
        ShowFail();
    AppendResult("", passed ? "Pass" : "Fail");
    showNextStep();
}

void Work_Replace_Main_Module::handleButton_Authenticate()
{
    emit SigReconnectAndAuthenticate();
    // Pressed again while the mower reconnects (the first attempt failed), it asks
    // for the connection again; the steps must not run ahead of the reconnection.
    if (m_state != Reconnecting)
        showNextStep();
    m_state = Reconnecting;
}

void Work_Replace_Main_Module::handleReconectNotification()
{
    m_state = WriteSerial;
}

void Work_Replace_Main_Module::writeConfiguration()
{
    mower_config *config = mower_config::getInstance();
    // The values are the mower's model's, whatever model was loaded last.
    config->loadMowerConfig(static_cast<E_ALM_Type>(m_modelType));
    // The new module takes the region the old one had: a Korea mower stays one.
    const quint8 region = static_cast<quint8>(m_identity.region);
    // The region goes first and decides whether the rest is sent: when it is refused, neither the
    // feature mask nor the go-home values are written.
    bool passed = m_commands->SetRegion(region);
    if (passed) {
        // Both results are stored before they are combined, so a refused mask does not keep the
        // go-home values from being sent, as a single && expression would.
        const bool maskWritten = m_commands->WriteFeatureMask(static_cast<quint32>(config->getFeatureMask()));
        const bool goHomeWritten = m_commands->WriteGoHomeSettings(configNumber<quint16>(config->getGoHomeVoltage()),
                                                                    configNumber<quint8>(config->getGoHomeSoC()),
                                                                    configNumber<quint8>(config->getGoHomeTime()));
        // Only the K models take both settings for sure; the others may refuse them.
        if (m_modelType == ALM_OSTREL_XK30 || m_modelType == ALM_OSTREL_SK50 || m_modelType == ALM_OSTREL_MK70)
            passed = maskWritten && goHomeWritten;
    }
    showOutcome(passed);
    showNextStep();
    m_state = Finished;
    WriteReportLine();
}

void Work_Replace_Main_Module::Step()
{
    if (!readyToStep())
        return;
    switch (m_state) {
    case WaitStart:
        if (s_space.accept(m_operator)) {
            // Set outright, not counted on, so a start after a failed read numbers the same way.
            // Step 1 is shown here, ReadSerial shows 2, ReadConnectInfo 3 to 6, the Authenticate
            // press 7 and the reconnection 8 and 9.
            m_nextStep = 2;
            appendStep(1);
            m_state = ReadSerial;
        }
        break;
    case ReadSerial: {
        IdentityInfo identity;
        if (m_commands && m_commands->GetIdentity(identity)) {
            // Taken over only after a good read. This copy has to outlast the swap, since the
            // serial number and the region cannot come from the new module.
            m_identity = identity;
            m_state = ReadConnectInfo;
            showNextStep();
        } else {
            showWarningBox(getString(STRINGID_COMMS_ERROR_TITLE), getString(STRINGID_WC_REPLACEMAIN_READSNERROR_CONTENT));
            m_state = WaitStart;
        }
        break;
    }
    case ReadConnectInfo:
        // Only the success of this read matters here; it shows that the link works before the
        // module is taken out.
        if (m_commands && m_commands->GetConnectivityInfo(m_connect)) {
            m_state = ModuleSwap;
            for (int i = 0; i < 4; ++i)
                showNextStep();
            m_authenticateButton->setEnabled(true);
            emit SigDisconnect();
        } else {
            showWarningBox(getString(STRINGID_COMMS_ERROR_TITLE),
                           getString(STRINGID_WC_REPLACEMAIN_READCONNECTERROR_CONTENT));
            m_state = WaitStart;
        }
        break;
    case ModuleSwap:
        // Idle until handleButton_Authenticate moves the state on.
        break;
    case Reconnecting:
        if (reconnected()) {
            showNextStep();
            showNextStep();
            m_state = WriteSerial;
        }
        break;
    case WriteSerial:
        // The write states use m_commands without a null test; they rely on ReadSerial and
        // ReadConnectInfo, which let a run go on only when it is set.
        if (m_commands->WriteSerialNumber(m_identity.serialNumber)) {
            AppendResult(kFirstResultPrefix, "Pass");
            m_state = SetModel;
            showNextStep();
        } else {
            ShowFail();
            AppendResult(kFirstResultPrefix, "Fail");
            m_state = Finished;
        }
        break;
    case SetModel:
        if (m_commands->WriteMembraneType(isZarbeModel(m_modelType) ? 1 : 0)) {
            AppendResult("", "Pass");
            // The same model test picks the membrane type and the way on: type 1 leads through the
            // identity strings, type 0 goes straight to the configuration.
            m_state = isZarbeModel(m_modelType) ? WriteIdStrings : WriteConfig;
            showNextStep();
        } else {
            ShowFail();
            AppendResult("", "Fail");
            m_state = Finished;
        }
        break;
    case WriteIdStrings: {
        mower_config *config = mower_config::getInstance();
        // Loaded here and again in writeConfiguration, because models without identity strings
        // skip this state.
        config->loadMowerConfig(static_cast<E_ALM_Type>(m_modelType));
        const bool written = m_commands->WriteIdentityStrings(
            config->getIdString_DefaultMowerName(), config->getIdString_MowerBranding(),
            config->getIdString_AutoCalShort(), config->getIdString_AutoCalLong(), config->getIdString_Manufacturer(),
            config->getIdString_SmartMowName(), config->getIdString_MultiAreaName(), config->getIdString_SpotMowName(),
            config->getIdString_PINRecovery());
        showOutcome(written);
        m_state = WriteConfig;
        break;
    }
    case WriteConfig:
        writeConfiguration();
        break;
    case Finished:
        if (s_space.accept(m_operator)) {
            // Step 0 is shown directly and showNextStep adds step 1, which leaves the counter at
            // 2, just as WaitStart does; the run can therefore go straight to ReadSerial.
            m_nextStep = 1;
            m_resultLabel->setPixmap(QPixmap());
            m_stepsPane->clear();
            appendStep(0);
            showNextStep();
            m_resultsPane->clear();
            m_state = ReadSerial;
        }
        break;
    default:
        break;
    }
    s_space.endTick();
}
