// Every failure row of both firmware updates, each reached from the Update tab with its
// boxes, its text, its log line and its report lines; the rows run one after the other
// on the same window and mower, each started again with SPACE as the technician would.
#include "UpdateFailureRows.h"

namespace update_test {
namespace {

using MainUnitFailures = FailureRows<UpdateWindowTest>;
using RModelFailures = FailureRows<RUpdateWindowTest>;

// The main unit's rows: texts from the translation tables, codes 10 to 16.
TEST_F(MainUnitFailures, EveryRowWithItsMessageAndReportLines)
{
    REQUIRE_UPDATE_SERVER();
    // The arrange functions run later, inside runRows and after arrangeDefaults, so they see the
    // m_binary of their own run and can override its defaults. An empty last list skips the check
    // of the control steps. ConfigurationFileMissing has nothing to arrange: arrangeDefaults has
    // just chosen a new configuration name, and nothing is uploaded under it.
    QList<Row> rows{
        {"NotDockedFourTimes", [this]() { EXPECT_TRUE(this->sim().act(QStringLiteral("undock"))); },
         {s(STRINGID_UC_UPDATE_ERROR_CONTENT_NOTDOCKED), s(STRINGID_UC_UPDATE_ERROR_CONTENT_NOTDOCKED),
          s(STRINGID_UC_UPDATE_ERROR_CONTENT_NOTDOCKED), s(STRINGID_UC_UPDATE_ERROR_CONTENT_CHECKDOCKEXPIRED)},
         {}, {},
         {failLine(QStringLiteral("Number of attempts to check if mower is docked expired!")), failLine()}, {}},
        {"ServerUnreachable",
         [this]() { xml_config::getInstance()->setRemoteServerSFTPPort(QStringLiteral("1")); }, {}, {}, {},
         {failLine()}, {}},
        {"ConfigurationFileMissing", [this]() {}, {s(STRINGID_UC_UPDATE_ERROR_CONTENT_GETUPDATEFILEFAIL)}, {}, {},
         {failLine(QStringLiteral("Failed to get update data file from server!")), failLine()}, {}},
        {"NoDeliveryForTheRevision",
         [this]() { this->putConfig(deliveryXml(QStringLiteral("Z9.99.999"), this->newRevision(), m_binary)); }, {},
         s(STRINGID_UC_UPDATE_STEP_NOUPDATEAVAILABLE), QStringLiteral("Getting binary Id for A1.04.027"),
         {failLine()}, {}},
        {"ImageMissingOnTheServer",
         [this]() {
             // The configuration names an image for the mower's revision, but putOnServer is not
             // called, so the run gets past the configuration and fails on the image itself.
             this->putConfig(deliveryXml(QString::fromLatin1(this->sim().state().revision), this->newRevision(), m_binary));
         },
         {s(STRINGID_UC_UPDATE_ERROR_CONTENT_GETUPDATEBINFAIL)}, {}, {},
         {failLine(QStringLiteral("Failed to get update binary file from server!")), failLine()}, {}},
        {"MowerRefusesTheStatusRequest",
         [this]() {
             putDefaultDelivery();
             // Only command 0x02 is refused; command 0x01 of the same group still gets through,
             // which is why control step 1 is expected. The next row's clearFaults takes the fault
             // away.
             this->sim().setFault(0x0F, 0x02, mowersim::FaultKind::Refusal);
         },
         {}, {}, QStringLiteral("Failed to get SW update status."), {failLine(), failLine()}, {1}},
    };
    // Indexed by code - 10, so the order has to follow the codes: index 0 is code 10, index 4 is
    // code 14.
    const int texts[] = {STRINGID_UC_UPDATE_STEP_NOTRIGGER,    STRINGID_UC_UPDATE_STEP_NOTDOCKED,
                         STRINGID_UC_UPDATE_STEP_BATCHARGING,  STRINGID_UC_UPDATE_STEP_FILEFORMAT,
                         STRINGID_UC_UPDATE_STEP_FILECHECKSUM, STRINGID_UC_UPDATE_STEP_CRYPTOSIG};
    static const char *const codeNames[] = {"Code10", "Code11", "Code12", "Code13", "Code14", "Code15"};
    for (int code = 10; code <= 15; ++code) {
        // The lambda keeps code by value, as it runs only after the loop is over. Code 12 takes
        // the text at index 2, battery charging, and expects step 1 alone, since the run stops
        // before step 2.
        rows.append({codeNames[code - 10],
                     [this, code]() {
                         putDefaultDelivery();
                         this->sim().updateState([code](mowersim::MowerState &st) { st.forcedUpdateStatus = code; });
                     },
                     {}, s(texts[code - 10]), QStringLiteral("Fail to update ALM, status = %1").arg(code),
                     {failLine()}, {1}});
    }
    // Same code and text as Code14 above, but forced only after a block, when the run has already
    // sent step 2: the control steps are 1, 2 instead of 1.
    rows.append({"ChecksumAfterTheTransfer",
                 [this]() {
                     putDefaultDelivery();
                     this->sim().updateState([](mowersim::MowerState &st) { st.forcedStatusAfterBlock = 14; });
                 },
                 {}, s(STRINGID_UC_UPDATE_STEP_FILECHECKSUM), QStringLiteral("Fail to update ALM, status = 14"),
                 {failLine()}, {1, 2}});
    rows.append({"UpdateNeverEnds",
                 [this]() {
                     putDefaultDelivery();
                     // arrangeDefaults sets a progress step of 100; with 0 the mower's progress
                     // does not move, and the run ends through its timeout.
                     this->sim().updateState([](mowersim::MowerState &st) { st.updateProgressStep = 0; });
                     this->almMain()->SetTimings(fastTimings(1500));
                 },
                 {}, {}, QStringLiteral("Mower SW update timeout."), {failLine()}, {1, 2, 3}});
    // The run passes steps 1 to 3 and fails on the version, so the trailing true tells runToEnd to
    // expect the reconnection. runRows replaces %BINARY% with m_binary, which gets this run's
    // value only in arrangeDefaults. Keep the row after NoDeliveryForTheRevision, whose log line
    // needs a mower that still reports A1.04.027.
    rows.append({"VersionsDiffer",
                 [this]() {
                     putDefaultDelivery();
                     this->sim().updateState([](mowersim::MowerState &st) { st.revisionAfterUpdate = "A1.06.000"; });
                 },
                 {}, {}, {},
                 {QStringLiteral("<SWUpdate Version=\"A1.06.000\" Result=\"FAIL\" Binary=\"%BINARY%\" />"),
                  failLine()},
                 {1, 2, 3}, true});
    // An ASSERT that fails inside runRows leaves it at once and the remaining rows do not run; a
    // failed EXPECT lets the loop go on.
    runRows(rows);
}

// The R model's rows: English texts, codes 0 to 5, the confirmation on the mower's keys,
// and the abandon request of its failure state.
TEST_F(RModelFailures, EveryRowWithItsMessageAndReportLines)
{
    REQUIRE_UPDATE_SERVER();
    const QString notDocked = QStringLiteral("Mower not docked.\nPut mower in dock and then press OK.");
    // Every row of this test ends its control steps with 0, even where no update was started, so
    // here the steps are checked in the early rows too. Boxes and report lines are compared whole,
    // and their wording differs in places, down to the closing punctuation.
    QList<Row> rows{
        {"NotDockedFourTimes", [this]() { EXPECT_TRUE(this->sim().act(QStringLiteral("undock"))); },
         {notDocked, notDocked, notDocked, QStringLiteral("Number of attempts to check if mower is docked expired!")},
         {}, {},
         {failLine(QStringLiteral("Number of attempts to check if mower is docked expired.")), failLine()}, {0}},
        {"ServerUnreachable",
         [this]() { xml_config::getInstance()->setRemoteServerSFTPPort(QStringLiteral("1")); }, {}, {}, {},
         {failLine()}, {0}},
        {"ConfigurationFileMissing", [this]() {}, {QStringLiteral("Failed to get update data file from server!")}, {},
         {}, {failLine(QStringLiteral("Failed to get update config file from server.")), failLine()}, {0}},
        {"NoDeliveryForTheRevision",
         [this]() {
             this->putConfig(deliveryXml(QStringLiteral("9.9.9"), this->newRevision(), m_binary, "ReleaseVersion"));
         },
         {}, QStringLiteral("<< No SW update available. >>"), QStringLiteral("Getting binary Id for 2.1.7"),
         {failLine()}, {0}},
        {"ImageMissingOnTheServer",
         [this]() {
             this->putConfig(deliveryXml(QString::fromLatin1(this->sim().state().revision), this->newRevision(), m_binary,
                                     "ReleaseVersion"));
         },
         {QStringLiteral("Failed to get binary from server?")}, {}, {},
         {failLine(QStringLiteral("Failed to get binary from server.")), failLine()}, {0}},
        {"MowerRefusesTheStatusRequest",
         [this]() {
             putDefaultDelivery();
             this->sim().setFault(0x0F, 0x02, mowersim::FaultKind::Refusal);
         },
         {}, {}, QStringLiteral("Failed to get SW update status."), {failLine(), failLine()}, {1, 0}},
    };
    static const char *const texts[] = {"<<No trigger.>>", "<<Not docked.>>", "<<Battery charging.>>",
                                        "<<File format.>>"};
    static const char *const codeNames[] = {"Code0", "Code1", "Code2", "Code3"};
    for (int code = 0; code <= 3; ++code) {
        rows.append({codeNames[code],
                     [this, code]() {
                         putDefaultDelivery();
                         // Code 0 can be forced like the others because arrangeDefaults uses -1,
                         // not 0, for no forced status.
                         this->sim().updateState([code](mowersim::MowerState &st) { st.forcedUpdateStatus = code; });
                     },
                     {}, QString::fromLatin1(texts[code]), QStringLiteral("Fail to update ALM, status = %1").arg(code),
                     {failLine()}, {1, 0}});
    }
    const QString info = QStringLiteral("Press Yes/No in the mower's HMI.");
    const QString proceed = QStringLiteral("Proceed with the Update?\n(Answer with the same option as in the mower!)");
    // Status 3 after a block stops the run at the header, before either question is asked: no
    // boxes are expected, and step 2 is missing from 1, 3, 0.
    rows.append({"HeaderRefused",
                 [this]() {
                     putDefaultDelivery();
                     this->sim().updateState([](mowersim::MowerState &st) { st.forcedStatusAfterBlock = 3; });
                 },
                 {}, {}, QStringLiteral("Failed to read Header from binary!"), {failLine(), failLine()}, {1, 3, 0}});
    rows.append({"TechnicianSaysNoInTheTool",
                 [this, proceed]() {
                     putDefaultDelivery();
                     // The box handler from arrangeDefaults stays in place, so the mower still
                     // gets key 1 while the tool is answered No. arrangeDefaults clears answerNo,
                     // so the answer does not reach the next row.
                     this->answerNo << proceed;
                 },
                 {info, proceed}, {}, QStringLiteral("User Canceled Update!"), {failLine(), failLine()}, {1, 3, 0}});
    rows.append({"MowerAnsweredNoOnItsKeys",
                 [this]() {
                     putDefaultDelivery();
                     // Replaces the default handler, which would press key 1. The tool's own
                     // question is not put in answerNo, so only the mower says no, and the run
                     // gets as far as step 2 before the transfer fails.
                     this->onBox = [this](const QString &text) {
                         if (text == QLatin1String("Press Yes/No in the mower's HMI.")) {
                             EXPECT_TRUE(this->sim().act(QStringLiteral("key 2")));
                         }
                     };
                 },
                 {info, proceed}, {}, QStringLiteral("Failed to transfer image to ALM."), {failLine(), failLine()},
                 {1, 2, 3, 0}});
    // With status 4 instead of the 3 of HeaderRefused the run gets past the header and both
    // questions. It fails after step 2, with a text in the steps pane and one fail line instead of
    // two.
    rows.append({"ChecksumAfterTheTransfer",
                 [this]() {
                     putDefaultDelivery();
                     this->sim().updateState([](mowersim::MowerState &st) { st.forcedStatusAfterBlock = 4; });
                 },
                 {info, proceed}, QStringLiteral("<<File checksum.>>"), QStringLiteral("Fail to update ALM, status = 4"),
                 {failLine()}, {1, 2, 0}});
    rows.append({"UpdateNeverEnds",
                 [this]() {
                     putDefaultDelivery();
                     this->sim().updateState([](mowersim::MowerState &st) { st.updateProgressStep = 0; });
                     this->almR()->SetTimings(fastTimings(1500));
                 },
                 {info, proceed}, {}, QStringLiteral("Mower SW update timeout."), {failLine()}, {1, 2, 3, 0}});
    rows.append({"VersionsDiffer",
                 [this]() {
                     putDefaultDelivery();
                     this->sim().updateState([](mowersim::MowerState &st) { st.revisionAfterUpdate = "2.3.0"; });
                 },
                 {info, proceed}, {}, {},
                 {QStringLiteral("<SWUpdate Version=\"2.3.0\" Result=\"FAIL\" Binary=\"%BINARY%\" />"), failLine()},
                 {1, 2, 3, 0}, true});
    runRows(rows);
}

}  // namespace
}  // namespace update_test
