#pragma once

#include <QColor>
#include <QPalette>

// The green and red verdict colours of the test pages and the Results page.
namespace test_palettes {

inline QPalette textIn(const QColor &colour, QPalette::ColorRole role)
{
    QPalette palette;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, role, colour);
    return palette;
}

inline QColor passColour() { return QColor(0, 200, 0); }
inline QColor failColour() { return QColor(200, 0, 0); }

} // namespace test_palettes
