#include <gtest/gtest.h>

#include <QPixmap>
#include <QSet>

#include "testcases/variants/BuiltInTestRecords.h"

namespace {

QStringList picturesOf(const TestRecord &r)
{
    QStringList paths{r.picture, r.icon1, r.icon2, r.icon3};
    paths += r.stepPictures;
    paths.removeAll(QString());
    return paths;
}

// A missing picture shows as an empty frame on a test page, which no build step
// notices; this loads every path every record names, in the form it is stored.
TEST(RecordPictures, EveryPathOfEveryRecordLoads)
{
    QSet<QString> seen;
    for (const TestRecord *r : allBuiltInTestRecords()) {
        for (const QString &path : picturesOf(*r)) {
            if (seen.contains(path))
                continue;
            seen.insert(path);
            const QPixmap pixmap(path);
            EXPECT_FALSE(pixmap.isNull()) << path.toStdString() << " (" << r->title.toStdString() << ")";
        }
    }
    EXPECT_GT(seen.size(), 90);
}

// A test page shows the main and step pictures in its 500 x 300 picture label and the
// three thumbnails in labels at most 150 high, three abreast under the steps: a larger
// picture is cut off, or pushes the page's buttons off the window.
TEST(RecordPictures, EveryPictureFitsTheLabelThatShowsIt)
{
    const QSize mainLabel(500, 300);
    const QSize thumbnailLabel(200, 150);
    for (const TestRecord *r : allBuiltInTestRecords()) {
        QStringList mainPictures{r->picture};
        mainPictures += r->stepPictures;
        for (const QString &path : mainPictures) {
            const QSize size = QPixmap(path).size();
            if (!path.isEmpty())
                EXPECT_TRUE(size.width() <= mainLabel.width() && size.height() <= mainLabel.height())
                    << path.toStdString() << " is " << size.width() << "x" << size.height();
        }
        for (const QString &path : {r->icon1, r->icon2, r->icon3}) {
            const QSize size = QPixmap(path).size();
            if (!path.isEmpty())
                EXPECT_TRUE(size.width() <= thumbnailLabel.width() && size.height() <= thumbnailLabel.height())
                    << path.toStdString() << " is " << size.width() << "x" << size.height();
        }
    }
}

TEST(RecordPictures, BothSlashFormsNameTheSamePicture)
{
    const QPixmap one(QStringLiteral(":/test_images/images/blank.png"));
    const QPixmap two(QStringLiteral("://test_images/images/blank.png"));
    ASSERT_FALSE(one.isNull());
    EXPECT_EQ(one.size(), two.size());
    EXPECT_FALSE(QPixmap(QStringLiteral(":/images/Zarbe Images/PELIX_ZARBE_UNDOCKED.png")).isNull());
}

}  // namespace
