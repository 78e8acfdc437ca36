#pragma once

#include "mower-sim/MowerSim.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Starts a simulated mower before each test and stops it after. The mower is reached
// through a symlink in a temporary folder (portName()), which stays the same when a test
// unplugs and replugs the mower and the terminal behind it changes. Override simConfig()
// for another model or behaviour, or set autoStart_ false and call startSim() with the
// configuration a test needs. After each test the fixture checks that every request the
// tool sent was well-formed; a test that sends broken frames on purpose clears
// expectCleanRequests_.
class MowerSimFixture : public ::testing::Test
{
protected:
    // Short, named waits for tests.
    static constexpr int kReplyTimeoutMs = 2000;
    static constexpr int kAuthTimeoutMs = 10000;

    virtual mowersim::MowerSimConfig simConfig() const;

    void SetUp() override;
    void TearDown() override;

    // Starts (or restarts) the simulator with this configuration; fails the test when
    // the pseudo-terminal cannot be made.
    void startSim(const mowersim::MowerSimConfig &config);
    void stopSim();

    mowersim::MowerSim &sim() { return *sim_; }
    // The path the tool opens.
    QString portName() const { return sim_ ? sim_->portName() : QString(); }
    // Where simConfig() places the symlink.
    QString defaultLinkPath() const { return linkDir_.filePath(QStringLiteral("mower")); }

    QTemporaryDir linkDir_;
    std::unique_ptr<mowersim::MowerSim> sim_;
    bool autoStart_ = true;
    bool expectCleanRequests_ = true;
};
