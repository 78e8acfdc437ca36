/*
 * Reads the tab and entry catalogues of three families of operations (settings, update, work) and
 * writes the stored titles and steps into operation records. The load functions fill the static
 * maps, from which the tab getters and the apply functions then answer; before a load the maps are
 * empty and a record stays as it was. One set of readers serves the families, each described by a
 * table of tag names. The maps have no lock, so a load must not overlap with their use on another
 * thread.
 */
#include "config/operation_catalogue.h"

#include <QDebug>

#include "config/catalogue_reading.h"
#include "config/xml_access.h"
#include "operations/variants/OperationRecord.h"
#include "operations/variants/UpdateRecord.h"
#include "yavo_build_settings.h"

using namespace catalogue_reading;

namespace {

// The three families share one format; only the tag names differ.
struct Family {
    // Names the element under the root of an entry catalogue. Tab catalogues are searched by
    // edition instead and do not use it.
    const char *section;
    const char *container;
    const char *entry;
    // The same tag gives the object number in a tab and in an entry.
    const char *objectId;
    const char *caseName;
    const char *steps;
    const char *step;
    const char *variants;
};

const Family kSettings{"settings", "settingsConfigs", "settingConfig", "settingObjectID",
                       "settingCaseName", "settingSteps", "settingStep", "settingVariants"};
const Family kUpdate{"update", "updateConfigs", "updateConfig", "updateObjectID",
                     "updateCaseName", "updateSteps", "updateStep", "updateVariants"};
const Family kWork{"work", "workConfigs", "workConfig", "workObjectID",
                   "workCaseName", "workSteps", "workStep", "workVariants"};

using TabMap = QMap<QString, QList<OperationTab>>;
using ConfigMap = QMap<int, OperationConfig>;

// Each map is created at its first use, so it exists even when a caller runs during static
// initialisation.
TabMap &settingsTabs() { static TabMap map; return map; }
TabMap &workTabs() { static TabMap map; return map; }
ConfigMap &settingsConfigs() { static ConfigMap map; return map; }
ConfigMap &updateConfigs() { static ConfigMap map; return map; }
ConfigMap &workConfigs() { static ConfigMap map; return map; }

QString tag(const char *name) { return QString::fromLatin1(name); }

QList<OperationTab> readTabs(const QDomElement &modelElement, const Family &family)
{
    QList<OperationTab> tabs;
    // When the path leads to no element the walk below does not start, and the model gets an empty
    // list.
    const QDomElement first = getElementByPath(modelElement, QStringLiteral("/%1/%2").arg("tabs", "tab"));
    forEachItem(first, QStringLiteral("tab"), [&](const QDomElement &tabElement) {
        // Each tab starts from the defaults, so a tab that lacks a child never
        // inherits the values of the tab before it.
        OperationTab tab;
        tab.tabId = intAttribute(tabElement, QStringLiteral("ID"));
        forEachChild(tabElement, [&](const QDomElement &child) {
            if (child.tagName() == tag(family.objectId))
                tab.objectId = intValue(child);
            else if (child.tagName() == QLatin1String("showTab"))
                tab.showTab = value(child) == QLatin1String("true");
        });
        tabs.append(tab);
    });
    return tabs;
}

// Builds a complete step list for each model, laid over entry.steps. The base steps must therefore
// be read already, which means that in the file the steps element has to stand before the variants
// element.
void readVariants(const QDomElement &variantsElement, OperationConfig &entry, const Family &family)
{
    forEachChild(variantsElement, [&](const QDomElement &model) {
        QStringList steps;
        forEachChild(model, [&](const QDomElement &stepsElement) {
            if (stepsElement.tagName() != tag(family.steps))
                return;
            forEachItem(stepsElement.firstChild().toElement(), tag(family.step), [&](const QDomElement &step) {
                // The base is copied only when a model has a step of its own. Base A, B, C with X
                // at idx 1 gives A, X, C, and a further Y at idx 7 is appended. A model without
                // steps keeps an empty list, which applyConfig() takes as no change to the base.
                if (steps.isEmpty())
                    steps = entry.steps;
                overrideStep(steps, intAttribute(step, QStringLiteral("idx")), value(step));
            });
        });
        // A model element that appears twice keeps the later list; the two are not merged.
        entry.variants.insert(model.tagName(), steps);
    });
}

ConfigMap readConfigs(const QDomElement &section, const Family &family)
{
    ConfigMap result;
    const QDomElement first =
        getElementByPath(section, QStringLiteral("/%1/%2").arg(tag(family.container), tag(family.entry)));
    forEachItem(first, tag(family.entry), [&](const QDomElement &entryElement) {
        OperationConfig entry;
        entry.id = intAttribute(entryElement, QStringLiteral("ID"));
        // Children are handled in file order, which matters for the variants because they copy the
        // steps read so far.
        forEachChild(entryElement, [&](const QDomElement &child) {
            const QString name = child.tagName();
            if (name == tag(family.objectId)) {
                entry.objectId = intValue(child);
            } else if (name == tag(family.caseName)) {
                entry.caseName = value(child);
            } else if (name == tag(family.steps)) {
                forEachItem(child.firstChild().toElement(), tag(family.step), [&](const QDomElement &step) {
                    // The position counts at the moment of insertion, so steps belong in the file
                    // in rising idx order. The order 0, 1, 2 stays as it is, but 2, 1, 0 ends as
                    // 0, 2, 1, because step 1 finds a list of one and is appended.
                    insertStep(entry.steps, intAttribute(step, QStringLiteral("idx")), value(step));
                });
            } else if (name == tag(family.variants)) {
                readVariants(child, entry, family);
            }
        });
        // A later entry with the same ID replaces the earlier one. Entries without an ID share the
        // key -1, so only the last of them remains.
        result.insert(entry.id, entry);
    });
    return result;
}

// An empty edition selects the one that the program was built for.
QString editionOrBuilt(const QString &edition)
{
    return edition.isEmpty() ? QString::fromLatin1(build_settings::kEdition) : edition;
}

void loadTabCatalogue(const QString &path, const QString &edition, TabMap &map, const Family &family)
{
    const QDomDocument doc = loadXmlFile(path);
    const QDomElement section = getElementByPath(getDocumentElement(doc), QStringLiteral("/%1").arg(edition));
    if (section.isNull())
        return;
    forEachChild(section, [&](const QDomElement &model) {
        // Replaces the tabs of the models found in this file and leaves other models in the map
        // alone, so a second load with another edition adds to the first. The entry maps, in
        // contrast, are replaced whole.
        map.insert(model.tagName(), readTabs(model, family));
    });
}

ConfigMap loadConfigCatalogue(const QString &path, const Family &family)
{
    const QDomDocument doc = loadXmlFile(path);
    const QDomElement section =
        getElementByPath(getDocumentElement(doc), QStringLiteral("/%1").arg(tag(family.section)));
    // The caller assigns this empty map, so loading a catalogue without the section drops the
    // entries loaded before.
    if (section.isNull())
        return ConfigMap();
    return readConfigs(section, family);
}

// Only title and steps are written; RecordT is OperationRecord or UpdateRecord.
template <typename RecordT>
void applyConfig(const ConfigMap &map, E_ALM_Type model, int configId, RecordT *record)
{
    if (!record)
        return;
    // An id that is not in the catalogue leaves the record with the title and steps it came with.
    const auto it = map.constFind(configId);
    if (it == map.constEnd())
        return;
    const OperationConfig &entry = it.value();
    // Empty catalogue values do not clear the record. Steps are settled in order of rank: the
    // record's own, then the entry's base steps, then the model's list, each replacing the one
    // before when it is not empty.
    if (!entry.caseName.isEmpty())
        record->title = entry.caseName;
    if (!entry.steps.isEmpty())
        record->steps = entry.steps;
    // the model's list already holds the unchanged base steps, so it replaces all
    const QStringList modelSteps = entry.variants.value(getModelKey(model));
    if (!modelSteps.isEmpty())
        record->steps = modelSteps;
}

QList<OperationTab> tabsOf(const TabMap &map, E_ALM_Type model)
{
    // A model without tabs in the catalogue gives an empty list.
    return map.value(getModelKey(model));
}

}  // namespace

void loadSettingsConfigs(const QString &tabCatalogue, const QString &configCatalogue, const QString &edition)
{
    // Tabs and entries are loaded independently: when one catalogue lacks its section, the other
    // is still read.
    loadTabCatalogue(tabCatalogue, editionOrBuilt(edition), settingsTabs(), kSettings);
    settingsConfigs() = loadConfigCatalogue(configCatalogue, kSettings);
    qDebug().noquote() << QStringLiteral("(operation_catalogue) Settings: %1 models with tabs, %2 entries.")
                              .arg(settingsTabs().size()).arg(settingsConfigs().size());
}

void loadUpdateConfigs(const QString &configCatalogue)
{
    // This family has no tab catalogue, hence no edition to choose.
    updateConfigs() = loadConfigCatalogue(configCatalogue, kUpdate);
    qDebug().noquote() << QStringLiteral("(operation_catalogue) Update: %1 entries.").arg(updateConfigs().size());
}

void loadWorkConfigs(const QString &tabCatalogue, const QString &configCatalogue, const QString &edition)
{
    loadTabCatalogue(tabCatalogue, editionOrBuilt(edition), workTabs(), kWork);
    workConfigs() = loadConfigCatalogue(configCatalogue, kWork);
    qDebug().noquote() << QStringLiteral("(operation_catalogue) Work: %1 models with tabs, %2 entries.")
                              .arg(workTabs().size()).arg(workConfigs().size());
}

QList<OperationTab> getSettingsTabs(E_ALM_Type model) { return tabsOf(settingsTabs(), model); }
QList<OperationTab> getWorkTabs(E_ALM_Type model) { return tabsOf(workTabs(), model); }

void applySettingConfig(E_ALM_Type model, int configId, OperationRecord *record)
{
    applyConfig(settingsConfigs(), model, configId, record);
}

void applyUpdateConfig(E_ALM_Type model, int configId, UpdateRecord *record)
{
    applyConfig(updateConfigs(), model, configId, record);
}

void applyWorkConfig(E_ALM_Type model, int configId, OperationRecord *record)
{
    applyConfig(workConfigs(), model, configId, record);
}

// The readers from here on parse an element handed in by the caller and neither read nor change
// the loaded maps.
QList<OperationTab> readSettingTabs(const QDomElement &modelElement) { return readTabs(modelElement, kSettings); }
QList<OperationTab> readWorkTabs(const QDomElement &modelElement) { return readTabs(modelElement, kWork); }

// The section is the element that directly holds the container, such as "settings" around
// "settingsConfigs", not the document root.
QMap<int, OperationConfig> readSettingConfigs(const QDomElement &section) { return readConfigs(section, kSettings); }
QMap<int, OperationConfig> readUpdateConfigs(const QDomElement &section) { return readConfigs(section, kUpdate); }
QMap<int, OperationConfig> readWorkConfigs(const QDomElement &section) { return readConfigs(section, kWork); }

// The caller must have filled entry.steps; it is only read, and the result goes into
// entry.variants.
void readSettingVariants(const QDomElement &variantsElement, OperationConfig &entry)
{
    readVariants(variantsElement, entry, kSettings);
}

void readUpdateVariants(const QDomElement &variantsElement, OperationConfig &entry)
{
    readVariants(variantsElement, entry, kUpdate);
}

void readWorkVariants(const QDomElement &variantsElement, OperationConfig &entry)
{
    readVariants(variantsElement, entry, kWork);
}
