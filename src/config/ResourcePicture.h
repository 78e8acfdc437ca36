#pragma once

#include <QPixmap>
#include <QString>

// One picture an object owns, named by its path and decoded the first time it is
// used: shown, measured, or handed on as a QPixmap. Every object loads its pictures
// when it is made, yet most pages are never opened in a session, so decoding them all
// before the window appears cost the start most of its time and memory. A picture
// that is never shown is never decoded; one that is shown decodes once for the whole
// process (ResourcePictures) and is shared from then on. A missing or unreadable file
// is an empty picture, as it always was. GUI thread only, as QPixmap is.
class ResourcePicture
{
public:
    ResourcePicture() = default;
    explicit ResourcePicture(const QString &path);

    const QPixmap &pixmap() const;
    operator const QPixmap &() const { return pixmap(); }

    bool isNull() const { return pixmap().isNull(); }
    QSize size() const { return pixmap().size(); }

private:
    QString m_path;
    mutable QPixmap m_pixmap;
    mutable bool m_pending = false;
};
