/*
 * Checks the main window's form and the gui_mainwindow object that fills it with texts and
 * colours. FormWindow builds the form, notes which click slot ran and offers the languageChanged
 * signal. The MainForm tests examine the form alone: names, sizes, palettes and slot connections.
 * The MainWindowTexts tests add gui_mainwindow, whose constructor registers the widgets and
 * applies the catalogue for the edition chosen by build_settings::kIsPelix, then emit
 * languageChanged to see what is applied again. FormWindow is declared in a source file, so its
 * generated moc code is included at the end.
 */
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "dialogs/gui_mainwindow.h"
#include "languages/languages.h"
#include "german.h"
#include "ui_mainwindow.h"
#include "yavo_build_settings.h"

namespace {

// Stands in for the program's main window: the form connects the on_ slots by
// object name, and the descriptor object follows languageChanged().
class FormWindow : public QMainWindow
{
    Q_OBJECT

public:
    // setupUi creates the children and then connects slots by name, in the form on_<object
    // name>_<signal>. Renaming a widget or a slot on one side alone still compiles but loses the
    // connection.
    FormWindow() { ui.setupUi(this); }
    Ui::MainWindow ui;
    // One word per slot call, in call order, so a slot connected twice would leave two entries.
    QStringList clicked;

signals:
    // Nothing in this class emits it; a test does so by hand after switching the language.
    void languageChanged();

public slots:
    void on_pushButtonConnect_clicked() { clicked << "connect"; }
    void on_m_pushButtonTest_clicked() { clicked << "test"; }
    void on_m_pushButton_Home_clicked() { clicked << "home"; }
    void on_m_pushButtonSet_clicked() { clicked << "set"; }
    void on_m_pushButtonUpdate_clicked() { clicked << "update"; }
    void on_m_pushButtonWork_clicked() { clicked << "work"; }
    // The recorded word is not always taken from the object name: pushButton is noted as "manual"
    // and toolButton as "configure".
    void on_pushButton_clicked() { clicked << "manual"; }
    void on_pushButton_Finish_clicked() { clicked << "finish"; }
    void on_pushButtonAbout_clicked() { clicked << "about"; }
    void on_toolButton_clicked() { clicked << "configure"; }
};

// A widget's object name and the class name that its meta-object must report.
struct Named {
    const char *name;
    const char *className;
};

}  // namespace

// Searches by the name string at run time, because connecting slots by name relies on that string
// and not on the C++ member. The class must match exactly, so a subclass would fail;
// m_widget_CommsIcon, for instance, has to be a QLabel.
TEST(MainForm, EveryNamedWidgetExistsWithItsType)
{
    FormWindow w;
    const Named table[] = {
        {"centralWidget", "QWidget"}, {"labelTitle", "QLabel"}, {"toolButton", "QToolButton"},
        {"label_Logo", "QLabel"}, {"groupBox_2", "QGroupBox"}, {"m_pushButton_Home", "QPushButton"},
        {"m_pushButtonTest", "QPushButton"}, {"m_pushButtonUpdate", "QPushButton"},
        {"m_pushButtonSet", "QPushButton"}, {"m_pushButtonWork", "QPushButton"},
        {"pushButton_Finish", "QPushButton"}, {"groupBox_3", "QGroupBox"}, {"m_LineEditStatus", "QLineEdit"},
        {"groupBox_4", "QGroupBox"}, {"pushButtonAbout", "QPushButton"}, {"pushButton", "QPushButton"},
        {"m_stackedWidget", "QStackedWidget"}, {"m_Mower_Tab_Page", "QWidget"}, {"m_ActionsTab", "QTabWidget"},
        {"m_Info_Tab", "QWidget"}, {"m_Mower_Image_page", "QWidget"}, {"lineEdit_PromptToStart", "QLineEdit"},
        {"m_Mower_Image", "QLabel"}, {"m_Mower_Info", "QWidget"}, {"groupBox_5", "QGroupBox"},
        {"m_textEdit_Revision_Info", "QTextEdit"}, {"groupBox", "QGroupBox"}, {"m_textEdit_History", "QTextEdit"},
        {"groupBox_6", "QGroupBox"}, {"m_comboBox_errorList_uC1", "QComboBox"}, {"groupBox_Mower", "QGroupBox"},
        {"label_Model", "QLabel"}, {"label_Revision", "QLabel"}, {"label_RevIcon", "QLabel"}, {"label_3", "QLabel"},
        {"label", "QLabel"}, {"label_Battery", "QLabel"}, {"lineEdit_ALM_Type", "QLineEdit"},
        {"m_lineEditRevision", "QLineEdit"}, {"m_lineEditSerialNumber", "QLineEdit"},
        {"m_lineEditBatteryVoltage", "QLineEdit"}, {"groupBox_Tool", "QGroupBox"},
        {"label_YAVO_Version", "QLabel"}, {"groupBox_Connection", "QGroupBox"},
        {"m_comboBoxCommPort", "QComboBox"}, {"pushButtonConnect", "QPushButton"},
        {"m_widget_CommsIcon", "QLabel"}, {"mainToolBar", "QToolBar"}, {"statusBar", "QStatusBar"},
    };
    for (const Named &n : table) {
        QObject *o = w.findChild<QObject *>(QString::fromLatin1(n.name));
        // ASSERT rather than EXPECT, since the next line dereferences the pointer.
        ASSERT_NE(o, nullptr) << n.name;
        EXPECT_STREQ(o->metaObject()->className(), n.className) << n.name;
    }
}

// The window is not shown here, so these are the values setupUi left behind, before gui_mainwindow
// has replaced any text.
TEST(MainForm, InitialStateSizesAndPages)
{
    FormWindow w;
    const Ui::MainWindow &ui = w.ui;
    EXPECT_EQ(w.objectName(), "MainWindow");
    EXPECT_EQ(w.size(), QSize(1152, 900));
    EXPECT_EQ(w.windowTitle(), "YAVO");
    // The form opens on the picture page, although the tab page is the one with index 0.
    EXPECT_EQ(ui.m_stackedWidget->currentWidget(), ui.m_Mower_Image_page);
    EXPECT_EQ(ui.m_stackedWidget->widget(0), ui.m_Mower_Tab_Page);
    EXPECT_EQ(ui.m_stackedWidget->widget(2), ui.m_Mower_Info);
    EXPECT_FALSE(ui.m_ActionsTab->isEnabled());
    EXPECT_EQ(ui.m_ActionsTab->count(), 1);
    EXPECT_EQ(ui.m_ActionsTab->tabText(0), "Tab 1");
    EXPECT_EQ(ui.m_ActionsTab->minimumHeight(), 585);
    EXPECT_TRUE(ui.m_LineEditStatus->text().isEmpty());
    // The four leading spaces belong to the form's own text. They are gone once the catalogue text
    // has been applied.
    EXPECT_EQ(ui.labelTitle->text(), "    Quillanor");
    EXPECT_EQ(ui.labelTitle->font().pointSize(), 17);
    EXPECT_TRUE(ui.labelTitle->font().bold());
    EXPECT_EQ(ui.lineEdit_PromptToStart->text(), QString::fromUtf8("Select ‘Diagnostic’ button to start!"));
    // An equal minimum and maximum pins the size, so no layout can stretch or squeeze the picture.
    EXPECT_EQ(ui.m_Mower_Image->minimumSize(), QSize(400, 300));
    EXPECT_EQ(ui.m_Mower_Image->maximumSize(), QSize(400, 300));
    EXPECT_EQ(ui.m_widget_CommsIcon->minimumSize(), QSize(47, 47));
    EXPECT_EQ(ui.m_widget_CommsIcon->text(), "TextLabel");
    EXPECT_EQ(ui.pushButtonConnect->iconSize(), QSize(120, 40));
    EXPECT_EQ(ui.pushButtonConnect->minimumWidth(), 130);
    EXPECT_EQ(ui.pushButtonConnect->maximumWidth(), 130);
    EXPECT_EQ(ui.groupBox_Connection->maximumSize(), QSize(350, 100));
    // The ampersand marks the keyboard shortcut and is part of what text() returns.
    EXPECT_EQ(ui.m_pushButtonSet->text(), "&Settings");
    EXPECT_EQ(ui.pushButton->text(), "User &Manual");
    for (QLineEdit *e : {ui.lineEdit_ALM_Type, ui.m_lineEditRevision, ui.m_lineEditSerialNumber,
                         ui.m_lineEditBatteryVoltage})
        EXPECT_TRUE(e->isReadOnly());
    // Two checks are needed: the pointer is null if the label has no pixmap at all, while an image
    // that could not be loaded gives a pixmap that is itself null.
    ASSERT_NE(ui.m_Mower_Image->pixmap(), nullptr);
    EXPECT_FALSE(ui.m_Mower_Image->pixmap()->isNull());
    ASSERT_NE(ui.label_Logo->pixmap(), nullptr);
    EXPECT_FALSE(ui.label_Logo->pixmap()->isNull());
}

TEST(MainForm, PalettesOfPanelFieldsPortTabsAndPrompt)
{
    FormWindow w;
    const Ui::MainWindow &ui = w.ui;
    const QColor green(0, 85, 0), white(255, 255, 255), grey(120, 120, 120);
    // The casts give the braced list a single element type; QLabel and QGroupBox pointers together
    // would not let it be deduced.
    for (QWidget *panel : {static_cast<QWidget *>(ui.labelTitle), static_cast<QWidget *>(ui.groupBox_Mower),
                           static_cast<QWidget *>(ui.groupBox_Tool), static_cast<QWidget *>(ui.groupBox_Connection)}) {
        const QPalette p = panel->palette();
        EXPECT_EQ(p.color(QPalette::Active, QPalette::WindowText), white) << qPrintable(panel->objectName());
        EXPECT_EQ(p.color(QPalette::Disabled, QPalette::WindowText), grey) << qPrintable(panel->objectName());
        EXPECT_EQ(p.color(QPalette::Inactive, QPalette::Window), green) << qPrintable(panel->objectName());
        // A plain widget paints its Window colour only with this flag on, so the palette alone
        // would not make the panel green.
        EXPECT_TRUE(panel->autoFillBackground());
    }
    EXPECT_EQ(ui.m_lineEditSerialNumber->palette().color(QPalette::Disabled, QPalette::Base), green);
    EXPECT_EQ(ui.m_lineEditSerialNumber->palette().color(QPalette::Active, QPalette::Base), white);
    EXPECT_EQ(ui.m_comboBoxCommPort->palette().color(QPalette::Active, QPalette::Window), green);
    EXPECT_EQ(ui.m_ActionsTab->palette().color(QPalette::Disabled, QPalette::AlternateBase), QColor(255, 255, 0));
    const QPalette prompt = ui.lineEdit_PromptToStart->palette();
    EXPECT_EQ(prompt.color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(prompt.color(QPalette::Active, QPalette::Text), QColor(0, 0, 211));
    // The fourth number is the alpha value: 128 of 255 makes the placeholder about half
    // transparent, in the same blue as the text.
    EXPECT_EQ(prompt.color(QPalette::Active, QPalette::PlaceholderText), QColor(0, 0, 211, 128));
    EXPECT_EQ(prompt.color(QPalette::Disabled, QPalette::PlaceholderText), QColor(0, 0, 0, 128));
}

// The form's five palettes, colour group by colour group: a colour lost from one
// group shows only when the window is inactive or a widget disabled.
TEST(MainForm, EveryPaletteColourInEveryGroup)
{
    FormWindow w;
    const Ui::MainWindow &ui = w.ui;
    const QColor green(0, 85, 0), white(255, 255, 255), grey(120, 120, 120), yellow(255, 255, 0);
    const QPalette::ColorGroup A = QPalette::Active, I = QPalette::Inactive, D = QPalette::Disabled;
    // One expected colour for one role in one colour group of one widget.
    struct Row {
        QWidget *widget;
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
        QColor colour;
    };
    // The loops below collect 66 rows: 9 for each of the 4 panels, 3 for each of the 5 fields, 6
    // for the port box and the tabs together, and 9 for the prompt.
    QList<Row> table;
    for (QWidget *panel : {static_cast<QWidget *>(ui.labelTitle), static_cast<QWidget *>(ui.groupBox_Mower),
                           static_cast<QWidget *>(ui.groupBox_Tool), static_cast<QWidget *>(ui.groupBox_Connection)}) {
        table << Row{panel, A, QPalette::WindowText, white} << Row{panel, I, QPalette::WindowText, white}
              << Row{panel, D, QPalette::WindowText, grey};
        for (QPalette::ColorGroup g : {A, I, D})
            table << Row{panel, g, QPalette::Base, green} << Row{panel, g, QPalette::Window, green};
    }
    // Fields are white in an active or inactive window and take the panel's green only when
    // disabled. A mix-up of Inactive and Disabled would show up here.
    for (QWidget *field : {static_cast<QWidget *>(ui.lineEdit_ALM_Type), static_cast<QWidget *>(ui.m_lineEditRevision),
                           static_cast<QWidget *>(ui.m_lineEditSerialNumber),
                           static_cast<QWidget *>(ui.m_lineEditBatteryVoltage), static_cast<QWidget *>(ui.m_comboBoxCommPort)})
        table << Row{field, A, QPalette::Base, white} << Row{field, I, QPalette::Base, white}
              << Row{field, D, QPalette::Base, green};
    // The port box appears in both loops: its Base colour is covered above, its Window colour
    // here.
    for (QPalette::ColorGroup g : {A, I, D})
        table << Row{ui.m_comboBoxCommPort, g, QPalette::Window, green}
              << Row{ui.m_ActionsTab, g, QPalette::AlternateBase, yellow};
    QWidget *prompt = ui.lineEdit_PromptToStart;
    for (QPalette::ColorGroup g : {A, I})
        table << Row{prompt, g, QPalette::WindowText, QColor(0, 0, 255)} << Row{prompt, g, QPalette::Text, QColor(0, 0, 211)}
              << Row{prompt, g, QPalette::PlaceholderText, QColor(0, 0, 211, 128)};
    // The disabled prompt loses its blue: the texts turn grey and the placeholder becomes half
    // transparent black.
    table << Row{prompt, D, QPalette::WindowText, grey} << Row{prompt, D, QPalette::Text, grey}
          << Row{prompt, D, QPalette::PlaceholderText, QColor(0, 0, 0, 128)};
    // EXPECT lets the loop go on after a mismatch, so one run reports every wrong colour with its
    // widget, group and role.
    for (const Row &row : table)
        EXPECT_EQ(row.widget->palette().color(row.group, row.role), row.colour)
            << qPrintable(row.widget->objectName()) << " group " << row.group << " role " << row.role;
    EXPECT_FALSE(ui.m_ActionsTab->autoFillBackground());
    EXPECT_TRUE(ui.lineEdit_PromptToStart->autoFillBackground());
}

// Sizes, policies, fonts and alignments that carry the window's look.
TEST(MainForm, LayoutPropertiesOfTheRows)
{
    FormWindow w;
    const Ui::MainWindow &ui = w.ui;
    EXPECT_EQ(w.font().pointSize(), 10);
    // Equal limits fix the title's height at 50, while its Expanding policy lets it take spare
    // width.
    EXPECT_EQ(ui.labelTitle->minimumHeight(), 50);
    EXPECT_EQ(ui.labelTitle->maximumHeight(), 50);
    EXPECT_EQ(ui.labelTitle->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(ui.labelTitle->textFormat(), Qt::PlainText);
    EXPECT_EQ(ui.toolButton->minimumSize(), QSize(31, 28));
    EXPECT_EQ(ui.toolButton->text(), "...");
    EXPECT_EQ(ui.label_Logo->maximumSize(), QSize(140, 50));
    EXPECT_TRUE(ui.label_Logo->hasScaledContents());
    EXPECT_EQ(ui.label_Logo->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    // These six boxes share a height limit and a font size; changing one of them alone would make
    // the rows look uneven.
    for (QGroupBox *box : {ui.groupBox_2, ui.groupBox_3, ui.groupBox_4, ui.groupBox_Mower, ui.groupBox_Tool,
                           ui.groupBox_Connection}) {
        EXPECT_EQ(box->maximumHeight(), 100) << qPrintable(box->objectName());
        EXPECT_EQ(box->font().pointSize(), 12) << qPrintable(box->objectName());
    }
    EXPECT_EQ(ui.groupBox_Tool->minimumWidth(), 100);
    EXPECT_EQ(ui.m_LineEditStatus->minimumWidth(), 300);
    EXPECT_EQ(ui.m_LineEditStatus->font().pointSize(), 14);
    EXPECT_EQ(ui.m_LineEditStatus->alignment(), Qt::AlignCenter);
    EXPECT_EQ(ui.label_YAVO_Version->font().pointSize(), 14);
    EXPECT_EQ(ui.label_YAVO_Version->text(), "-");
    EXPECT_EQ(ui.lineEdit_PromptToStart->font().pointSize(), 16);
    EXPECT_FALSE(ui.lineEdit_PromptToStart->hasFrame());
    EXPECT_EQ(ui.m_comboBoxCommPort->minimumSize(), QSize(100, 30));
    EXPECT_EQ(ui.m_comboBoxCommPort->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(ui.pushButtonConnect->minimumHeight(), 30);
    EXPECT_EQ(ui.pushButtonConnect->maximumHeight(), 50);
    EXPECT_TRUE(ui.pushButtonConnect->text().isEmpty());
    EXPECT_EQ(ui.m_widget_CommsIcon->maximumSize(), QSize(47, 47));
    EXPECT_EQ(ui.label_Revision->maximumWidth(), 40);
    for (QLineEdit *e : {ui.lineEdit_ALM_Type, ui.m_lineEditRevision, ui.m_lineEditSerialNumber,
                         ui.m_lineEditBatteryVoltage})
        EXPECT_EQ(e->minimumHeight(), 30) << qPrintable(e->objectName());
    // Each rectangle is x, y, width and height relative to the widget's parent. The values are
    // exact, so moving or resizing one of these widgets in the form means changing its row here.
    const std::pair<QWidget *, QRect> fixed[] = {
        {ui.groupBox_5, QRect(210, 20, 281, 271)},  {ui.groupBox, QRect(210, 310, 281, 271)},
        {ui.groupBox_6, QRect(520, 20, 281, 271)},  {ui.m_textEdit_Revision_Info, QRect(10, 20, 261, 231)},
        {ui.m_textEdit_History, QRect(10, 20, 261, 231)}, {ui.m_comboBox_errorList_uC1, QRect(10, 20, 261, 231)},
    };
    for (const auto &row : fixed)
        EXPECT_EQ(row.first->geometry(), row.second) << qPrintable(row.first->objectName());

    // The stretch factors share the width out between the boxes of a row.
    const std::pair<QBoxLayout *, QList<int>> stretches[] = {
        {ui.horizontalLayout_ActionRow, {1, 2, 1}},
        {ui.horizontalLayout_Panel, {1, 0, 1}},
        {ui.horizontalLayout_Connection, {1, 1, 0}},
    };
    // Factors 1, 2, 1 offer the middle item twice the share of its neighbours, as far as size
    // limits allow. An item with factor 0 beside others above 0 gets no share of the stretch.
    for (const auto &row : stretches) {
        for (int i = 0; i < row.second.size(); ++i)
            EXPECT_EQ(row.first->stretch(i), row.second[i]) << qPrintable(row.first->objectName()) << " item " << i;
    }
    EXPECT_EQ(ui.gridLayout->spacing(), 6);
    EXPECT_EQ(ui.gridLayout->contentsMargins(), QMargins(0, 0, 0, 0));
    EXPECT_EQ(ui.horizontalLayout_Tools->spacing(), 5);
    EXPECT_EQ(ui.horizontalLayout_Connection->spacing(), 8);
    EXPECT_EQ(w.toolBarArea(ui.mainToolBar), Qt::TopToolBarArea);
    EXPECT_EQ(ui.m_ActionsTab->currentIndex(), 0);
}

// Covers the connection by name from the widget's side. click() emits clicked() directly, so the
// slot has already run when the list is compared.
TEST(MainForm, ButtonsReachTheSlotOfTheirObjectName)
{
    FormWindow w;
    const Ui::MainWindow &ui = w.ui;
    // QAbstractButton is the common base that lets the tool button share a table with the push
    // buttons.
    const std::pair<QAbstractButton *, const char *> table[] = {
        {ui.pushButtonConnect, "connect"}, {ui.m_pushButtonTest, "test"},     {ui.m_pushButton_Home, "home"},
        {ui.m_pushButtonSet, "set"},       {ui.m_pushButtonUpdate, "update"}, {ui.m_pushButtonWork, "work"},
        {ui.pushButton, "manual"},         {ui.pushButton_Finish, "finish"},  {ui.pushButtonAbout, "about"},
        {ui.toolButton, "configure"},
    };
    for (const auto &row : table) {
        // Emptied for each row, so the comparison sees only the slots called by this one button. A
        // wrong slot, a second call or no call at all makes it fail.
        w.clicked.clear();
        // click() does nothing on a disabled button, so each of these buttons must also be enabled
        // in the fresh form.
        row.first->click();
        EXPECT_EQ(w.clicked, QStringList({row.second})) << qPrintable(row.first->objectName());
    }
}

// Checks the picture's real size after layouts have run, not just its limits. The window therefore
// has to be shown, and it is resized both up and back down.
TEST(MainForm, StartPageKeepsThePictureSizeWhenTheWindowGrows)
{
    FormWindow w;
    w.show();
    w.resize(1600, 1200);
    // Layout work triggered by the resize may still be waiting in the event queue; without this
    // call the size could be read too early.
    QApplication::processEvents();
    EXPECT_EQ(w.ui.m_Mower_Image->size(), QSize(400, 300));
    w.resize(1152, 900);
    QApplication::processEvents();
    EXPECT_EQ(w.ui.m_Mower_Image->size(), QSize(400, 300));
    // With the window back at its first size, the boxes around the start page must still be on
    // display.
    EXPECT_TRUE(w.ui.groupBox_Mower->isVisible());
    EXPECT_TRUE(w.ui.groupBox_2->isVisible());
}

// Adds nothing to EnglishTexts; the derived class gives these tests a suite name of their own.
class MainWindowTexts : public EnglishTexts
{
};

TEST_F(MainWindowTexts, CatalogueOfTheEditionIsAppliedAndPalettesRegistered)
{
    FormWindow w;
    // Both palettes belong to the test. gui_mainwindow gets their addresses and changes the
    // objects themselves, so the results can be read from these variables.
    QPalette maker, customer;
    const QColor makerBefore(1, 2, 3);
    // A colour that the checks below expect from no catalogue section, so a palette left alone can
    // be told from one that was set.
    maker.setColor(QPalette::All, QPalette::Base, makerBefore);
    // The constructor registers the widgets and applies the texts; no further call is needed
    // before the checks. The window becomes the parent and deletes the object.
    auto *texts = new gui_mainwindow(&w.ui, &w, &maker, &customer);
    EXPECT_EQ(texts->parent(), &w);
    EXPECT_EQ(w.ui.m_LineEditStatus->text(), "Ready to Start.");
    EXPECT_EQ(w.ui.groupBox_2->title(), "Actions");
    EXPECT_EQ(w.ui.m_pushButtonWork->text(), "Work");
    EXPECT_EQ(w.ui.m_pushButton_Home->text(), "Home");
    EXPECT_EQ(w.ui.label_Revision->text(), "Rev");
    EXPECT_EQ(texts->getGroupBox(0), w.ui.groupBox_2);
    EXPECT_EQ(texts->getGroupBox(2), w.ui.groupBox_4);
    EXPECT_EQ(texts->getLabel(10), w.ui.m_Mower_Image);
    EXPECT_EQ(texts->getPalette(0), &maker);
    EXPECT_EQ(texts->getPalette(1), &customer);
    // The edition is fixed by the build settings, so one build runs just one of the two branches.
    // A change to the catalogue texts needs a test run in both editions.
    if (build_settings::kIsPelix) {
        EXPECT_EQ(w.windowTitle(), "Zolt for TKV40/70");
        EXPECT_EQ(w.ui.labelTitle->text(), "Zolt. for TKV40/70");
        EXPECT_EQ(w.ui.m_pushButtonTest->text(), "Diagnostic");
        EXPECT_EQ(w.ui.m_pushButtonSet->text(), "Setup");
        EXPECT_EQ(customer.color(QPalette::Active, QPalette::Base), QColor(255, 255, 255));
        // The customer section has no maker palette: it keeps the window's colours.
        EXPECT_EQ(maker.color(QPalette::Active, QPalette::Base), makerBefore);
    } else {
        EXPECT_EQ(w.windowTitle(), "YAVO");
        EXPECT_EQ(w.ui.labelTitle->text(), "Quillanor");
        EXPECT_EQ(w.ui.m_pushButtonTest->text(), "Test");
        EXPECT_EQ(w.ui.m_pushButtonSet->text(), "Set");
        // The maker's background must reach the Disabled group too, and the customer palette
        // differs from the other branch: red instead of white.
        EXPECT_EQ(maker.color(QPalette::Disabled, QPalette::Window), QColor(0, 85, 0));
        EXPECT_EQ(customer.color(QPalette::Active, QPalette::Base), QColor(255, 0, 0));
    }
}

// Every registration of the main window's descriptor object, id by id.
TEST_F(MainWindowTexts, EveryWidgetIsRegisteredUnderItsId)
{
    // Descriptors find their widgets by number alone, so a swapped id would put a text on the
    // wrong widget without any error. That is why each id is compared with the widget it stands
    // for.
    FormWindow w;
    QPalette maker, customer;
    auto *texts = new gui_mainwindow(&w.ui, &w, &maker, &customer);
    const Ui::MainWindow &ui = w.ui;
    // In this list and the three after it, the position is the id: pushButton_Finish is at index 4
    // and so must be returned by getPushButton(4).
    const QList<QPushButton *> buttons = {ui.m_pushButtonTest, ui.m_pushButtonUpdate, ui.m_pushButtonSet,
                                          ui.m_pushButtonWork, ui.pushButton_Finish,  ui.pushButtonAbout,
                                          ui.pushButton,       ui.m_pushButton_Home};
    const QList<QLineEdit *> edits = {ui.m_lineEditSerialNumber, ui.lineEdit_ALM_Type, ui.m_lineEditRevision,
                                      ui.m_lineEditBatteryVoltage, ui.m_LineEditStatus};
    const QList<QGroupBox *> boxes = {ui.groupBox_2,     ui.groupBox_3,    ui.groupBox_4,
                                      ui.groupBox_Mower, ui.groupBox_Tool, ui.groupBox_Connection};
    const QList<QLabel *> labels = {ui.labelTitle,  ui.label_Model,         ui.label,
                                    ui.label_Battery, ui.label_Revision,    ui.label_RevIcon,
                                    ui.label_3,     ui.label_YAVO_Version, ui.m_widget_CommsIcon,
                                    ui.label_Logo,  ui.m_Mower_Image};
    for (int i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(texts->getPushButton(i), buttons[i]) << i;
    for (int i = 0; i < edits.size(); ++i)
        EXPECT_EQ(texts->getLineEdit(i), edits[i]) << i;
    for (int i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(texts->getGroupBox(i), boxes[i]) << i;
    for (int i = 0; i < labels.size(); ++i)
        EXPECT_EQ(texts->getLabel(i), labels[i]) << i;
    // The first id past the end must be free: 8 buttons use ids 0 to 7 and 11 labels use 0 to 10.
    // A newly registered button or label needs a new entry above and a higher number here.
    EXPECT_EQ(texts->getPushButton(8), nullptr);
    EXPECT_EQ(texts->getLabel(11), nullptr);
}

// Shows what a language change overwrites. Title and status line get their catalogue texts back,
// and the status line is enabled again; the button and the box stay disabled, since only their
// texts are applied anew.
TEST_F(MainWindowTexts, LanguageChangeRestoresTitleAndStatusButKeepsButtonState)
{
    FormWindow w;
    QPalette maker, customer;
    // The pointer is not kept because the window is the parent and owns the object, which does its
    // work through the signal.
    new gui_mainwindow(&w.ui, &w, &maker, &customer);
    w.ui.labelTitle->setText(QStringLiteral(" something else"));
    w.ui.m_LineEditStatus->setText(QStringLiteral("Connected."));
    w.ui.m_LineEditStatus->setEnabled(false);
    w.ui.m_pushButtonUpdate->setEnabled(false);
    w.ui.groupBox_4->setEnabled(false);
    // Stored instead of asserted, so the checks that hold in any language still run if German
    // cannot be selected; only the last two depend on it.
    const bool german = selectGerman();
    EXPECT_TRUE(german);
    // The texts are read straight after this line, so they must be applied during the emit and not
    // later from the event loop.
    emit w.languageChanged();
    EXPECT_EQ(w.ui.labelTitle->text(), build_settings::kIsPelix ? "Zolt. for TKV40/70" : "Quillanor");
    // Asks the catalogue for the expected text, so the check holds for whichever language is
    // active.
    EXPECT_EQ(w.ui.m_LineEditStatus->text(), languages::translate(QStringLiteral("Ready to Start.")));
    EXPECT_TRUE(w.ui.m_LineEditStatus->isEnabled());
    EXPECT_FALSE(w.ui.m_pushButtonUpdate->isEnabled());
    EXPECT_FALSE(w.ui.groupBox_4->isEnabled());
    if (german) {
        EXPECT_EQ(w.ui.label_Model->text(), "Modell");
        // Rules out that the comparison with translate() passed only because both sides were still
        // English.
        EXPECT_NE(w.ui.m_LineEditStatus->text(), "Ready to Start.");
    }
}

#include "test_main_form.moc"
