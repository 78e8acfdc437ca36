/*
 * Drives the dialogs as real widgets and checks what the technician sees, what the buttons and the
 * close request do, and which values the caller can read afterwards. Modal runs go through
 * execWith, which performs the clicks from inside the dialog's event loop and ends a dialog that
 * stays open with the result -99. A question raised on closing is answered by a ModalAnswerer that
 * has to exist before the close. Language tests give the dialog a LanguageWindow as parent, switch
 * with selectGerman and then emit languageChanged, in that order, because the captions are read
 * anew on the signal. Many expected values depend on build_settings::kIsPelix, so that the same
 * tests serve both editions.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "dialogs/Dialog_Configure.h"
#include "dialogs/Dialog_EndServiceDock.h"
#include "dialogs/Dialog_EnterSerialNo.h"
#include "dialogs/Dialog_FW_Versions.h"
#include "dialogs/Dialog_PopupPic.h"
#include "dialogs/Dialog_Start.h"
#include "dialogs/Dialog_TestResult.h"
#include "dialogs/Dialog_loading.h"
#include "dialogs/gui_base.h"
#include "german.h"
#include "support/ModalAnswerer.h"
#include "ui_Dialog_Configure.h"
#include "ui_Dialog_EndServiceDock.h"
#include "ui_Dialog_EnterSerialNo.h"
#include "ui_Dialog_FW_Versions.h"
#include "ui_Dialog_PopupPic.h"
#include "ui_Dialog_Start.h"
#include "ui_Dialog_TestResult.h"
#include "ui_Dialog_loading.h"
#include "yavo_build_settings.h"

namespace {

// Limit after which execWith gives up on a dialog. It is shorter than the result box's countdown,
// whose bar runs to 5000, so the test that waits for that countdown calls exec itself with a
// longer limit.
constexpr int kDialogTimeoutMs = 3000;
// Shorter than the dialog limit, so a wait for activation that fails inside execWith ends before
// the dialog is closed by force.
constexpr int kActivationTimeoutMs = 2000;

// Lets the zero-delay work that follows an event run, as the event loop does
// before the technician's next key stroke.
void settle()
{
    // Posted events go first, then two rounds of the event loop: the second one picks up work that
    // was queued during the first.
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    QApplication::processEvents();
}

// The parent the program gives its dialogs: the main window, which announces
// language changes.
class LanguageWindow : public QMainWindow
{
    Q_OBJECT
signals:
    // Emitted by hand once the language has been switched. Selecting a language does not refresh
    // an open dialog in these tests; the dialogs take up the new texts when their parent sends
    // this signal.
    void languageChanged();
};

// Adds nothing to the fixture. It names the suite and brings in the English start and the
// restoring of the catalogue, so a test may switch to German without cleaning up.
class Dialogs : public EnglishTexts
{
};

// Runs `exec` on the dialog while `act` is done from inside its event loop.
int execWith(QDialog &dialog, std::function<void()> act)
{
    // A zero-delay timer does not fire until an event loop runs, so `act` is carried out after
    // exec() has shown the dialog and not before it.
    QTimer::singleShot(0, &dialog, act);
    // The result -99 cannot be mistaken for Accepted (1) or Rejected (0). With the dialog as
    // context object, a timer still waiting is dropped when the dialog is destroyed.
    QTimer::singleShot(kDialogTimeoutMs, &dialog, [&dialog] { dialog.done(-99); });
    return dialog.exec();
}

}  // namespace

// ---- configuration dialog -----------------------------------------------------

TEST_F(Dialogs, ConfigureRoundTripKeepsEveryValueInItsField)
{
    // The parent has to be declared before the dialog. Locals are destroyed in reverse order, so
    // the dialog leaves its parent first; the other way round the parent would delete a child that
    // lives on the stack.
    LanguageWindow parent;
    Dialog_Configure d(&parent);
    // 21 distinct values, in the argument order; a swapped pair shows as a mismatch.
    d.setValues("English", "sftp.host", "2222", "reports", "manuals", "swupdate", "Norway", "Dealer AS",
                "https://root", true, "https://auth", "https://token", "8123", "CID88", "SECRET88",
                "https://redirect", false, "proxy.host", "3128", "proxyuser", "proxypass");
    // The widgets are read before the dialog is shown, so it is setValues itself that fills them.
    const Ui::Dialog_Configure *ui = d.form();
    EXPECT_EQ(ui->comboBox_Language->currentText(), "English");
    EXPECT_EQ(ui->lineEdit_RemoteServerIP->text(), "sftp.host");
    EXPECT_EQ(ui->lineEdit_RemoteServerPort->text(), "2222");
    EXPECT_EQ(ui->lineEdit_ReportFileLocation->text(), "reports");
    EXPECT_EQ(ui->lineEdit_ManualsLocation->text(), "manuals");
    EXPECT_EQ(ui->lineEdit_SWLocation->text(), "swupdate");
    EXPECT_EQ(ui->lineEdit_Country->text(), "Norway");
    EXPECT_EQ(ui->lineEdit_Dealer->text(), "Dealer AS");
    EXPECT_EQ(ui->lineEdit_HTTPS_root->text(), "https://root");
    // One switch is set and the other is not, so an exchange of the two would be seen here and in
    // the proxy check below.
    EXPECT_TRUE(ui->checkBox_UseAuthServer->isChecked());
    EXPECT_EQ(ui->lineEdit_AuthServerURL->text(), "https://auth");
    EXPECT_EQ(ui->lineEdit_AccessTokenURL->text(), "https://token");
    EXPECT_EQ(ui->lineEdit_AuthRespPort->text(), "8123");
    EXPECT_EQ(ui->lineEdit_ClientId->text(), "CID88");
    EXPECT_EQ(ui->lineEdit_ClientSecret->text(), "SECRET88");
    EXPECT_EQ(ui->lineEdit_RedirectURL->text(), "https://redirect");
    EXPECT_FALSE(ui->checkBox_UseProxyServer->isChecked());
    EXPECT_EQ(ui->lineEdit_ProxyServerURL->text(), "proxy.host");
    EXPECT_EQ(ui->lineEdit_ProxyServerPort->text(), "3128");
    EXPECT_EQ(ui->lineEdit_ProxyServerUsername->text(), "proxyuser");
    EXPECT_EQ(ui->lineEdit_ProxyServerPassword->text(), "proxypass");

    // Only the dealer changes; OK hands back all 21, the other 20 unchanged.
    const int result = execWith(d, [&d] {
        d.form()->lineEdit_Dealer->setText("New Dealer");
        // click() goes through the button's own signal, so the dialog takes the same path as with
        // a mouse.
        d.form()->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // From here on the dialog's public fields are checked, not the widgets: OK has copied the form
    // into them, and the caller reads them after exec returns.
    EXPECT_EQ(d.language, "English");
    EXPECT_EQ(d.remoteServer, "sftp.host");
    EXPECT_EQ(d.remoteServerSFTPPort, "2222");
    EXPECT_EQ(d.reportFolderOnServer, "reports");
    EXPECT_EQ(d.manualsFolderOnServer, "manuals");
    EXPECT_EQ(d.swUpdateFolderOnServer, "swupdate");
    EXPECT_EQ(d.country, "Norway");
    EXPECT_EQ(d.dealer, "New Dealer");
    EXPECT_EQ(d.backendServerHTTPSRoot, "https://root");
    EXPECT_TRUE(d.useAuthServer);
    EXPECT_EQ(d.authServerURL, "https://auth");
    EXPECT_EQ(d.accessTokenURL, "https://token");
    EXPECT_EQ(d.authRespPort, "8123");
    EXPECT_EQ(d.clientId, "CID88");
    EXPECT_EQ(d.clientSecret, "SECRET88");
    EXPECT_EQ(d.redirectURL, "https://redirect");
    EXPECT_FALSE(d.useProxy);
    EXPECT_EQ(d.proxyServerURL, "proxy.host");
    EXPECT_EQ(d.proxyServerPort, "3128");
    EXPECT_EQ(d.proxyServerUsername, "proxyuser");
    EXPECT_EQ(d.proxyServerPassword, "proxypass");
}

TEST_F(Dialogs, ConfigureCancelKeepsTheValuesOfSetValues)
{
    Dialog_Configure d;
    // setValues stores the values in the fields as well as in the form. The dealer is the eighth
    // argument, "g", and the proxy switch is the true in seventeenth place.
    d.setValues("English", "a", "b", "c", "d", "e", "f", "g", "h", false, "i", "j", "k", "l", "m", "n", true, "o",
                "p", "q", "r");
    const int result = execWith(d, [&d] {
        d.form()->lineEdit_Dealer->setText("typed");
        // Both a text and a check box are changed before Cancel, and neither change may reach the
        // fields, so the caller can read them without knowing how the dialog ended.
        d.form()->checkBox_UseProxyServer->setChecked(false);
        d.form()->buttonBox->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(d.dealer, "g");
    EXPECT_TRUE(d.useProxy);
}

TEST_F(Dialogs, ConfigureNeverShowsSecretsOrEncipheredValuesInClear)
{
    Dialog_Configure d;
    d.setValues("English", "a", "b", "c", "d", "e", "f", "g", "h", false, "i", "j", "k", "Q0lEZW5jaXBoZXJlZA==",
                "c2VjcmV0", "n", true, "o", "p", "q", "pass word");
    const Ui::Dialog_Configure *ui = d.form();
    for (QLineEdit *e : {ui->lineEdit_ClientId, ui->lineEdit_ClientSecret, ui->lineEdit_ProxyServerPassword}) {
        // These three fields use the Password echo mode, in which displayText() gives mask
        // characters while text() keeps the real value. The dialog must read text(), or OK would
        // hand back the mask.
        EXPECT_EQ(e->echoMode(), QLineEdit::Password) << qPrintable(e->objectName());
        EXPECT_FALSE(e->displayText().contains(e->text())) << qPrintable(e->objectName());
    }
    // Typed into the password field: masked on screen, handed back as typed.
    ui->lineEdit_ProxyServerPassword->clear();
    // The field was cleared first because typed keys go in at the cursor and would otherwise mix
    // with "pass word".
    QTest::keyClicks(ui->lineEdit_ProxyServerPassword, "s3cret");
    EXPECT_NE(ui->lineEdit_ProxyServerPassword->displayText(), "s3cret");
    execWith(d, [&d] { d.form()->buttonBox->button(QDialogButtonBox::Ok)->click(); });
    EXPECT_EQ(d.proxyServerPassword, "s3cret");
    // The secret was not touched, so it comes back exactly as it was passed in.
    EXPECT_EQ(d.clientSecret, "c2VjcmV0");
}

TEST_F(Dialogs, ConfigureFieldStatesAndLanguageList)
{
    Dialog_Configure d;
    // "Klingon" is not among the available languages, which sets up the unknown-language case at
    // the end of the test.
    d.setValues("Klingon", "a", "b", "c", "d", "e", "f", "g", "h", false, "i", "j", "k", "l", "m", "n", false, "o",
                "p", "q", "r");
    const Ui::Dialog_Configure *ui = d.form();
    // The casts give the braced list one common type; pointers to a combo box, a line edit and a
    // check box would not agree on one.
    for (QWidget *editable : {static_cast<QWidget *>(ui->comboBox_Language), static_cast<QWidget *>(ui->lineEdit_Country),
                              static_cast<QWidget *>(ui->lineEdit_Dealer), static_cast<QWidget *>(ui->checkBox_UseProxyServer),
                              static_cast<QWidget *>(ui->lineEdit_ProxyServerPassword)})
        EXPECT_TRUE(editable->isEnabled()) << qPrintable(editable->objectName());
    for (QWidget *fixed : {static_cast<QWidget *>(ui->lineEdit_RemoteServerIP), static_cast<QWidget *>(ui->lineEdit_ClientSecret),
                           static_cast<QWidget *>(ui->checkBox_UseAuthServer), static_cast<QWidget *>(ui->lineEdit_RedirectURL)})
        EXPECT_FALSE(fixed->isEnabled()) << qPrintable(fixed->objectName());
    QStringList shown;
    for (int i = 0; i < ui->comboBox_Language->count(); ++i)
        shown << ui->comboBox_Language->itemText(i);
    // The combo box offers the available languages in the order in which the translation state
    // lists them.
    EXPECT_EQ(shown, languages::getAvailableLanguages());
    if (build_settings::kIsPelix) {
        EXPECT_EQ(shown, QStringList({"Czech", "Danish", "Deutsch", "Dutch", "English", "French", "Italian",
                                      "Norwegian", "Polish", "Spanish", "Swedish"}));
    } else {
        EXPECT_EQ(shown, QStringList({"English"}));
    }
    // An unknown language leaves the first entry selected, and OK hands that back.
    EXPECT_EQ(ui->comboBox_Language->currentIndex(), 0);
    execWith(d, [&d] { d.form()->buttonBox->button(QDialogButtonBox::Ok)->click(); });
    // The caller therefore gets a language other than the one it passed in: "Czech" in the PELIX
    // edition and "English" in the other.
    EXPECT_EQ(d.language, shown.first());
}

TEST_F(Dialogs, ConfigureTitleAndCaptionsFollowTheLanguage)
{
    LanguageWindow parent;
    Dialog_Configure d(&parent);
    // The part of the catalogue title in front of its %1, with the blank that separates it from
    // the caption.
    const QString prefix = build_settings::kIsPelix ? "Zolt. for TKV40/TKV70 " : "YAVO ";
    EXPECT_EQ(d.windowTitle(), prefix + "Configuration");
    EXPECT_EQ(d.form()->label_Dealer->text(), "Dealer / Service Center");
    // ASSERT, because without the switch the rest would compare English with English.
    ASSERT_TRUE(selectGerman());
    emit parent.languageChanged();
    EXPECT_EQ(d.windowTitle(), prefix + languages::getString(STRINGID_DIALOG_CONFIGURE_DIALOGTITLE));
    // Shows that the title has really changed. The line above would also pass if the lookup still
    // returned the English text.
    EXPECT_NE(d.windowTitle(), prefix + "Configuration");
    EXPECT_EQ(d.form()->label_Language->text(), languages::getString(STRINGID_DIALOG_CONFIGURE_DIALOG_LANGUAGE));
    // Captions that are not registered keep the English form text.
    EXPECT_EQ(d.form()->label_ServerIP->text(), "Remote SFTP Server IP");
}

// Every row of the configuration form: caption and editor in their grid cells, the
// caption's text and whether the technician may change the value; then the tab order.
TEST_F(Dialogs, ConfigureFormRowsCaptionsStatesAndTabOrder)
{
    Dialog_Configure d;
    // One line of the grid. `caption` and `editor` are object names used for the lookup; either
    // may be null, as for the headings in rows 3 and 9, which have no editor, and for row 11,
    // whose check box has no caption.
    struct Row {
        int row;
        const char *caption;
        const char *captionText;
        const char *editor;
        bool editable;
    };
    // Object names do not always match the text beside them: label_RedirectURI captions the access
    // token field in row 16, and label_4 captions the redirect field in row 17. The order of the
    // rows also fixes the expected tab order.
    const Row table[] = {
        {0, "label_Language", "Language", "comboBox_Language", true},
        {1, "label_Country", "Country", "lineEdit_Country", true},
        {2, "label_Dealer", "Dealer / Service Center", "lineEdit_Dealer", true},
        {3, "label_3", "SFTP Server", nullptr, false},
        {4, "label_ServerIP", "Remote SFTP Server IP", "lineEdit_RemoteServerIP", false},
        {5, "label_RemotreServerPort", "Remote SFTP Server Port", "lineEdit_RemoteServerPort", false},
        {6, "label_ReportFileLocation", "Report File Location", "lineEdit_ReportFileLocation", false},
        {7, "label_ManualsLocation", "Manuals Location", "lineEdit_ManualsLocation", false},
        {8, "label", "SW Update Location", "lineEdit_SWLocation", false},
        {9, "label_2", "Back-end Server", nullptr, false},
        {10, "label_HTTPS_Root", "HTTPS root", "lineEdit_HTTPS_root", false},
        {11, nullptr, nullptr, "checkBox_UseAuthServer", false},
        {12, "label_IdManagerURI", "Auth Server URL", "lineEdit_AuthServerURL", false},
        {13, "label_AuthRespPort", "Auth Resp Port", "lineEdit_AuthRespPort", false},
        {14, "label_ClientId", "Client Id", "lineEdit_ClientId", false},
        {15, "label_ClientSecret", "Client Secret", "lineEdit_ClientSecret", false},
        {16, "label_RedirectURI", "Access Token URL", "lineEdit_AccessTokenURL", false},
        {17, "label_4", "Redirect URL", "lineEdit_RedirectURL", false},
        {18, "label_UseProxyServer", "", "checkBox_UseProxyServer", true},
        {19, "label_ProxyServer_URL", "Proxy Server URL", "lineEdit_ProxyServerURL", true},
        {20, "label_ProxyServerPort", "Proxy Server Port", "lineEdit_ProxyServerPort", true},
        {21, "label_ProxyServerUsername", "Proxy Server Username", "lineEdit_ProxyServerUsername", true},
        {22, "label_ProxyServerPassword", "Proxy Server Password", "lineEdit_ProxyServerPassword", true},
    };
    QGridLayout *grid = d.form()->gridLayout;
    // Gives the row and column of a widget, or (-1, -1) if it is not in the grid, so a widget
    // placed elsewhere fails the comparison. Captions belong in column 0 and editors in column 1.
    auto cellOf = [grid](QWidget *w) {
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        const int index = grid->indexOf(w);
        if (index >= 0)
            grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        return std::make_pair(row, column);
    };
    QList<QWidget *> editors;
    for (const Row &r : table) {
        if (r.caption) {
            auto *caption = d.findChild<QLabel *>(QString::fromLatin1(r.caption));
            ASSERT_NE(caption, nullptr) << r.caption;
            EXPECT_EQ(cellOf(caption), std::make_pair(r.row, 0)) << r.caption;
            EXPECT_EQ(caption->text(), QString::fromLatin1(r.captionText)) << r.caption;
            EXPECT_EQ(caption->font().pointSize(), 12) << r.caption;
        }
        if (r.editor) {
            // Searched for as a plain QWidget, since the editors are of three different classes.
            auto *editor = d.findChild<QWidget *>(QString::fromLatin1(r.editor));
            ASSERT_NE(editor, nullptr) << r.editor;
            EXPECT_EQ(cellOf(editor), std::make_pair(r.row, 1)) << r.editor;
            EXPECT_EQ(editor->isEnabled(), r.editable) << r.editor;
            // The editor in row 8 uses 11 points where the others use 12.
            EXPECT_EQ(editor->font().pointSize(), r.row == 8 ? 11 : 12) << r.editor;
            // Collected from top to bottom; the walk over the focus chain below expects this
            // order.
            editors << editor;
        }
    }
    EXPECT_TRUE(d.form()->label_3->font().bold());
    EXPECT_TRUE(d.form()->label_2->font().bold());
    EXPECT_EQ(d.size(), QSize(671, 817));
    // The tab order walks the editors from the language to the proxy password.
    for (int i = 0; i + 1 < editors.size(); ++i) {
        // The focus chain may also hold widgets that take no focus, such as labels, so those are
        // stepped over. The chain is a ring, and the test for the expected editor keeps the loop
        // from running past it.
        QWidget *next = editors[i]->nextInFocusChain();
        while (next && next->focusPolicy() == Qt::NoFocus && next != editors[i + 1])
            next = next->nextInFocusChain();
        EXPECT_EQ(next, editors[i + 1]) << qPrintable(editors[i]->objectName());
    }
}

// The sizes and fixed geometries of the small dialogs' forms, in English.
TEST_F(Dialogs, SmallDialogFormsKeepTheirSizesAndGeometries)
{
    // The dialogs are built but not shown, so the sizes checked are those set during construction.
    Dialog_Start start;
    Dialog_EnterSerialNo serial;
    FirmwareVersions versions;
    Dialog_FW_Versions firmware(&versions);
    Dialog_TestResult result(1, nullptr);
    Dialog_loading loading;
    Dialog_PopupPic popup;
    const std::pair<QWidget *, QSize> sizes[] = {
        {&start, QSize(496, 290)},  {&serial, QSize(394, 161)}, {&firmware, QSize(308, 210)},
        {&result, QSize(400, 300)}, {&loading, QSize(400, 300)}, {&popup, QSize(422, 321)},
    };
    for (const auto &row : sizes)
        EXPECT_EQ(row.first->size(), row.second) << qPrintable(row.first->objectName());
    const std::pair<QWidget *, QRect> geometries[] = {
        {start.form()->buttonBox, QRect(410, 250, 75, 23)},
        {start.form()->comboBox_MowerSelect, QRect(20, 50, 211, 31)},
        {start.form()->pushButton_MowerImage, QRect(260, 30, 220, 171)},
        {firmware.form()->formLayoutWidget, QRect(30, 20, 247, 152)},
        {result.form()->verticalLayoutWidget, QRect(9, 9, 381, 281)},
    };
    for (const auto &row : geometries)
        EXPECT_EQ(row.first->geometry(), row.second) << qPrintable(row.first->objectName());
    // The close button may widen for its text, but keeps the right edge of 220 + 75.
    const QRect close = firmware.form()->pushButton_Close->geometry();
    // QRect::right() is left + width - 1, so a button at 220 with a width of 75 ends at 294. If
    // the button grows, its left edge has to move and not this one.
    EXPECT_EQ(close.right(), 220 + 75 - 1);
    EXPECT_EQ(close.top(), 180);
    EXPECT_EQ(close.height(), 23);
    EXPECT_GE(close.width(), 75);
    EXPECT_EQ(start.form()->buttonBox->standardButtons(), QDialogButtonBox::Ok);
    // The form itself asks for no modality. It is exec() that makes the dialog modal while it
    // runs.
    EXPECT_EQ(start.windowModality(), Qt::NonModal);
    EXPECT_FALSE(serial.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(serial.font().pointSize(), 12);
    EXPECT_EQ(serial.form()->labelEnterMowerSerialNo->font().pointSize(), 14);
    EXPECT_EQ(serial.form()->lineEditSerialNo->font().pointSize(), 14);
    EXPECT_EQ(serial.form()->labelSerialNoExample->textFormat(), Qt::MarkdownText);
    EXPECT_EQ(serial.form()->buttonBox->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    const QFont continueFont = result.form()->pushButton_continue->font();
    EXPECT_EQ(continueFont.family(), "Kavro Sans");
    EXPECT_EQ(continueFont.pointSize(), 16);
    EXPECT_TRUE(continueFont.bold());
    EXPECT_EQ(result.form()->pushButton_continue->minimumHeight(), 50);
    EXPECT_FALSE(result.form()->progressBar->isTextVisible());
    EXPECT_EQ(loading.form()->pushButton_RunBackground->minimumHeight(), 50);
    EXPECT_EQ(loading.form()->pushButton_Cancel->minimumHeight(), 50);
    EXPECT_EQ(loading.form()->pushButton_Cancel->text(), "Cancel");
    EXPECT_TRUE(popup.form()->m_Pic->text().isEmpty());
}

// Each dialog's descriptor object (its QObject child) holds its widgets under the
// ids the catalogues use; a widget under the wrong id would take another's text.
TEST_F(Dialogs, DescriptorObjectsRegisterTheirWidgetsUnderTheirIds)
{
    Dialog_Configure configure;
    Dialog_EnterSerialNo serial;
    FirmwareVersions versions;
    Dialog_FW_Versions firmware(&versions);
    // Declared before the dialog that is given its address, so that it outlives the dialog.
    QPalette palette;
    Dialog_EndServiceDock dock(&palette);
    // Looks among direct children only, so that an object nested deeper is not taken for the
    // dialog's own. The lambda returns a value and so can only use EXPECT; the ASSERT after the
    // four calls stops the test before a null pointer is used.
    auto texts = [](QDialog &d) {
        auto *t = d.findChild<gui_base *>(QString(), Qt::FindDirectChildrenOnly);
        EXPECT_NE(t, nullptr) << qPrintable(d.objectName());
        return t;
    };
    gui_base *c = texts(configure), *s = texts(serial), *f = texts(firmware), *k = texts(dock);
    ASSERT_TRUE(c && s && f && k);
    // Pointers are compared, so the registered label must be the very widget on the form and not
    // one with the same text.
    const std::pair<QLabel *, QLabel *> labels[] = {
        {c->getLabel(0), configure.form()->label_Language}, {c->getLabel(1), configure.form()->label_Country},
        {c->getLabel(2), configure.form()->label_Dealer},   {s->getLabel(0), serial.form()->labelEnterMowerSerialNo},
        {f->getLabel(0), firmware.form()->label},           {f->getLabel(1), firmware.form()->label_2},
        {f->getLabel(2), firmware.form()->label_3},         {f->getLabel(3), firmware.form()->label_4},
        {f->getLabel(4), firmware.form()->label_5},         {f->getLabel(5), firmware.form()->label_6},
    };
    for (const auto &row : labels)
        EXPECT_EQ(row.first, row.second) << qPrintable(row.second->objectName());
    EXPECT_EQ(f->getPushButton(0), firmware.form()->pushButton_Close);
    EXPECT_EQ(k->getRadioButton(0), dock.form()->radioButton_ServiceDock);
    EXPECT_EQ(k->getRadioButton(1), dock.form()->radioButton_CustomerDock);
}

// ---- model choice -------------------------------------------------------------

TEST_F(Dialogs, StartEntryTextsGiveTheirTypes)
{
    // The comparison respects case: "ostrel m" is not recognised and falls back to ALM_OSTREL_S,
    // as the empty text does. The two TKV models are accepted with and without "Zarbe" in front.
    const std::pair<const char *, E_ALM_Type> table[] = {
        {"Ostrel S", ALM_OSTREL_S},       {"Ostrel M", ALM_OSTREL_M},        {"Ostrel R", ALM_OSTREL_R},
        {"TKV40", ALM_ZARBE_TKV40},       {"Zarbe TKV40", ALM_ZARBE_TKV40},  {"TKV70", ALM_ZARBE_TKV70},
        {"Zarbe TKV70", ALM_ZARBE_TKV70}, {"Ostrel XK 30", ALM_OSTREL_XK30}, {"Ostrel SK 50", ALM_OSTREL_SK50},
        {"Ostrel MK 70", ALM_OSTREL_MK70}, {"ostrel m", ALM_OSTREL_S},       {"", ALM_OSTREL_S},
    };
    for (const auto &row : table)
        EXPECT_EQ(Dialog_Start::typeForEntry(row.first), row.second) << row.first;
}

TEST_F(Dialogs, StartOpensWithTheEditionsFirstModelAndItsPicture)
{
    Dialog_Start d;
    const Ui::Dialog_Start *ui = d.form();
    EXPECT_EQ(d.windowTitle(), "Select Model");
    EXPECT_FALSE(d.windowFlags() & Qt::WindowContextHelpButtonHint);
    // The first entry of the edition's list is selected on opening, so the order of the names in
    // the catalogue decides the starting type.
    if (build_settings::kIsPelix) {
        EXPECT_EQ(ui->comboBox_MowerSelect->count(), 2);
        EXPECT_EQ(ui->comboBox_MowerSelect->currentText(), "TKV40");
        EXPECT_EQ(d.getChosenType(), ALM_ZARBE_TKV40);
    } else {
        EXPECT_EQ(ui->comboBox_MowerSelect->count(), 8);
        EXPECT_EQ(ui->comboBox_MowerSelect->currentText(), "Ostrel S");
        EXPECT_EQ(d.getChosenType(), ALM_OSTREL_S);
    }
    EXPECT_FALSE(ui->pushButton_MowerImage->icon().isNull());
    EXPECT_EQ(ui->pushButton_MowerImage->iconSize(), QSize(220, 180));
    // An icon may return a pixmap smaller than the size asked for. The expected picture is
    // therefore scaled to the size that was actually returned.
    const QImage shown = ui->pushButton_MowerImage->icon().pixmap(QSize(220, 180)).toImage();
    const QString expected = build_settings::kIsPelix ? "://images/PELIX_ZARBE_FRONT_PAGE.png"
                                                      : "://images/KAVRO_OSTREL_K40_FRONT_PAGE.png";
    // QImage equality also takes the pixel format into account, hence the conversion; a different
    // scaling mode would change the pixels too.
    EXPECT_EQ(shown, QPixmap(expected).scaled(shown.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage()
                         .convertToFormat(shown.format()));
}

TEST_F(Dialogs, StartChoosingAnEntrySetsTypeAndPicture)
{
    Dialog_Start d;
    QComboBox *combo = d.form()->comboBox_MowerSelect;
    // The entries are replaced by three of the test's own, which makes the test independent of the
    // edition and shows that the type follows from the text of an entry and not from its position.
    combo->clear();
    combo->addItems({"Ostrel R", "Ostrel M", "Zarbe TKV70"});
    combo->setCurrentIndex(0);
    EXPECT_EQ(d.getChosenType(), ALM_OSTREL_R);
    const QImage r = d.form()->pushButton_MowerImage->icon().pixmap(QSize(220, 180)).toImage();
    combo->setCurrentIndex(1);
    EXPECT_EQ(d.getChosenType(), ALM_OSTREL_M);
    const QImage m = d.form()->pushButton_MowerImage->icon().pixmap(QSize(220, 180)).toImage();
    // The two models must have different pictures. Equal images would mean that the picture had
    // not followed the choice.
    EXPECT_NE(r, m);
    combo->setCurrentIndex(2);
    EXPECT_EQ(d.getChosenType(), ALM_ZARBE_TKV70);
}

TEST_F(Dialogs, StartEscapeDoesNotCloseAndOkGivesTheChosenType)
{
    Dialog_Start d;
    const int result = execWith(d, [&d] {
        // Sent while exec is running, where the Escape handling of a plain QDialog would reject it
        // and end the loop. The dialog has to remain visible so that OK can still be pressed.
        QTest::keyClick(&d, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(d.isVisible());
        d.form()->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(d.getChosenType(), build_settings::kIsPelix ? ALM_ZARBE_TKV40 : ALM_OSTREL_S);
}

TEST_F(Dialogs, StartCloseAsksAndNoKeepsTheDialogOpen)
{
    Dialog_Start d;
    QSignalSpy quit(&d, &Dialog_Start::SigQuitYAVO);
    d.show();
    // The answerer has to be in place before close(), because close() does not return until the
    // question it raises has been answered.
    ModalAnswerer no(QDialogButtonBox::NoRole);
    // Keeps the answerer from taking the model dialog itself for the box to answer.
    no.ignore(&d);
    d.close();
    EXPECT_EQ(no.answered(), 1);
    EXPECT_EQ(no.lastTitle(), "Quit?");
    EXPECT_EQ(no.lastText(), QString("Are you sure you want to close %1?")
                                 .arg(build_settings::kIsPelix ? "Zolt" : "YAVO"));
    EXPECT_TRUE(d.isVisible());
    // The quit signal belongs to Yes. After No nothing may be emitted, or the program would end
    // with the dialog still open.
    EXPECT_EQ(quit.count(), 0);
}

// The quit question speaks the current language, buttons included, and No leaves
// the technician's choice as it was.
TEST_F(Dialogs, StartQuitQuestionInTheCurrentLanguageAndNoKeepsTheChoice)
{
    LanguageWindow parent;
    Dialog_Start d(&parent);
    QComboBox *combo = d.form()->comboBox_MowerSelect;
    // The last entry differs from the one selected on opening, so a dialog that fell back to its
    // first entry would be noticed.
    combo->setCurrentIndex(combo->count() - 1);
    const E_ALM_Type chosen = d.getChosenType();
    ASSERT_TRUE(selectGerman());
    emit parent.languageChanged();
    d.show();
    QStringList buttons;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // A callback is used in place of a role so that the box can be examined before it is answered.
    // It returns false for a modal widget that is not a message box.
    ModalAnswerer no([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return false;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        for (QAbstractButton *b : box->buttons())
            buttons << b->text();
        // The click comes last: it closes the box, so title, text, icon and buttons have to be
        // read before it.
        return ModalAnswerer::clickRole(box, QDialogButtonBox::NoRole);
    });
    no.ignore(&d);
    d.close();
    EXPECT_EQ(title, languages::getString(STRINGID_QUITYAVO_TITLE));
    EXPECT_EQ(text, languages::getString(STRINGID_QUITYAVO_CONTENT).arg(build_settings::kIsPelix ? "Zolt" : "YAVO"));
    EXPECT_NE(title, "Quit?");
    EXPECT_EQ(icon, QMessageBox::Question);
    // The order of the buttons depends on the platform's layout, so both lists are sorted before
    // they are compared.
    buttons.sort();
    QStringList expected = {languages::getString(STRINGID_YES), languages::getString(STRINGID_NO)};
    expected.sort();
    EXPECT_EQ(buttons, expected);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.getChosenType(), chosen);
    EXPECT_EQ(combo->currentIndex(), combo->count() - 1);
}

TEST_F(Dialogs, StartCloseWithYesEmitsQuitAndEndsExecRejected)
{
    Dialog_Start d;
    QSignalSpy quit(&d, &Dialog_Start::SigQuitYAVO);
    ModalAnswerer yes(QDialogButtonBox::YesRole);
    yes.ignore(&d);
    // The close happens inside exec, so Yes has to end the loop as well as hide the dialog. The
    // caller sees Rejected, and the one quit signal tells it that the program should end.
    const int result = execWith(d, [&d] { d.close(); });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(quit.count(), 1);
    EXPECT_FALSE(d.isVisible());
}

// ---- serial number --------------------------------------------------------------

TEST_F(Dialogs, SerialCustomerEditionType4MaskCursorAndTyping)
{
    if (!build_settings::kIsPelix)
        GTEST_SKIP() << "the lettered form belongs to the customer edition";
    LanguageWindow parent;
    Dialog_EnterSerialNo d(&parent);
    MowerInfo mower;
    // The model has to be set before the dialog is opened, as it decides both the input form and
    // the example text.
    mower.type = ALM_ZARBE_TKV40;
    d.SetModel(mower);
    EXPECT_EQ(d.form()->labelSerialNoExample->text(), "KURV-1234567");
    const int result = execWith(d, [&d] {
        QLineEdit *edit = d.form()->lineEditSerialNo;
        // The window must be active before the field can hold the focus. settle() then lets the
        // deferred work finish, so the prefix is in place before any key is sent.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d, kActivationTimeoutMs));
        settle();
        EXPECT_EQ(edit->text(), "KURV-");
        // "KURV-" has five characters, so the cursor at 5 stands right behind the prefix and the
        // digits continue from there.
        EXPECT_EQ(edit->cursorPosition(), 5);
        QTest::keyClicks(edit, "1234567");
        EXPECT_EQ(edit->text(), "KURV-1234567");
        d.form()->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(d.GetSerialNumber(), "KURV-1234567");

    // The same dialog takes a second model: the example changes from KURV to KURF with nothing
    // else rebuilt.
    mower.type = ALM_ZARBE_TKV70;
    d.SetModel(mower);
    EXPECT_EQ(d.form()->labelSerialNoExample->text(), "KURF-1234567");
}

TEST_F(Dialogs, SerialMaskLengthsAndClickEmptiesTheField)
{
    Dialog_EnterSerialNo d;
    // The number of digits each model accepts: 10 for ALM_OSTREL_R and 9 for the others.
    QList<std::pair<E_ALM_Type, int>> table = {{ALM_OSTREL_R, 10}, {ALM_OSTREL_S, 9}, {ALM_OSTREL_M, 9},
                                               {ALM_OSTREL_XK30, 9}, {ALM_OSTREL_SK50, 9}, {ALM_OSTREL_MK70, 9}};
    // The maker edition takes the second family in the mower's own digit form.
    if (!build_settings::kIsPelix)
        table << std::make_pair(ALM_ZARBE_TKV40, 9) << std::make_pair(ALM_ZARBE_TKV70, 9);
    d.show();
    for (const auto &row : table) {
        MowerInfo mower;
        mower.type = row.first;
        d.SetModel(mower);
        QLineEdit *edit = d.form()->lineEditSerialNo;
        QTest::mouseClick(edit, Qt::LeftButton);
        // The cursor and the text are checked after the queued work has run, since the handling of
        // a click may not be finished when mouseClick returns.
        settle();
        // Twelve digits are more than any model takes. The surplus is dropped at the end: nine
        // places give "123456789" and ten give "1234567890".
        QTest::keyClicks(edit, "123456789012");
        EXPECT_EQ(edit->text(), QString("123456789012").left(row.second)) << row.first;
        // The field is full now, so this click shows that existing text is removed and the cursor
        // returns to the start, not to the place that was clicked.
        QTest::mouseClick(edit, Qt::LeftButton);
        settle();
        EXPECT_TRUE(edit->text().isEmpty()) << row.first;
        EXPECT_EQ(edit->cursorPosition(), 0) << row.first;
    }
    // The forms made of digits alone have no example text.
    EXPECT_TRUE(d.form()->labelSerialNoExample->text().isEmpty());
}

TEST_F(Dialogs, SerialCancelStoresTheTextToo)
{
    Dialog_EnterSerialNo d;
    MowerInfo mower;
    mower.type = ALM_OSTREL_S;
    d.SetModel(mower);
    const int result = execWith(d, [&d] {
        QTest::keyClicks(d.form()->lineEditSerialNo, "123456789");
        d.form()->buttonBox->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    // The number is stored however the dialog ends. A caller must look at the result of exec to
    // learn whether it was confirmed; a filled number does not show that.
    EXPECT_EQ(d.GetSerialNumber(), "123456789");
}

// ---- firmware versions ----------------------------------------------------------

TEST_F(Dialogs, FirmwareVersionsShowsSixValuesWithTheHardwareRevisionLast)
{
    FirmwareVersions versions;
    // Each value is 100 plus its index, so the number in a field shows which entry it came from.
    // Two entries are then replaced to cover zero and a negative value.
    for (int i = 0; i < FirmwareVersions::kCount; ++i)
        versions.version[i] = 100 + i;
    versions.version[FirmwareVersions::kUc2Firmware] = 0;
    versions.version[FirmwareVersions::kBaseStation] = -3;
    LanguageWindow parent;
    Dialog_FW_Versions d(&versions, &parent);
    const Ui::Dialog_FW_Versions *ui = d.form();
    // The dialog already has its versions, yet the fields stay empty: updateDialogData() has to be
    // called before anything is displayed.
    for (QLineEdit *e : {ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4, ui->lineEdit_5, ui->lineEdit_6}) {
        EXPECT_TRUE(e->text().isEmpty());
        EXPECT_TRUE(e->isReadOnly());
    }
    d.updateDialogData();
    EXPECT_EQ(ui->lineEdit->text(), "100");
    // Zero is displayed as a number and not as an empty field, and the negative value below keeps
    // its sign.
    EXPECT_EQ(ui->lineEdit_2->text(), "0");
    EXPECT_EQ(ui->lineEdit_3->text(), "-3");
    EXPECT_EQ(ui->lineEdit_4->text(), "103");
    EXPECT_EQ(ui->lineEdit_5->text(), "104");
    // The sixth row is the hardware revision (the seventh value), not the sixth value.
    EXPECT_EQ(ui->lineEdit_6->text(), "106");
    // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
    EXPECT_EQ(d.minimumSize(), QSize(308, 210));
    EXPECT_EQ(d.maximumSize(), QSize(308, 210));
    EXPECT_EQ(d.windowTitle(), "Mower Firmware Versions");
    EXPECT_EQ(ui->label_6->text(), "Main PCB HW Version:");
    EXPECT_EQ(ui->pushButton_Close->text(), "Close");
    d.show();
    ui->pushButton_Close->click();
    EXPECT_FALSE(d.isVisible());
}

// ---- test result ----------------------------------------------------------------

TEST_F(Dialogs, TestResultColourByResult)
{
    QPixmap picture(32, 32);
    picture.fill(Qt::blue);
    // Only 1 counts as passed. The values 0, 2 and -1 are red alike, so a result outside the usual
    // two is not taken for a success.
    const std::pair<int, const char *> table[] = {{1, "background-color: green;"}, {0, "background-color: red;"},
                                                  {2, "background-color: red;"}, {-1, "background-color: red;"}};
    for (const auto &row : table) {
        Dialog_TestResult d(row.first, &picture);
        EXPECT_EQ(d.form()->label_testResult->styleSheet(), row.second) << row.first;
        EXPECT_EQ(d.form()->pushButton_continue->text(), "CONTINUE");
        EXPECT_EQ(d.windowTitle(), "Individual Test Result");
        // In Qt 5, pixmap() returns a pointer that is null as long as the label has no picture.
        ASSERT_NE(d.form()->label_testResult->pixmap(), nullptr);
    }
    // The picture may be null, and the box is still complete with its countdown bar.
    Dialog_TestResult noPicture(1, nullptr);
    EXPECT_EQ(noPicture.form()->progressBar->maximum(), 5000);
}

TEST_F(Dialogs, TestResultContinueClosesAtTheNextTick)
{
    Dialog_TestResult d(1, nullptr);
    int progressAtClick = -1;
    const int result = execWith(d, [&d, &progressAtClick] {
        // Read just before the click, as ticks may have been counted by then.
        progressAtClick = d.progress();
        d.form()->pushButton_continue->click();
    });
    EXPECT_NE(result, -99) << "the box stayed open after CONTINUE";
    // However late the ticks come, the first one after the click closes the box
    // without counting on.
    EXPECT_EQ(d.progress(), progressAtClick);
    // Well below the full 5000, so it was the click that ended the box and not the countdown.
    EXPECT_LT(d.progress(), 1000);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(Dialogs, TestResultClosesItselfWhenTheCountdownRunsOut)
{
    Dialog_TestResult d(0, nullptr);
    QElapsedTimer clock;
    clock.start();
    // Set here in place of execWith, whose limit of 3000 would cut the countdown short.
    QTimer::singleShot(8000, &d, [&d] { d.done(-99); });
    const int result = d.exec();
    EXPECT_NE(result, -99) << "the box did not close on its own";
    EXPECT_EQ(d.progress(), Dialog_TestResult::kCountdownMs);
    EXPECT_EQ(d.form()->progressBar->value(), Dialog_TestResult::kCountdownMs);
    // Less than the nominal 5000, because timers may fire somewhat early. It still rules out a box
    // that closes at once.
    EXPECT_GE(clock.elapsed(), 4000);
}

// ---- loading --------------------------------------------------------------------

TEST_F(Dialogs, LoadingCloseButtonIsIgnoredUntilCloseLoading)
{
    Dialog_loading d;
    // The function returns the dialog itself, so calls can be chained on it.
    EXPECT_EQ(d.SetTitleAndMessage("Downloading", "Preparing to start"), &d);
    EXPECT_EQ(d.windowTitle(), "Downloading");
    EXPECT_EQ(d.form()->label_2->text(), "Downloading: Preparing to start");
    EXPECT_EQ(d.form()->pushButton_RunBackground->text(), "Run in Background");
    d.UpdateMessage("manual.pdf");
    // UpdateMessage replaces the part behind the colon and keeps the title that was set before, so
    // progress texts need not repeat it.
    EXPECT_EQ(d.form()->label_2->text(), "Downloading: manual.pdf");
    ASSERT_NE(d.animation(), nullptr);
    EXPECT_EQ(d.animation()->state(), QMovie::Running);
    d.show();
    // A normal close request is refused, and the dialog stays until the program calls
    // CloseLoading.
    d.close();
    EXPECT_TRUE(d.isVisible());
    d.CloseLoading();
    EXPECT_FALSE(d.isVisible());
    // CloseLoading clears the text too, so the next download does not open with the old message.
    EXPECT_TRUE(d.form()->label_2->text().isEmpty());
    // The permission is used up: the next download's close button is ignored again.
    d.show();
    d.close();
    EXPECT_TRUE(d.isVisible());
    d.CloseLoading();
}

TEST_F(Dialogs, LoadingCancelEmitsAndHidesRunInBackgroundOnlyHides)
{
    Dialog_loading d;
    QSignalSpy cancel(&d, &Dialog_loading::cancelLoadingOperation);
    d.SetTitleAndMessage("Downloading", "x");
    const int result = execWith(d, [&d] { d.form()->pushButton_Cancel->click(); });
    // The exact result does not matter here, just that the button ended the loop and not the time
    // limit.
    EXPECT_NE(result, -99);
    EXPECT_EQ(cancel.count(), 1);
    EXPECT_FALSE(d.isVisible());
    // The same dialog is run a second time. The count stays at 1, so hiding it does not cancel the
    // work that is going on.
    execWith(d, [&d] { d.form()->pushButton_RunBackground->click(); });
    EXPECT_EQ(cancel.count(), 1);
    EXPECT_FALSE(d.isVisible());
}

// ---- picture pop-up and dock choice ----------------------------------------------

TEST_F(Dialogs, PopupShowsPictureAndTitle)
{
    Dialog_PopupPic d;
    // There is no title until SetTitle is called; the caller has to supply both title and picture.
    EXPECT_TRUE(d.windowTitle().isEmpty());
    d.SetTitle("Authenticate");
    d.SetPicture(QPixmap("://images/authenticating.png"));
    EXPECT_EQ(d.windowTitle(), "Authenticate");
    ASSERT_NE(d.form()->m_Pic->pixmap(), nullptr);
    EXPECT_FALSE(d.form()->m_Pic->pixmap()->isNull());
}

TEST_F(Dialogs, DockChoiceFramesTheChosenPictureInThePaletteColour)
{
    QPalette palette;
    // The frame takes its colour from the Base role: 85 is hexadecimal 55, so (0, 85, 0) appears
    // in the style sheet as #005500.
    palette.setColor(QPalette::All, QPalette::Base, QColor(0, 85, 0));
    LanguageWindow parent;
    Dialog_EndServiceDock d(&palette, &parent);
    // The customer dock, choice 1, is selected on opening. The choice numbers match the ids of the
    // radio buttons in the catalogue, with 0 for the service dock.
    EXPECT_EQ(d.getChoice(), 1);
    EXPECT_EQ(d.windowTitle(), "Select used dock in service");
    EXPECT_EQ(d.form()->radioButton_ServiceDock->text(), "Service Dock");
    EXPECT_EQ(d.form()->pushButton_CustomerDock->styleSheet(), "border: 2px solid #005500;");
    EXPECT_EQ(d.form()->pushButton_ServiceDock->styleSheet(), "background-color: #cbcbcb; border: none;");
    EXPECT_FALSE(d.form()->pushButton_ServiceDock->icon().isNull());
    // The picture buttons and the radio buttons are two ways to the same choice. A click on the
    // picture has to move the radio button and the frame along with it.
    d.form()->pushButton_ServiceDock->click();
    EXPECT_EQ(d.getChoice(), 0);
    EXPECT_TRUE(d.form()->radioButton_ServiceDock->isChecked());
    EXPECT_EQ(d.form()->pushButton_ServiceDock->styleSheet(), "border: 2px solid #005500;");
    d.form()->radioButton_CustomerDock->click();
    EXPECT_EQ(d.getChoice(), 1);
}

TEST_F(Dialogs, DialogTitlesFollowALanguageChange)
{
    LanguageWindow parent;
    FirmwareVersions versions;
    Dialog_FW_Versions fw(&versions, &parent);
    Dialog_EnterSerialNo sn(&parent);
    Dialog_Start start(&parent);
    QPalette palette;
    Dialog_EndServiceDock dock(&palette, &parent);
    ASSERT_TRUE(selectGerman());
    // One signal reaches all four dialogs, as they share the parent.
    emit parent.languageChanged();
    EXPECT_EQ(fw.windowTitle(), languages::getString(STRINGID_FWVERSIONS_DIALOGTITLE));
    EXPECT_EQ(fw.form()->pushButton_Close->text(), languages::getString(STRINGID_FWVERSIONS_CLOSE));
    EXPECT_EQ(sn.windowTitle(), languages::getString(STRINGID_ENTERSERIALNO_DIALOGTITLE));
    EXPECT_EQ(sn.form()->labelEnterMowerSerialNo->text(), languages::getString(STRINGID_ENTERSERIALNO_LABEL));
    EXPECT_EQ(start.windowTitle(), languages::getString(STRINGID_SELECT_MODEL));
    // Model names are not translated. The type is found from the entry's text, so a translated
    // name would no longer be recognised.
    EXPECT_EQ(start.form()->comboBox_MowerSelect->itemText(0), build_settings::kIsPelix ? "TKV40" : "Ostrel S");
    EXPECT_EQ(dock.form()->radioButton_CustomerDock->text(),
              languages::getString(STRINGID_ENDSERVICEDOCK_CUSTOMERDOCK));
    EXPECT_NE(fw.windowTitle(), "Mower Firmware Versions");
}

TEST_F(Dialogs, FirmwareVersionsWidensForLongCaptionsButStaysFixed)
{
    LanguageWindow parent;
    FirmwareVersions versions;
    Dialog_FW_Versions d(&versions, &parent);
    // Shown before the language changes, so the new captions meet a dialog that has already been
    // laid out.
    d.show();
    QApplication::processEvents();
    ASSERT_TRUE(selectGerman());
    emit parent.languageChanged();
    QApplication::processEvents();
    // The size may grow beyond 308, but minimum and maximum have to move together for the dialog
    // to stay fixed.
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_GE(d.width(), 308);
    const Ui::Dialog_FW_Versions *ui = d.form();
    // A label narrower than its size hint would cut its text off.
    for (QLabel *label : {ui->label, ui->label_2, ui->label_3, ui->label_4, ui->label_5, ui->label_6})
        EXPECT_GE(label->width(), label->sizeHint().width()) << qPrintable(label->text());
    EXPECT_LE(ui->pushButton_Close->geometry().right(), d.width());
    EXPECT_GE(ui->pushButton_Close->width(), ui->pushButton_Close->sizeHint().width());

    // A larger font given after construction is caught when the dialog opens.
    restoreLanguages();
    // The dialog has to be hidden first: the width is worked out again on opening, and show() on a
    // visible dialog would not open it anew.
    d.hide();
    QFont big = ui->label_6->font();
    big.setPointSize(big.pointSize() * 2);
    for (QLabel *label : {ui->label, ui->label_2, ui->label_3, ui->label_4, ui->label_5, ui->label_6})
        label->setFont(big);
    d.show();
    QApplication::processEvents();
    for (QLabel *label : {ui->label, ui->label_2, ui->label_3, ui->label_4, ui->label_5, ui->label_6})
        EXPECT_GE(label->width(), label->sizeHint().width()) << qPrintable(label->text());
}

#include "test_dialogs.moc"
