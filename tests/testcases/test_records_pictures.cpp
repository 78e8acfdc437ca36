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

TEST(RecordPictures, BothSlashFormsNameTheSamePicture)
{
    const QPixmap one(QStringLiteral(":/test_images/images/blank.png"));
    const QPixmap two(QStringLiteral("://test_images/images/blank.png"));
    ASSERT_FALSE(one.isNull());
    EXPECT_EQ(one.size(), two.size());
    EXPECT_FALSE(QPixmap(QStringLiteral(":/images/Zarbe Images/PELIX_ZARBE_UNDOCKED.png")).isNull());
}

}  // namespace
