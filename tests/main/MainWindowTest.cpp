#include "WindowTestSupport.h"

#include "config/ResourcePictures.h"
#include "config/xml_config.h"
#include "server/log_capture.h"
#include "server/test_peers.h"
#include "yavo_build_settings.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTcpServer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

void sendKey(QWidget *w, QEvent::Type type, int key, bool repeat, const QString &text = QString())
{
    QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
    QApplication::sendEvent(w, &event);
}

// The key table: letters act in either case, repeated keys are dropped, and a key
// stays pending until one take returns it.
TEST(MainWindowKeys, KeyTable)
{
    auto w = makeQuietWindow();
    // The letter keys' actions are checked by their signals alone.
    QObject::disconnect(w.get(), &MainWindow::SigConnect, w.get(), &MainWindow::on_Connect);
    QObject::disconnect(w.get(), &MainWindow::SigSFinish, w.get(), &MainWindow::on_pushButton_Finish_clicked);
    QObject::disconnect(w.get(), &MainWindow::SigStartTest, w.get(), &MainWindow::on_m_pushButtonTest_clicked);
    QObject::disconnect(w.get(), &MainWindow::SigStartWork, w.get(), &MainWindow::on_StartWork);
    QSignalSpy connect(w.get(), &MainWindow::SigConnect);
    QSignalSpy end(w.get(), &MainWindow::SigSFinish);
    QSignalSpy test(w.get(), &MainWindow::SigStartTest);
    QSignalSpy work(w.get(), &MainWindow::SigStartWork);

    const struct {
        int key;
        const char *text;
        bool repeat;
        int connects, ends, tests, works;
    } letters[] = {
        {Qt::Key_C, "c", false, 1, 0, 0, 0}, {Qt::Key_C, "C", false, 2, 0, 0, 0}, {Qt::Key_C, "c", true, 2, 0, 0, 0},
        {Qt::Key_E, "e", false, 2, 1, 0, 0}, {Qt::Key_T, "t", false, 2, 1, 1, 0}, {Qt::Key_W, "W", false, 2, 1, 1, 1},
        {Qt::Key_W, "w", true, 2, 1, 1, 1},  {Qt::Key_X, "x", false, 2, 1, 1, 1},
    };
    for (const auto &l : letters) {
        sendKey(w.get(), QEvent::KeyPress, l.key, l.repeat, QString::fromLatin1(l.text));
        EXPECT_EQ(connect.count(), l.connects) << l.text;
        EXPECT_EQ(end.count(), l.ends) << l.text;
        EXPECT_EQ(test.count(), l.tests) << l.text;
        EXPECT_EQ(work.count(), l.works) << l.text;
    }

    // Holding SPACE: one press, repeats ignored, one release.
    sendKey(w.get(), QEvent::KeyPress, Qt::Key_Space, false, QStringLiteral(" "));
    sendKey(w.get(), QEvent::KeyPress, Qt::Key_Space, true, QStringLiteral(" "));
    sendKey(w.get(), QEvent::KeyRelease, Qt::Key_Space, true, QStringLiteral(" "));
    EXPECT_TRUE(w->TakeSpacePressed());
    EXPECT_FALSE(w->TakeSpacePressed());
    EXPECT_FALSE(w->TakeSpaceReleased()) << "a repeated release counted";
    sendKey(w.get(), QEvent::KeyRelease, Qt::Key_Space, false, QStringLiteral(" "));
    EXPECT_TRUE(w->TakeSpaceReleased());

    // Two presses before a take count once.
    sendKey(w.get(), QEvent::KeyPress, Qt::Key_P, false, QStringLiteral("p"));
    sendKey(w.get(), QEvent::KeyPress, Qt::Key_P, false, QStringLiteral("P"));
    EXPECT_TRUE(w->TakePassKey());
    EXPECT_FALSE(w->TakePassKey());
    sendKey(w.get(), QEvent::KeyPress, Qt::Key_F, false, QStringLiteral("f"));
    sendKey(w.get(), QEvent::KeyPress, Qt::Key_P, false, QStringLiteral("p"));
    sendKey(w.get(), QEvent::KeyPress, Qt::Key_Space, false, QStringLiteral(" "));
    w->ClearKeys();
    EXPECT_FALSE(w->TakeFailKey());
    EXPECT_FALSE(w->TakePassKey());
    EXPECT_FALSE(w->TakeSpacePressed());
}

// The guard table of the operation buttons and of End.
TEST(MainWindowGuards, BusyAndTestRunRefuseButtonsAndEnd)
{
    auto w = makeQuietWindow();
    Ui::MainWindow *ui = w->form();

    w->setMainState(MAIN_IDLE);
    ui->m_ActionsTab->addTab(new QWidget, QStringLiteral("kept"));
    const int tabs = ui->m_ActionsTab->count();
    w->SetBusy();
    w->on_m_pushButtonTest_clicked();
    w->on_m_pushButtonSet_clicked();
    w->on_m_pushButtonUpdate_clicked();
    w->on_m_pushButtonWork_clicked();
    w->on_m_pushButton_Home_clicked();
    EXPECT_EQ(w->mainState(), MAIN_IDLE);
    EXPECT_EQ(ui->m_ActionsTab->count(), tabs) << "a refused button removed the tabs";

    w->setMainState(MAIN_UPDATE);
    w->on_pushButton_Finish_clicked();
    EXPECT_EQ(w->mainState(), MAIN_UPDATE) << "End cut off an operation that holds the busy flag";
    w->ClearBusy();

    w->testManager().state = TESTMGR_SEQUENCE;
    w->setMainState(MAIN_TESTS);
    w->on_m_pushButtonTest_clicked();
    w->on_m_pushButtonSet_clicked();
    w->on_m_pushButton_Home_clicked();
    EXPECT_EQ(w->mainState(), MAIN_TESTS);
    w->testManager().state = TESTMGR_BUILD;

    for (E_MainState state : {MAIN_SELECT_MODEL, MAIN_ENTER_SERIAL}) {
        w->setMainState(state);
        w->on_pushButton_Finish_clicked();
        EXPECT_EQ(w->mainState(), state);
    }

    w->setMainState(MAIN_IDLE);
    w->on_m_pushButtonSet_clicked();
    EXPECT_EQ(w->mainState(), MAIN_SETTINGS);
    EXPECT_EQ(ui->m_stackedWidget->currentWidget(), ui->m_Mower_Tab_Page);
    w->on_m_pushButton_Home_clicked();
    EXPECT_EQ(w->mainState(), MAIN_IDLE);
    EXPECT_EQ(ui->m_stackedWidget->currentWidget(), ui->m_Mower_Image_page);

    // The W key needs the connection; the Work button does not.
    w->on_StartWork();
    EXPECT_EQ(w->mainState(), MAIN_IDLE);
    w->on_m_pushButtonWork_clicked();
    EXPECT_EQ(w->mainState(), MAIN_WORK);
    w->on_pushButton_Finish_clicked();
    EXPECT_EQ(w->mainState(), MAIN_FINISH);
    w->mainTimer().stop();
}

// Every test and operation object is made with the window and names its pictures
// then, but the window decodes only the few it shows at start (its icons, the
// first setting picture, the model dialog's): decoding the hundred and more others
// had been most of the start-up time and memory. Run alone (as ctest runs each
// test) the count starts from nothing; after other tests it can only be smaller.
TEST(MainWindowStart, DecodesOnlyThePicturesItShows)
{
    const int before = ResourcePictures::decodedCount();
    auto w = makeQuietWindow();
    EXPECT_LE(ResourcePictures::decodedCount() - before, 12);
}

TEST(MainWindowPorts, ListKeepsTheChoiceAcrossRefreshesAndFallsBackToAuto)
{
    qputenv("YAVO_EXTRA_SERIAL_PORTS", "/tmp/yavo-port-a:/tmp/yavo-port-b");
    auto w = makeQuietWindow();
    QComboBox *combo = w->form()->m_comboBoxCommPort;
    ASSERT_GE(combo->findText(QStringLiteral("/tmp/yavo-port-b")), 1);
    combo->setCurrentIndex(combo->findText(QStringLiteral("/tmp/yavo-port-b")));
    w->GetCommPortsTimer();
    w->GetCommPortsTimer();
    EXPECT_EQ(combo->currentText(), QStringLiteral("/tmp/yavo-port-b"));
    EXPECT_EQ(combo->itemText(0), QStringLiteral("AUTO"));
    qputenv("YAVO_EXTRA_SERIAL_PORTS", "/tmp/yavo-port-a");
    w->GetCommPortsTimer();
    EXPECT_EQ(combo->currentText(), QStringLiteral("AUTO"));
    qunsetenv("YAVO_EXTRA_SERIAL_PORTS");
}

// The back-end test waits up to its time-out on the GUI thread: a second start must be
// refused, and the state machine goes on stepping the current operation meanwhile (a
// running test would otherwise lose its steps and time out).
TEST(MainWindowTools, BackEndTestCannotRunTwiceAndTheStateMachineTicksOn)
{
    QTcpServer silent;  // accepts and never answers, so the test really has to wait
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    auto w = makeQuietWindow();
    xml_config *config = xml_config::getInstance();
    config->setUseAuthServer(false);
    config->setUseProxy(false);
    config->setBackendServerHTTPSRoot(QStringLiteral("https://127.0.0.1:%1/api").arg(silent.serverPort()));
    w->setMainState(MAIN_SETTINGS);  // with no setting tab every tick logs "tabsList is EMPTY!"

    w->setWaits(1000, 3000, 10);
    SessionAnswers answers;
    auto answerer = answers.start();
    LogCapture log;
    auto steps = [&log] { return log.lines().count(QStringLiteral("tabsList is EMPTY!")); };
    // Two looks from inside the wait, 1.2 s apart: no box is open then, so the steps
    // between them are ticks that the wait's own event processing ran.
    int questionsDuringWait = -1;
    bool inWaitAtFirstLook = false;
    int stepsAtFirstLook = -1;
    int stepsAtSecondLook = -2;
    QTimer::singleShot(800, w.get(), [&] {
        inWaitAtFirstLook = w->backEndTestRunning() && !QApplication::activeModalWidget();
        stepsAtFirstLook = steps();
        const int before = answers.boxTexts.size();
        w->on_NetworkTestHTTPS();  // a second start, from inside the first one's wait
        questionsDuringWait = answers.boxTexts.size() - before;
    });
    QTimer::singleShot(2000, w.get(), [&] { stepsAtSecondLook = steps(); });
    w->mainTimer().start();
    w->on_NetworkTestHTTPS();
    w->mainTimer().stop();
    ASSERT_TRUE(inWaitAtFirstLook) << "the back-end test was not waiting at the first look";
    EXPECT_EQ(questionsDuringWait, 0) << "a second back-end test started";
    EXPECT_GT(stepsAtSecondLook, stepsAtFirstLook) << "the operation was not stepped during the wait";
    EXPECT_TRUE(answers.sawBoxContaining(languages::getString(STRINGID_MW_TOOLBAR_MENU_NETWORKTEST_RESPONSE_BACKEND_FAIL)));
    EXPECT_FALSE(w->backEndTestRunning());
}

// Closing the window must close and send the report itself: the event loop may end
// before another tick of the state machine comes.
TEST(MainWindowSession, ClosingTheWindowClosesAndSendsTheReport)
{
    auto w = makeQuietWindow();
    xml_config::getInstance()->setRemoteServer(QStringLiteral("127.0.0.1"));
    xml_config::getInstance()->setRemoteServerSFTPPort(QStringLiteral("1"));  // nothing listens
    w->setAlmModel(ALM_OSTREL_S);
    w->setMainState(MAIN_OPEN_REPORT);
    tick(*w);
    ASSERT_EQ(w->mainState(), MAIN_IDLE);
    ASSERT_TRUE(w->report().isOpen());
    const QString path = w->report().filePath();

    SessionAnswers answers;
    auto answerer = answers.start();
    w->QuitYAVO();
    EXPECT_FALSE(w->report().isOpen());
    EXPECT_EQ(w->mainState(), MAIN_CLOSING);
    EXPECT_TRUE(answers.sawBoxContaining(languages::getString(STRINGID_REPORT_FAILTOSEND_CONTENT)));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the report must stay in the Reports folder";
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).trimmed().endsWith(QLatin1String("</report>")));
}

namespace {

// The file an uploaded report of this name becomes on the test server.
QString remoteReport(const QString &fileName)
{
    QString folder = xml_config::getInstance()->getReportFolderOnServer();
    if (!folder.startsWith(QLatin1Char('/')))
        folder = peers::sftpHome() + QLatin1Char('/') + folder;
    return QDir(folder).filePath(fileName);
}

// A session of its own up to the open report: a serial number no parallel run uses, so
// the report's name on the shared server is this test's alone.
void openSessionReport(MainWindow &w, SessionAnswers &answers)
{
    w.setAlmModel(ALM_OSTREL_S);
    answers.serial = QString::number(QRandomGenerator::global()->bounded(100000000, 999999999));
    w.setMainState(MAIN_ENTER_SERIAL);
    tick(w);
    tick(w);
}

}  // namespace

// The window closes the report and sends it; only a report that already reached the
// server at End is not sent again. One whose upload failed at End gets its try at close.
TEST(MainWindowSession, ReportWhoseUploadFailedAtEndIsSentWhenTheWindowCloses)
{
    REQUIRE_SFTP_SERVER();
    ASSERT_TRUE(peers::trustTestServerKey());
    auto w = makeQuietWindow();
    peers::useTestServerInConfig();
    xml_config::getInstance()->setRemoteServerSFTPPort(QStringLiteral("1"));  // the upload at End fails
    SessionAnswers answers;
    auto answerer = answers.start();
    openSessionReport(*w, answers);
    ASSERT_TRUE(w->report().isOpen());
    const QString failed = languages::getString(STRINGID_REPORT_FAILTOSEND_CONTENT);

    w->on_pushButton_Finish_clicked();
    tick(*w);
    ASSERT_EQ(w->mainState(), MAIN_SELECT_MODEL);
    ASSERT_TRUE(answers.sawBoxContaining(failed));
    const QString remote = remoteReport(w->report().fileName());
    ASSERT_FALSE(QFile::exists(remote));

    xml_config::getInstance()->setRemoteServerSFTPPort(peers::sftpPort());
    answers.boxTexts.clear();
    w->QuitYAVO();
    EXPECT_FALSE(answers.sawBoxContaining(failed));
    QFile local(w->report().filePath());
    QFile uploaded(remote);
    ASSERT_TRUE(uploaded.open(QIODevice::ReadOnly)) << "the report was not sent at close";
    ASSERT_TRUE(local.open(QIODevice::ReadOnly));
    EXPECT_EQ(uploaded.readAll(), local.readAll());
    QFile::remove(remote);
}

TEST(MainWindowSession, ReportSentAtEndIsNotSentAgainWhenTheWindowCloses)
{
    REQUIRE_SFTP_SERVER();
    ASSERT_TRUE(peers::trustTestServerKey());
    auto w = makeQuietWindow();
    peers::useTestServerInConfig();
    SessionAnswers answers;
    auto answerer = answers.start();
    openSessionReport(*w, answers);
    w->on_pushButton_Finish_clicked();
    tick(*w);
    const QString remote = remoteReport(w->report().fileName());
    ASSERT_TRUE(QFile::exists(remote)) << "the upload at End failed";
    // Gone from the server: a second upload at close would bring it back.
    ASSERT_TRUE(QFile::remove(remote));
    w->QuitYAVO();
    EXPECT_FALSE(QFile::exists(remote));
    EXPECT_FALSE(answers.sawBoxContaining(languages::getString(STRINGID_REPORT_FAILTOSEND_CONTENT)));
}

// A report that the printer cannot find is reported in a warning box titled "Error".
TEST(MainWindowSession, PrintingAMissingReportShowsAWarningBox)
{
    auto w = makeQuietWindow();
    xml_config::getInstance()->setRemoteServerSFTPPort(QStringLiteral("1"));
    {
        SessionAnswers answers;
        auto answerer = answers.start();
        openSessionReport(*w, answers);
    }
    ASSERT_TRUE(w->report().isOpen());
    const QString path = w->report().filePath();
    const QString printQuestion = languages::getString(STRINGID_ASK_TO_PRINT_REPORT_FILE);
    QMessageBox::Icon printerIcon = QMessageBox::NoIcon;
    QString printerTitle;
    ModalAnswerer answer([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return false;
        if (box->text() == printQuestion) {
            QFile::remove(path);  // gone before the printer reads it
            return ModalAnswerer::clickRole(modal, QDialogButtonBox::YesRole);
        }
        if (box->text() == QLatin1String("Report file does not exist.")) {
            printerIcon = box->icon();
            printerTitle = box->windowTitle();
        }
        return ModalAnswerer::clickRole(modal, QDialogButtonBox::AcceptRole);
    });
    w->on_pushButton_Finish_clicked();
    tick(*w);
    EXPECT_EQ(printerIcon, QMessageBox::Warning);
    EXPECT_EQ(printerTitle, QStringLiteral("Error"));
}

TEST(MainWindowSession, WrongSerialNamesThePatternAndTheDialogComesBack)
{
    auto w = makeQuietWindow();
    w->setAlmModel(ALM_OSTREL_R);
    w->setMainState(MAIN_ENTER_SERIAL);
    SessionAnswers answers;
    answers.serial = QStringLiteral("123456789");  // nine digits: one short for the R model
    auto answerer = answers.start();
    tick(*w);
    EXPECT_EQ(w->mainState(), MAIN_ENTER_SERIAL);
    EXPECT_TRUE(answers.sawBoxContaining(QStringLiteral("'##########'")));
    answers.serial = QStringLiteral("1234567890");
    tick(*w);
    EXPECT_EQ(w->mainState(), MAIN_OPEN_REPORT);
    EXPECT_EQ(w->mower().serialNumber, QStringLiteral("1234567890"));
}

TEST(MainWindowSession, NewSerialFromASettingIsCheckedAndRenamesTheReport)
{
    auto w = makeQuietWindow();
    const bool pelix = build_settings::kIsPelix;
    const E_ALM_Type type = pelix ? ALM_ZARBE_TKV40 : ALM_OSTREL_S;
    const QString first = pelix ? QStringLiteral("KURV-1234567") : QStringLiteral("123456789");
    const QString second = pelix ? QStringLiteral("KURV-7654321") : QStringLiteral("987654321");
    w->setAlmModel(type);
    w->setMainState(MAIN_ENTER_SERIAL);
    SessionAnswers answers;
    answers.serial = first;
    auto answerer = answers.start();
    tick(*w);
    tick(*w);  // open the report
    ASSERT_TRUE(w->report().isOpen());

    w->setSerialNumber(first);
    EXPECT_TRUE(answers.sawBoxContaining(languages::getString(STRINGID_SN_REFRESH_SNEQUAL_CONTENT)));
    w->setSerialNumber(QStringLiteral("12"));
    EXPECT_TRUE(answers.sawBoxContaining(pelix ? QStringLiteral("'####-#######'") : QStringLiteral("'#########'")));
    EXPECT_EQ(w->mower().serialNumber, first);
    w->setSerialNumber(second);
    EXPECT_EQ(w->mower().serialNumber, second);
    EXPECT_EQ(w->form()->m_lineEditSerialNumber->text(), second);
    EXPECT_TRUE(w->report().fileName().contains(second)) << w->report().fileName().toStdString();
}

TEST(MainWindowSession, EndClosesTheReportOffersPrintingAndReturnsToTheModelChoice)
{
    auto w = makeQuietWindow();
    xml_config::getInstance()->setRemoteServerSFTPPort(QStringLiteral("1"));
    w->setAlmModel(ALM_OSTREL_S);
    w->setMainState(MAIN_OPEN_REPORT);
    tick(*w);
    ASSERT_TRUE(w->report().isOpen());
    QString printed;
    w->setReportPrinter([&printed](const QString &path) { printed = path; });
    SessionAnswers answers;
    answers.print = true;
    auto answerer = answers.start();
    w->on_pushButton_Finish_clicked();
    EXPECT_EQ(w->mainState(), MAIN_FINISH);
    EXPECT_FALSE(w->report().isOpen()) << "End must close the report before the print question";
    tick(*w);
    EXPECT_EQ(w->mainState(), MAIN_SELECT_MODEL);
    EXPECT_EQ(printed, w->report().filePath());
    EXPECT_TRUE(answers.sawBoxContaining(languages::getString(STRINGID_ASK_TO_PRINT_REPORT_FILE)));
    EXPECT_TRUE(answers.sawBoxContaining(languages::getString(STRINGID_REPORT_FAILTOSEND_CONTENT)));
}

// With the disk full a session's report was cut short and End still uploaded it as if
// whole, warning only about uploads. Now the technician is told, before the print
// question, that the report is incomplete and where it is; it is not sent, and it stays.
struct IncompleteReportCase {
    const char *name;
    bool closeTheWindow;  // else the End button
};

void PrintTo(const IncompleteReportCase &c, std::ostream *os)
{
    *os << c.name;
}

class IncompleteReport : public ::testing::TestWithParam<IncompleteReportCase> {};

TEST_P(IncompleteReport, IsNamedToTheTechnicianAndNotSent)
{
    SmallFilesystem disk;
    REQUIRE_SMALL_FILESYSTEM(disk);
    DataFolderOn onDisk(disk);
    auto w = makeQuietWindow();
    xml_config::getInstance()->setRemoteServer(QStringLiteral("127.0.0.1"));
    xml_config::getInstance()->setRemoteServerSFTPPort(QStringLiteral("1"));  // a send would fail and say so
    w->setAlmModel(ALM_OSTREL_S);
    w->setMainState(MAIN_OPEN_REPORT);
    tick(*w);
    ASSERT_TRUE(w->report().isOpen());
    ASSERT_TRUE(disk.fill());
    for (int i = 0; i < 300; ++i)
        w->report().WriteLine(QStringLiteral("<Test Name=\"Line %1\" Result=\"PASS\"/>").arg(i));
    const QString path = w->report().filePath();

    SessionAnswers answers;
    auto answerer = answers.start();
    if (GetParam().closeTheWindow) {
        w->QuitYAVO();
    } else {
        w->on_pushButton_Finish_clicked();
        tick(*w);
        EXPECT_EQ(w->mainState(), MAIN_SELECT_MODEL);
    }
    ASSERT_FALSE(answers.boxTexts.isEmpty());
    const QString told = answers.boxTexts.first();
    EXPECT_TRUE(told.contains(QStringLiteral("could not be written completely"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(path))) << told.toStdString();
    EXPECT_FALSE(answers.sawBoxContaining(languages::getString(STRINGID_REPORT_FAILTOSEND_CONTENT)))
        << "the incomplete report was handed to the upload";
    if (!GetParam().closeTheWindow) {
        EXPECT_TRUE(answers.sawBoxContaining(languages::getString(STRINGID_ASK_TO_PRINT_REPORT_FILE)));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the incomplete report must stay in the Reports folder";
    EXPECT_GT(file.size(), 0);
    w.reset();
}

INSTANTIATE_TEST_SUITE_P(Cases, IncompleteReport,
                         ::testing::Values(IncompleteReportCase{"EndButton", false},
                                           IncompleteReportCase{"WindowClosed", true}),
                         [](const ::testing::TestParamInfo<IncompleteReportCase> &info) {
                             return std::string(info.param.name);
                         });

// Only one of the two threads may send mower requests: the poll is off while a kind of
// work owns the link and on again when idle.
TEST(MainWindowSession, BatteryPollFollowsWhoOwnsTheLink)
{
    auto w = makeQuietWindow();
    const struct {
        E_MainState state;
        bool poll;
    } cases[] = {{MAIN_TESTS, false}, {MAIN_IDLE, true}, {MAIN_SETTINGS, false}, {MAIN_WORK, false},
                 {MAIN_IDLE, true},   {MAIN_UPDATE, false}, {MAIN_DISCONNECTED, false}};
    for (const auto &c : cases) {
        w->setMainState(c.state);
        tick(*w);
        EXPECT_EQ(w->connection().PollEnabled(), c.poll) << "state " << c.state;
    }
}

// A button pressed while a tick shows a modal dialog restarts the main timer; the
// running tick must not get a second tick inside it that steps an operation.
TEST(MainWindowSession, NoTickRunsInsideARunningTick)
{
    auto w = makeQuietWindow();
    w->setAlmModel(ALM_OSTREL_S);
    w->setMainState(MAIN_SELECT_MODEL);
    w->connection().SetPollEnabled(true);
    bool pollDuringDialog = false;
    bool pressed = false;
    ModalAnswerer answer([&](QWidget *modal) {
        if (!qobject_cast<Dialog_Start *>(modal))
            return ModalAnswerer::clickRole(modal, QDialogButtonBox::AcceptRole);
        if (!pressed) {
            pressed = true;
            w->on_m_pushButtonTest_clicked();  // enters the tests state and starts the timer
            waitUntil([] { return false; }, 5 * MainWindow::kMainTimerMs);
            pollDuringDialog = w->connection().PollEnabled();
        }
        return ModalAnswerer::clickRole(modal, QDialogButtonBox::AcceptRole);
    });
    tick(*w);
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(pollDuringDialog) << "a nested tick stepped the tests state";
}

}  // namespace
