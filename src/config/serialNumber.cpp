/*
 * Converts the serials of types 4 and 5 between mower form and display form, checks either form,
 * and prepares the field a serial is typed into. No state is kept, so the order of calls is free.
 * Both conversions walk the same position table, so one undoes the other, except that the way back
 * ignores the prefix. A refused input gives an empty string, which the caller has to test for.
 * Only verifyDisplayFormat looks at the prefix, so where the prefix matters it has to run before
 * toMowerFormat.
 */
#include "config/serialNumber.h"
#include "config/model_groups.h"

#include "config/log_text.h"

#include <QDebug>
#include <QLineEdit>

#include "yavo_build_settings.h"

namespace {

// Positions of the mower form that the display form shows; 3 and 4 hold "60".
constexpr int kShownPositions[] = {0, 1, 2, 5, 6, 7, 8};
// Four letters, the dash and seven digits: 4 + 1 + 7 = 12, so the digits start at kPrefixLength +
// 1 = 5.
constexpr int kDisplayLength = 12;
constexpr int kPrefixLength = 4;

// QChar::isDigit would also accept decimal digits of other scripts; the range test does not.
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool allAsciiDigits(const QString &text, int from, int count)
{
    // Keeps text.at() inside the string; `from` itself must not be negative.
    if (from + count > text.size())
        return false;
    for (int i = from; i < from + count; ++i) {
        if (!isAsciiDigit(text.at(i)))
            return false;
    }
    return true;
}

// An empty text passes, so the caller has to check the length first.
bool allAsciiLetters(const QString &text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (!((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')))
            return false;
    }
    return true;
}

int mowerFormLength(E_ALM_Type type)
{
    if (type == ALM_OSTREL_R)
        return 10;
    if (isValidModelType(type))
        return 9;
    // 0 means that the type has no serial format.
    return 0;
}

}  // namespace

QString serialNumber::displayPrefix(E_ALM_Type type)
{
    if (type == ALM_ZARBE_TKV40)
        return QStringLiteral("KURV");
    if (type == ALM_ZARBE_TKV70)
        return QStringLiteral("KURF");
    return QString();
}

QString serialNumber::toDisplayFormat(E_ALM_Type type, const QString &mowerSerial)
{
    if (!isZarbeModel(type))
        return QString();
    // A short serial would give NUL characters, a longer one would lose digits, and
    // one without "60" at positions 3 and 4 would not convert back.
    if (mowerSerial.size() != 9 || !allAsciiDigits(mowerSerial, 0, 9)
        || mowerSerial.mid(3, 2) != QLatin1String("60")) {
        qDebug().noquote() << QStringLiteral("(serialNumber) - mower serial number has no display form");
        return QString();
    }
    // Type 4 with "123604567" gives "KURV-1234567": the digits 1, 2, 3 come from positions 0 to 2
    // and 4, 5, 6, 7 from positions 5 to 8.
    QString display = displayPrefix(type) + QLatin1Char('-');
    for (int pos : kShownPositions)
        display += mowerSerial.at(pos);
    return display;
}

QString serialNumber::toMowerFormat(E_ALM_Type type, const QString &displaySerial)
{
    if (!isZarbeModel(type))
        return QString();
    if (displaySerial.size() != kDisplayLength || !allAsciiDigits(displaySerial, kPrefixLength + 1, 7))
        return QString();
    // The template already holds the "60" that the display form drops, so the loop fills just the
    // other seven places: "KURV-1234567" becomes "123604567".
    QString mower = QStringLiteral("000600000");
    int from = kPrefixLength + 1;
    for (int pos : kShownPositions)
        mower[pos] = displaySerial.at(from++);
    return mower;
}

bool serialNumber::verifyMowerFormat(E_ALM_Type type, const QString &serial)
{
    const int length = mowerFormLength(type);
    // Without the test for a positive length, an empty serial would match the length 0 of an
    // unknown type and pass.
    return length > 0 && serial.size() == length && allAsciiDigits(serial, 0, length);
}

bool serialNumber::verifyDisplayFormat(E_ALM_Type type, const QString &serial)
{
    qDebug().noquote() << QStringLiteral("(serialNumber) - verifying Pelix serial number ") + escapeForLog(serial);
    const QString prefix = displayPrefix(type);
    if (prefix.isEmpty() || serial.size() != kDisplayLength)
        return false;
    // Unicode case folding would let look-alikes such as the Kelvin sign pass for "K".
    const QString given = serial.left(kPrefixLength);
    return allAsciiLetters(given) && given.compare(prefix, Qt::CaseInsensitive) == 0
           && serial.at(kPrefixLength) == QLatin1Char('-')
           && allAsciiDigits(serial, kPrefixLength + 1, 7);
}

void serialNumber::setInputMask(E_ALM_Type type, QLineEdit *field)
{
    if (!field || !isValidModelType(type))
        return;
    const QString edition = QString::fromLatin1(build_settings::kEdition);
    if (isZarbeModel(type)) {
        if (edition == QLatin1String("PELIX")) {
            // The backslashes make the prefix and the dash fixed text, so only the seven digits
            // are typed. QLineEdit::text() includes such fixed characters, so a completed field
            // reads like "KURV-1234567".
            field->setInputMask(type == ALM_ZARBE_TKV40 ? QStringLiteral(">\\K\\U\\R\\V\\-9999999")
                                                        : QStringLiteral(">\\K\\U\\R\\F\\-9999999"));
            field->setPlaceholderText(QStringLiteral("####-#######"));
        } else if (edition == QLatin1String("KAVRO")) {
            field->setInputMask(QStringLiteral("999999999"));
            field->setPlaceholderText(QStringLiteral("#########"));
        }
        return;
    }
    if (type == ALM_OSTREL_R) {
        field->setInputMask(QStringLiteral("9999999999"));
        field->setPlaceholderText(QStringLiteral("##########"));
    } else {
        field->setInputMask(QStringLiteral("999999999"));
        field->setPlaceholderText(QStringLiteral("#########"));
    }
}

// The edition is a parameter here, while setInputMask takes it from the build settings; a caller
// has to pass the value that matches the build for both to agree.
QString serialNumber::formatPattern(E_ALM_Type type, bool customerEdition)
{
    switch (type) {
    case ALM_OSTREL_R:
        return QStringLiteral("##########");
    case ALM_ZARBE_TKV40:
    case ALM_ZARBE_TKV70:
        return customerEdition ? QStringLiteral("####-#######") : QStringLiteral("#########");
    case ALM_OSTREL_S:
    case ALM_OSTREL_M:
    case ALM_OSTREL_XK30:
    case ALM_OSTREL_SK50:
    case ALM_OSTREL_MK70:
        return QStringLiteral("#########");
    default:
        return QString();
    }
}
