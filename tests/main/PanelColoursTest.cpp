#include "WindowOnSim.h"

#include "yavo_build_settings.h"

#include <QImage>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// The battery field on the mower panel of each brand: the charge in its colour on the
// field's own white, never on the colour of the panel around it (dark green, or red in
// the maker edition's customer brand).
struct BatteryCase {
    const char *name;
    int type;
    const char *serial;  // the mower's own, valid for the type
    quint8 percent;
    QColor text;
};

const QColor kDarkGreen(0, 85, 0);
const QColor kOrange(250, 128, 0);
const QColor kRed(250, 0, 0);
const QColor kBlack(0, 0, 0);
const QColor kFieldBase(255, 255, 255);

// Pixels of the rendered field whose colour is near `colour`.
int pixelsNear(const QImage &image, const QColor &colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) < 24 && qAbs(c.green() - colour.green()) < 24
                && qAbs(c.blue() - colour.blue()) < 24)
                ++n;
        }
    }
    return n;
}

class BatteryField : public WindowOnSim
{
protected:
    mowersim::MowerSimConfig simConfig() const override
    {
        mowersim::MowerSimConfig config = WindowOnSim::simConfig();
        config.type = type_;
        config.serial = QString::fromLatin1(serial_);
        return config;
    }
    int type_ = 1;
    const char *serial_ = "501234567";
};

TEST_F(BatteryField, ChargeIsReadableOnTheFieldInEveryBrandsPanel)
{
    const BatteryCase cases[] = {
        {"Ostrel S, full", 1, "501234567", 87, kDarkGreen},
        {"Ostrel S, half", 1, "501234567", 40, kOrange},
        {"Ostrel S, low", 1, "501234567", 10, kRed},
        {"Ostrel R", 2, "5012345678", 87, kBlack},
        {"Zarbe", 4, "123604567", 87, kDarkGreen},
        {"Zarbe, low", 4, "123604567", 12, kRed},
    };
    int runningType = 0;
    for (const BatteryCase &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.type != runningType) {
            if (window->IsMowerConnected()) {
                window->on_pushButtonConnect_clicked();
                ASSERT_TRUE(waitUntil([this] { return window->connection().State() == CONNECT_IDLE; }, kStateWaitMs));
            }
            type_ = c.type;
            serial_ = c.serial;
            startSim(simConfig());
            window->setAlmModel(static_cast<E_ALM_Type>(c.type));
            window->setMainState(MAIN_IDLE);
            ASSERT_TRUE(connect());
            runningType = c.type;
        }
        sim().updateState([&c](mowersim::MowerState &s) { s.chargePercent = c.percent; });
        QLineEdit *field = window->form()->m_lineEditBatteryVoltage;
        const QString shown = c.type == ALM_OSTREL_R ? QStringLiteral(" V") : QStringLiteral("(%1%)").arg(c.percent);
        ASSERT_TRUE(waitUntil([&] { return field->text().endsWith(shown); }, kStateWaitMs)) << field->text().toStdString();

        const QPalette palette = field->palette();
        EXPECT_EQ(palette.color(QPalette::Active, QPalette::Base), kFieldBase);
        EXPECT_EQ(palette.color(QPalette::Active, QPalette::Text), c.text);
        // What the technician sees: the field is white around the text, and the text is
        // drawn in the charge's colour.
        const QImage image = field->grab().toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.pixelColor(image.width() - 6, image.height() / 2), kFieldBase);
        EXPECT_GT(pixelsNear(image, c.text), 5) << "no text in its colour on the field";
    }
}

}  // namespace
