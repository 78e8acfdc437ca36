#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "languages/languages.h"

// Makes German selectable in either edition: the maker edition's catalogue
// offers English only, so the tests that watch a language change give the
// translation state a catalogue of their own. restoreLanguages() puts the real
// catalogue back.
inline bool selectGerman()
{
    if (languages::selectLanguage(QStringLiteral("Deutsch")))
        return true;
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("languages.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray section =
        "<languagesSupported>"
        "<language><languageName>English</languageName><languageAvailable>true</languageAvailable></language>"
        "<language><languageName>Deutsch</languageName><languageAvailable>true</languageAvailable></language>"
        "</languagesSupported>";
    file.write("<YAVO><KAVRO>" + section + "</KAVRO><PELIX>" + section + "</PELIX></YAVO>");
    file.close();
    languages::resetForTesting(path);
    languages init;
    (void)init;
    return languages::selectLanguage(QStringLiteral("Deutsch"));
}

inline void restoreLanguages()
{
    languages::resetForTesting();
    languages init;
    (void)init;
    languages::selectLanguage(QStringLiteral("English"));
}

// Every test starts in English and leaves the real catalogue behind, whatever
// language it switched to.
class EnglishTexts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        languages init;
        (void)init;
        languages::selectLanguage(QStringLiteral("English"));
    }
    void TearDown() override { restoreLanguages(); }
};
