/*
 * Checks escapeForLog by comparing its result with a fixed text, from a table for QString input
 * and in a separate test for raw bytes.
 */
#include <gtest/gtest.h>

#include <QString>

#include "config/log_text.h"

namespace {

struct LogTextCase {
    const char *name;
    QString in;
    QString out;
};

class LogText : public ::testing::TestWithParam<LogTextCase> {};

// What a mower, a server or a file sends can neither start a line of its own in the log
// nor hide or turn round what follows; ordinary text, of any script, reads as it is.
TEST_P(LogText, EscapesWhatCouldForgeOrHideALine)
{
    EXPECT_EQ(escapeForLog(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogText,
    ::testing::Values(
        LogTextCase{"Plain", QStringLiteral("Report_912600325_210524143005.xml"),
                    QStringLiteral("Report_912600325_210524143005.xml")},
        LogTextCase{"OtherScripts", QString::fromUtf8("Müller Łódź 東京"), QString::fromUtf8("Müller Łódź 東京")},
        LogTextCase{"ForgedLine", QStringLiteral("5012\n(MainWindow) Pelix login OK."),
                    QStringLiteral("5012\\n(MainWindow) Pelix login OK.")},
        LogTextCase{"ReturnAndTab", QStringLiteral("a\rb\tc"), QStringLiteral("a\\rb\\tc")},
        LogTextCase{"TerminalEscape", QStringLiteral("\x1b[2J"), QStringLiteral("\\x1b[2J")},
        LogTextCase{"NulAndDel", QString::fromLatin1("a\0b\x7f", 4), QStringLiteral("a\\x00b\\x7f")},
        LogTextCase{"C1NextLine", QString(QChar(0x85)), QStringLiteral("\\x85")},
        LogTextCase{"LineSeparator", QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b"),
                    QStringLiteral("a\\u{2028}b")},
        LogTextCase{"RightToLeftOverride", QStringLiteral("abc") + QChar(0x202E) + QStringLiteral("fdp.exe"),
                    QStringLiteral("abc\\u{202e}fdp.exe")},
        LogTextCase{"LoneSurrogate", QString(QChar(0xD800)), QStringLiteral("\\u{d800}")},
        LogTextCase{"PairKept", QString::fromUtf8("\xF0\x9F\x8C\xB1"), QString::fromUtf8("\xF0\x9F\x8C\xB1")},
        LogTextCase{"BackslashDoubled", QStringLiteral("C:\\x0a"), QStringLiteral("C:\\\\x0a")}),
    [](const ::testing::TestParamInfo<LogTextCase> &info) { return std::string(info.param.name); });

TEST(LogText, MowerBytesAreTakenAsLatin1)
{
    // Byte 0x85 is a control in Latin-1 and is escaped, 0xE9 is é and stays. Read as UTF-8,
    // neither would be valid here.
    EXPECT_EQ(escapeForLog(QByteArray("R1\n\x85\xe9", 5)), QString::fromUtf8("R1\\n\\x85é"));
}

}  // namespace
