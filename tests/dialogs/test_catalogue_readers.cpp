/*
 * Checks how catalogue XML becomes descriptor lists, first with small documents built in memory
 * and then with the catalogues the program ships. A reader test builds a section with the helpers
 * below, passes it to a Read function and inspects the list that comes back. The catalogue tests
 * go through storage that outlives a single test: a load call fills it for a path and an edition,
 * and the getters then read from it. For that reason the tests that pick an edition or a broken
 * path themselves end with the argument-free Load call, so that later tests do not inherit their
 * choice.
 */
#include <QDomDocument>
#include <QTemporaryDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

#include "config/xml_access.h"
#include "dialogs/Dialog_Start.h"
#include "dialogs/catalogue_readers.h"
#include "dialogs/dialog_catalogues.h"

namespace {

// The section element of a small fixture document; `doc` keeps it alive.
QDomElement section(QDomDocument &doc, const QString &body, const QString &edition = QStringLiteral("KAVRO"))
{
    // The two-argument arg() replaces all markers in one pass, so %1 gives both the opening and
    // the closing tag, and a percent marker inside the body would stay as it is. With KAVRO and
    // <labels/> the result is <YAVO><KAVRO><labels/></KAVRO></YAVO>.
    const QString xml = QStringLiteral("<YAVO><%1>%2</%1></YAVO>").arg(edition, body);
    // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return void. A
    // fixture that is not well formed is reported here and not just as a puzzling empty list
    // later.
    EXPECT_TRUE(doc.setContent(xml));
    // The path starts below the document element, so YAVO does not appear in it: the edition
    // "KAVRO" is looked up as "/KAVRO".
    return getElementByPath(getDocumentElement(doc), QStringLiteral("/%1").arg(edition));
}

// `idAttr` is the whole attribute, for example ID="7", and not just its value. An empty string
// therefore gives a label that has no ID attribute at all, which the -1 case needs.
QString label(const QString &idAttr, const QString &text, const QString &visible = QStringLiteral("true"),
              const QString &enabled = QStringLiteral("true"))
{
    return QStringLiteral("<label %1><lObjectText>%2</lObjectText><lObjectVisible>%3</lObjectVisible>"
                          "<lObjectEnabled>%4</lObjectEnabled></label>")
        .arg(idAttr, text, visible, enabled);
}

}  // namespace

// A missing id and an unreadable one are told apart: no attribute gives -1, while "x" gives 0 as a
// failed number conversion does. Since 0 is also a real id in the catalogues, a mistyped id looks
// like that of the first item.
TEST(CatalogueReaders, IdAttributeAbsentGivesMinusOneAndNonNumericGivesZero)
{
    QDomDocument doc;
    const auto list = ReadLabelDescriptors(section(
        doc, QStringLiteral("<labels>") + label(QString(), "a") + label("ID=\"x\"", "b") + label("ID=\"7\"", "c") +
                 QStringLiteral("</labels>")));
    // ASSERT stops the test here if the size is wrong, since the lines below index into the list
    // and an index past its end is not allowed.
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].id, -1);
    EXPECT_EQ(list[1].id, 0);
    EXPECT_EQ(list[2].id, 7);
    EXPECT_EQ(list[2].text, "c");
}

// The flag text is compared as it stands, with case and blanks counting. An element that is
// present but empty is false, whereas an element that is absent leaves the item visible and
// enabled, as the test with the missing state elements shows.
TEST(CatalogueReaders, OnlyTheExactTextTrueIsTrue)
{
    struct Case {
        const char *text;
        bool expected;
    };
    const Case cases[] = {{"true", true}, {"True", false}, {"1", false}, {"TRUE", false}, {"", false}, {" true", false}};
    for (const Case &c : cases) {
        QDomDocument doc;
        // The same text goes into the visible and the enabled element, so one table covers both
        // flags.
        const auto list = ReadLabelDescriptors(
            section(doc, QStringLiteral("<labels>") + label("ID=\"1\"", "t", c.text, c.text) + "</labels>"));
        ASSERT_EQ(list.size(), 1) << c.text;
        EXPECT_EQ(list[0].visible, c.expected) << c.text;
        EXPECT_EQ(list[0].enabled, c.expected) << c.text;
    }
}

// The list is not keyed or sorted by id. The ids 2, 2, 1 come back in just that order, with both
// items of id 2 kept, and the foreign element with id 9 is passed over without ending the list.
TEST(CatalogueReaders, ListKeepsDocumentOrderDuplicatesAndSkipsOtherTags)
{
    QDomDocument doc;
    const auto list = ReadLabelDescriptors(section(
        doc, QStringLiteral("<labels>") + label("ID=\"2\"", "first") + "<other ID=\"9\"/>" + label("ID=\"2\"", "second") +
                 label("ID=\"1\"", "third") + "</labels>"));
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].text, "first");
    EXPECT_EQ(list[1].text, "second");
    EXPECT_EQ(list[1].id, 2);
    EXPECT_EQ(list[2].id, 1);
}

// An element with another tag is skipped, but a comment node stops the reading. Whoever edits a
// catalogue must therefore keep comments out of the space between items, or the items after the
// comment disappear: here only id 1 is left.
TEST(CatalogueReaders, CommentBetweenItemsEndsTheList)
{
    QDomDocument doc;
    const auto list = ReadLabelDescriptors(section(
        doc, QStringLiteral("<labels>") + label("ID=\"1\"", "a") + "<!-- end -->" + label("ID=\"2\"", "b") + "</labels>"));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].id, 1);
}

TEST(CatalogueReaders, EmptyTextElementAndMissingStateElements)
{
    QDomDocument doc;
    const auto list = ReadGroupBoxDescriptors(section(
        doc, "<groupBoxes><groupBox ID=\"3\"><gbObjectText/></groupBox></groupBoxes>"));
    ASSERT_EQ(list.size(), 1);
    EXPECT_TRUE(list[0].text.isEmpty());
    // An item that does not say otherwise stays visible and usable.
    EXPECT_TRUE(list[0].visible);
    EXPECT_TRUE(list[0].enabled);
}

TEST(CatalogueReaders, EachContainerReadsOnlyItsOwnChildElementNames)
{
    QDomDocument doc;
    // Both containers sit in one section, and the stray lObjectText carries a label's element name
    // inside a line edit. The reader must go by the names that belong to its own container, so the
    // text is "Ready" and not "wrong".
    const QDomElement s = section(
        doc,
        "<lineEdits><lineEdit ID=\"4\"><leObjectText>Ready</leObjectText><leObjectVisible>true</leObjectVisible>"
        "<leObjectEnabled>false</leObjectEnabled><lObjectText>wrong</lObjectText></lineEdit></lineEdits>"
        "<pushButtons><pushButton ID=\"0\"><pbObjectText>Go</pbObjectText></pushButton></pushButtons>");
    const auto edits = ReadLineEditDescriptors(s);
    ASSERT_EQ(edits.size(), 1);
    EXPECT_EQ(edits[0].text, "Ready");
    EXPECT_TRUE(edits[0].visible);
    EXPECT_FALSE(edits[0].enabled);
    const auto buttons = ReadPushButtonDescriptors(s);
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0].text, "Go");
    // A container that the section does not have gives an empty list, not an error.
    EXPECT_TRUE(ReadLabelDescriptors(s).isEmpty());
    EXPECT_TRUE(ReadGroupBoxDescriptors(s).isEmpty());
}

TEST(CatalogueReaders, RadioButtonsReadVariableAndCheckedByDefault)
{
    QDomDocument doc;
    // Enabled is the one false flag between two true ones, so a reader that took a neighbouring
    // element for it would show up.
    const auto list = ReadRadioButtonDescriptors(section(
        doc, "<radioButtons><radioButton ID=\"1\"><rbObjectVariable>dock</rbObjectVariable>"
             "<rbObjectText>Customer</rbObjectText><rbObjectVisible>true</rbObjectVisible>"
             "<rbObjectEnabled>false</rbObjectEnabled><rbObjectCheckedByDefault>true</rbObjectCheckedByDefault>"
             "</radioButton></radioButtons>"));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].id, 1);
    EXPECT_EQ(list[0].variable, "dock");
    EXPECT_EQ(list[0].text, "Customer");
    EXPECT_TRUE(list[0].visible);
    EXPECT_FALSE(list[0].enabled);
    EXPECT_TRUE(list[0].checkedByDefault);
}

// Colour parts are read one by one. The base has no G, so it becomes (10, 0, 30); the XML carries
// no alpha, and each colour gets 255 for it.
TEST(CatalogueReaders, PaletteColoursMissingComponentReadsZeroAndAlphaIsOpaque)
{
    QDomDocument doc;
    const auto list = ReadPaletteDescriptors(section(
        doc, "<palettes><palette ID=\"1\"><base R=\"10\" B=\"30\"/><background R=\"1\" G=\"2\" B=\"3\"/>"
             "<windowText R=\"999\" G=\"x\" B=\"255\"/></palette></palettes>"));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].id, 1);
    EXPECT_EQ(list[0].base, qRgba(10, 0, 30, 255));
    EXPECT_EQ(list[0].background, qRgba(1, 2, 3, 255));
    // The value must be limited before it is packed: 999 becomes 255 here, whereas qRgba alone
    // would keep the low eight bits and give 231. The G of "x" is not a number and reads as 0.
    EXPECT_EQ(list[0].windowText, qRgba(255, 0, 255, 255));
}

TEST(CatalogueReaders, WindowTitleAndMowerNames)
{
    QDomDocument doc;
    const QDomElement s = section(doc, "<mowerTypesSupported><mowerName>A</mowerName><x/><mowerName>B</mowerName>"
                                       "</mowerTypesSupported><windowTitle>T</windowTitle>");
    EXPECT_EQ(ReadWindowTitle(s), "T");
    EXPECT_EQ(ReadSupportedMowerNames(s), QStringList({"A", "B"}));
    QDomDocument empty;
    // This section has neither a title nor a model list, and both readers answer with something
    // empty.
    const QDomElement none = section(empty, "<labels/>");
    EXPECT_TRUE(ReadWindowTitle(none).isEmpty());
    EXPECT_TRUE(ReadSupportedMowerNames(none).isEmpty());
    // A default-constructed QDomElement is null. The reader must accept it, so callers need no
    // check of their own before reading.
    EXPECT_TRUE(ReadLabelDescriptors(QDomElement()).isEmpty());
}

// ---- the shipped catalogues --------------------------------------------------

TEST(ShippedCatalogues, ConfigureDialogBothEditions)
{
    using namespace dialog_catalogues;
    loadConfigure(kConfigurePath, "KAVRO");
    // The %1 stays in the stored title. The dialog puts the translated caption there later, which
    // gives "YAVO Configuration" in English.
    EXPECT_EQ(getConfigureDialogTitle(), "YAVO %1");
    loadConfigure(kConfigurePath, "PELIX");
    EXPECT_EQ(getConfigureDialogTitle(), "Zolt. for TKV40/TKV70 %1");
    const auto labels = getConfigureDialogLabels();
    ASSERT_EQ(labels.size(), 3);
    // The catalogue holds the name of a string and not the words to display, so a comparison with
    // English text would be wrong at this level.
    EXPECT_EQ(labels[0].text, "STRINGID_DIALOG_CONFIGURE_DIALOG_LANGUAGE");
    EXPECT_EQ(labels[1].text, "STRINGID_DIALOG_CONFIGURE_DIALOG_COUNTRY");
    EXPECT_EQ(labels[2].text, "STRINGID_DIALOG_CONFIGURE_DIALOG_DEALER");
    LoadConfigureDialogCatalogue();
}

TEST(ShippedCatalogues, FirmwareVersionsCatalogueIsFoundWithoutExtension)
{
    // The two checks belong together: the path constant names an entry that exists, and the same
    // catalogue is not there under a name ending in .xml. Adding the extension to the path would
    // make the load find nothing.
    EXPECT_TRUE(QFile::exists(dialog_catalogues::kFwVersionsPath));
    EXPECT_FALSE(QFile::exists(QStringLiteral(":/tools/YAVO_dialog_fw_versions.xml")));
    LoadFwVersionsCatalogue();
    EXPECT_EQ(getFwVersionsTitle(), "STRINGID_FWVERSIONS_DIALOGTITLE");
    const auto labels = getFwVersionsLabels();
    ASSERT_EQ(labels.size(), 6);
    EXPECT_EQ(labels[5].id, 5);
    EXPECT_EQ(labels[5].text, "STRINGID_FWVERSIONS_MAINHWVERSION");
    ASSERT_EQ(getFwVersionsPushButtons().size(), 1);
    EXPECT_EQ(getFwVersionsPushButtons()[0].text, "STRINGID_FWVERSIONS_CLOSE");
}

// A load replaces what an earlier one stored. If it appended instead, the second call would leave
// 16 push buttons and 12 group boxes.
TEST(ShippedCatalogues, LoadingTwiceKeepsOneCopy)
{
    LoadMainWindowCatalogue();
    LoadMainWindowCatalogue();
    EXPECT_EQ(getMainWindowPushButtons().size(), 8);
    EXPECT_EQ(getMainWindowGroupBoxes().size(), 6);
    EXPECT_EQ(getMainWindowLabels().size(), 5);
    EXPECT_EQ(getMainWindowLineEdits().size(), 1);
}

TEST(ShippedCatalogues, MainWindowEditionsDiffer)
{
    using namespace dialog_catalogues;
    loadMainWindow(kMainWindowPath, "KAVRO");
    EXPECT_EQ(getMainWindowTitle(), "YAVO");
    auto palettes = getMainWindowPalettes();
    ASSERT_EQ(palettes.size(), 2);
    EXPECT_EQ(palettes[0].id, 0);
    // qRgb sets alpha to 255, so it equals the opaque colours that the palette reader produces.
    EXPECT_EQ(palettes[0].base, qRgb(0, 85, 0));
    EXPECT_EQ(palettes[0].windowText, qRgb(255, 255, 255));
    EXPECT_EQ(palettes[1].background, qRgb(255, 0, 0));
    EXPECT_EQ(getMainWindowLabels()[0].text, "Quillanor");
    EXPECT_EQ(getMainWindowPushButtons()[0].text, "STRINGID_MW_TEST");
    EXPECT_EQ(getMainWindowPushButtons()[2].text, "STRINGID_MW_SET");
    EXPECT_EQ(getMainWindowPushButtons()[7].text, "STRINGID_MW_HOME");
    // An id is not a position: the single line edit stands at index 0 but has id 4.
    EXPECT_EQ(getMainWindowLineEdits()[0].id, 4);
    EXPECT_EQ(getMainWindowLineEdits()[0].text, "Ready to Start.");

    loadMainWindow(kMainWindowPath, "PELIX");
    EXPECT_EQ(getMainWindowTitle(), "Zolt for TKV40/70");
    palettes = getMainWindowPalettes();
    ASSERT_EQ(palettes.size(), 1);
    // In this edition the only palette has id 1 and stands at index 0, while in the other edition
    // id 1 stands at index 1. Code that wants a certain palette has to look for its id.
    EXPECT_EQ(palettes[0].id, 1);
    EXPECT_EQ(palettes[0].base, qRgb(255, 255, 255));
    EXPECT_EQ(getMainWindowLabels()[0].text, "Zolt. for TKV40/70");
    EXPECT_EQ(getMainWindowPushButtons()[0].text, "STRINGID_MW_DIAG");
    EXPECT_EQ(getMainWindowPushButtons()[1].text, "STRINGID_MW_UPGR");
    EXPECT_EQ(getMainWindowPushButtons()[2].text, "STRINGID_MW_SETUP");
    const QStringList groups = {"Actions", "Status", "Help", "Mower", "Tool", "Connection"};
    const auto boxes = getMainWindowGroupBoxes();
    ASSERT_EQ(boxes.size(), groups.size());
    for (int i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(boxes[i].id, i);
        EXPECT_EQ(boxes[i].text, groups[i]);
        EXPECT_TRUE(boxes[i].visible && boxes[i].enabled);
    }
    LoadMainWindowCatalogue();
}

TEST(ShippedCatalogues, StartDialogModelLists)
{
    using namespace dialog_catalogues;
    loadStart(kStartPath, "PELIX");
    // One edition lists the bare "TKV40", the other "Zarbe TKV40". Dialog_Start::typeForEntry
    // accepts both spellings.
    EXPECT_EQ(getSupportedMowerNames(), QStringList({"TKV40", "TKV70"}));
    EXPECT_EQ(getStartDialogTitle(), "STRINGID_SELECT_MODEL");
    loadStart(kStartPath, "KAVRO");
    EXPECT_EQ(getSupportedMowerNames(),
              QStringList({"Ostrel S", "Ostrel M", "Ostrel R", "Ostrel XK 30", "Ostrel SK 50", "Ostrel MK 70",
                           "Zarbe TKV40", "Zarbe TKV70"}));
    LoadStartDialogCatalogue();
}

TEST(ShippedCatalogues, DockAndSerialDialogs)
{
    // No edition is passed here, so these texts must hold for whichever edition is built; the
    // table test further down finds them the same in both.
    LoadEndServiceDockCatalogue();
    EXPECT_EQ(getEndServiceDockTitle(), "STRINGID_ENDSERVICEDOCK_DIALOGTITLE");
    const auto radios = getEndServiceDockRadioButtons();
    ASSERT_EQ(radios.size(), 2);
    EXPECT_EQ(radios[0].text, "STRINGID_ENDSERVICEDOCK_SERVICEDOCK");
    EXPECT_EQ(radios[1].text, "STRINGID_ENDSERVICEDOCK_CUSTOMERDOCK");
    LoadEnterSerialNoCatalogue();
    EXPECT_EQ(getEnterSerialNoTitle(), "STRINGID_ENTERSERIALNO_DIALOGTITLE");
    ASSERT_EQ(getEnterSerialNoLabels().size(), 1);
    EXPECT_EQ(getEnterSerialNoLabels()[0].text, "STRINGID_ENTERSERIALNO_LABEL");
}

TEST(ShippedCatalogues, MissingFileOrSectionLeavesEmptyStorage)
{
    using namespace dialog_catalogues;
    loadMainWindow(kMainWindowPath, "KAVRO");
    // Makes sure that there is something to lose. Without this check the empty lists below could
    // simply mean that nothing had been loaded.
    ASSERT_FALSE(getMainWindowPushButtons().isEmpty());
    // A failed load must clear the storage. If it kept the old content, a dialog could show items
    // of the catalogue loaded before.
    loadMainWindow(QStringLiteral(":/tools/no_such_catalogue.xml"), "KAVRO");
    EXPECT_TRUE(getMainWindowTitle().isEmpty());
    EXPECT_TRUE(getMainWindowPushButtons().isEmpty());
    EXPECT_TRUE(getMainWindowPalettes().isEmpty());
    // Here the file exists but the section does not, and the result is the same empty storage.
    loadFwVersions(kFwVersionsPath, "NOSECTION");
    EXPECT_TRUE(getFwVersionsTitle().isEmpty());
    EXPECT_TRUE(getFwVersionsLabels().isEmpty());
    LoadMainWindowCatalogue();
    LoadFwVersionsCatalogue();
}

// ---- every item of every shipped catalogue, in both editions ---------------------

namespace {

using Items = QList<QPair<int, QString>>;

// Id and text of each record, in list order; every shipped item is visible and enabled.
template <typename Descriptor>
Items itemsOf(const QList<Descriptor> &list, const QString &where)
{
    Items items;
    for (const Descriptor &d : list) {
        // A wrong flag is reported with its place and id, and the item is still added, so the
        // comparison of the whole list stays meaningful.
        EXPECT_TRUE(d.visible && d.enabled) << qPrintable(where) << " id " << d.id;
        items.append({d.id, d.text});
    }
    return items;
}

// Builds the expected list for items whose ids equal their positions: {"A", "B"} gives (0, A) and
// (1, B). The line edit with id 4 does not fit this and is written out by hand.
Items numbered(const QStringList &texts)
{
    Items items;
    for (int i = 0; i < texts.size(); ++i)
        items.append({i, texts[i]});
    return items;
}

struct MainWindowEdition {
    const char *edition;
    const char *title;
    // The text of label 0, which is separate from the window title: "Quillanor" goes with the
    // title "YAVO". The other four labels are the same in both editions.
    const char *titleLabel;
    QStringList pushButtons;
    QList<PaletteDescriptor> palettes;
};

}  // namespace

TEST(ShippedCatalogues, EveryDialogItemInBothEditions)
{
    using namespace dialog_catalogues;
    // Both sections are checked whatever edition is built, as the load functions take the edition
    // by name.
    for (const char *edition : {"KAVRO", "PELIX"}) {
        // Wrapped in QLatin1String so that the characters are compared; two plain const char
        // pointers would compare addresses.
        const bool pelix = QLatin1String(edition) == QLatin1String("PELIX");
        SCOPED_TRACE(edition);

        loadConfigure(kConfigurePath, edition);
        EXPECT_EQ(getConfigureDialogTitle(), pelix ? "Zolt. for TKV40/TKV70 %1" : "YAVO %1");
        EXPECT_EQ(itemsOf(getConfigureDialogLabels(), "configure"),
                  numbered({"STRINGID_DIALOG_CONFIGURE_DIALOG_LANGUAGE", "STRINGID_DIALOG_CONFIGURE_DIALOG_COUNTRY",
                            "STRINGID_DIALOG_CONFIGURE_DIALOG_DEALER"}));

        loadEndServiceDock(kEndServiceDockPath, edition);
        EXPECT_EQ(getEndServiceDockTitle(), "STRINGID_ENDSERVICEDOCK_DIALOGTITLE");
        EXPECT_EQ(itemsOf(getEndServiceDockRadioButtons(), "dock"),
                  numbered({"STRINGID_ENDSERVICEDOCK_SERVICEDOCK", "STRINGID_ENDSERVICEDOCK_CUSTOMERDOCK"}));

        loadEnterSerialNo(kEnterSerialNoPath, edition);
        EXPECT_EQ(getEnterSerialNoTitle(), "STRINGID_ENTERSERIALNO_DIALOGTITLE");
        EXPECT_EQ(itemsOf(getEnterSerialNoLabels(), "serial"), numbered({"STRINGID_ENTERSERIALNO_LABEL"}));

        loadFwVersions(kFwVersionsPath, edition);
        EXPECT_EQ(getFwVersionsTitle(), "STRINGID_FWVERSIONS_DIALOGTITLE");
        EXPECT_EQ(itemsOf(getFwVersionsLabels(), "firmware"),
                  numbered({"STRINGID_FWVERSIONS_UC1FWVERSION", "STRINGID_FWVERSIONS_UC2FWVERSION",
                            "STRINGID_FWVERSIONS_DOCKFWVERSION", "STRINGID_FWVERSIONS_UC1BLFWVERSION",
                            "STRINGID_FWVERSIONS_UC2BLFWVERSION", "STRINGID_FWVERSIONS_MAINHWVERSION"}));
        EXPECT_EQ(itemsOf(getFwVersionsPushButtons(), "firmware"), numbered({"STRINGID_FWVERSIONS_CLOSE"}));

        loadStart(kStartPath, edition);
        EXPECT_EQ(getStartDialogTitle(), "STRINGID_SELECT_MODEL");
        EXPECT_EQ(getSupportedMowerNames(),
                  pelix ? QStringList({"TKV40", "TKV70"})
                        : QStringList({"Ostrel S", "Ostrel M", "Ostrel R", "Ostrel XK 30", "Ostrel SK 50",
                                       "Ostrel MK 70", "Zarbe TKV40", "Zarbe TKV70"}));
        // The model choice maps names by their text: each listed name must give a type of
        // its own, or a renamed entry would silently fall back to the S model.
        QSet<int> types;
        // The KAVRO list has 8 names and needs 8 types. A renamed "Ostrel M" would give the type
        // of "Ostrel S", which is in the set already, and the count would drop to 7.
        for (const QString &name : getSupportedMowerNames())
            types.insert(Dialog_Start::typeForEntry(name));
        EXPECT_EQ(types.size(), getSupportedMowerNames().size());
    }
    // One reload for each of the five catalogues that the loop switched.
    LoadConfigureDialogCatalogue();
    LoadEndServiceDockCatalogue();
    LoadEnterSerialNoCatalogue();
    LoadFwVersionsCatalogue();
    LoadStartDialogCatalogue();
}

TEST(ShippedCatalogues, EveryMainWindowItemInBothEditions)
{
    using namespace dialog_catalogues;
    // The first three button texts and the palettes tell the editions apart; the last five buttons
    // are shared.
    const MainWindowEdition table[] = {
        {"KAVRO", "YAVO", "Quillanor",
         {"STRINGID_MW_TEST", "STRINGID_MW_UPDT", "STRINGID_MW_SET", "STRINGID_MW_WORK", "STRINGID_MW_END",
          "STRINGID_MW_ABOUT", "STRINGID_MW_USRMANUAL", "STRINGID_MW_HOME"},
         {{0, qRgb(0, 85, 0), qRgb(0, 85, 0), qRgb(255, 255, 255)}, {1, qRgb(255, 0, 0), qRgb(255, 0, 0), qRgb(0, 0, 0)}}},
        {"PELIX", "Zolt for TKV40/70", "Zolt. for TKV40/70",
         {"STRINGID_MW_DIAG", "STRINGID_MW_UPGR", "STRINGID_MW_SETUP", "STRINGID_MW_WORK", "STRINGID_MW_END",
          "STRINGID_MW_ABOUT", "STRINGID_MW_USRMANUAL", "STRINGID_MW_HOME"},
         {{1, qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(0, 0, 0)}}},
    };
    for (const MainWindowEdition &row : table) {
        SCOPED_TRACE(row.edition);
        loadMainWindow(kMainWindowPath, row.edition);
        EXPECT_EQ(getMainWindowTitle(), row.title);
        EXPECT_EQ(itemsOf(getMainWindowLabels(), "labels"),
                  numbered({row.titleLabel, "Model", "Serial Number", "Battery", "Rev"}));
        EXPECT_EQ(itemsOf(getMainWindowLineEdits(), "line edits"), Items({{4, "Ready to Start."}}));
        EXPECT_EQ(itemsOf(getMainWindowGroupBoxes(), "group boxes"),
                  numbered({"Actions", "Status", "Help", "Mower", "Tool", "Connection"}));
        EXPECT_EQ(itemsOf(getMainWindowPushButtons(), "push buttons"), numbered(row.pushButtons));
        const QList<PaletteDescriptor> palettes = getMainWindowPalettes();
        // The loop below indexes both lists with the same counter, so unequal sizes have to end
        // the test first.
        ASSERT_EQ(palettes.size(), row.palettes.size());
        for (int i = 0; i < palettes.size(); ++i) {
            EXPECT_EQ(palettes[i].id, row.palettes[i].id);
            EXPECT_EQ(palettes[i].base, row.palettes[i].base) << i;
            EXPECT_EQ(palettes[i].background, row.palettes[i].background) << i;
            EXPECT_EQ(palettes[i].windowText, row.palettes[i].windowText) << i;
        }
    }
    LoadMainWindowCatalogue();
}
