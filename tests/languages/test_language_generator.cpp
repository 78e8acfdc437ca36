/*
 * Runs the Python table generator as a separate process on a private copy of the language files
 * and checks its exit code, error text and output. The fixture copies the files into a temporary
 * directory, a test alters one of them, and run() then starts the generator on the result.
 * Accepted input must give exit code 0 and the expected C++ text; faulty input must give 1 and a
 * message naming the file or header concerned. The alteration has to come before run(), which
 * reads the copies from disk.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include "yavo_test_settings.h"

// The build refuses text files that would give a language missing or garbled texts;
// these cases run the generator on altered copies of the shipped files.

namespace {

// Stems of the file names: each is copied as texts/<stem>.txt, so an entry without a shipped file
// fails SetUp().
const char *const kLanguages[] = {"English", "Deutsch", "Czech",  "Danish",  "Spanish", "French",
                                  "Italian", "Dutch",   "Polish", "Swedish", "Norwegian"};
constexpr int kGeneratorTimeoutMs = 60000;

// Each test gets its own fixture and so its own directory, which QTemporaryDir deletes afterwards.
// The shipped files are only read.
class LanguageGeneratorTest : public ::testing::Test
{
protected:
    // Can be called repeatedly: every call puts the shipped texts back over whatever a test
    // changed.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(textsDir()));
        for (const char *lang : kLanguages) {
            const QString name = QString::fromLatin1(lang) + ".txt";
            // QFile::copy() refuses to overwrite, so a copy from an earlier call has to go first.
            QFile::remove(textsDir() + "/" + name);
            ASSERT_TRUE(QFile::copy(sourceDir() + "/texts/" + name, textsDir() + "/" + name)) << lang;
            // The copy inherits the permissions of its source; from a read-only source tree,
            // setLine() could not open it for writing.
            QFile::setPermissions(textsDir() + "/" + name, QFile::ReadOwner | QFile::WriteOwner);
        }
    }

    static QString sourceDir() { return QString::fromUtf8(test_settings::kSourceDir) + "/src/languages"; }
    QString textsDir() const { return m_dir.filePath("texts"); }

    // Replaces the line of `name` in the file of `lang` (an empty line removes it).
    void setLine(const char *lang, const QString &name, const QString &line)
    {
        QFile file(textsDir() + "/" + lang + ".txt");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        file.close();
        bool replaced = false;
        for (QString &l : lines) {
            // The " =" belongs to the match: STRINGID_NO must not hit the line of STRINGID_NO_COPY
            // or any other longer identifier.
            if (l.startsWith(name + " =")) {
                l = line;
                replaced = true;
            }
        }
        // A name found nowhere has its line appended, which is how a test adds an unknown or
        // second identifier.
        if (!replaced)
            lines << line;
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines.join('\n').toUtf8());
    }

    // Returns the generator's exit code, or -1 when it could not start or ran over the timeout;
    // `errors` is left unchanged then. Since the tests expect 0 or 1, a -1 fails them all.
    int run(QString *errors)
    {
        QProcess p;
        p.start("/usr/bin/python3", {sourceDir() + "/generate_language_tables.py", sourceDir() + "/E_STRINGID.h",
                                     textsDir(), m_dir.filePath("out.cpp")});
        if (!p.waitForFinished(kGeneratorTimeoutMs))
            return -1;
        *errors = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }

    // Gives an empty string when no output was written, so a contains() check on it fails instead
    // of crashing.
    QString output() const
    {
        QFile file(m_dir.filePath("out.cpp"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(LanguageGeneratorTest, ShippedFilesPass)
{
    QString errors;
    ASSERT_EQ(run(&errors), 0) << errors.toStdString();
    EXPECT_TRUE(output().contains("kStringIdNames"));
}

TEST_F(LanguageGeneratorTest, EscapesAndQuotesBecomeTheTextsBytes)
{
    // Without the C++ escaping the file line reads STRINGID_MANUALS_OPENMANUAL_TITLE = "Handbuch
    // \"x\\y\": ". The outer quotes keep the blank at the end, which an unquoted text would lose.
    setLine("Deutsch", "STRINGID_MANUALS_OPENMANUAL_TITLE", "STRINGID_MANUALS_OPENMANUAL_TITLE = \"Handbuch \\\"x\\\\y\\\": \"");
    setLine("Deutsch", "STRINGID_SN_MISMATCH_TITLE", "STRINGID_SN_MISMATCH_TITLE =   Abweichung\tder Seriennummer  ");
    QString errors;
    ASSERT_EQ(run(&errors), 0) << errors.toStdString();
    // quotes and backslashes escaped, the tab as an octal escape, outer blanks of an unquoted text dropped
    EXPECT_TRUE(output().contains("{STRINGID_MANUALS_OPENMANUAL_TITLE, \"Handbuch \\\"x\\\\y\\\": \"}"));
    // An octal escape ends after three digits, so the "d" of "der" stays a letter; a hex escape
    // would take it as another digit.
    EXPECT_TRUE(output().contains("{STRINGID_SN_MISMATCH_TITLE, \"Abweichung\\011der Seriennummer\"}"));
}

struct BadFileCase {
    const char *what;
    const char *name;  // identifier whose line is replaced
    const char *line;  // the new line; empty removes the identifier
    // Fragment that the generator's error output must contain, so a case cannot pass by failing
    // for another reason.
    const char *reason;
};

TEST_F(LanguageGeneratorTest, FaultyFilesFailTheBuild)
{
    // Two cases rely on setLine() appending. "STRINGID_YESS" is added as a new name, and the
    // repeated case searches for STRINGID_NO_COPY but adds a STRINGID_NO line, leaving the
    // original one in place as the first of the pair. The doubled placeholder shows that repeats
    // count too, not just which numbers occur.
    const BadFileCase cases[] = {
        {"missing identifier", "STRINGID_YES", "", "no text for STRINGID_YES"},
        {"unknown identifier", "STRINGID_YESS", "STRINGID_YESS = Ja", "unknown identifier"},
        {"repeated identifier", "STRINGID_NO_COPY", "STRINGID_NO = Nein", "repeated"},
        {"placeholder lost", "STRINGID_QUITYAVO_CONTENT", "STRINGID_QUITYAVO_CONTENT = Wirklich beenden?",
         "placeholders"},
        {"placeholder renumbered", "STRINGID_QUITYAVO_CONTENT", "STRINGID_QUITYAVO_CONTENT = %2 beenden?",
         "placeholders"},
        {"placeholder doubled", "STRINGID_START_SERVICING_MSG", "STRINGID_START_SERVICING_MSG = %1 %1",
         "placeholders"},
        {"trailing blank lost", "STRINGID_MANUALS_OPENMANUAL_TITLE", "STRINGID_MANUALS_OPENMANUAL_TITLE = Handbuch:",
         "trailing"},
        {"trailing line break lost", "STRINGID_MANUALS_PERFORMUPDATE_CONTENT",
         "STRINGID_MANUALS_PERFORMUPDATE_CONTENT = Handbuch aktualisieren?", "trailing"},
        {"empty text", "STRINGID_NO", "STRINGID_NO = \"\"", "empty text"},
        {"unknown escape", "STRINGID_NO", "STRINGID_NO = Ne\\in", "unknown escape"},
        {"open quote", "STRINGID_NO", "STRINGID_NO = \"Nein", "closing quote"},
        {"not a text line", "STRINGID_NO", "STRINGID_NO Nein", "expected"},
        {"shared English text translated apart", "STRINGID_SC_MODE_SET", "STRINGID_SC_MODE_SET = Übernehmen",
         "shares the English text 'Set'"},
    };
    for (const BadFileCase &c : cases) {
        // Restores all files before each case. Otherwise the faults would pile up in Deutsch.txt
        // and a case could be failed by an earlier one.
        SetUp();
        setLine("Deutsch", QString::fromLatin1(c.name), QString::fromUtf8(c.line));
        QString errors;
        EXPECT_EQ(run(&errors), 1) << c.what;
        EXPECT_TRUE(errors.contains("Deutsch.txt")) << c.what << ": " << errors.toStdString();
        EXPECT_TRUE(errors.contains(QString::fromLatin1(c.reason))) << c.what << ": " << errors.toStdString();
    }
}

TEST_F(LanguageGeneratorTest, MissingLanguageFileFails)
{
    // The other ten files stay intact, so the error can only come from the absent one.
    ASSERT_TRUE(QFile::remove(textsDir() + "/Norwegian.txt"));
    QString errors;
    EXPECT_EQ(run(&errors), 1);
    EXPECT_TRUE(errors.contains("Norwegian.txt")) << errors.toStdString();
}

TEST_F(LanguageGeneratorTest, WrongLanguageHeaderFails)
{
    setLine("French", "@language", "@language Francais");
    QString errors;
    EXPECT_EQ(run(&errors), 1);
    // The message has to quote the header that French.txt is expected to have, not just report a
    // mismatch.
    EXPECT_TRUE(errors.contains("@language French")) << errors.toStdString();
}
