// The mower's revision reaches the update's log lines escaped: a revision holding a
// line break or other control characters cannot forge or hide a line.
#include "UpdateWindowFixture.h"

#include "config/log_text.h"
#include "server/log_capture.h"

namespace update_test {
namespace {

// Nine characters, as many as the main unit's revision field holds.
const QString kHostileRevision = QString::fromLatin1("A\x01\x1b\x7f\x85\x9b\r\nF");

class HostileRevisionUpdate : public UpdateWindowTest
{
protected:
    mowersim::MowerSimConfig simConfig() const override
    {
        mowersim::MowerSimConfig config = UpdateWindowTest::simConfig();
        config.revision = kHostileRevision;
        return config;
    }
};

TEST_F(HostileRevisionUpdate, MowerRevisionReachesTheLogEscaped)
{
    REQUIRE_UPDATE_SERVER();
    ASSERT_EQ(window->mower().revision, kHostileRevision);
    putConfig(deliveryXml(oldRevision(), newRevision(), binaryPath(), "Description"));
    LogCapture log;
    openUpdateTab();
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(runToEnd());
    const QStringList lines = log.lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Mower version = ") + escapeForLog(kHostileRevision)));
    EXPECT_TRUE(lines.contains(QStringLiteral("Getting binary Id for ") + escapeForLog(kHostileRevision)));
    EXPECT_EQ(log.firstRawLine(), QString());
}

}  // namespace
}  // namespace update_test
