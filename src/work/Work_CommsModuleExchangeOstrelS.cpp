/*
 * Runs the exchange as a state machine that Step advances by at most one state per tick. The old
 * module is read before the link drops; ModuleSwap then holds until the Authenticate press moves
 * the run to Reconnecting. After that the new module is read, the back-end connected, and the
 * mower's record read, updated and read back. m_serial and m_registeredIccid carry the back-end
 * data from state to state, and m_failed remembers a failed step. A run that got past the swap
 * ends through Closing, whether it passed or failed.
 */
#include "work/Work_CommsModuleExchangeOstrelS.h"

#include "comms/ALM_Commands.h"
#include "comms/IdentityInfo.h"
#include "config/log_text.h"
#include "main/I_Test_Case_Required.h"
#include "operations/variants/WorkRecords.h"
#include "server/INST_Server.h"
#include "work/E_WorkObjectID.h"

#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

// One object serves the whole class, not each instance, so BuildPage resets it before a new page
// waits for its first press.
SpaceAfterPressDebounce Work_CommsModuleExchangeOstrelS::s_space;

namespace {

// The first result stands level with "8. Reading new IccID.", the eighth line.
constexpr char kFirstResultPrefix[] = "\n\n\n\n\n\n\n";

// The module's SIM identifier: its characters up to the first NUL.
QString iccidOf(const ConnectivityInfo &info)
{
    // The limit of one less than the array size keeps the scan inside the array even when no NUL
    // is there. Twenty digits and a NUL give 20 characters; a NUL in the first byte gives an empty
    // text, which ReadNewModule takes as no SIM.
    return QString::fromLatin1(info.esimId, static_cast<int>(qstrnlen(info.esimId, sizeof info.esimId - 1)));
}

// For log lines only; the page fields show the ICCIDs in full. The registered ICCID is text from
// the back-end, so the masked form is escaped as well before it reaches the log.
QString masked(const QString &iccid)
{
    return escapeForLog(INST_Server::maskedIccid(iccid));
}

}  // namespace

Work_CommsModuleExchangeOstrelS::Work_CommsModuleExchangeOstrelS(Ui::MainWindow *form, ALM_Commands *commands,
                                                                 INST_Server *backEnd,
                                                                 I_Test_Case_Required *operatorInterface)
    : Work_Module_Swap(form, commands, backEnd, workConstructorRecord(WORKID_COMMS_MODULE_EXCHANGE), operatorInterface)
{
    addPageWidgets([this](QWidget *page) {
        // The button is made by the callback that the base constructor registered, so this
        // callback depends on running after that one.
        m_authenticateButton->hide();
        m_iccidCaption = new QLabel(page);
        m_newIccidCaption = new QLabel(page);
        m_regIccidCaption = new QLabel(page);
        for (QLabel *caption : {m_iccidCaption, m_newIccidCaption, m_regIccidCaption})
            caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_iccidField = new QLineEdit(page);
        m_iccidField->setObjectName(QStringLiteral("lineEditIccid"));
        m_newIccidField = new QLineEdit(page);
        m_newIccidField->setObjectName(QStringLiteral("lineEditNewIccid"));
        m_regIccidField = new QLineEdit(page);
        m_regIccidField->setObjectName(QStringLiteral("lineEditRegIccid"));
        // The fields only show what Step has read; nothing typed here could reach the
        // registration.
        for (QLineEdit *field : {m_iccidField, m_newIccidField, m_regIccidField})
            field->setReadOnly(true);
    });
}

Work_CommsModuleExchangeOstrelS::~Work_CommsModuleExchangeOstrelS() = default;

// The old ICCID and the registered one stand side by side in row 6 for comparison, and the new one
// is in row 7 under the old. The texts are fetched again with each page build.
void Work_CommsModuleExchangeOstrelS::placeWidgets()
{
    m_iccidCaption->setText(getString(STRINGID_WC_REPLACECOMMS_ICCID_LABEL));
    m_newIccidCaption->setText(getString(STRINGID_WC_REPLACECOMMS_NEWICCID_LABEL));
    m_regIccidCaption->setText(getString(STRINGID_WC_REPLACECOMMS_REGICCID_LABEL));
    m_grid->addWidget(m_iccidCaption, 6, 3);
    m_grid->addWidget(m_iccidField, 6, 4);
    m_grid->addWidget(m_regIccidCaption, 6, 5);
    m_grid->addWidget(m_regIccidField, 6, 6, 1, 2);
    m_grid->addWidget(m_newIccidCaption, 7, 3);
    m_grid->addWidget(m_newIccidField, 7, 4);
    // Column 6 of row 7 is free because the new ICCID takes only columns 3 and 4. The call also
    // disables the button.
    placeAuthenticateButton(6);
}

// Puts the page and the state machine back to the start, with step 0 as the only line. The data of
// an earlier run (m_serial, m_registeredIccid, m_failed) is not cleared here but in ReadOldModule,
// through which each run passes.
void Work_CommsModuleExchangeOstrelS::BuildPage(ServiceReport *report)
{
    Work_Base::BuildPage(report);
    placeWidgets();
    m_authenticateButton->hide();
    m_resultsPane->clear();
    s_space.reset();
    m_state = WaitStart;
    m_iccidField->clear();
    m_newIccidField->clear();
    m_regIccidField->clear();
    m_stepsPane->clear();
    appendStep(0);
}

// This press is what ends ModuleSwap, since Step does nothing in that state. From Reconnecting on,
// Step polls for the link by itself.
void Work_CommsModuleExchangeOstrelS::handleButton_Authenticate()
{
    emit SigReconnectAndAuthenticate();
    m_state = Reconnecting;
    appendStep(5);
}

// Nothing to do: Step finds the new link by polling reconnected(). The override exists because the
// base declares the slot pure virtual.
void Work_CommsModuleExchangeOstrelS::handleReconectNotification() {}

// Leaves m_state alone. The caller chooses what follows: back to WaitStart, on to Closing, or on
// to the read-back after a refused registration.
void Work_CommsModuleExchangeOstrelS::markFailed(const char *prefix)
{
    m_failed = true;
    AppendResult(prefix, "Fail");
    ShowFail();
}

void Work_CommsModuleExchangeOstrelS::warn(E_STRINGID title, E_STRINGID text)
{
    showWarningBox(getString(title), getString(text));
}

// One tick handles one state; a change of m_state takes effect in the next tick, so the page can
// show each step before the following one runs.
void Work_CommsModuleExchangeOstrelS::Step()
{
    if (!readyToStep())
        return;
    switch (m_state) {
    case WaitStart:
        if (s_space.accept(m_operator)) {
            m_state = ReadOldModule;
            m_authenticateButton->hide();
            m_resultsPane->clear();
        }
        break;
    // The data of the run is cleared here and not in BuildPage, because a repeat from Finished
    // comes straight to this state without a new page.
    case ReadOldModule: {
        m_operator->SetBusy();
        m_resultsPane->clear();
        m_serial.clear();
        m_registeredIccid.clear();
        m_failed = false;
        m_newModule = ConnectivityInfo();
        // Read into a local first, so m_oldModule changes only after a good read.
        ConnectivityInfo old;
        if (m_commands && m_commands->GetConnectivityInfo(old)) {
            m_oldModule = old;
            // Steps 1 to 4 are shown together, before SigDisconnect, because the work ticks stop
            // with the link and no later tick could add them.
            for (int i = 1; i <= 4; ++i)
                appendStep(i);
            m_state = ModuleSwap;
            emit SigDisconnect();
            m_authenticateButton->setEnabled(true);
            m_authenticateButton->show();
            m_iccidField->setText(iccidOf(m_oldModule));
        } else {
            warn(STRINGID_COMMS_ERROR_TITLE, STRINGID_WC_REPLACECOMMS_READERROR_CONTENT);
            markFailed();
            appendStep(13);
            m_state = WaitStart;
            // Nothing was started, so the main window's buttons are the technician's again.
            m_operator->ClearBusy();
        }
        break;
    }
    case ModuleSwap:
        break;
    case Reconnecting:
        // Polled on each tick; steps 6 and 7 appear once, since the state moves on in the same
        // tick.
        if (reconnected()) {
            appendStep(6);
            appendStep(7);
            m_state = ReadNewModule;
        }
        break;
    case ReadNewModule: {
        ConnectivityInfo fresh;
        // Kept apart from the SIM check so that a module which answers without an ICCID gets its
        // own log line; the technician sees the same warning in both cases. A null m_commands
        // counts as a failed read.
        const bool read = m_commands && m_commands->GetConnectivityInfo(fresh);
        // A module without a SIM has no ICCID to register; registering the empty text
        // would wipe the mower's record at the back-end.
        if (read && !iccidOf(fresh).isEmpty()) {
            m_newModule = fresh;
            appendStep(8);
            m_state = ConnectServer;
            // This Pass or the Fail below is the first result in the cleared pane, so both take
            // the prefix; the later results need none.
            AppendResult(kFirstResultPrefix, "Pass");
            m_newIccidField->setText(iccidOf(m_newModule));
        } else {
            if (read)
                qDebug() << "(Work_CommsModuleExchangeOstrelS) The new module reports no SIM; nothing is registered.";
            warn(STRINGID_COMMS_ERROR_TITLE, STRINGID_WC_REPLACECOMMS_READERROR_CONTENT);
            m_state = Closing;
            markFailed(kFirstResultPrefix);
        }
        break;
    }
    case ConnectServer:
        // Without a back-end the run still passes through WaitServer, and CheckServer reports the
        // failure.
        if (m_backEnd)
            m_backEnd->CommenceConnection(false);
        m_state = WaitServer;
        break;
    case WaitServer:
        if (!m_backEnd || !m_backEnd->IsBusy())
            m_state = CheckServer;
        break;
    case CheckServer:
        // IsBusy only told that the attempt is over; the state tells whether it succeeded.
        if (m_backEnd && m_backEnd->state() == SERVER_READY) {
            appendStep(9);
            m_state = ReadRegistration;
            AppendResult("", "Pass");
        } else {
            warn(STRINGID_NETWORKCOMMS_ERROR_TITLE, STRINGID_NETWORKCOMMS_ERROR_FAILCONNECT);
            m_state = Closing;
            markFailed();
            m_operator->ClearBusy();
        }
        break;
    case ReadRegistration: {
        // The back-end names the mower by the serial number it reports now; one that
        // cannot be read, or is no serial number, names no record at all.
        IdentityInfo identity;
        QString serial;
        if (m_commands && m_commands->GetIdentity(identity))
            serial = QString::fromLatin1(identity.serialNumber,
                                         static_cast<int>(qstrnlen(identity.serialNumber, sizeof identity.serialNumber - 1)));
        if (!INST_Server::isValidSerial(serial)) {
            qDebug().noquote() << QStringLiteral("(Work_CommsModuleExchangeOstrelS) No serial number read from the mower (\"%1\"); the back-end is not asked.")
                                      .arg(escapeForLog(serial));
            warn(STRINGID_COMMS_ERROR_TITLE, STRINGID_WC_REPLACEMAIN_READSNERROR_CONTENT);
            markFailed();
            m_state = Closing;
            break;
        }
        // Set only after the check, and Register and CheckRegistration are reached only from here,
        // so both name the mower by this checked number.
        m_serial = serial;
        if (m_backEnd && m_backEnd->Get_the_ICCID_of_a_Mower(m_serial, m_registeredIccid)) {
            appendStep(10);
            AppendResult("", "Pass");
            m_state = Register;
            qDebug().noquote() << QStringLiteral("ICCID obtained from mower: ") + masked(iccidOf(m_newModule))
                                      + QStringLiteral(", IccID obtained from INST server: ") + masked(m_registeredIccid);
            m_regIccidField->setText(m_registeredIccid);
            // A difference from the old module is a warning and no failure: Register replaces the
            // ICCID the back-end holds, not the one read from the old module.
            if (m_registeredIccid != iccidOf(m_oldModule))
                warn(STRINGID_WC_REPLACECOMMS_ICCIDMISMATCH_TITLE, STRINGID_WC_REPLACECOMMS_ICCIDMISMATCH_CONTENT);
        } else {
            warn(STRINGID_NETWORKCOMMS_ERROR_TITLE, STRINGID_WC_REPLACECOMMS_SNNOTREGISTERED_CONTENT);
            markFailed();
            m_state = Closing;
        }
        break;
    }
    case Register:
        if (m_backEnd
            && m_backEnd->Terminate_and_Update_the_ICCID_of_a_mower(m_serial, m_registeredIccid, iccidOf(m_newModule))) {
            AppendResult("", "Pass");
            appendStep(11);
        } else {
            warn(STRINGID_NETWORKCOMMS_ERROR_TITLE, STRINGID_WC_REPLACECOMMS_UPDATEERROR_CONTENT);
            markFailed();
        }
        // The record is read back either way, to show what the back-end holds now.
        m_state = CheckRegistration;
        break;
    case CheckRegistration:
        // Overwrites m_registeredIccid, so from here on it is the ICCID held after the update.
        if (m_backEnd && m_backEnd->Get_the_ICCID_of_a_Mower(m_serial, m_registeredIccid)) {
            appendStep(12);
            qDebug().noquote() << QStringLiteral("IccID obtained from mower: ") + masked(iccidOf(m_newModule))
                                      + QStringLiteral(", IccID obtained from server: ") + masked(m_registeredIccid);
            m_regIccidField->setText(m_registeredIccid);
            if (m_registeredIccid != iccidOf(m_newModule)) {
                warn(STRINGID_WC_REPLACECOMMS_ICCIDMISMATCH_TITLE, STRINGID_WC_REPLACECOMMS_NEWICCIDMISMATCH_CONTENT);
                markFailed();
            } else {
                // Judges the read-back alone. After a refused registration whose record still
                // holds the new ICCID, the pane gets a Pass behind the earlier Fail, while the
                // Fail picture stays.
                AppendResult("", "Pass");
                // A refused or unanswered registration stays a failure even when the
                // record holds the new ICCID now.
                if (!m_failed)
                    ShowPass();
            }
        } else {
            warn(STRINGID_NETWORKCOMMS_ERROR_TITLE, STRINGID_WC_REPLACECOMMS_GETICCIDFAIL_CONTENT);
            markFailed();
        }
        m_state = Closing;
        break;
    case Closing:
        // Comes after the last back-end request of the run. It is also called when the new module
        // could not be read and no connection was started.
        if (m_backEnd)
            m_backEnd->RevokeExistingUsersAuthentication();
        m_state = Finished;
        appendStep(13);
        // Written once per run, since the state is already Finished. A failed read of the old
        // module returns to WaitStart and writes no line.
        WriteReportLine();
        break;
    case Finished:
        m_operator->ClearBusy();
        // A repeat skips WaitStart, so the panes and fields are cleared here.
        if (s_space.accept(m_operator)) {
            ClearResult();
            m_stepsPane->clear();
            appendStep(0);
            m_resultsPane->clear();
            m_state = ReadOldModule;
            m_iccidField->clear();
            m_newIccidField->clear();
            m_regIccidField->clear();
        }
        break;
    default:
        break;
    }
    // Closes each tick that got past readyToStep, also in states that do not ask for SPACE.
    s_space.endTick();
}
