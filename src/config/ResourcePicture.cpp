/*
 * Puts off decoding until pixmap() is first called, then answers from the object's own copy.
 */
#include "config/ResourcePicture.h"

#include "config/ResourcePictures.h"

ResourcePicture::ResourcePicture(const QString &path)
    : m_path(path)
    , m_pending(!path.isEmpty())
{
}

const QPixmap &ResourcePicture::pixmap() const
{
    if (m_pending) {
        // Cleared whatever the outcome, so a failed decode is not repeated.
        m_pending = false;
        m_pixmap = ResourcePictures::decoded(m_path);
    }
    return m_pixmap;
}
