#include "WindowTestSupport.h"

#include "config/xml_config.h"
#include "dialogs/german.h"
#include "dialogs/Dialog_Configure.h"
#include "main/aboutWindow.h"
#include "main/mainwindow_toolbar.h"
#include "server/log_capture.h"
#include "ui_Dialog_Configure.h"
#include "yavo_build_settings.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QString reportText(MainWindow &w)
{
    w.report().Close();
    QFile file(w.report().filePath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void openReport(MainWindow &w)
{
    w.setAlmModel(ALM_OSTREL_S);
    w.setMainState(MAIN_OPEN_REPORT);
    tick(w);
}

QByteArray configFileBytes()
{
    QFile f(xml_config::localFilePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fills the Configure dialog with `fill` and presses OK; every message box after it is
// kept in `boxes` and answered OK.
std::unique_ptr<ModalAnswerer> acceptConfigure(const std::function<void(Ui::Dialog_Configure *)> &fill,
                                               QStringList &boxes)
{
    return std::make_unique<ModalAnswerer>([fill, &boxes](QWidget *modal) {
        if (auto *dialog = qobject_cast<Dialog_Configure *>(modal)) {
            fill(dialog->form());
            return ModalAnswerer::clickRole(modal, QDialogButtonBox::AcceptRole);
        }
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            boxes << box->text();
            return ModalAnswerer::clickRole(modal, QDialogButtonBox::AcceptRole);
        }
        return false;
    });
}

// Changing only the dealer writes one Dealer line and no Country line; a cancelled
// dialog stores nothing.
TEST(Configure, ChangedValuesAreStoredAndOnlyTheChangedOnesReported)
{
    auto w = makeQuietWindow();
    openReport(*w);
    ASSERT_TRUE(w->report().isOpen());
    xml_config *config = xml_config::getInstance();
    const QString country = config->getCountry();

    {  // a cancelled dialog stores nothing
        ModalAnswerer cancel([](QWidget *modal) {
            auto *dialog = qobject_cast<Dialog_Configure *>(modal);
            if (!dialog)
                return false;
            dialog->form()->lineEdit_Dealer->setText(QStringLiteral("Never stored"));
            dialog->reject();
            return true;
        });
        w->on_Configure();
        EXPECT_NE(config->getDealer(), QStringLiteral("Never stored"));
    }

    ModalAnswerer accept([](QWidget *modal) {
        auto *dialog = qobject_cast<Dialog_Configure *>(modal);
        if (!dialog)
            return false;
        dialog->form()->lineEdit_Dealer->setText(QStringLiteral("Mower & Sons <Oslo>"));
        return ModalAnswerer::clickRole(modal, QDialogButtonBox::AcceptRole);
    });
    w->on_Configure();
    EXPECT_EQ(config->getDealer(), QStringLiteral("Mower & Sons <Oslo>"));
    EXPECT_EQ(config->getCountry(), country);
    const QString text = reportText(*w);
    EXPECT_EQ(text.count(QLatin1String("<Dealer>")), 2) << text.toStdString();  // the header's and the change
    EXPECT_TRUE(text.contains(QLatin1String("<Dealer>Mower &amp; Sons &lt;Oslo&gt;</Dealer>"))) << text.toStdString();
    EXPECT_EQ(text.count(QLatin1String("<Country>")), 1) << "an unchanged country was written again";
}

// A save that failed (a full disk) went unnoticed: the technician now learns that the
// settings were not saved, and they still apply for the rest of the run.
TEST(Configure, FailedSaveIsShownInAWarningBox)
{
    SmallFilesystem disk;
    REQUIRE_SMALL_FILESYSTEM(disk);
    DataFolderOn onDisk(disk);
    auto w = makeQuietWindow();
    xml_config *config = xml_config::getInstance();
    const QByteArray before = configFileBytes();
    ASSERT_FALSE(before.isEmpty());
    ASSERT_TRUE(disk.fill());

    QStringList boxes;
    const auto answer = acceptConfigure(
        [](Ui::Dialog_Configure *f) {
            f->lineEdit_Dealer->setText(QStringLiteral("Full Disk Mowers") + QString(3000, QLatin1Char('x')));
        },
        boxes);
    w->on_Configure();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().contains(QStringLiteral("could not be saved"))) << boxes.first().toStdString();
    EXPECT_TRUE(boxes.first().contains(QDir::toNativeSeparators(xml_config::localFilePath())));
    EXPECT_TRUE(config->getDealer().startsWith(QStringLiteral("Full Disk Mowers")));
    QFile f(xml_config::localFilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before) << "the old file must stay whole";

    // With room again the same dialog saves without a word.
    disk.release();
    boxes.clear();
    w->on_Configure();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    w.reset();
}

// A save that made a file larger than the next start reads: that start replaced the
// file, and the dealer and country were lost. Here the file holds a long element left
// by hand, which the writer keeps, and the technician types every field of the dialog
// full. The save is refused with the same warning, and the file on disk stays whole.
TEST(Configure, ValuesTheNextStartWouldRefuseAreNotSaved)
{
    auto w = makeQuietWindow();
    xml_config *config = xml_config::getInstance();
    const QString country = config->getCountry();
    const QString dealer = config->getDealer();
    const QString proxyUrl = config->getProxyServerURL();
    const QString proxyPort = config->getProxyServerPort();
    const QString proxyUser = config->getProxyServerUsername();
    const QString proxyPassword = config->getProxyServerPassword();
    const auto writeFile = [](const QByteArray &bytes) {
        QFile f(xml_config::localFilePath());
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    };
    const QByteArray original = configFileBytes();
    const QByteArray sectionEnd = "</" + QByteArray(build_settings::kEdition) + ">";
    ASSERT_TRUE(original.contains(sectionEnd));
    QByteArray before = original;
    before.replace(sectionEnd, "<Note>" + QByteArray(200000, 'x') + "</Note>" + sectionEnd);
    ASSERT_TRUE(writeFile(before));

    QStringList boxes;
    int typed = 0;
    const auto answer = acceptConfigure(
        [&typed](Ui::Dialog_Configure *f) {
            for (QLineEdit *field : {f->lineEdit_Country, f->lineEdit_Dealer, f->lineEdit_ProxyServerURL,
                                     f->lineEdit_ProxyServerPort, f->lineEdit_ProxyServerUsername}) {
                field->setText(QString(40000, QLatin1Char('&')));
                typed += field->text().size();
            }
            f->lineEdit_ProxyServerPassword->setText(QString(40000, QChar(0x20AC)));
        },
        boxes);
    w->on_Configure();
    EXPECT_EQ(typed, 5 * 32767) << "the fields' limit is no longer the one this case needs";
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().contains(QStringLiteral("could not be saved"))) << boxes.first().toStdString();
    EXPECT_EQ(configFileBytes(), before) << "the old file must stay whole";
    {
        xml_config next;
        ASSERT_TRUE(next.loadConfig());
        EXPECT_EQ(next.getCountry(), country);
        EXPECT_EQ(next.getDealer(), dealer);
    }

    ASSERT_TRUE(writeFile(original));
    config->setCountry(country);
    config->setDealer(dealer);
    config->setProxyServerURL(proxyUrl);
    config->setProxyServerPort(proxyPort);
    config->setProxyServerUsername(proxyUser);
    config->setProxyServerPassword(proxyPassword);
    EXPECT_TRUE(config->saveConfig());
    w.reset();
}

// A reset keeps the technician's language, country and dealer in memory and puts the
// built-in login back.
TEST(ResetConfig, KeepsLanguageCountryAndDealerAndTheBuiltInLogin)
{
    auto w = makeQuietWindow();
    xml_config *config = xml_config::getInstance();
    const QString login = config->getLogin();
    config->setDealer(QStringLiteral("Kept dealer"));
    config->setCountry(QStringLiteral("Kept country"));
    config->setRemoteServer(QStringLiteral("changed.invalid"));
    config->setLogin(QStringLiteral("someone else"));
    SessionAnswers answers;
    auto answerer = answers.start();
    w->on_ResetConfig();
    EXPECT_EQ(config->getDealer(), QStringLiteral("Kept dealer"));
    EXPECT_EQ(config->getCountry(), QStringLiteral("Kept country"));
    EXPECT_NE(config->getRemoteServer(), QStringLiteral("changed.invalid"));
    EXPECT_EQ(config->getLogin(), login);
}

TEST(UserManual, NoModelChosenSaysTheManualIsNotAvailable)
{
    auto w = makeQuietWindow();
    w->setAlmModel(ALM_NONE);
    QString title;
    ModalAnswerer answerer([&title](QWidget *modal) {
        title = modal->windowTitle();
        return ModalAnswerer::clickRole(modal, QDialogButtonBox::AcceptRole);
    });
    w->on_pushButton_clicked();
    EXPECT_EQ(answerer.lastText(), languages::getString(STRINGID_MANUALS_OPENMANUALFOR_CONTENT));
    EXPECT_EQ(title, languages::getString(STRINGID_MANUALS_OPENMANUALFOR_TITLE) + QStringLiteral(" - - -"));
    EXPECT_TRUE(w->form()->pushButton->isEnabled());
}

// Customer edition: without a sign-in the program closes after the wait, without
// asking, and the operation and help buttons stay disabled while it waits.
TEST(SignIn, NoSignInClosesTheWindowWithoutAQuestion)
{
    if (!build_settings::kIsPelix)
        GTEST_SKIP() << "the maker edition has no sign-in";
    auto w = makeQuietWindow();
    xml_config::getInstance()->setUseAuthServer(false);  // Basic credential: never signed in
    w->setWaits(300, 1500, 10);
    w->show();
    ASSERT_EQ(w->mainState(), MAIN_LOGIN);
    SessionAnswers answers;
    auto answerer = answers.start();
    LogCapture log;
    tick(*w);
    EXPECT_TRUE(log.contains(QStringLiteral("[MainWindow] login failure, closing application.")));
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->askOnQuit());
    EXPECT_TRUE(answers.boxTexts.isEmpty()) << "closing after a failed sign-in asked a question";
    EXPECT_FALSE(w->form()->groupBox_2->isEnabled());
}

TEST(Start, MakerEditionAsksForTheModelOnTheFirstTick)
{
    auto w = makeQuietWindow();
    EXPECT_EQ(w->mainState(), build_settings::kIsPelix ? MAIN_LOGIN : MAIN_SELECT_MODEL);
    EXPECT_EQ(w->form()->label_YAVO_Version->text(), QStringLiteral("Ver 5.21"));
    EXPECT_EQ(w->windowTitle(), build_settings::kIsPelix ? QStringLiteral("Zolt for TKV40/70") : QStringLiteral("YAVO"));
    // Login and Password hold the edition's built-in values, whatever the file said.
    EXPECT_FALSE(xml_config::getInstance()->getLogin().isEmpty());
}

// A language chosen in the configuration takes effect at the next refresh, menu included.
TEST(Language, ConfiguredLanguageReachesTheMenuAtTheNextRefresh)
{
    auto w = makeQuietWindow();
    QString other;
    for (const QString &name : languages::getAvailableLanguages())
        if (name != QLatin1String("English"))
            other = name;
    if (other.isEmpty())
        GTEST_SKIP() << "this edition offers English only";
    const QString english = w->toolbar()->configureAction()->text();
    xml_config::getInstance()->setLanguage(other);
    w->RefreshGui();
    EXPECT_EQ(languages::getCurrentLanguage(), other);
    EXPECT_EQ(w->toolbar()->configureAction()->text(), languages::getString(STRINGID_MW_TOOLBAR_MENU_CONFIGURE));
    EXPECT_NE(w->toolbar()->configureAction()->text(), english);
    xml_config::getInstance()->setLanguage(QStringLiteral("English"));
    w->RefreshGui();
}

// The language the program starts in changes the words, never which title or which
// status the window shows: both come from one identifier in every language, and a
// language chosen later shows the same status in its words.
TEST(Language, TitleAndStatusAreTheSameWhateverTheStartLanguage)
{
    ASSERT_TRUE(selectGerman());  // the maker edition offers English only
    xml_config *config = xml_config::getInstance();
    makeQuietWindow();  // a first start makes the data folder and the local file
    const QString title = build_settings::kIsPelix ? QStringLiteral("Zolt for TKV40/70") : QStringLiteral("YAVO");
    for (const QString &language : {QStringLiteral("English"), QStringLiteral("Deutsch")}) {
        SCOPED_TRACE(language.toStdString());
        languages::selectLanguage(QStringLiteral("English"));
        config->setLanguage(language);
        ASSERT_TRUE(config->saveConfig());
        auto w = makeQuietWindow();
        ASSERT_EQ(languages::getCurrentLanguage(), language);
        EXPECT_EQ(w->windowTitle(), title);
        EXPECT_EQ(w->form()->m_LineEditStatus->text(), languages::getString(STRINGID_MW_STATUS_MOWER_DISCONNECTED));

        const QString other = language == QLatin1String("English") ? QStringLiteral("Deutsch") : QStringLiteral("English");
        config->setLanguage(other);
        w->RefreshGui();
        ASSERT_EQ(languages::getCurrentLanguage(), other);
        EXPECT_EQ(w->windowTitle(), title);
        EXPECT_EQ(w->form()->m_LineEditStatus->text(), languages::getString(STRINGID_MW_STATUS_MOWER_DISCONNECTED));
        // The quit question names the program as the title does.
        SessionAnswers answers;
        ModalAnswerer refuse([&answers](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                answers.boxTexts << box->text();
            return ModalAnswerer::clickRole(modal, QDialogButtonBox::NoRole);
        });
        w->close();
        EXPECT_TRUE(answers.sawBoxContaining(languages::getString(STRINGID_QUITYAVO_CONTENT).arg(title)));
    }
    config->setLanguage(QStringLiteral("English"));
    config->saveConfig();
    restoreLanguages();
}

// The window holds the keyboard during a session; a dialog that takes typed text must
// not open under that grab, or the technician's typing goes to the window.
TEST(Keyboard, TypedTextDialogsOpenWithoutTheGrab)
{
    auto w = makeQuietWindow();
    w->setAlmModel(ALM_OSTREL_S);
    w->setMainState(MAIN_ENTER_SERIAL);
    SessionAnswers answers;
    auto answerer = answers.start();
    w->GrabKeyboard();
    tick(*w);
    EXPECT_FALSE(answers.typedTextDialogUnderGrab);
    EXPECT_EQ(w->mainState(), MAIN_OPEN_REPORT);

    bool configureUnderGrab = true;
    ModalAnswerer configure([&configureUnderGrab](QWidget *modal) {
        if (!qobject_cast<Dialog_Configure *>(modal))
            return false;
        configureUnderGrab = QWidget::keyboardGrabber() != nullptr;
        static_cast<QDialog *>(modal)->reject();
        return true;
    });
    w->GrabKeyboard();
    w->on_Configure();
    EXPECT_FALSE(configureUnderGrab);
    EXPECT_EQ(QWidget::keyboardGrabber(), w.get()) << "the grab comes back after the dialog";
    w->ReleaseKeyboard();
}

// The revision icon opens the versions dialog only while a mower is connected.
TEST(RevisionIcon, OpensTheVersionsDialogOnlyWhenEnabled)
{
    auto w = makeQuietWindow();
    QLabel *icon = w->form()->label_RevIcon;
    int opened = 0;
    ModalAnswerer close([&opened](QWidget *modal) {
        if (!qobject_cast<Dialog_FW_Versions *>(modal))
            return false;
        ++opened;
        static_cast<QDialog *>(modal)->reject();
        return true;
    });
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    icon->setEnabled(false);
    QApplication::sendEvent(icon, &press);
    EXPECT_EQ(opened, 0);
    icon->setEnabled(true);
    QApplication::sendEvent(icon, &press);
    EXPECT_EQ(opened, 1);
}

TEST(Close, NoKeepsTheSessionAndYesStopsTheThreads)
{
    auto w = makeQuietWindow();
    w->show();
    w->setMainState(MAIN_IDLE);
    {
        ModalAnswerer no([](QWidget *modal) { return ModalAnswerer::clickRole(modal, QDialogButtonBox::NoRole); });
        EXPECT_FALSE(w->close());
        EXPECT_TRUE(no.lastText().contains(build_settings::kIsPelix ? QStringLiteral("Zolt for TKV40/70") : QStringLiteral("YAVO")));
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->mainState(), MAIN_IDLE);
    ModalAnswerer yes([](QWidget *modal) { return ModalAnswerer::clickRole(modal, QDialogButtonBox::YesRole); });
    EXPECT_TRUE(w->close());
    EXPECT_EQ(w->mainState(), MAIN_CLOSING);
    EXPECT_TRUE(w->connection().wait(ConnectionManager::kStopWaitMs));
    EXPECT_TRUE(w->backEnd().wait(INST_Server::kStopWaitMs));
}

TEST(About, TheMenuActionOpensTheAboutBoxModally)
{
    auto w = makeQuietWindow();
    QString title;
    ModalAnswerer close([&title](QWidget *modal) {
        if (!qobject_cast<aboutWindow *>(modal))
            return false;
        title = modal->windowTitle();
        static_cast<QDialog *>(modal)->reject();
        return true;
    });
    w->toolbar()->aboutAction()->trigger();
    EXPECT_EQ(close.answered(), 1);
}

TEST(Menu, SixActionsInOrder)
{
    auto w = makeQuietWindow();
    const QList<QAction *> actions = w->toolbar()->menu()->actions();
    ASSERT_EQ(actions.size(), 6);
    EXPECT_EQ(actions.at(2)->text(), QStringLiteral("%1 - %2").arg(languages::getString(STRINGID_MW_TOOLBAR_MENU_NETWORKTEST),
                                                                  languages::getString(STRINGID_DIALOG_CONFIGURE_DIALOG_SFTPSERVER)));
    EXPECT_EQ(actions.at(5)->text(), languages::getString(STRINGID_MW_TOOLBAR_MENU_QUIT));
}

}  // namespace
