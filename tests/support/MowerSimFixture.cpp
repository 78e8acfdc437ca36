/*
 * Ties a simulator's life to one test: it is started from the virtual simConfig(), questioned
 * about bad requests at the end, then destroyed.
 */
#include "support/MowerSimFixture.h"

mowersim::MowerSimConfig MowerSimFixture::simConfig() const
{
    mowersim::MowerSimConfig config;
    config.type = 1;
    config.serial = QStringLiteral("5012345678");
    config.buttonDelayMs = 50;
    config.rebootSilenceMs = 500;
    config.linkPath = defaultLinkPath();
    return config;
}

void MowerSimFixture::SetUp()
{
    if (autoStart_)
        startSim(simConfig());
}

void MowerSimFixture::TearDown()
{
    // The counters belong to the simulator, so they are read before stopSim() destroys it.
    if (sim_ && expectCleanRequests_) {
        EXPECT_EQ(sim_->badChecksumCount(), 0) << "the tool sent requests with a wrong checksum";
        EXPECT_EQ(sim_->malformedCount(), 0) << "the tool sent bytes that formed no frame";
    }
    stopSim();
}

void MowerSimFixture::startSim(const mowersim::MowerSimConfig &config)
{
    // A restart discards the earlier simulator with its counters; TearDown sees only the last
    // one's.
    stopSim();
    sim_ = std::make_unique<mowersim::MowerSim>(config);
    QString error;
    ASSERT_TRUE(sim_->start(&error)) << error.toStdString();
}

void MowerSimFixture::stopSim()
{
    if (sim_)
        sim_->stop();
    sim_.reset();
}
