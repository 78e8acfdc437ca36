#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// The built-in texts, pictures, allotted time and parameters of a test. A plain
// value, copied freely: a test's variant copies the record that serves the mower
// type, the test catalogue overlays it and the test takes the copy over.
struct TestRecord {
    static constexpr int kParamCount = 12;

    QString title;                  // English; also the test's name in the service report
    QString picture;                // resource path of the main picture
    int32_t allocatedTime = 0;      // seconds; a test still running then fails
    QStringList steps;              // English step texts, each with its own number
    QString icon1;
    QString icon2;
    QString icon3;
    std::array<int32_t, kParamCount> params{};  // limits, waits, speeds: the test's business
    QStringList stepPictures;       // pictures a staged test shows in turn

    // Tests read step texts and step pictures by position (the keypad test takes
    // six pictures, the connect prompt four texts) while the record that serves a
    // model may hold fewer: past the end these give an empty text instead of
    // reading outside the list.
    QString stepText(int index) const
    {
        return index >= 0 && index < steps.size() ? steps.at(index) : QString();
    }
    QString stepPicture(int index) const
    {
        return index >= 0 && index < stepPictures.size() ? stepPictures.at(index) : QString();
    }
};

// The record of a test for a mower type that none of its records serves, and the
// starting value of every variant's own record: empty title, the question-mark
// picture, 5 seconds, one empty step, blank icons, zero parameters, one empty step
// picture. Defined with the built-in records (testcases library).
extern const TestRecord EmptyTestRecord;
