/*
 * Checks the text, layout and notice files of the About box. Expected version numbers come from
 * the macros of the library headers compiled in, so they follow a library upgrade. Tests that show
 * notices redirect the program's notice folder to a temporary one through NoticeFiles, fill it,
 * and only then construct the box. That folder is a setting shared by the process, so the
 * NoticeFiles object has to outlive the box.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <libssh2.h>
#include <openssl/opensslv.h>

#include "main/aboutWindow.h"
#include "main/license.h"
#include "yavo_build_settings.h"
#include "yavo_test_settings.h"

namespace {

// A notice folder of the test's own, standing in for the program's folder.
class NoticeFiles
{
public:
    // The destructor body runs before m_dir is destroyed, so the shared setting is reset before
    // the temporary folder is deleted and later tests don't inherit a dead path.
    NoticeFiles() { setNoticeFolderForTesting(m_dir.path()); }
    ~NoticeFiles() { setNoticeFolderForTesting(QString()); }

    void write(const QString &name, const QByteArray &text)
    {
        // A failed ASSERT here leaves only this helper, and the calling test runs on. The file is
        // flushed and closed when it goes out of scope.
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

private:
    QTemporaryDir m_dir;
};

}  // namespace

// The box says what it has to say and nothing more: the program, its version and the
// Qt sentence with the version of Qt this build really uses.
TEST(AboutBox, TextNamesEditionProgramAndTheQtOfThisBuild)
{
    const QString text = aboutWindow::buildAboutText();
    // Only the first line depends on the edition. The whole string is compared, including the
    // space after the last full stop.
    const QString first = build_settings::kIsPelix ? "Zolt for TKV40/TKV70.\n" : "Quillanor.\n";
    EXPECT_EQ(text, first + "Version 5.21.21\n\n"
                        + QStringLiteral("This program uses Qt version %1. ").arg(QT_VERSION_STR));
    EXPECT_FALSE(text.contains("5.14.2")) << "the version of an older build";
}

TEST(AboutBox, NoticeFilesAreNamedAfterTheLinkedLibraries)
{
    EXPECT_EQ(aboutWindow::qtNoticeFile(), "lgpl-3.0.txt");
    // The file name carries the version, so upgrading the library also requires a notice file
    // under the new name.
    EXPECT_EQ(aboutWindow::openSslNoticeFile(), QStringLiteral("openSSL-%1.txt").arg(OPENSSL_VERSION_STR));
    EXPECT_EQ(aboutWindow::libssh2NoticeFile(), QStringLiteral("libssh2-%1.txt").arg(LIBSSH2_VERSION));
    EXPECT_NE(aboutWindow::openSslNoticeFile(), "openSSL-1.1.1.txt");
    EXPECT_NE(aboutWindow::libssh2NoticeFile(), "libssh2-1.8.0.txt");
}

TEST(AboutBox, TheBuildPutsTheNoticesBesideTheProgram)
{
    const QDir programDir(QString::fromLatin1(test_settings::kBinaryDir) + QStringLiteral("/src"));
    // A test-only build has no program to inspect, so that case is skipped instead of failed.
    if (!programDir.exists(QStringLiteral("yavo")))
        GTEST_SKIP() << "the program has not been built in this build folder";
    for (const QString &name : {aboutWindow::qtNoticeFile(), aboutWindow::openSslNoticeFile(),
                                aboutWindow::libssh2NoticeFile()}) {
        const QFileInfo info(programDir.filePath(name));
        EXPECT_TRUE(info.exists()) << qPrintable(name);
        // The size limit catches an empty or cut-off notice that mere existence would let through.
        EXPECT_GT(info.size(), 1000) << qPrintable(name);
    }
}

TEST(AboutBox, WithoutNoticeFilesTheTitlesShowAndTheTextsAreEmpty)
{
    NoticeFiles none;
    aboutWindow box(QStringLiteral("version text"));
    EXPECT_EQ(box.windowTitle(), "About");
    EXPECT_EQ(box.versionLabel()->text(), "version text");
    EXPECT_EQ(box.versionLabel()->font().pixelSize(), 14);
    EXPECT_EQ(box.qtPane()->titleLabel->text(),
              "Qt is a trademark of The Qt Company Ltd.\nThis product makes use of the Qt libraries under LGPLv3.");
    EXPECT_EQ(box.openSslPane()->titleLabel->text(),
              "This product includes software developed by the OpenSSL Project for use in the OpenSSL Toolkit. "
              "(https://www.openssl.org/).");
    EXPECT_EQ(box.libssh2Pane()->titleLabel->text(), "Software license for libssh2");
    for (license *pane : {box.qtPane(), box.openSslPane(), box.libssh2Pane()}) {
        EXPECT_TRUE(pane->textLabel->text().isEmpty());
        // The title label is a direct child of the box, while the text label sits inside the
        // pane's scroll area.
        EXPECT_EQ(pane->titleLabel->parentWidget(), &box);
        EXPECT_EQ(pane->scrollArea->widget(), pane->textLabel);
    }
}

TEST(AboutBox, LongNoticeScrollsAndTheBoxStaysNarrow)
{
    NoticeFiles files;
    QByteArray longText;
    // 200 lines make the text taller than the pane may grow, and the tags show whether it is
    // treated as markup.
    for (int i = 0; i < 200; ++i)
        longText += "Line " + QByteArray::number(i) + " of a long notice <b>not markup</b>\n";
    files.write(aboutWindow::openSslNoticeFile(), longText);
    files.write(aboutWindow::libssh2NoticeFile(), "short");
    aboutWindow box(aboutWindow::buildAboutText());
    box.show();
    // Pending layout events must run first, or the heights and scroll range below would not be
    // final.
    QCoreApplication::processEvents();
    EXPECT_TRUE(box.openSslPane()->textLabel->text().startsWith("Line 0 of a long notice <b>not markup</b>"));
    EXPECT_EQ(box.openSslPane()->textLabel->textFormat(), Qt::PlainText);
    EXPECT_EQ(box.libssh2Pane()->textLabel->text(), "short");
    EXPECT_LE(box.openSslPane()->scrollArea->height(), license::kMaximumTextHeight);
    // A maximum above zero means part of the text lies outside the visible area.
    EXPECT_GT(box.openSslPane()->scrollArea->verticalScrollBar()->maximum(), 0);
    EXPECT_LE(box.width(), 600);
}

TEST(AboutBox, ReadTextFileReadsTheNoticeFolderAndMissingGivesEmpty)
{
    NoticeFiles files;
    // The two escaped bytes are one character in UTF-8; decoding them as Latin-1 would give two
    // and fail the comparison.
    files.write("about-test-notice.txt", "notice \xc3\xa9 text\n");
    QString text = "stale";
    ReadTextFile("about-test-notice.txt", text);
    EXPECT_EQ(text, QString::fromUtf8("notice \xc3\xa9 text\n"));
    // The variable still holds the first notice here, so an empty result proves that a failed read
    // clears it.
    ReadTextFile("no-such-notice.txt", text);
    EXPECT_TRUE(text.isEmpty());
}
