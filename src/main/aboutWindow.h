#pragma once

#include <QDialog>
#include <QString>

#include "languages/languages.h"

namespace Ui { class aboutWindow; }
class QLabel;
class license;

// Names the program and its version and shows the licence notices of Qt,
// OpenSSL and libssh2, read from the text files beside the executable each time
// the box is built. The notice files and the versions the box states are those
// of the libraries the program was built with.
class aboutWindow : public QDialog, public languages
{
    Q_OBJECT

public:
    aboutWindow(QString text, QWidget *parent = nullptr);
    ~aboutWindow() override;

    // The version text that the main window hands in: the program of this edition with
    // its version, and the version of Qt this build uses.
    static QString buildAboutText();
    // File names of the three notices beside the executable.
    static QString qtNoticeFile();
    static QString openSslNoticeFile();
    static QString libssh2NoticeFile();
    // The three pane titles, in pane order.
    static QString qtTitle();
    static QString openSslTitle();
    static QString libssh2Title();

    license *qtPane() const { return m_qt; }
    license *openSslPane() const { return m_openSsl; }
    license *libssh2Pane() const { return m_libssh2; }
    QLabel *versionLabel() const { return m_version; }

private:
    Ui::aboutWindow *ui;
    license *m_qt;
    license *m_openSsl;
    license *m_libssh2;
    QLabel *m_version;
};

// Reads the file `fileName` in the folder of the executable into `text`; a file
// that is missing or cannot be opened gives an empty text.
void ReadTextFile(QString fileName, QString &text);

// Tests only: read the notices from `folder` instead (an empty text restores the
// folder of the executable), so that tests running side by side do not share files.
void setNoticeFolderForTesting(const QString &folder);
