#include "config/ResourcePicture.h"
#include "config/ResourcePictures.h"
#include "support/PicturePixels.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What an object gets for the paths its records and code name: the picture itself,
// or an empty picture (never a failure) when there is none.
TEST(ResourcePicture, ShowsThePictureItsPathNames)
{
    const struct {
        const char *path;
        bool found;
    } cases[] = {
        {":/images/Pass.png", true},
        {"://images/Pass.png", true},  // the spelling the records use
        {":/images/HourGlass3.png", true},
        {":/images/no_such_picture.png", false},
        {":/", false},                 // a folder, not a picture
        {"", false},
    };
    for (const auto &c : cases) {
        const ResourcePicture picture(QString::fromLatin1(c.path));
        EXPECT_EQ(!picture.isNull(), c.found) << c.path;
        if (c.found) {
            const QPixmap &shown = picture;
            EXPECT_EQ(pixelsOf(shown), pixelsOf(QString::fromLatin1(c.path))) << c.path;
            EXPECT_EQ(picture.size(), QPixmap(QString::fromLatin1(c.path)).size()) << c.path;
        }
    }
}

// Objects that name the same resource share one decoded copy, whatever the spelling.
TEST(ResourcePicture, OneResourceIsDecodedOnceForEveryObject)
{
    const ResourcePicture first(QStringLiteral("://images/Fail.png"));
    const ResourcePicture second(QStringLiteral(":/images/Fail.png"));
    const ResourcePicture copy = first;
    const int before = ResourcePictures::decodedCount();
    const qint64 key = first.pixmap().cacheKey();
    EXPECT_EQ(second.pixmap().cacheKey(), key);
    EXPECT_EQ(copy.pixmap().cacheKey(), key);
    EXPECT_LE(ResourcePictures::decodedCount(), before + 1);
}

// A picture is read when it is first used, not when its object is made: a file on
// disk written in between is the one shown, and the one read stays (the file
// removed afterwards does not empty a picture already shown).
TEST(ResourcePicture, IsReadWhenFirstUsed)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("picture.png"));
    const ResourcePicture picture(path);

    QImage drawn(12, 7, QImage::Format_ARGB32);
    drawn.fill(QColor(10, 120, 200));
    ASSERT_TRUE(drawn.save(path));
    EXPECT_EQ(picture.size(), QSize(12, 7));
    EXPECT_EQ(pixelsOf(picture.pixmap()), drawn);

    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(picture.size(), QSize(12, 7));
}

} // namespace
