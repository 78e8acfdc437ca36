// The generated pictures on a test page, laid out in the main window at its own size:
// each fits the label that shows it, clear of the page's buttons, and the LED
// pictures are known by their colours.

#include "EngineTestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>

using namespace engine_test;

namespace {

// Where a label draws its picture, in the page's coordinates.
QRect pictureRect(const QLabel *label, const QWidget *page)
{
    const QSize size = label->pixmap(Qt::ReturnByValue).size();
    const QRect inside = QStyle::alignedRect(label->layoutDirection(), label->alignment(), size,
                                             label->contentsRect());
    return QRect(label->mapTo(page, inside.topLeft()), size);
}

QString where(const QLabel *label, const QWidget *page)
{
    const QRect r = pictureRect(label, page);
    return QStringLiteral("%1 picture %2x%3 at %4,%5 in a %6x%7 label")
        .arg(label->objectName())
        .arg(r.width())
        .arg(r.height())
        .arg(r.x())
        .arg(r.y())
        .arg(label->contentsRect().width())
        .arg(label->contentsRect().height());
}

TestRecord ledRecord()
{
    TestRecord record = makeRecord(QStringLiteral("LED test"), 30);
    record.picture = QStringLiteral(":/test_images/images/KAVRO_OSTREL_TEST_LEDS_BOTH_OFF.png");
    record.icon1 = QStringLiteral(":/test_images/images/undocked.png");
    record.icon2 = QStringLiteral(":/test_images/images/space_bar.png");
    record.icon3 = QStringLiteral(":/images/switch_on.png");
    return record;
}

}  // namespace

TEST_F(EngineTest, EveryPictureOnATestPageFitsItsLabelClearOfTheButtons)
{
    for (bool passed : {true, false}) {
        Probe<Test_Interactive> test(&ui, &op, ledRecord());
        test.SelectVariant(MowerInfo());
        test.BuildPage();
        QWidget *page = test.GetPage();
        tabs()->addTab(page, test.GetTitle());
        tabs()->setCurrentWidget(page);
        // the window during a test run: the tabs in place of the mower picture
        ui.m_stackedWidget->setCurrentWidget(ui.m_Mower_Tab_Page);
        ui.lineEdit_PromptToStart->hide();
        ui.m_ActionsTab->show();
        window.resize(1152, 900);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        test.StartTest();
        if (passed)
            test.SlotSetTestPassed();
        else
            test.SlotSetTestFailed();
        QCoreApplication::processEvents();
        page->layout()->activate();

        int shown = 0;
        for (const QLabel *label : page->findChildren<QLabel *>()) {
            if (!label->isVisible() || label->pixmap(Qt::ReturnByValue).isNull())
                continue;
            ++shown;
            const QRect picture = pictureRect(label, page);
            EXPECT_TRUE(QRect(label->mapTo(page, label->contentsRect().topLeft()), label->contentsRect().size())
                            .contains(picture))
                << "cut off: " << where(label, page).toStdString();
            for (const QPushButton *button : page->findChildren<QPushButton *>()) {
                if (button->isVisible())
                    EXPECT_FALSE(picture.intersects(button->geometry()))
                        << "under the " << button->text().toStdString() << " button: "
                        << where(label, page).toStdString();
            }
        }
        EXPECT_GE(shown, 5) << "the main picture, three thumbnails and the verdict";
        tabs()->clear();
    }
}

namespace {

struct LedCase
{
    const char *picture;
    bool red;
    bool green;
};

// Pixels of the LED's own colour when it is lit (the colours the pictures are drawn
// with: the red and green of the mower's LEDs).
int litPixels(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return count;
}

}  // namespace

TEST(LedPictures, EachPictureShowsTheLedsItNamesInTheirColours)
{
    const QRgb red = qRgb(215, 35, 35);
    const QRgb green = qRgb(40, 170, 60);
    const LedCase cases[] = {
        {"BOTH_OFF", false, false}, {"RED_ON", true, false}, {"GREEN_ON", false, true}, {"BOTH_ON", true, true}};
    for (const char *prefix : {":/test_images/images/KAVRO_OSTREL_TEST_LEDS_",
                               ":/images/Zarbe Images/PELIX_ZARBE_TEST_LEDS_"}) {
        for (const LedCase &c : cases) {
            const QString path = QString::fromLatin1(prefix) + QString::fromLatin1(c.picture) + QStringLiteral(".png");
            const QImage image(path);
            ASSERT_FALSE(image.isNull()) << path.toStdString();
            // a lit LED is a disc of about 12 pixels' radius in its colour
            EXPECT_EQ(litPixels(image, red) > 200, c.red) << path.toStdString() << ": red LED";
            EXPECT_EQ(litPixels(image, green) > 200, c.green) << path.toStdString() << ": green LED";
        }
    }
}
