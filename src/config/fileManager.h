#pragma once

#include <QDir>
#include <QString>

// Where the program keeps its files, and the few file operations that the rest of
// the system shares. Everything is class-wide; there is never an instance.
//
// Layout under the per-user application data folder (QStandardPaths::
// AppLocalDataLocation, named after the executable):
//   YAVO_Config_Local.xml, Help/ (downloaded manuals), Reports/ (service reports),
//   Temp/ (downloads, firmware-update configuration, Temp/Releases/<model key>/).
// "Help" beside the executable holds the manuals shipped with the program.
//
// init() runs once on the GUI thread during start; afterwards the state is only
// read, from any thread.
//
// Names that come from outside the program (a server, the mower, a catalogue) must
// go through the checked helpers (isPlainFileName, getChecked*FilePath): they accept
// a plain file name only and give an empty path for anything else.
class fileManager
{
public:
    fileManager() = delete;

    static QDir baseDir;     // the application data folder
    static QDir reportsDir;  // "Reports" in it

    static void init();
    static bool isInitialised();
    static void log(const QString &text);

    static bool createFolder(const QDir &parent, const QString &name);
    static void createReleaseFolders();

    // Absolute path of `name` in `folder`; an absolute name (a ":" resource path
    // included) comes back unchanged. For names the program itself chooses.
    static QString getFilePath(const QDir &folder, const QString &name);
    static QString getHelpFilePath(const QString &name);
    static QString getAppHelpFilePath(const QString &name);
    static QString getReportsFilePath(const QString &name);
    static QString getTempFilePath(const QString &name);
    // Temp path of the file named by the configuration key FirmwareUpdateConfigFile,
    // read at each call.
    static QString getFirmwareUpdateConfigFilePath();

    static bool fileExists(const QDir &folder, const QString &name);
    static bool pathExists(const QString &path);
    static bool helpFileExists(const QString &name);

    static bool removeFile(const QDir &folder, const QString &name);
    static bool removeHelpFile(const QString &name);
    static bool removeTempFile(const QString &name);
    static void removeFirmwareUpdateConfigFile();
    // Fails when the target exists or the source is missing.
    static bool renameFile(const QString &from, const QString &to);

    // Checked forms for names from outside. A plain file name is not empty, holds
    // no "/" or "\", no NUL or other control character, is not "." or "..", and
    // does not begin with ":" (a resource path or a drive). A bad name is logged
    // and gives an empty path (false for the checks).
    static bool isPlainFileName(const QString &name);
    static QString getCheckedFilePath(const QDir &folder, const QString &name);
    static QString getCheckedHelpFilePath(const QString &name);
    static QString getCheckedAppHelpFilePath(const QString &name);
    static QString getCheckedReportsFilePath(const QString &name);
    static QString getCheckedTempFilePath(const QString &name);
    // The Temp/Releases/<modelFolder> path of a downloaded image; both names checked.
    static QString getCheckedReleaseFilePath(const QString &modelFolder, const QString &name);

    static QDir helpDir();
    static QDir appHelpDir();
    static QDir tempDir();
};
