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
};
