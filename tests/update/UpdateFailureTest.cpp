// Every failure row of both firmware updates, each reached from the Update tab with its
// boxes, its text, its log line and its report lines; the rows run one after the other
// on the same window and mower, each started again with SPACE as the technician would.
#include "UpdateWindowFixture.h"

#include "languages/E_STRINGID.h"

#include <QSignalSpy>

namespace update_test {
namespace {

struct Row {
    const char *name;
    std::function<void()> arrange;      // server, mower and technician for the run
    QStringList boxes;                                // after the confirmation, in order
    QString stepsText;                                // a paragraph the steps pane must show
    QString logLine;                                  // a line the run must log
    QStringList lines;                                // the run's SWUpdate lines
    QList<int> controlSteps;                          // update control steps the mower got; empty: not checked
    bool authenticate = false;                        // the run gets as far as the reconnection
};

QString s(int id)
{
    return languages::getString(id);
}

QString failLine(const QString &reason = QString())
{
    return reason.isEmpty() ? QStringLiteral("<SWUpdate Result=\"FAIL\"/>")
                            : QStringLiteral("<SWUpdate Result=\"FAIL\">%1</SWUpdate>").arg(reason);
}

template <class Fixture>
class FailureRows : public Fixture
{
protected:
    // What every run starts from: a docked mower without armed faults, the server's
    // configuration under a fresh name with the mower's revision and the image.
    void arrangeDefaults()
    {
        this->sim().clearFaults();
        this->sim().updateState([](mowersim::MowerState &st) {
            st.docked = true;
            st.forcedUpdateStatus = -1;
            st.forcedStatusAfterBlock = -1;
            st.refusedBlock = 0;
            st.updateProgressStep = 100;
            st.revisionAfterUpdate.clear();
        });
        peers::useTestServerInConfig();
        this->m_configName = peers::uniqueName(QStringLiteral("YAVO_SwUpdate_Conf"), QStringLiteral(".xml"));
        xml_config::getInstance()->setValue(E_Config_Key::FirmwareUpdateConfigFile, this->m_configName);
        m_binary = this->binaryPath();
        m_image = imageOf(3000, m_run);
        this->answerNo.clear();
        this->onBox = [this](const QString &text) {
            if (text == QLatin1String("Press Yes/No in the mower's HMI."))
                this->sim().act(QStringLiteral("key 1"));
        };
        if (this->rModel())
            this->almR()->SetTimings(fastTimings());
        else
            this->almMain()->SetTimings(fastTimings());
    }
    void putDefaultDelivery()
    {
        this->putConfig(deliveryXml(QString::fromLatin1(this->sim().state().revision), this->newRevision(), m_binary,
                                    this->rModel() ? "ReleaseVersion" : "Description"));
        this->putOnServer(m_binary, m_image);
    }

    void runRows(const QList<Row> &rows)
    {
        this->openUpdateTab();
        const QString confirmation = QStringLiteral("Do you really want to update the mower?");
        const QString failureText = this->rModel() ? QStringLiteral("Update failure.\nPress SPACE to retry.")
                                                   : s(STRINGID_UC_UPDATE_STEPUPDATEFAIL);
        for (const Row &row : rows) {
            SCOPED_TRACE(row.name);
            ++m_run;
            arrangeDefaults();
            row.arrange();
            const int boxesBefore = this->boxes.size();
            const int linesBefore = this->updateLines().size();
            const size_t requestsBefore = this->sim().requestLog().size();
            LogCapture log;
            ASSERT_TRUE(this->startRun());
            ASSERT_TRUE(this->runToEnd(row.authenticate)) << "state " << this->opState();

            QStringList seen;
            for (int i = boxesBefore; i < this->boxes.size(); ++i) {
                if (this->boxes[i].text != confirmation)
                    seen << this->boxes[i].text;
            }
            EXPECT_EQ(seen, row.boxes);
            QStringList expectedLines = row.lines;
            expectedLines.replaceInStrings(QStringLiteral("%BINARY%"), m_binary);
            EXPECT_EQ(this->updateLines().mid(linesBefore), expectedLines);
            const QString steps = this->stepsText();
            EXPECT_TRUE(steps.contains(failureText)) << steps.toStdString();
            if (!row.stepsText.isEmpty()) {
                EXPECT_TRUE(steps.split(QLatin1Char('\n')).contains(row.stepsText) || steps.contains(row.stepsText))
                    << steps.toStdString();
            }
            if (!row.logLine.isEmpty()) {
                EXPECT_TRUE(log.contains(row.logLine)) << row.logLine.toStdString();
            }
            if (!row.controlSteps.isEmpty()) {
                QList<int> control;
                const auto entries = this->sim().requestLog();
                for (size_t i = requestsBefore; i < entries.size(); ++i) {
                    if (entries[i].group == 0x0F && entries[i].command == 0x01 && entries[i].payload.size() == 1)
                        control << static_cast<uint8_t>(entries[i].payload.at(0));
                }
                EXPECT_EQ(control, row.controlSteps);
            }
            EXPECT_EQ(this->operation()->resultIcon()->pixmap(Qt::ReturnByValue).toImage(),
                      this->operation()->failPicture().toImage());
            EXPECT_FALSE(this->window->isBusy()) << "a failed run leaves the window busy";
            EXPECT_EQ(this->window->mainState(), MAIN_UPDATE);
        }
    }

    QString m_binary;
    QByteArray m_image;
    int m_run = 0;
};

using MainUnitFailures = FailureRows<UpdateWindowTest>;
using RModelFailures = FailureRows<RUpdateWindowTest>;

// The main unit's rows: texts from the translation tables, codes 10 to 16.
TEST_F(MainUnitFailures, EveryRowWithItsMessageAndReportLines)
{
    REQUIRE_UPDATE_SERVER();
    QList<Row> rows{
        {"NotDockedFourTimes", [this]() { this->sim().act(QStringLiteral("undock")); },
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
             this->putConfig(deliveryXml(QString::fromLatin1(this->sim().state().revision), this->newRevision(), m_binary));
         },
         {s(STRINGID_UC_UPDATE_ERROR_CONTENT_GETUPDATEBINFAIL)}, {}, {},
         {failLine(QStringLiteral("Failed to get update binary file from server!")), failLine()}, {}},
        {"MowerRefusesTheStatusRequest",
         [this]() {
             putDefaultDelivery();
             this->sim().setFault(0x0F, 0x02, mowersim::FaultKind::Refusal);
         },
         {}, {}, QStringLiteral("Failed to get SW update status."), {failLine(), failLine()}, {1}},
    };
    const int texts[] = {STRINGID_UC_UPDATE_STEP_NOTRIGGER,    STRINGID_UC_UPDATE_STEP_NOTDOCKED,
                         STRINGID_UC_UPDATE_STEP_BATCHARGING,  STRINGID_UC_UPDATE_STEP_FILEFORMAT,
                         STRINGID_UC_UPDATE_STEP_FILECHECKSUM, STRINGID_UC_UPDATE_STEP_CRYPTOSIG};
    static const char *const codeNames[] = {"Code10", "Code11", "Code12", "Code13", "Code14", "Code15"};
    for (int code = 10; code <= 15; ++code) {
        rows.append({codeNames[code - 10],
                     [this, code]() {
                         putDefaultDelivery();
                         this->sim().updateState([code](mowersim::MowerState &st) { st.forcedUpdateStatus = code; });
                     },
                     {}, s(texts[code - 10]), QStringLiteral("Fail to update ALM, status = %1").arg(code),
                     {failLine()}, {1}});
    }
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
                     this->sim().updateState([](mowersim::MowerState &st) { st.updateProgressStep = 0; });
                     this->almMain()->SetTimings(fastTimings(1500));
                 },
                 {}, {}, QStringLiteral("Mower SW update timeout."), {failLine()}, {1, 2, 3}});
    rows.append({"VersionsDiffer",
                 [this]() {
                     putDefaultDelivery();
                     this->sim().updateState([](mowersim::MowerState &st) { st.revisionAfterUpdate = "A1.06.000"; });
                 },
                 {}, {}, {},
                 {QStringLiteral("<SWUpdate Version=\"A1.06.000\" Result=\"FAIL\" Binary=\"%BINARY%\" />"),
                  failLine()},
                 {1, 2, 3}, true});
    runRows(rows);
}

// The R model's rows: English texts, codes 0 to 5, the confirmation on the mower's keys,
// and the abandon request of its failure state.
TEST_F(RModelFailures, EveryRowWithItsMessageAndReportLines)
{
    REQUIRE_UPDATE_SERVER();
    const QString notDocked = QStringLiteral("Mower not docked.\nPut mower in dock and then press OK.");
    QList<Row> rows{
        {"NotDockedFourTimes", [this]() { this->sim().act(QStringLiteral("undock")); },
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
                         this->sim().updateState([code](mowersim::MowerState &st) { st.forcedUpdateStatus = code; });
                     },
                     {}, QString::fromLatin1(texts[code]), QStringLiteral("Fail to update ALM, status = %1").arg(code),
                     {failLine()}, {1, 0}});
    }
    const QString info = QStringLiteral("Press Yes/No in the mower's HMI.");
    const QString proceed = QStringLiteral("Proceed with the Update?\n(Answer with the same option as in the mower!)");
    rows.append({"HeaderRefused",
                 [this]() {
                     putDefaultDelivery();
                     this->sim().updateState([](mowersim::MowerState &st) { st.forcedStatusAfterBlock = 3; });
                 },
                 {}, {}, QStringLiteral("Failed to read Header from binary!"), {failLine(), failLine()}, {1, 3, 0}});
    rows.append({"TechnicianSaysNoInTheTool",
                 [this, proceed]() {
                     putDefaultDelivery();
                     this->answerNo << proceed;
                 },
                 {info, proceed}, {}, QStringLiteral("User Canceled Update!"), {failLine(), failLine()}, {1, 3, 0}});
    rows.append({"MowerAnsweredNoOnItsKeys",
                 [this]() {
                     putDefaultDelivery();
                     this->onBox = [this](const QString &text) {
                         if (text == QLatin1String("Press Yes/No in the mower's HMI."))
                             this->sim().act(QStringLiteral("key 2"));
                     };
                 },
                 {info, proceed}, {}, QStringLiteral("Failed to transfer image to ALM."), {failLine(), failLine()},
                 {1, 2, 3, 0}});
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
