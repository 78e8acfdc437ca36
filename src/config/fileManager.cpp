/*
 * Sets up the program's folders once in init() and turns file names into absolute paths inside
 * them. The plain path getters join a name without looking at it, while the checked ones pass it
 * through isPlainFileName() first and return an empty path on refusal. Removing and renaming log
 * the attempt and the outcome, with paths escaped for the log. Until init() has run the folder
 * variables are default QDir objects, which stand for the current working directory, so init() has
 * to come before the path functions.
 */
#include "config/fileManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QStandardPaths>

#include <atomic>

#include "config/log_text.h"
#include "config/xml_config.h"

QDir fileManager::baseDir;
QDir fileManager::reportsDir;

namespace {

QString g_appDataPath;
QDir g_executableDir;
QDir g_appHelpDir;
QDir g_helpDir;
QDir g_tempDir;
// Set as the last step of init(), after the folder variables: a thread that reads true here also
// sees the finished folders.
std::atomic<bool> g_initialised{false};

}  // namespace

// Needs the QCoreApplication object, because applicationDirPath() has no answer without it. The
// results of creating folders are not used, so isInitialised() means that the paths are set, not
// that the folders exist.
void fileManager::init()
{
    log(QStringLiteral("Initializing fileManager Class"));
    g_appDataPath = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    baseDir = QDir(g_appDataPath);
    g_executableDir = QDir(QCoreApplication::applicationDirPath());
    g_appHelpDir = QDir(g_executableDir.absoluteFilePath(QStringLiteral("Help")));

    if (!baseDir.exists()) {
        log(QStringLiteral("Creating Path ") + g_appDataPath);
        // mkpath() also creates missing parents. It must come before the subfolders below, since
        // createFolder() makes a single level and fails when the parent is missing.
        QDir().mkpath(g_appDataPath);
    }

    g_helpDir = QDir(baseDir.absoluteFilePath(QStringLiteral("Help")));
    if (!g_helpDir.exists())
        createFolder(baseDir, QStringLiteral("Help"));
    reportsDir = QDir(baseDir.absoluteFilePath(QStringLiteral("Reports")));
    if (!reportsDir.exists())
        createFolder(baseDir, QStringLiteral("Reports"));
    g_tempDir = QDir(baseDir.absoluteFilePath(QStringLiteral("Temp")));
    if (!g_tempDir.exists())
        createFolder(baseDir, QStringLiteral("Temp"));
    g_initialised = true;
}

bool fileManager::isInitialised()
{
    return g_initialised;
}

void fileManager::log(const QString &text)
{
    qDebug().noquote() << QStringLiteral("qDebug(") + QStringLiteral("fileManager") + QStringLiteral("): ") + text;
}

bool fileManager::createFolder(const QDir &parent, const QString &name)
{
    log(QStringLiteral("Attempting to create folder ") + escapeForLog(parent.absoluteFilePath(name)));
    // mkdir() also returns false when the folder is already there, so a false result does not
    // prove that the folder is missing.
    const bool ok = parent.mkdir(name);
    log(ok ? QStringLiteral("Create Folder SUCCESS") : QStringLiteral("Create Folder FAIL"));
    return ok;
}

void fileManager::createReleaseFolders()
{
    // Releases comes first because the model folders are made inside it. When the folders are left
    // from an earlier call, each step logs FAIL and the work goes on, as the results are not used.
    createFolder(g_tempDir, QStringLiteral("Releases"));
    const QDir releases(g_tempDir.absoluteFilePath(QStringLiteral("Releases")));
    createFolder(releases, QStringLiteral("OstrelR"));
    createFolder(releases, QStringLiteral("OstrelS"));
    createFolder(releases, QStringLiteral("OstrelM"));
}

QString fileManager::getFilePath(const QDir &folder, const QString &name)
{
    return folder.absoluteFilePath(name);
}

QString fileManager::getHelpFilePath(const QString &name)
{
    return getFilePath(g_helpDir, name);
}

QString fileManager::getAppHelpFilePath(const QString &name)
{
    return getFilePath(g_appHelpDir, name);
}

QString fileManager::getReportsFilePath(const QString &name)
{
    return getFilePath(reportsDir, name);
}

QString fileManager::getTempFilePath(const QString &name)
{
    return getFilePath(g_tempDir, name);
}

QString fileManager::getFirmwareUpdateConfigFilePath()
{
    // Asks the configuration at each call instead of keeping the name, so the path follows a
    // changed setting.
    return getTempFilePath(xml_config::getInstance()->getFirmwareUpdateConfigFile());
}

bool fileManager::fileExists(const QDir &folder, const QString &name)
{
    return pathExists(getFilePath(folder, name));
}

bool fileManager::pathExists(const QString &path)
{
    log(QStringLiteral("Checking if file exists: %1").arg(escapeForLog(path)));
    // A folder counts as existing too, so true does not promise a readable file.
    const bool exists = QFile::exists(path);
    log(exists ? QStringLiteral("File Exists!") : QStringLiteral("File does not Exists"));
    return exists;
}

bool fileManager::helpFileExists(const QString &name)
{
    return fileExists(g_helpDir, name);
}

bool fileManager::removeFile(const QDir &folder, const QString &name)
{
    const QString path = getFilePath(folder, name);
    log(QStringLiteral("Attempting to remove file: ") + escapeForLog(path));
    // A file that is already gone is reported as a failure. Its log text ends in an exclamation
    // mark, which tells it from a deletion that was tried and failed.
    if (!fileExists(folder, name)) {
        log(QStringLiteral("File remove FAIL!"));
        return false;
    }
    const bool ok = QFile::remove(path);
    log(ok ? QStringLiteral("File remove SUCCESS") : QStringLiteral("File remove FAIL"));
    return ok;
}

bool fileManager::removeHelpFile(const QString &name)
{
    return removeFile(g_helpDir, name);
}

bool fileManager::removeTempFile(const QString &name)
{
    return removeFile(g_tempDir, name);
}

void fileManager::removeFirmwareUpdateConfigFile()
{
    removeFile(g_tempDir, xml_config::getInstance()->getFirmwareUpdateConfigFile());
}

bool fileManager::renameFile(const QString &from, const QString &to)
{
    // Both names go into a single arg() call; with two chained calls a "%2" inside the first name
    // would be taken for the second placeholder.
    log(QStringLiteral("Attempting to rename %1 to %2").arg(escapeForLog(from), escapeForLog(to)));
    const bool ok = QFile::rename(from, to);
    log(ok ? QStringLiteral("File rename SUCCESS") : QStringLiteral("File rename FAIL"));
    return ok;
}

bool fileManager::isPlainFileName(const QString &name)
{
    // Only the whole names "." and ".." are special to the file system, so a name such as "a..b"
    // passes.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.startsWith(QLatin1Char(':')))
        return false;
    // Both kinds of slash are refused on every platform, so the same name gets the same verdict
    // wherever the program runs.
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

QString fileManager::getCheckedFilePath(const QDir &folder, const QString &name)
{
    if (!isPlainFileName(name)) {
        log(QStringLiteral("Refused file name that is not a plain file name: ") + escapeForLog(name));
        // The empty text is the only sign of refusal, so callers must test for it before they use
        // the path.
        return QString();
    }
    return getFilePath(folder, name);
}

QString fileManager::getCheckedHelpFilePath(const QString &name)
{
    return getCheckedFilePath(g_helpDir, name);
}

QString fileManager::getCheckedAppHelpFilePath(const QString &name)
{
    return getCheckedFilePath(g_appHelpDir, name);
}

QString fileManager::getCheckedReportsFilePath(const QString &name)
{
    return getCheckedFilePath(reportsDir, name);
}

QString fileManager::getCheckedTempFilePath(const QString &name)
{
    return getCheckedFilePath(g_tempDir, name);
}

QString fileManager::getCheckedReleaseFilePath(const QString &modelFolder, const QString &name)
{
    // The folder name is checked before it is joined: with ".." as the folder, Temp/Releases/../x
    // would be Temp/x even though x is a plain name. Only the path is built here; the folder is
    // not created.
    if (!isPlainFileName(modelFolder)) {
        log(QStringLiteral("Refused release folder name that is not a plain file name"));
        return QString();
    }
    const QDir releases(g_tempDir.absoluteFilePath(QStringLiteral("Releases")));
    return getCheckedFilePath(QDir(releases.absoluteFilePath(modelFolder)), name);
}

QDir fileManager::helpDir()
{
    return g_helpDir;
}

QDir fileManager::appHelpDir()
{
    return g_appHelpDir;
}

QDir fileManager::tempDir()
{
    return g_tempDir;
}
