/*
 * Runs tables of serial numbers through the serialNumber functions: conversion between the
 * nine-digit mower form and the prefixed display form, the format checks for both, and the input
 * mask of a line edit. Types are kept as plain ints and cast to E_ALM_Type at the call, so one
 * table can mix accepted and refused types. In both conversions an empty result stands for a
 * refusal. The conversions and checks are expected to act alike in both editions, while the masks
 * depend on build_settings::kIsPelix.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "config/serialNumber.h"
#include "yavo_build_settings.h"

namespace {

struct ToDisplayCase {
    int type;
    QString mower;
    QString display;  // empty: refused
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const ToDisplayCase &c, std::ostream *os)
{
    *os << "type " << c.type << " " << c.mower.toStdString();
}

class ToDisplay : public ::testing::TestWithParam<ToDisplayCase> {};

TEST_P(ToDisplay, ShowsTheDigitsAroundTheSixtyOrRefuses)
{
    const ToDisplayCase &c = GetParam();
    const QString got = serialNumber::toDisplayFormat(E_ALM_Type(c.type), c.mower);
    EXPECT_EQ(got.toStdString(), c.display.toStdString()) << c.mower.toStdString();
    EXPECT_FALSE(got.contains(QChar(0)));
    // A refused row gave an empty text, so there is nothing to convert back.
    if (!c.display.isEmpty()) {
        EXPECT_EQ(serialNumber::toMowerFormat(E_ALM_Type(c.type), got), c.mower);  // round trip
    }
}

// The digits around the "60" are kept and the "60" is dropped: 123 60 4567 becomes 1234567, and
// the type picks KURV- or KURF-. The row of zeros shows that leading zeros must survive, so the
// digits cannot pass through a number.
INSTANTIATE_TEST_SUITE_P(Table, ToDisplay, ::testing::Values(
    ToDisplayCase{4, "123604567", "KURV-1234567"},
    ToDisplayCase{5, "123604567", "KURF-1234567"},
    ToDisplayCase{4, "000600000", "KURV-0000000"},
    ToDisplayCase{1, "123604567", ""},
    ToDisplayCase{0, "123604567", ""},
    ToDisplayCase{4, "12360456", ""},     // too short: would give a NUL
    ToDisplayCase{4, "", ""},
    ToDisplayCase{4, "1236045678", ""},   // too long: a digit would be dropped
    ToDisplayCase{4, "123454567", ""},    // no "60" at positions 3 and 4
    ToDisplayCase{4, "12A604567", ""},
    ToDisplayCase{5, QString::fromUtf8("123604٥67"), ""}));  // an Arabic-Indic digit

struct ToMowerCase {
    int type;
    QString display;
    QString mower;
};

void PrintTo(const ToMowerCase &c, std::ostream *os)
{
    *os << "type " << c.type << " " << c.display.toStdString();
}

class ToMower : public ::testing::TestWithParam<ToMowerCase> {};

TEST_P(ToMower, PutsTheSixtyBackOrRefuses)
{
    const ToMowerCase &c = GetParam();
    EXPECT_EQ(serialNumber::toMowerFormat(E_ALM_Type(c.type), c.display).toStdString(), c.mower.toStdString());
}

// The "60" goes in after the third digit: 7654321 splits into 765 and 4321 and gives 765604321.
// Six or eight digits, or a letter among them, are refused rather than padded or cut.
INSTANTIATE_TEST_SUITE_P(Table, ToMower, ::testing::Values(
    ToMowerCase{4, "KURV-1234567", "123604567"},
    ToMowerCase{5, "KURF-7654321", "765604321"},
    ToMowerCase{4, "KURF-1234567", "123604567"},  // the prefix is not looked at
    ToMowerCase{1, "KURV-1234567", ""},
    ToMowerCase{4, "KURV-123456", ""},
    ToMowerCase{4, "KURV-12345678", ""},
    ToMowerCase{4, "KURV-12345x7", ""}));

// The mower form holds no prefix, so the type given to the second call alone decides it.
// KURV-1234567 becomes 123604567 and comes back as KURF-1234567 for the other type.
TEST(SerialNumber, DisplayToMowerToDisplayKeepsTheTypesPrefix)
{
    const QString mower = serialNumber::toMowerFormat(ALM_ZARBE_TKV40, "KURV-1234567");
    EXPECT_EQ(serialNumber::toDisplayFormat(ALM_ZARBE_TKV70, mower), "KURF-1234567");
}

// The same text goes to both checks, and no row passes both: a serial is in one form or the other,
// or in neither.
struct VerifyCase {
    int type;
    QString serial;
    bool mowerOk;
    bool displayOk;
};

void PrintTo(const VerifyCase &c, std::ostream *os)
{
    *os << "type " << c.type << " " << c.serial.toStdString();
}

class Verify : public ::testing::TestWithParam<VerifyCase> {};

TEST_P(Verify, AcceptsAsciiDigitsOfTheRightLengthOnly)
{
    const VerifyCase &c = GetParam();
    EXPECT_EQ(serialNumber::verifyMowerFormat(E_ALM_Type(c.type), c.serial), c.mowerOk) << c.serial.toStdString();
    EXPECT_EQ(serialNumber::verifyDisplayFormat(E_ALM_Type(c.type), c.serial), c.displayOk) << c.serial.toStdString();
}

// Type 2 takes ten digits in the mower form, types 1, 4 and 8 take nine. The Arabic and full-width
// digits count as digits in Unicode, so a check built on QChar::isDigit would let them through.
// The Kelvin sign folds to the letter k, so a Unicode case-insensitive comparison of the prefix
// would accept it, although plain lower case is allowed.
INSTANTIATE_TEST_SUITE_P(Table, Verify, ::testing::Values(
    VerifyCase{2, "123456789", false, false},
    VerifyCase{2, "1234567890", true, false},
    VerifyCase{1, "123456789", true, false},
    VerifyCase{1, "12345678A", false, false},
    VerifyCase{1, "1234567890", false, false},
    VerifyCase{8, "123456789", true, false},
    VerifyCase{0, "123456789", false, false},
    VerifyCase{9, "123456789", false, false},
    VerifyCase{1, QString::fromUtf8("12345678٩"), false, false},  // not an ASCII digit
    VerifyCase{1, QString::fromUtf8("１２３４５６７８９"), false, false},
    VerifyCase{4, "123604567", true, false},
    VerifyCase{4, "KURV-1234567", false, true},
    VerifyCase{4, "kurv-1234567", false, true},
    VerifyCase{5, "KURF-1234567", false, true},
    VerifyCase{4, "KURF-1234567", false, false},   // the prefix of type 5
    VerifyCase{5, "KURV-1234567", false, false},
    VerifyCase{4, "ABCD-1234567", false, false},
    VerifyCase{1, "KURV-1234567", false, false},
    VerifyCase{4, "KURV1234567", false, false},
    VerifyCase{4, "KURV-123456", false, false},
    VerifyCase{4, "KUR1-1234567", false, false},
    VerifyCase{4, "KURV-12345/7", false, false},
    VerifyCase{4, QString::fromUtf8("KURV-123456٧"), false, false},
    VerifyCase{4, QString::fromUtf8("\u212AURV-1234567"), false, false}));  // the Kelvin sign

struct MaskCase {
    int type;
    const char *pelixMask;
    const char *pelixPlaceholder;
    const char *kavroMask;
    const char *kavroPlaceholder;
};

void PrintTo(const MaskCase &c, std::ostream *os)
{
    *os << "type " << c.type;
}

class InputMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(InputMask, FollowsTypeAndEdition)
{
    const MaskCase &c = GetParam();
    // A QLineEdit is a widget, so a QApplication must exist before this test runs.
    QLineEdit field;
    // The field starts with a mask and placeholder of its own, so the rows for types 0 and 9 can
    // tell a field left alone from one that was cleared.
    field.setInputMask("AAA");
    field.setPlaceholderText("before");
    serialNumber::setInputMask(E_ALM_Type(c.type), &field);
    const char *mask = build_settings::kIsPelix ? c.pelixMask : c.kavroMask;
    const char *placeholder = build_settings::kIsPelix ? c.pelixPlaceholder : c.kavroPlaceholder;
    EXPECT_EQ(field.inputMask().toStdString(), mask);
    EXPECT_EQ(field.placeholderText().toStdString(), placeholder);
}

// In a mask, 9 is a required digit, > turns what follows into upper case, and a backslash makes
// the next character fixed text. Types 4 and 5 thus ask for seven digits after the prefix in one
// edition and for nine plain digits in the other.
INSTANTIATE_TEST_SUITE_P(Table, InputMask, ::testing::Values(
    MaskCase{1, "999999999", "#########", "999999999", "#########"},
    MaskCase{2, "9999999999", "##########", "9999999999", "##########"},
    MaskCase{3, "999999999", "#########", "999999999", "#########"},
    MaskCase{4, ">\\K\\U\\R\\V\\-9999999", "####-#######", "999999999", "#########"},
    MaskCase{5, ">\\K\\U\\R\\F\\-9999999", "####-#######", "999999999", "#########"},
    MaskCase{8, "999999999", "#########", "999999999", "#########"},
    MaskCase{0, "AAA", "before", "AAA", "before"},
    MaskCase{9, "AAA", "before", "AAA", "before"}));

TEST(SerialNumber, DisplayMaskAcceptsSevenDigitsAfterTheFixedPrefix)
{
    // Without the prefix in the mask, type 4 wants nine digits, and the seven inserted below would
    // leave the field incomplete.
    if (!build_settings::kIsPelix)
        GTEST_SKIP() << "the display form belongs to the customer edition";
    QLineEdit field;
    serialNumber::setInputMask(ALM_ZARBE_TKV40, &field);
    // Only the digits are inserted; the mask supplies the five fixed characters, and text()
    // returns them too. The field's result must therefore pass verifyDisplayFormat as it stands.
    field.insert("1234567");
    EXPECT_EQ(field.text(), "KURV-1234567");
    EXPECT_TRUE(field.hasAcceptableInput());
    EXPECT_TRUE(serialNumber::verifyDisplayFormat(ALM_ZARBE_TKV40, field.text()));
}

}  // namespace
