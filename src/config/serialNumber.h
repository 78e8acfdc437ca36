#pragma once

#include <QString>

#include "config/E_ALM_Type.h"

class QLineEdit;

// Serial-number rules per model type and edition. The mower form is 9 digits (10 for
// type 2); types 4 and 5 hold "60" at positions 3 and 4. The customer edition shows
// types 4 and 5 in a display form: a four-letter prefix ("KURV" type 4, "KURF"
// type 5), "-", and the mower form's digits at positions 0-2 and 5-8.
// Only ASCII digits and letters pass a check: a serial becomes a file name and a
// URL segment.
class serialNumber
{
public:
    serialNumber() = delete;

    // The display form of a mower serial of type 4 or 5. Empty for any other type
    // and for a serial that is not 9 ASCII digits with "60" at positions 3 and 4.
    static QString toDisplayFormat(E_ALM_Type type, const QString &mowerSerial);
    // The mower form of a display serial of type 4 or 5 (the prefix is not looked
    // at). Empty for any other type and for a serial whose positions 5 to 11 are
    // not 7 ASCII digits.
    static QString toMowerFormat(E_ALM_Type type, const QString &displaySerial);
    // 10 ASCII digits for type 2, 9 for types 1 and 3 to 8; false for other types.
    static bool verifyMowerFormat(E_ALM_Type type, const QString &serial);
    // The prefix of the type ("KURV" type 4, "KURF" type 5, either case), "-" and 7
    // ASCII digits; false for other types.
    static bool verifyDisplayFormat(E_ALM_Type type, const QString &serial);
    // Input mask and placeholder for the type in this edition; types outside 1 to 8
    // leave the field untouched.
    static void setInputMask(E_ALM_Type type, QLineEdit *field);

    // The form the technician must type, as the format warnings name it: "##########"
    // for type 2, "####-#######" for types 4 and 5 in the customer edition, "#########"
    // for the other types 1 to 8; empty outside 1 to 8.
    static QString formatPattern(E_ALM_Type type, bool customerEdition);

    // The prefix of the display form of type 4 or 5; empty otherwise.
    static QString displayPrefix(E_ALM_Type type);
};
