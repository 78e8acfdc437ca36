#pragma once

#include "config/operation_catalogue.h"
#include "main/MowerInfo.h"

#include <QDebug>
#include <QList>
#include <QString>
#include <QTabWidget>

class ServiceReport;

// What the tab controllers of the operation families share. `Registry` is a family's
// registry (Lookup by id); its objects have SelectVariant, BuildPage, page(), title(),
// ShowTitle() and Step().

// Puts the page of one operation into the action tabs and remembers its id; the index
// of the new tab, or -1 when the registry has no object for `id`. `family` names the
// id in the log ("setting" gives "settingObjectID #5 NOT FOUND!").
template <typename Registry, typename Selection>
int addOperationTab(QTabWidget *tabs, QList<int> &tabIds, const Registry &registry, int id,
                    const Selection &selection, ServiceReport *report, const char *family)
{
    auto *object = registry.Lookup(id);
    if (!object) {
        qDebug().noquote() << QStringLiteral("%1ObjectID #%2 NOT FOUND!").arg(QLatin1String(family)).arg(id);
        return -1;
    }
    object->SelectVariant(selection);
    object->BuildPage(report);
    const int index = tabs->addTab(object->page(), object->title());
    tabIds.append(id);
    return index;
}

// The shown tabs of a catalogue tab list, in order; `added(tab, index)` runs after each.
template <typename Registry, typename Added>
void addOperationTabs(QTabWidget *tabs, QList<int> &tabIds, const Registry &registry,
                      const QList<OperationTab> &tabList, const MowerInfo &mower, ServiceReport *report,
                      const char *family, Added added)
{
    tabIds.clear();
    if (tabList.isEmpty()) {
        qDebug() << "tabsList is EMPTY!";
        return;
    }
    for (const OperationTab &tab : tabList) {
        if (tab.tabId == -1) {
            qDebug().noquote() << QStringLiteral("Invalid %1ObjectID: #%2").arg(QLatin1String(family)).arg(tab.tabId);
            continue;
        }
        if (!tab.showTab)
            continue;
        const int index = addOperationTab(tabs, tabIds, registry, tab.objectId, mower, report, family);
        if (index != -1)
            added(tab, index);
    }
}

// One tick of a family's state: the operation of the current tab shows its title and
// takes its next step.
template <typename Registry>
void tickOperationTab(QTabWidget *tabs, const QList<int> &tabIds, const Registry &registry)
{
    if (tabIds.isEmpty()) {
        qDebug() << "tabsList is EMPTY!";
        return;
    }
    const int index = tabs->currentIndex();
    if (index < 0 || index >= tabIds.size())
        return;
    if (auto *object = registry.Lookup(tabIds.at(index))) {
        object->ShowTitle();
        object->Step();
    }
}
