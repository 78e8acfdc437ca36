#pragma once

#include <QString>
#include <QStringList>

// The built-in texts and pictures of a firmware-update operation; unlike
// OperationRecord it has no step pictures.
struct UpdateRecord {
    QString title;
    QString picture;
    QStringList steps;
    QString icon1;
    QString icon2;
    QString icon3;

    // The update shows its twelve steps by position; the empty default holds one.
    QString stepText(int index) const { return steps.value(index); }
};
