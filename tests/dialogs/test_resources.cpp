/*
 * Loads the program's pictures and fonts through Qt resource paths and checks that each is usable,
 * since a wrong path gives Qt a null picture or a fallback font instead of an error. The picture
 * tests cover loading, size and animation. The font tests first register the files under their
 * family name, then compare the glyphs of two faces with the characters of the language tables.
 * QPixmap and the font database need a running QGuiApplication, so one must exist before these
 * tests start.
 */
#include <QFontDatabase>
#include <QFile>
#include <QFontInfo>
#include <QSet>
#include <QImageReader>
#include <QMovie>
#include <QPixmap>
#include <QRawFont>
#include <gtest/gtest.h>

#include "languages/language_tables.h"

// The pictures and fonts that the main window and the dialogs name, by the exact
// paths the program uses (both resource path forms, folders with blanks).
TEST(GuiResources, EveryNamedPictureLoads)
{
    const char *const paths[] = {
        "://images/comms_disconnected.png", "://images/comms_starting.png", "://images/comms_connected.png",
        "://images/comms_connected2.png", "://images/comms_stopping.png", "://images/authenticating.png",
        "://images/authentication_fail.png", "://images/Zarbe Images/PELIX_ZARBE_AUTHENTICATION.png",
        "://images/Zarbe Images/PELIX_ZARBE_AUTHENTICATION_FAIL.png", "://images/KAVRO_OSTRELR_AUTHENTICATE.png",
        "://images/Connect.png", "://images/Disconnect.png", "://images/KAVRO_OSTREL_K40_FRONT_PAGE.png",
        "://images/KAVRO_OSTREL_K100_FRONT_PAGE.png", "://images/KAVRO_OSTREL_K70_FRONT_PAGE.png",
        "://images/PELIX_ZARBE_FRONT_PAGE.png", "://images/KAVRO_OSTREL_XK_30.png", "://images/KAVRO_OSTREL_SK_50.png",
        "://images/KAVRO_OSTREL_MK_70.png", ":/images/KAVRO_OSTREL_K40_FRONT_PAGE.png", ":/images/PELIX_LOGO.png",
        ":/test_images/images/KAVRO_LOGO.png", ":/test_images/images/dock_service.png",
        ":/test_images/images/dock_customer.png", ":/test_images/images/loader.gif",
    };
    // A QPixmap that cannot find or decode its file is null. EXPECT keeps the loop going, so one
    // run lists every bad path.
    for (const char *path : paths)
        EXPECT_FALSE(QPixmap(QString::fromUtf8(path)).isNull()) << path;
}

TEST(GuiResources, PictureSizesFitTheirWidgets)
{
    EXPECT_EQ(QPixmap("://images/KAVRO_OSTREL_K40_FRONT_PAGE.png").size(), QSize(400, 300));
    EXPECT_EQ(QPixmap(":/images/PELIX_LOGO.png").size(), QSize(140, 50));
    EXPECT_EQ(QPixmap("://images/Connect.png").size(), QSize(120, 40));
    // Only an upper limit here: a narrower picture passes, while the other sizes must match
    // exactly.
    EXPECT_LE(QPixmap("://images/comms_connected.png").width(), 47);
    EXPECT_EQ(QPixmap(":/test_images/images/dock_service.png").size(), QSize(200, 150));
}

TEST(GuiResources, LoaderIsAnimatedWithMoreThanOneFrame)
{
    QImageReader reader(":/test_images/images/loader.gif");
    EXPECT_TRUE(reader.supportsAnimation());
    // supportsAnimation() speaks for the format, so a GIF with a single still frame would pass it;
    // the frame count proves that something moves.
    EXPECT_GT(reader.imageCount(), 1);
    QMovie movie(":/test_images/images/loader.gif");
    EXPECT_TRUE(movie.isValid());
    EXPECT_GT(movie.frameCount(), 1);
}

TEST(GuiResources, TheTenFontsRegisterAsKavroSans)
{
    const char *const fonts[] = {
        ":/Fonts/KavroSans-Black.ttf",  ":/Fonts/KavroSans-BlackItalic.ttf",  ":/Fonts/KavroSans-Bold.ttf",
        ":/Fonts/KavroSans-BoldItalic.ttf", ":/Fonts/KavroSans-Light.ttf",   ":/Fonts/KavroSans-LightItalic.ttf",
        ":/Fonts/KavroSans-Medium.ttf", ":/Fonts/KavroSans-MediumItalic.ttf", ":/Fonts/KavroSans-Regular.ttf",
        ":/Fonts/KavroSans-RegularItalic.ttf",
    };
    for (const char *path : fonts) {
        // The id is -1 when the file is missing or is no font. The ASSERTs stop the test there,
        // because first() must not be called on an empty family list.
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(path));
        ASSERT_NE(id, -1) << path;
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        ASSERT_FALSE(families.isEmpty()) << path;
        // A prefix is enough, since a weight may register under a longer family name; only the
        // regular face must carry the bare name.
        EXPECT_TRUE(families.first().startsWith("Kavro Sans")) << path << " " << qPrintable(families.first());
    }
    const int regular = QFontDatabase::addApplicationFont(":/Fonts/KavroSans-Regular.ttf");
    EXPECT_EQ(QFontDatabase::applicationFontFamilies(regular).first(), "Kavro Sans");
    const QFont font("Kavro Sans", 12);
    // QFont keeps whatever name it was given, while QFontInfo reports the font really matched, so
    // a fallback shows up here.
    EXPECT_EQ(QFontInfo(font).family(), "Kavro Sans");
    const QFontDatabase db;
    EXPECT_TRUE(db.styles("Kavro Sans").contains("Regular"));
    EXPECT_TRUE(db.styles("Kavro Sans").contains("Bold"));
}

// The program shows every text in Kavro Sans, which is cut down to the ranges its
// languages use: a letter missing from the cut would show as an empty box in that
// language only. Every character of every text of the eleven tables is checked.
TEST(GuiResources, KavroSansHasEveryCharacterOfEveryLanguage)
{
    for (const char *face : {":/Fonts/KavroSans-Regular.ttf", ":/Fonts/KavroSans-Bold.ttf"}) {
        QFile file(QString::fromLatin1(face));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << face;
        // A QRawFont built from the file's bytes answers for this file alone. A QFont could borrow
        // a missing letter from another installed font and hide the gap.
        const QRawFont font(file.readAll(), 12);
        ASSERT_TRUE(font.isValid()) << face;
        // The check can tell: a letter of the cut and one outside it.
        EXPECT_TRUE(font.supportsCharacter(QChar(0x0142))) << face;
        EXPECT_FALSE(font.supportsCharacter(QChar(0x4E00))) << face;
        int checked = 0;
        for (int t = 0; t < language_tables::kTableCount; ++t) {
            const LanguageTable &table = language_tables::kTables[t];
            QSet<uint> missing;
            for (int id = 0; id < STRINGID_Count; ++id) {
                const char *text = table.entries[id].text;
                if (!text)
                    continue;
                // Code points rather than QChars, so a character stored as a surrogate pair is
                // looked up once as a whole.
                for (uint c : QString::fromUtf8(text).toUcs4()) {
                    // Blanks, line breaks and control characters need no glyph. The set keeps a
                    // letter that is missing from many texts to one entry in the message.
                    if (c > 0x20 && !QChar::isSpace(c) && QChar::category(c) != QChar::Other_Control
                        && !font.supportsCharacter(c))
                        missing.insert(c);
                    ++checked;
                }
            }
            QStringList codes;
            // Four hex digits padded with zeros: 0x142 is reported as U+0142.
            for (uint c : missing)
                codes << QStringLiteral("U+%1").arg(c, 4, 16, QLatin1Char('0'));
            EXPECT_TRUE(missing.isEmpty()) << face << " table " << table.langId << ": " << qPrintable(codes.join(' '));
        }
        // Guards against an empty pass: with empty or null texts nothing would be missing. The
        // count is per face and includes the skipped blanks.
        EXPECT_GT(checked, 100000) << face;
    }
}
