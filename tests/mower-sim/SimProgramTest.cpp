#include "TestLink.h"

#include "yavo_test_settings.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int kStartWaitMs = 15000;

QString simProgram()
{
    return QString::fromUtf8(test_settings::kBinaryDir) + QStringLiteral("/tools/mower-sim/yavo-mower-sim");
}

struct SerialCase {
    const char *what;
    const char *type;
    const char *serial;
    bool accepted;
};

// The demo hands the simulator a serial number valid for its model: 9 digits for every
// model but the R model's 10, "60" at positions 3 and 4 for the Zarbe models. The
// identity reply then carries exactly those digits; a number the tool would refuse is
// refused at the start, not found out at the tool's serial-number question.
TEST(SimProgram, SerialOptionTakesTheModelsSerialNumbers)
{
    const SerialCase cases[] = {
        {"Ostrel S, 9 digits", "1", "501234567", true},
        {"Zarbe, 9 digits with 60", "4", "123604567", true},
        {"Ostrel R, 10 digits", "2", "5012345678", true},
        {"longer than the identity holds", "1", "12345678901", false},
        {"empty", "1", "", false},
        {"five digits", "1", "12345", false},
        {"Ostrel S, 10 digits", "1", "5012345678", false},
        {"Ostrel R, 9 digits", "2", "501234567", false},
        {"Zarbe without 60", "4", "501234567", false},
        {"Zarbe TKV70 without 60", "5", "912500325", false},
        {"a letter", "3", "50123456A", false},
        {"digits of another script", "1", "\uFF15\uFF10\uFF11\uFF12\uFF13\uFF14\uFF15\uFF16\uFF17", false},
    };
    for (const SerialCase &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        QProcess sim;
        sim.start(simProgram(), {QStringLiteral("--type"), QString::fromLatin1(c.type), QStringLiteral("--serial"),
                                 QString::fromUtf8(c.serial), QStringLiteral("--no-auth"), QStringLiteral("--link"),
                                 dir.filePath(QStringLiteral("mower"))});
        ASSERT_TRUE(sim.waitForStarted(kStartWaitMs)) << simProgram().toStdString();
        if (!c.accepted) {
            ASSERT_TRUE(sim.waitForFinished(kStartWaitMs));
            EXPECT_EQ(sim.exitCode(), 2);
            EXPECT_TRUE(sim.readAllStandardError().contains("--serial"));
            continue;
        }
        ASSERT_TRUE(sim.waitForReadyRead(kStartWaitMs)) << sim.readAllStandardError().toStdString();
        const QString device = QString::fromLocal8Bit(sim.readLine()).trimmed();
        TestLink link;
        ASSERT_TRUE(link.open(device)) << device.toStdString();
        const QByteArray identity = link.transact(0x0D, 0x02);
        ASSERT_GT(identity.size(), 18);
        QByteArray serial = identity.mid(8, 10);
        if (QByteArray(c.type) == "2") {
            for (char &d : serial)
                d = static_cast<char>(d + '0');  // the R model's digits are binary
        }
        EXPECT_EQ(QString::fromLatin1(serial.constData(), static_cast<int>(qstrnlen(serial.constData(), 10))),
                  QString::fromLatin1(c.serial));
        link.close();
        sim.terminate();
        EXPECT_TRUE(sim.waitForFinished(kStartWaitMs));
    }
}

}  // namespace
