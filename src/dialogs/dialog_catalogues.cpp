/*
 * Keeps the contents of six XML catalogues, each in a global store of its own. A public Load
 * function passes a fixed resource path and the build's edition to the matching load function,
 * which opens the document, empties the store and fills it through the catalogue readers; the
 * getters return what is stored. Before the first load a getter returns an empty title or list.
 * The stores are independent, so the catalogues can be loaded in any order and loaded again.
 */
#include "dialogs/dialog_catalogues.h"

#include <QDomDocument>

#include "config/xml_access.h"
#include "dialogs/catalogue_readers.h"
#include "yavo_build_settings.h"

namespace dialog_catalogues {
// Constants at namespace scope are private to their source file by default. The extern
// declarations in the included header give these external linkage, so a new path needs its
// declaration there too.
const char kConfigurePath[] = ":/tools/YAVO_dialog_configure.xml";
const char kEndServiceDockPath[] = ":/tools/YAVO_dialog_endservicedock.xml";
const char kEnterSerialNoPath[] = ":/tools/YAVO_dialog_enterserialno.xml";
const char kFwVersionsPath[] = ":/tools/YAVO_dialog_fw_versions";
const char kStartPath[] = ":/tools/YAVO_dialog_start.xml";
const char kMainWindowPath[] = ":/tools/YAVO_mainwindow.xml";
}  // namespace dialog_catalogues

namespace {

// The unnamed namespace hides the stores from other sources, so they change only through the load
// functions below.
struct ConfigureStore {
    QString title;
    QList<WidgetDescriptor> labels;
} g_configure;

struct EndServiceDockStore {
    QString title;
    QList<RadioButtonDescriptor> radioButtons;
} g_endServiceDock;

struct EnterSerialNoStore {
    QString title;
    QList<WidgetDescriptor> labels;
} g_enterSerialNo;

struct FwVersionsStore {
    QString title;
    QList<WidgetDescriptor> labels;
    QList<WidgetDescriptor> pushButtons;
} g_fwVersions;

struct StartStore {
    QString title;
    QStringList mowerNames;
} g_start;

// The only store with line edits, group boxes and palettes.
struct MainWindowStore {
    QString title;
    QList<WidgetDescriptor> pushButtons;
    QList<WidgetDescriptor> lineEdits;
    QList<WidgetDescriptor> groupBoxes;
    QList<WidgetDescriptor> labels;
    QList<PaletteDescriptor> palettes;
} g_mainWindow;

QString edition()
{
    // The text serves as the section's element name in the lookup path, so it has to agree with
    // the tag used in the catalogues.
    return QString::fromLatin1(build_settings::kEdition);
}

}  // namespace

namespace dialog_catalogues {

void loadConfigure(const QString &path, const QString &edition)
{
    // The document is a local here so that it outlives section, which refers into it. The readers
    // return texts by value, so the store does not depend on the document after the return.
    QDomDocument doc;
    const QDomElement section = LoadCatalogueSection(path, edition, &doc);
    // The whole store is reset at once, so a field later added to the struct cannot carry a value
    // over from an earlier load.
    g_configure = ConfigureStore{};
    g_configure.title = ReadWindowTitle(section);
    g_configure.labels = ReadLabelDescriptors(section);
}

void loadEndServiceDock(const QString &path, const QString &edition)
{
    QDomDocument doc;
    const QDomElement section = LoadCatalogueSection(path, edition, &doc);
    g_endServiceDock = EndServiceDockStore{};
    // Reading the radio buttons before the title has no effect on the result: both readers start
    // from section.
    g_endServiceDock.radioButtons = ReadRadioButtonDescriptors(section);
    g_endServiceDock.title = ReadWindowTitle(section);
}

void loadEnterSerialNo(const QString &path, const QString &edition)
{
    QDomDocument doc;
    const QDomElement section = LoadCatalogueSection(path, edition, &doc);
    g_enterSerialNo = EnterSerialNoStore{};
    g_enterSerialNo.title = ReadWindowTitle(section);
    g_enterSerialNo.labels = ReadLabelDescriptors(section);
}

void loadFwVersions(const QString &path, const QString &edition)
{
    QDomDocument doc;
    const QDomElement section = LoadCatalogueSection(path, edition, &doc);
    g_fwVersions = FwVersionsStore{};
    g_fwVersions.title = ReadWindowTitle(section);
    g_fwVersions.labels = ReadLabelDescriptors(section);
    g_fwVersions.pushButtons = ReadPushButtonDescriptors(section);
}

void loadStart(const QString &path, const QString &edition)
{
    QDomDocument doc = loadXmlFile(path);
    // This catalogue names its section without the leading "/": the same element.
    const QDomElement section = getElementByPath(getDocumentElement(doc), edition);
    g_start = StartStore{};
    // Names carry no id; their position in the list is their document order.
    g_start.mowerNames = ReadSupportedMowerNames(section);
    g_start.title = ReadWindowTitle(section);
}

void loadMainWindow(const QString &path, const QString &edition)
{
    QDomDocument doc;
    const QDomElement section = LoadCatalogueSection(path, edition, &doc);
    // Each read below searches from section again, so a missing container empties only its own
    // list.
    g_mainWindow = MainWindowStore{};
    g_mainWindow.pushButtons = ReadPushButtonDescriptors(section);
    g_mainWindow.lineEdits = ReadLineEditDescriptors(section);
    g_mainWindow.groupBoxes = ReadGroupBoxDescriptors(section);
    g_mainWindow.title = ReadWindowTitle(section);
    g_mainWindow.labels = ReadLabelDescriptors(section);
    // These are plain colour values; gui_base::setPalettes writes them into QPalette objects when
    // it is given the list.
    g_mainWindow.palettes = ReadPaletteDescriptors(section);
}

}  // namespace dialog_catalogues

using namespace dialog_catalogues;

// Here edition() is the function above. Inside the load functions the parameter of the same name
// hides it, so they use the edition they are given and never fall back on the build's.
void LoadConfigureDialogCatalogue() { loadConfigure(QString::fromLatin1(kConfigurePath), edition()); }
QString getConfigureDialogTitle() { return g_configure.title; }
// Qt containers share their data until one side changes, so returning by value is cheap, and a
// list already taken is not altered by a later load.
QList<WidgetDescriptor> getConfigureDialogLabels() { return g_configure.labels; }

void LoadEndServiceDockCatalogue() { loadEndServiceDock(QString::fromLatin1(kEndServiceDockPath), edition()); }
QString getEndServiceDockTitle() { return g_endServiceDock.title; }
QList<RadioButtonDescriptor> getEndServiceDockRadioButtons() { return g_endServiceDock.radioButtons; }

void LoadEnterSerialNoCatalogue() { loadEnterSerialNo(QString::fromLatin1(kEnterSerialNoPath), edition()); }
QString getEnterSerialNoTitle() { return g_enterSerialNo.title; }
QList<WidgetDescriptor> getEnterSerialNoLabels() { return g_enterSerialNo.labels; }

void LoadFwVersionsCatalogue() { loadFwVersions(QString::fromLatin1(kFwVersionsPath), edition()); }
QString getFwVersionsTitle() { return g_fwVersions.title; }
QList<WidgetDescriptor> getFwVersionsLabels() { return g_fwVersions.labels; }
QList<WidgetDescriptor> getFwVersionsPushButtons() { return g_fwVersions.pushButtons; }

void LoadStartDialogCatalogue() { loadStart(QString::fromLatin1(kStartPath), edition()); }
QString getStartDialogTitle() { return g_start.title; }
QStringList getSupportedMowerNames() { return g_start.mowerNames; }

// Loading only refills the store. A window shows the new values once the lists are fetched again
// and applied.
void LoadMainWindowCatalogue() { loadMainWindow(QString::fromLatin1(kMainWindowPath), edition()); }
QString getMainWindowTitle() { return g_mainWindow.title; }
QList<WidgetDescriptor> getMainWindowPushButtons() { return g_mainWindow.pushButtons; }
QList<WidgetDescriptor> getMainWindowLineEdits() { return g_mainWindow.lineEdits; }
QList<WidgetDescriptor> getMainWindowGroupBoxes() { return g_mainWindow.groupBoxes; }
QList<WidgetDescriptor> getMainWindowLabels() { return g_mainWindow.labels; }
QList<PaletteDescriptor> getMainWindowPalettes() { return g_mainWindow.palettes; }
