#pragma once

#include <QRgb>
#include <QString>

// The records of the dialog and main-window catalogues. Plain values, copied
// freely. An id of -1 means that the catalogue item had no ID attribute; the
// apply step skips such records.

// A group box, label, line edit or push button: its text (a STRINGID_ name or an
// English text, translated when applied), visibility and enabled state.
struct WidgetDescriptor {
    int id = -1;
    QString text;
    bool visible = true;
    bool enabled = true;
};

// Only id, text, visible and enabled are applied; the other two are read and kept.
struct RadioButtonDescriptor {
    int id = -1;
    QString variable;
    QString text;
    bool visible = true;
    bool enabled = true;
    bool checkedByDefault = false;
};

// Opaque ARGB colours for the roles Base, Window and WindowText.
struct PaletteDescriptor {
    int id = -1;
    QRgb base = qRgb(0, 0, 0);
    QRgb background = qRgb(0, 0, 0);
    QRgb windowText = qRgb(0, 0, 0);
};
