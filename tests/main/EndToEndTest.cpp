#include "WindowTestSupport.h"

#include "config/xml_config.h"
#include "server/test_peers.h"
#include "support/BenchOperator.h"
#include "support/MowerSimFixture.h"
#include "yavo_build_settings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct SessionCase {
    const char *name;
    int simType;
    const char *modelEntry;  // the model dialog's entry
    const char *simSerial;   // what the mower reports
    const char *typed;       // what the technician types (differs: the mower's is adopted)
};

void PrintTo(const SessionCase &c, std::ostream *os)
{
    *os << c.name;
}

// The whole road of a service session against the simulated mower: model, serial,
// report, Connect over the pseudo-terminal, the serial comparison, the suite run with
// its inspections decided by P and F, End, and the report on the test sshd (or, with
// no sshd, the upload warning and the report kept in the Reports folder).
class EndToEnd : public MowerSimFixture, public ::testing::WithParamInterface<SessionCase>
{
protected:
    mowersim::MowerSimConfig simConfig() const override
    {
        mowersim::MowerSimConfig config = MowerSimFixture::simConfig();
        config.type = GetParam().simType;
        config.serial = QString::fromLatin1(GetParam().simSerial);
        return config;
    }
};

TEST_P(EndToEnd, ServiceSessionFromModelChoiceToUploadedReport)
{
    const SessionCase &c = GetParam();
    const bool haveSftp = !peers::sftpPort().isEmpty() && test_settings::kHaveDevSecrets;
    qputenv("YAVO_EXTRA_SERIAL_PORTS", portName().toLocal8Bit());
    auto w = makeQuietWindow();
    w->connection().SetTimings(CommandTimings{2000, 5000, 50, 20});
    xml_config *config = xml_config::getInstance();
    config->setRemoteServer(QStringLiteral("127.0.0.1"));
    config->setRemoteServerSFTPPort(haveSftp ? peers::sftpPort() : QStringLiteral("1"));
    if (haveSftp) {
        ASSERT_TRUE(peers::trustTestServerKey());
    }

    SessionAnswers answers;
    auto answerer = answerSession(w->startDialog(), answers, QString::fromLatin1(c.modelEntry),
                                  QString::fromLatin1(c.typed));

    // The customer edition's sign-in is the back end's own test; the session starts at
    // the model choice.
    w->setMainState(MAIN_SELECT_MODEL);
    w->mainTimer().start();
    ASSERT_TRUE(waitUntil([&] { return w->mainState() == MAIN_IDLE; }, kStateWaitMs)) << w->mainState();
    ASSERT_TRUE(w->report().isOpen());
    EXPECT_EQ(w->form()->m_lineEditSerialNumber->text(), answers.serial);

    std::string why;
    ASSERT_TRUE(connectByKey(*w, portName(), &why)) << why;
    const QString mowerSerial = w->mower().serialNumber;
    EXPECT_NE(mowerSerial, answers.serial) << "the mower's serial number was not adopted";
    EXPECT_TRUE(answers.sawBoxContaining(QStringLiteral("does not match")));
    EXPECT_TRUE(answers.mismatchShownPlain) << "text from the mower must be shown as plain text";
    EXPECT_FALSE(answers.typedTextDialogUnderGrab);
    EXPECT_TRUE(w->report().fileName().contains(mowerSerial));
    EXPECT_FALSE(w->form()->m_lineEditBatteryVoltage->text().isEmpty());

    // The technician's hands on the mower for the sensor tests, in the suite's order,
    // each action once the tool has looked again.
    using namespace bench_operator;
    mowersim::OperatorTimeline hands;
    onEachRead(hands, kKeypad, keyPresses({1, 2, 3, 4, 5, 6}));
    onEachRead(hands, kStopButton, stopButtonCycles(5));
    onEachRead(hands, kLiftDetection, liftAndPutDown());
    onEachRead(hands, kTilt, tiltFourSides());
    sim().runTimeline(hands);

    QTest::keyClick(w.get(), Qt::Key_T);
    ASSERT_EQ(w->mainState(), MAIN_TESTS);
    int presses = 0;
    const bool finished = waitUntil(
        [&] {
            if (w->testManager().state == TESTMGR_REDO)
                return true;
            // Inspections wait for P or F; SPACE starts the operator-driven steps.
            ++presses;
            if (presses % 40 == 0) {
                QTest::keyClick(w.get(), (presses / 40) % 5 == 4 ? Qt::Key_F : Qt::Key_P);
                QTest::keyPress(w.get(), Qt::Key_Space);
                QTest::keyRelease(w.get(), Qt::Key_Space);
            }
            return false;
        },
        kSuiteWaitMs);
    EXPECT_TRUE(finished) << "the suite did not complete; manager state " << w->testManager().state;

    QTest::keyClick(w.get(), Qt::Key_E);
    ASSERT_TRUE(waitUntil([&] { return w->mainState() == MAIN_SELECT_MODEL || w->mainState() == MAIN_IDLE; },
                          kStateWaitMs + 30000));
    w->mainTimer().stop();
    EXPECT_TRUE(answers.sawBoxContaining(languages::getString(STRINGID_ASK_TO_PRINT_REPORT_FILE)));

    QFile local(w->report().filePath());
    ASSERT_TRUE(local.open(QIODevice::ReadOnly));
    const QString localText = QString::fromUtf8(local.readAll());
    EXPECT_TRUE(localText.contains(QLatin1String("<MowerVersionInfo uC1_Revision=")));
    EXPECT_TRUE(localText.trimmed().endsWith(QLatin1String("</report>")));
    if (finished) {
        EXPECT_TRUE(localText.contains(QLatin1String("<Test"))) << localText.toStdString();
        for (const char *name : {"Keypad test", "Stop button test", "Lift up test", "Tilt test"})
            EXPECT_TRUE(localText.contains(QRegularExpression(
                QStringLiteral("<Test Name=\"%1\"[^>]* Result=\"PASS\"").arg(QLatin1String(name)))))
                << name;
    }

    if (!haveSftp) {
        EXPECT_TRUE(answers.sawBoxContaining(languages::getString(STRINGID_REPORT_FAILTOSEND_CONTENT)));
        GTEST_SKIP() << "no test sshd: the upload failed as it must and the report stayed local";
    }
    EXPECT_FALSE(answers.sawBoxContaining(languages::getString(STRINGID_REPORT_FAILTOSEND_CONTENT)));
    QString folder = config->getReportFolderOnServer();
    if (!folder.startsWith(QLatin1Char('/')))
        folder = peers::sftpHome() + QLatin1Char('/') + folder;
    QFile remote(QDir(folder).filePath(w->report().fileName()));
    ASSERT_TRUE(remote.open(QIODevice::ReadOnly)) << remote.fileName().toStdString();
    EXPECT_EQ(QString::fromUtf8(remote.readAll()), localText);
}

INSTANTIATE_TEST_SUITE_P(Models, EndToEnd,
                         ::testing::Values(SessionCase{"OstrelS", 1, "Ostrel S", "501234567", "111111111"},
                                           SessionCase{"ZarbeTKV40", 4,
                                                       build_settings::kIsPelix ? "TKV40" : "Zarbe TKV40",
                                                       "123604567",
                                                       build_settings::kIsPelix ? "KURV-1111111" : "111601111"}),
                         [](const ::testing::TestParamInfo<SessionCase> &info) {
                             return std::string(info.param.name);
                         });

}  // namespace
