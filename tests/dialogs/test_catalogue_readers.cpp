#include <QDomDocument>
#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

#include "config/xml_access.h"
#include "dialogs/catalogue_readers.h"
#include "dialogs/dialog_catalogues.h"

namespace {

// The section element of a small fixture document; `doc` keeps it alive.
QDomElement section(QDomDocument &doc, const QString &body, const QString &edition = QStringLiteral("KAVRO"))
{
    const QString xml = QStringLiteral("<YAVO><%1>%2</%1></YAVO>").arg(edition, body);
    EXPECT_TRUE(doc.setContent(xml));
    return getElementByPath(getDocumentElement(doc), QStringLiteral("/%1").arg(edition));
}

QString label(const QString &idAttr, const QString &text, const QString &visible = QStringLiteral("true"),
              const QString &enabled = QStringLiteral("true"))
{
    return QStringLiteral("<label %1><lObjectText>%2</lObjectText><lObjectVisible>%3</lObjectVisible>"
                          "<lObjectEnabled>%4</lObjectEnabled></label>")
        .arg(idAttr, text, visible, enabled);
}

}  // namespace

TEST(CatalogueReaders, IdAttributeAbsentGivesMinusOneAndNonNumericGivesZero)
{
    QDomDocument doc;
    const auto list = ReadLabelDescriptors(section(
        doc, QStringLiteral("<labels>") + label(QString(), "a") + label("ID=\"x\"", "b") + label("ID=\"7\"", "c") +
                 QStringLiteral("</labels>")));
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].id, -1);
    EXPECT_EQ(list[1].id, 0);
    EXPECT_EQ(list[2].id, 7);
    EXPECT_EQ(list[2].text, "c");
}

TEST(CatalogueReaders, OnlyTheExactTextTrueIsTrue)
{
    struct Case {
        const char *text;
        bool expected;
    };
    const Case cases[] = {{"true", true}, {"True", false}, {"1", false}, {"TRUE", false}, {"", false}, {" true", false}};
    for (const Case &c : cases) {
        QDomDocument doc;
        const auto list = ReadLabelDescriptors(
            section(doc, QStringLiteral("<labels>") + label("ID=\"1\"", "t", c.text, c.text) + "</labels>"));
        ASSERT_EQ(list.size(), 1) << c.text;
        EXPECT_EQ(list[0].visible, c.expected) << c.text;
        EXPECT_EQ(list[0].enabled, c.expected) << c.text;
    }
}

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
    EXPECT_TRUE(ReadLabelDescriptors(s).isEmpty());
    EXPECT_TRUE(ReadGroupBoxDescriptors(s).isEmpty());
}

TEST(CatalogueReaders, RadioButtonsReadVariableAndCheckedByDefault)
{
    QDomDocument doc;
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
    const QDomElement none = section(empty, "<labels/>");
    EXPECT_TRUE(ReadWindowTitle(none).isEmpty());
    EXPECT_TRUE(ReadSupportedMowerNames(none).isEmpty());
    EXPECT_TRUE(ReadLabelDescriptors(QDomElement()).isEmpty());
}

// ---- the shipped catalogues --------------------------------------------------

TEST(ShippedCatalogues, ConfigureDialogBothEditions)
{
    using namespace dialog_catalogues;
    loadConfigure(kConfigurePath, "KAVRO");
    EXPECT_EQ(getConfigureDialogTitle(), "YAVO %1");
    loadConfigure(kConfigurePath, "PELIX");
    EXPECT_EQ(getConfigureDialogTitle(), "Zolt. for TKV40/TKV70 %1");
    const auto labels = getConfigureDialogLabels();
    ASSERT_EQ(labels.size(), 3);
    EXPECT_EQ(labels[0].text, "STRINGID_DIALOG_CONFIGURE_DIALOG_LANGUAGE");
    EXPECT_EQ(labels[1].text, "STRINGID_DIALOG_CONFIGURE_DIALOG_COUNTRY");
    EXPECT_EQ(labels[2].text, "STRINGID_DIALOG_CONFIGURE_DIALOG_DEALER");
    LoadConfigureDialogCatalogue();
}

TEST(ShippedCatalogues, FirmwareVersionsCatalogueIsFoundWithoutExtension)
{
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
    EXPECT_EQ(palettes[0].base, qRgb(0, 85, 0));
    EXPECT_EQ(palettes[0].windowText, qRgb(255, 255, 255));
    EXPECT_EQ(palettes[1].background, qRgb(255, 0, 0));
    EXPECT_EQ(getMainWindowLabels()[0].text, "Quillanor");
    EXPECT_EQ(getMainWindowPushButtons()[0].text, "STRINGID_MW_TEST");
    EXPECT_EQ(getMainWindowPushButtons()[2].text, "STRINGID_MW_SET");
    EXPECT_EQ(getMainWindowPushButtons()[7].text, "STRINGID_MW_HOME");
    EXPECT_EQ(getMainWindowLineEdits()[0].id, 4);
    EXPECT_EQ(getMainWindowLineEdits()[0].text, "Ready to Start.");

    loadMainWindow(kMainWindowPath, "PELIX");
    EXPECT_EQ(getMainWindowTitle(), "Zolt for TKV40/70");
    palettes = getMainWindowPalettes();
    ASSERT_EQ(palettes.size(), 1);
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
    ASSERT_FALSE(getMainWindowPushButtons().isEmpty());
    loadMainWindow(QStringLiteral(":/tools/no_such_catalogue.xml"), "KAVRO");
    EXPECT_TRUE(getMainWindowTitle().isEmpty());
    EXPECT_TRUE(getMainWindowPushButtons().isEmpty());
    EXPECT_TRUE(getMainWindowPalettes().isEmpty());
    loadFwVersions(kFwVersionsPath, "NOSECTION");
    EXPECT_TRUE(getFwVersionsTitle().isEmpty());
    EXPECT_TRUE(getFwVersionsLabels().isEmpty());
    LoadMainWindowCatalogue();
    LoadFwVersionsCatalogue();
}
