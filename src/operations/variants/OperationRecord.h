#pragma once

#include <QString>
#include <QStringList>

// The built-in texts and pictures of a setting or repair-work operation. A plain
// value: a variant copies a built-in record, the catalogue overlays title and
// steps on the copy, and the operation takes the copy over.
struct OperationRecord {
    QString title;              // English; also the operation's name in the service report
    QString picture;            // resource path of the main picture
    QStringList steps;          // English step texts, each with its own number
    QString icon1;
    QString icon2;
    QString icon3;
    QStringList stepPictures;   // pictures an operation shows by choice; never loaded by the base

    // The operations read steps and step pictures by position, while the record that
    // serves a model (the empty default holds one step and no picture) may hold fewer:
    // past the end these give an empty text instead of reading outside the list.
    QString stepText(int index) const { return steps.value(index); }
    QString stepPicture(int index) const { return stepPictures.value(index); }
};
