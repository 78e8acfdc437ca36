/*
 * Fits the shared update run to the R model, with literal English texts and a second confirmation
 * in the middle of the transfer. The start key and the first question share one state, handled in
 * confirm(). TransferImage gives UpdateImage::send one callback before and one after each block;
 * the first calls confirmOnMower once a single block has gone, and the second moves the progress
 * bar. The start key, the box and the mower's own keys thus all have a say before the second block
 * leaves.
 */
#include "update/Update_ALM_OstrelR.h"

#include "comms/ALM_Commands.h"
#include "main/I_Test_Case_Required.h"
#include "update/UpdateImage.h"

#include <QDebug>
#include <QMessageBox>
#include <QTextEdit>
#include <QThread>

Update_ALM_OstrelR::Counters Update_ALM_OstrelR::s_counters;

namespace {

constexpr quint8 kStatusHeaderRefused = 3;

const QString kConfirmTitle = QStringLiteral("Mower firmware update");

Update_Firmware::Road rModelRoad()
{
    using Text = Update_Firmware::Text;
    Update_Firmware::Road road;
    // This road has no separate state for the start key, which is why confirm() checks the key
    // itself.
    road.first = Update_Firmware::Confirm;
    road.confirmsOnMower = true;
    road.abandonsOnFailure = true;
    road.logsDebounce = true;
    road.logsRerunWait = true;
    road.rerunListsAllSteps = true;
    road.updateFileLabel = Text::literal("Update file");
    road.authenticate = Text::literal("Authenticate");
    road.confirmTitle = Text::literal("Update Firmware");
    road.confirmText = Text::literal("Do you really want to update the mower?");
    road.errorTitle = Text::literal("ERROR");
    road.notDocked = Text::literal("Mower not docked.\nPut mower in dock and then press OK.");
    road.dockExpired = Text::literal("Number of attempts to check if mower is docked expired!");
    road.configFailed = Text::literal("Failed to get update data file from server!");
    road.imageNoSession = Text::literal("Connection to the server failed: the binary was not fetched.");
    road.imageFailed = Text::literal("Failed to get binary from server?");
    road.noUpdate = Text::literal("<< No SW update available. >>");
    road.rerunPrompt = Text::literal("Press SPACE to rerun.");
    road.complete = Text::literal("Update complete!");
    road.failed = Text::literal("Update failure.\nPress SPACE to retry.");
    // The R model has no signature status.
    const char *const statusTexts[] = {"<<No trigger.>>", "<<Not docked.>>", "<<Battery charging.>>",
                                       "<<File format.>>", "<<File checksum.>>"};
    // Fills indices 0 to 4; the sixth entry, the signature text of the main unit, stays as Road
    // constructs it.
    for (int i = 0; i < 5; ++i)
        road.statusTexts[i] = Text::literal(statusTexts[i]);
    road.dockExpiredReason = "Number of attempts to check if mower is docked expired.";
    road.configFailedReason = "Failed to get update config file from server.";
    road.imageFailedReason = "Failed to get binary from server.";
    return road;
}

void log(const QString &line)
{
    // Without noquote(), qDebug would put the QString in quotation marks and escape special
    // characters in it.
    qDebug().noquote() << line;
}

}  // namespace

Update_ALM_OstrelR::Update_ALM_OstrelR(Ui::MainWindow *form, ALM_Commands *commands,
                                       I_Test_Case_Required *operatorInterface)
    : Update_Firmware(form, commands, operatorInterface, rModelRoad(), UpdateProcedure::rModel(),
                      UpdateTimings::rModel(), s_counters)
{
}

Update_ALM_OstrelR::~Update_ALM_OstrelR() = default;

void Update_ALM_OstrelR::confirm()
{
    if (!startPressed())
        return;
    // On a refusal nothing changes: the run stays in this state, and the next start key asks
    // again.
    if (askToUpdate()) {
        m_counters.keyDebounce = kDebounceTicks;
        enter(DockCheck);
        m_procedure.clearDelivery();
    }
}

void Update_ALM_OstrelR::succeed()
{
    // No enter() here, so the state stays as it is and a repeated call just sets the same final
    // picture again.
    SetHourGlass(false);
    setProgress(100);
}

void Update_ALM_OstrelR::verdict(bool passed, VerdictPlace place)
{
    const QString word = passed ? QStringLiteral("PASS") : QStringLiteral("FAIL");
    switch (place) {
    case VerdictPlace::FirstOfRun:
        // setText replaces the pane's content, so the first verdict also removes what was there
        // before; the later ones are appended as paragraphs of their own.
        m_resultsPane->setText(QStringLiteral("\n\n") + word);
        break;
    case VerdictPlace::BeforeGap:
        // The break at the end leaves an empty line before the next verdict, so AfterGap needs no
        // prefix of its own.
        m_resultsPane->append(word + QStringLiteral("\n"));
        break;
    case VerdictPlace::Level:
    case VerdictPlace::AfterGap:
        m_resultsPane->append(word);
        break;
    }
}

bool Update_ALM_OstrelR::TransferImage(bool &opened)
{
    auto beforeBlock = [this](qint64 sent) {
        // The mower has read the header from the first block and asks on its display.
        return sent != UpdateImage::kBlockBytes || confirmOnMower();
    };
    auto afterBlock = [this](qint64 sent, qint64 size) {
        setProgress(UpdateImage::transferProgress(sent, size));
        emit SigFlashCommsIndicator();
    };
    return UpdateImage::send(*m_commands, localImagePath(), beforeBlock, afterBlock, opened);
}

bool Update_ALM_OstrelR::confirmOnMower()
{
    // Blocks this thread, for 1000 ms by default; tests shorten the pause through the timings.
    QThread::msleep(static_cast<unsigned long>(m_procedure.confirmationPauseMs()));
    quint8 status = 0;
    quint8 progress = 0;
    // A failed request leaves the status 0 and does not stop the transfer.
    m_procedure.readStatus(status, progress);
    // This return comes before the keyboard is released, so it has nothing to grab back.
    if (status == kStatusHeaderRefused) {
        log(QStringLiteral("Failed to read Header from binary!"));
        return false;
    }
    // The keyboard is given up for the two boxes. Both ways out below must grab it again, or the
    // operator interface stays without it for the rest of the run.
    m_operator->ReleaseKeyboard();
    showBox(QMessageBox::Information, kConfirmTitle, QStringLiteral("Press Yes/No in the mower's HMI."),
            QMessageBox::Ok);
    const int answer = showBox(QMessageBox::Question, kConfirmTitle,
                               QStringLiteral("Proceed with the Update?\n(Answer with the same option as in the mower!)"),
                               QMessageBox::Yes | QMessageBox::No);
    // Anything but Yes ends the transfer. The program does not compare this answer with the one
    // given on the mower, which is why the box asks for the same option.
    if (answer != QMessageBox::Yes) {
        log(QStringLiteral("User Canceled Update!"));
        m_operator->GrabKeyboard();
        return false;
    }
    m_operator->GrabKeyboard();
    // Sent only after Yes and before the second pause, so the mower has that time before the next
    // block arrives.
    m_commands->ControlFirmwareUpdate(2);
    QThread::msleep(static_cast<unsigned long>(m_procedure.confirmationPauseMs()));
    return true;
}
