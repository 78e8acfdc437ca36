#include "testcases/variants/BuiltInTestRecords.h"
#include "yavo_test_settings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPixmap>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// How many pictures a numbered path ("...%1.png", filled from 1) names where no
// built-in record lists them one by one: the hour-glass frames of the test and update
// pages. Any other numbered path must at least have its first picture.
const QMap<QString, int> kNumberedCounts = {
    {QStringLiteral("://images/HourGlass%1.png"), 5},
};

struct Found {
    QString path;
    QString where;  // the file that names it
};

// Every resource path written as a string literal in the program's sources and forms:
// code, built-in records of tests and operations, designer forms. Folder prefixes
// (ending in "/") are joined to names elsewhere and are not paths of their own.
QList<Found> pathsInSources()
{
    static const QRegularExpression literal(QStringLiteral("\"(:/{1,2}[^\"\\\\]+)\""));
    static const QRegularExpression formPath(QStringLiteral(">(:/{1,2}[^<]+)<"));
    const QString src = QString::fromUtf8(test_settings::kSourceDir) + QStringLiteral("/src");
    QList<Found> found;
    QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        const QRegularExpression &pattern = file.endsWith(QLatin1String(".ui")) ? formPath : literal;
        QRegularExpressionMatchIterator m = pattern.globalMatch(text);
        while (m.hasNext()) {
            const QString path = m.next().captured(1);
            if (!path.endsWith(QLatin1Char('/')))
                found.append({path, QDir(src).relativeFilePath(file)});
        }
    }
    return found;
}

QList<Found> pathsOfBuiltInRecords()
{
    QList<Found> found;
    for (const TestRecord *r : allBuiltInTestRecords()) {
        QStringList paths{r->picture, r->icon1, r->icon2, r->icon3};
        paths += r->stepPictures;
        for (const QString &path : paths)
            if (!path.isEmpty())
                found.append({path, QStringLiteral("test record \"%1\"").arg(r->title)});
    }
    return found;
}

bool isPicture(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("png") || suffix == QLatin1String("bmp") || suffix == QLatin1String("gif")
           || suffix == QLatin1String("jpg") || suffix == QLatin1String("svg");
}

// Empty when the resource loads, else why not.
QString loadProblem(const QString &path)
{
    if (isPicture(path)) {
        if (QPixmap(path).isNull())
            return QStringLiteral("picture does not load");
        return QString();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("not in the resources");
    if (file.size() == 0)
        return QStringLiteral("empty");
    return QString();
}

}  // namespace

TEST(ResourcePaths, EveryPathTheProgramNamesLoads)
{
    QList<Found> all = pathsInSources();
    const int fromSources = all.size();
    all += pathsOfBuiltInRecords();

    QMap<QString, QString> checked;  // path -> first place that names it
    for (const Found &f : all) {
        QStringList paths;
        if (f.path.contains(QLatin1String("%1"))) {
            const int count = kNumberedCounts.value(f.path, 1);
            for (int i = 1; i <= count; ++i)
                paths << QString(f.path).arg(i);
        } else {
            paths << f.path;
        }
        for (const QString &path : paths) {
            if (checked.contains(path))
                continue;
            checked.insert(path, f.where);
            const QString problem = loadProblem(path);
            EXPECT_TRUE(problem.isEmpty()) << path.toStdString() << ": " << problem.toStdString() << " (named in "
                                           << f.where.toStdString() << ")";
        }
    }
    // The collection itself works: it sees the code, the forms and the records.
    EXPECT_GT(fromSources, 100);
    for (const char *known : {"://images/Pass.png", "://images/HourGlass5.png", "://images/redo_test.png",
                              ":/images/KAVRO_OSTREL_K40_FRONT_PAGE.png", ":/tools/YAVO_Tests.xml",
                              ":/Fonts/KavroSans-Regular.ttf"})
        EXPECT_TRUE(checked.contains(QString::fromLatin1(known))) << known;
    EXPECT_GT(checked.size(), 150);
}
