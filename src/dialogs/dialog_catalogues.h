#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "dialogs/WidgetDescriptor.h"

// The six dialog and main-window catalogues compiled into the resources. Each
// loader reads the build's edition section of its catalogue and replaces what
// an earlier load stored; a missing catalogue or section leaves an empty title
// and empty lists. The getters hand out copies. One storage per process, GUI
// thread only (no lock).

void LoadConfigureDialogCatalogue();
QString getConfigureDialogTitle();
QList<WidgetDescriptor> getConfigureDialogLabels();

void LoadEndServiceDockCatalogue();
QString getEndServiceDockTitle();
QList<RadioButtonDescriptor> getEndServiceDockRadioButtons();

void LoadEnterSerialNoCatalogue();
QString getEnterSerialNoTitle();
QList<WidgetDescriptor> getEnterSerialNoLabels();

void LoadFwVersionsCatalogue();
QString getFwVersionsTitle();
QList<WidgetDescriptor> getFwVersionsLabels();
QList<WidgetDescriptor> getFwVersionsPushButtons();

void LoadStartDialogCatalogue();
QString getStartDialogTitle();
QStringList getSupportedMowerNames();

void LoadMainWindowCatalogue();
QString getMainWindowTitle();
QList<WidgetDescriptor> getMainWindowPushButtons();
QList<WidgetDescriptor> getMainWindowLineEdits();
QList<WidgetDescriptor> getMainWindowGroupBoxes();
QList<WidgetDescriptor> getMainWindowLabels();
QList<PaletteDescriptor> getMainWindowPalettes();

namespace dialog_catalogues {
// Resource paths of the six catalogues.
extern const char kConfigurePath[];
extern const char kEndServiceDockPath[];
extern const char kEnterSerialNoPath[];
extern const char kFwVersionsPath[];
extern const char kStartPath[];
extern const char kMainWindowPath[];

// Tests only: load a catalogue from another file or for the other edition.
void loadConfigure(const QString &path, const QString &edition);
void loadEndServiceDock(const QString &path, const QString &edition);
void loadEnterSerialNo(const QString &path, const QString &edition);
void loadFwVersions(const QString &path, const QString &edition);
void loadStart(const QString &path, const QString &edition);
void loadMainWindow(const QString &path, const QString &edition);
}  // namespace dialog_catalogues
