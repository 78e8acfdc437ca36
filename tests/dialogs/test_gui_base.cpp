/*
 * Drives gui_base with lists of descriptors and reads the result back from real widgets. A Widgets
 * object puts one widget of each kind, plus a palette, under id 0. The setters then look up each
 * descriptor's id and change the object found there. Texts pass through the language catalogue, so
 * expected strings depend on the language selected. Tests of log output install captureLog, which
 * appends to the shared g_logLines; they clear that list first and put the previous handler back
 * afterwards.
 */
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <QtGlobal>
#include <functional>

#include "dialogs/gui_base.h"
#include "languages/languages.h"
#include "german.h"

namespace {

// Member order matters: window comes first because the later initialisers pass its address as
// parent. The window owns the widgets and the gui_base object, so nothing here is deleted by hand.
struct Widgets {
    QWidget window;
    QLabel *label = new QLabel(QStringLiteral("form label"), &window);
    // Left out of the constructor's registrations, so a test can offer it as a rival for a label
    // id that is already taken.
    QLabel *label2 = new QLabel(QStringLiteral("second"), &window);
    QLineEdit *edit = new QLineEdit(QStringLiteral("form edit"), &window);
    QPushButton *button = new QPushButton(QStringLiteral("form button"), &window);
    QGroupBox *box = new QGroupBox(QStringLiteral("form box"), &window);
    QRadioButton *radio = new QRadioButton(QStringLiteral("form radio"), &window);
    QPalette palette;
    gui_base *texts = new gui_base(&window);

    // Id 0 can be used six times without a clash because ids are counted separately for each kind
    // of object.
    Widgets()
    {
        texts->registerLabel(0, label);
        texts->registerLineEdit(0, edit);
        texts->registerPushButton(0, button);
        texts->registerGroupBox(0, box);
        texts->registerRadiobutton(0, radio);
        texts->registerPalette(0, &palette);
        // isVisible() is true only if the ancestors are shown as well, so without this call the
        // checks for visible widgets would fail.
        window.show();
    }
};

WidgetDescriptor wd(int id, const QString &text, bool visible, bool enabled)
{
    WidgetDescriptor d;
    d.id = id;
    d.text = text;
    d.visible = visible;
    d.enabled = enabled;
    return d;
}

class GuiBase : public EnglishTexts
{
};

}  // namespace

// For these three kinds a null text means "keep the current one", while both flags still take
// effect. The button gets visible true and enabled false, so mixing up the two flags would be
// noticed.
TEST_F(GuiBase, EmptyTextKeepsLabelButtonAndBoxTextButAppliesState)
{
    Widgets w;
    w.texts->setLabels({wd(0, QString(), false, false)}, false);
    w.texts->setPushButtons({wd(0, QString(), true, false)}, false);
    w.texts->setGroupBoxes({wd(0, QString(), false, true)}, false);
    EXPECT_EQ(w.label->text(), "form label");
    EXPECT_FALSE(w.label->isVisible());
    EXPECT_FALSE(w.label->isEnabled());
    EXPECT_EQ(w.button->text(), "form button");
    EXPECT_TRUE(w.button->isVisible());
    EXPECT_FALSE(w.button->isEnabled());
    EXPECT_EQ(w.box->title(), "form box");
    EXPECT_FALSE(w.box->isVisible());
}

// Line edits and radio buttons have no such exception: an empty text overwrites what the form had
// set.
TEST_F(GuiBase, EmptyTextClearsLineEditAndRadioButton)
{
    Widgets w;
    w.texts->setLineEdits({wd(0, QString(), true, false)});
    EXPECT_TRUE(w.edit->text().isEmpty());
    EXPECT_FALSE(w.edit->isEnabled());
    // No text is assigned, so the descriptor carries its default one, and "form radio" must
    // disappear.
    RadioButtonDescriptor r;
    r.id = 0;
    r.visible = false;
    w.texts->setRadioButtons({r});
    EXPECT_TRUE(w.radio->text().isEmpty());
    EXPECT_FALSE(w.radio->isVisible());
}

// The widgets start in the opposite state to the one the descriptors ask for. With true as second
// argument only the texts change; setLineEdits has no such argument, so the edit becomes enabled
// again.
TEST_F(GuiBase, TextsOnlyLeavesStateOfLabelsButtonsAndBoxesButNotOfLineEdits)
{
    Widgets w;
    w.label->setVisible(false);
    w.button->setEnabled(false);
    w.box->setVisible(false);
    w.edit->setEnabled(false);
    w.texts->setLabels({wd(0, "Model", true, true)}, true);
    // A text may also be the name of a string id, which is resolved to the catalogue entry, here
    // "End".
    w.texts->setPushButtons({wd(0, "STRINGID_MW_END", true, true)}, true);
    w.texts->setGroupBoxes({wd(0, "Actions", true, true)}, true);
    w.texts->setLineEdits({wd(0, "Ready to Start.", true, true)});
    EXPECT_FALSE(w.label->isVisible());
    EXPECT_EQ(w.label->text(), "Model");
    EXPECT_FALSE(w.button->isEnabled());
    EXPECT_EQ(w.button->text(), "End");
    EXPECT_FALSE(w.box->isVisible());
    EXPECT_EQ(w.box->title(), "Actions");
    EXPECT_TRUE(w.edit->isEnabled());
    EXPECT_EQ(w.edit->text(), "Ready to Start.");
}

// A lookup with an unknown id returns nullptr, so callers of the getters have to check the result.
TEST_F(GuiBase, MinusOneAndUnregisteredIdsAreSkipped)
{
    Widgets w;
    w.texts->setLabels({wd(-1, "x", false, false), wd(5, "y", false, false)}, false);
    w.texts->setLineEdits({wd(-1, "x", false, false), wd(3, "y", false, false)});
    EXPECT_EQ(w.label->text(), "form label");
    EXPECT_TRUE(w.label->isVisible());
    EXPECT_EQ(w.edit->text(), "form edit");
    EXPECT_EQ(w.texts->getLabel(5), nullptr);
    EXPECT_EQ(w.texts->getLabel(0), w.label);
}

TEST_F(GuiBase, SecondRegistrationKeepsTheFirstWidget)
{
    Widgets w;
    w.texts->registerLabel(0, w.label2);
    w.texts->setLabels({wd(0, "changed", true, true)}, false);
    EXPECT_EQ(w.label->text(), "changed");
    EXPECT_EQ(w.label2->text(), "second");
}

namespace {
// A Qt message handler is a plain function and cannot carry state of its own, hence the global
// list.
QStringList g_logLines;
void captureLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_logLines << message;
}
}  // namespace

TEST_F(GuiBase, RefusedRegistrationAndMissingLookupAreLoggedOnce)
{
    Widgets w;
    g_logLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureLog);
    // Three calls but two log lines: the refused registration and the failed lookup write one
    // each, while id -1 is skipped silently.
    w.texts->registerPushButton(0, w.button);
    w.texts->getGroupBox(7);
    w.texts->setLabels({wd(-1, "x", true, true)}, false);
    // Restored before the checks, because a failing ASSERT leaves the test at once and would keep
    // the capture installed.
    qInstallMessageHandler(previous);
    ASSERT_EQ(g_logLines.size(), 2) << qPrintable(g_logLines.join("|"));
    EXPECT_TRUE(g_logLines[0].startsWith("gui_base::registerPushButton")) << qPrintable(g_logLines[0]);
    EXPECT_TRUE(g_logLines[0].contains("pushButton_ID 0 already registered!")) << qPrintable(g_logLines[0]);
    EXPECT_TRUE(g_logLines[1].startsWith("gui_base::getGroupBox")) << qPrintable(g_logLines[1]);
    EXPECT_TRUE(g_logLines[1].contains("groupBox_ID 7 not registered!")) << qPrintable(g_logLines[1]);
}

TEST_F(GuiBase, DuplicateDescriptorsApplyInOrderLaterWins)
{
    Widgets w;
    w.texts->setLabels({wd(0, "first", true, true), wd(0, "second", false, true)}, false);
    EXPECT_EQ(w.label->text(), "second");
    EXPECT_FALSE(w.label->isVisible());
}

// The setter writes into the registered QPalette itself, so w.palette shows the change. One
// descriptor colour has to reach all three groups; background goes to the Window role.
TEST_F(GuiBase, PalettesChangeInPlaceForAllGroups)
{
    Widgets w;
    PaletteDescriptor p;
    p.id = 0;
    p.base = qRgb(1, 2, 3);
    p.background = qRgb(4, 5, 6);
    p.windowText = qRgb(7, 8, 9);
    w.texts->setPalettes({p});
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        EXPECT_EQ(w.palette.color(g, QPalette::Base), QColor(1, 2, 3));
        EXPECT_EQ(w.palette.color(g, QPalette::Window), QColor(4, 5, 6));
        EXPECT_EQ(w.palette.color(g, QPalette::WindowText), QColor(7, 8, 9));
    }
}

TEST_F(GuiBase, TitleTranslatedAndEmptyTitleIgnored)
{
    Widgets w;
    w.window.setWindowTitle("own");
    w.texts->setTitle(QString());
    EXPECT_EQ(w.window.windowTitle(), "own");
    w.texts->setTitle("STRINGID_SELECT_MODEL");
    EXPECT_EQ(w.window.windowTitle(), "Select Model");
}

// German is selected before the texts are set. The EXPECT_NE is needed because a fallback to
// English would satisfy the comparison with getString() too.
TEST_F(GuiBase, TextsFollowTheLanguageButPlainNamesStay)
{
    ASSERT_TRUE(selectGerman());
    Widgets w;
    w.texts->setLabels({wd(0, "Model", true, true)}, false);
    w.texts->setPushButtons({wd(0, "Quillanor", true, true)}, false);
    EXPECT_EQ(w.label->text(), languages::getString(STRINGID_MW_MODEL));
    EXPECT_NE(w.label->text(), "Model");
    EXPECT_EQ(w.button->text(), "Quillanor");
}

// The exact operation names and id words of every registry, for both the refused
// second registration and the failed lookup.
TEST_F(GuiBase, EveryRegistryLogsItsOperationAndIdWord)
{
    Widgets w;
    // The call is stored rather than run, so that the loop can install the handler around just
    // that one call.
    struct Row {
        std::function<void()> act;
        const char *expected;
    };
    const Row table[] = {
        {[&] { w.texts->registerPushButton(0, w.button); }, "gui_base::registerPushButton : pushButton_ID 0 already registered!"},
        {[&] { w.texts->registerLineEdit(0, w.edit); }, "gui_base::registerLineEdit : lineEdit_ID 0 already registered!"},
        {[&] { w.texts->registerGroupBox(0, w.box); }, "gui_base::registerGroupBox : groupBox_ID 0 already registered!"},
        {[&] { w.texts->registerLabel(0, w.label2); }, "gui_base::registerLabel : label_ID 0 already registered!"},
        {[&] { w.texts->registerPalette(0, &w.palette); }, "gui_base::registerPalette : palette_ID 0 already registered!"},
        {[&] { w.texts->registerRadiobutton(0, w.radio); }, "gui_base::registerRadiobutton : radiobutton_ID 0 already registered!"},
        {[&] { w.texts->getPushButton(9); }, "gui_base::getPushButton : pushButton_ID 9 not registered!"},
        {[&] { w.texts->getLineEdit(9); }, "gui_base::getLineEdit : lineEdit_ID 9 not registered!"},
        {[&] { w.texts->getGroupBox(9); }, "gui_base::getGroupBox : groupBox_ID 9 not registered!"},
        {[&] { w.texts->getLabel(9); }, "gui_base::getLabel : label_ID 9 not registered!"},
        {[&] { w.texts->getPalette(9); }, "gui_base::getPalette : palette_ID 9 not registered!"},
        {[&] { w.texts->getRadioButton(9); }, "gui_base::getRadioButton : radioButton_ID 9 not registered!"},
    };
    for (const Row &row : table) {
        g_logLines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureLog);
        row.act();
        qInstallMessageHandler(previous);
        // Comparing the whole list checks the number of lines as well as the exact wording,
        // including "radiobutton_ID" on registration against "radioButton_ID" on lookup.
        EXPECT_EQ(g_logLines, QStringList({QString::fromLatin1(row.expected)}));
    }
}
