/*
 * Builds the About box from a version text and three licence panes. The constructor pairs each
 * title with a notice file, reads the file through ReadTextFile and moves the pane's widgets into
 * the dialog's layout. The notice names for OpenSSL and libssh2 are derived from the version
 * macros of the headers compiled against, so the files shipped must match the build.
 */
#include "main/aboutWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QTextStream>
#include <QVBoxLayout>

#include <libssh2.h>
#include <openssl/opensslv.h>

#include "main/license.h"
#include "ui_aboutWindow.h"
#include "yavo_build_settings.h"

namespace {

// Empty means the folder of the executable; ReadTextFile looks at it on each call, so a change
// affects the next box built.
QString g_noticeFolder;

// The result of the read is not checked: a missing notice leaves the pane with its title above an
// empty text.
void fillPane(license *pane, const QString &title, const QString &fileName)
{
    QString text;
    ReadTextFile(fileName, text);
    pane->titleLabel->setText(title);
    pane->textLabel->setText(text);
}

}  // namespace

void setNoticeFolderForTesting(const QString &folder)
{
    g_noticeFolder = folder;
}

void ReadTextFile(QString fileName, QString &text)
{
    text.clear();
    const QString folder = g_noticeFolder.isEmpty() ? QCoreApplication::applicationDirPath() : g_noticeFolder;
    QFile file(QDir(folder).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    // Set before reading, so that the notices decode the same way whatever the system's locale is.
    in.setCodec("UTF-8");
    text = in.readAll();
    file.close();
}

QString aboutWindow::qtNoticeFile()
{
    return QStringLiteral("lgpl-3.0.txt");
}

QString aboutWindow::openSslNoticeFile()
{
    // A build against 3.0.8 looks for openSSL-3.0.8.txt. After a library update the notice file
    // needs the new name, or its pane stays empty.
    return QStringLiteral("openSSL-%1.txt").arg(QLatin1String(OPENSSL_VERSION_STR));
}

QString aboutWindow::libssh2NoticeFile()
{
    return QStringLiteral("libssh2-%1.txt").arg(QLatin1String(LIBSSH2_VERSION));
}

QString aboutWindow::qtTitle()
{
    return QStringLiteral("Qt is a trademark of The Qt Company Ltd.\n")
           + QStringLiteral("This product makes use of the Qt libraries under LGPLv3.");
}

QString aboutWindow::openSslTitle()
{
    return QStringLiteral("This product includes software developed by the OpenSSL Project for use in the "
                          "OpenSSL Toolkit. (https://www.openssl.org/).");
}

QString aboutWindow::libssh2Title()
{
    return QStringLiteral("Software license for libssh2");
}

QString aboutWindow::buildAboutText()
{
    QString text = build_settings::kIsPelix ? QStringLiteral("Zolt for TKV40/TKV70.\nVersion %1.%2.%3\n\n")
                                            : QStringLiteral("Quillanor.\nVersion %1.%2.%3\n\n");
    // Each arg call fills the lowest marker left, so the order must be major, minor, patch: 2, 5
    // and 1 give "Version 2.5.1".
    text = text.arg(build_settings::kVersionMajor).arg(build_settings::kVersionMinor).arg(build_settings::kVersionPatch);
    // The Qt version is the one this program is built with.
    text += QStringLiteral("This program uses Qt version %1. ").arg(QLatin1String(QT_VERSION_STR));
    return text;
}

aboutWindow::aboutWindow(QString text, QWidget *parent) : QDialog(parent), ui(new Ui::aboutWindow)
{
    ui->setupUi(this);
    setWindowTitle(getString(STRINGID_ABOUT_DIALOGTITLE));
    setMaximumWidth(600);

    m_version = ui->label_Version;
    m_version->setText(text);
    m_version->setWordWrap(true);
    QFont font = m_version->font();
    font.setPixelSize(14);
    m_version->setFont(font);

    m_qt = new license;
    fillPane(m_qt, qtTitle(), qtNoticeFile());
    m_openSsl = new license;
    fillPane(m_openSsl, openSslTitle(), openSslNoticeFile());
    m_libssh2 = new license;
    fillPane(m_libssh2, libssh2Title(), libssh2NoticeFile());

    for (license *pane : {m_qt, m_openSsl, m_libssh2}) {
        ui->verticalLayout->addWidget(pane->titleLabel);
        // The scroll area takes ownership of the label, and the layout then makes the dialog the
        // scroll area's parent.
        pane->scrollArea->setWidget(pane->textLabel);
        ui->verticalLayout->addWidget(pane->scrollArea);
    }
}

aboutWindow::~aboutWindow()
{
    // Frees only the holders. Their labels and scroll areas are children of the dialog by now and
    // go with it.
    delete m_qt;
    delete m_openSsl;
    delete m_libssh2;
    delete ui;
}
