/*
 * Supplies what the main-unit update adds to the state machine of Update_Firmware: a table of
 * catalogue texts, the start of a run, its good end and the form of its verdicts. A run waits for
 * the start key, asks for confirmation and goes on to the dock check; after success it waits for a
 * rerun. The hooks steer it through enter(), and the busy flag follows the answer to the question.
 * The counters are static, so objects of this class share them.
 */
#include "update/Update_ALM.h"

#include "comms/ALM_Commands.h"
#include "main/I_Test_Case_Required.h"
#include "update/UpdateImage.h"

#include <QTextEdit>

Update_ALM::Counters Update_ALM::s_counters;

namespace {

Update_Firmware::Road mainUnitRoad()
{
    using Text = Update_Firmware::Text;
    Update_Firmware::Road road;
    road.first = Update_Firmware::WaitSpace;
    road.holdsBusy = true;
    road.updateFileLabel = Text::catalogue(STRINGID_UC_UPDATE_UPDATEFILE_LABEL);
    road.authenticate = Text::catalogue(STRINGID_AUTHENTICATE);
    road.confirmTitle = Text::catalogue(STRINGID_UC_UPDATE_UPDATEMOWER_TITLE);
    road.confirmText = Text::catalogue(STRINGID_UC_UPDATE_UPDATEMOWER_CONTENT);
    road.errorTitle = Text::catalogue(STRINGID_UC_UPDATE_ERROR_TITLE);
    road.notDocked = Text::catalogue(STRINGID_UC_UPDATE_ERROR_CONTENT_NOTDOCKED);
    road.dockExpired = Text::catalogue(STRINGID_UC_UPDATE_ERROR_CONTENT_CHECKDOCKEXPIRED);
    road.configFailed = Text::catalogue(STRINGID_UC_UPDATE_ERROR_CONTENT_GETUPDATEFILEFAIL);
    // A missing session and a failed download show the same text here; the R model words them
    // apart.
    road.imageNoSession = Text::catalogue(STRINGID_UC_UPDATE_ERROR_CONTENT_GETUPDATEBINFAIL);
    road.imageFailed = Text::catalogue(STRINGID_UC_UPDATE_ERROR_CONTENT_GETUPDATEBINFAIL);
    road.noUpdate = Text::catalogue(STRINGID_UC_UPDATE_STEP_NOUPDATEAVAILABLE);
    road.rerunPrompt = Text::catalogue(STRINGID_UC_UPDATE_STEPDONE);
    road.complete = Text::catalogue(STRINGID_UC_UPDATE_STEPUPDATECOMPLETE);
    road.failed = Text::catalogue(STRINGID_UC_UPDATE_STEPUPDATEFAIL);
    // Ordered like the indices of UpdateProcedure::failureIndex, 0 for no trigger to 5 for the
    // signature, so reordering these would pair a status with the wrong text.
    const E_STRINGID statusTexts[] = {STRINGID_UC_UPDATE_STEP_NOTRIGGER,    STRINGID_UC_UPDATE_STEP_NOTDOCKED,
                                      STRINGID_UC_UPDATE_STEP_BATCHARGING,  STRINGID_UC_UPDATE_STEP_FILEFORMAT,
                                      STRINGID_UC_UPDATE_STEP_FILECHECKSUM, STRINGID_UC_UPDATE_STEP_CRYPTOSIG};
    for (int i = 0; i < 6; ++i)
        road.statusTexts[i] = Text::catalogue(statusTexts[i]);
    road.dockExpiredReason = "Number of attempts to check if mower is docked expired!";
    road.configFailedReason = "Failed to get update data file from server!";
    road.imageFailedReason = "Failed to get update binary file from server!";
    return road;
}

}  // namespace

Update_ALM::Update_ALM(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface)
    : Update_Firmware(form, commands, operatorInterface, mainUnitRoad(), UpdateProcedure::mainUnit(),
                      UpdateTimings::mainUnit(), s_counters)
{
}

Update_ALM::~Update_ALM() = default;

void Update_ALM::waitForSpace()
{
    if (!startPressed())
        return;
    enter(Confirm);
    m_counters.keyDebounce = kDebounceTicks;
}

void Update_ALM::confirm()
{
    if (askToUpdate()) {
        enter(DockCheck);
        // Drops the Binary and expected version an earlier run may have left before this run
        // fetches its own file.
        m_procedure.clearDelivery();
        m_operator->SetBusy();
    } else {
        // A refusal goes back to waiting for the start key, so the question returns only after
        // another press.
        enter(WaitSpace);
        m_operator->ClearBusy();
    }
}

void Update_ALM::succeed()
{
    m_operator->ClearBusy();
    SetHourGlass(false);
    setProgress(100);
    appendStepsText(road().rerunPrompt.text());
    enter(WaitRerun);
    m_counters.keyDebounce = kDebounceTicks;
}

bool Update_ALM::TransferImage(bool &opened)
{
    // The null argument is the hook before each block, where the R model stops for its
    // confirmation; here the blocks follow one another without a question.
    return UpdateImage::send(
        *m_commands, m_procedure.localImagePath(), nullptr,
        [this](qint64 sent, qint64 size) { setProgress(UpdateImage::transferProgress(sent, size)); }, opened);
}

void Update_ALM::verdict(bool passed, VerdictPlace place)
{
    // The line after the two steps the end of the update judges is left before the
    // verdicts that follow.
    const char *prefix = "";
    // Level and BeforeGap get no prefix, because the gap is written by the verdict that follows
    // it: AfterGap starts with one line break. The R model instead ends its BeforeGap word with
    // the break.
    if (place == VerdictPlace::FirstOfRun)
        prefix = "\n\n";
    else if (place == VerdictPlace::AfterGap)
        prefix = "\n";
    AppendResult(prefix, passed ? "Pass" : "Fail");
}

void Update_ALM::AppendResult(const char *prefix, const char *word)
{
    // Only the word is translated. With the prefix inside, the lookup would be for "\n\nPass"
    // instead of "Pass".
    m_resultsPane->append(QString::fromUtf8(prefix) + translate(QString::fromUtf8(word)));
}
