#pragma once

#include "TestLink.h"

#include "support/MowerSimFixture.h"

// A simulated mower that answers without a handshake, with the test's end of the
// terminal open: for tests of single requests.
class SimLinkFixture : public MowerSimFixture
{
protected:
    mowersim::MowerSimConfig simConfig() const override
    {
        mowersim::MowerSimConfig config = MowerSimFixture::simConfig();
        config.type = modelType();
        config.requireAuthentication = false;
        return config;
    }
    virtual int modelType() const { return 1; }

    void SetUp() override
    {
        MowerSimFixture::SetUp();
        ASSERT_TRUE(link.open(sim().devicePath()));
    }

    static uint32_t u32(const QByteArray &r, int at)
    {
        return (uint32_t(uint8_t(r[at])) << 24) | (uint32_t(uint8_t(r[at + 1])) << 16)
               | (uint32_t(uint8_t(r[at + 2])) << 8) | uint8_t(r[at + 3]);
    }
    static unsigned u16(const QByteArray &r, int at) { return (unsigned(uint8_t(r[at])) << 8) | uint8_t(r[at + 1]); }
    static unsigned u8(const QByteArray &r, int at) { return uint8_t(r[at]); }

    TestLink link;
};
